/*
 * Prepares the heading lines of a company's registers and prints them on a run of numbered pages.
 * intestazioneDitta fills only the lines, from the config section of the company's settings, so
 * the page range and the year must be set before StampaIntestazioneRegistri is called. Printing
 * builds the line patterns once, then fills their fields again for each page.
 */
#include "Contabilita/company/IntestazioneRegistri.h"

#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/WaitCursor.h"

namespace company {

namespace {

QString dollari(int n) {
    return QString(n, u'$');
}

} // namespace

IntestazioneRegistri intestazioneDitta(Globale& ge) {
    const auto leggi = [&ge](const char* chiave) {
        return ge.readinifile(QStringLiteral("config"), QLatin1String(chiave), ge.dbx);
    };
    IntestazioneRegistri d;
    // Cut to 60 characters, the width of the field that the print patterns reserve for a heading
    // line.
    d.righe[0] = (leggi("RagSoc1") + u' ' + leggi("RagSoc2")).left(60);
    d.righe[1] = (leggi("Indirizzo") + u' ' + leggi("Localita")).left(60);
    d.righe[2] = (QStringLiteral("Partita IVA") + leggi("Piva")).left(60);
    d.righe[3] = QStringLiteral("digitare qui l'intestazione (p.es. REGISTRO IVA VENDITE)");
    return d;
}

void StampaIntestazioneRegistri(Globale& ge, const IntestazioneRegistri& d) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    // Declining here leaves before the job is opened, so there is nothing to close.
    if (!lavoro.conferma())
        return;
    platform::WaitCursor attesa;
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.setNumerazionePagine(false);
    mpu.Apri(0, 0);
    const QString riga = shell::EuroLire::FormatoEuroLire(ge, QString(126, u'-'));
    const QString prima = shell::EuroLire::FormatoEuroLire(ge, QString(6, u' ') + dollari(60) + QString(25, u' ') +
                                                                   QStringLiteral("Anno/pag. ") + dollari(4) + u'/' +
                                                                   dollari(6) + QString(13, u' '));
    const QString altre = shell::EuroLire::FormatoEuroLire(ge, QString(6, u' ') + dollari(60) + u' ');
    // A plain int counter: the last page number of the range can be the highest a page field holds.
    for (int p = d.daPagina; p <= d.aPagina; ++p) {
        mpu.MPUVP(riga, 0, 0, true);
        // Values go in by field number before the pattern is printed: 1 is the heading, 2 the
        // year, 3 the page.
        mpu.ValoreCampo(1, d.righe[0]);
        mpu.ValoreCampo(2, QString::number(d.anno));
        mpu.ValoreCampo(3, QString::number(p));
        mpu.MPUVP(prima, 0, 0, true);
        for (int r = 1; r < 4; ++r) {
            mpu.ValoreCampo(1, d.righe[r]);
            mpu.MPUVP(altre, 0, 0, true);
        }
        mpu.MPUVP(riga, 0, 0, true);
        // The break comes only between pages, so no blank sheet follows the last: 5 to 7 gives
        // three pages and two breaks.
        if (p < d.aPagina)
            mpu.NewPage();
    }
    mpu.EndDoc();
}

} // namespace company
