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
#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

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

bool sfondo(const QMdiSubWindow* sw) {
    return sw->widget() && sw->widget()->objectName().compare(QStringLiteral("Sfondo"), Qt::CaseInsensitive) == 0;
}

// Arranges the child windows in cascade, the one just opened last and on top. Each keeps the size it has (the
// workspace's own cascade would shrink every window to its smallest); the new one takes the size its content asks
// for, and half the workspace at least. All stay within the workspace: a window that does not fit at its step starts
// again from the top left. A maximised or minimised window, and the background, are left where they are.
void cascata(QMdiArea* area, QMdiSubWindow* nuova) {
    const QSize spazio = area->viewport()->size();
    const int passo = std::max(nuova->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, nuova), 20);
    QList<QMdiSubWindow*> finestre;
    for (QMdiSubWindow* sw : area->subWindowList(QMdiArea::CreationOrder))
        if (sw != nuova && sw->isVisible() && !sw->isMaximized() && !sw->isMinimized() && !sfondo(sw))
            finestre << sw;
    if (!nuova->isMaximized())
        finestre << nuova;
    QPoint punto(0, 0);
    for (QMdiSubWindow* sw : finestre) {
        const QSize minima = sw->minimumSizeHint().expandedTo(sw->minimumSize());
        // Lists and trees ask for little room; half the workspace at least shows their content.
        QSize voluta = sw == nuova ? sw->sizeHint().expandedTo(minima).expandedTo(spazio / 2) : sw->size();
        if (punto.x() + minima.width() > spazio.width() || punto.y() + minima.height() > spazio.height())
            punto = QPoint(0, 0);
        voluta = voluta.boundedTo(QSize(spazio.width() - punto.x(), spazio.height() - punto.y())).expandedTo(minima);
        sw->setGeometry(QRect(punto, voluta));
        punto += QPoint(passo, passo);
    }
}

// Grows a child window when its content comes to need more room than it has (a record opened on a page that was
// empty), within the workspace: otherwise the content would be cut at the window's edge. Until the user sizes the
// window, it grows to the room its content asks for, so that a page that scrolls shows its buttons when it can.
class Crescita final : public QObject {
public:
    explicit Crescita(QMdiSubWindow* sw) : QObject(sw), sw_(sw), posta_(sw->size()) { sw->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == sw_ && e->type() == QEvent::LayoutRequest)
            adatta();
        return false;
    }

private:
    void adatta() {
        QMdiArea* area = sw_->mdiArea();
        if (!area || sw_->isMaximized() || sw_->isMinimized())
            return;
        const QSize spazio = area->viewport()->size();
        const QSize minima = sw_->minimumSizeHint().expandedTo(sw_->minimumSize());
        QSize voluta = sw_->size().expandedTo(minima.boundedTo(spazio));
        if (sw_->size() == posta_)
            voluta = voluta.expandedTo(sw_->sizeHint().boundedTo(spazio));
        if (voluta == sw_->size())
            return;
        // Moved up and left only as far as it takes to stay inside the workspace.
        const QPoint punto(std::max(0, std::min(sw_->x(), spazio.width() - voluta.width())),
                           std::max(0, std::min(sw_->y(), spazio.height() - voluta.height())));
        sw_->setGeometry(QRect(punto, voluta));
        posta_ = sw_->size();
    }

    QMdiSubWindow* sw_;
    QSize posta_; // the size this filter or the cascade last gave the window
};

} // namespace

void Globale::mostraDirittiInsufficienti() {
    platform::dialogs().message(QStringLiteral("l'utente ") + UtenteVorelta +
                                    QStringLiteral(" non ha i diritti per questa operazione"),
                                captionPrincipale());
}

bool Globale::dirittiSufficienti(int dirittiX) {
    if (Diritti >= dirittiX)
        return true;
    mostraDirittiInsufficienti();
    return false;
}

bool Globale::AmministratoreDittaAperta() const {
    if (!UtenteAmministratore || DittaAmministratore.isEmpty() || dbx.isEmpty())
        return false;
    const QFileInfo marcata(DittaAmministratore);
    const QFileInfo aperta(dbx);
    return marcata.exists() ? marcata.canonicalFilePath() == aperta.canonicalFilePath()
                            : marcata.absoluteFilePath() == aperta.absoluteFilePath();
}

// ---- menu entries of the windows

void Globale::RegistraVoceForm(const QString& finestra, const quendal::VoceForm& voce) {
    vociForm_[finestra.toUpper()].append(voce);
}

bool Globale::VoceConsentita(const quendal::VoceForm& voce) const {
    return quendal::DirittoVoce(DirittiMenuUtente, voce.voce) && Diritti >= voce.diritti;
}

QList<quendal::VoceForm> Globale::vociForm(const QString& finestra,
                                           const std::function<bool(const quendal::VoceForm&)>& scelta) const {
    QList<quendal::VoceForm> out;
    for (const quendal::VoceForm& v : vociForm_.value(finestra.toUpper()))
        if (!scelta || scelta(v))
            out.append(v);
    return out;
}

bool Globale::unaConsentita(const QList<quendal::VoceForm>& voci) const {
    return voci.isEmpty() ||
           std::any_of(voci.cbegin(), voci.cend(), [this](const quendal::VoceForm& v) { return VoceConsentita(v); });
}

void Globale::RegistraDirittiDa(const QString& finestra, const QStringList& finestre) {
    dirittiDa_.insert(finestra.toUpper(), finestre);
}

QStringList Globale::DirittiDa(const QString& finestra) const {
    return vociForm_.contains(finestra.toUpper()) ? QStringList{} : dirittiDa_.value(finestra.toUpper());
}

bool Globale::DirittiDefiniti(const QString& finestra) const {
    return vociForm_.contains(finestra.toUpper()) || dirittiDa_.contains(finestra.toUpper());
}

QStringList Globale::FormRegistrate() const {
    QStringList nomi = forms_.keys();
    nomi.sort();
    return nomi;
}

bool Globale::finestraPermessa(const QString& finestra, int profondita) const {
    const QString nome = finestra.toUpper();
    if (const auto voci = vociForm_.constFind(nome); voci != vociForm_.constEnd())
        return unaConsentita(*voci);
    const auto da = dirittiDa_.constFind(nome);
    if (da == dirittiDa_.constEnd())
        return DirittiMenuUtente.tutte;
    if (da->isEmpty())
        return true;
    // A chain of borrowed rights is short; a loop in the table grants nothing.
    return profondita < 4 &&
           std::any_of(da->cbegin(), da->cend(), [&](const QString& f) { return finestraPermessa(f, profondita + 1); });
}

bool Globale::FinestraPermessa(const QString& finestra) const {
    return finestraPermessa(finestra, 0);
}

bool Globale::FinestraConsentita(const QString& finestra) {
    if (FinestraPermessa(finestra))
        return true;
    mostraDirittiInsufficienti();
    return false;
}

bool Globale::PaginaConsentita(const QWidget* frm, const QString& tab, int pagina) {
    if (!frm)
        return false;
    const auto voci = vociForm(frm->objectName(), [&](const quendal::VoceForm& v) {
        return v.pagina == pagina && v.tab.compare(tab, Qt::CaseInsensitive) == 0;
    });
    if (unaConsentita(voci))
        return true;
    mostraDirittiInsufficienti();
    return false;
}

void Globale::spegnePagine(QWidget* frm) const {
    // Only turned off: a page the window keeps off for its own reasons stays so.
    for (const quendal::VoceForm& v : vociForm(frm->objectName())) {
        if (v.pagina < 0)
            continue;
        auto* tab = frm->findChild<QTabWidget*>(v.tab);
        const auto stessa = [&](const quendal::VoceForm& w) {
            return w.pagina == v.pagina && w.tab.compare(v.tab, Qt::CaseInsensitive) == 0;
        };
        if (!tab || v.pagina >= tab->count() || unaConsentita(vociForm(frm->objectName(), stessa)))
            continue;
        tab->setTabEnabled(v.pagina, false);
        if (tab->currentIndex() == v.pagina)
            for (int i = 0; i < tab->count(); ++i)
                if (tab->isTabEnabled(i)) {
                    tab->setCurrentIndex(i);
                    break;
                }
    }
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

namespace {
const char* const kHelpContextID = "HelpContextID";
} // namespace

int Globale::HelpContextID(const QWidget* frm) {
    return frm ? frm->property(kHelpContextID).toInt() : 0;
}

bool Globale::ApreForm(QWidget* frm, int helpContId, const QVariant& idatiRtSelezionato, int dirittiX) {
    Q_UNUSED(idatiRtSelezionato);
    // A window of the program requires its own level, whatever level its caller passes.
    auto* figlia = qobject_cast<quendal::FinestraFiglia*>(frm);
    if (!dirittiSufficienti(figlia ? std::max(dirittiX, figlia->Diritti()) : dirittiX))
        return false;
    QMdiArea* area = MdiFrm ? MdiFrm->mdiArea() : nullptr;
    if (!frm || !area)
        return false;
    // What its menu entries ask, whether the menu, a link of another window or a caller by name opens it.
    if (!FinestraConsentita(frm->objectName()))
        return false;
    WaitCursor wait;
    // F1 in the window opens the help of this topic's caller; 0: the window has none of its own.
    frm->setProperty(kHelpContextID, helpContId);
    for (QMdiSubWindow* sw : area->subWindowList()) {
        if (sw->widget() == frm) {
            spegnePagine(frm);
            area->setActiveSubWindow(sw);
            return true;
        }
    }
    if (figlia) {
        figlia->carica();
        if (figlia->aperturaRifiutata())
            return false;
    }
    spegnePagine(frm);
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
    cascata(area, sw);
    new Crescita(sw);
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
    if (!dirittiSufficienti(dirittiX) || !FinestraConsentita(nome)) // refused before the window is built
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
