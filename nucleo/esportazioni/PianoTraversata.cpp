/*
 * Prepares the plan in two independent steps: PianoTraversata turns the list and the current
 * schema into finished strings, and Impagina turns heights into page positions. Impagina knows
 * nothing of the texts; a renderer links the two through the index each position carries. Neither
 * keeps state between calls.
 */
#include "nucleo/esportazioni/PianoTraversata.h"

#include <cstddef>

#include "nucleo/esportazioni/NomeTraversata.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/RiepilogoSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

// Every field is a string, so the compiler would not notice two swapped columns: a change of order
// here must be made in IntestazioniPiano too.
std::array<std::string, ColonnePiano> ColonnePianoRiga(const TRigaPiano& r) {
    return {r.Etichetta, r.Latitudine, r.Longitudine, r.Rotta,
            r.Cammino,   r.Tempo,      r.OraLocale,   r.OraGreenwich};
}

TPianoTraversata PianoTraversata(const TListaPunti& lista,
                                 const std::array<TCopiaGruppo, 3>& copia) {
    TPianoTraversata piano;
    piano.Titolo = NomeTraversata();
    if (lista.Metodo >= 0 && lista.Metodo < NumeroMetodi) {
        piano.Metodo = Tr(NomiMetodi[static_cast<std::size_t>(lista.Metodo)]);
    }
    piano.Schema = RigheSchema(copia, true);
    const auto testo = [](int tipo, double x) {
        return SenzaSpazi(FormattaValore(tipo, x, svCalcolato));
    };
    for (std::size_t i = 0; i < lista.Punti.size(); ++i) {
        const TPuntoLista& p = lista.Punti[i];
        TRigaPiano riga;
        riga.Etichetta = SenzaSpazi(p.Etichetta);
        riga.Latitudine = testo(tvLatitudine, p.Lat);
        riga.Longitudine = testo(tvLongitudine, p.Lon);
        // A point without a leg of its own index keeps the leg texts empty, and the row still has
        // all its columns.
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

std::vector<TPostoPagina> Impagina(const std::vector<TPezzoPagina>& pezzi, double alto,
                                   double basso) {
    std::vector<TPostoPagina> posti;
    int pagina = 0;
    double y = alto;
    for (std::size_t i = 0; i < pezzi.size(); ++i) {
        const TPezzoPagina& b = pezzi[i];
        // A heading goes with what follows it, and so does a heading that follows it (the
        // table's headings under their section's title): the whole run and the first piece after.
        double serve = b.Altezza;
        // With headings of 20 and 10 before a row of 15, the first heading needs 45: at y 760 with
        // basso 800 all three move to the next page. The test on j + 1 stops a run of headings
        // that ends the flow.
        for (std::size_t j = i; pezzi[j].ConIlSeguente && j + 1 < pezzi.size(); ++j) {
            serve += pezzi[j + 1].Altezza;
        }
        // A piece that ends exactly at basso still fits. The test on y keeps an oversized piece
        // from leaving an empty page behind it.
        if (y + serve > basso && y > alto) {
            ++pagina;
            y = alto;
            // The repeated piece takes its height from the new page and adds an entry of its own,
            // so the result can be longer than pezzi and hold the same index several times. An
            // index outside the flow is ignored.
            if (b.Ripeti && *b.Ripeti < pezzi.size()) {
                posti.push_back({pagina, y, *b.Ripeti});
                y += pezzi[*b.Ripeti].Altezza;
            }
        }
        posti.push_back({pagina, y, i});
        y += b.Altezza;
    }
    return posti;
}
