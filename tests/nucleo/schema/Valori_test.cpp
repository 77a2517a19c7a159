/*
 * Checks the texts shown for schema values. FormattaValore and TestoVuoto work from their
 * arguments alone, so their tables need no fixture. FormatoDecimale and FormatoDerivato take a
 * kind and a pair and read the number from the shared schema, so those tests first store it with
 * ImpostaValore and run on StatoPulito. Most expectations sit in parameter tables, one row per
 * case, and a loop over random doubles bounds the length of the plain text.
 */
#include "nucleo/schema/Valori.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "Supporto.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

double Giorno(std::int64_t anno, int mese, int giorno) {
    return static_cast<double>(GiornoDaData(anno, mese, giorno));
}

// The kind is a plain int so that the tables can also pass numbers that name no kind, such as 42
// and -1.
struct CasoValore {
    int tipo;
    double valore;
    int stato;
    const char* atteso;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages;
// without it a case would print as raw bytes.
void PrintTo(const CasoValore& c, std::ostream* os) {
    *os << "FormattaValore(" << c.tipo << ", " << c.valore << ", " << c.stato << ")";
}

class Valori : public ::testing::TestWithParam<CasoValore> {};

TEST_P(Valori, Testo) {
    const CasoValore& c = GetParam();
    EXPECT_EQ(FormattaValore(c.tipo, c.valore, c.stato), c.atteso);
}

// The sign picks the hemisphere letter, and zero, -0.0 included, shows neither minutes nor letter
// but is padded to the usual width. Minutes are rounded to a tenth: 45.9916 has 59.496 minutes and
// shows 59'.5. Nothing is wrapped or clamped, so 359.99999 becomes 360°00'.0 and 999 stays 999.
INSTANTIATE_TEST_SUITE_P(
    Angoli, Valori,
    ::testing::Values(CasoValore{0, 0, 1, " 0°      "}, CasoValore{0, -0.0, -1, " 0°      "},
                      CasoValore{0, 45.5, 1, "45°30'.0N"}, CasoValore{0, -3.25, -1, "3°15'.0S"},
                      // 59.99940 minutes show as 60.0: the degree takes the carry.
                      CasoValore{0, 45.99999, 1, "46°00'.0N"},
                      CasoValore{0, -89.999999, 1, "90°00'.0S"},
                      CasoValore{0, 45.999, 1, "45°59'.9N"}, CasoValore{0, 45.9916, 1, "45°59'.5N"},
                      CasoValore{0, 1.0 / 600, 1, "0°00'.1N"}, CasoValore{1, 0, 1, "  0°      "},
                      CasoValore{1, 12.5, 1, "12°30'.0E"}, CasoValore{1, -170, -1, "170°00'.0W"},
                      CasoValore{1, 999, -1, "999°00'.0E"},
                      CasoValore{1, -179.999999, 1, "180°00'.0W"}, CasoValore{4, 0, 1, "  0°     "},
                      CasoValore{4, 235.75, 1, "235°45'.0"}, CasoValore{4, 5.5, -1, "5°30'.0"},
                      CasoValore{4, 359.99999, 1, "360°00'.0"},
                      CasoValore{0, 1e14, 1, "100000000000000°00'.0N"}));

// Clock times lose their sign and wrap at 24, so 23.99999999 rounds up to 00:00:00. Kinds 5 and 6
// keep one decimal and kind 7 three, with trailing zeros dropped: 123456.04 shows as 123456 and
// 0.00049 as 0.
INSTANTIATE_TEST_SUITE_P(
    TempiENumeri, Valori,
    ::testing::Values(CasoValore{2, 14.5, 1, "14:30:00"}, CasoValore{2, 13.4999999, -1, "13:30:00"},
                      CasoValore{2, 0, 1, "00:00:00"}, CasoValore{2, 23.99999999, 1, "00:00:00"},
                      CasoValore{2, -14.5, 1, "14:30:00"}, CasoValore{2, 24, 1, "00:00:00"},
                      CasoValore{3, Giorno(2006, 12, 25), 1, "25-12-2006"},
                      CasoValore{3, Giorno(1900, 1, 1), -1, "01-01-1900"},
                      CasoValore{3, 0, 1, "---"}, CasoValore{5, 12, 1, "12"},
                      CasoValore{5, 12.55, 1, "12.6"}, CasoValore{5, -3, 1, "3"},
                      CasoValore{5, 0.04, -1, "0"}, CasoValore{6, 1234.56, 1, "1234.6"},
                      CasoValore{6, 0, -1, "0"}, CasoValore{6, 123456.04, -1, "123456"},
                      CasoValore{7, 2.5, 1, "2.5"}, CasoValore{7, 999.999, -1, "999.999"},
                      CasoValore{7, 0.00049, 1, "0"}, CasoValore{7, 0.1, 1, "0.1"}));

INSTANTIATE_TEST_SUITE_P(
    MetodiEAltri, Valori,
    ::testing::Values(CasoValore{99, 2, -1, "Parallelo Limite"}, CasoValore{99, 0, 0, "Automatico"},
                      CasoValore{99, 1, 0, "Coordinate del Vertice"},
                      CasoValore{99, 3, -1, "Equazione del Circolo Massimo"},
                      CasoValore{99, 4.9, 1, "Metodo Pratico"},
                      CasoValore{99, -0.5, 1, "Automatico"}, CasoValore{99, 5, 1, "---"},
                      CasoValore{99, -1, 1, "---"}, CasoValore{99, NaN, 1, "---"},
                      CasoValore{99, 1e300, 0, "---"}, CasoValore{8, 5, 1, ""},
                      CasoValore{8, 5, 0, "  "}, CasoValore{42, 1, 1, ""}, CasoValore{42, 1, 0, ""},
                      CasoValore{-1, 1, 0, ""}, CasoValore{42, NaN, 1, ""}));

// An empty element shows its kind's empty text whatever its value.
TEST(TestiVuoti, UnoPerTipo) {
    const char* attesi[] = {"  °  '. ±", "   °  '. ±", "  :  :  ", "  -  -20  ", "   °  '. ",
                            "  . ",      "     . ",    "   .   ",  "  "};
    for (int tipo = 0; tipo <= 8; ++tipo) {
        EXPECT_EQ(TestoVuoto(tipo), attesi[tipo]) << tipo;
        // The empty state wins over the check for non-finite numbers, so NaN gives the blank
        // template here and not dashes.
        for (const double v : {0.0, 45.5, NaN, -Inf})
            EXPECT_EQ(FormattaValore(tipo, v, svVuoto), attesi[tipo]) << tipo << " " << v;
    }
    EXPECT_EQ(TestoVuoto(-1), "");
    EXPECT_EQ(TestoVuoto(9), "");
    EXPECT_EQ(TestoVuoto(tvMetodo), "");
    // Emptiness comes from the state, not the number: a zero with state 1 is a real value.
    EXPECT_EQ(FormattaValore(0, 0, 1), " 0°      ");
}

// The limit lies between 1e14, which the angle table still prints in full, and 1e15, which gives
// dashes. Kind 8 is left out because it has no text for a value.
TEST(Valori, NonFinitiEdEnormiDannoTrattini) {
    for (int tipo = 0; tipo <= 7; ++tipo)
        for (const double v : {NaN, Inf, -Inf, 1e15, -1e15, 1e300}) {
            EXPECT_EQ(FormattaValore(tipo, v, svInserito), "---") << tipo << " " << v;
            EXPECT_EQ(FormattaValore(tipo, v, svCalcolato), "---") << tipo << " " << v;
        }
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). The degree sign
// takes two bytes, so "45°" is four bytes but counts as 3.
std::size_t Caratteri(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

TEST(Valori, MaiPiuDiTrentaDueCaratteriPerQualsiasiDouble) {
    // The fixed seed makes every run produce the same numbers, so a failure can be repeated.
    std::mt19937_64 generatore(1958);
    const int tipi[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 99};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bit = generatore();
        double v;
        std::memcpy(&v, &bit, sizeof v);
        // Raw bit patterns mostly give huge or tiny magnitudes, so odd rounds use ordinary ones
        // instead: up to 99999.999 in steps of 0.001, negative when the bits divide by 3.
        if (i % 2) v = static_cast<double>(bit % 100000000) / 1000.0 * (bit % 3 ? 1 : -1);
        for (const int tipo : tipi)
            for (const int stato : {-1, 0, 1}) {
                const std::string t = FormattaValore(tipo, v, stato);
                ASSERT_LE(Caratteri(t), LunghezzaMassimaValore) << tipo << " " << v;
                ASSERT_EQ(t.find(','), std::string::npos) << tipo << " " << v;
            }
    }
}

TEST(Valori, PuntoDecimale) {
    EXPECT_EQ(PuntoDecimale("12,5"), "12.5");
    // Only the first comma is replaced.
    EXPECT_EQ(PuntoDecimale("1,2,3"), "1.2,3");
    EXPECT_EQ(PuntoDecimale(""), "");
    EXPECT_EQ(PuntoDecimale("14:30:00"), "14:30:00");
}

// Fifteen degrees make an hour and the sign is dropped: -127.5 / 15 is 8.5 hours, shown as
// 08h30m00s.
TEST(Valori, LongitudineInTempo) {
    EXPECT_EQ(LongitudineInTempo(15), "01h00m00s");
    EXPECT_EQ(LongitudineInTempo(-127.5), "08h30m00s");
    EXPECT_EQ(LongitudineInTempo(180), "12h00m00s");
    EXPECT_EQ(LongitudineInTempo(0), "00h00m00s");
    EXPECT_EQ(LongitudineInTempo(0.25), "00h01m00s");
    EXPECT_EQ(LongitudineInTempo(12.3456), "00h49m22s");  // 49 min 22.944 s: seconds are cut
    EXPECT_EQ(LongitudineInTempo(NaN), "---");
    EXPECT_EQ(LongitudineInTempo(-Inf), "---");
}

// The alternative texts read the program's schema.
class AltriFormati : public StatoPulito {
  protected:
    // The state defaults to svInserito; the empty-route test passes svVuoto to override it.
    static void Poni(int g, int e, double v, std::int8_t stato = svInserito) {
        ImpostaValore(g, e, v, stato);
    }
};

struct CasoElemento {
    int tipo;
    int gruppo;
    int elemento;
    double valore;
    const char* atteso;
};

void PrintTo(const CasoElemento& c, std::ostream* os) {
    *os << "kind " << c.tipo << " (" << c.gruppo << ", " << c.elemento << ") = " << c.valore;
}

// StatoPulito already serves as the test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second ::testing::Test base.
class Decimali : public StatoPulito, public ::testing::WithParamInterface<CasoElemento> {};

TEST_P(Decimali, Testo) {
    const CasoElemento& c = GetParam();
    // The formatter takes no value, so it must be in the schema before the call.
    ImpostaValore(c.gruppo, c.elemento, c.valore, svInserito);
    EXPECT_EQ(FormatoDecimale(c.tipo, c.gruppo, c.elemento), c.atteso);
}

// Numbers keep at most five decimals: 1.0000001 becomes 1.0. Angles keep at least one decimal and
// a leading zero, while other kinds drop both, as in "0 ore" and ".5 ore". The part in brackets
// has no sign and is rounded to the second with carry: 45.99999 is 45° 59' 59.96", shown as 46°
// 00' 00".
INSTANTIATE_TEST_SUITE_P(
    Casi, Decimali,
    ::testing::Values(CasoElemento{0, 0, 0, -45.5, "-45.5 (45° 30' 00\")"},
                      CasoElemento{1, 0, 1, 12.5125, "12.5125 (12° 30' 45\")"},
                      CasoElemento{4, 1, 0, 235.75, "235.75 (235° 45' 00\")"},
                      CasoElemento{0, 3, 0, 0, "0.0 (0° 00' 00\")"},
                      CasoElemento{0, 1, 3, 45.99999, "45.99999 (46° 00' 00\")"},
                      CasoElemento{1, 2, 4, 1.0000001, "1.0 (1° 00' 00\")"},
                      CasoElemento{2, 0, 2, 14.5, "14.5 ore"}, CasoElemento{2, 3, 4, 0, "0 ore"},
                      CasoElemento{2, 0, 4, 0.5, ".5 ore"},
                      CasoElemento{3, 0, 3, Giorno(2006, 12, 25), "lunedì 25 dicembre 2006"},
                      CasoElemento{3, 3, 5, 0, "---"}, CasoElemento{5, 1, 1, 12.5, "12.5 nodi"},
                      CasoElemento{5, 1, 1, 0, "0 nodi"},
                      CasoElemento{6, 2, 0, 1234.56, "1234.56 miglia"},
                      CasoElemento{7, 2, 1, 30.5, "30.5 ore"},
                      CasoElemento{7, 2, 1, 1.0 / 3, ".33333 ore"}, CasoElemento{8, 0, 0, 5, ""},
                      CasoElemento{99, 1, 5, 2, ""}, CasoElemento{0, 0, 0, NaN, "---"},
                      CasoElemento{6, 2, 0, -Inf, "---"}, CasoElemento{5, 1, 1, 1e300, "---"}));

class Derivati : public StatoPulito, public ::testing::WithParamInterface<CasoElemento> {};

TEST_P(Derivati, Testo) {
    const CasoElemento& c = GetParam();
    ImpostaValore(c.gruppo, c.elemento, c.valore, svCalcolato);
    EXPECT_EQ(FormatoDerivato(c.tipo, c.gruppo, c.elemento), c.atteso);
}

// Element 0 is measured from the nearer pole: 200 is 20 past south towards west, and 100 is 180 -
// 100 = 80 from south towards east. Both 90 and 270 read 90, but from north and from south.
// Element 2 is measured from north up to 180, so 200 becomes 360 - 200 = 160 towards west. Exactly
// 180 counts as east in both.
INSTANTIATE_TEST_SUITE_P(Rotte, Derivati,
                         ::testing::Values(CasoElemento{4, 1, 0, 300, "Nord 60°00'.0 Ovest"},
                                           CasoElemento{4, 1, 0, 200, "Sud 20°00'.0 Ovest"},
                                           CasoElemento{4, 1, 0, 270, "Sud 90°00'.0 Ovest"},
                                           CasoElemento{4, 1, 0, 100, "Sud 80°00'.0 Est"},
                                           CasoElemento{4, 1, 0, 180, "Sud   0°      Est"},
                                           CasoElemento{4, 1, 0, 90, "Nord 90°00'.0 Est"},
                                           CasoElemento{4, 1, 0, 45.25, "Nord 45°15'.0 Est"},
                                           CasoElemento{4, 1, 2, 200, "Nord 160°00'.0 Ovest"},
                                           CasoElemento{4, 1, 2, 100, "Nord 100°00'.0 Est"},
                                           CasoElemento{4, 1, 2, 180, "Nord 180°00'.0 Est"},
                                           CasoElemento{4, 1, 0, NaN, "---"}));

// Durations are rounded finely before the split but seconds are then cut: 999.999 hours is 41 days
// and 15:59:56.4, shown as 56. Ten knots are 18.52 km/h, and divided by 3.6 that is 5.1444444 m/s.
// At 89.95 degrees the growing latitude shows as 99999 with the sign of the latitude.
INSTANTIATE_TEST_SUITE_P(
    Altri, Derivati,
    ::testing::Values(CasoElemento{7, 2, 1, 30.5, "1 giorni 06h30m00s"},
                      CasoElemento{7, 2, 1, 5, "0 giorni 05h00m00s"},
                      // Days and hours split together: not "1 giorni 00h00m00s".
                      CasoElemento{7, 2, 1, 47.9999999, "2 giorni 00h00m00s"},
                      CasoElemento{7, 2, 1, 999.999, "41 giorni 15h59m56s"},
                      CasoElemento{7, 2, 1, Inf, "---"},
                      CasoElemento{5, 1, 1, 10, "18.52 km/h; 5.1444444 m/s"},
                      CasoElemento{5, 1, 1, 0, "0 km/h; 0 m/s"},
                      CasoElemento{6, 2, 0, 100, "185.2 km"},
                      CasoElemento{0, 0, 0, 0, "zero primi di latitudine crescente"},
                      CasoElemento{0, 3, 0, 89.95, "99999 primi di latitudine crescente"},
                      CasoElemento{0, 3, 0, -89.95, "-99999 primi di latitudine crescente"},
                      CasoElemento{0, 3, 0, NaN, "---"}, CasoElemento{1, 0, 1, -127.5, "08h30m00s"},
                      CasoElemento{1, 3, 1, 15, "01h00m00s"}, CasoElemento{8, 0, 0, 1, ""},
                      CasoElemento{99, 1, 5, 1, ""}));

TEST_F(AltriFormati, RottaVuotaUsaIlTestoVuoto) {
    Poni(1, 0, 0, svVuoto);
    // The stored 0 still picks north and east; only the angle between the two words is replaced by
    // the blank template.
    EXPECT_EQ(FormatoDerivato(4, 1, 0), "Nord    °  '.  Est");
}

TEST_F(AltriFormati, LatitudineCrescenteConSegnoEParole) {
    Poni(0, 0, -30);
    const std::string t = FormatoDerivato(0, 0, 0);
    // About 1876 minutes south of the equator.
    EXPECT_EQ(t.rfind("-187", 0), 0u) << t;
    EXPECT_NE(t.find(" primi di latitudine crescente"), std::string::npos);
}

TEST_F(AltriFormati, DataGiulianaDallaDataEOraLocaliDelGruppo) {
    Poni(0, 3, Giorno(2000, 1, 1));
    Poni(0, 2, 12);
    // If this Greenwich hour were used, the result would be 2451544.62500, nine hours less than
    // expected.
    Poni(0, 4, 3);  // Greenwich rows use the local date and time too
    Poni(3, 3, Giorno(2006, 12, 25));
    Poni(3, 2, 0);
    for (const int e : {2, 3, 4, 5}) {
        // Time elements are asked for with kind 2 and date elements with kind 3; both must give
        // the same day number.
        EXPECT_EQ(FormatoDerivato(e == 3 || e == 5 ? 3 : 2, 0, e), "Data giuliana: 2451545.00000");
        EXPECT_EQ(FormatoDerivato(3, 3, e), "Data giuliana: 2454094.50000");
    }
    // The Julian day starts at noon, so midnight ends in .5, and 18 hours add 0.75: 2454094.5
    // becomes 2454095.25.
    Poni(3, 2, 18);
    EXPECT_EQ(FormatoDerivato(2, 3, 2), "Data giuliana: 2454095.25000");
    Poni(3, 3, 0);
    EXPECT_EQ(FormatoDerivato(2, 3, 2), "Data giuliana: ---");
    // The date is put back so that the NaN hour is the one thing wrong in the next check.
    Poni(3, 3, Giorno(2006, 12, 25));
    Poni(3, 2, NaN);
    EXPECT_EQ(FormatoDerivato(2, 3, 2), "Data giuliana: ---");
}

// Pairs outside the record give an empty string, unlike an unusable number inside it, which gives
// dashes.
TEST_F(AltriFormati, CoppieFuoriDalloSchemaNonDannoTesto) {
    for (const auto& [g, e] :
         {std::pair{4, 0}, std::pair{-1, 0}, std::pair{0, 6}, std::pair{0, -1}}) {
        EXPECT_EQ(FormatoDecimale(0, g, e), "");
        EXPECT_EQ(FormatoDerivato(0, g, e), "");
    }
}

}  // namespace
