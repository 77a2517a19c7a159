/*
 * Turns the program's schema, description and broken line into the two records of a pair, and back
 * again. A save first checks the targets, builds both records in memory and hands them to one
 * joint write. A restore runs the other way: it takes the folder's lock, completes a stopped save,
 * reads both records into buffers, decodes them into locals and only then assigns the program's
 * state. Both directions touch that shared state, the flags SchemaSalvato and DescrizioneValida
 * included, only once they have succeeded. The record carries no field tags, so encoder and
 * decoder must walk the fields in the same order.
 */
#include "nucleo/archivio/FileSchema.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CampoValori.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/CodificaLE.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/spezzata/FileSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace fs = std::filesystem;

namespace {

// A target that cannot be created: its directory is missing, or something that is not a file
// stands in its place.
bool CreabileAlPosto(const std::string& percorso) {
    std::error_code ec;
    fs::path cartella = fs::path(percorso).parent_path();
    // A bare file name has an empty parent path; "." makes the test look at the current directory
    // instead of failing.
    if (cartella.empty()) cartella = ".";
    if (!fs::is_directory(cartella, ec)) return false;
    const fs::file_status stato = fs::status(percorso, ec);
    // A target that does not exist yet passes. fs::status follows symbolic links, so a link to a
    // regular file passes as well.
    return !fs::exists(stato) || fs::is_regular_file(stato);
}

// Opened (without blocking) and looked at, nothing read.
bool Apribile(const std::string& percorso) {
    std::string nulla;
    return LeggiFile(percorso, nulla, {0, true}) == TEsitoLettura::Letto;
}

// Each file holds one record; a longer one is read from its start.
TEsitoLettura LeggiRecord(const std::string& percorso, std::string& dati, std::size_t dimensione) {
    return LeggiFile(percorso, dati, {dimensione, true});
}

// The journal of a stopped save of the pair is rolled forward (or discarded) before either file
// is read.
bool CompletaCoppia(const std::string& schema, const std::string& punti) {
    // The sizes go in the order of the paths, schema first, which is also the order SalvaSchema
    // writes them in.
    return CompletaScritture({schema, punti}, {DimensioneRecordSchema, DimensioneSpezzata});
}

// A state byte a save can write: −1, 0 or 1, except the count NrPt in group 2 element 5.
bool StatoAccettabile(int gruppo, int elemento, std::int8_t stato) {
    // The count is let through whatever its byte holds; DecodificaRecordSchema still judges it
    // together with its value through ValoreElementoNelCampo.
    if (TElemento{gruppo, elemento} == elDLonPNrPt) return true;
    return stato == svVuoto || stato == svInserito || stato == svCalcolato;
}

}  // namespace

std::string NomePunti(const std::string& nomeSchema) {
    // The length test comes first because substr throws when its start lies past the end; a name
    // of four characters or fewer gives plain "PUNT".
    return "PUNT" + (nomeSchema.size() > 4 ? nomeSchema.substr(4, 8) : std::string());
}

TNomiFileSchema NomiFileSchema(const std::string& nome) {
    return NomiFileSchema(nome, CartellaArchivio());
}

TNomiFileSchema NomiFileSchema(const std::string& nome, const std::string& cartella) {
    // The start pair ignores `cartella`: it is found in the program directory even when the caller
    // is working in another folder.
    if (nome == NomeAvvio)
        return {CartellaProgramma() + std::string(SchemaAvvio),
                CartellaProgramma() + std::string(PuntiAvvio), true};
    return {cartella + nome, cartella + NomePunti(nome), false};
}

namespace {

// What a restore finds of the pair.
enum TEsitoRipristino : std::uint8_t { elLetta, elMancante, elApertura, elLettura, elOccupata };

// Mode 0: whether both files are there and can be opened.
TEsitoRipristino ApriInLettura(const TNomiFileSchema& nomi) {
    // Absence is tested before opening, so a missing file gives elMancante, which stays silent,
    // and not elApertura, which can raise a message.
    if (!FileEsiste(nomi.Schema) || !FileEsiste(nomi.Punti)) return elMancante;
    // elLetta means here only that both files can be opened; RipristinaSchema still has to read
    // them and may lower the result to elLettura.
    return Apribile(nomi.Schema) && Apribile(nomi.Punti) ? elLetta : elApertura;
}

bool Apri(const TNomiFileSchema& nomi, int modo, TAvvisiFile avvisi) {
    if (modo == mfLettura) {
        const TEsitoRipristino esito = ApriInLettura(nomi);
        if (esito == elApertura && avvisi == afMessaggi)
            Errore(Tr("Marivo: Archivio"), Tr(TestoErroreApertura));
        return esito == elLetta;
    }
    if (modo != mfScrittura && modo != mfScritturaConDomanda) return false;
    // Only the schema file is looked for, so a points file standing alone raises no question. A
    // refusal returns before the targets are tested and so shows no error.
    if (modo == mfScritturaConDomanda && FileEsiste(nomi.Schema) &&
        Messaggio(Tr("Marivo: Archivio"), "?", "SN", "N", nomi.Schema, Tr("Sovrascrivere.."), "") !=
            mrSI)
        return false;
    if (CreabileAlPosto(nomi.Schema) && CreabileAlPosto(nomi.Punti)) return true;
    if (avvisi == afMessaggi) Errore(Tr("Marivo: Archivio"), Tr(TestoErroreApertura));
    return false;
}

}  // namespace

bool ApriFileSchema(const std::string& nome, int modo) {
    return Apri(NomiFileSchema(nome), modo, afMessaggi);
}

void ChiudiFileSchema() {}

std::string DescrizioneA1252(std::string_view utf8) {
    // One byte per character (a replaced one included), so the cut falls between characters.
    std::string cp1252 = Utf8A1252(utf8, '?');
    if (cp1252.size() > LunghezzaMassimaDescrizione) cp1252.resize(LunghezzaMassimaDescrizione);
    return cp1252;
}

namespace {

// A character one types that the code page holds: not C0, DEL or C1 (the five C1 codes the code
// page keeps are no text).
bool CarattereMemorizzabile(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    std::string testo;
    AggiungiUtf8(testo, c);
    // The round trip decides: a character the code page lacks does not come back as itself. The
    // range test above has to come first, because the C1 codes the code page keeps would survive
    // this one.
    return Utf8Da1252(Utf8A1252(testo)) == testo;
}

}  // namespace

bool DescrizioneMemorizzabile(std::string_view utf8) {
    // Checked before the loop, so that it decodes only well-formed characters.
    if (!Utf8Valido(utf8)) return false;
    std::size_t caratteri = 0;
    // CarattereUtf8 moves `pos` past the character it reads, so the loop header advances only the
    // count. The limit is in characters, not bytes: 64 letters "è" take 128 bytes of UTF-8 but
    // fit, being 64 bytes once stored.
    for (std::size_t pos = 0; pos < utf8.size(); ++caratteri) {
        if (!CarattereMemorizzabile(CarattereUtf8(utf8, pos))) return false;
    }
    return caratteri <= LunghezzaMassimaDescrizione;
}

std::string DescrizioneModificabile(std::string_view utf8) {
    std::string r;
    std::size_t caratteri = 0;
    // Stopping at the limit and blanking what cannot be stored together give a text that
    // DescrizioneMemorizzabile accepts.
    for (std::size_t pos = 0; pos < utf8.size() && caratteri < LunghezzaMassimaDescrizione;
         ++caratteri) {
        const char32_t c = CarattereUtf8(utf8, pos);
        AggiungiUtf8(r, CarattereMemorizzabile(c) ? c : U' ');
    }
    return r;
}

std::string DescrizioneDa1252(std::string_view cp1252) {
    return Utf8Da1252(cp1252);
}

// The fields follow the offsets in the header without gaps: 1 length byte + 64 of text = 65, + 24
// × 8 of values = 257, + 24 states = 281, + 34 marks = 315. Changing the order or width of a field
// makes existing files unreadable.
std::string CodificaRecordSchema(const TSchema& schema, std::string_view descrizione) {
    const std::string testo = DescrizioneA1252(descrizione);
    std::string dati;
    dati.reserve(DimensioneRecordSchema);
    TScritturaLE w(dati);
    w.U8(static_cast<std::uint8_t>(testo.size()));
    // The text field has a fixed width whatever the length of the text; otherwise the values would
    // not start at 65.
    w.Byte(testo, LunghezzaMassimaDescrizione);
    for (const auto& gruppo : schema.Valori)
        for (const double v : gruppo) w.Double(v);
    for (const auto& gruppo : schema.Stati)
        for (const std::int8_t s : gruppo) w.I8(s);
    for (const std::uint8_t m : schema.MarcheRegole.Byte) w.U8(m);
    return dati;
}

bool DecodificaRecordSchema(std::string_view dati, TSchema& schema, std::string& descrizione) {
    if (dati.size() < DimensioneRecordSchema) return false;
    // Trimmed to one record, so that the position check at the end can ask for an exact match even
    // when the data is longer.
    TLetturaLE r(dati.substr(0, DimensioneRecordSchema));
    const std::uint8_t lunghezza = r.U8();
    // The whole field is taken, not just `lunghezza` bytes, to leave the reader at the first
    // value.
    const std::string_view testo = r.Byte(LunghezzaMassimaDescrizione);
    if (lunghezza > LunghezzaMassimaDescrizione) return false;

    // Work goes on in a copy: a refusal at any later check leaves the caller's schema as it was,
    // and what the record does not hold carries over.
    TSchema nuovo = schema;
    for (auto& gruppo : nuovo.Valori)
        for (double& v : gruppo) {
            v = r.Double();
            // NaN and the infinities stop here, before ValoreElementoNelCampo is given the value.
            if (!std::isfinite(v)) return false;
        }
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            nuovo.Stati[g][e] = r.I8();
            if (!StatoAccettabile(g, e, nuovo.Stati[g][e])) return false;
        }
    // This needs a pass of its own: the record holds all values before all states, so a value can
    // be judged with its state only after both tables are loaded.
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e)
            if (!ValoreElementoNelCampo(g, e, nuovo.Valori[g][e], nuovo.Stati[g][e])) return false;
    for (std::uint8_t& m : nuovo.MarcheRegole.Byte) {
        m = r.U8();
        if (m > RegolaMassima) return false;
    }
    // Catches a reader that ran short as well as a layout that no longer adds up to the record
    // size.
    if (!r.Riuscita() || r.Posizione() != DimensioneRecordSchema) return false;

    schema = nuovo;
    descrizione = DescrizioneDa1252(testo.substr(0, lunghezza));
    return true;
}

bool RipristinaSchema(const std::string& nome, TAvvisiFile avvisi) {
    return RipristinaSchema(NomiFileSchema(nome), avvisi);
}

bool RipristinaSchema(const TNomiFileSchema& nomi, TAvvisiFile avvisi) {
    std::string datiSchema, datiPunti;
    // Starts as a reading error, so a stopped save that cannot be completed is reported as one
    // without a branch of its own.
    TEsitoRipristino esito = elLettura;
    {
        // Under the folder's shared lock no other program's save replaces the pair half-way
        // through the reading; the messages wait until it is let go.
        const TBloccoCartella blocco(nomi.Schema, mbCondiviso);
        if (blocco.Esito() == ebOccupato) {
            esito = elOccupata;
        } else if (CompletaCoppia(nomi.Schema, nomi.Punti)) {
            // A save stopped half-way is finished first, so that the pair read is one whole.
            esito = ApriInLettura(nomi);
            if (esito == elLetta &&
                !(LeggiRecord(nomi.Schema, datiSchema, DimensioneRecordSchema) ==
                      TEsitoLettura::Letto &&
                  LeggiRecord(nomi.Punti, datiPunti, DimensioneSpezzata) == TEsitoLettura::Letto))
                esito = elLettura;
        }
    }
    if (esito == elMancante) return false;
    if (esito == elApertura || esito == elOccupata) {
        if (avvisi == afMessaggi && esito == elApertura)
            Errore(Tr("Marivo: Archivio"), Tr(TestoErroreApertura));
        if (avvisi == afMessaggi && esito == elOccupata)
            Errore(Tr("Marivo: Ripristina"), Tr(TestoErroreLettura), Tr(TestoFileOccupati));
        return false;
    }

    std::string descrizione;
    // Starts from the current schema, because the decoder replaces only the parts the record
    // holds.
    TSchema schema = Schema();
    TSpezzata blocco;
    // The order matters: the buffers are decoded only when both were read, and both records must
    // pass before either reaches the program's state.
    const bool letto = esito == elLetta &&
                       DecodificaRecordSchema(datiSchema, schema, descrizione) &&
                       DecodificaSpezzata(datiPunti, blocco) && SpezzataAccettabile(blocco);
    if (letto) {
        Schema() = schema;
        Descrizione() = nomi.Avvio ? std::string(DescrizioneAvvio) : descrizione;
        Spezzata().Punti = blocco.Punti;
        // The source comes first and the destination second; SalvaSchema calls it the other way
        // round.
        CopiaImpostazioniSpezzata(blocco, Spezzata());
        SchemaSalvato() = true;
        DescrizioneValida() = true;
    } else if (avvisi == afMessaggi) {
        Errore(Tr("Marivo: Ripristina"), Tr(TestoErroreLettura));
    }
    ChiudiFileSchema();
    return letto;
}

bool CaricaSchema(const TNomiFileSchema& nomi, TAvvisiFile avvisi,
                  const std::function<void()>& letto) {
    if (!RipristinaSchema(nomi, avvisi)) return false;
    AggiornaSchema();
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (letto) letto();
    Risolvi();
    return true;
}

bool SalvaSchema(const std::string& nome, int modo) {
    return SalvaSchema(NomiFileSchema(nome), modo, Descrizione());
}

bool SalvaSchema(const TNomiFileSchema& nomi, int modo, std::string_view testo) {
    // Tested before Apri, which accepts mode 0 as a reading check and would let the write go
    // ahead.
    if (modo != mfScrittura && modo != mfScritturaConDomanda) return false;
    if (!Apri(nomi, modo, afMessaggi)) return false;

    // Passing through the code page and back makes the description kept in memory equal to the one
    // a later restore gives: "→" is already "?" here. It is also an own copy, so `testo` may view
    // Descrizione() itself, which is assigned further down.
    const std::string descrizione =
        DescrizioneDa1252(DescrizioneA1252(nomi.Avvio ? DescrizioneAvvio : testo));
    TSpezzata blocco = Spezzata();
    CopiaImpostazioniSpezzata(Spezzata(), blocco);
    const TEsitoScrittura esito =
        ScriviFileInsieme({{nomi.Schema, CodificaRecordSchema(Schema(), descrizione)},
                           {nomi.Punti, CodificaSpezzata(blocco)}});
    if (esito == esScritto) {
        Descrizione() = descrizione;
        SchemaSalvato() = true;
        DescrizioneValida() = true;
    } else if (esito == esErroreApertura) {
        Errore(Tr("Marivo: Archivio"), Tr(TestoErroreApertura));
    } else if (esito == esOccupato) {
        Errore(Tr("Marivo: Salva"), Tr(TestoErroreScrittura), Tr(TestoFileOccupati));
    } else {
        Errore(Tr("Marivo: Salva"), Tr(TestoErroreScrittura));
    }
    ChiudiFileSchema();
    return esito == esScritto;
}

TEsitoDescrizione LeggiDescrizioneSchema(const std::string& percorso, std::string& descrizione) {
    // A save of the pair stopped half-way shows the description it was saving.
    const fs::path p(percorso);
    if (!CompletaCoppia(percorso, (p.parent_path() / NomePunti(p.filename().string())).string()))
        return edErroreLettura;
    // A missing file counts as an opening error here, whereas RipristinaSchema keeps it apart as
    // elMancante.
    if (!FileEsiste(percorso) || !Apribile(percorso)) return edErroreApertura;
    std::string dati;
    // A full record is required although only its first 65 bytes are used, so a truncated file is
    // not listed with a description that a restore would refuse.
    if (LeggiRecord(percorso, dati, DimensioneRecordSchema) != TEsitoLettura::Letto ||
        dati.size() < DimensioneRecordSchema)
        return edErroreLettura;
    // char may be signed: without the cast a byte of 200 would read as −56 and pass the length
    // test below.
    const auto lunghezza = static_cast<std::uint8_t>(dati[0]);
    if (lunghezza > LunghezzaMassimaDescrizione) return edErroreLettura;
    descrizione = DescrizioneDa1252(std::string_view(dati).substr(PosizioneDescrizione, lunghezza));
    return edLetta;
}
