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
#include <limits>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* NomeFilePorti = "PORTI.TXT";
// The user's own places, in the same format, beside the settings (CartellaProgramma): read after
// the shipped list and offered with it, each name followed by MarcaMieiPorti.
inline constexpr const char* NomeFileMieiPorti = "MIEIPORTI.TXT";
inline constexpr std::string_view MarcaMieiPorti = " *";
inline constexpr std::size_t LunghezzaCampoPorto = 255;  // characters
// The largest ports file read: a list of every port of the world takes a few megabytes; a larger
// file is refused ("Errore nella lettura del file.").
inline constexpr std::size_t DimensioneMassimaPorti = std::size_t{128} << 20;
// Invalid lines that get a message each; the rest are counted in one last message.
inline constexpr std::size_t RigheErrateMostrate = 5;

struct TPorto {
    std::string Nome;  // at most 255 characters (and MarcaMieiPorti after a user's port)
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

    // The shipped list and the user's merged in one order, the user's names marked; enabled when
    // either is. The shipped list alone when both would not fit in one list (4 GB of lines).
    static TElencoPorti Unisci(TElencoPorti spediti, TElencoPorti miei);

    bool Abilitato = false;

    std::size_t Numero() const { return inizi.size(); }
    // Port i, 0 .. Numero() − 1: the name and coordinates of its line; a name of the user's file
    // followed by MarcaMieiPorti.
    TPorto Porto(std::size_t i) const;
    bool Mio(std::size_t i) const { return inizi[i] >= inizioMiei; }
    // Every port, in order.
    std::vector<TPorto> Porti() const;

  private:
    std::string righe;
    std::vector<std::uint32_t> inizi;
    std::uint32_t inizioMiei =
        std::numeric_limits<std::uint32_t>::max();  // where the user's lines begin in `righe`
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
// Program directory (CartellaProgramma) + "MIEIPORTI.TXT".
std::string FileMieiPorti();

// Reads the file: no file gives an empty, disabled list without a message; a file that cannot be
// read (or is larger than DimensioneMassimaPorti) "Errore nella lettura del file."; an invalid line
// is left out, with the message "Probabile errore nel file." and the line for the first
// RigheErrateMostrate of them in the order below; when more are left, one last message says how
// many ("Altre 12 righe errate sono state tralasciate.") instead of one each, so that a binary file
// does not raise a message per line. The lines are taken in ascending order of their whole text,
// without regard to case and with accented letters as their base letters.
// Then the same for the user's file (its own path heading its messages), merged in (Unisci).
TElencoPorti LeggiPorti();

// One ports file `nome` as LeggiPorti reads each of the two, with its messages.
TElencoPorti LeggiFilePorti(const std::string& nome);

// The same on the file's content; `nomeFile` is the header of the messages.
TElencoPorti PortiDaTesto(std::string_view testo, const std::string& nomeFile);

// The line of a port in the file's format, which reads back as the same name and coordinates
// rounded to 6 decimals: the name cut to 255 characters, control characters as blanks, quoted when
// it holds a comma or begins with a quote (a quoted field cannot hold a quote: there it is an
// apostrophe); no line end.
std::string RigaPorto(const TPorto& porto);

// Appends the places to the user's file (read whole first, in whichever encoding it is, and
// written back in UTF-8 with the new lines, through the atomic file helper), each unless a line of
// the same name and coordinates (as written) is there already, from the file or from earlier in
// `luoghi`. Messages under `titolo` with the file's path: "Errore nella lettura del file." when
// the file is there but cannot be read (nothing written), "Errore nella scrittura del file." when
// the write fails or would make the file larger than DimensioneMassimaPorti.
struct TEsitoMieiPorti {
    bool Scritto = false;  // the file holds every place now (nothing to add counts as written)
    std::size_t Aggiunti = 0;
    std::size_t Presenti = 0;
};
TEsitoMieiPorti AggiungiMieiPorti(const std::vector<TPorto>& luoghi, std::string_view titolo);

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
// A port whose values stay is remembered as that end's port (PortoEstremo).
TEsitoPorto InserisciPorto(int gruppo, const TPorto& porto);

// The name of the port the end (grPartenza or grArrivo) holds: the port InserisciPorto last gave
// it, without MarcaMieiPorti, while the end's latitude and longitude are entered and are still
// that port's to the bit (no later entry, restore or reset put other values there). Empty
// otherwise.
std::string PortoEstremo(int gruppo);
// Forgets the ports given to both ends (the program's reset).
void AzzeraPortiEstremi();
