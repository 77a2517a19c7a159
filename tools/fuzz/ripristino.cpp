// Restores arbitrary pairs of schema and points files, then redraws, solves and formats what was
// read, as the main window does after "Leggi..".
//
// Input: byte 0 picks the pair (even: the start pair, odd: MARI-123.DAT) and, with bit 1, leaves
// the points file out; bytes 1..2 (little-endian) are the length of the schema file; the schema
// file's bytes follow, and everything after them is the points file.
//
// Besides the sanitizers, it checks that a refused pair leaves the program's state untouched, that
// an accepted one reads back as the same records, and that every label text is well-formed UTF-8
// of at most 32 characters.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "nucleo/archivio/FileSchema.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/FileSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"
#include "tests/ImprontaStato.h"

namespace {

// The scratch folder of this process, removed with all it holds when the process ends.
struct TCartella {
    std::string Percorso;
    TCartella() {
        std::string modello =
            (std::filesystem::temp_directory_path() / "marivo-fuzz-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) std::abort();
        Percorso = modello + '/';
    }
    ~TCartella() {
        std::error_code ec;
        std::filesystem::remove_all(Percorso, ec);
    }
};
const std::string& Cartella() {
    static const TCartella cartella;
    return cartella.Percorso;
}

void Scrivi(const std::string& percorso, std::string_view dati) {
    std::ofstream(percorso, std::ios::binary | std::ios::trunc)
        .write(dati.data(), static_cast<std::streamsize>(dati.size()));
}

void Controlla(bool condizione, const char* cosa) {
    if (condizione) return;
    std::fprintf(stderr, "ripristino: %s\n", cosa);
    std::abort();
}

// A known passage in place before each restore, so that a refused pair has something to keep.
void StatoIniziale() {
    AzzeraStatoProgramma();
    ImpostaValore(elPaLa, 44.4, svInserito);
    ImpostaValore(elPaLo, 8.9, svInserito);
    ImpostaValore(elArLa, 40.7, svInserito);
    ImpostaValore(elArLo, -74.0, svInserito);
    Schema().MarcheRegole[31] = 11;
    Descrizione() = "prima";
    Spezzata().UltimoPunto = 2;
    Spezzata().Punti[1] = {50, -30};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    static const bool pronto = [] {
        ImpostaGestoreMessaggi(
            [](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
        ImpostaCartellaProgramma(Cartella());
        ImpostaCartellaArchivio(Cartella());
        return true;
    }();
    (void)pronto;
    if (n < 3) return 0;

    const std::string_view ingresso(reinterpret_cast<const char*>(dati), n);
    const bool avvio = (dati[0] & 1) == 0;
    const bool senzaPunti = (dati[0] & 2) != 0;
    const std::size_t lunghezza = std::size_t{dati[1]} | (std::size_t{dati[2]} << 8);
    const std::string_view resto = ingresso.substr(3);
    const std::string_view schema = resto.substr(0, lunghezza);
    const std::string_view punti = resto.substr(schema.size());

    const std::string nome = avvio ? "AVVIO" : "MARI-123.DAT";
    const TNomiFileSchema nomi = NomiFileSchema(nome);
    std::filesystem::remove(nomi.Punti);
    Scrivi(nomi.Schema, schema);
    if (!senzaPunti) Scrivi(nomi.Punti, punti);

    StatoIniziale();
    const std::string prima = prova::ImprontaStato();
    if (!RipristinaSchema(nome)) {
        Controlla(prova::ImprontaStato() == prima, "a refused pair changed the program's state");
        return 0;
    }
    Controlla(!senzaPunti, "a pair without its points file was restored");
    Controlla(SchemaSalvato(), "a restore did not mark the schema saved");
    Controlla(CodificaRecordSchema(Schema(), Descrizione()).substr(PosizioneValori) ==
                  schema.substr(PosizioneValori, DimensioneRecordSchema - PosizioneValori),
              "the schema record does not read back as it was");
    if (!avvio) {
        const auto l = static_cast<std::uint8_t>(schema[0]);
        Controlla(DescrizioneA1252(Descrizione()) == schema.substr(PosizioneDescrizione, l),
                  "the description does not read back as it was");
    }
    Controlla(CodificaSpezzata(Spezzata()) == punti.substr(0, DimensioneSpezzata),
              "the points record does not read back as it was");

    AggiornaSchema();
    Risolvi();
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            const int tipo = TElemento{g, e} == elMetodo ? tvMetodo : TipoElemento(g, e);
            const std::string testo =
                FormattaValore(tipo, Schema().Valori[g][e], Schema().Stati[g][e]);
            Controlla(Utf8Valido(testo), "a label text is not UTF-8");
            std::size_t caratteri = 0;
            for (std::size_t i = 0; i < testo.size(); CarattereUtf8(testo, i)) ++caratteri;
            Controlla(caratteri <= LunghezzaMassimaValore, "a label text is too long");
        }
    return 0;
}
