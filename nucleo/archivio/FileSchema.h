#pragma once
// The schema files: a schema is saved as a pair, a schema file (description, values, states and
// rule marks in one record of 315 bytes) and a points file (the broken-line record of 1164 bytes).
// The start pair is MARIVO.DAT + PUNTI.DAT in the program directory; the archive pairs are
// MARI-nnn.DAT + PUNT-nnn.DAT in the archive directory.
//
// No file stays open between calls: each file is opened, read or written whole, and closed inside
// one call of RipristinaSchema or SalvaSchema. A save replaces both files together through the file
// helper's journal (ScriviFileInsieme), so a failed save leaves the pair that was there and a save
// stopped by a crash leaves the old pair or the new one; a restore first finishes a save it finds
// stopped (CompletaScritture), so the pair it reads is always one saved whole. A restore reads and
// checks both records before it changes anything, so a pair that cannot be read leaves the schema,
// its description and the broken line as they were.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"

inline constexpr std::size_t DimensioneRecordSchema = 315;

// Offsets of the fields of the schema record.
inline constexpr std::size_t PosizioneDescrizione = 1;  // after its length byte at 0
inline constexpr std::size_t PosizioneValori = 65;      // 24 doubles, group-major
inline constexpr std::size_t PosizioneStati = 257;      // 24 signed bytes
inline constexpr std::size_t PosizioneMarche = 281;     // slots 11..44

// The name of the start pair and the description it always carries.
inline constexpr std::string_view NomeAvvio = "AVVIO";
inline constexpr std::string_view DescrizioneAvvio = "File d'avvio";
// The files of the start pair.
inline constexpr std::string_view SchemaAvvio = "MARIVO.DAT";
inline constexpr std::string_view PuntiAvvio = "PUNTI.DAT";

// The highest rule number; a mark is 0 (free) or the number of the rule that owns the slot.
inline constexpr std::uint8_t RegolaMassima = 13;

// Whether a restore tells the user about the errors it meets, or leaves that to its caller (the
// main window shows those of the start pair in its description strip only).
enum TAvvisiFile : std::uint8_t { afMessaggi = 0, afSoloEsito = 1 };

// Modes of ApriFileSchema and SalvaSchema.
inline constexpr int mfLettura = 0;
inline constexpr int mfScrittura = 1;
inline constexpr int mfScritturaConDomanda = 3;  // asks before overwriting a schema file

// Message texts of the file operations (headers of their messages); the archive dialog shows the
// same ones for the description it reads.
inline constexpr const char* TestoErroreApertura = N_("Errore nel'apertura del file.");
inline constexpr const char* TestoErroreLettura = N_("Errore nella lettura del file.");
inline constexpr const char* TestoErroreScrittura = N_("Errore nella scrittura del file.");
inline constexpr const char* TestoErroreChiusura = N_("Errore nella chiusura del file.");
// The text under the header when another program held the pair's folder too long.
inline constexpr const char* TestoFileOccupati =
    N_("Un altro Marivo sta usando questi file: riprova tra poco.");

struct TNomiFileSchema {
    std::string Schema;  // full path of the schema file
    std::string Punti;   // full path of the points file
    bool Avvio = false;  // the start pair, whose description is always DescrizioneAvvio
};

// "AVVIO": MARIVO.DAT and PUNTI.DAT in the program directory. Any other name (an archive name
// such as MARI-007.DAT): the name in the archive directory, and "PUNT" + the name from its fifth
// character on (at most 8 characters) for the points file, so MARI-007.DAT pairs with PUNT-007.DAT.
// Builds the paths only: the start pair's description is given by the save or the restore that
// succeeds, never by naming the pair.
TNomiFileSchema NomiFileSchema(const std::string& nome);
// The points file's name of a schema file's name: "PUNT" + the name from its fifth character on
// (at most 8 characters).
std::string NomePunti(const std::string& nomeSchema);
// The same with `cartella` (ending in a separator) for the archive directory: the archive dialog
// names the pairs of the folder it shows, whatever the program's archive directory is.
TNomiFileSchema NomiFileSchema(const std::string& nome, const std::string& cartella);

// Prepares one operation on the pair; false when it must not go on.
// - mode 0 (reading): false without a message when either file is missing; "Errore nel'apertura
//   del file." when one exists but cannot be opened.
// - mode 3: when the schema file exists, asks "Sovrascrivere.." (header: its full path); any
//   answer but SI gives false and nothing is written. Then as mode 1.
// - mode 1 (writing): "Errore nel'apertura del file." when the directory is missing or a target
//   exists and is not a file (a directory, for instance), since then it cannot be created.
// - any other mode: false without a message.
bool ApriFileSchema(const std::string& nome, int modo);

// Nothing stays open between calls (each file is closed inside the call that reads or writes it,
// and a failed close is a failed read or write), so there is nothing to close; kept so that every
// operation on the pair ends the same way.
void ChiudiFileSchema();

// Reads the pair into the program: Valori, Stati, MarcheRegole and Descrizione (the start pair's
// is always "File d'avvio") and the broken-line record; SchemaSalvato and DescrizioneValida ← true.
// The caller redraws (AggiornaSchema) and solves (Risolvi). False without a message when a file is
// missing; false with "Errore nella lettura del file." (caption "Marivo: Ripristina") when a record
// is short or holds what no save writes (see DecodificaRecordSchema, SpezzataAccettabile), or when
// a save stopped half-way cannot be finished, or (with TestoFileOccupati as its text) when another
// program kept the folder locked. On false nothing of the program's state has changed. A longer
// file is read from its first bytes. With afSoloEsito no message at all: the result alone.
bool RipristinaSchema(const std::string& nome, TAvvisiFile avvisi = afMessaggi);
bool RipristinaSchema(const TNomiFileSchema& nomi, TAvvisiFile avvisi = afMessaggi);

// What both windows do to read a pair: RipristinaSchema, then, when it succeeds, AggiornaSchema,
// `letto` (the window shows the description and the pair's name) and Risolvi. The result is the
// restore's: on false nothing has changed and neither `letto` nor the solve runs.
bool CaricaSchema(const TNomiFileSchema& nomi, TAvvisiFile avvisi,
                  const std::function<void()>& letto = {});

// Mode 1 or 3 (as ApriFileSchema; any other mode gives false and writes nothing).
// Writes the schema, its description (the start pair: "File d'avvio") and the broken line to the
// pair, both or neither. True on success, when SchemaSalvato and DescrizioneValida ← true and
// Descrizione becomes the description as stored (at most 64 characters, "?" for what Windows-1252
// lacks). False after a refused overwrite (no message); with "Errore nel'apertura del file."
// (caption "Marivo: Archivio") when a file of the pair or its temporary cannot be created (a
// missing or read-only directory); or with "Errore nella scrittura del file." (caption "Marivo:
// Salva", with TestoFileOccupati as its text when another program kept the folder locked). The
// files that were there stay as they were, and so do SchemaSalvato and Descrizione.
bool SalvaSchema(const std::string& nome, int modo);
// The same for the pair `nomi` with `descrizione` in place of Descrizione(): it becomes the
// program's description only when the pair is written (the start pair's is always
// DescrizioneAvvio), so a failed write leaves the description that was there.
bool SalvaSchema(const TNomiFileSchema& nomi, int modo, std::string_view descrizione);

// The description as stored: Windows-1252 bytes, at most 64 characters (so 64 bytes), cut at a
// character boundary; a character the code page lacks, and each byte of malformed UTF-8, is "?".
std::string DescrizioneA1252(std::string_view utf8);
// True when the text can be stored as it is: well-formed UTF-8 of at most 64 characters, each one
// printable (no control character) and found in Windows-1252, so that what is saved is what was
// typed. The archive dialog's description box accepts only such texts.
bool DescrizioneMemorizzabile(std::string_view utf8);
// A stored description made fit for that box: each character DescrizioneMemorizzabile would
// refuse (a control character a file may hold) becomes a blank, so the text can be edited.
std::string DescrizioneModificabile(std::string_view utf8);
// The stored description as the program's UTF-8. The five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) become the control characters of the same number, so they survive a save.
std::string DescrizioneDa1252(std::string_view cp1252);

// The schema record of a schema and a description (UTF-8, stored as DescrizioneA1252 gives it):
// exactly 315 bytes; the description bytes after its length are zero.
std::string CodificaRecordSchema(const TSchema& schema, std::string_view descrizione);

// Takes Valori, Stati and MarcheRegole of the record into `schema` (the previous values and states
// are left alone) and its description into `descrizione`, only when the first 315 bytes hold a
// record a save writes: a description length of 0..64, states −1, 0 or 1 (except group 2
// element 5, whose byte is a count), each value one the program can hold in its element with its
// state (ValoreElementoNelCampo: a latitude of 1e308 is refused, the vertex marker 999 and the 0 of
// an empty element are not) and marks 0..13. False, with both untouched, otherwise.
bool DecodificaRecordSchema(std::string_view dati, TSchema& schema, std::string& descrizione);

// The description of a schema file (the archive list shows it for the file clicked), without
// judging the rest of the record. A save of its pair (the points file named as NomiFileSchema
// names it, in the same directory) stopped half-way is finished first, as a restore would, so the
// description shown is the one a restore gets. edLetta and the description; edErroreApertura when
// the file cannot be opened; edErroreLettura when it is shorter than a record, its length byte is
// over 64, or the stopped save cannot be finished.
// `descrizione` changes only with edLetta.
enum TEsitoDescrizione : std::uint8_t { edLetta = 0, edErroreApertura = 1, edErroreLettura = 2 };
TEsitoDescrizione LeggiDescrizioneSchema(const std::string& percorso, std::string& descrizione);
