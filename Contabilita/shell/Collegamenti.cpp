#include "Contabilita/shell/Collegamenti.h"

#include "Globale/Globale.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace shell::Collegamenti {

namespace {

// Read with its case kept: addresses are case-sensitive.
QString supporto(const Globale& ge, const char* chiave) {
    const platform::IniFile ini(platform::findPath(ge.DirIni + QStringLiteral("/Ini/Ini.ini")));
    return ini.read(QStringLiteral("Supporto"), QString::fromLatin1(chiave)).trimmed();
}

QString nelProgramma(const Globale& ge, const QString& relativo) {
    return platform::findPath(ge.AppPath + QLatin1Char('/') + relativo);
}

} // namespace

QString Manuale(const Globale& ge) {
    return nelProgramma(ge, QStringLiteral("QvHelpPdf/Vorelta-QvHelp.pdf"));
}

QString GuidaRapida(const Globale& ge) {
    return nelProgramma(ge, QStringLiteral("QvHelpPdf/ZZGeneral-QvHelp1.pdf"));
}

QString ManualeContabilita(const Globale& ge) {
    return nelProgramma(ge, QStringLiteral("ManualeContabilita.CHM"));
}

QString SitoWeb(const Globale& ge) {
    return supporto(ge, "Sito");
}

QString VideoCorso(const Globale& ge) {
    QString sito = SitoWeb(ge);
    if (sito.isEmpty())
        return {};
    while (sito.endsWith(QLatin1Char('/')))
        sito.chop(1);
    return sito + QStringLiteral("/VideoCorso/base.asp");
}

QString EmailAssistenza(const Globale& ge) {
    return supporto(ge, "Email");
}

QString TelefonoAssistenza(const Globale& ge) {
    return supporto(ge, "Telefono");
}

QLabel* Etichetta(QWidget* parent, const char* nome, const QString& testo) {
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">") + testo.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextFormat(Qt::RichText);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void Apre(Globale& ge, QWidget* owner, const QString& target) {
    const QString t = target.trimmed();
    if (t.isEmpty() || t == QLatin1String("mailto:")) {
        platform::dialogs().message(
            QStringLiteral("Indirizzo non impostato: vedere la sezione Supporto del file Ini.ini"),
            ge.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const bool indirizzo = t.contains(QStringLiteral("://")) || t.startsWith(QStringLiteral("mailto:"));
    if (!indirizzo && !QFileInfo(t).isFile()) {
        platform::dialogs().message(QStringLiteral("Il file ") + QDir::toNativeSeparators(t) +
                                        QStringLiteral(" non è stato trovato"),
                                    ge.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    ge.OpenFileForModify(owner, t);
}

void ApreManualeContabilita(Globale& ge, QWidget* owner) {
    const QString domanda =
        QStringLiteral("Manuale dedicato alla parte contabile del programma: con dettagli utili per la maggior parte "
                       "delle operazioni come fatture attive e passive, pagamenti, incassi, registrazione paghe e "
                       "stipendi, interessi c/c bancario, apertura e chiusura conti... \n\napro il manuale di "
                       "contabilità adesso");
    if (platform::dialogs().message(domanda, ge.captionPrincipale(), platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    Apre(ge, owner, ManualeContabilita(ge));
}

} // namespace shell::Collegamenti
