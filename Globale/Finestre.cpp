// Globale: child windows of the main window, the standard questions and messages, the toolbar's printing keys.
#include "Globale/Globale.h"

#include "Globale/FinestraFiglia.h"
#include "Globale/MainFrame.h"
#include "Globale/SettaControlliHelp.h"
#include "Globale/Tastiera.h"
#include "platform/ChosenPrinter.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTabWidget>
#include <QWidget>

namespace {

// Shown as the widget's own flag says, whether or not its window is on screen yet and whatever page of a tab
// control holds it: a data area left on a page the user moved away from is still open.
bool shown(QWidget* w) {
    return !w->isHidden();
}

using platform::WaitCursor;

QString asText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace

bool Globale::dirittiSufficienti(int dirittiX) {
    if (Diritti >= dirittiX)
        return true;
    platform::dialogs().message(QStringLiteral("l'utente ") + UtenteVorelta +
                                    QStringLiteral(" non ha i diritti per questa operazione"),
                                captionPrincipale());
    return false;
}

void Globale::RegistraForm(const QString& nome, FormFactory factory) {
    forms_.insert(nome.toUpper(), std::move(factory));
}

bool Globale::FormRegistrata(const QString& nome) const {
    return forms_.contains(nome.toUpper());
}

QWidget* Globale::CreaForm(const QString& nome) {
    const auto factory = forms_.constFind(nome.toUpper());
    if (factory == forms_.constEnd())
        return nullptr;
    QWidget* frm = (*factory)();
    if (frm && frm->objectName().isEmpty())
        frm->setObjectName(nome);
    return frm;
}

QWidget* Globale::FormAperta(const QString& nome) const {
    QMdiArea* area = MdiFrm ? MdiFrm->mdiArea() : nullptr;
    if (!area)
        return nullptr;
    for (QMdiSubWindow* sw : area->subWindowList())
        if (sw->widget() && sw->widget()->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return sw->widget();
    return nullptr;
}

bool Globale::ApreForm(QWidget* frm, int helpContId, const QVariant& idatiRtSelezionato, int dirittiX) {
    Q_UNUSED(helpContId);
    Q_UNUSED(idatiRtSelezionato);
    // A window of the program requires its own level, whatever level its caller passes.
    auto* figlia = qobject_cast<quendal::FinestraFiglia*>(frm);
    if (!dirittiSufficienti(figlia ? std::max(dirittiX, figlia->Diritti()) : dirittiX))
        return false;
    QMdiArea* area = MdiFrm ? MdiFrm->mdiArea() : nullptr;
    if (!frm || !area)
        return false;
    WaitCursor wait;
    for (QMdiSubWindow* sw : area->subWindowList()) {
        if (sw->widget() == frm) {
            area->setActiveSubWindow(sw);
            return true;
        }
    }
    if (figlia) {
        figlia->carica();
        if (figlia->aperturaRifiutata())
            return false;
    }
    if (QMdiSubWindow* active = area->currentSubWindow()) {
        if (active->widget() &&
            active->widget()->objectName().compare(QStringLiteral("Sfondo"), Qt::CaseInsensitive) == 0)
            active->close();
    }
    QMdiSubWindow* sw = area->addSubWindow(frm);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    if (figlia)
        figlia->collega(sw);
    frm->show();
    sw->show();
    SettaControlliHelp(*this, frm);
    quendal::AssegnaTastiAlt(frm, quendal::LettereMenu(MdiFrm->window()));
    area->cascadeSubWindows();
    area->setActiveSubWindow(sw);
    quendal::FocusPrimoCampo(frm);
    return true;
}

void SettaControlliHelp(Globale& ge, QWidget* frm) {
    if (!frm)
        return;
    // A help control takes both as its properties "ge" and "Frm"; any other object just carries them unread.
    const QList<QObject*> children = frm->findChildren<QObject*>();
    for (QObject* child : children) {
        if (child->objectName().startsWith(QStringLiteral("QVHELP"), Qt::CaseInsensitive)) {
            child->setProperty("ge", QVariant::fromValue<QObject*>(&ge));
            child->setProperty("Frm", QVariant::fromValue<QObject*>(frm));
        }
    }
}

QWidget* Globale::ApreForm(const QString& nome, int helpContId, const QVariant& idatiRtSelezionato, int dirittiX) {
    if (QWidget* open = FormAperta(nome))
        return ApreForm(open, helpContId, idatiRtSelezionato, dirittiX) ? open : nullptr;
    if (!FormRegistrata(nome)) {
        qWarning("ApreForm: no window class registered as %s", qUtf8Printable(nome));
        return nullptr;
    }
    if (!dirittiSufficienti(dirittiX)) // refused before the window is built
        return nullptr;
    // Built but not loaded: its own level is checked before its loading runs.
    std::unique_ptr<QWidget> frm(CreaForm(nome));
    if (!frm)
        return nullptr;
    if (!ApreForm(frm.get(), helpContId, idatiRtSelezionato, dirittiX))
        return nullptr;
    return frm.release(); // its sub-window owns it now
}

bool Globale::DocAperto(QWidget* sstab2, QTabWidget* sstab1, const QString& frmCaption,
                        const QString& scrittaDocumento) {
    if (!sstab2 || !shown(sstab2))
        return false;
    QString text;
    if (!scrittaDocumento.isEmpty())
        text = scrittaDocumento + QLatin1Char('\n');
    else if (!frmCaption.isEmpty())
        text = QStringLiteral("La finestra \n'") + frmCaption + QStringLiteral("'\n è aperta\n");
    else
        text = QStringLiteral("Documento aperto ");
    text += QStringLiteral("\nsi vuole chiudere senza salvare i dati inseriti o modificati ");
    const auto answer = platform::dialogs().message(text, captionPrincipale(), platform::Buttons::YesNo,
                                                    platform::Icon::Information, 1);
    if (answer != platform::Answer::Yes)
        return true;
    sstab2->hide();
    if (sstab1) {
        sstab1->setCurrentIndex(0);
        sstab1->setTabEnabled(1, false);
    }
    return false;
}

bool Globale::RigaAperta(QWidget* frameRiga, const QString& descrizione, bool chiedoProseguo) {
    if (!frameRiga || !shown(frameRiga))
        return false;
    if (!chiedoProseguo) {
        platform::dialogs().message(QStringLiteral("RIGA ") + descrizione + QStringLiteral(" APERTA"),
                                    captionPrincipale());
        return true;
    }
    const auto answer =
        platform::dialogs().message(QStringLiteral("RIGA ") + descrizione + QStringLiteral(" APERTA : proseguo ?"),
                                    captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None, 1);
    if (answer != platform::Answer::Yes)
        return true;
    frameRiga->hide();
    return false;
}

void Globale::MSGDocMemRegular(const QString& prefisso, const QVariant& documento, const QString& suffisso1,
                               const QString& suffisso2, const QString& suffisso3, const QString& suffisso4) {
    QString text = prefisso + QLatin1Char(' ') + asText(documento) + QStringLiteral(" memorizzato");
    for (const QString& s : {suffisso1, suffisso2, suffisso3, suffisso4})
        if (!s.isEmpty())
            text += QLatin1Char('\n') + s;
    platform::dialogs().message(text, captionPrincipale());
}

void Globale::MSGDocElimRegular(const QString& prefisso, const QVariant& documento, const QString& suffisso) {
    QString text = prefisso + QLatin1Char(' ') + asText(documento) + QStringLiteral(" eliminato");
    if (!suffisso.isEmpty())
        text += QLatin1Char('\n') + suffisso;
    platform::dialogs().message(text, captionPrincipale());
}

// ---- toolbar

QString Globale::StampanteScelta() {
    return platform::chosenPrinter();
}

void Globale::ToolBarClick(const QString& key) {
    if (key.compare(QStringLiteral("stampa videata"), Qt::CaseInsensitive) == 0)
        stampaVideata();
    else if (key.compare(QStringLiteral("imposta stampante"), Qt::CaseInsensitive) == 0)
        impostaStampante();
}

void Globale::impostaStampante() {
    const auto chosen = platform::dialogs().choosePrinter(StampanteScelta());
    if (chosen)
        platform::saveChosenPrinter(*chosen);
}

void Globale::stampaVideata() {
    QMdiArea* area = MdiFrm ? MdiFrm->mdiArea() : nullptr;
    QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
    if (!active)
        return;
    QPrinter printer(QPrinter::HighResolution);
    const QString mancante = platform::applyChosenPrinter(printer);
    if (!mancante.isEmpty()) {
        platform::dialogs().message(mancante, captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const QString nome = printer.outputFormat() == QPrinter::PdfFormat
                             ? platform::choiceLabel(platform::printerChoice(printer))
                             : printer.printerName();
    const auto answer =
        platform::dialogs().message(QStringLiteral("Stampa videata corrente\n") + nome,
                                    QStringLiteral("Stampa videata corrente"), platform::Buttons::OkCancel);
    if (answer != platform::Answer::Ok)
        return;
    const QPixmap image = active->grab();
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::dialogs().message(QStringLiteral("Impossibile stampare su ") + nome, captionPrincipale(),
                                    platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
}
