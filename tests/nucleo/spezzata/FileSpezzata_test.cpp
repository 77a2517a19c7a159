/*
 * Checks how a TSpezzata becomes a record of fixed size and comes back. CodificaSpezzata writes
 * the whole structure, and DecodificaSpezzata reads it after checking only that there are enough
 * bytes; whether the indexes can be used is a separate question, put to SpezzataAccettabile. The
 * two partial copies are checked through the encoded bytes, so the layout fixed by the first test
 * supports the later ones.
 */
#include "nucleo/spezzata/FileSpezzata.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "ImprontaStato.h"

namespace {

using prova::Esa;

// UltimoPunto is 3 and yet Punti[69] is filled: the record holds the full table, not just the
// points in use.
TSpezzata Campione() {
    TSpezzata s;
    s.UltimoPunto = 3;
    s.PuntiPrimaVertice = 1;
    s.ParametroImpostato = 2;
    s.ParametroPratico = 1;
    s.LatLim = 48.0;
    s.DtP = 3.0;
    s.DmP = 30.0;
    s.DtSpezzata = 100.5;
    s.MlSpezzata = 1005.0;
    s.Punti[0] = {45.5, -2.5};
    s.Punti[1] = {1.0, 2.0};
    s.Punti[69] = {-1.0, 1.0};
    return s;
}

TEST(FileSpezzata, IlRecordHaICampiAlleLoroPosizioni) {
    const std::string dati = CodificaSpezzata(Campione());
    // Four single bytes, five doubles and 70 points of two doubles: 4 + 40 + 70 * 16 = 1164.
    ASSERT_EQ(dati.size(), 1164u);
    // Doubles are stored with the lowest byte first. Point i starts at 44 + 16 * i, so point 69 is
    // at 1148 and its longitude, at 1156, ends the record.
    const struct {
        std::size_t posizione;
        const char* byte;
    } campi[] = {
        {0, "03 01 02 01"},                 // UltimoPunto .. ParametroPratico
        {4, "00 00 00 00 00 00 48 40"},     // LatLim 48
        {12, "00 00 00 00 00 00 08 40"},    // DtP 3
        {20, "00 00 00 00 00 00 3e 40"},    // DmP 30
        {28, "00 00 00 00 00 20 59 40"},    // DtSpezzata 100.5
        {36, "00 00 00 00 00 68 8f 40"},    // MlSpezzata 1005
        {44, "00 00 00 00 00 c0 46 40"},    // Punti[0].Lat 45.5
        {52, "00 00 00 00 00 00 04 c0"},    // Punti[0].Lon -2.5
        {60, "00 00 00 00 00 00 f0 3f"},    // Punti[1].Lat 1
        {68, "00 00 00 00 00 00 00 40"},    // Punti[1].Lon 2
        {76, "00 00 00 00 00 00 00 00"},    // Punti[2].Lat 0
        {1148, "00 00 00 00 00 00 f0 bf"},  // Punti[69].Lat -1
        {1156, "00 00 00 00 00 00 f0 3f"},  // Punti[69].Lon 1
    };
    for (const auto& c : campi) {
        const std::string atteso = Esa(c.byte);
        EXPECT_EQ(dati.substr(c.posizione, atteso.size()), atteso) << "posizione " << c.posizione;
    }
}

// Plain == would not do: NaN differs from itself, and -0.0 equals 0.0 although the bits differ.
bool StessiBit(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(FileSpezzata, OgniCampoSopravviveAlViaggioDiAndataERitorno) {
    TSpezzata s = Campione();
    // Beyond the table of points, but decoding must still return it unchanged.
    s.UltimoPunto = 255;
    s.PuntiPrimaVertice = 254;
    s.ParametroPratico = 0x80;
    s.LatLim = -0.0;
    s.DtP = std::numeric_limits<double>::quiet_NaN();
    s.DmP = -std::numeric_limits<double>::infinity();
    s.DtSpezzata = std::numeric_limits<double>::denorm_min();
    s.MlSpezzata = std::numeric_limits<double>::max();
    // Thirds have no exact binary form, so a passage through float or through decimal text would
    // change their bits.
    for (int i = 0; i < NumeroPunti; ++i) s.Punti[i] = {i * 1.25 - 40, -i / 3.0};

    TSpezzata letta;
    ASSERT_TRUE(DecodificaSpezzata(CodificaSpezzata(s), letta));
    EXPECT_EQ(letta.UltimoPunto, 255);
    EXPECT_EQ(letta.PuntiPrimaVertice, 254);
    EXPECT_EQ(letta.ParametroImpostato, 2);
    EXPECT_EQ(letta.ParametroPratico, 0x80);
    EXPECT_TRUE(StessiBit(letta.LatLim, s.LatLim));
    EXPECT_TRUE(StessiBit(letta.DtP, s.DtP));
    EXPECT_TRUE(StessiBit(letta.DmP, s.DmP));
    EXPECT_TRUE(StessiBit(letta.DtSpezzata, s.DtSpezzata));
    EXPECT_TRUE(StessiBit(letta.MlSpezzata, s.MlSpezzata));
    for (int i = 0; i < NumeroPunti; ++i) {
        EXPECT_TRUE(StessiBit(letta.Punti[i].Lat, s.Punti[i].Lat)) << i;
        EXPECT_TRUE(StessiBit(letta.Punti[i].Lon, s.Punti[i].Lon)) << i;
    }
}

TEST(FileSpezzata, UnRecordCortoNonCambiaNulla) {
    const std::string dati = CodificaSpezzata(Campione());
    // Nothing at all, a single byte, the settings complete but no points, and one byte less than a
    // whole record.
    for (const std::size_t n :
         {std::size_t{0}, std::size_t{1}, std::size_t{44}, std::size_t{1163}}) {
        TSpezzata s;
        s.UltimoPunto = 9;
        s.Punti[5] = {7, 8};
        EXPECT_FALSE(DecodificaSpezzata(std::string_view(dati).substr(0, n), s)) << n;
        EXPECT_EQ(s.UltimoPunto, 9) << n;
        EXPECT_EQ(s.Punti[5].Lat, 7) << n;
        // Still the initial value, although the first 44 bytes hold 48: the length is checked
        // before any field is written.
        EXPECT_EQ(s.LatLim, 0) << n;
    }
}

TEST(FileSpezzata, DiUnFileLungoLeggeIPrimiByte) {
    const std::string dati = CodificaSpezzata(Campione()) + std::string(100, '\x7f');
    TSpezzata s;
    ASSERT_TRUE(DecodificaSpezzata(dati, s));
    EXPECT_EQ(CodificaSpezzata(s), dati.substr(0, 1164));
}

// The table ends at index 69, so UltimoPunto may reach 69. PuntiPrimaVertice stops at 67 because
// method 2 puts its second vertex two places further on: 67 + 2 = 69, while 68 would lead to 70.
TEST(FileSpezzata, AccettaSoloIndiciDellaListaDeiPunti) {
    const struct {
        std::uint8_t ultimo, primaVertice;
        bool accettabile;
    } casi[] = {
        {0, 0, true},    {60, 57, true}, {69, 67, true},  {70, 0, false},
        {255, 0, false}, {3, 68, false}, {3, 255, false},
    };
    for (const auto& c : casi) {
        TSpezzata s;
        s.UltimoPunto = c.ultimo;
        s.PuntiPrimaVertice = c.primaVertice;
        EXPECT_EQ(SpezzataAccettabile(s), c.accettabile)
            << int{c.ultimo} << " " << int{c.primaVertice};
    }
}

TEST(FileSpezzata, LeImpostazioniSonoIPrimi44ByteDelBlocco) {
    const TSpezzata da = Campione();
    TSpezzata a;
    // A mark in the target's own points, which the copy must leave alone.
    a.Punti[0] = {11, 12};
    CopiaImpostazioniSpezzata(da, a);
    const std::string bytesDa = CodificaSpezzata(da), bytesA = CodificaSpezzata(a);
    EXPECT_EQ(bytesA.substr(0, 44), bytesDa.substr(0, 44));
    EXPECT_EQ(a.Punti[0].Lat, 11);
    EXPECT_EQ(a.Punti[0].Lon, 12);
    EXPECT_EQ(a.Punti[1].Lat, 0);
}

// The parameters alone: the line built with them (points, B, the vertex, the totals) stays.
TEST(FileSpezzata, IParametriSonoCinqueCampiDelleImpostazioni) {
    const TSpezzata da = Campione();
    TSpezzata a;
    a.UltimoPunto = 9;
    a.PuntiPrimaVertice = 4;
    a.DtSpezzata = 7;
    a.MlSpezzata = 70;
    a.Punti[1] = {11, 12};
    // Starts from the target and takes the five fields by hand, so comparing whole records also
    // reveals any field copied in excess.
    TSpezzata attesa = a;
    attesa.ParametroImpostato = da.ParametroImpostato;
    attesa.ParametroPratico = da.ParametroPratico;
    attesa.LatLim = da.LatLim;
    attesa.DtP = da.DtP;
    attesa.DmP = da.DmP;
    CopiaParametriSpezzata(da, a);
    EXPECT_EQ(Esa(CodificaSpezzata(a)), Esa(CodificaSpezzata(attesa)));
}

}  // namespace
