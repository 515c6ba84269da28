/*
 * Lets the user choose the options of the journal book, prints it through StampaGiornale and,
 * after a Yes, records the print as final. Form_Load opens the company database and fills the
 * fields, then opzioni() reads them back into one OpzioniGiornale, which Stampa_Click uses for
 * both printing and recording. The database stays open until Form_QueryUnload, so a print must
 * fall between the two. The layout, the margin and the order are written to the ini file as they
 * change, without waiting for Conferma.
 */
#include "Contabilita/journal/StGiornale.h"

#include "Contabilita/journal/StampaGiornale.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace journal {

using shell::nuovoCampo;

StGiornale::StGiornale(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("StGiornale"));
    setWindowTitle(QStringLiteral("Stampa Libro Giornale"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* f = new QVBoxLayout(frame);
    auto* rigaAnno = new QHBoxLayout;
    anno_ = nuovoCampo(frame, "Anno", QStringLiteral("Anno / N.prima pagina"), 10);
    daPag_ = nuovoCampo(frame, "DaPag", QString(), 10);
    rigaAnno->addWidget(anno_);
    rigaAnno->addWidget(new QLabel(QStringLiteral("/"), frame));
    rigaAnno->addWidget(daPag_);
    f->addLayout(rigaAnno);
    daArticolo_ = nuovoCampo(frame, "DaArticolo", QStringLiteral("Dall'Articolo n."), 10);
    daDt_ = nuovoCampo(frame, "DaDt", QStringLiteral("Dalla data"), 11);
    aaDt_ = nuovoCampo(frame, "AaDt", QStringLiteral("Alla data"), 11);
    stampaNArticolo_ = nuovoCampo(frame, "StampaNArticolo", QStringLiteral("Stampo numeri articolo"), 16);
    for (IDati* c : {daArticolo_, daDt_, aaDt_, stampaNArticolo_})
        f->addWidget(c);
    // The text print's own options, hidden while the template print is chosen.
    frame2_ = new QGroupBox(frame);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2_);
    intesto_ = nuovoCampo(frame2_, "Intesto", QStringLiteral("Intesto e numero le pagine"), 16);
    stampaCompatta_ = nuovoCampo(frame2_, "StampaCompatta", QStringLiteral("Stampa Compatta"), 16);
    f2->addWidget(intesto_);
    f2->addWidget(stampaCompatta_);
    f->addWidget(frame2_);
    f->addWidget(new QLabel(QStringLiteral("ordinamento movimenti per :"), frame));
    perArticolo_ = new QRadioButton(QStringLiteral("data + n.articolo"), frame);
    perArticolo_->setObjectName(QStringLiteral("PerArticolo"));
    perFat_ = new QRadioButton(QStringLiteral("data+tipo movimento (fatt.acquisti,vendita,mov.non iva)"), frame);
    perFat_->setObjectName(QStringLiteral("PerFat"));
    f->addWidget(perArticolo_);
    f->addWidget(perFat_);
    auto* frameGrafico = new QGroupBox(frame);
    frameGrafico->setObjectName(QStringLiteral("FrameStGrafico"));
    auto* fg = new QHBoxLayout(frameGrafico);
    stGrafico_ = nuovoCampo(frameGrafico, "StGrafico", QStringLiteral("Stampa in formato grafico"), 16);
    xTar_ = nuovoCampo(frameGrafico, "XTar", QStringLiteral("margine sx"), 10);
    fg->addWidget(stGrafico_);
    fg->addWidget(xTar_);
    f->addWidget(frameGrafico);
    layout->addWidget(frame);
    stampa_ = new QPushButton(QStringLiteral("Conferma"), this);
    stampa_->setObjectName(QStringLiteral("Stampa"));
    layout->addWidget(stampa_);
    layout->addStretch(1);

    connect(stampa_, &QPushButton::clicked, this, &StGiornale::Stampa_Click);
    connect(intesto_, &IDati::ChkVariato, this, &StGiornale::Intesto_Click);
    connect(stGrafico_, &IDati::ChkVariato, this, &StGiornale::StGrafico_Click);
    connect(xTar_, &IDati::LostFocus, this, [this] {
        platform::IniFile(ge_.dbx).write(QStringLiteral("config"), QStringLiteral("StGiornale_XTar"),
                                         QString::number(xTar_->Value().toInt()));
    });
    // Form_Load takes a nonzero value as the order by entry number, so "-1" selects PerArticolo
    // and "0" selects PerFat.
    auto scriveOrdine = [this] {
        platform::IniFile(ge_.dbx).write(QStringLiteral("config"), QStringLiteral("PerArticolo"),
                                         perArticolo_->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    };
    // The clicked signal comes from the user and not from setChecked, so restoring the choice in
    // Form_Load does not write it back. Both buttons share one handler, which reads the state
    // after the click.
    connect(perArticolo_, &QRadioButton::clicked, this, scriveOrdine);
    connect(perFat_, &QRadioButton::clicked, this, scriveOrdine);
}

StGiornale::~StGiornale() = default;

IDati* StGiornale::campo(const QString& nome) const {
    return findChild<IDati*>(nome);
}

void StGiornale::Form_Load() {
    // Must come first: the proposal below reads from this database.
    db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    const OpzioniGiornale o = StampaGiornale(ge_, *db_).Proposta(ge_.Anno);
    daArticolo_->setValue(o.DaArticolo);
    // A missing date is shown as Dt010180, and opzioni() turns that value back into an invalid
    // date. The two conversions must stay in step.
    daDt_->setValue(o.DaDt.isValid() ? o.DaDt : Globale::Dt010180());
    aaDt_->setValue(o.AaDt.isValid() ? o.AaDt : Globale::Dt010180());
    anno_->setValue(ge_.Anno);
    daPag_->setValue(1);
    // A setting that is absent or not a number converts to 0 and selects PerFat.
    const bool perArticolo =
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("PerArticolo"), ge_.dbx).toInt() != 0;
    (perArticolo ? perArticolo_ : perFat_)->setChecked(true);
    xTar_->setValue(ge_.readinifile(QStringLiteral("config"), QStringLiteral("StGiornale_XTar"), ge_.dbx).toInt());
    // A company that never chose gets the template print.
    stGrafico_->setValue(ledger::Creamov(ge_).LeggeFlagConfig(QStringLiteral("StGiornale")) != 0);
    // Called directly so that the visible options and the enabled fields match the values just
    // loaded. The template choice goes first because it may switch Intesto on, which the second
    // call then applies. It also stores the layout in the ini file, so a default taken here
    // becomes a saved choice.
    StGrafico_Click();
    Intesto_Click();
}

bool StGiornale::Form_QueryUnload() {
    // The pointer is null if the window closes before Form_Load has opened the database.
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// The year and the first page number serve the page headings, so they can be edited just while
// headings are on.
void StGiornale::Intesto_Click() {
    const bool on = intesto_->Value().toBool();
    anno_->setEnabled(on);
    daPag_->setEnabled(on);
}

void StGiornale::StGrafico_Click() {
    const bool grafico = stGrafico_->Value().toBool();
    platform::IniFile(ge_.dbx).write(QStringLiteral("config"), QStringLiteral("StGiornale"),
                                     grafico ? QStringLiteral("1") : QStringLiteral("0"));
    frame2_->setVisible(!grafico);
    // Frame2 is now hidden and the user could not switch the headings on there, so they are forced
    // on. Going back to the text print leaves them on.
    if (grafico && !intesto_->Value().toBool()) {
        intesto_->setValue(true);
        Intesto_Click();
    }
}

OpzioniGiornale StGiornale::opzioni() const {
    OpzioniGiornale o;
    o.Anno = ge_.Anno;
    // The year typed in the window goes to the pages alone, while the entries' year above comes
    // from the program's current year. Typing another year does not change o.Anno.
    o.AnnoPagine = anno_->Value().toInt();
    o.DaPag = daPag_->Value().toInt();
    o.DaArticolo = daArticolo_->Value().toInt();
    auto data = [](IDati* c) {
        const QDate d = c->Value().toDate();
        return d == Globale::Dt010180() ? QDate() : d;
    };
    o.DaDt = data(daDt_);
    o.AaDt = data(aaDt_);
    o.StampaNArticolo = stampaNArticolo_->Value().toBool();
    o.StampaCompatta = stampaCompatta_->Value().toBool();
    o.Intesto = intesto_->Value().toBool();
    o.PerArticolo = perArticolo_->isChecked();
    o.XTar = xTar_->Value().toInt();
    return o;
}

void StGiornale::Stampa_Click() {
    // Read once, before printing, so that the final record describes what was printed even if a
    // field changes afterwards.
    const OpzioniGiornale o = opzioni();
    StampaGiornale sg(ge_, *db_);
    // Starts false, so a job that stops early or never reaches the end of the lambda cannot lead
    // to the final print question.
    bool definitivaAmmessa = false;
    windows::stampa(ge_, {.grafico = stGrafico_->Value().toBool(), .attesa = false}, [&](Mpu& st, bool grafico) {
        // This is a warning and does not stop the print.
        if (!ledger::Creamov(ge_).TestSaldiApertura(*db_).isEmpty())
            platform::dialogs().message(
                QStringLiteral("Ci sono saldi di apertura provvisori che non vengono stampati sul giornale"),
                ge_.captionPrincipale());
        if (grafico) {
            // An unreadable template has been told by the job: nothing printed, nothing to make final.
            if (!sg.StampaGrafica(st, o))
                return;
        } else {
            sg.StampaTradizionale(st, o);
        }
        // Asked here because st belongs to the job and is at hand inside the lambda. The answer is
        // carried out through the captured flag.
        definitivaAmmessa = StampaGiornale::DefinitivaAmmessa(st);
    });
    // A look on the screen, or a print that did not come out, is never the final print.
    if (!definitivaAmmessa)
        return;
    if (platform::dialogs().message(QStringLiteral("STAMPA DEFINITIVA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A refusal concerns the recording alone: the pages have already been printed, and the user is
    // told why they were not made final.
    if (Esito e = sg.RegistraDefinitiva(o))
        platform::dialogs().message(e->messaggio, ge_.captionPrincipale());
}

} // namespace journal
