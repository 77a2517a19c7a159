/*
 * Builds the passage plan as text from a list of points, a copy of the schema groups and the
 * broken-line summary. Each point becomes one row, joined by the leg that starts there. The
 * summary takes no data from the list: CompilaRiepilogo receives only the texts to fill, so the
 * program's shared values must still match the list when the plan is built.
 */
#include "punti/PianoTraversata.h"

#include <cstddef>

#include "punti/RiepilogoSpezzata.h"
#include "punti/Spezzata.h"
#include "schema/Schema.h"
#include "schema/Valori.h"

std::array<std::string, ColonnePiano> ColonnePianoRiga(const TRigaPiano& r) {
    return {r.Etichetta, r.Latitudine, r.Longitudine, r.Rotta,
            r.Cammino,   r.Tempo,      r.OraLocale,   r.OraGreenwich};
}

TPianoTraversata PianoTraversata(const TListaPunti& lista,
                                 const std::array<TCopiaGruppo, 3>& copia) {
    TPianoTraversata piano;
    piano.Titolo = NomeTraversata();
    // An out-of-range method leaves the name empty instead of indexing past NomiMetodi.
    if (lista.Metodo >= 0 && lista.Metodo < NumeroMetodi) {
        piano.Metodo = NomiMetodi[static_cast<std::size_t>(lista.Metodo)];
    }
    piano.Schema = RigheSchema(copia);
    const auto testo = [](int tipo, double x) {
        return SenzaSpazi(FormattaValore(tipo, x, svCalcolato));
    };
    for (std::size_t i = 0; i < lista.Punti.size(); ++i) {
        const TPuntoLista& p = lista.Punti[i];
        TRigaPiano riga;
        riga.Etichetta = SenzaSpazi(p.Etichetta);
        riga.Latitudine = testo(tvLatitudine, p.Lat);
        riga.Longitudine = testo(tvLongitudine, p.Lon);
        // Legs run from point i to i + 1, so with 3 points and 2 legs the last row keeps course,
        // distance and time blank.
        if (i < lista.Tratti.size()) {
            const TTrattoLista& t = lista.Tratti[i];
            riga.Rotta = testo(tvRotta, t.Rv);
            riga.Cammino = testo(tvCammino, t.ml);
            if (lista.DtDisponibile) riga.Tempo = testo(tvIntervallo, t.Dt);
        }
        if (lista.OrariDisponibili) {
            riga.OraLocale = TestoDataOraPunto(p.tf);
            riga.OraGreenwich = TestoDataOraPunto(p.Tm);
        }
        piano.Righe.push_back(std::move(riga));
    }
    if (!lista.Punti.empty()) {
        TTestiRiepilogo testi;
        CompilaRiepilogo(testi);
        piano.Riepilogo = RigheRiepilogo(testi);
    }
    return piano;
}
