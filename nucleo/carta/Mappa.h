#pragma once
// The world map files, one per longitude convention: "MONDOGW.MAP" (map units from Greenwich) and
// "MONDOAG.MAP" (from the 180° meridian), in the data directory (CartellaDati).
//
// Format: whole decimal numbers (an optional sign, then digits) separated by any run of
// characters of code 32 or less; a character of code 26 ends the data. The numbers are taken three
// at a time as entries (code, x, y), each a 16-bit signed value (−32768..32767):
//   code −1: start a line at (x, y); 0: draw from the current point to (x, y); 1: end of the data
//   (x and y are read, not used); any other code: the entry is skipped.
// A number that is not a whole number (a period, an exponent, hexadecimal digits, a sign alone or
// not first, any other character above code 32) or that does not fit in 16 bits is a read error,
// and so is an entry cut short by the end of the data. Every entry before the faulty one has been
// delivered when the error is found; the faulty one never is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/schema/FileAtomico.h"

// Where the entries go: the chart's drawing surface in the program, a recorder in tests.
class TDisegnoMappa {
  public:
    virtual ~TDisegnoMappa() = default;
    // Once the file is known to exist, before any entry: the place to prepare the drawing.
    virtual void Inizia() {}
    virtual void MuoviA(std::int16_t x, std::int16_t y) = 0;
    virtual void LineaA(std::int16_t x, std::int16_t y) = 0;
    // After the last entry, whenever Inizia was called, and before any message about the reading:
    // the place to show what was drawn (and to restore the busy pointer) while the message is up.
    virtual void Termina() {}
};

enum TEsitoMappa : std::uint8_t {
    emLetta = 0,          // to the end of the data, or to the entry with code 1
    emFileMancante = 1,   // no such file: nothing delivered
    emErroreLettura = 2,  // stopped at a faulty number or a read error
};

// The data as a stream: blocks of any size, cut anywhere, even inside a number.
class TLettoreMappa {
  public:
    explicit TLettoreMappa(TDisegnoMappa& disegno) : disegno(disegno) {}

    // Reads the next block; false once the data has ended or an error was found (the rest of the
    // input is then not wanted).
    bool Leggi(const char* dati, std::size_t n);

    // After the last block: emLetta or emErroreLettura.
    TEsitoMappa Fine();

  private:
    bool ChiudiNumero();
    bool Voce();

    TDisegnoMappa& disegno;
    bool finito = false;     // the entry with code 1 was read
    bool terminato = false;  // the character of code 26 was read
    bool errore = false;
    bool inNumero = false;
    bool negativo = false;
    bool cifre = false;
    std::int32_t valore = 0;  // magnitude, held at 32769 once beyond every 16-bit value
    std::int16_t voce[3] = {0, 0, 0};
    int numeri = 0;  // numbers of the current entry read so far
};

// A whole text held in memory (no message).
TEsitoMappa LeggiDatiMappa(std::string_view dati, TDisegnoMappa& disegno);

// "MONDOAG.MAP" under the anti-Greenwich convention, otherwise "MONDOGW.MAP".
std::string NomeFileMappa(bool antiGreenwich);

// The largest map file read: the shipped ones take under 3 MB; a larger file is refused before
// anything is drawn.
inline constexpr std::size_t DimensioneMassimaMappa = std::size_t{32} << 20;

// Reads the map file of the convention from the program directory into `disegno`. A missing file
// shows "File non trovato" / "Impossibile disegnare la mappa"; a file that cannot be opened or
// read (or is larger than DimensioneMassimaMappa), or a faulty number, "Errore nella lettura del
// file." after the entries before it.
TEsitoMappa LeggiMappa(bool antiGreenwich, TDisegnoMappa& disegno);

// The map's coastlines held in memory as the runs a TPennaMappa would draw: each run starts at a
// "move to" entry (or, for "line to" entries before any, at the current point, (0, 0) at first)
// and has at least two points. A run longer than MassimoPuntiTratto is cut into pieces of at most
// that many points, each starting at the last point of the one before, so that each piece's
// bounding box is small and a view can leave out a run none of whose pieces meets it, even when
// the run's own box holds the view (a coastline around it). The pieces of one run follow each
// other (TTratto::Seguito).
class TMappaInMemoria : public TDisegnoMappa {
  public:
    static constexpr std::uint32_t MassimoPuntiTratto = 64;

    struct TRiquadro {
        std::int16_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
        // Whether the box meets the rectangle from (minX, minY) to (maxX, maxY), edges included.
        bool Incontra(double minX, double minY, double maxX, double maxY) const {
            return MaxX >= minX && MinX <= maxX && MaxY >= minY && MinY <= maxY;
        }
    };
    struct TTratto {
        std::uint32_t Inizio = 0;  // index of its first point
        std::uint32_t Punti = 0;
        TRiquadro Riquadro;
        bool Seguito = false;  // the rest of the run before it: starts at that one's last point
    };

    void MuoviA(std::int16_t x, std::int16_t y) override;
    void LineaA(std::int16_t x, std::int16_t y) override;
    // Ends the run in progress (called by Termina).
    void Chiudi();
    void Termina() override { Chiudi(); }
    void Svuota();

    const std::vector<TTratto>& Tratti() const { return tratti; }
    // The points, x then y for each: point i is (Coordinate()[2i], Coordinate()[2i + 1]).
    const std::vector<std::int16_t>& Coordinate() const { return coordinate; }

    // The file these coastlines were read from, whole, and its version; none while they hold no
    // whole file.
    std::string Nome;
    std::optional<TVersioneFile> Versione;

  private:
    void Aggiungi(std::int16_t x, std::int16_t y);

    std::vector<std::int16_t> coordinate;
    std::vector<TTratto> tratti;
    std::uint32_t inizio = 0;  // first point of the run in progress
    bool inCorso = false;
    bool seguito = false;  // the run in progress goes on from the piece before it
    std::int16_t correnteX = 0, correnteY = 0;
};

// The map file of the convention into `coste`, as LeggiMappa reads it, but only when `coste` does
// not already hold that very file (the same name, size and time of last writing, read to its end):
// otherwise the file is not read at all. The messages are LeggiMappa's, and come when its would;
// `disegno.Inizia` is called once the file is known to exist, `disegno.Termina` once `coste` is up
// to date (after a faulty number it holds the runs before it) and before any message. Only those
// two are called on `disegno`: the entries go into `coste`.
TEsitoMappa CaricaMappa(bool antiGreenwich, TMappaInMemoria& coste, TDisegnoMappa& disegno);
