/*
 * Builds the data page of the VAT codes archive on top of FinestraArchivio and adds one rule to
 * the common code checks: CampoElenco must be blank or a whole number from 0 to 4. The window
 * description and the page layout are set up in the constructor, while creaRegole supplies the
 * rules object for a given database. CampoElencoValido is shared by the field's focus handler and
 * by the check on saving, so both accept the same values.
 */
#include "Contabilita/vatcodes/CodiciIva.h"

#include "OCX/IDati/IDati.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace vatcodes {

namespace {

// Key of the value in the typed record; it has to match the name given to the field in the
// constructor, or the rule would look at an absent value and accept it as blank.
const QString kCampoElenco = QStringLiteral("CampoElenco");

windows::FinestraArchivio::Descrizione descrizioneCodiciIva() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("CodiciIva");
    d.caption = QStringLiteral("Archivio Codici Iva (nuovo)");
    d.tabella = QStringLiteral("CodiciIva");
    d.nuovo = QStringLiteral("nuovo codice iva");
    d.prefisso = QStringLiteral("codice iva ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.help = d.helpDati = true;
    return d;
}

} // namespace

bool CampoElencoValido(const QVariant& v) {
    // An empty field is 0: the code stays out of the list.
    bool ok = true;
    // Text is trimmed before conversion, so " 3 " is valid, while "7", "-1", "2.5" and "abc" are
    // refused: the first two by the range, the others because toInt clears ok.
    const int n = v.isNull() || v.toString().trimmed().isEmpty() ? 0 : v.toString().trimmed().toInt(&ok);
    return ok && n >= 0 && n <= kCampoElencoMax;
}

RegoleCodiciIva::RegoleCodiciIva(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("CodiciIva")) {}

windows::Esito RegoleCodiciIva::controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    // The common checks run first and their refusal is returned unchanged, so the user sees one
    // message at a time.
    if (windows::Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
        return e;
    // The field itself keeps the focus on a wrong value; a save must not store one either.
    if (!CampoElencoValido(digitata.value(kCampoElenco)))
        return windows::Rifiuto{QStringLiteral("Campo per elenchi fatture: indicare un valore da 0 a 4")};
    return {};
}

CodiciIva::CodiciIva(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneCodiciIva(), parent) {
    pagina0()->addStretch(1);
    QWidget* pagina = paginaDati();
    auto* l = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "cod", QStringLiteral("Codice"));
    cod->setMaiuscolo(true);
    // The widget is named "cod" but the column is "Cod", so the field name is set explicitly.
    cod->setNomeCampoField(QStringLiteral("Cod"));
    cod->setMaxLength(10);
    l->addWidget(cod);
    IDati* descrizione = windows::campoDati(pagina, "Descrizione", QStringLiteral("Descrizione"));
    descrizione->setMaxLength(60);
    l->addWidget(descrizione);
    // The rates keep the decimals a stored code has (a compensation rate of 7.3 stays 7.3).
    l->addWidget(windows::campoDati(pagina, "Perc", QStringLiteral("Percentuale IVA"), 2));
    l->addWidget(windows::campoDati(pagina, "PercInd", QStringLiteral("Percent.Indetraibile"), 2));
    IDati* scorporo = windows::campoDati(pagina, "Scorporo", QStringLiteral("Scorporo"));
    scorporo->setMaxLength(10);
    l->addWidget(scorporo);
    l->addWidget(windows::campoDati(pagina, "Ventilazione", QStringLiteral("Ventilazione"), 16));
    IDati* note = windows::campoDati(pagina, "Note", QStringLiteral("Note"), 14);
    // Room for about forty characters in the field's current font.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    l->addWidget(note);

    auto* frame = new QGroupBox(QStringLiteral("elenchi clienti e fornitori"), pagina);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* lf = new QHBoxLayout(frame);
    IDati* elenco = windows::campoDati(frame, "CampoElenco", QStringLiteral("Campo per elenchi fatture"), 10);
    lf->addWidget(elenco);
    auto* valori = new QLabel(QStringLiteral("0= non stampa in elenco\n1= operazioni imponibili\n"
                                             "2= operazioni non imponibili\n3 = operazioni esenti\n"
                                             "4 = Imponibile con IVA non esposta in fattura"),
                              frame);
    lf->addWidget(valori, 1);
    l->addWidget(frame);
    l->addStretch(1);

    // A value outside 0-4 keeps the focus in the field, without a message.
    connect(elenco, &IDati::LostFocus, this, [elenco] {
        // The focus is taken back through the event loop, after the current focus change has
        // finished. Passing elenco as context drops the call if the field is destroyed first.
        if (!CampoElencoValido(elenco->Value()))
            QTimer::singleShot(0, elenco, [elenco] { elenco->SetFocus(); });
    });
}

std::unique_ptr<windows::RegoleCodici> CodiciIva::creaRegole(Mdb& db) {
    return std::make_unique<RegoleCodiciIva>(ge_, db);
}

} // namespace vatcodes
