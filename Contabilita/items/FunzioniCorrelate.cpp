/*
 * Keeps a fixed table of links and turns one of them, or a direct request from a tab, into an open
 * window of the program. The openings go through apre, which checks that the window is registered
 * before asking Globale for it. What follows is set from outside, by looking up child widgets by
 * object name, so a renamed widget is skipped in silence. A null window ends the work before such
 * a step.
 */
#include "Contabilita/items/FunzioniCorrelate.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace items {

namespace {

// Opens the registered window `nome`; a window the program does not have is named to the user.
QWidget* apre(Globale& ge, const QString& nome, int help, int diritti) {
    if (!ge.FormRegistrata(nome)) {
        platform::dialogs().message(QStringLiteral("funzione non disponibile in questa versione: ") + nome,
                                    ge.captionPrincipale());
        return nullptr;
    }
    return ge.ApreForm(nome, help, {}, diritti);
}

// A missing tab widget or a page out of range leaves the window as it is. The default -1 of
// paginaSSTab4 relies on this: it fails pagina >= 0, so the current page stays.
void mostraPagina(QWidget* w, const char* tab, int pagina) {
    if (auto* t = w->findChild<QTabWidget*>(QLatin1String(tab)); t && pagina >= 0 && pagina < t->count())
        t->setCurrentIndex(pagina);
}

void imposta(QWidget* w, const char* campo, const QString& valore) {
    if (QWidget* c = w->findChild<QWidget*>(QLatin1String(campo)))
        shell::impostaValoreCampo(c, valore);
}

} // namespace

const std::vector<FunzioneCorrelata>& FunzioniCorrelate() {
    // Built once at the first call, so the returned reference stays valid. Entries with no sixth
    // number keep page -1.
    static const std::vector<FunzioneCorrelata> f = {
        {"FunzCor01", "situazione ordini clienti", "StOrd", 60, 50, 0},
        {"FunzCor02", "situazione ordini fornitori", "StOrd", 62, 30, 1},
        {"FunzCor03", "Esistenza suddivisa per lotti", "StProdotti", 53, 30, 1},
        {"FunzCor04", "tracciabilità lotti", "StLotti", 180, 30},
        {"FunzCor05", "disintinta base", "DistintaBase", 56, 0},
        {"FunzCor06", "variazione automatica prezzi", "StProdotti", 53, 30, 2},
        {"FunzCor07", "Statistiche vendita", "StStatistiche", 54, 99},
        {"FunzCor08", "Stampe magazzino", "StProdotti", 53, 30},
        {"FunzCor09", "listini personalizzati", "Listini", 8, 30},
        {"FunzCor10", "Etichette articoli", "Etichette", 47, 30},
    };
    return f;
}

QWidget* ApreFunzioneCorrelata(Globale& ge, const FunzioneCorrelata& f) {
    QWidget* w = apre(ge, QString::fromLatin1(f.finestra), f.help, f.diritti);
    if (!w)
        return nullptr;
    mostraPagina(w, "SSTab4", f.paginaSSTab4);
    if (qstrcmp(f.finestra, "StStatistiche") == 0)
        if (auto* per = w->findChild<QRadioButton*>(QStringLiteral("PerProdotto")))
            per->setChecked(true);
    return w;
}

void ApreEsistenzaPerLotto(Globale& ge, const QString& codice) {
    QWidget* w = apre(ge, QStringLiteral("StProdotti"), 53, 30);
    if (!w)
        return;
    mostraPagina(w, "SSTab4", 1);
    // The same code goes into both ends of the range, which narrows it to this one item. Both must
    // be set before the click below, because click() runs the button's handler at once.
    imposta(w, "DaCodiceRiga", codice);
    imposta(w, "AaCodiceRiga", codice);
    if (auto* griglia = w->findChild<QPushButton*>(QStringLiteral("Command1")))
        griglia->click(); // "Visualizza griglia": the lots of this item are there when the window shows
    w->setFocus();
}

void ApreTracciabilita(Globale& ge, const QString& codice) {
    QWidget* w = apre(ge, QStringLiteral("StLotti"), 0, 30);
    if (!w)
        return;
    w->setFocus();
    mostraPagina(w, "SSTab1", 0);
    imposta(w, "ProdottoT", codice);
    imposta(w, "ProdottoR", codice);
}

void ApreTabellaCodici(Globale& ge, const QString& finestra) {
    apre(ge, finestra, 0, 0);
}

} // namespace items
