#pragma once
// The passage plan as data: the title, the schema as the clipboard report gives it (its values as
// the main window shows them), the table of points and legs and the broken-line summary, every
// text already formatted, so that a renderer only lays them out (and adds the chart and the page
// numbers); and the rules that put the pieces of its flow on pages, by their heights alone.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/spezzata/ListaPunti.h"

// One row of the table: a point and the leg that leaves it (empty leg texts for B; empty times
// when they are not known).
struct TRigaPiano {
    std::string Etichetta;   // the label without its spaces: A, 1, V', B
    std::string Latitudine;  // as the list writes them
    std::string Longitudine;
    std::string Rotta;  // the leg leaving the point
    std::string Cammino;
    std::string Tempo;
    std::string OraLocale;  // "08:30:00  12-05-2006"
    std::string OraGreenwich;
};

inline constexpr int ColonnePiano = 8;
// The headings of the table's columns, in the order of TRigaPiano.
inline constexpr std::array<const char*, ColonnePiano> IntestazioniPiano = {
    N_("Pt"),
    N_("Lat"),
    N_("Lon"),
    N_("Rv"),
    N_("ml"),
    N_("Dt"),
    N_("Ora locale (tf  del)"),
    N_("Ora GMT (Tm  del)")};

struct TPianoTraversata {
    std::string Titolo;                  // NomeTraversata()
    std::string Metodo;                  // name of the method of the broken line
    std::vector<std::string> Schema;     // RigheSchema: tabs as indents
    std::vector<TRigaPiano> Righe;       // one per point, A to B
    std::vector<std::string> Riepilogo;  // RigheRiepilogo of the current line, tabs as indents
};

// The columns of a row in the order of IntestazioniPiano.
std::array<std::string, ColonnePiano> ColonnePianoRiga(const TRigaPiano& riga);

// The plan of the published broken line `lista` and of the current schema, its groups reported as
// `copia` says (all values by default). The summary is filled from the current schema and points
// record: a published line is the one they describe.
TPianoTraversata PianoTraversata(const TListaPunti& lista,
                                 const std::array<TCopiaGruppo, 3>& copia = {cgValori, cgValori,
                                                                             cgValori});

// One piece of the plan's flow of pages, by its height (any unit, the same as the page's).
struct TPezzoPagina {
    double Altezza = 0;
    bool ConIlSeguente = false;  // a heading: never alone at the foot of a page
    // The piece (an index of the same flow, the table's heading) drawn first when this one opens
    // a page.
    std::optional<std::size_t> Ripeti;
};

// Where a piece goes: its page (from 0) and the height of its top on it.
struct TPostoPagina {
    int Pagina = 0;
    double Y = 0;
    std::size_t Pezzo = 0;  // index in the flow
    friend bool operator==(const TPostoPagina&, const TPostoPagina&) = default;
};

// The pieces placed in their order on pages from `alto` down to `basso`. A piece that would go
// below `basso` opens the next page, unless it stands at the top of one already (a piece taller
// than a page is placed all the same); a run of headings goes with the piece after it, so a
// heading never ends a page. A piece that opens a page is preceded by its Ripeti, placed again.
std::vector<TPostoPagina> Impagina(const std::vector<TPezzoPagina>& pezzi, double alto,
                                   double basso);
