/*
 * Fills amount pictures from the euro or lire mask, tells whether a company has years in lire, and
 * leads the user to a journal registration. The last asks first, checks the working year, then
 * opens one of two windows and fills in its keys before the opening click. The currency of a
 * picture comes from the working year held in Globale, that of the company from the ANNI table.
 */
#include "Contabilita/shell/EuroLire.h"

#include "Contabilita/shell/SchedaArchivio.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QTabWidget>
#include <QWidget>

namespace shell::EuroLire {

namespace {
// Given by number, so that it does not depend on the encoding the source is read in.
const QChar kSegnaposto(0x00E7); // ç
} // namespace

QString FormatoEuroLire(const QString& figura, bool euro) {
    const QString& maschera = euro ? MascheraEuro : MascheraLire;
    QString out;
    out.reserve(figura.size());
    for (qsizetype i = 0; i < figura.size();) {
        if (figura[i] != kSegnaposto) {
            out += figura[i++];
            continue;
        }
        qsizetype n = 0;
        while (i + n < figura.size() && figura[i + n] == kSegnaposto)
            ++n;
        // Both masks are 16 characters long. A run of 6 becomes "##,###" in euro and "#.###," in
        // lire; a run of 18 becomes two blanks and the whole mask. The output thus keeps the
        // length of the picture, and columns stay aligned.
        if (n <= maschera.size())
            out += maschera.right(n);
        else
            out += QString(n - maschera.size(), QLatin1Char(' ')) + maschera;
        i += n;
    }
    return out;
}

QString FormatoEuroLire(const Globale& ge, const QString& figura) {
    return FormatoEuroLire(figura, ge.Euro);
}

void VediRegistrazioneContabile(Globale& ge, const QString& registro, const QVariant& numeroArticolo,
                                int annoRegistrazione) {
    auto& dlg = platform::dialogs();
    if (dlg.message(QStringLiteral("Vedere la registrazione contabile ?"), QGuiApplication::applicationDisplayName(),
                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // The year is never switched from here: with 2001 as working year, a registration of 1999 only
    // brings up the request to select 1999.
    if (annoRegistrazione != ge.Anno) {
        dlg.message(QStringLiteral("selezionare l'anno ") + QString::number(annoRegistrazione),
                    QGuiApplication::applicationDisplayName());
        return;
    }
    const bool iva = !registro.isEmpty();
    const QString nome = iva ? QStringLiteral("Fatture") : QStringLiteral("Movimenti");
    if (auto* aperta = dynamic_cast<shell::SchedaArchivio*>(ge.FormAperta(nome))) {
        if (ge.DocAperto(aperta->SSTab2(), aperta->SSTab1(), ge.FormAperta(nome)->windowTitle(), {}))
            return;
    }
    // Both windows are accounting: they open with their own level, never to every user.
    QWidget* frm = ge.ApreForm(nome, 0, {}, 99);
    auto* scheda = dynamic_cast<shell::SchedaArchivio*>(frm);
    if (!scheda)
        return;
    if (QTabWidget* tab = scheda->SSTab1())
        tab->setCurrentIndex(0);
    // Only the Fatture window is given a register; like the number, it must be in place before
    // Apri_Click.
    if (iva)
        shell::impostaValoreCampo(frm->findChild<QWidget*>(QStringLiteral("RivaX")), registro);
    shell::impostaValoreCampo(scheda->Rt1(), numeroArticolo);
    scheda->Apri_Click();
    frm->setFocus();
}

bool DittaConLire(Globale& ge) {
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    // A COUNT without grouping returns one row even when no year matches, so the value is read
    // without testing for an empty result.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT COUNT(*) AS n FROM ANNI WHERE Euro = 0"), true);
    const bool lire = rs->value(QStringLiteral("n")).toInt() > 0;
    rs->mClose();
    db->mClose();
    return lire;
}

} // namespace shell::EuroLire
