/*
 * Looks a table name up in a fixed list of windows and opens the one listed on a given code. An
 * already open window is first offered to DocAperto; if that does not settle the matter, the
 * window is closed and a new one opened. The new window is then driven through its SchedaArchivio
 * interface: first tab, code into the look-up field, opening click, focus.
 */
#include "Contabilita/shell/ApreFormDaEvLibero.h"

#include "Contabilita/shell/SchedaArchivio.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Globale/Globale.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>
#include <array>

namespace shell::ApreFormDaEvLibero {

namespace {

// The first column must be in capitals, because archivioDi capitalises only the name it is given.
// The list lives as long as the program, so the row pointers handed out stay valid.
const std::array<ArchivioDaCampo, 13> kArchivi = {{
    {QStringLiteral("CLIENTI"), QStringLiteral("Clienti"), 30},
    {QStringLiteral("FORNITORI"), QStringLiteral("Fornitori"), 30},
    {QStringLiteral("CODICIPAGAMENTO"), QStringLiteral("CodiciPagamento"), 99},
    {QStringLiteral("CONTI"), QStringLiteral("Conti"), 99},
    {QStringLiteral("CAUSALI"), QStringLiteral("Causali"), 99},
    {QStringLiteral("CODICIIVA"), QStringLiteral("CodiciIva"), 99},
    {QStringLiteral("BANCHE"), QStringLiteral("Banche"), 99},
    {QStringLiteral("CODICIRIGA"), QStringLiteral("CodiciRiga"), 30},
    {QStringLiteral("ORDINIFOR"), QStringLiteral("OrdiniFor"), 30},
    {QStringLiteral("ORDINICLI"), QStringLiteral("OrdiniCli"), 50},
    {QStringLiteral("DISTINTABASE"), QStringLiteral("DistintaBase"), 30},
    {QStringLiteral("CATEGORIECESPITI"), QStringLiteral("CategorieCespiti"), 99},
    {QStringLiteral("CATEGORIE"), QStringLiteral("Categorie"), 99},
}};

} // namespace

const ArchivioDaCampo* archivioDi(const QString& nomeTabella) {
    const QString nome = nomeTabella.toUpper();
    for (const ArchivioDaCampo& a : kArchivi)
        if (a.tabella == nome)
            return &a;
    return nullptr;
}

void ApreArchivioDaEvLibero(Globale& ge, const QString& nomeTabella, const QVariant& codiceDaAprire) {
    const ArchivioDaCampo* archivio = archivioDi(nomeTabella);
    if (!archivio)
        return;
    if (QPointer<QWidget> aperta = ge.FormAperta(archivio->finestra)) {
        if (auto* scheda = dynamic_cast<shell::SchedaArchivio*>(aperta.data())) {
            if (ge.DocAperto(scheda->SSTab2(), scheda->SSTab1(), aperta->windowTitle(), {}))
                return;
        }
        // Reopened, never reused: a search or filter state of the old window must not carry over. Its own
        // closing steps may refuse, and then it stays.
        auto* sub = qobject_cast<QMdiSubWindow*>(aperta->parentWidget());
        // Deleted at once rather than left to the event loop, so the old window is gone before
        // ApreForm runs.
        if (sub && sub->close())
            delete sub;
    }
    QWidget* frm = ge.ApreForm(archivio->finestra, 0, {}, archivio->diritti);
    auto* scheda = dynamic_cast<shell::SchedaArchivio*>(frm);
    // Also covers a null result from ApreForm, since the cast of a null pointer is null.
    if (!scheda)
        return;
    if (QTabWidget* tab = scheda->SSTab1())
        tab->setCurrentIndex(0);
    shell::impostaValoreCampo(scheda->Rt1(), codiceDaAprire);
    // Apri_Click takes no argument, so the code has to be in the field before it is called.
    scheda->Apri_Click();
    frm->setFocus();
}

} // namespace shell::ApreFormDaEvLibero
