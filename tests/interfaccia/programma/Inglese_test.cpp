// The program in English from end to end: a passage driven through the main window, the points
// window and the chart, and every text the user can read on the way checked for Italian left over.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "ProgrammaProva.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Tast.h"
#include "interfaccia/corredo/Messaggi.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadePls.h"
#include "interfaccia/esportazioni/Mar_PianoPdf.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "interfaccia/finestre/info/Mar_Inf.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "interfaccia/finestre/punti/Mar_Rpl.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/programma/Cartelle.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/ListaPunti.h"

namespace {

// The pairs (Italian, translation) of a compiled catalogue (a GNU .mo file, either byte order);
// empty when the file cannot be read.
std::map<std::string, std::string> LeggiCatalogo(const std::string& percorso) {
    QFile file(QString::fromStdString(percorso));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray d = file.readAll();
    const auto parola = [&d](std::size_t posizione, bool inverso) -> std::optional<std::uint32_t> {
        if (posizione + 4 > static_cast<std::size_t>(d.size())) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint8_t>(d[static_cast<qsizetype>(posizione) + i]);
            v |= static_cast<std::uint32_t>(b) << (inverso ? 8 * (3 - i) : 8 * i);
        }
        return v;
    };
    const auto magico = parola(0, false);
    if (!magico || (*magico != 0x950412deu && *magico != 0xde120495u)) return {};
    const bool inverso = *magico == 0xde120495u;
    const auto numero = parola(8, inverso), originali = parola(12, inverso),
               tradotti = parola(16, inverso);
    if (!numero || !originali || !tradotti) return {};
    const auto stringa = [&](std::size_t tabella, std::uint32_t i) -> std::optional<std::string> {
        const auto lunghezza = parola(tabella + 8u * i, inverso);
        const auto inizio = parola(tabella + 8u * i + 4, inverso);
        if (!lunghezza || !inizio || std::size_t{*inizio} + *lunghezza > std::size_t(d.size()))
            return std::nullopt;
        return std::string(d.constData() + *inizio, *lunghezza);
    };
    std::map<std::string, std::string> coppie;
    for (std::uint32_t i = 0; i < *numero; ++i) {
        const auto italiano = stringa(*originali, i), inglese = stringa(*tradotti, i);
        if (!italiano || !inglese) return {};
        if (!italiano->empty()) coppie.emplace(*italiano, *inglese);
    }
    return coppie;
}

// A text as compared: without the accelerators' "&" and the spaces at its ends.
std::string Normale(const QString& testo) {
    QString t = testo;
    t.remove(QLatin1Char('&'));
    return t.trimmed().toStdString();
}

// Words that only Italian texts of the program use (none of them is English, nor a symbol the
// English texts keep, such as "Lat", "Dt" or "DLonP").
const std::set<std::string>& ParoleItaliane() {
    static const std::set<std::string> parole = {
        "Partenza",    "Arrivo",      "Percorso",    "Punti",        "Carta",      "Guida",
        "Tutore",      "Esci",        "Scrivi",      "Leggi",        "Azzera",     "Finestra",
        "Metodo",      "Riepilogo",   "Copia",       "Visualizzi",   "Nascondi",   "Richiami",
        "Imposti",     "Selezioni",   "Salvi",       "Ripristini",   "Dimensioni", "Riposizioni",
        "Sposta",      "Annulla",     "Finito",      "Opzioni",      "Funzioni",   "Quadri",
        "Vista",       "Spezzata",    "spezzata",    "Ortodromia",   "ortodromia", "Lossodromia",
        "modulo",      "Modulo",      "schema",      "della",        "dello",      "delle",
        "degli",       "nella",       "sulla",       "tutti",        "Tutti",      "Nessuno",
        "Tastierino",  "Inserimento", "Modifica",    "Memoria",      "Porti",      "Archivio",
        "Coordinate",  "Limiti",      "Strumenti",   "Gradiente",    "Icone",      "Messaggi",
        "Diciture",    "Reticolo",    "Mappa",       "Uscita",       "Uscire",     "Salvare",
        "Sovrascrivi", "Azzerare",    "Attimo",      "attimo",       "grazie",     "Risparmi",
        "Cammini",     "miglia",      "Tempi",       "ore",          "Valore",     "valore",
        "impostato",   "Latitudini",  "Longitudini", "Equatore",     "ovest",      "Ovest",
        "Nord",        "Sud",         "Est",         "Ingrandisci",  "Riduci",     "del",
        "di",          "il",          "gli",         "dal",          "dei",        "nel",
        "sono",        "Errore",      "Vertice",     "Cammino",      "Equazione",  "Circolo",
        "Massimo",     "Rotta",       "rotta",       "Cambio",       "interno",    "Numero",
        "Longitudine", "Latitudine",  "Velocità",    "Impostazioni", "mappe",      "dati",
        "Automatico"};
    return parole;
}

// Every text the user can read in a window or dialog: its title, the labels, captions and
// section texts of its visible controls, their hints and tool tips, its menus' items with their
// hints. Each comes with where it was read, for the failure's message.
struct TTestoLetto {
    std::string Dove;
    QString Testo;
};

void RaccogliMenu(const QList<QAction*>& voci, const std::string& dove,
                  std::vector<TTestoLetto>& testi) {
    for (const QAction* a : voci) {
        if (a->isSeparator()) continue;
        const QString nome = a->menu() ? a->menu()->objectName() : a->objectName();
        const std::string qui = dove + " > " + nome.toStdString();
        testi.push_back({qui, a->text()});
        testi.push_back({qui + " (hint)", a->statusTip()});
        if (a->menu()) RaccogliMenu(a->menu()->actions(), qui, testi);
    }
}

std::vector<TTestoLetto> TestiVisibili(const QWidget* finestra) {
    std::vector<TTestoLetto> testi;
    const std::string nome = finestra->objectName().toStdString();
    testi.push_back({nome + " (title)", finestra->windowTitle()});
    testi.push_back({nome + " (hint)", SuggerimentoControllo(finestra)});
    for (const QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(finestra)) continue;
        const std::string dove = nome + " / " + w->objectName().toStdString();
        if (const auto* l = qobject_cast<const QLabel*>(w)) testi.push_back({dove, l->text()});
        if (const auto* p = qobject_cast<const TShadePulsante*>(w))
            testi.push_back({dove, p->Caption()});
        if (const auto* h = qobject_cast<const TShadeHeader*>(w)) {
            for (int i = 0; i < h->SectionCount(); ++i)
                testi.push_back({dove + " [" + std::to_string(i) + "]", h->SectionText(i)});
        }
        if (const auto* m = qobject_cast<const QMenuBar*>(w))
            RaccogliMenu(m->actions(), dove, testi);
        testi.push_back({dove + " (hint)", SuggerimentoControllo(w)});
        testi.push_back({dove + " (tip)", w->toolTip()});
    }
    return testi;
}

class SoloInglese : public ProgrammaProva {
  protected:
    void SetUp() override {
        ProgrammaProva::SetUp();
        inglese.emplace();
        ASSERT_FALSE(inglese->Cartella().empty())
            << "no English catalogue in locale/ beside the tests";
        catalogo = LeggiCatalogo(inglese->Cartella() + "en/LC_MESSAGES/marivo.mo");
        ASSERT_FALSE(catalogo.empty());
        InstallaTraduzioniQt();
    }
    void TearDown() override {
        // Italian again for the tests that follow in this process, Qt's texts with it.
        ProgrammaProva::TearDown();
        inglese.reset();
        InstallaTraduzioniQt();
        EXPECT_EQ(LinguaInUso(), "it");
        EXPECT_STREQ(Tr("Partenza"), "Partenza");
        QLineEdit campo;
        const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        EXPECT_EQ(menu->actions().front()->text().section(QLatin1Char('\t'), 0, 0),
                  QStringLiteral("Ann&ulla"));
    }

    void Leggi(const QWidget* finestra) {
        for (TTestoLetto& t : TestiVisibili(finestra)) letti.push_back(std::move(t));
    }
    void Leggi(const TMessaggio& m, const std::string& dove) {
        for (const std::string* t : {&m.Titolo, &m.Testata, &m.Testo, &m.Nota})
            letti.push_back({dove, QString::fromStdString(*t)});
    }

    // The texts still in Italian, each with where it was read and why it is taken for Italian: a
    // message id of the catalogue whose English is another text, or one of the words only Italian
    // uses.
    std::vector<std::string> TestiItaliani() const {
        std::map<std::string, std::string> normali;  // normalised Italian → its English
        for (const auto& [italiano, inglese] : catalogo) {
            const QString i = QString::fromStdString(italiano), e = QString::fromStdString(inglese);
            if (Normale(i) != Normale(e)) normali.emplace(Normale(i), inglese);
        }
        const QRegularExpression parola(QStringLiteral("[A-Za-zÀ-ÿ]+"));
        std::vector<std::string> italiani;
        for (const TTestoLetto& t : letti) {
            if (t.Testo.isEmpty()) continue;
            const std::string letto = t.Dove + ": \"" + t.Testo.toStdString() + "\"";
            // A button's hint is "<key> hint", a text of more lines is read line by line.
            QStringList pezzi = t.Testo.split(QLatin1Char('\n'));
            pezzi << t.Testo.section(QStringLiteral("> "), 1);
            bool trovato = false;
            for (const QString& pezzo : pezzi) {
                const auto i = normali.find(Normale(pezzo));
                if (i == normali.end() || trovato) continue;
                italiani.push_back(letto + " is a message id (English: \"" + i->second + "\")");
                trovato = true;
            }
            for (auto it = parola.globalMatch(t.Testo); it.hasNext() && !trovato;) {
                const std::string p = it.next().captured().toStdString();
                if (!ParoleItaliane().count(p)) continue;
                italiani.push_back(letto + " has the Italian word \"" + p + "\"");
                trovato = true;
            }
        }
        return italiani;
    }

    std::map<std::string, std::string> catalogo;
    std::vector<TTestoLetto> letti;
    std::optional<LinguaInglese> inglese;
};

TEST_F(SoloInglese, UnaTraversataMostraSoloTestiInglesi) {
    TProgramma& p = Avvia();
    TfrmMarivo& marivo = p.Marivo();
    ASSERT_TRUE(marivo.isVisible());

    // The departure's latitude typed on the keypad, opened by a click on its value; the rest of
    // the passage entered as the keypad enters it.
    bool tastierino = false;
    QuandoModale([&](QWidget* m) {
        tastierino = m->objectName() == "frmTast";
        Leggi(m);
        auto* gradi = Trova<TCampoNumerico>(m, QStringLiteral("seUno"));
        if (!gradi) return;
        gradi->setFocus();
        gradi->selectAll();
        QTest::keyClicks(gradi, QStringLiteral("44"));
        auto* segno = Trova<TShadePulsante>(m, QStringLiteral("hbSegno"));
        for (int i = 0; i < 2 && segno->Caption() != QLatin1String("N"); ++i) segno->Click();
        Leggi(m);
        PremiTasto(m, Qt::Key_Return);
        if (m->isVisible()) {
            ADD_FAILURE() << Trova<QLabel>(m, QStringLiteral("pnlIns"))->text().toStdString();
            PremiTasto(m, Qt::Key_Escape);
        }
    });
    Clicca(Trova<QLabel>(&marivo, QStringLiteral("lblPaLa")));
    ASSERT_TRUE(tastierino);
    EXPECT_DOUBLE_EQ(Valore(elPaLa), 44);
    const TInserimento passaggio[] = {{elPaLo, 8.9}, {elArLa, 40.7}, {elArLo, -74}, {elVp, 12}};
    ASSERT_TRUE(InserisciValori(passaggio));
    // The hints the status bar shows over a value and over a button.
    for (const char* nome : {"lblPaLa", "lblMetodo", "hsCopia"}) {
        QWidget* w = Trova<QWidget>(&marivo, QString::fromLatin1(nome));
        QTest::mouseMove(w, QPoint(2, 2));
        QTest::mouseMove(w, QPoint(3, 3));
        letti.push_back({std::string("status bar over ") + nome, marivo.TestoStato(1)});
    }
    Leggi(&marivo);

    // The broken line, computed by the points window, then the chart from the points window.
    Trova<QAction>(&marivo, QStringLiteral("mnuF_Punti"))->trigger();
    ASSERT_TRUE(p.Punti().isVisible());
    ASSERT_TRUE(Noto(Stato(elMetodo)));
    Leggi(&p.Punti());
    Trova<QAction>(&p.Punti(), QStringLiteral("mnuF_Carta"))->trigger();
    ASSERT_TRUE(p.Carta().isVisible());
    Leggi(&p.Carta());

    // The summary and the info dialog, prepared as they open; the info names the language.
    ASSERT_TRUE(p.Riepilogo().Prepara());
    Leggi(&p.Riepilogo());
    ASSERT_TRUE(p.Info().Prepara(1));
    Leggi(&p.Info());
    EXPECT_TRUE(Trova<QLabel>(&p.Info(), QStringLiteral("lblVersione"))
                    ->toolTip()
                    .endsWith(QStringLiteral("\nLanguage of the texts: English")));

    // A message: "Clear.." on the unsaved passage asks, and is cancelled; the dialog that would
    // show it has English buttons.
    messaggi.chiamate.clear();
    messaggi.Rispondi(mrAnnulla);
    Trova<QAction>(&marivo, QStringLiteral("mnuZ_Azzera"))->trigger();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_TRUE(Noto(Stato(elPaLa))) << "a cancelled clear keeps the passage";
    Leggi(messaggi.chiamate[0], "message");
    p.Messaggi().Prepara(messaggi.chiamate[0]);
    Leggi(&p.Messaggi());

    // The plan of the passage in a PDF: its headings, legend and page footers in English.
    if (Eseguibile("pdftotext")) {
        const std::string file = cartella.Percorso("piano.pdf");
        ASSERT_TRUE(EsportaPianoPdf(file, ListaPunti(static_cast<int>(Valore(elMetodo)))));
        std::string testo;
        ASSERT_TRUE(Uscita("pdftotext '" + file + "' -", testo));
        for (const char* inglese : {"Passage plan", "Turning points and rhumb-line legs",
                                    "Next leg", "Date and time at the point", "Page 1 of"}) {
            EXPECT_NE(testo.find(inglese), std::string::npos) << inglese << " in\n" << testo;
        }
        for (const char* italiano : {"Piano di traversata", "Tratto successivo", "Pagina"}) {
            EXPECT_EQ(testo.find(italiano), std::string::npos) << italiano << " in\n" << testo;
        }
    }

    // The letters after "&" stay one per item in each menu and on each bar, in English too.
    for (const QWidget* finestra :
         std::initializer_list<const QWidget*>{&marivo, &p.Punti(), &p.Carta()}) {
        std::vector<QList<QAction*>> elenchi;
        for (const QMenuBar* barra : finestra->findChildren<QMenuBar*>()) {
            elenchi.push_back(barra->actions());
            for (const QAction* a : barra->actions())
                if (a->menu()) elenchi.push_back(a->menu()->actions());
        }
        for (const QList<QAction*>& voci : elenchi) {
            std::map<QChar, QString> lettere;
            for (const QAction* a : voci) {
                const qsizetype e = a->text().indexOf(QLatin1Char('&'));
                if (e < 0 || e + 1 >= a->text().size()) continue;
                const QChar lettera = a->text().at(e + 1).toLower();
                const auto [i, nuova] = lettere.emplace(lettera, a->text());
                EXPECT_TRUE(nuova)
                    << finestra->objectName().toStdString() << ": \"" << a->text().toStdString()
                    << "\" and \"" << i->second.toStdString() << "\" share Alt+"
                    << QString(lettera).toStdString();
            }
        }
    }
    // Qt's own texts in English as well: a text field's context menu.
    {
        QLineEdit campo;
        const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        ASSERT_FALSE(menu->actions().isEmpty());
        letti.push_back({"context menu", menu->actions().front()->text()});
        EXPECT_EQ(menu->actions().front()->text().section(QLatin1Char('\t'), 0, 0),
                  QStringLiteral("&Undo"));
    }

    ASSERT_GT(letti.size(), 200u);
    for (const std::string& italiano : TestiItaliani())
        ADD_FAILURE() << "still Italian: " << italiano;
}

// The message dialog's clock follows the words of the caption in the language in use.
TEST_F(SoloInglese, LOrologioDelDialogoConIlTitoloInglese) {
    const double ora = UnisciDataOra(static_cast<double>(GiornoDaData(2026, 5, 4)), 14.5);
    EXPECT_EQ(TestoOrologio("Marivo: Time/Date", ora), "14:30\n04-05-2026");
    EXPECT_EQ(TestoOrologio("Marivo: Ora/Data", ora), "");
}

}  // namespace
