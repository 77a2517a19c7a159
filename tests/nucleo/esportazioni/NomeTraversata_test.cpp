#include "nucleo/esportazioni/NomeTraversata.h"

#include <gtest/gtest.h>

#include <string>

#include "CartellaProva.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/esportazioni/PianoTraversata.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/ListaPunti.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

namespace {

using NomeTraversataProva = StatoPulito;

const TPorto Yokohama{"Yokohama", 35.45, 139.65};
const TPorto SanFrancisco{"San Francisco", 37.8, -122.42};
const char* const PosizioniYokohamaSanFrancisco = "35°27'.0N 139°39'.0E – 37°48'.0N 122°25'.2W";

TEST_F(NomeTraversataProva, UnaDescrizioneValidaEIlSuoFile) {
    const struct {
        const char* descrizione;
        const char* nome;
        const char* file;
    } casi[] = {
        {"", "Marivo", "traversata.gpx"},
        {"   ", "Marivo", "traversata.gpx"},
        {"  Lisbona - New York ", "Lisbona - New York", "Lisbona - New York.gpx"},
        {"A/B: 1<2>?", "A/B: 1<2>?", "A_B_ 1_2__.gpx"},
        {"..", "..", "traversata.gpx"},
        {"Città\x01", "Città\x01", "Città_.gpx"},
        // Line breaks and tabs are blanks, and blanks at the ends go.
        {"\tGenova\r\nNew York\t", "Genova  New York", "Genova  New York.gpx"},
        // The start pair's fixed text says nothing of the passage.
        {"File d'avvio", "Marivo", "traversata.gpx"},
    };
    for (const auto& c : casi) {
        Descrizione() = c.descrizione;
        DescrizioneValida() = true;
        EXPECT_EQ(NomeTraversata(), c.nome) << c.descrizione;
        EXPECT_EQ(NomeFileProposto(".gpx"), c.file) << c.descrizione;
        // A description that no longer belongs to the schema names nothing.
        DescrizioneValida() = false;
        EXPECT_EQ(NomeTraversata(), "Marivo") << c.descrizione;
        EXPECT_EQ(NomeFileProposto(".pdf"), "traversata.pdf") << c.descrizione;
    }
}

// The passage read from the archive keeps its description through its broken line; ports taken
// afterwards name it by the ports, any other entry by its positions.
TEST_F(NomeTraversataProva, DescrizionePortiOPosizioniSecondoLaStoriaDelloSchema) {
    const CartellaProva cartella;
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 7, 1))));
    const std::string descrizione = "Genova - New York 12 kn luglio";
    // Entered by hand, the description typed before a save is not yet the passage's.
    Descrizione() = descrizione;
    EXPECT_EQ(NomeTraversata(), "38°42'.0N 9°08'.0W – 40°42'.0N 74°01'.0W");
    ASSERT_TRUE(SalvaSchema(NomiFileSchema("MARI-001.DAT"), mfScrittura, descrizione));
    EXPECT_EQ(NomeTraversata(), descrizione);

    AzzeraSchema();
    Descrizione().clear();
    EXPECT_EQ(NomeTraversata(), "Marivo");
    ASSERT_TRUE(CaricaSchema(NomiFileSchema("MARI-001.DAT"), afMessaggi));
    EXPECT_EQ(NomeTraversata(), descrizione);
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(NomeTraversata(), descrizione);
    EXPECT_EQ(NomeFileProposto(".pdf"), descrizione + ".pdf");

    // One end from the list: the positions.
    ASSERT_EQ(InserisciPorto(grPartenza, Yokohama), epInserito);
    EXPECT_EQ(NomeTraversata(), "35°27'.0N 139°39'.0E – 40°42'.0N 74°01'.0W");
    // Both: the ports, a user's port without its mark.
    TPorto mio = SanFrancisco;
    mio.Nome += MarcaMieiPorti;
    ASSERT_EQ(InserisciPorto(grArrivo, mio), epInserito);
    EXPECT_EQ(NomeTraversata(), "Yokohama – San Francisco");
    EXPECT_EQ(NomeFileProposto(".gpx"), "Yokohama – San Francisco.gpx");

    // The exports carry the name: the plan's title, the GPX's two names.
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    const TListaPunti lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
    EXPECT_EQ(PianoTraversata(lista).Titolo, "Yokohama – San Francisco");
    ASSERT_TRUE(EsportaGpx(cartella.Percorso("rotta.gpx"), lista));
    const std::string gpx = cartella.Leggi("rotta.gpx");
    const std::string nome = "<name>Yokohama – San Francisco</name>";
    const std::size_t primo = gpx.find(nome);
    ASSERT_NE(primo, std::string::npos) << gpx;
    EXPECT_NE(gpx.find(nome, primo + nome.size()), std::string::npos) << gpx;
    EXPECT_EQ(gpx.find(descrizione), std::string::npos);

    // A position keyed in afterwards is no longer the port's.
    ASSERT_TRUE(prova::Inserisci(grPartenza, 0, 35.5));
    EXPECT_EQ(NomeTraversata(), "35°30'.0N 139°39'.0E – 37°48'.0N 122°25'.2W");
    ASSERT_TRUE(prova::Inserisci(grPartenza, 0, Yokohama.Latitudine));
    EXPECT_EQ(NomeTraversata(), "Yokohama – San Francisco");

    // The passage read again has its description; an entry that is not a position names it by
    // its ends, which are not the ports'.
    ASSERT_TRUE(CaricaSchema(NomiFileSchema("MARI-001.DAT"), afMessaggi));
    EXPECT_EQ(NomeTraversata(), descrizione);
    ASSERT_TRUE(prova::Inserisci(grPercorso1, 1, 10));
    EXPECT_EQ(NomeTraversata(), "38°42'.0N 9°08'.0W – 40°42'.0N 74°01'.0W");

    // Saved as the start pair, whose description is a fixed text: the ends.
    ASSERT_TRUE(SalvaSchema(NomiFileSchema(std::string(NomeAvvio)), mfScrittura, descrizione));
    EXPECT_EQ(Descrizione(), DescrizioneAvvio);
    EXPECT_EQ(NomeTraversata(), "38°42'.0N 9°08'.0W – 40°42'.0N 74°01'.0W");
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(NomeTraversataProva, IPortiValgonoMentreGliEstremiHannoLeLoroCoordinate) {
    ASSERT_EQ(InserisciPorto(grPartenza, Yokohama), epInserito);
    ASSERT_EQ(InserisciPorto(grArrivo, SanFrancisco), epInserito);
    EXPECT_EQ(NomeTraversata(), "Yokohama – San Francisco");
    AzzeraSchema();
    EXPECT_EQ(NomeTraversata(), "Marivo");
    // The same places keyed in by hand are those ports all the same.
    ASSERT_TRUE(prova::Inserisci(grPartenza, 0, Yokohama.Latitudine));
    ASSERT_TRUE(prova::Inserisci(grPartenza, 1, Yokohama.Longitudine));
    ASSERT_TRUE(prova::Inserisci(grArrivo, 0, SanFrancisco.Latitudine));
    ASSERT_TRUE(prova::Inserisci(grArrivo, 1, SanFrancisco.Longitudine));
    EXPECT_EQ(NomeTraversata(), "Yokohama – San Francisco");
    AzzeraPortiEstremi();
    EXPECT_EQ(NomeTraversata(), PosizioniYokohamaSanFrancisco);
}

TEST_F(NomeTraversataProva, NelGpxACapoETabulazioniSonoSpazi) {
    const CartellaProva cartella;
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona()));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    Descrizione() = "Genova\r\nNew York\t12 kn\rluglio\n";
    DescrizioneValida() = true;
    ASSERT_TRUE(
        EsportaGpx(cartella.Percorso("rotta.gpx"), ListaPunti(static_cast<int>(Valore(elMetodo)))));
    const std::string gpx = cartella.Leggi("rotta.gpx");
    EXPECT_EQ(gpx.find_first_of("\r\t"), std::string::npos);
    std::size_t nomi = 0;
    for (std::size_t k = gpx.find("<name>Genova  New York 12 kn luglio</name>");
         k != std::string::npos; k = gpx.find("<name>Genova  New York 12 kn luglio</name>", k + 1))
        ++nomi;
    EXPECT_EQ(nomi, 2u) << gpx;
}

}  // namespace
