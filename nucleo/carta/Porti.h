#pragma once
// The ports file "PORTI.TXT" in the program directory: one port a line, "name,latitude,longitude".
//
// A field may be enclosed in double quotes, starting at the very start of its field; a quoted
// field may contain commas, and text between its closing quote and the next comma is ignored.
// A line is valid when exactly two separating commas are consumed. Each field keeps at most 255
// characters.
//
// Coordinates are decimal degrees, north and east positive: leading blanks (space, tab), an
// optional sign, digits with an optional period and decimals (at least one digit on either side
// of the period), an optional exponent ("e" or "E", optional sign, digits); nothing after it, not
// even a blank. Any other text, and a number too large for a real, counts as 0.
//
// The file may be UTF-8 (with or without a byte-order mark), UTF-16 little- or big-endian after
// its byte-order mark (as editors save "Unicode" text), or, as the program's earlier versions
// wrote it, Windows-1252: a file without a UTF-16 mark that is not well-formed UTF-8 is read as
// Windows-1252. Names are given in UTF-8. Lines end with CR LF, LF or CR.
//
// Reading holds the file's text in UTF-8 once, the valid lines moved to its front, and twenty
// bytes a valid line to sort them; the list keeps those lines and four bytes each, so that a large
// file takes less than twice its size at the peak.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* NomeFilePorti = "PORTI.TXT";
inline constexpr std::size_t LunghezzaCampoPorto = 255;  // characters
// The largest ports file read: a list of every port of the world takes a few megabytes; a larger
// file is refused ("Errore nella lettura del file.").
inline constexpr std::size_t DimensioneMassimaPorti = std::size_t{128} << 20;
// Invalid lines that get a message each; the rest are counted in one last message.
inline constexpr std::size_t RigheErrateMostrate = 5;

struct TPorto {
    std::string Nome;  // at most 255 characters
    double Latitudine = 0;
    double Longitudine = 0;
    bool operator==(const TPorto&) const = default;
};

// What the ports dialog offers: the valid lines in order, each with its own coordinates.
// Abilitato when the file had at least one line, valid or not (the lists are then enabled).
// The lines are kept as read, and a port is taken from its line when it is asked for.
class TElencoPorti {
  public:
    TElencoPorti() = default;
    // `righe`: lines each ended by a line feed; `inizi`: where each port's line begins, in order.
    TElencoPorti(std::string righe, std::vector<std::uint32_t> inizi, bool abilitato);

    bool Abilitato = false;

    std::size_t Numero() const { return inizi.size(); }
    // Port i, 0 .. Numero() − 1: the name and coordinates of its line.
    TPorto Porto(std::size_t i) const;
    // Every port, in order.
    std::vector<TPorto> Porti() const;

  private:
    std::string righe;
    std::vector<std::uint32_t> inizi;
};

// The fields 0 … n of a line and whether exactly n separating commas were consumed.
struct TCampiRiga {
    std::vector<std::string> Campi;
    bool Valida = false;
};
TCampiRiga CampiRiga(std::string_view riga, int n = 2);

// A coordinate field as described above.
double CoordinataPorto(std::string_view campo);

// Data directory (CartellaDati) + "PORTI.TXT".
std::string FilePorti();

// Reads the file: no file gives an empty, disabled list without a message; a file that cannot be
// read (or is larger than DimensioneMassimaPorti) "Errore nella lettura del file."; an invalid line
// is left out, with the message "Probabile errore nel file." and the line for the first
// RigheErrateMostrate of them in the order below; when more are left, one last message says how
// many ("Altre 12 righe errate sono state tralasciate.") instead of one each, so that a binary file
// does not raise a message per line. The lines are taken in ascending order of their whole text,
// without regard to case and with accented letters as their base letters.
TElencoPorti LeggiPorti();

// The same on the file's content; `nomeFile` is the header of the messages.
TElencoPorti PortiDaTesto(std::string_view testo, const std::string& nomeFile);

// The ordering of the lines: true when a comes before b.
bool PrecedePorto(std::string_view a, std::string_view b);

// What became of a port stored as departure or arrival.
enum TEsitoPorto : std::uint8_t {
    epInserito = 0,      // stored and solved; the values stay
    epRifiutato = 1,     // nothing stored (the user has been told why)
    epRipristinato = 2,  // stored, the solve failed (it told the user), both put back
};

// The ports dialog's "Partenza" (grPartenza) and "Arrivo" (grArrivo): refused when the latitude or
// the longitude of that end is computed (ModificaConsentita, latitude first, one message) or when
// the port lies where the other end is (PosizioneCoincidente: "Stesse coordinate di partenza e
// d'arrivo.."); otherwise SchemaSalvato ← false and both coordinates take the one edit path
// (InserisciValori: recorded, stored as entered, Metodo cleared, one solve, put back on failure).
// Any other group is refused without a message.
TEsitoPorto InserisciPorto(int gruppo, const TPorto& porto);
