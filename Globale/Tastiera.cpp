/*
 * Reads and rewrites the "&" markers in captions, and moves the focus along Qt's Tab chain.
 * AssegnaTastiAlt starts from a set of taken letters, such as LettereMenu returns, lets the free
 * ones stay, then strips and re-marks the remaining captions. LetteraAlt does the reading for
 * menus and buttons alike, so both sides agree on what a marker is. Letters are held and compared
 * in capitals.
 */
#include "Globale/Tastiera.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QString>
#include <QWidget>

namespace quendal {

namespace {

// Only ASCII letters and digits qualify, so "à" is never chosen. `prese` must hold capitals, since
// only `c` is raised before the look-up.
bool libera(QChar c, const QSet<QChar>& prese) {
    return c.unicode() < 128 && c.isLetterOrNumber() && !prese.contains(c.toUpper());
}

// The caption without its Alt marker ("&&" stays a literal "&").
QString senzaMarcatore(const QString& testo) {
    QString out;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // A lone "&" at the very end marks nothing and is copied as plain text.
        if (testo[i] == QLatin1Char('&') && i + 1 < testo.size()) {
            ++i;
            out += testo[i];
            if (testo[i] == QLatin1Char('&'))
                out += QLatin1Char('&');
            continue;
        }
        out += testo[i];
    }
    return out;
}

// `pulito` (as senzaMarcatore gives it) with the marker before position `pos` (-1: none).
QString conMarcatore(const QString& pulito, qsizetype pos) {
    QString out = pulito;
    if (pos >= 0)
        out.insert(pos, QLatin1Char('&'));
    return out;
}

struct Testo {
    QWidget* w;
    QString testo;
};

// A label without a buddy yields an empty text, so AssegnaTastiAlt passes it over.
QString testoDi(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
        return l->text();
    return {};
}

void impostaTesto(QWidget* w, const QString& t) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
}

} // namespace

QChar LetteraAlt(const QString& testo) {
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo[i] != QLatin1Char('&'))
            continue;
        if (testo[i + 1] != QLatin1Char('&'))
            return testo[i + 1].toUpper();
        // Steps over the whole "&&", so that its second "&" is not read as a marker: "A && &B"
        // gives 'B'.
        ++i;
    }
    return {};
}

QSet<QChar> LettereMenu(QWidget* finestraPrincipale) {
    QSet<QChar> out;
    if (!finestraPrincipale)
        return out;
    if (auto* barra = finestraPrincipale->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        for (QAction* a : barra->actions())
            if (const QChar c = LetteraAlt(a->text()); !c.isNull())
                out.insert(c);
    return out;
}

void AssegnaTastiAlt(QWidget* frm, QSet<QChar> riservate) {
    if (!frm)
        return;
    QList<Testo> conLettera;
    for (QWidget* w : frm->findChildren<QWidget*>()) {
        const QString t = testoDi(w);
        if (!LetteraAlt(t).isNull())
            conLettera.append({w, t});
    }
    // First the letters that can stay, in the order the window made its buttons; then new ones for the others.
    QList<Testo> daCambiare;
    // Two passes keep an earlier caption from taking a later one's letter: with F reserved,
    // "&Fine" and "&Invia" end as "Fi&ne" and "&Invia".
    for (const Testo& t : std::as_const(conLettera)) {
        const QChar c = LetteraAlt(t.testo);
        if (libera(c, riservate))
            riservate.insert(c);
        else
            daCambiare.append(t);
    }
    for (const Testo& t : std::as_const(daCambiare)) {
        const QString pulito = senzaMarcatore(t.testo);
        qsizetype scelta = -1;
        // With F reserved, "&File nuovo" becomes "File &nuovo" here, before the inner letters are
        // tried.
        for (qsizetype i = 0; i < pulito.size() && scelta < 0; ++i)
            if ((i == 0 || !pulito[i - 1].isLetterOrNumber()) && libera(pulito[i], riservate))
                scelta = i;
        for (qsizetype i = 0; i < pulito.size() && scelta < 0; ++i)
            if (libera(pulito[i], riservate))
                scelta = i;
        if (scelta >= 0)
            riservate.insert(pulito[scelta].toUpper());
        impostaTesto(t.w, conMarcatore(pulito, scelta));
    }
}

void FocusPrimoCampo(QWidget* frm) {
    if (!frm)
        return;
    if (QWidget* f = frm->focusWidget(); f && f != frm && frm->isAncestorOf(f) && f->isVisible())
        return;
    // The chain is a ring that can pass through widgets outside `frm`, hence the ancestor test.
    // Fields of a window not yet shown are not visible, so the call has an effect only after
    // showing it.
    for (QWidget* w = frm->nextInFocusChain(); w && w != frm; w = w->nextInFocusChain()) {
        if (frm->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace quendal
