/*
 * Lets the user pick the lot an unload row draws on and the quantity to take. The list is read
 * into lotti_ and copied row by row into the table, so a table row number is also an index into
 * lotti_. Activating a row stores that index in scelto_ and reveals the quantity frame; confirming
 * passes item code, lot, quantity and lot wording to ConfermaSceltaLotto, whose outcome
 * AccettaOAvvisa handles. Listing again drops the choice, because the index would refer to the old
 * list.
 */
#include "Contabilita/documents/SelezioneLotto.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FinestreSelezione.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace documents {

// Builds the window without reading any lots: the table stays empty until ElencaLotti() runs. The
// warehouse is fixed by the caller; its field is disabled and only displays mag_, the value the
// search uses.
SelezioneLotto::SelezioneLotto(Globale& ge, Documento& doc, const QString& mag, QWidget* parent)
    : QDialog(parent), ge_(ge), doc_(doc), mag_(mag) {
    setObjectName(QStringLiteral("SelezioneLotto"));
    setWindowTitle(QStringLiteral("Selezione Lotto da scaricare"));
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    codice_ = new QLineEdit(this);
    codice_->setObjectName(QStringLiteral("CodiceRiga"));
    auto* magazzino = new QLineEdit(mag, this);
    magazzino->setObjectName(QStringLiteral("Mag"));
    magazzino->setEnabled(false);
    auto* elenca = new QPushButton(QStringLiteral("visualizza elenco lotti"), this);
    elenca->setObjectName(QStringLiteral("Command1"));
    // Enter in the code field already starts the list through returnPressed. As an auto-default
    // button this one could be clicked by the same key press and run the query again.
    elenca->setAutoDefault(false);
    esauriti_ = new QCheckBox(QStringLiteral("anche lotti esauriti"), this);
    esauriti_->setObjectName(QStringLiteral("Check1"));
    campi->addWidget(new QLabel(QStringLiteral("Prodotto"), this), 0, 0);
    campi->addWidget(codice_, 0, 1);
    campi->addWidget(new QLabel(QStringLiteral("Magazzino da scaricare"), this), 1, 0);
    campi->addWidget(magazzino, 1, 1);
    campi->addWidget(elenca, 0, 2);
    campi->addWidget(esauriti_, 1, 2);
    layout->addLayout(campi);
    layout->addWidget(new QLabel(QStringLiteral("doppio click nella griglia per selezionare il lotto"), this));
    griglia_ = new QTableWidget(0, 8, this);
    griglia_->setObjectName(QStringLiteral("GrigliaRigheLotti"));
    griglia_->setHorizontalHeaderLabels({QStringLiteral("prodotto"), QStringLiteral("magazzino"), QStringLiteral("n."),
                                         QStringLiteral("lotto"), QStringLiteral("scadenza"), QStringLiteral("carico"),
                                         QStringLiteral("scarico"), QStringLiteral("rimanenza")});
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(griglia_, 1);

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("FrameQuantita"));
    auto* fl = new QGridLayout(frame_);
    quantita_ = new QLineEdit(frame_);
    quantita_->setObjectName(QStringLiteral("Quantita"));
    // Starts from the wording returned by ParolaLotto, and what the field holds at confirmation is
    // what goes with the lot.
    parola_ = new QLineEdit(ParolaLotto(ge), frame_);
    parola_->setObjectName(QStringLiteral("LottoN"));
    auto* esempio = new QLineEdit(QStringLiteral("......."), frame_);
    esempio->setEnabled(false);
    auto* conferma = new QPushButton(QStringLiteral("Conferma"), frame_);
    conferma->setObjectName(QStringLiteral("Command3"));
    conferma->setAutoDefault(false);
    fl->addWidget(new QLabel(QStringLiteral("Quantita"), frame_), 0, 0);
    fl->addWidget(quantita_, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("nella 'descrizione' verrà inserita la scritta"), frame_), 1, 0, 1, 3);
    fl->addWidget(parola_, 2, 0);
    fl->addWidget(esempio, 2, 1);
    fl->addWidget(new QLabel(QStringLiteral("(per non citare in ddt/fattura la scritta impostare spazio)"), frame_), 3,
                  0, 1, 3);
    fl->addWidget(conferma, 4, 2);
    layout->addWidget(frame_);
    // The quantity frame stays hidden until a lot is picked.
    frame_->hide();

    connect(elenca, &QPushButton::clicked, this, [this] { ElencaLotti(); });
    connect(esauriti_, &QCheckBox::clicked, this, [this] { ElencaLotti(); });
    connect(codice_, &QLineEdit::returnPressed, this, [this] { ElencaLotti(); });
    // cellActivated covers the double click and, depending on the platform, the Enter key on a
    // row.
    connect(griglia_, &QTableWidget::cellActivated, this, [this](int riga, int) { GrigliaRigheLotti_Trovato(riga); });
    connect(conferma, &QPushButton::clicked, this, [this] { Conferma_Click(); });
    connect(quantita_, &QLineEdit::returnPressed, this, [this] { Conferma_Click(); });
    // Saved when the field loses focus or Enter is pressed in it, not on confirmation, so a
    // changed wording is kept even if no lot is then chosen. A single space is a meaningful value,
    // as the label in the frame says, so the text is written untrimmed.
    connect(parola_, &QLineEdit::editingFinished, this, [this] {
        shell::ScriveImpostazione(ge_, QStringLiteral("config"), QStringLiteral("LottoN"), parola_->text(),
                                  QStringLiteral("scritta del lotto"));
    });
}

// The code is written back in upper case, so the field shows exactly what was searched.
void SelezioneLotto::ElencaLotti() {
    codice_->setText(codice_->text().toUpper());
    frame_->hide();
    // Must be reset along with lotti_: an old index could point to another lot or past the end of
    // a shorter list.
    scelto_ = -1;
    // The qualifier is needed because the member function of the same name hides the free one.
    lotti_ = documents::ElencaLotti(doc_, codice_->text(), mag_, esauriti_->isChecked());
    griglia_->setRowCount(static_cast<int>(lotti_.size()));
    // Rows are filled in the order of lotti_, and the handlers depend on it. Turning on sorting in
    // the table would break the match between a row and its lot.
    for (int i = 0; i < griglia_->rowCount(); ++i) {
        const SaldoLotto& l = lotti_[static_cast<size_t>(i)];
        // The values follow the order of the header labels set in the constructor. An expiry equal
        // to Dt010180 means none and is shown blank; quantities use four decimals. setItem gives
        // the table ownership of each item and deletes the one it replaces.
        const QStringList valori{l.CodiceRiga,
                                 l.Mag,
                                 QString::number(l.NL1),
                                 l.Lotto,
                                 l.DtScad == Globale::Dt010180() ? QString()
                                                                 : l.DtScad.toString(QStringLiteral("dd/MM/yyyy")),
                                 l.Carico.toItalian(4),
                                 l.Scarico.toItalian(4),
                                 l.Rimanenza.toItalian(4)};
        for (int c = 0; c < valori.size(); ++c)
            griglia_->setItem(i, c, new QTableWidgetItem(valori[c]));
    }
    // Every column in sight, the remainder last of all: the list widens to its columns, within the screen.
    int larghezza = griglia_->verticalHeader()->sizeHint().width() + 2 * griglia_->frameWidth() +
                    griglia_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < griglia_->columnCount(); ++c)
        larghezza += griglia_->horizontalHeader()->sectionSize(c);
    // The cap leaves 40 pixels of the screen free: columns and borders adding up to 2000 on a
    // screen 1920 wide give 1880. Without it a long lot name could push the dialog beyond the
    // screen.
    if (const QScreen* schermo = screen())
        larghezza = std::min(larghezza, schermo->availableGeometry().width() - 40);
    // Only a minimum, so the user can still widen the dialog.
    griglia_->setMinimumWidth(larghezza);
}

void SelezioneLotto::GrigliaRigheLotti_Trovato(int riga) {
    // Guards the direct indexing of lotti_ done at confirmation; scelto_ is either -1 or a valid
    // index.
    if (riga < 0 || riga >= static_cast<int>(lotti_.size()))
        return;
    scelto_ = riga;
    // Shown before it receives focus, so the user can type the quantity straight away.
    frame_->show();
    quantita_->setFocus();
}

void SelezioneLotto::Conferma_Click() {
    // Nothing to confirm until a row has been activated since the last listing.
    if (scelto_ < 0)
        return;
    // Text that does not parse as an Italian number becomes a zero quantity instead of stopping
    // here, so judging the quantity is left to ConfermaSceltaLotto.
    const auto q = Money::parseItalian(quantita_->text());
    const SceltaLotto s{codice_->text(), lotti_[static_cast<size_t>(scelto_)], q.value_or(Money()), parola_->text()};
    // The callback lets the rule code ask its questions without knowing about windows. Only an
    // explicit Yes counts as consent; any other way of closing the message is a no.
    AccettaOAvvisa(*this, ge_, ConfermaSceltaLotto(doc_, s, PuoForzareLotto(ge_), [this](const QString& d) {
        return platform::dialogs().message(d, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                           1) == platform::Answer::Yes;
    }));
}

} // namespace documents
