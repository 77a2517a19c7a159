#include "interfaccia/esportazioni/Mar_PianoPdf.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <set>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/esportazioni/PianoTraversata.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// The tests that read the PDF back need pdftotext and pdfinfo.
#define RICHIEDE_POPPLER()                                                                \
    if (!Eseguibile("pdftotext") || !Eseguibile("pdfinfo")) {                             \
        GTEST_SKIP() << "poppler-utils non installato (pacchetto Debian poppler-utils): " \
                        "il PDF non si può leggere";                                      \
    }

// The text with every run of blanks (spaces, tabs, line ends) as one space and none at the ends:
// pdftotext lays words out by their place on the page, not by the tabs they were written with.
std::string Compatto(const std::string& testo) {
    std::string r;
    bool spazio = false;
    for (const char c : testo) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            spazio = !r.empty();
        } else {
            if (spazio) r += ' ';
            r += c;
            spazio = false;
        }
    }
    return r;
}

class PianoPdf : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        ImpostaCartellaDati(CartellaRisorse());  // the map files
    }

    // Lisbon → New York at 12 knots from 08:00 of 1 May 2024, under the method asked for.
    TListaPunti Lista(int metodo = mtAutomatico) {
        prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 5, 1)));
        EXPECT_EQ(AttivaSpezzata(), eaApplicato);
        if (metodo != mtAutomatico) {
            EXPECT_TRUE(ScegliMetodo(metodo));
        }
        return ListaPunti(static_cast<int>(Valore(elMetodo)));
    }

    // The text of the PDF page by page, and what pdfinfo says of it.
    std::vector<std::string> Pagine(const std::string& file) {
        std::string testo;
        EXPECT_TRUE(Uscita("pdftotext -layout '" + file + "' -", testo));
        std::vector<std::string> pagine(1);
        for (const char c : testo) {
            if (c == '\f') {
                pagine.emplace_back();
            } else {
                pagine.back() += c;
            }
        }
        if (pagine.back().find_first_not_of(" \n") == std::string::npos) pagine.pop_back();
        return pagine;
    }
    std::string Info(const std::string& file) {
        std::string info;
        EXPECT_TRUE(Uscita("pdfinfo '" + file + "'", info));
        return info;
    }

    CartellaProva cartella;
};

TEST_F(PianoPdf, IlPianoHaTitoloSchemaTabellaRiepilogoEPagineNumerate) {
    RICHIEDE_POPPLER();
    const TListaPunti lista = Lista(mtParalleloLimite);
    Descrizione() = "Lisbona - New York";
    DescrizioneValida() = true;
    const std::string file = cartella.Percorso("piano.pdf");
    ASSERT_TRUE(EsportaPianoPdf(file, lista));
    EXPECT_TRUE(messaggi.chiamate.empty());

    const std::string info = Info(file);
    EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Lisbona - New York"), std::string::npos) << info;
    const std::vector<std::string> pagine = Pagine(file);
    ASSERT_GE(pagine.size(), 2u);
    std::string tutto;
    for (std::size_t i = 0; i < pagine.size(); ++i) {
        const std::string numero =
            "Pagina " + std::to_string(i + 1) + " di " + std::to_string(pagine.size());
        EXPECT_NE(pagine[i].find(numero), std::string::npos) << numero;
        tutto += Compatto(pagine[i]) + ' ';
    }
    EXPECT_EQ(pagine[0].find("Lisbona - New York"), pagine[0].find_first_not_of(" \n"));

    const TPianoTraversata piano = PianoTraversata(lista);
    ASSERT_EQ(piano.Righe.size(), lista.Punti.size());
    // Every row whole and in order: label, position, leg and times, as the plan gives them.
    std::size_t da = 0;
    for (const TRigaPiano& r : piano.Righe) {
        std::string riga;
        for (const std::string& c : ColonnePianoRiga(r)) {
            if (!c.empty()) riga += (riga.empty() ? "" : " ") + Compatto(c);
        }
        const std::size_t k = tutto.find(riga, da);
        EXPECT_NE(k, std::string::npos) << riga;
        if (k != std::string::npos) da = k;
    }
    for (const char* t : {"V'", "V\""}) {
        EXPECT_NE(tutto.find(std::string(" ") + t + " "), std::string::npos) << t;
    }
    for (const char* t : IntestazioniPiano) EXPECT_NE(tutto.find(Compatto(t)), std::string::npos);
    for (const std::string& r : piano.Schema) {
        EXPECT_NE(tutto.find(Compatto(r)), std::string::npos) << r;
    }
    // The schema's values as the main window shows them (the blank after each: no more decimals).
    for (const char* t : {"ml = 3009.3 ", "Dt = 250.775 ", "mo = 2927.2 "})
        EXPECT_NE(tutto.find(t), std::string::npos) << t;
    ASSERT_EQ(piano.Riepilogo.size(), 9u);
    for (const std::string& r : piano.Riepilogo) {
        EXPECT_NE(tutto.find(Compatto(r)), std::string::npos) << r;
    }
    EXPECT_NE(tutto.find("Carta della traversata"), std::string::npos);
}

TEST_F(PianoPdf, UnaLineaLungaContinuaSullaPaginaSeguenteConLeIntestazioni) {
    RICHIEDE_POPPLER();
    // The practical method with its shortest interval: the longest line of the program.
    Lista(mtPratico);
    TSpezzata& sp = Spezzata();
    sp.DtP = LimitiPratico().DtPMin;
    sp.DmP = sp.DtP * Valore(elVp);
    sp.ParametroPratico = ppDtP;
    ASSERT_TRUE(ImpostaMetodo(mtPratico));
    const TListaPunti lista = ListaPunti(mtPratico);
    ASSERT_GT(lista.Punti.size(), 30u);
    const std::string file = cartella.Percorso("lungo.pdf");
    ASSERT_TRUE(EsportaPianoPdf(file, lista));
    const std::vector<std::string> pagine = Pagine(file);
    ASSERT_GE(pagine.size(), 2u);
    // The table's headings on the page it runs onto, then its rows; B is the last row.
    const std::string seconda = Compatto(pagine[1]);
    EXPECT_NE(seconda.find("Pt Lat Lon Rv ml Dt"), std::string::npos) << seconda;
    const TPianoTraversata piano = PianoTraversata(lista);
    std::string tutto;
    for (const std::string& p : pagine) tutto += Compatto(p) + ' ';
    for (const TRigaPiano& r : piano.Righe) {
        const std::string inizio = r.Etichetta + " " + r.Latitudine + " " + r.Longitudine;
        EXPECT_NE(tutto.find(inizio), std::string::npos) << inizio;
    }
}

// A heading never ends a page: the four section titles and the table's two heading rows stand
// above what they introduce. Method 1 with every count of points from 2 to 57 moves the end of the
// table, and the headings after it, down the page a row at a time; a schema report lengthened a
// line at a time does the same to the table's own headings.
TEST_F(PianoPdf, UnaTestataNonChiudeMaiUnaPagina) {
    RICHIEDE_POPPLER();
    Lista(mtCoordinateVertice);
    ASSERT_TRUE(ValoriSpezzata().VerticeInterno);
    const std::string file = cartella.Percorso("testate.pdf");
    std::set<std::size_t> pagineViste;
    const auto controlla = [&](const TPianoTraversata& piano, const QImage& carta) {
        const QByteArray pdf = DocumentoPianoPdf(piano, carta);
        ASSERT_FALSE(pdf.isEmpty());
        cartella.Scrivi("testate.pdf",
                        std::string(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        const std::vector<std::string> pagine = Pagine(file);
        ASSERT_FALSE(pagine.empty());
        pagineViste.insert(pagine.size());
        for (std::size_t i = 0; i < pagine.size(); ++i) {
            std::vector<std::string> righe;
            std::size_t inizio = 0;
            for (std::size_t fine; (fine = pagine[i].find('\n', inizio)) != std::string::npos;
                 inizio = fine + 1) {
                const std::string r = Compatto(pagine[i].substr(inizio, fine - inizio));
                if (!r.empty()) righe.push_back(r);
            }
            // The last line above the page's foot ("Piano di traversata: ... Pagina i di n").
            ASSERT_GE(righe.size(), 2u);
            ASSERT_EQ(righe.back().find("Piano di traversata:"), 0u) << righe.back();
            const std::string& ultima = righe[righe.size() - 2];
            for (const char* testata : {"Schema della traversata", "Punti e tratti della spezzata",
                                        "Riepilogo", "Carta della traversata"}) {
                EXPECT_NE(ultima, testata) << "pagina " << i + 1;
            }
            EXPECT_NE(ultima.find("Punto Tratto successivo"), 0u) << "pagina " << i + 1;
            EXPECT_NE(ultima.find("Pt Lat Lon"), 0u) << "pagina " << i + 1;
        }
    };
    for (int n = 2; n <= 57; ++n) {
        SCOPED_TRACE(n);
        ValoriSpezzata().NrPt = static_cast<std::uint8_t>(n);
        ConvertiParametro(ppNrPt, mtCoordinateVertice);
        Spezzata().ParametroImpostato = ppNrPt;
        ASSERT_TRUE(ImpostaMetodo(mtCoordinateVertice));
        const TListaPunti lista = ListaPunti(mtCoordinateVertice);
        controlla(PianoTraversata(lista), CartaTraversata(lista, {600, 400}, false));
    }
    // Two points, a short table: the schema grows a line at a time in its first column.
    ValoriSpezzata().NrPt = 2;
    ConvertiParametro(ppNrPt, mtCoordinateVertice);
    ASSERT_TRUE(ImpostaMetodo(mtCoordinateVertice));
    TPianoTraversata piano = PianoTraversata(ListaPunti(mtCoordinateVertice));
    for (int k = 0; k < 48; ++k) {
        SCOPED_TRACE(k);
        piano.Schema.insert(piano.Schema.begin() + 1, "\tRiga in piu\t0");
        controlla(piano, QImage());
    }
    // The lines ran the headings over a page's foot: plans of more than one length.
    EXPECT_GT(pagineViste.size(), 1u);
}

TEST_F(PianoPdf, UnErroreDiScritturaDaIlMessaggioELasciaIlFileDiPrima) {
    const TListaPunti lista = Lista();
    cartella.Scrivi("piano.pdf", "prima");
    {
        const GuastoFile guasto("rinomina");
        EXPECT_FALSE(EsportaPianoPdf(cartella.Percorso("piano.pdf"), lista));
    }
    EXPECT_EQ(cartella.Leggi("piano.pdf"), "prima");
    const std::string mancante = cartella.Percorso("manca/piano.pdf");
    EXPECT_FALSE(EsportaPianoPdf(mancante, lista));
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    ControllaMessaggio(messaggi.chiamate[1], {"Marivo: Piano di traversata", "!", "O", "O",
                                              mancante, "Errore nella scrittura del file.", ""});
    EXPECT_EQ(messaggi.chiamate[0].Testata, cartella.Percorso("piano.pdf"));
    // Without a line nothing is written and nothing is said.
    messaggi.chiamate.clear();
    EXPECT_FALSE(EsportaPianoPdf(cartella.Percorso("vuoto.pdf"), TListaPunti{}));
    EXPECT_FALSE(FileEsiste(cartella.Percorso("vuoto.pdf")));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(PianoPdf, LaCartaMostraLaTraversataELasciaLaVistaDelProgramma) {
    const TListaPunti lista = Lista();
    StatoCarta().Zoom = 400;
    StatoCarta().CentroX = 0.3;
    const TStatoCarta prima = StatoCarta();
    const QImage carta = CartaTraversata(lista, {600, 400});
    ASSERT_FALSE(carta.isNull());
    EXPECT_GT(carta.width(), 600);
    EXPECT_GT(carta.height(), 400);
    // The broken line in red, the map's coasts in black, on the sea.
    int rossi = 0, neri = 0;
    for (int y = 0; y < carta.height(); ++y) {
        for (int x = 0; x < carta.width(); ++x) {
            const QColor c = carta.pixelColor(x, y);
            rossi += c == QColor(255, 0, 0);
            neri += c == QColor(0, 0, 0);
        }
    }
    EXPECT_GT(rossi, 100);
    EXPECT_GT(neri, 100);
    EXPECT_EQ(StatoCarta().Zoom, prima.Zoom);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, prima.CentroX);
    EXPECT_EQ(StatoCarta().LarghezzaSchermo, prima.LarghezzaSchermo);
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_TRUE(CartaTraversata(TListaPunti{}).isNull());
}

TEST_F(PianoPdf, UnaDescrizioneLungaStaTuttaNelTitolo) {
    RICHIEDE_POPPLER();
    const TListaPunti lista = Lista();
    for (const char* d : {"Traversata oceanica con una descrizione lunga <&\"> fino a 64 car.",
                          "Traversataoceanicaconunadescrizionelungasenzaspazifinoa64caratteri"}) {
        SCOPED_TRACE(d);
        Descrizione() = d;
        DescrizioneValida() = true;
        const std::string file = cartella.Percorso("titolo.pdf");
        ASSERT_TRUE(EsportaPianoPdf(file, lista));
        EXPECT_NE(Info(file).find(std::string("Title:           ") + d + "\n"), std::string::npos);
        const std::vector<std::string> pagine = Pagine(file);
        ASSERT_FALSE(pagine.empty());
        // Broken over two lines, the description reads whole (pdftotext puts a blank between
        // them, so the check runs over the letters alone).
        std::string lettere, attese;
        for (const char c : pagine[0].substr(0, pagine[0].find("Piano di traversata"))) {
            if (c != ' ' && c != '\n') lettere += c;
        }
        for (const char c : std::string(d)) {
            if (c != ' ') attese += c;
        }
        EXPECT_EQ(lettere, attese);
    }
}

TEST_F(PianoPdf, SenzaOrariLeColonneDelleOreRestanoVuote) {
    RICHIEDE_POPPLER();
    prova::Prepara(prova::Lisbona());
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    const TListaPunti lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
    ASSERT_FALSE(lista.OrariDisponibili);
    const std::string file = cartella.Percorso("senza-orari.pdf");
    ASSERT_TRUE(EsportaPianoPdf(file, lista));
    std::string tutto;
    for (const std::string& p : Pagine(file)) tutto += Compatto(p) + ' ';
    EXPECT_NE(tutto.find("Pagina 1 di"), std::string::npos);
    EXPECT_EQ(tutto.find("-2024"), std::string::npos);
    const TPianoTraversata piano = PianoTraversata(lista);
    for (const TRigaPiano& r : piano.Righe) {
        EXPECT_NE(tutto.find(r.Etichetta + " " + r.Latitudine + " " + r.Longitudine),
                  std::string::npos);
    }
}

}  // namespace
