/*
 * Builds the form for one due date and moves its data both ways between the widgets and a
 * Scadenza. The constructor creates and lays out the fields; ImpostaArchivi then points the
 * look-ups at their databases and sets how the lire amounts show. Carica writes a record into the
 * fields, and Digitata reads them back over a copy of a base record, so values that have no
 * editable field survive the round trip. The two run through the same columns: a field added to
 * one normally belongs in the other, or its edits are lost. Nothing here checks or saves.
 */
#include "Contabilita/duedates/CampiScadenza.h"

#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/shell/Campi.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace duedates {

using shell::nuovaRicerca;
using shell::nuovoCampo;

namespace {

// Wraps the amount as a Money inside the QVariant, the same type that importo() asks for, so an
// amount goes into a field and comes back without passing through text or a double.
QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

// QVariant::value returns a default-constructed Money when the field's value cannot be converted
// to one, so reading never fails here.
Money importo(const IDati* f) {
    return f->Value().value<Money>();
}

// An invalid QVariant becomes an empty string, so a look-up with nothing chosen reads as "".
QString testo(const Rt* f) {
    return f->Value().toString();
}

} // namespace

// Qt parents own what is created here: the fields and frames go with this widget, and the raw
// member pointers must not be deleted. The look-ups have no database until ImpostaArchivi is
// called.
CampiScadenza::CampiScadenza(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CampiScadenza"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    Numero = nuovoCampo(this, "Numero", QStringLiteral("numero"), 13);
    // Shown but not editable: the number reaches the field through Carica, and Digitata takes it
    // from the base record instead of from here.
    Numero->setEnabled(false);
    CFP = nuovaRicerca(this, "CFP", QStringLiteral("cf"), QStringLiteral("select * from CFP where cod<>'P'"));
    // The user cannot change the side here, yet Digitata does read it back, so a new due date
    // needs its CFP set through Carica first.
    CFP->setEnabled(false);
    // Starts on the customers; ImpostaLato changes both the view and the caption when the side is
    // known.
    Conto = nuovaRicerca(this, "Conto", QStringLiteral("Cliente"), QStringLiteral("ZClienti"),
                         {.descr1 = QStringLiteral("RAGSOC1")});
    Conto->setGeneraEventoLibero(QStringLiteral("archivio clienti/fornitori"));
    Tipo = nuovaRicerca(this, "Tipo", QStringLiteral("Tipo"), QStringLiteral("TipiPagamento"));
    Stato = nuovaRicerca(this, "Stato", QStringLiteral("Stato"), QStringLiteral("StatoScadenze"));
    Pagamento = nuovaRicerca(this, "Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"));
    Pagamento->setGeneraEventoLibero(QStringLiteral("archivio codici pagamento"));
    Dt = nuovoCampo(this, "Dt", QStringLiteral("Data scadenza"), 11);
    ImportoE = nuovoCampo(this, "ImportoE", QStringLiteral("Importo"), 2);
    // The two lire amounts start with type 0; ImpostaArchivi may change them to 2, the type
    // ImportoE has from the start.
    Importo = nuovoCampo(this, "Importo", QStringLiteral("(Lire)"), 0);
    ImportoPagato = nuovoCampo(this, "ImportoPagato", QStringLiteral("(Lire)"), 0);
    Descrizione = nuovoCampo(this, "Descrizione", QStringLiteral("Descrizione"), 12, {.lunghezza = 64});
    Anticipo = nuovoCampo(this, "Anticipo", QStringLiteral("Anticipo"), 16);
    RegContEffettuata = nuovoCampo(this, "RegContEffettuata", QStringLiteral("Reg.Contab.Effettuata"), 16);
    Banca = nuovoCampo(this, "Banca", QStringLiteral("Banca"), 12, {.lunghezza = 50});
    Abi = nuovoCampo(this, "Abi", QStringLiteral("Abi"), 12, {.lunghezza = 5});
    CAB = nuovoCampo(this, "CAB", QStringLiteral("CAB"), 12, {.lunghezza = 5});
    // The last widget of each row advances riga. The loose fields take rows 0 to 4 and the three
    // frames rows 5, 6 and 7, so a row inserted above moves the rest down by itself.
    int riga = 0;
    g->addWidget(Numero, riga, 0);
    g->addWidget(CFP, riga, 1);
    g->addWidget(Conto, riga++, 2, 1, 2);
    g->addWidget(Tipo, riga, 0);
    g->addWidget(Stato, riga, 1);
    g->addWidget(Pagamento, riga++, 2, 1, 2);
    g->addWidget(Dt, riga, 0);
    g->addWidget(ImportoE, riga, 1);
    g->addWidget(Importo, riga, 2);
    g->addWidget(ImportoPagato, riga++, 3);
    g->addWidget(Descrizione, riga, 0, 1, 2);
    g->addWidget(Anticipo, riga, 2);
    g->addWidget(RegContEffettuata, riga++, 3);
    g->addWidget(Banca, riga, 0, 1, 2);
    g->addWidget(Abi, riga, 2);
    g->addWidget(CAB, riga++, 3);

    FrameDocumento = new QGroupBox(
        QStringLiteral("estremi registrazione contabile della fattura che ha generato la scadenza"), this);
    FrameDocumento->setObjectName(QStringLiteral("Frame1"));
    // This layout and LayoutPagamento are public members, so the window that holds the form can
    // place further widgets inside these frames; the layout of FrameRiba stays local.
    LayoutDocumento = new QGridLayout(FrameDocumento);
    NFat = nuovoCampo(FrameDocumento, "NFat", QStringLiteral("n. e data fatt."), 13);
    DtFat = nuovoCampo(FrameDocumento, "DtFat", QStringLiteral("data fatt."), 11);
    PrimaScad = nuovoCampo(FrameDocumento, "PrimaScad", QStringLiteral("scad."), 10);
    Ultimascad = nuovoCampo(FrameDocumento, "Ultimascad", QStringLiteral("di"), 10);
    NProt = nuovoCampo(FrameDocumento, "NProt", QStringLiteral("n.prot."), 13);
    Riva = nuovaRicerca(FrameDocumento, "Riva", QStringLiteral("registro Iva"), QStringLiteral("RegistriIva"));
    Articolo = nuovoCampo(FrameDocumento, "Articolo", QStringLiteral("n.art."), 13);
    Anno = nuovoCampo(FrameDocumento, "Anno", QStringLiteral("anno"), 10);
    TipoDoc = nuovaRicerca(FrameDocumento, "TipoDoc", QStringLiteral("tipo doc."),
                           QStringLiteral("select * from tipifatturecli "));
    LayoutDocumento->addWidget(NFat, 0, 0);
    LayoutDocumento->addWidget(DtFat, 0, 1);
    LayoutDocumento->addWidget(PrimaScad, 0, 2);
    LayoutDocumento->addWidget(Ultimascad, 0, 3);
    LayoutDocumento->addWidget(NProt, 1, 0);
    LayoutDocumento->addWidget(Riva, 1, 1);
    LayoutDocumento->addWidget(Articolo, 1, 2);
    LayoutDocumento->addWidget(Anno, 1, 3);
    LayoutDocumento->addWidget(TipoDoc, 2, 0, 1, 2);
    g->addWidget(FrameDocumento, riga++, 0, 1, 4);

    FramePagamento = new QGroupBox(QStringLiteral("estremi pagamento "), this);
    FramePagamento->setObjectName(QStringLiteral("FrameEstrPag"));
    LayoutPagamento = new QGridLayout(FramePagamento);
    ImportoPagatoE = nuovoCampo(FramePagamento, "ImportoPagatoE", QStringLiteral("Importo"), 2);
    DtPag = nuovoCampo(FramePagamento, "DtPag", QStringLiteral("Data"), 11);
    LayoutPagamento->addWidget(ImportoPagatoE, 0, 0);
    LayoutPagamento->addWidget(DtPag, 0, 1);
    g->addWidget(FramePagamento, riga++, 0, 1, 4);

    FrameRiba = new QGroupBox(QStringLiteral("dati riba (solo se tipo=03)"), this);
    FrameRiba->setObjectName(QStringLiteral("FrameRiba"));
    auto* fr = new QGridLayout(FrameRiba);
    BancaPresentaz = nuovaRicerca(FrameRiba, "BancaPresentaz", QStringLiteral("banca presentaz."),
                                  QStringLiteral("Banche"), {.descr1 = QStringLiteral("Nome")});
    DtPres = nuovoCampo(FrameRiba, "DtPres", QStringLiteral("data"), 11);
    Ndistinta = nuovoCampo(FrameRiba, "Ndistinta", QStringLiteral("n.distinta"), 13);
    fr->addWidget(BancaPresentaz, 0, 0);
    fr->addWidget(DtPres, 0, 1);
    fr->addWidget(Ndistinta, 0, 2);
    g->addWidget(FrameRiba, riga++, 0, 1, 4);
    // By now riga is 8, an empty row: it takes the spare height, which keeps the fields together
    // at the top.
    g->setRowStretch(riga, 1);
}

// Stato and BancaPresentaz look up in the due-date database, the other six in the accounting one.
// A look-up added to the form must join one of the two lists.
void CampiScadenza::ImpostaArchivi(const QString& contabilita, const QString& scadenzario, bool euro, bool conLire) {
    for (Rt* r : {CFP, Conto, Tipo, Riva, Pagamento, TipoDoc})
        r->setDatabaseName(contabilita);
    for (Rt* r : {Stato, BancaPresentaz})
        r->setDatabaseName(scadenzario);
    for (IDati* f : {Importo, ImportoPagato}) {
        f->setTipo(euro ? 2 : 0);
        // Hiding does not empty the fields: Digitata still reads both amounts, so a loaded record
        // keeps its lire values even where they are not shown.
        f->setVisible(conLire);
    }
}

// "F" and "f" both select the suppliers; any other value, an empty one included, falls back to the
// customers.
void CampiScadenza::ImpostaLato(const QString& cfp) {
    const bool fornitori = cfp.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    Conto->setRecordSource(fornitori ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti"));
    Conto->setCaption(fornitori ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
}

// The look-up may have no description label, in which case the name is empty.
QString CampiScadenza::RagioneSociale() const {
    return Conto->Descrizione() ? Conto->Descrizione()->text() : QString();
}

void CampiScadenza::Carica(const Scadenza& s) {
    // The side comes first, so that Conto already points at the right view when its code is set a
    // few lines below. With CFP "F", the code would otherwise be set while the field still pointed
    // at the customers.
    ImpostaLato(s.CFP);
    Numero->setValue(s.Numero);
    CFP->setValue(s.CFP);
    Conto->setValue(s.Conto);
    // The field takes the date alone; a time of day in s.Dt is not shown and does not come back
    // from Digitata.
    Dt->setValue(s.Dt.date());
    ImportoE->setValue(soldi(s.ImportoE));
    Importo->setValue(soldi(s.Importo));
    ImportoPagato->setValue(soldi(s.ImportoPagato));
    Descrizione->setValue(s.Descrizione);
    Tipo->setValue(s.Tipo);
    Stato->setValue(s.Stato);
    Pagamento->setValue(s.Pagamento);
    Anticipo->setValue(s.Anticipo);
    RegContEffettuata->setValue(s.RegContEffettuata);
    Banca->setValue(s.Banca);
    Abi->setValue(s.Abi);
    CAB->setValue(s.CAB);
    NFat->setValue(s.NFat);
    DtFat->setValue(s.DtFat);
    PrimaScad->setValue(s.PrimaScad);
    Ultimascad->setValue(s.Ultimascad);
    NProt->setValue(s.NProt);
    Riva->setValue(s.Riva);
    Articolo->setValue(s.Articolo);
    Anno->setValue(s.Anno);
    TipoDoc->setValue(s.TipoDoc);
    ImportoPagatoE->setValue(soldi(s.ImportoPagatoE));
    DtPag->setValue(s.DtPag);
    BancaPresentaz->setValue(s.BancaPresentaz);
    DtPres->setValue(s.DtPres);
    Ndistinta->setValue(s.Ndistinta);
}

// Starting from a copy of `base` keeps Numero and whatever else the form does not read. Pass the
// record that was loaded, so that the result still carries its number. Neither `base` nor the
// fields are changed.
Scadenza CampiScadenza::Digitata(const Scadenza& base) const {
    Scadenza s = base;
    s.CFP = testo(CFP);
    s.Conto = testo(Conto);
    // With a valid date and a null time Qt uses midnight: a due date loaded as 15 March 10:30
    // returns as 15 March 00:00, so comparing it with the loaded record can show a difference
    // nobody typed. An empty date gives an invalid QDateTime.
    s.Dt = QDateTime(Dt->Value().toDate(), QTime());
    s.ImportoE = importo(ImportoE);
    s.Importo = importo(Importo);
    s.ImportoPagato = importo(ImportoPagato);
    s.Descrizione = Descrizione->Value().toString();
    s.Tipo = testo(Tipo);
    s.Stato = testo(Stato);
    s.Pagamento = testo(Pagamento);
    s.Anticipo = Anticipo->Value().toBool();
    s.RegContEffettuata = RegContEffettuata->Value().toBool();
    s.Banca = Banca->Value().toString();
    s.Abi = Abi->Value().toString();
    s.CAB = CAB->Value().toString();
    // For this and the other whole numbers, toInt gives 0 when the value is empty or not a number,
    // so 0 and "not filled in" look the same to the caller.
    s.NFat = NFat->Value().toInt();
    s.DtFat = DtFat->Value().toDate();
    s.PrimaScad = PrimaScad->Value().toInt();
    s.Ultimascad = Ultimascad->Value().toInt();
    s.NProt = NProt->Value().toInt();
    s.Riva = testo(Riva);
    s.Articolo = Articolo->Value().toInt();
    s.Anno = Anno->Value().toInt();
    s.TipoDoc = testo(TipoDoc);
    s.ImportoPagatoE = importo(ImportoPagatoE);
    // An empty field gives a null QDate, which is how a missing payment date leaves the form.
    s.DtPag = DtPag->Value().toDate();
    s.BancaPresentaz = testo(BancaPresentaz);
    s.DtPres = DtPres->Value().toDate();
    s.Ndistinta = Ndistinta->Value().toInt();
    return s;
}

} // namespace duedates
