/*
 * Works out where the help documents and the support contacts are, and opens them on request.
 * Documents are paths under the program folder, and Apre opens one only if it exists as a file.
 * Contacts are read from the Supporto section, and ApreIndirizzo opens one only after
 * IndirizzoAmmesso has accepted its form. Both ways end in OpenFileForModify, so the checks before
 * that call decide what reaches it.
 */
#include "Contabilita/shell/Collegamenti.h"

#include "Globale/Globale.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace shell::Collegamenti {

namespace {

// Read with its case kept: addresses are case-sensitive.
QString supporto(const Globale& ge, const char* chiave) {
    // The file is opened anew on each call and nothing is kept here. Trimming makes a value of
    // blanks count as empty, which the callers test for.
    const platform::IniFile ini(platform::findPath(ge.DirIni + QStringLiteral("/Ini/Ini.ini")));
    return ini.read(QStringLiteral("Supporto"), QString::fromLatin1(chiave)).trimmed();
}

// Gives a path only and does not report a missing document; that is left to Apre.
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
    // Without this an unset site would give the bare page path, and ApreIndirizzo would refuse it
    // as a wrong address instead of saying that none is set.
    if (sito.isEmpty())
        return {};
    // Every closing slash goes, so a site ending in "//" is still joined to the page by a single
    // one.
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
    // The "#" target is a placeholder: it makes the text a link, so that linkActivated is emitted,
    // while the receiver decides what to open. The text is escaped so that "&" or "<" shows as
    // written instead of being read as rich text.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">") + testo.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextFormat(Qt::RichText);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void Apre(Globale& ge, QWidget* owner, const QString& target) {
    const QString t = target.trimmed();
    // isFile is false for a folder and for an empty path as well, so these get the same message as
    // a missing document.
    if (!QFileInfo(t).isFile()) {
        platform::dialogs().message(QStringLiteral("Il file ") + QDir::toNativeSeparators(t) +
                                        QStringLiteral(" non è stato trovato"),
                                    ge.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    ge.OpenFileForModify(owner, t);
}

bool IndirizzoAmmesso(const QString& indirizzo) {
    const QString t = indirizzo.trimmed();
    // What the desktop is handed as an address rather than as a file.
    const bool mail = t.startsWith(QStringLiteral("mailto:"));
    if (!mail && !t.contains(QStringLiteral("://")) && !t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return false;
    const QUrl url = QUrl::fromUserInput(t);
    if (!url.isValid())
        return false;
    if (mail) {
        // A recipient is required: "mailto:?subject=x" has an empty path and is refused.
        if (url.scheme() != QLatin1String("mailto") || url.path().isEmpty())
            return false;
        // A mail program may attach a file that a parameter names.
        static const QStringList parametri{QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                           QStringLiteral("bcc")};
        const auto voci = QUrlQuery(url).queryItems();
        // An address without parameters passes, as all_of is true for an empty list. One unlisted
        // name is enough to refuse the whole address, whatever the others are.
        return std::all_of(voci.cbegin(), voci.cend(),
                           [](const auto& v) { return parametri.contains(v.first, Qt::CaseInsensitive); });
    }
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && !url.host().isEmpty();
}

void ApreIndirizzo(Globale& ge, QWidget* owner, const QString& indirizzo) {
    const QString t = indirizzo.trimmed();
    // A bare "mailto:" is what an empty mail setting gives once the scheme is put before it, so it
    // is told as not set rather than as refused.
    if (t.isEmpty() || t == QLatin1String("mailto:")) {
        platform::dialogs().message(
            QStringLiteral("Indirizzo non impostato: vedere la sezione Supporto del file Ini.ini"),
            ge.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (!IndirizzoAmmesso(t)) {
        platform::dialogs().message(QStringLiteral("L'indirizzo ") + t +
                                        QStringLiteral(" della sezione Supporto del file Ini.ini non viene aperto: "
                                                       "sono ammessi solo indirizzi web (http, https) e di posta "
                                                       "elettronica (mailto)"),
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
    // Anything but a Yes, such as a closed dialog, opens nothing.
    if (platform::dialogs().message(domanda, ge.captionPrincipale(), platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    Apre(ge, owner, ManualeContabilita(ge));
}

} // namespace shell::Collegamenti
