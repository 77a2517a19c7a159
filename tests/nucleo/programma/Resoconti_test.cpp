/*
 * Checks the reports and message boxes that describe the schema: the text copied from it, the
 * other formats of one value, the route detail and the question that enters the current time and
 * date. Tests write values straight into the shared schema, call one function and compare the
 * returned text or the messages recorded by the fixture. StatoPulito is the common base that keeps
 * one test's schema and messages away from the next. Derived fixtures add a summary counter, a
 * solved passage or a clock under the test's control. The fixed route avoids the solver, while the
 * detail tests depend on it and must solve before asking.
 */
#include "nucleo/programma/Resoconti.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Supporto.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/schema/Valori.h"

namespace {

using Copia = std::array<TCopiaGruppo, 3>;

// Splits a report at its CR LF pairs. A final pair adds no empty line, while text left after the
// last pair is kept with a marker, so "A\r\nB" gives "A" and "B<senza CR LF>" and an unfinished
// line cannot pass for a good one.
std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t fine = testo.find("\r\n", inizio);
        if (fine == std::string::npos) {
            righe.push_back(testo.substr(inizio) + "<senza CR LF>");
            break;
        }
        righe.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    return righe;
}

std::string Report(const Copia& copia) {
    std::string testo;
    EXPECT_TRUE(CopiaSchema(copia, testo));
    return testo;
}

// A route set by hand (not solved), so that every line of the report is known in advance.
void PercorsoNoto() {
    // The figures agree where the reports show them side by side: 120 miles at 10 knots take 12
    // hours. V2 is the point opposite V1, with the latitude's sign changed and 100 - 180 = -80.
    // Only the speed is entered, so it alone carries the mark in the route's lines.
    ImpostaValore(1, 0, 90, svCalcolato);     // Rv
    ImpostaValore(1, 1, 10, svInserito);      // Vp
    ImpostaValore(2, 0, 120, svCalcolato);    // ml
    ImpostaValore(2, 1, 12, svCalcolato);     // Dt
    ImpostaValore(1, 2, 88.5, svCalcolato);   // Ri
    ImpostaValore(2, 2, 119.5, svCalcolato);  // mo
    ImpostaValore(1, 3, 45.25, svCalcolato);  // V1
    ImpostaValore(1, 4, 100, svCalcolato);
    ImpostaValore(2, 3, -45.25, svCalcolato);  // V2
    ImpostaValore(2, 4, -80, svCalcolato);
}

// Closes a report whichever groups were copied, and explains the raised 1 that follows entered
// values.
const std::string Coda = "_______\r\n\u00B9  Valore inserito\r\n";

using Resoconti = StatoPulito;

// The refusal must leave the caller's string alone. It starts with some text because an empty one
// could not show whether it had been cleared.
TEST_F(Resoconti, TuttiEsclusiRifiutaESenzaTesto) {
    std::string testo = "appunti di prima";
    EXPECT_FALSE(CopiaSchema({cgEsclusa, cgEsclusa, cgEsclusa}, testo));
    EXPECT_EQ(testo, "appunti di prima");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Copia", "I", "O", "O", "Nessun elemento dello schema selezionato:",
                        "{Click} su Partenza, Percorso, Arrivo per selezionare.", ""});
}

TEST_F(Resoconti, PartenzaConSoloLatitudineELongitudine) {
    ImpostaValore(0, 0, 45.5, svInserito);
    ImpostaValore(0, 1, 12.25, svInserito);
    // Elements without a value still get their line, filled with a blank mask and no mark; the
    // trailing spaces belong to the mask. For the two known ones 45.5 becomes 45°30'.0N and 12.25
    // becomes 12°15'.0E.
    EXPECT_EQ(Report({cgValori, cgEsclusa, cgEsclusa}),
              "PARTENZA: \r\n"
              "\tLat = 45°30'.0N \u00B9\r\n"
              "\tLon = 12°15'.0E \u00B9\r\n"
              "\ttf =   :  :  \r\n"
              "\tdel =   -  -20  \r\n"
              "\tTm =   :  :  \r\n"
              "\tdel =   -  -20  \r\n" +
                  Coda);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Resoconti, ArrivoUsaIlGruppoTre) {
    ImpostaValore(0, 0, 45.5, svInserito);  // departure: must not appear
    // Group 3 is the arrival and group 0 the departure. The sign turns into the hemisphere: -3.25
    // gives 3°15'.0S, -170 gives 170°00'.0W.
    ImpostaValore(3, 0, -3.25, svCalcolato);
    ImpostaValore(3, 1, -170, svInserito);
    EXPECT_EQ(Report({cgEsclusa, cgEsclusa, cgValori}),
              "ARRIVO: \r\n"
              "\tLat = 3°15'.0S\r\n"
              "\tLon = 170°00'.0W \u00B9\r\n"
              "\ttf =   :  :  \r\n"
              "\tdel =   -  -20  \r\n"
              "\tTm =   :  :  \r\n"
              "\tdel =   -  -20  \r\n" +
                  Coda);
}

TEST_F(Resoconti, PercorsoConIValori) {
    PercorsoNoto();
    ImpostaValore(1, 5, 2, svCalcolato);  // Metodo is never reported
    EXPECT_EQ(Report({cgEsclusa, cgValori, cgEsclusa}),
              "PERCORSO:\r\n"
              "Lossodromia\r\n"
              "\tRv = 90°00'.0\r\n"
              "\tVp = 10 nodi \u00B9\r\n"
              "\tml = 120 miglia\r\n"
              "\tDt = 12 ore\r\n"
              "Ortodromia\r\n"
              "\tRi = 88°30'.0\r\n"
              "\tmo = 119.5 miglia\r\n"
              "\tV1\r\n"
              "\t\tLat = 45°15'.0N\r\n"
              "\t\tLon = 100°00'.0E\r\n"
              "\tV2\r\n"
              "\t\tLat = 45°15'.0S\r\n"
              "\t\tLon = 80°00'.0W\r\n" +
                  Coda);
}

TEST_F(Resoconti, PercorsoVuotoMostraITestiVuoti) {
    const auto righe = Righe(Report({cgEsclusa, cgFormati, cgEsclusa}));
    // The count is 15 lines for the route (its heading, two section names, two vertex names and
    // ten values) plus the 2 closing lines. It is asserted first because the checks below index
    // the vector directly.
    ASSERT_EQ(righe.size(), 17u);
    // The formats were asked for, yet an empty element gets its blank mask alone, with no brackets
    // after it.
    EXPECT_EQ(righe[2], "\tRv =    °  '. ");
    EXPECT_EQ(righe[3], "\tVp =   . ");
    EXPECT_EQ(righe[4], "\tml =      . ");
    EXPECT_EQ(righe[5], "\tDt =    .   ");
    EXPECT_EQ(righe[7], "\tRi =    °  '. ");
    EXPECT_EQ(righe[8], "\tmo =      . ");
    EXPECT_EQ(righe[10], "\t\tLat =   °  '. ±");
    EXPECT_EQ(righe[11], "\t\tLon =    °  '. ±");
}

// With the formats, each line carries the derived text of its element in brackets, before the
// entered mark.
TEST_F(Resoconti, PercorsoConIFormati) {
    PercorsoNoto();
    const auto righe = Righe(Report({cgEsclusa, cgFormati, cgEsclusa}));
    ASSERT_EQ(righe.size(), 17u);
    // The derived texts are plain conversions: 10 knots x 1.852 = 18.52 km/h, 120 miles x 1.852 =
    // 222.24 km, 119.5 x 1.852 = 221.314 km.
    EXPECT_EQ(righe[2], "\tRv = 90°00'.0 (Nord 90°00'.0 Est)");
    EXPECT_EQ(righe[3], "\tVp = 10 nodi (18.52 km/h; 5.1444444 m/s) \u00B9");
    EXPECT_EQ(righe[4], "\tml = 120 miglia (222.24 km)");
    EXPECT_EQ(righe[7], "\tRi = 88°30'.0 (Nord 88°30'.0 Est)");
    EXPECT_EQ(righe[8], "\tmo = 119.5 miglia (221.314 km)");
    // For these lines the expected bracket is taken from FormatoDerivato itself, so the test
    // checks how the line is put together and not the wording of the derived text. The group and
    // element must be those of the line at that index.
    struct Riga {
        std::size_t indice;
        std::string inizio;
        int g, e;
    };
    for (const Riga& r : std::vector<Riga>{{5, "\tDt = 12 ore", 2, 1},
                                           {10, "\t\tLat = 45°15'.0N", 1, 3},
                                           {11, "\t\tLon = 100°00'.0E", 1, 4},
                                           {13, "\t\tLat = 45°15'.0S", 2, 3},
                                           {14, "\t\tLon = 80°00'.0W", 2, 4}}) {
        const std::string derivato = FormatoDerivato(TipoElemento(r.g, r.e), r.g, r.e);
        // An empty derived text would make the expected line end in "()", so it is ruled out
        // first.
        ASSERT_FALSE(derivato.empty());
        EXPECT_EQ(righe[r.indice], r.inizio + " (" + derivato + ")") << r.indice;
    }
}

// Every combination of the three copy states: the groups that are not excluded appear in their
// order, each with its own lines and its own amount of detail, and the closing lines always end it.
TEST_F(Resoconti, OgniCombinazioneDegliStati) {
    ImpostaValore(0, 0, 45.5, svInserito);
    ImpostaValore(3, 0, 40, svInserito);
    PercorsoNoto();
    // Three states for three groups give 27 combinations. One excludes everything and is refused,
    // which accounts for the single message counted after the loops; the other 26 produce a
    // report.
    const TCopiaGruppo stati[] = {cgEsclusa, cgValori, cgFormati};
    for (const TCopiaGruppo p : stati) {
        for (const TCopiaGruppo r : stati) {
            for (const TCopiaGruppo a : stati) {
                std::string testo;
                const bool vuoto = p == cgEsclusa && r == cgEsclusa && a == cgEsclusa;
                ASSERT_EQ(CopiaSchema({p, r, a}, testo), !vuoto);
                if (vuoto) continue;
                SCOPED_TRACE(testing::Message() << int(p) << int(r) << int(a));
                std::vector<std::string> atteso;
                if (p != cgEsclusa) {
                    atteso.push_back("PARTENZA: ");
                    atteso.push_back(p == cgFormati ? "\tLat = 45°30'.0N (" +
                                                          FormatoDerivato(0, 0, 0) + ") \u00B9"
                                                    : "\tLat = 45°30'.0N \u00B9");
                }
                if (r != cgEsclusa) {
                    atteso.push_back("PERCORSO:");
                    atteso.push_back(r == cgFormati ? "\tRv = 90°00'.0 (Nord 90°00'.0 Est)"
                                                    : "\tRv = 90°00'.0");
                }
                if (a != cgEsclusa) {
                    atteso.push_back("ARRIVO: ");
                    atteso.push_back(a == cgFormati ? "\tLat = 40°00'.0N (" +
                                                          FormatoDerivato(0, 3, 0) + ") \u00B9"
                                                    : "\tLat = 40°00'.0N \u00B9");
                }
                atteso.push_back("_______");
                atteso.push_back("\u00B9  Valore inserito");
                // The heads and first value lines, in order, among all the lines.
                const auto righe = Righe(testo);
                // Each end takes 7 lines, a heading and six elements, the route 15 and the closing
                // 2; with all three groups that makes 31. The exact total catches extra lines,
                // which the ordered search below would step over.
                const std::size_t attese = (p != cgEsclusa ? 7 : 0) + (r != cgEsclusa ? 15 : 0) +
                                           (a != cgEsclusa ? 7 : 0) + 2;
                ASSERT_EQ(righe.size(), attese);
                // Walks the report once and moves to the next expected line only when the current
                // one is met. The index reaches the end only if all expected lines are present in
                // this order, whatever stands between them.
                std::size_t j = 0;
                for (const auto& riga : righe) {
                    if (j < atteso.size() && riga == atteso[j]) ++j;
                }
                EXPECT_EQ(j, atteso.size()) << testo;
                EXPECT_EQ(righe.back(), "\u00B9  Valore inserito");
            }
        }
    }
    EXPECT_EQ(messaggi.chiamate.size(), 1u);  // only the all-excluded refusal
}

TEST(DidascalieResoconti, ComeLaFinestraLeMostra) {
    EXPECT_EQ(DidascaliaElemento(0, 2), "tf");
    EXPECT_EQ(DidascaliaElemento(3, 5), "del");
    EXPECT_EQ(DidascaliaElemento(1, 5), "Metodo");
    EXPECT_EQ(DidascaliaElemento(2, 2), "mo");
    // Group 2 has no caption at element 5, and groups outside the schema, negative ones included,
    // give an empty text instead of reading beyond the table.
    EXPECT_EQ(DidascaliaElemento(2, 5), "");
    EXPECT_EQ(DidascaliaElemento(4, 0), "");
    EXPECT_EQ(DidascaliaElemento(-1, 0), "");
}

// ---------------------------------------------------------------------------------------------

class ProvaAltriFormati : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // The callback only counts how often the summary would be opened. It captures this
        // fixture, so TearDown must remove it before the object is destroyed.
        ImpostaApriRiepilogo([this] { ++riepiloghi; });
    }
    void TearDown() override {
        ImpostaApriRiepilogo(nullptr);
        StatoPulito::TearDown();
    }
    int riepiloghi = 0;
};

TEST_F(ProvaAltriFormati, ValoreNotoMostraDecimaleEDerivato) {
    ImpostaValore(0, 0, 45.5, svInserito);
    AltriFormati(0, 0);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    // The heading carries the value as a decimal and in degrees, minutes and seconds; the body is
    // the derived text, the same that the report puts in brackets.
    ControllaMessaggio(m, {"Marivo: Altri formati", "I", "O", "O", "45.5 (45° 30' 00\")",
                           FormatoDerivato(tvLatitudine, 0, 0), ""});
    EXPECT_NE(m.Testo.find("primi di latitudine crescente"), std::string::npos);
    EXPECT_EQ(riepiloghi, 0);
}

TEST_F(ProvaAltriFormati, VelocitaCalcolata) {
    ImpostaValore(1, 1, 12.5, svCalcolato);
    AltriFormati(1, 1);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    // 12.5 x 1.852 = 23.15 km/h, and 12.5 x 1852 / 3600 = 6.43055555..., which is cut after seven
    // decimals and not rounded to 6.4305556.
    EXPECT_EQ(messaggi.chiamate[0].Testata, "12.5 nodi");
    EXPECT_EQ(messaggi.chiamate[0].Testo, "23.15 km/h; 6.4305555 m/s");
}

TEST_F(ProvaAltriFormati, ElementoVuotoOFuoriSchemaTace) {
    // The first three pairs are real elements left empty; the others fall where the schema has no
    // element, such as group 4, element 6 or negative indexes. Both kinds must pass without a
    // message and without opening the summary.
    for (const auto& [g, e] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 2}, {3, 5}, {2, 5}, {4, 0}, {0, 6}, {-1, -1}}) {
        AltriFormati(g, e);
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(riepiloghi, 0);
}

TEST_F(ProvaAltriFormati, MetodoApreIlRiepilogoSoloConUnValore) {
    // The same call is made before and after the method gets a value, so the count rising from 0
    // to 1 shows that the state decides and not the number stored.
    AltriFormati(1, 5);
    EXPECT_EQ(riepiloghi, 0);
    ImpostaValore(1, 5, 0, svCalcolato);  // method 0 is a value too
    AltriFormati(1, 5);
    EXPECT_EQ(riepiloghi, 1);
    EXPECT_TRUE(messaggi.chiamate.empty());
    ImpostaApriRiepilogo(nullptr);  // before the summary exists: nothing, no crash
    AltriFormati(1, 5);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// ---------------------------------------------------------------------------------------------

class Percorso : public StatoPulito {
  protected:
    // Enters both ends and solves, as the user would.
    void Passaggio(double latP, double lonP, double latA, double lonA) {
        ImpostaValore(0, 0, latP, svInserito);
        ImpostaValore(0, 1, lonP, svInserito);
        ImpostaValore(3, 0, latA, svInserito);
        ImpostaValore(3, 1, lonA, svInserito);
        // Ri must come out computed, because the route detail stays silent without it. Messages
        // are cleared afterwards so that the tests count only those of the detail box.
        ASSERT_FALSE(Risolvi());
        ASSERT_TRUE(Calcolato(Schema().Stati[1][2]));
        messaggi.chiamate.clear();
    }
    // The three lines of the route detail box.
    std::vector<std::string> Dettaglio() {
        DettaglioPercorso();
        EXPECT_EQ(messaggi.chiamate.size(), 1u);
        // Googletest's ASSERT macros work only in functions returning void, so the early return is
        // written by hand; without it the next line would read an empty list.
        if (messaggi.chiamate.empty()) return {};
        const TMessaggio& m = messaggi.chiamate[0];
        // The heading and body are compared with themselves on purpose: only the title, icon and
        // buttons are checked here, and the texts are left to the callers.
        ControllaMessaggio(m, {"Marivo: Percorso", "I", "O", "O", m.Testata, m.Testo, ""});
        std::vector<std::string> righe;
        std::size_t inizio = 0;
        // The index runs one step past the last character so that the final line, which has no \r
        // after it, is stored too.
        for (std::size_t i = 0; i <= m.Testo.size(); ++i) {
            if (i == m.Testo.size() || m.Testo[i] == '\r') {
                righe.push_back(m.Testo.substr(inizio, i - inizio));
                inizio = i + 1;
            }
        }
        return righe;
    }
};

TEST_F(Percorso, SullaStessaLongitudineVersoNord) {
    Passaggio(40, 10, 41.5, 10);
    const auto righe = Dettaglio();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0], "DLat= 1° 30' 00\" Nord; 90.0 primi");
    // Same meridian: no hemisphere word.
    EXPECT_EQ(righe[1], "DLon= 0° 00' 00\"; .0 primi; 00h00m00s");
    ASSERT_EQ(righe[2].rfind("DLatC= ", 0), 0u);
    // The 14 characters are the 7 of "DLatC= " and the 7 of " primi.", so neither cut can go
    // outside the string. The conversion to a number then stops at the space before the unit.
    ASSERT_GE(righe[2].size(), 14u);
    EXPECT_EQ(righe[2].substr(righe[2].size() - 7), " primi.");
    // Meridional parts between 40° and 41.5°: about 90 / cos 40.75°.
    const double dLatC = std::stod(righe[2].substr(7));
    // An estimate at the middle latitude, 90 / cos 40.75° = about 118.8, is close enough over 1.5
    // degrees; the tolerance of one minute leaves room for its error.
    EXPECT_NEAR(dLatC, 90 / std::cos(40.75 * 3.141592653589793 / 180), 1.0);
    // On a meridian the two distances agree: the saving is written as a number.
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Vertice esterno; Risparmio (ml-mo) = 0 miglia");
}

// Both ends in degrees, south and west negative, and the first two lines expected in the detail
// box.
struct CasoDettaglio {
    double latP, lonP, latA, lonA;
    const char* dLat;
    const char* dLon;
};

// Percorso is already a googletest fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DettaglioDifferenze : public Percorso, public ::testing::WithParamInterface<CasoDettaglio> {};

TEST_P(DettaglioDifferenze, RigheDLatEDLon) {
    const CasoDettaglio& c = GetParam();
    Passaggio(c.latP, c.lonP, c.latA, c.lonA);
    const auto righe = Dettaglio();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0], c.dLat);
    EXPECT_EQ(righe[1], c.dLon);
}

// The last figure turns longitude into time at 15 degrees an hour: 50 / 15 = 3h20m, 20 / 15 =
// 1h20m, 19.75 / 15 = 1h19m. From 170.25 W to 170 E the plain difference is 340.25, and taking off
// 360 leaves -19.75, hence Ovest. A zero difference names no direction.
INSTANTIATE_TEST_SUITE_P(
    Casi, DettaglioDifferenze,
    ::testing::Values(CasoDettaglio{-10, -20, 5, 30, "DLat= 15° 00' 00\" Nord; 900.0 primi",
                                    "DLon= 50° 00' 00\" Est; 3000.0 primi; 03h20m00s"},
                      CasoDettaglio{41.5, 30, 40.25, -20, "DLat= 1° 15' 00\" Sud; 75.0 primi",
                                    "DLon= 50° 00' 00\" Ovest; 3000.0 primi; 03h20m00s"},
                      // Across the 180° meridian the difference is the short way round.
                      CasoDettaglio{10, 170, 10.5, -170, "DLat= 0° 30' 00\" Nord; 30.0 primi",
                                    "DLon= 20° 00' 00\" Est; 1200.0 primi; 01h20m00s"},
                      CasoDettaglio{10, -170.25, 10, 170, "DLat= 0° 00' 00\"; .0 primi",
                                    "DLon= 19° 45' 00\" Ovest; 1185.0 primi; 01h19m00s"}));

TEST_F(Percorso, VerticeEsterno) {
    Passaggio(0, 0, 30, 20);  // leaving the equator north-east: the vertex lies far beyond
    DettaglioPercorso();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const std::string esterno = messaggi.chiamate[0].Testata;
    EXPECT_EQ(esterno.rfind("Vertice esterno; Risparmio (ml-mo) = ", 0), 0u) << esterno;
}

TEST_F(Percorso, VerticeInternoConIlRisparmio) {
    Passaggio(40, -10, 40, -70);  // same parallel: the vertex lies half way
    DettaglioPercorso();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const std::string t = messaggi.chiamate[0].Testata;
    const std::string inizio = "Vertice interno; Risparmio (ml-mo) = ";
    ASSERT_EQ(t.rfind(inizio, 0), 0u) << t;
    ASSERT_EQ(t.substr(t.size() - 7), " miglia");
    const double risparmio = std::stod(t.substr(inizio.size()));
    // The saving shown must be the rhumb-line distance minus the great-circle one, read from the
    // solved schema. The tolerance is half a unit of the third decimal, enough for a text rounded
    // there.
    EXPECT_NEAR(risparmio, Schema().Valori[2][0] - Schema().Valori[2][2], 0.0005);
    EXPECT_GT(risparmio, 10);  // the great circle is clearly shorter along 40° N
}

TEST_F(Percorso, SenzaRiCalcolatoTace) {
    // Nothing is solved here, so the first call finds Ri empty and the second finds it entered:
    // only a computed Ri opens the box.
    ImpostaValore(0, 0, 40, svInserito);
    ImpostaValore(0, 1, 10, svInserito);
    DettaglioPercorso();
    ImpostaValore(1, 2, 45, svInserito);  // a file could hold an entered Ri: still silent
    DettaglioPercorso();
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// ---------------------------------------------------------------------------------------------

class OraData : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // The clock reads the member at each call, so a test can move the time while the question
        // is open.
        ImpostaOrologio([this] { return adesso; });
        ImpostaValore(0, 1, 15, svInserito);  // 15° E: Greenwich is one hour behind
        // Starting as saved lets the tests see whether an answer marked the schema as changed. It
        // comes after the longitude is written so that this preparation does not count.
        SchemaSalvato() = true;
    }
    // Whole numbers are days and the fraction is the time of day. This member has to stay declared
    // before the next one, whose initial value is computed from it.
    const double giorno = static_cast<double>(GiornoDaData(2006, 12, 25));
    double adesso = giorno + 14.5 / 24 + 20.0 / 86400;  // 14:30:20
};

TEST_F(OraData, DomandaConOraEData) {
    messaggi.Rispondi(mrNO);
    OraDataAttuali();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Ora/Data", "?", "SN", "S",
                        "Inserire come ora e data di partenza..", "14:30\r25-12-2006", ""});
}

TEST_F(OraData, NoNonCambiaNulla) {
    // Cancelling must count as a no. The schema and its history are copied before the question,
    // and the value arrays are compared byte by byte, so even a change in an element unrelated to
    // time would be noticed.
    for (const std::uint8_t risposta : {mrNO, mrAnnulla}) {
        const TSchema prima = Schema();
        const TStoriaModifiche storia = StoriaModifiche();
        messaggi.Rispondi(risposta);
        OraDataAttuali();
        EXPECT_EQ(std::memcmp(Schema().Stati, prima.Stati, sizeof prima.Stati), 0);
        EXPECT_EQ(std::memcmp(Schema().Valori, prima.Valori, sizeof prima.Valori), 0);
        EXPECT_EQ(StoriaModifiche(), storia);
        EXPECT_TRUE(SchemaSalvato());
    }
}

TEST_F(OraData, SiInserisceOraEDataERisolve) {
    ImpostaValore(0, 2, 3, svCalcolato);  // overwritten even when computed
    messaggi.Rispondi(mrSI);
    OraDataAttuali();
    EXPECT_EQ(Schema().Valori[0][3], giorno);
    EXPECT_EQ(Schema().Stati[0][3], svInserito);
    EXPECT_DOUBLE_EQ(Schema().Valori[0][2], 14.5);  // whole minutes: the seconds are dropped
    EXPECT_EQ(Schema().Stati[0][2], svInserito);
    // Both entries go into the history of changes, date first and time second, exactly as if typed
    // by hand.
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{0, 3}));
    EXPECT_EQ(StoriaModifiche()[1], (TModifica{0, 2}));
    EXPECT_FALSE(SchemaSalvato());
    // Solved: the Greenwich time of departure follows from the longitude.
    EXPECT_TRUE(Calcolato(Schema().Stati[0][4]));
    // At 15° E the local time is 15 / 15 = 1 hour ahead, so 14.5 - 1 = 13.5. The value appears
    // without a separate call to the solver.
    EXPECT_DOUBLE_EQ(Schema().Valori[0][4], 13.5);
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
}

// The dialog's clock rewrites its message while it is open; the time entered is the one the user
// last saw, the date the clock's at the answer.
TEST_F(OraData, OraRilettaDalTestoMostrato) {
    // The fixture's recorder is exchanged for a handler that acts as the open dialog, and is kept
    // so that it can be put back afterwards.
    auto registratore = ImpostaGestoreMessaggi([this](const TMessaggio& m) {
        EXPECT_EQ(TestoMessaggioMostrato(), m.Testo);
        // The clock now says 00:15 of the next day while the text shows 23:59 of the old one. The
        // result mixes the two sources: the time from the text, the date from the clock.
        adesso = giorno + 1 + 0.25 / 24;  // past midnight by the answer
        MostraTestoMessaggio("23:59\n25-12-2006");
        return mrSI;
    });
    OraDataAttuali();
    ImpostaGestoreMessaggi(std::move(registratore));
    EXPECT_EQ(Schema().Valori[0][3], giorno + 1);
    EXPECT_DOUBLE_EQ(Schema().Valori[0][2], 23 + 59 / 60.0);
}

TEST_F(OraData, TestoSenzaOrologioUsaIlMinutoDellaRisposta) {
    // None of these begins with a valid time: empty or too short, letters for digits, hour 25,
    // minute 60, and an hour of one digit where two are needed.
    for (const char* testo : {"", "1", "ab:cd", "25:10", "12:60", "1:30"}) {
        auto registratore = ImpostaGestoreMessaggi([this, testo](const TMessaggio&) {
            adesso = giorno + (9 + 41.0 / 60 + 50.0 / 3600) / 24;  // 09:41:50
            MostraTestoMessaggio(testo);
            return mrSI;
        });
        OraDataAttuali();
        ImpostaGestoreMessaggi(std::move(registratore));
        // The fallback is the clock at the answer with its seconds dropped: 09:41:50 gives 9 +
        // 41/60 = 9.6833 and not 9.6972. A small tolerance is needed because the time is recovered
        // from the fraction of a large day number.
        EXPECT_NEAR(Schema().Valori[0][2], 9 + 41 / 60.0, 1e-9) << testo;
    }
}

}  // namespace
