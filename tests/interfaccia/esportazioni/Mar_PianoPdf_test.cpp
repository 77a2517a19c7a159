#include "interfaccia/esportazioni/Mar_PianoPdf.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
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
    const auto controlla = [&](const TPianoTraversata& piano, const TListaPunti& lista) {
        const QByteArray pdf = DocumentoPianoPdf(piano, lista, false);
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
        controlla(PianoTraversata(lista), lista);
    }
    // Two points, a short table: the schema grows a line at a time in its first column.
    ValoriSpezzata().NrPt = 2;
    ConvertiParametro(ppNrPt, mtCoordinateVertice);
    ASSERT_TRUE(ImpostaMetodo(mtCoordinateVertice));
    TPianoTraversata piano = PianoTraversata(ListaPunti(mtCoordinateVertice));
    for (int k = 0; k < 48; ++k) {
        SCOPED_TRACE(k);
        piano.Schema.insert(piano.Schema.begin() + 1, "\tRiga in piu\t0");
        controlla(piano, TListaPunti{});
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

// A word of a page as pdftotext -bbox gives it: its box in points, y down.
struct TParola {
    std::string Testo;
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Sovrappone(const TParola& p) const {
        return X0 < p.X1 && p.X0 < X1 && Y0 < p.Y1 && p.Y0 < Y1;
    }
};

// The value of attribute `nome` in an XML line of pdftotext -bbox.
double Attributo(const std::string& riga, const std::string& nome) {
    const std::size_t k = riga.find(nome + "=\"");
    return k == std::string::npos ? -1 : std::stod(riga.substr(k + nome.size() + 2));
}

// The words of the last page, the chart's, with its width and height.
struct TPaginaCarta {
    double Larghezza = 0, Altezza = 0;
    std::vector<TParola> Parole;
};

TPaginaCarta PaginaCarta(const std::string& file) {
    std::string xml;
    EXPECT_TRUE(Uscita("pdftotext -bbox '" + file + "' -", xml));
    TPaginaCarta pagina;
    std::size_t inizio = 0;
    for (std::size_t fine; (fine = xml.find('\n', inizio)) != std::string::npos;
         inizio = fine + 1) {
        const std::string riga = xml.substr(inizio, fine - inizio);
        if (riga.find("<page ") != std::string::npos) {
            pagina = {Attributo(riga, "width"), Attributo(riga, "height"), {}};
        } else if (riga.find("<word ") != std::string::npos) {
            const std::size_t a = riga.find('>') + 1, b = riga.find("</word>");
            std::string t = riga.substr(a, b - a);
            for (const auto& [entita, c] :
                 {std::pair{"&quot;", "\""}, std::pair{"&apos;", "'"}, std::pair{"&amp;", "&"}}) {
                for (std::size_t k; (k = t.find(entita)) != std::string::npos;)
                    t.replace(k, std::string(entita).size(), c);
            }
            pagina.Parole.push_back({t, Attributo(riga, "xMin"), Attributo(riga, "yMin"),
                                     Attributo(riga, "xMax"), Attributo(riga, "yMax")});
        }
    }
    return pagina;
}

// The plan of a passage between ports of the list, under a method.
class CartaDelPiano : public PianoPdf {
  protected:
    TListaPunti ListaDi(const prova::TPassaggio& passaggio, int metodo) {
        prova::Prepara(passaggio);
        EXPECT_NE(AttivaSpezzata(), eaImpossibile);
        if (metodo != mtAutomatico) {
            EXPECT_TRUE(ScegliMetodo(metodo));
        }
        return ListaPunti(static_cast<int>(Valore(elMetodo)));
    }

    // Yokohama to San Francisco by a limiting parallel just below the vertex: V', V1 and V" a
    // few miles apart.
    TListaPunti ParalleloVicinoAlVertice() {
        ListaDi(prova::YokohamaSanFrancisco(12), mtParalleloLimite);
        Spezzata().LatLim = 48.5;
        CalcolaVerticiParallelo();
        EXPECT_TRUE(ImpostaMetodo(mtParalleloLimite));
        return ListaPunti(mtParalleloLimite);
    }
};

// The chart is drawn, not pasted: no picture in the document, and a navigator reads every point's
// label, every ruler number and band whole inside the chart's frame (once "Greenwich" read "ich",
// the side band "Latitudini nc", "160" "16").
TEST_F(CartaDelPiano, LaCartaEVettorialeEOgniTestoStaInteroNellaCornice) {
    RICHIEDE_POPPLER();
    if (!Eseguibile("pdfimages")) GTEST_SKIP() << "pdfimages (poppler-utils) non installato";
    struct Caso {
        const char* nome;
        prova::TPassaggio passaggio;
        int metodo;
        std::vector<std::string> parole;  // texts of the rulers that must read whole
    };
    const Caso casi[] = {
        {"genova",
         prova::GenovaNewYork(12),
         mtAutomatico,
         {"Greenwich", "Latitudini", "nord", "ovest", "est", "0", "40", "60"}},
        {"yokohama",
         prova::YokohamaSanFrancisco(12),
         mtParalleloLimite,
         {"AntiGreenwich", "Latitudini", "nord", "160", "180", "140", "40"}},
        {"capo",
         prova::CittaDelCapoMelbourne(12),
         mtAutomatico,
         {"Latitudini", "sud", "est", "20", "160", "40", "60"}},
        {"napoli",
         prova::NapoliPalermo(12),
         mtAutomatico,
         {"Latitudini", "nord", "est", "13", "14", "38", "40"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraStatoDiProva();
        ImpostaCartellaDati(CartellaRisorse());
        const TListaPunti lista = ListaDi(caso.passaggio, caso.metodo);
        messaggi.chiamate.clear();  // the method's notes
        const std::string file = cartella.Percorso(std::string(caso.nome) + ".pdf");
        ASSERT_TRUE(EsportaPianoPdf(file, lista));
        EXPECT_TRUE(messaggi.chiamate.empty());
        std::string immagini;
        ASSERT_TRUE(Uscita("pdfimages -list '" + file + "'", immagini));
        // Two lines of headings, and not one picture.
        EXPECT_EQ(std::count(immagini.begin(), immagini.end(), '\n'), 2) << immagini;

        const TPaginaCarta pagina = PaginaCarta(file);
        ASSERT_GT(pagina.Larghezza, pagina.Altezza);  // landscape
        // The frame: between the page's margins, below the heading and above the legend.
        double alto = -1, basso = -1;
        for (const TParola& p : pagina.Parole) {
            if (p.Testo == "traversata" && alto < 0) alto = p.Y1;
            if (p.Testo == "Lossodromia") basso = p.Y0;
        }
        ASSERT_GT(alto, 0);
        ASSERT_GT(basso, alto);
        const double margine = 15 / 25.4 * 72;
        std::multiset<std::string> dentro;
        for (const TParola& p : pagina.Parole) {
            if (p.Y0 < alto || p.Y1 > basso) continue;  // heading, legend, foot
            dentro.insert(p.Testo);
            EXPECT_GE(p.X0, margine - 0.5) << p.Testo;
            EXPECT_LE(p.X1, pagina.Larghezza - margine + 0.5) << p.Testo;
        }
        for (const std::string& p : caso.parole) EXPECT_EQ(dentro.count(p) > 0, true) << p;
        std::multiset<std::string> etichette;
        for (const TPuntoLista& p : lista.Punti) etichette.insert(SenzaSpazi(p.Etichetta));
        for (const std::string& e : etichette) EXPECT_GE(dentro.count(e), etichette.count(e)) << e;
    }
    // The program's view and points are left as they were.
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_EQ(StatoCarta().LarghezzaSchermo, 0);
    EXPECT_EQ(PuntiCarta().B, TPuntoCarta{});
}

TEST_F(CartaDelPiano, LeEtichetteDiPuntiViciniNonSiCoprono) {
    RICHIEDE_POPPLER();
    const TListaPunti lista = ParalleloVicinoAlVertice();
    const std::string file = cartella.Percorso("vicini.pdf");
    ASSERT_TRUE(EsportaPianoPdf(file, lista));
    std::set<std::string> nomi = {"V1"};
    for (const TPuntoLista& p : lista.Punti) nomi.insert(SenzaSpazi(p.Etichetta));
    std::vector<TParola> etichette;
    for (const TParola& p : PaginaCarta(file).Parole)
        if (nomi.count(p.Testo)) etichette.push_back(p);
    for (const char* nome : {"V'", "V1", "V\""}) {
        EXPECT_EQ(std::count_if(etichette.begin(), etichette.end(),
                                [&](const TParola& p) { return p.Testo == nome; }),
                  1)
            << nome;
    }
    EXPECT_GE(etichette.size(), lista.Punti.size() + 1);
    for (std::size_t i = 0; i < etichette.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(etichette[i].Sovrappone(etichette[j]))
                << etichette[i].Testo << " / " << etichette[j].Testo;
        }
    }
}

// The great circle is dotted with dots that show in print: rendered at 150 dots per inch, the
// chart holds the great circle's blue in hundreds of pixels (mostly under the broken line, which
// follows it), the broken line's red and the coasts' black as well.
TEST_F(CartaDelPiano, LOrtodromiaAPuntiSiVedeInStampa) {
    if (!Eseguibile("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) non installato";
    const TListaPunti lista = ListaDi(prova::GenovaNewYork(12), mtAutomatico);
    const std::string file = cartella.Percorso("stampa.pdf");
    ASSERT_TRUE(EsportaPianoPdf(file, lista));
    std::string uscita;
    ASSERT_TRUE(Uscita("pdftoppm -r 150 -f 2 -l 2 -singlefile '" + file + "' '" +
                           cartella.Percorso("stampa") + "'",
                       uscita));
    const QImage carta(QString::fromStdString(cartella.Percorso("stampa.ppm")));
    ASSERT_FALSE(carta.isNull());
    int blu = 0, rossi = 0, neri = 0;
    for (int y = 0; y < carta.height(); ++y) {
        for (int x = 0; x < carta.width(); ++x) {
            const QColor c = carta.pixelColor(x, y);
            blu += c.blue() > 200 && c.red() < 60 && c.green() < 60;
            rossi += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            neri += c.red() < 50 && c.green() < 50 && c.blue() < 50;
        }
    }
    EXPECT_GT(blu, 200);  // the picture of the chart showed one
    EXPECT_GT(rossi, 500);
    EXPECT_GT(neri, 2000);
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
