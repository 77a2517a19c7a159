/*
 * Turns the name a user gives into the paths of a schema file and its points file, then loads that
 * pair and takes its broken line. CoppiaNominata only builds paths, while LineaSchemaSalvato reads
 * the files and works on what the core holds. The load therefore has to come before the
 * activation, and the list is taken last.
 */
#include "nucleo/esportazioni/SchemaSalvato.h"

#include <filesystem>

#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* TitoloRipristina = N_("Marivo: Ripristina");
}  // namespace

TNomiFileSchema CoppiaNominata(const std::string& nome) {
    if (nome.empty()) return NomiFileSchema(std::string(NomeAvvio));
    const fs::path percorso(nome);
    const std::string file = percorso.filename().string();
    // A bare name is the archive's.
    std::string cartella = percorso.has_parent_path() ? percorso.parent_path().string() : "";
    if (cartella.empty()) cartella = CartellaArchivio();
    // parent_path drops the separator: "dati/MARI-001.DAT" gives "dati", though the root "/" keeps
    // its own.
    if (cartella.back() != '/') cartella += '/';
    if (file == SchemaAvvio) return {cartella + file, cartella + std::string(PuntiAvvio), true};
    return {cartella + file, cartella + NomePunti(file), false};
}

bool LineaSchemaSalvato(const TNomiFileSchema& nomi, TListaPunti& lista) {
    // Emptied first, so that a failed call leaves no points of an earlier one.
    lista = {};
    for (const std::string* f : {&nomi.Schema, &nomi.Punti}) {
        if (!FileEsiste(*f)) {
            Errore(Tr(TitoloRipristina), *f, Tr("File non trovato"));
            return false;
        }
    }
    if (!CaricaSchema(nomi, afSoloEsito)) {
        Errore(Tr(TitoloRipristina), nomi.Schema, Tr(TestoErroreLettura));
        return false;
    }
    if (!ModuloDisponibile(moPunti) || AttivaSpezzata() != eaApplicato) return false;
    lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
    return !lista.Punti.empty();
}
