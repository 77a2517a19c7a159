#include "interfaccia/corredo/Messaggi.h"
#include "interfaccia/corredo/Mar_Testo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Formato.h"

TImpaginazione ImpaginaMessaggio(const TDatiImpaginazione& d) {
    TImpaginazione r;
    r.Spaziatura = d.LarghezzaIcona / 8;
    const int s = r.Spaziatura;
    r.X0 = d.SinistraPulsanti;
    int w = d.SinistraPulsanti;
    for (const int larghezza : d.LarghezzePulsanti) {
        r.SinistrePulsanti.push_back(w);
        w += larghezza + s;
    }
    w += s;
    const int terzoSchermo = d.LarghezzaSchermo / 3;
    if (w < terzoSchermo) w = terzoSchermo;
    // Room for the caption beside the title-bar buttons.
    const int f = 2 * d.AltezzaNonClient;
    if (w - f < d.LarghezzaTitolo) w = d.LarghezzaTitolo + f;

    int y = d.CimaTestata;
    if (d.Testata) {
        r.Testata = {d.SinistraTesto, d.CimaTestata, d.LarghezzaTestata, d.AltezzaTestata};
        if (r.X0 + d.LarghezzaTestata > w) w = r.X0 + d.LarghezzaTestata + 8;
        y = d.CimaTestata + d.AltezzaTestata + 2 * s;
    }
    const int larghezzaTesto = std::max(1, w - r.X0 - 2 * s);
    if (d.Messaggio) {
        const int h = d.AltezzaMessaggio ? d.AltezzaMessaggio(larghezzaTesto) : 0;
        r.Messaggio = {d.SinistraTesto, y, larghezzaTesto, h};
        y += h + 2 * s;
    }
    if (d.Nota) {
        const int h = d.AltezzaNota ? d.AltezzaNota(larghezzaTesto) : 0;
        r.Nota = {d.SinistraTesto, y, larghezzaTesto, h};
        y += h + 2 * s;
    }
    r.W = w;
    r.LarghezzaClient = w + 4;
    r.AltezzaClient = y;
    return r;
}

std::string TestoOrologio(const std::string& titolo, double dataOra) {
    // Traduttori: the word that, in a message's caption, makes the dialog show the time of day
    // (as in the caption "Marivo: Ora/Data").
    const bool ora = titolo.find(Tr("Ora")) != std::string::npos;
    // Traduttori: the word that, in a message's caption, makes the dialog show the date.
    const bool data = titolo.find(Tr("Data")) != std::string::npos;
    const std::string testoOra = ora ? FormattaDataOra(dataOra, "hh\":\"nn") : std::string();
    const std::string testoData =
        data ? FormattaDataOra(dataOra, "dd\"-\"mm\"-\"yyyy") : std::string();
    if (ora && data) return testoOra + '\n' + testoData;
    return ora ? testoOra : testoData;
}

namespace {

// The callers' line breaks are carriage returns; the labels break on line feeds.
QString TestoVisualizzato(const std::string& testo) {
    QString t = QString::fromStdString(testo);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The picture comes later (CaricaIcone): looking it up in the icon theme is slow.
QLabel* NuovaIcona(QWidget* padre, const char* nome) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(8, 6, 32, 32);
    l->hide();
    return l;
}

QLabel* NuovaRiga(QWidget* padre, const char* nome, int x, int y) {
    QLabel* l = NuovaEtichetta(padre, nome, QString());
    l->move(x, y);
    l->hide();
    return l;
}

}  // namespace

TfrmMsg::TfrmMsg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QTr("Messaggi"));
    ImpostaCorniceDialogo(this, {.SempreInPrimoPiano = true});

    icoInfo = NuovaIcona(this, "icoInfo");
    icoDomanda = NuovaIcona(this, "icoDomanda");
    icoEsclama = NuovaIcona(this, "icoEsclama");
    icoStop = NuovaIcona(this, "icoStop");

    // Each kind gives its button its glyph and result (the dialog's modal result); OK and SI
    // answer Enter by their kind. Which one answers Esc each call decides.
    struct Pulsante {
        TShadeButton** membro;
        const char* nome;
        const char* didascalia;
        TBitBtnKind kind;
    };
    const Pulsante tabella[] = {
        {&hbOK, "hbOK", N_("OK"), bkOK},
        {&hbSI, "hbSI", N_("SI"), bkYes},
        {&hbNO, "hbNO", N_("NO"), bkNo},
        {&hbRiprova, "hbRiprova", N_("&Riprova"), bkRetry},
        {&hbIgnora, "hbIgnora", N_("&Ignora"), bkIgnore},
        {&hbAnnulla, "hbAnnulla", N_("Annulla"), bkCancel},
    };
    int i = 0;
    for (const auto& p : tabella) {
        auto* b = new TShadeButton(this);
        b->setObjectName(QString::fromLatin1(p.nome));
        b->setGeometry(52 + i * 88, 6, 88, 27);
        b->SetCaption(QTr(p.didascalia));
        b->SetKind(p.kind);
        b->hide();
        *p.membro = b;
        pulsanti[static_cast<std::size_t>(i)] = b;
        ++i;
    }
    hbNO->installEventFilter(this);

    lblTestata = NuovaRiga(this, "lblTestata", 55, 56);
    lblTestata->setFont(FontProgrammaGrassetto());
    lblMsg = NuovaRiga(this, "lblMsg", 55, 76);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNota = NuovaRiga(this, "lblNota", 55, 99);
    lblNota->setWordWrap(true);
    lblNota->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfrmMsg::AggiornaOrologio);
}

TfrmMsg::~TfrmMsg() {
    if (installato) ImpostaGestoreMessaggi(std::move(precedente));
}

void TfrmMsg::Installa() {
    if (installato) return;
    precedente = ImpostaGestoreMessaggi([this](const TMessaggio& m) { return Mostra(m); });
    installato = true;
}

int TfrmMsg::AltezzaNonClient() const {
    const QMargins margini = Cornice(this);
    const int cornice = margini.top() + margini.bottom();
    if (cornice > 0) return cornice;
    // Before the window system has framed the dialog, the style's title bar stands in.
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) +
           2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
}

void TfrmMsg::CaricaIcone() {
    if (iconeCaricate) return;
    iconeCaricate = true;
    const std::pair<QLabel*, QStyle::StandardPixmap> icone[] = {
        {icoInfo, QStyle::SP_MessageBoxInformation},
        {icoDomanda, QStyle::SP_MessageBoxQuestion},
        {icoEsclama, QStyle::SP_MessageBoxWarning},
        {icoStop, QStyle::SP_MessageBoxCritical},
    };
    for (const auto& [l, icona] : icone) {
        l->setPixmap(style()->standardIcon(icona, nullptr, this).pixmap(32, 32));
    }
}

void TfrmMsg::Prepara(const TMessaggio& m) {
    CaricaIcone();
    titolo = m.Titolo;
    setWindowTitle(QString::fromStdString(m.Titolo));

    icoInfo->setVisible(m.Icone.find('I') != std::string::npos);
    icoDomanda->setVisible(m.Icone.find('?') != std::string::npos);
    icoEsclama->setVisible(m.Icone.find('!') != std::string::npos);
    icoStop->setVisible(m.Icone.find('S') != std::string::npos);

    static constexpr char lettere[] = {'O', 'S', 'N', 'R', 'I', 'A'};
    const char predefinito = m.Predefinito.empty() ? '\0' : m.Predefinito.front();

    TDatiImpaginazione d;
    d.LarghezzaIcona = icoInfo->width();
    d.SinistraPulsanti = 52;
    d.SinistraTesto = 55;
    d.CimaTestata = 56;
    std::vector<TShadeButton*> mostrati;
    for (std::size_t i = 0; i < pulsanti.size(); ++i) {
        const bool visibile = m.Pulsanti.find(lettere[i]) != std::string::npos;
        pulsanti[i]->setVisible(visibile);
        // Esc goes to the default button when it is OK, NO or Annulla, and only when it is
        // shown: a hidden button never answers.
        const bool esc = visibile && lettere[i] == predefinito &&
                         (predefinito == 'O' || predefinito == 'N' || predefinito == 'A');
        pulsanti[i]->SetCancel(esc);
        if (!visibile) continue;
        mostrati.push_back(pulsanti[i]);
        d.LarghezzePulsanti.push_back(pulsanti[i]->width());
    }
    // An empty text hides its line.
    d.Testata = !m.Testata.empty();
    d.Messaggio = !m.Testo.empty();
    d.Nota = !m.Nota.empty();
    lblTestata->setVisible(d.Testata);
    lblMsg->setVisible(d.Messaggio);
    lblNota->setVisible(d.Nota);

    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    d.LarghezzaSchermo = schermo ? schermo->geometry().width() : 0;
    d.AltezzaNonClient = AltezzaNonClient();
    d.LarghezzaTitolo = fontMetrics().horizontalAdvance(windowTitle());

    if (d.Testata) {
        lblTestata->setText(TestoVisualizzato(m.Testata));
        lblTestata->adjustSize();
        d.LarghezzaTestata = lblTestata->width();
        d.AltezzaTestata = lblTestata->height();
    }
    lblMsg->setText(TestoVisualizzato(m.Testo));
    lblNota->setText(QStringLiteral("_______\n") + TestoVisualizzato(m.Nota));
    d.AltezzaMessaggio = [this](int w) { return lblMsg->heightForWidth(w); };
    d.AltezzaNota = [this](int w) { return lblNota->heightForWidth(w); };

    const TImpaginazione r = ImpaginaMessaggio(d);
    for (std::size_t i = 0; i < mostrati.size(); ++i) mostrati[i]->move(r.SinistrePulsanti[i], 6);
    if (d.Testata) lblTestata->move(r.Testata.x, r.Testata.y);
    if (d.Messaggio) {
        lblMsg->setGeometry(r.Messaggio.x, r.Messaggio.y, r.Messaggio.Larghezza,
                            r.Messaggio.Altezza);
    }
    if (d.Nota) lblNota->setGeometry(r.Nota.x, r.Nota.y, r.Nota.Larghezza, r.Nota.Altezza);
    setFixedSize(r.LarghezzaClient, r.AltezzaClient);

    for (std::size_t i = 0; i < pulsanti.size(); ++i) {
        if (lettere[i] == predefinito && !pulsanti[i]->isHidden()) pulsanti[i]->setFocus();
    }
    // A call that names no shown button still leaves the focus on one of them.
    if (!mostrati.empty() &&
        std::find(mostrati.begin(), mostrati.end(), focusWidget()) == mostrati.end()) {
        mostrati.front()->setFocus();
    }
    AggiornaConferma();

    Centra(this);

    if (TestoOrologio(titolo, 0).empty()) {
        Timer->stop();
    } else {
        AggiornaOrologio();
        Timer->start();
    }
}

std::uint8_t TfrmMsg::Mostra(const TMessaggio& m) {
    // One message at a time: a message asked for while this one is open gets a dialog of its own
    // rather than re-entering this one's modal loop.
    if (isVisible()) {
        TfrmMsg annidato(this);
        return annidato.Mostra(m);
    }
    Prepara(m);
    const int risultato = exec();
    return static_cast<std::uint8_t>(risultato);
}

void TfrmMsg::reject() {
    done(mrAnnulla);
}

void TfrmMsg::keyPressEvent(QKeyEvent* e) {
    // The buttons take Enter (OK and SI by their Confirm, else the focused one) and Esc (the
    // Cancel button) when the key goes down. What reaches the dialog found no button to answer:
    // Esc then leaves the dialog open instead of cancelling it.
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (invio || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // S (alone, capital or with Alt) answers SI wherever the focus is: the one key that answers SI
    // where Enter follows the focus to NO.
    const auto modificatori =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_S && !(modificatori & Qt::ControlModifier) &&
        modificatori != (Qt::ShiftModifier | Qt::AltModifier) && hbSI->AbilitatoEVisibile()) {
        e->accept();
        hbSI->Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter answers SI, except while the focus shows NO: there it answers NO, so that a question
// whose destructive answer is SI (an overwrite) is never taken on Enter against what the focus
// says.
void TfrmMsg::AggiornaConferma() {
    hbSI->SetConfirm(focusWidget() != hbNO);
}

bool TfrmMsg::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == hbNO &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        hbSI->SetConfirm(evento->type() == QEvent::FocusOut);
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmMsg::hideEvent(QHideEvent* e) {
    Timer->stop();
    QDialog::hideEvent(e);
}

void TfrmMsg::AggiornaOrologio() {
    std::string orologio = TestoOrologio(titolo, DataOraAttuale());
    lblMsg->setText(QString::fromStdString(orologio));
    MostraTestoMessaggio(std::move(orologio));
}

void TfrmMsg::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    ColoreSfondo(this, colore);
    for (TShadeButton* b : pulsanti) SfumaturaGradiente(*b, gradiente, colore);
}
