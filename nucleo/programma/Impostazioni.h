#pragma once
// The settings file "MARIVO.INI" in the program directory: the display options of the main,
// points and chart windows, the chart's view and the folder of the last export, read at start-up
// and written at exit.
//
// Syntax (the initialisation-file kind): "[Sezione]" headers and "Chiave=valore" lines; section
// and key names are compared without regard to case and without their surrounding blanks; lines
// starting with ";" and any other line are kept as they are. The first section of a name and its
// first line of a key are the ones read and rewritten. A UTF-8 byte-order mark at the start of the
// file is no part of its first line.
//
// Values: the text after "=", without surrounding blanks and one pair of surrounding quotes.
// An integer is decimal with an optional sign, or hexadecimal after "0x" / "0X"; it must fit in
// 32 bits. A boolean is an integer, any value but 0 being true. A missing key or a value that is
// not such an integer gives the key's default. Booleans are written as 1 and 0, integers in
// decimal. A text (a folder) is written between double quotes, so that its own blanks and quotes
// read back as they were; a missing key reads as empty.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "nucleo/schema/Lingua.h"

inline constexpr const char* NomeFileImpostazioni = "MARIVO.INI";

enum TSezioneImpostazioni : std::uint8_t {
    siMarivo = 0,
    siPunti = 1,
    siCarta = 2,
    siEsportazioni = 3
};

// Section "Marivo": the main window's options.
struct TImpostazioniMarivo {
    bool Gradient = true;  // "Gradiente": gradient painting in every window
    bool Icone = true;     // "&Icone": icon bar shown
    bool Status = true;    // "&Status": status bar shown
    bool operator==(const TImpostazioniMarivo&) const = default;
};

// Section "Punti": the points window's options.
struct TImpostazioniPunti {
    bool Richiamo = true;  // "&Richiamo": recall bar shown
    bool Status = true;    // "&Status": status bar shown
    bool operator==(const TImpostazioniPunti&) const = default;
};

// Section "Carta": the chart's view and items. Zoom and centre are given as read, not clamped:
// the chart brings them into its range when it applies them.
struct TImpostazioniCarta {
    std::int32_t Zoom = 100;  // percent
    double CentroX = 0.5;     // fractions of the image; stored × 1000000, rounded half to even
    double CentroY = 0.5;
    bool Messaggi = true;  // "&?": hints in the chart's menu bar
    bool Diciture = true;
    bool Spezzata = true;
    bool Ortodromia = true;
    bool Reticolo = true;
    bool QuadroCoordinate = true;  // "&1 Coordinate"
    bool QuadroLimiti = true;      // "&2 Limiti"
    bool QuadroScale = true;       // "&3 Scale"
    bool QuadroStrumenti = true;   // "&4 Strumenti"
    bool Auto = true;
    bool operator==(const TImpostazioniCarta&) const = default;
};

// Section "Esportazioni": where the exports go.
struct TImpostazioniEsportazioni {
    // "Cartella": the folder the last GPX or PDF export went to (UTF-8); empty: none yet. A folder
    // whose name holds a line end cannot be kept in the file and is written empty.
    std::string Cartella;
    bool operator==(const TImpostazioniEsportazioni&) const = default;
};

struct TImpostazioni {
    TImpostazioniMarivo Marivo;
    TImpostazioniPunti Punti;
    TImpostazioniCarta Carta;
    TImpostazioniEsportazioni Esportazioni;
    bool operator==(const TImpostazioni&) const = default;
};

// Program directory + "MARIVO.INI".
std::string FileImpostazioni();

// The settings file as read at start-up, kept for the rewrite at exit: it is read once.
struct TFileImpostazioni {
    enum TStato : std::uint8_t {
        fiMancante = 0,   // no file: the defaults, and the exit writes a new one
        fiLetto = 1,      // Testo holds it
        fiRifiutato = 2,  // there, but not a regular file, too large or unreadable: the defaults,
                          // and the exit leaves it alone
    } Stato = fiMancante;
    std::string Testo;
};

// A settings file of the program takes well under a kilobyte; one larger than this is not one.
inline constexpr std::size_t DimensioneMassimaImpostazioni = std::size_t{1} << 20;
inline constexpr const char* NotaImpostazioniRifiutate =
    N_("Valgono le impostazioni predefinite; all'uscita il file resterà com'è.");

// Reads the file. A refused one is told once: "Errore nella lettura del file." with the note
// above (caption "Marivo: Impostazioni", header the full file name).
TFileImpostazioni LeggiFileImpostazioni();

// One section of the file read (siMarivo … siEsportazioni) into its part of `impostazioni`,
// every key with its default; the other parts are untouched, as is everything for an unknown
// section number. A missing or refused file gives the defaults.
void LeggiImpostazioni(const TFileImpostazioni& file, std::uint8_t sezione,
                       TImpostazioni& impostazioni);

// The same on a text held in memory.
void ImpostazioniDaTesto(std::string_view testo, std::uint8_t sezione, TImpostazioni& impostazioni);
TImpostazioni ImpostazioniDaTesto(std::string_view testo);

// The text of `precedente` with every key of the program set from `impostazioni`: a key already
// present is rewritten in its place, a missing one is added at the end of its section (missing
// sections at the end of the text), in the order Marivo, Punti, Carta, Esportazioni and in each the
// order of the keys above. Everything else of `precedente` stays as it was, its UTF-8 byte-order
// mark included. Each line keeps its own end (CR LF, LF or CR, mixed as they come); an added line,
// and a last line that had no end, end as most lines of `precedente` do (CR LF for a new file).
std::string TestoImpostazioni(const TImpostazioni& impostazioni, std::string_view precedente);

// Writes every key to the file in one atomic replacement, keeping whatever else the file held
// when it was read (`letto`). On failure shows "Errore nella scrittura del file." and leaves the
// file as it was; false then. A file that was refused is not written (false, no message).
bool ScriviImpostazioni(const TImpostazioni& impostazioni, const TFileImpostazioni& letto);

// The integer of a value text as described above; nothing when it is not one.
std::optional<std::int32_t> InteroImpostazione(std::string_view valore);
