/*
 * Checks how the shared schema record behaves when it is written, reset and read. Tests write
 * through ImpostaValore, which stores a value and its state, keeps the previous ones and tells the
 * registered observer, then compare the raw arrays with the accessors that take a TElemento.
 * Schema() gives a reference to that same record, so a change made by one route shows through the
 * other. The fixture tests expect to start from a zeroed record. Labels, kinds and the four-entry
 * history of edits are covered at the end.
 */
#include "nucleo/schema/Schema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Supporto.h"

namespace {

using ProvaSchema = StatoPulito;

TEST_F(ProvaSchema, LInserimentoConservaIlValorePrecedenteIlCalcoloNo) {
    ImpostaValore(grPartenza, 0, 45.5, svInserito);
    ImpostaValore(grPartenza, 0, 46.0, svInserito);
    EXPECT_EQ(Schema().Valori[0][0], 46.0);
    EXPECT_EQ(Schema().ValoriPrecedenti[0][0], 45.5);
    EXPECT_EQ(Schema().StatiPrecedenti[0][0], svInserito);

    // A computed write moves the previous state along but leaves the previous value alone: after
    // 90 and then 91 it is still 0.0, not 90.
    ImpostaValore(grPercorso1, 0, 90, svCalcolato);
    ImpostaValore(grPercorso1, 0, 91, svCalcolato);
    EXPECT_EQ(Schema().ValoriPrecedenti[1][0], 0.0);
    EXPECT_EQ(Schema().StatiPrecedenti[1][0], svCalcolato);
    EXPECT_EQ(Schema().Stati[1][0], svCalcolato);
}

TEST_F(ProvaSchema, LOsservatoreSaDiOgniElementoConEtichetta) {
    std::vector<std::pair<int, int>> scritti;
    ImpostaOsservatoreSchema([&](int g, int e) { scritti.emplace_back(g, e); });
    ImpostaValore(grPercorso2, 5, 12.5, 7);  // DLonP and NrPt: no label
    ImpostaValore(grArrivo, 3, 1, svInserito);
    EXPECT_EQ(scritti, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(Schema().Stati[2][5], 7);

    scritti.clear();
    AggiornaSchema();
    // Four groups of six elements make 24, less the one without a label.
    EXPECT_EQ(scritti.size(), 23u);
    scritti.clear();
    AggiornaElemento(elMetodo);
    AggiornaElemento(elDLonPNrPt);
    // A default TElemento lies outside the record and is ignored, like the unlabelled element
    // before it, so elMetodo alone is reported, as (1, 5).
    AggiornaElemento(TElemento{});
    EXPECT_EQ(scritti, (std::vector<std::pair<int, int>>{{1, 5}}));
}

// Only a real change is told: the same bits and state written again are not, though the write
// still records the previous state and value as any write does.
TEST_F(ProvaSchema, LOsservatoreSaSoloDeiCambiamenti) {
    std::vector<std::pair<int, int>> scritti;
    ImpostaOsservatoreSchema([&](int g, int e) { scritti.emplace_back(g, e); });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TCaso {
        double valore;
        std::int8_t stato;
        bool detto;
    };
    // The rows are one sequence on the same cell, so their order matters. The comparison is on
    // bits: 0.0 followed by -0.0 is a change although the two compare equal, and a repeated NaN is
    // not one although NaN never equals itself.
    const TCaso casi[] = {
        {2.5, svCalcolato, true}, {2.5, svCalcolato, false}, {2.5, svInserito, true},
        {2.5, svInserito, false}, {0.0, svInserito, true},   {-0.0, svInserito, true},
        {nan, svCalcolato, true}, {nan, svCalcolato, false}, {0.0, svVuoto, true},
    };
    for (const TCaso& c : casi) {
        scritti.clear();
        const std::int8_t prima = Stato(elRv);
        ImpostaValore(elRv, c.valore, c.stato);
        EXPECT_EQ(scritti.size(), c.detto ? 1u : 0u) << c.valore << ' ' << int{c.stato};
        EXPECT_EQ(StatoPrecedente(elRv), prima);
        EXPECT_EQ(Stato(elRv), c.stato);
        EXPECT_EQ(std::signbit(Valore(elRv)), std::signbit(c.valore));
    }
    // The first insert leaves 0.0 as the previous value; the second, identical and not announced,
    // moves 4 into it.
    ImpostaValore(elRv, 4, svInserito);
    ImpostaValore(elRv, 4, svInserito);
    EXPECT_EQ(ValorePrecedente(elRv), 4);
    EXPECT_EQ(StatoPrecedente(elRv), svInserito);
    // The lambda refers to the local vector, so it must not stay registered once the test returns.
    ImpostaOsservatoreSchema(nullptr);
}

TEST_F(ProvaSchema, FuoriCampoNonScriveNulla) {
    // A copy by value, so the byte comparison below covers states, previous values and rule marks
    // as well as values.
    const TSchema prima = Schema();
    // With six elements to a group, an unchecked (0, 6) would land on (1, 0), a real cell of the
    // next group.
    for (auto [g, e] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, 6}, {0, -1}, {7, 9}})
        ImpostaValore(g, e, 1.0, svInserito);
    EXPECT_EQ(std::memcmp(&prima, &Schema(), sizeof prima), 0);
}

TEST_F(ProvaSchema, LAzzeramentoVuotaValoriStatiEMarche) {
    // Two inserts, so that the previous value holds 14.5 and the reset has something to clear
    // there too.
    ImpostaValore(grPartenza, 2, 14.5, svInserito);
    ImpostaValore(grPartenza, 2, 15.5, svInserito);
    Schema().MarcheRegole[11] = 3;
    Schema().MarcheRegole[44] = 8;
    Descrizione() = "File d'avvio";
    AzzeraSchema();
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            EXPECT_EQ(Schema().Valori[g][e], 0.0);
            EXPECT_EQ(Schema().Stati[g][e], 0);
            EXPECT_EQ(Schema().ValoriPrecedenti[g][e], 0.0);
            EXPECT_EQ(Schema().StatiPrecedenti[g][e], 0);
        }
    for (int slot = TMarcheRegole::Primo; slot <= TMarcheRegole::Ultimo; ++slot)
        EXPECT_EQ(Schema().MarcheRegole[slot], 0);
    // The description is not part of the reset and must survive it.
    EXPECT_EQ(Descrizione(), "File d'avvio");
}

// Each name stands for its own element: the 24 cover the record once each, and the accessors read
// the element they name.
TEST_F(ProvaSchema, ElementiConNomeUnoPerPosto) {
    const TElemento nomi[NumeroGruppi][NumeroElementi] = {
        {elPaLa, elPaLo, elPaOraF, elPaDataF, elPaOraG, elPaDataG},
        {elRv, elVp, elRi, elV1La, elV1Lo, elMetodo},
        {elMl, elDt, elMo, elV2La, elV2Lo, elDLonPNrPt},
        {elArLa, elArLo, elArOraF, elArDataF, elArOraG, elArDataG},
    };
    for (int g = 0; g < NumeroGruppi; ++g) {
        for (int e = 0; e < NumeroElementi; ++e) {
            const TElemento x = nomi[g][e];
            EXPECT_EQ(x, (TElemento{g, e})) << g << ", " << e;
            // A computed write and then an insert make value and previous value differ: at (2, 3)
            // they are 23.5 and 23. Element numbers stay below 10, so no two cells share a number
            // and a read from the wrong cell is caught.
            ImpostaValore(g, e, 10 * g + e, svCalcolato);
            ImpostaValore(x, 10 * g + e + 0.5, svInserito);
            EXPECT_EQ(Valore(x), 10 * g + e + 0.5);
            EXPECT_EQ(Stato(x), svInserito);
            EXPECT_EQ(ValorePrecedente(x), 10 * g + e);
            EXPECT_EQ(StatoPrecedente(x), svCalcolato);
        }
    }
    const TEstremo* estremi[] = {&EstremoPartenza, &EstremoArrivo};
    for (const int g : {grPartenza, grArrivo}) {
        const TEstremo& t = Estremo(g);
        // Addresses are compared: Estremo must return the constant itself, not an equal copy.
        EXPECT_EQ(&t, estremi[g == grArrivo ? 1 : 0]);
        const TElemento ordine[] = {t.La, t.Lo, t.OraF, t.DataF, t.OraG, t.DataG};
        for (int e = 0; e < NumeroElementi; ++e) EXPECT_EQ(ordine[e], nomi[g][e]);
    }
    // Outside the record: nothing read, nothing written.
    const TElemento fuori{grArrivo, NumeroElementi};
    ImpostaValore(fuori, 7, svInserito);
    EXPECT_EQ(Valore(fuori), 0);
    EXPECT_EQ(Stato(fuori), svVuoto);
    EXPECT_EQ(ValorePrecedente(TElemento{}), 0);
    EXPECT_EQ(StatoPrecedente(TElemento{}), svVuoto);
}

// The cells of a named element are the record's own for that pair, and writing them directly
// (a raw count, a restore) tells no observer and touches no other element.
TEST_F(ProvaSchema, LeCelleDiUnElementoSiScrivonoSenzaOsservatore) {
    int detti = 0;
    ImpostaOsservatoreSchema([&](int, int) { ++detti; });
    TSchema& s = Schema();
    s.Valore(elDLonPNrPt) = -7.5;
    // 200 does not fit a signed byte: it is held as -56, and the cast to unsigned further down
    // gets 200 back.
    s.Stato(elDLonPNrPt) = static_cast<std::int8_t>(200);  // NrPt 200 as a raw byte
    s.ValorePrecedente(elMetodo) = 3;
    s.StatoPrecedente(elMetodo) = svInserito;
    EXPECT_EQ(detti, 0);
    EXPECT_EQ(s.Valori[grPercorso2][5], -7.5);
    EXPECT_EQ(static_cast<std::uint8_t>(s.Stati[grPercorso2][5]), 200);
    EXPECT_EQ(s.ValoriPrecedenti[grPercorso1][5], 3);
    EXPECT_EQ(s.StatiPrecedenti[grPercorso1][5], svInserito);
    EXPECT_EQ(Valore(elDLonPNrPt), -7.5);
    EXPECT_EQ(ValorePrecedente(elMetodo), 3);
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            const TElemento x{g, e};
            if (x == elDLonPNrPt || x == elMetodo) continue;
            EXPECT_EQ(s.Valori[g][e], 0.0);
            EXPECT_EQ(s.Stati[g][e], svVuoto);
            EXPECT_EQ(s.ValoriPrecedenti[g][e], 0.0);
            EXPECT_EQ(s.StatiPrecedenti[g][e], svVuoto);
        }
    ImpostaOsservatoreSchema(nullptr);
}

TEST(NomeValore, NomiESuffissi) {
    // (2, 5) lies inside the record but has no label, so it gives the same empty string as pairs
    // outside it.
    const struct {
        int g, e;
        const char* nome;
    } casi[] = {
        {0, 0, "Latitudine di Partenza"},
        {0, 5, "Data di Greenwich di Partenza"},
        {3, 4, "Ora di Greenwich di Arrivo"},
        {3, 2, "Ora locale di Arrivo"},
        {1, 1, "Velocità propulsiva"},
        {1, 5, "Metodo per la spezzata"},
        {2, 2, "Cammino Ortodromico"},
        {2, 4, "Longitudine di V2"},
        {2, 5, ""},
        {7, 9, ""},
        {-1, 0, ""},
        {0, 6, ""},
    };
    for (const auto& c : casi) EXPECT_EQ(NomeValore(c.g, c.e), c.nome) << c.g << "," << c.e;
}

TEST(TipoElemento, TipiPerGruppoEElemento) {
    const TTipoValore estremi[] = {tvLatitudine, tvLongitudine, tvOra, tvData, tvOra, tvData};
    // The last entries, for (1, 5) and (2, 5), are tvLatitudine, which is also the answer for the
    // pairs outside the record below. The result alone therefore does not prove that an element is
    // a latitude.
    const TTipoValore p1[] = {tvRotta,      tvVelocita,    tvRotta,
                              tvLatitudine, tvLongitudine, tvLatitudine};
    const TTipoValore p2[] = {tvCammino,    tvIntervallo,  tvCammino,
                              tvLatitudine, tvLongitudine, tvLatitudine};
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(TipoElemento(0, e), estremi[e]);
        EXPECT_EQ(TipoElemento(3, e), estremi[e]);
        EXPECT_EQ(TipoElemento(1, e), p1[e]);
        EXPECT_EQ(TipoElemento(2, e), p2[e]);
    }
    EXPECT_EQ(TipoElemento(-1, 0), tvLatitudine);
    EXPECT_EQ(TipoElemento(4, 2), tvLatitudine);
    EXPECT_EQ(TipoElemento(0, 6), tvLatitudine);
}

TEST_F(ProvaSchema, LaStoriaTieneLeUltimeQuattroDallaPiuRecenteSenzaRipetizioni) {
    for (const auto& s : StoriaModifiche()) EXPECT_EQ(s, (TModifica{-1, -1}));
    RegistraModifica(3, 1);
    // Dropped because it equals the entry at the head; slot 1 keeps the empty mark (-1, -1).
    RegistraModifica(3, 1);
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{3, 1}));
    EXPECT_EQ(StoriaModifiche()[1], (TModifica{-1, -1}));

    RegistraModifica(3, 0);
    RegistraModifica(1, 1);
    RegistraModifica(3, 1);  // not at the head: recorded again
    // This is the fifth entry kept for four places, so the oldest, the first (3, 1), falls off the
    // end.
    RegistraModifica(0, 0);
    const TStoriaModifiche attesa = {TModifica{0, 0}, {3, 1}, {1, 1}, {3, 0}};
    EXPECT_EQ(StoriaModifiche(), attesa);

    AzzeraStoria();
    for (const auto& s : StoriaModifiche()) EXPECT_EQ(s, (TModifica{-1, -1}));
}

}  // namespace
