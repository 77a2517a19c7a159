#pragma once
// The places of a GPX 1.0 or 1.1 file (as chart plotters and navigation programs export their
// waypoints and routes), added to the user's own ports (MIEIPORTI.TXT).
//
// A place is a <wpt> of the document, or an <rtept> of one of its <rte>, with its <name> and its
// position (the lat and lon attributes, decimal degrees). A waypoint without a name is "Punto n"
// (n its number among the waypoints), a route without one "Rotta n", a route point without one its
// route's name followed by its number in the route ("Rotta 2 3"). Blanks and line ends in a name
// become one blank; elements of other namespaces (extensions) are passed over. A position that is
// not a number, or lies outside −90 .. 90 and −180 .. 180, leaves the place out, counted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/carta/Porti.h"
#include "nucleo/schema/Lingua.h"

// Caption of the import's messages.
inline constexpr const char* TitoloImportaGpx = N_("Marivo: Importa GPX");

struct TLuoghiGpx {
    bool Gpx = false;            // a well-formed document whose root is a GPX 1.0 or 1.1 <gpx>
    std::uint64_t Riga = 0;      // where the XML is not well-formed (0: it is, or no XML fault)
    std::vector<TPorto> Luoghi;  // in the document's order, a route's points at its end
    std::size_t FuoriCampo = 0;  // places left out for their position
};

// Reads a document handed over in blocks, without holding it whole.
class TLettoreGpx {
  public:
    TLettoreGpx();
    ~TLettoreGpx();
    TLettoreGpx(const TLettoreGpx&) = delete;
    TLettoreGpx& operator=(const TLettoreGpx&) = delete;

    // False once the document is known not to be GPX (the rest need not be read).
    bool Blocco(const char* dati, std::size_t n);
    // After the last block.
    TLuoghiGpx Fine();

  private:
    struct TStato;
    TStato* stato;
};

TLuoghiGpx LuoghiDaGpx(std::string_view testo);

// The largest GPX file read.
inline constexpr std::size_t DimensioneMassimaGpx = DimensioneMassimaPorti;

struct TEsitoImportaGpx {
    bool Letto = false;  // a GPX file, and its places are in the user's file
    std::size_t Aggiunti = 0;
    std::size_t Presenti = 0;
    std::size_t FuoriCampo = 0;
};

// "Importa porti da GPX...": reads the file at `percorso` and adds its places (AggiungiMieiPorti),
// then tells how many were added, were there already and were left out for their position. Each
// failure gets its message under TitoloImportaGpx with the path of the file it concerns: a file
// missing or unreadable "Errore nella lettura del file.", one that is not GPX "Il file non è un
// file GPX." (with the line where its XML breaks off, if it does).
TEsitoImportaGpx ImportaPortiGpx(const std::string& percorso);
