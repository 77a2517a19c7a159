/*
 * Builds a window's menus and tool buttons from one table of rows. CreaMenu must run first: it
 * returns one entry per row, and CreaPulsanti pairs buttons with items by row index, so both need
 * the same table in the same order. A button triggers the QAction instead of calling the handler
 * itself, so a click takes the same path as the menu, tick included.
 */
#include "interfaccia/corredo/Mar_Comandi.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

QString Testo(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// The tables hold their captions and hints in Italian (N_); they are shown translated.
QString Tradotto(const char* s) {
    return s ? QTr(s) : QString();
}

}  // namespace

std::vector<QAction*> CreaMenu(QMenuBar* barra, std::span<const TMenuComandi> menu,
                               std::span<const TComando> comandi) {
    std::vector<QMenu*> menus;
    QAction* primoMenu = nullptr;
    for (const TMenuComandi& m : menu) {
        QMenu* nuovo = barra->addMenu(Tradotto(m.Testo));
        nuovo->setObjectName(Testo(m.Nome));
        menus.push_back(nuovo);
        if (!primoMenu) primoMenu = nuovo->menuAction();
    }
    std::vector<QAction*> voci;
    for (const TComando& c : comandi) {
        // With three menus the valid indexes are 0 to 2.
        const bool inMenu = c.Menu >= 0 && static_cast<std::size_t>(c.Menu) < menus.size();
        if (!c.InBarra && !inMenu) {
            // The null entry keeps voci in step with comandi; skipping it would shift every later
            // button to the wrong item.
            voci.push_back(nullptr);
            continue;
        }
        QMenu* m = c.InBarra ? nullptr : menus[static_cast<std::size_t>(c.Menu)];
        QAction* a = new QAction(Tradotto(c.Testo), barra);
        if (m) {
            m->addAction(a);
        } else {
            // Bar items keep their table order, each going in just before the first menu. With no
            // menus primoMenu is null and insertAction appends.
            barra->insertAction(primoMenu, a);
        }
        a->setObjectName(Testo(c.Nome));
        a->setShortcut(c.Tasto);
        a->setStatusTip(Tradotto(c.Suggerimento));
        if (c.Spunta) {
            a->setCheckable(true);
            // setChecked emits toggled, not triggered, so building the menu does not run the
            // handler.
            a->setChecked(true);
        }
        // The handler is copied into the connection, so the table need not outlive this call.
        if (c.Azione)
            QObject::connect(a, &QAction::triggered, a, [azione = c.Azione] { azione(); });
        if (c.Separatore && m) m->addSeparator();
        if (c.Voce) *c.Voce = a;
        voci.push_back(a);
    }
    return voci;
}

// The row's own key and text win over the item's. PortableText keeps the key names the same in
// every language. With neither a key nor an item, the angle brackets stand empty.
QString SuggerimentoPulsante(const TComando& comando, const QAction* voce) {
    const QString tasto = comando.TastoPulsante ? Testo(comando.TastoPulsante)
                          : voce ? voce->shortcut().toString(QKeySequence::PortableText)
                                 : QString();
    const QString testo = comando.SuggerimentoPulsante ? Tradotto(comando.SuggerimentoPulsante)
                                                       : Tradotto(comando.Suggerimento);
    return QStringLiteral("<") + tasto + QStringLiteral("> ") + testo;
}

std::vector<TShadeSpeed*> CreaPulsanti(QWidget* barra, std::span<const TComando> comandi,
                                       std::span<QAction* const> voci,
                                       const std::function<TShadeSpeed*(QWidget*)>& nuovo,
                                       int passo) {
    std::vector<std::size_t> righe;
    for (std::size_t i = 0; i < comandi.size(); ++i) {
        if (comandi[i].NomePulsante) righe.push_back(i);
    }
    // Sorts row indexes rather than rows, so each button can still find its item in voci. Rows 0,
    // 2 and 3 at places 4, 0 and 1 come out as 2, 3, 0; rows with equal places keep their table
    // order.
    std::stable_sort(righe.begin(), righe.end(), [&comandi](std::size_t a, std::size_t b) {
        return comandi[a].Posizione < comandi[b].Posizione;
    });

    std::vector<TShadeSpeed*> pulsanti;
    for (const std::size_t i : righe) {
        const TComando& c = comandi[i];
        // A row beyond the end of voci still gets a button, but one connected to no item.
        QAction* voce = i < voci.size() ? voci[i] : nullptr;
        TShadeSpeed* b = nuovo(barra);
        b->setObjectName(Testo(c.NomePulsante));
        if (c.Glifo >= 0 && c.Glifo < NumeroGlifi) {
            // The number is captured by value, so the function does not depend on the table when
            // it is called with a pixel ratio.
            b->SetGlyphDisegnato([g = c.Glifo](qreal dpr) { return GlifoComando(g, dpr); }, 1);
        }
        // Place 3 with a step of 24 puts the button at x = 72; unused places leave gaps.
        b->move(c.Posizione * passo, 0);
        const QString suggerimento = SuggerimentoPulsante(c, voce);
        ImpostaSuggerimento(b, suggerimento);
        b->setToolTip(suggerimento);
        if (c.Spunta) {
            // Starts down to agree with the item, which CreaMenu ticks at creation.
            b->SetStyle(ssCheck);
            b->SetDown(true);
        }
        // A toggle button follows the item's tick through the item; the window shows the state
        // again when it lays itself out.
        if (voce) QObject::connect(b, &TShadeSpeed::clicked, voce, &QAction::trigger);
        if (c.Pulsante) *c.Pulsante = b;
        pulsanti.push_back(b);
    }
    return pulsanti;
}
