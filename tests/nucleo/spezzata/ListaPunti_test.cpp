/*
 * Checks the list of points as text: labels, kinds of row, the rows themselves and their division
 * into columns. ListaPunti gathers points and legs from the record and the working values for a
 * given method, RigheLista alternates them as point, leg, point, and TipoRiga classifies a row by
 * its position. The method passed must be the one the line was built with, since labels and
 * vertices depend on it. Some tests write the record by hand, others activate a real passage.
 */
#include "nucleo/spezzata/ListaPunti.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

using ListaPuntiProva = StatoPulito;

// The labels of points 0..ultimo of a line built by hand.
std::vector<std::string> Etichette(int metodo, int ultimo, int primaVertice, bool interno) {
    // These values stay in the shared state after the return, and a later ListaPunti reads them.
    Spezzata().UltimoPunto = static_cast<std::uint8_t>(ultimo);
    Spezzata().PuntiPrimaVertice = static_cast<std::uint8_t>(primaVertice);
    ValoriSpezzata().VerticeInterno = interno;
    std::vector<std::string> e;
    for (int i = 0; i <= ultimo; ++i) e.push_back(EtichettaPunto(i, metodo));
    return e;
}

TEST_F(ListaPuntiProva, EtichetteDiOgniMetodo) {
    using V = std::vector<std::string>;
    // Vertices take a place in the list but no number, so the numbers after them lag behind the
    // index: by one in method 1, where index 3 is " 2", and by two in method 2, where index 5 is "
    // 3". Method 3 ignores both the vertex flag and PuntiPrimaVertice, even at 5.
    const struct {
        int metodo, ultimo, primaVertice;
        bool interno;
        V attese;
    } casi[] = {
        // Method 1, vertex inside, NrPt 4 with one point before V.
        {1, 6, 1, true, V{"A", " 1", "V", " 2", " 3", " 4", "B"}},
        // Method 1 without the vertex inside: PuntiPrimaVertice means nothing.
        {1, 4, 1, false, V{"A", " 1", " 2", " 3", "B"}},
        // Method 2 with two points before V', then V" and two more.
        {2, 7, 2, true, V{"A", " 1", " 2", "V'", "V\"", " 3", " 4", "B"}},
        // Method 2 with V' right after A.
        {2, 4, 0, true, V{"A", "V'", "V\"", " 1", "B"}},
        {3, 3, 5, true, V{"A", " 1", " 2", "B"}},
        {4, 2, 0, false, V{"A", " 1", "B"}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Etichette(c.metodo, c.ultimo, c.primaVertice, c.interno), c.attese)
            << "metodo " << c.metodo;
    }
}

// The kind of every line of the list, legs between the points: the colour the window gives it.
TEST_F(ListaPuntiProva, TipoDiOgniRigaDaiPuntiDelMetodo) {
    constexpr TTipoRiga E = trEstremo, V = trVertice, P = trPunto;
    using T = std::vector<TTipoRiga>;
    const struct {
        int metodo, ultimo, primaVertice;
        bool interno;
        T punti;
    } casi[] = {
        {1, 6, 1, true, T{E, P, V, P, P, P, E}},
        {1, 4, 1, false, T{E, P, P, P, E}},
        {2, 7, 2, true, T{E, P, P, V, V, P, P, E}},
        {2, 4, 0, true, T{E, V, V, P, E}},
        {3, 3, 5, true, T{E, P, P, E}},
        {4, 2, 0, false, T{E, P, E}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.metodo);
        // Called only to set the record; the labels it returns are not needed here.
        Etichette(c.metodo, c.ultimo, c.primaVertice, c.interno);
        const TListaPunti lista = ListaPunti(c.metodo);
        T attese;
        for (std::size_t i = 0; i < c.punti.size(); ++i) {
            // A leg stands before every point but the first, so 7 points give 13 rows.
            if (i > 0) attese.push_back(trTratto);
            attese.push_back(c.punti[i]);
        }
        T tipi;
        const int righe = static_cast<int>(RigheLista(lista).size());
        for (int k = 0; k < righe; ++k) tipi.push_back(TipoRiga(lista, k));
        EXPECT_EQ(tipi, attese);
        // Outside the list: no point.
        EXPECT_EQ(TipoRiga(lista, -1), trTratto);
        // Points stand on even rows and the number of rows is odd, so righe itself would pass for
        // a leg by parity alone. The next row is even: with 13 rows, row 14 would be point 7,
        // which does not exist, and only a check of the bounds gives trTratto.
        EXPECT_EQ(TipoRiga(lista, righe + 1), trTratto);
    }
}

TEST_F(ListaPuntiProva, NumeriADueCifreAllineatiADestra) {
    // Index 13 is B, which leaves the numbers 1 to 12: enough to cover the step from one digit to
    // two.
    const auto e = Etichette(3, 13, 0, false);
    EXPECT_EQ(e[9], " 9");
    EXPECT_EQ(e[10], "10");
    EXPECT_EQ(e[12], "12");
    EXPECT_EQ(e[13], "B");
}

TEST_F(ListaPuntiProva, UnRecordOltreIlLimiteNonEsceDallArchivio) {
    Spezzata().UltimoPunto = 200;  // as a damaged points file may say
    const TListaPunti lista = ListaPunti(3);
    // The list is cut to the table's size, with one leg fewer than points, and its last entry is
    // still labelled B although the record puts B at 200.
    ASSERT_EQ(lista.Punti.size(), static_cast<std::size_t>(NumeroPunti));
    EXPECT_EQ(lista.Tratti.size(), static_cast<std::size_t>(NumeroPunti - 1));
    EXPECT_EQ(lista.Punti.back().Etichetta, "B");
}

TEST_F(ListaPuntiProva, RigheDiUnaTraversataConGliOrari) {
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 1, 10))));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    // The automatic choice decides the method, so it is read back rather than assumed.
    const int m = static_cast<int>(Valore(elMetodo));
    const TListaPunti lista = ListaPunti(m);
    ASSERT_GE(lista.Punti.size(), 3u);
    ASSERT_EQ(lista.Tratti.size(), lista.Punti.size() - 1);
    EXPECT_TRUE(lista.OrariDisponibili);
    EXPECT_TRUE(lista.DtDisponibile);

    // The first point is A at the departure, leaving at 08:00 local, 09:00 Greenwich (zone −1).
    EXPECT_EQ(RigaPunto(lista, 0),
              "A  38°42'.0N  9°08'.0W,08:00:00  10-01-2024,09:00:00  10-01-2024");
    const TTratto& t0 = ValoriSpezzata().Tratti[0];
    // A leg's row has course, distance and time separated by two spaces, with no commas: only the
    // rows of points are divided into columns.
    EXPECT_EQ(RigaTratto(lista, 0), FormattaValore(tvRotta, t0.Rv, svCalcolato) + "  " +
                                        FormattaValore(tvCammino, t0.ml, svCalcolato) + "  " +
                                        FormattaValore(tvIntervallo, t0.Dt, svCalcolato));
    const std::string ultima = RigaPunto(lista, static_cast<int>(lista.Punti.size()) - 1);
    // Compared up to the first comma only, since the times at B depend on the length of the line.
    EXPECT_EQ(ultima.substr(0, ultima.find(',') + 1), "B  40°42'.0N  74°01'.0W,");

    const auto righe = RigheLista(lista);
    // Point i is on row 2 * i and leg i on row 2 * i + 1; B has no leg after it, hence the -1.
    ASSERT_EQ(righe.size(), 2 * lista.Punti.size() - 1);
    for (std::size_t i = 0; i < lista.Punti.size(); ++i) {
        EXPECT_EQ(righe[2 * i], RigaPunto(lista, static_cast<int>(i)));
        const std::string etichetta = EtichettaPunto(static_cast<int>(i), m) + "  ";
        EXPECT_EQ(righe[2 * i].substr(0, etichetta.size()), etichetta) << i;
        if (i + 1 < lista.Punti.size()) {
            EXPECT_EQ(righe[2 * i + 1], RigaTratto(lista, static_cast<int>(i)));
        }
    }
    EXPECT_EQ(RigaPunto(lista, -1), "");
    // This index is valid for a point, B, but not for a leg.
    EXPECT_EQ(RigaTratto(lista, static_cast<int>(lista.Tratti.size())), "");
}

TEST_F(ListaPuntiProva, SenzaOrariLaRigaDelPuntoNonHaVirgole) {
    // Without speed and departure the list has neither times for the points nor durations for the
    // legs, and the rows drop those parts instead of leaving them blank.
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona()));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    const TListaPunti lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
    EXPECT_FALSE(lista.OrariDisponibili);
    EXPECT_FALSE(lista.DtDisponibile);
    EXPECT_EQ(RigaPunto(lista, 0), "A  38°42'.0N  9°08'.0W");
    const TTratto& t0 = ValoriSpezzata().Tratti[0];
    EXPECT_EQ(RigaTratto(lista, 0), FormattaValore(tvRotta, t0.Rv, svCalcolato) + "  " +
                                        FormattaValore(tvCammino, t0.ml, svCalcolato));
}

// Only the first two commas divide, so a third stays in the last part: "a,b,c,d" ends with "c,d".
// Missing parts come back empty, which lets a row without times still fill three columns. The
// function works on its argument alone, so no fixture is needed.
TEST(ListaPunti, DividiRigaAlleDuePrimeVirgole) {
    using A = std::array<std::string, 3>;
    const struct {
        const char* riga;
        A parti;
    } casi[] = {
        {"A  1  2,08:00,09:00", A{"A  1  2", "08:00", "09:00"}},
        {"A  1  2", A{"A  1  2", "", ""}},
        {"a,b", A{"a", "b", ""}},
        {"a,b,c,d", A{"a", "b", "c,d"}},
        {",,", A{"", "", ""}},
        {"", A{"", "", ""}},
    };
    for (const auto& c : casi) EXPECT_EQ(DividiRiga(c.riga), c.parti) << c.riga;
}

}  // namespace
