// The lines page of the VAT registration: the lines grid, the totals and the line editor, with its keys.
#include "Contabilita/vatinvoices/Fatture.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/vatinvoices/FattureInterno.h"
#include "Contabilita/windows/EditorRiga.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vatinvoices {

using fatture::etichetta;
using fatture::soldi;
using fatture::testoSoldi;
using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// A table that opens its current row with Enter as with a double click.
class GrigliaRighe final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // The callback is empty until creaRighe sets it. It receives the row number, which
    // RigheInGriglia keeps equal to the index of the line in reg_.Righe.
    std::function<void(int)> apre;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The key is consumed when there is a current row and a callback to receive it. On an
        // empty grid currentRow() is -1, so the key goes on to the base class and ApreRiga is not
        // asked for a line that does not exist.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0 && apre) {
            apre(currentRow());
            return;
        }
        QTableWidget::keyPressEvent(e);
    }
};

} // namespace

// Builds the page from top to bottom: the new-line button, the grid, the hidden editor frame, then
// the row of totals. The signals are connected last, when the widgets they name have been made.
// Several widgets are found again elsewhere by their object names, such as PulisciImporti and
// PNuovaRiga, so a name changed here must change in those findChild calls too.
void Fatture::creaRighe(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    auto* nuovaRiga = nuovoPulsante(pagina, "PNuovaRiga", QStringLiteral("Nuova Riga"));
    layout->addWidget(nuovaRiga);
    auto* griglia = new GrigliaRighe(0, 7, pagina);
    griglia->apre = [this](int r) { ApreRiga(r); };
    griglia_ = griglia;
    griglia_->setObjectName(QStringLiteral("GrigliaRighe"));
    griglia_->setHorizontalHeaderLabels({QStringLiteral("posi"), QStringLiteral("Conto"), QStringLiteral("Cod.Iva"),
                                         QStringLiteral("Descrizione"), QStringLiteral("Imponibile"),
                                         QStringLiteral("Iva"), QStringLiteral("Iva ind.")});
    // The cells are a display of reg_.Righe. A value typed into one would not reach the
    // registration, so changes go through the editor frame.
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    layout->addWidget(griglia_, 1);

    frameRiga_ = new QGroupBox(pagina);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    auto* fr = new QVBoxLayout(frameRiga_);
    auto* r1 = new QHBoxLayout;
    posi_ = nuovoCampo(frameRiga_, "Posi", QStringLiteral("posi"), 10);
    conto_ = nuovaRicerca(frameRiga_, QStringLiteral("Conto"), QStringLiteral("Conto"),
                          QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    codIva_ =
        nuovaRicerca(frameRiga_, QStringLiteral("CodIva"), QStringLiteral("Codice Iva"), QStringLiteral("CodiciIva"));
    r1->addWidget(posi_);
    r1->addWidget(conto_, 1);
    r1->addWidget(codIva_, 1);
    fr->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(new QLabel(QStringLiteral("Descrizione"), frameRiga_));
    descrizioneRiga_ = new QLineEdit(frameRiga_);
    descrizioneRiga_->setObjectName(QStringLiteral("Descrizione"));
    descrizioneRiga_->setMaxLength(64);
    r2->addWidget(descrizioneRiga_, 1);
    fr->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    imponibile_ = nuovoCampo(frameRiga_, "Imponibile", QStringLiteral("Imponibile"), 2);
    iva_ = nuovoCampo(frameRiga_, "Iva", QStringLiteral("Iva"), 2);
    ivaInd_ = nuovoCampo(frameRiga_, "IvaInd", QStringLiteral("Iva ind."), 2);
    categoria_ =
        nuovaRicerca(frameRiga_, QStringLiteral("Categoria"), QStringLiteral("Categoria"), QStringLiteral("Categorie"));
    commessa_ =
        nuovaRicerca(frameRiga_, QStringLiteral("Commessa"), QStringLiteral("Commessa"), QStringLiteral("zcommesse"));
    commessa_->setTipo(10);
    commessa_->setCampoRicerca(QStringLiteral("numdoc"));
    commessa_->setCampoIngresso(QStringLiteral("numdoc"));
    commessa_->setDescr1(QStringLiteral("rifint"));
    for (QWidget* w : std::initializer_list<QWidget*>{imponibile_, iva_, ivaInd_, categoria_, commessa_})
        r3->addWidget(w);
    fr->addLayout(r3);
    auto* r4 = new QHBoxLayout;
    // The gross amount that Scorpora_Click splits. It is an aid to typing and has no place in
    // RigaIva, so it is lost when the line is confirmed.
    totale_ = nuovoCampo(frameRiga_, "Totale", QStringLiteral("totale per scorporo"), 2);
    auto* scorpora = nuovoPulsante(frameRiga_, "PulisciImporti", QStringLiteral("scorpora"));
    auto* confermaRiga = nuovoPulsante(frameRiga_, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* eliminaRiga = nuovoPulsante(frameRiga_, "EliminaRiga", QStringLiteral("Elimina Riga"));
    r4->addWidget(totale_);
    r4->addWidget(scorpora);
    r4->addStretch(1);
    r4->addWidget(etichetta(frameRiga_, "L_nuova_vecchiariga"));
    r4->addWidget(confermaRiga);
    r4->addWidget(eliminaRiga);
    fr->addLayout(r4);
    frameRiga_->hide();
    layout->addWidget(frameRiga_);
    // The function given to the editor reads the fields made above through valoriRiga, which
    // dereferences their pointers, so the editor is created once they all exist.
    editor_ = std::make_unique<windows::EditorRiga>(ge_, frameRiga_, [this] { return QVariant(valoriRiga()); });

    auto* totali = new QHBoxLayout;
    totali->addWidget(new QLabel(QStringLiteral("Totali:"), pagina));
    const auto totale = [&](const char* nome, const QString& caption) {
        totali->addWidget(new QLabel(caption, pagina));
        QLabel* l = etichetta(pagina, nome);
        totali->addWidget(l);
        return l;
    };
    totImponibile_ = totale("TotImponibile", QStringLiteral("Imponibile"));
    totIva_ = totale("TotIva", QStringLiteral("Iva"));
    totIvaInd_ = totale("TotIvaInd", QStringLiteral("Iva ind."));
    totFat_ = totale("TotFat", QStringLiteral("Tot.Fattura"));
    layout->addLayout(totali);

    connect(nuovaRiga, &QPushButton::clicked, this, &Fatture::PNuovaRiga_Click);
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this](int r) { ApreRiga(r); });
    connect(confermaRiga, &QPushButton::clicked, this, &Fatture::ConfermaRiga_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &Fatture::EliminaRiga_Click);
    connect(scorpora, &QPushButton::clicked, this, &Fatture::Scorpora_Click);
    connect(imponibile_, &IDati::LostFocus, this, &Fatture::Imponibile_LostFocus);
    connect(codIva_, &Rt::LostFocus, this, &Fatture::CodIva_LostFocus);
}

// ---------------------------------------------------------------- lines

void Fatture::RigheInGriglia() {
    // The grid is rebuilt from the vector in the same order, so that row i shows reg_.Righe[i].
    // ApreRiga relies on this when it receives a row number. The seven values must stay in the
    // order of the headers set in creaRighe.
    griglia_->setRowCount(static_cast<int>(reg_.Righe.size()));
    for (int i = 0; i < static_cast<int>(reg_.Righe.size()); ++i) {
        const RigaIva& r = reg_.Righe[static_cast<size_t>(i)];
        const QStringList valori{
            QString::number(r.Posi), r.Conto, r.CodIva, r.Descrizione, testoSoldi(r.Imponibile), testoSoldi(r.Iva),
            testoSoldi(r.IvaInd)};
        for (int c = 0; c < valori.size(); ++c) {
            auto* cella = new QTableWidgetItem(valori[c]);
            // Columns 4 to 6 hold the amounts: taxable, VAT and non-deductible VAT.
            if (c >= 4)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            griglia_->setItem(i, c, cella);
        }
    }
}

void Fatture::TotaliRighe() {
    // The sums are taken from reg_.Righe, not from the editor's fields, so a line still being
    // typed does not count until ConfermaRiga_Click has stored it.
    const TotaliIva t = RegoleFatture::Totali(reg_.Righe);
    totImponibile_->setText(testoSoldi(t.Imponibile));
    totIva_->setText(testoSoldi(t.Iva));
    totIvaInd_->setText(testoSoldi(t.IvaInd));
    totFat_->setText(testoSoldi(t.Fattura()));
}

bool Fatture::rigaAperta() const {
    return editor_->aperta();
}

void Fatture::PNuovaRiga_Click() {
    // The check is made here because ApreRiga skips it for a negative index. When tiene() answers
    // true, the line already open stays as it is.
    if (editor_->tiene())
        return;
    ApreRiga(-1);
}

void Fatture::ApreRiga(int indice) {
    // Only the path from the grid is checked here; for a new line PNuovaRiga_Click has already
    // asked. The return comes before rigaCorrente_ changes, so a line kept open still confirms
    // into its own place.
    if (indice >= 0 && editor_->tiene())
        return;
    const bool nuova = indice < 0;
    rigaCorrente_ = indice;
    RigaIva r;
    if (nuova) {
        // The proposal gives account, VAT code and category. Position and description are added
        // afterwards, because the assignment replaces the whole line. With lines at 100 and 200
        // the new one is proposed at 300, with the description of the header.
        r = regole_->PropostaRiga(registro_, contox_->Value().toString());
        r.Posi = RegoleFatture::NuovaPosizione(reg_.Righe);
        r.Descrizione = descrizione_->text();
    } else {
        r = reg_.Righe[static_cast<size_t>(indice)];
    }
    posi_->setValue(r.Posi);
    conto_->setValue(r.Conto);
    codIva_->setValue(r.CodIva);
    // On a ventilation register PropostaRiga sets the code to ZCOR and ControllaCodiceIva accepts
    // no other, so the field is closed.
    codIva_->setEnabled(registro_.Tipo != ledger::kRegVentilazione);
    descrizioneRiga_->setText(r.Descrizione);
    imponibile_->setValue(QVariant::fromValue(r.Imponibile));
    iva_->setValue(QVariant::fromValue(r.Iva));
    ivaInd_->setValue(QVariant::fromValue(r.IvaInd));
    categoria_->setValue(r.Categoria);
    // Zero means no order. It is shown as an empty field, and ConfermaRiga_Click turns an empty
    // field back into zero through toInt().
    commessa_->setValue(r.Commessa == 0 ? QVariant() : QVariant(r.Commessa));
    totale_->setValue(QVariant());
    // Splitting a gross total is offered on new lines only, and not on the ventilation and
    // receipts registers, where the line carries the amount including VAT.
    const bool scorporo =
        nuova && registro_.Tipo != ledger::kRegVentilazione && registro_.Tipo != ledger::kRegCorrispettivi;
    totale_->setVisible(scorporo);
    findChild<QPushButton*>(QStringLiteral("PulisciImporti"))->setVisible(scorporo);
    findChild<QLabel*>(QStringLiteral("L_nuova_vecchiariga"))
        ->setText(nuova ? QStringLiteral("nuova riga") : QStringLiteral("riga esistente"));
    sstab2()->setTab(1);
    editor_->apre(nuova);
    (nuova ? static_cast<QWidget*>(conto_) : static_cast<QWidget*>(imponibile_))->setFocus();
    if (nuova)
        conto_->SetFocus();
    // This follows the filling of the fields, so what valoriRiga returns at this point is the
    // complete proposal or the stored line, not the values of the line opened before.
    editor_->annota();
}

QVariantList Fatture::valoriRiga() const {
    // The values are compared as one list, so the order of the fields must not vary between two
    // calls. The gross total is included although it is not stored: typing it is work on the line
    // as well.
    QVariantList v;
    for (const QWidget* w : std::initializer_list<const QWidget*>{conto_, codIva_, descrizioneRiga_, imponibile_, iva_,
                                                                  ivaInd_, categoria_, commessa_, totale_})
        v << shell::valoreCampo(w);
    return v;
}

bool Fatture::eventFilter(QObject* watched, QEvent* event) {
    // Only keys pressed in a widget inside the editor frame are offered to tastoRiga. The widget
    // test comes first because it makes the cast to QWidget valid. A key that is not used goes on
    // to the base window.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        frameRiga_->isAncestorOf(static_cast<QWidget*>(watched))) {
        auto* campo = static_cast<QWidget*>(watched);
        if (windows::tastoRiga(frameRiga_, campo, static_cast<const QKeyEvent*>(event), azioniRiga(campo)))
            return true;
    }
    return FinestraScheda::eventFilter(watched, event);
}

windows::AzioniRiga Fatture::azioniRiga(QWidget* campo) {
    // The actions are built for one key press and hold the field it came from, so that conferma
    // can give the focus back to that field.
    windows::AzioniRiga a;
    a.aperta = [this] { return rigaAperta(); };
    a.conferma = [this, campo] {
        // The field is left first, so that its own exit (the VAT proposed for a taxable amount) runs as on any
        // exit; a line kept open gets the field back.
        auto* confermaRiga = findChild<QPushButton*>(QStringLiteral("ConfermaRiga"));
        confermaRiga->setFocus();
        ConfermaRiga_Click();
        // The focus is still on the button when the user declined to go on with a different VAT.
        // When the code or the account is missing, ConfermaRiga_Click has already moved the focus
        // to that field, and it must stay there.
        if (rigaAperta() && QApplication::focusWidget() == confermaRiga)
            campo->setFocus();
    };
    a.nuova = [this] { PNuovaRiga_Click(); };
    // A stored line answers true whatever was typed in it. A new line answers true only until it
    // has been touched.
    a.intatta = [this] { return !editor_->nuova() || !editor_->toccata(); };
    a.lascia = [this] { ChiudeRiga(); };
    a.elimina = [this] { EliminaRiga_Click(); };
    return a;
}

void Fatture::ChiudeRiga() {
    editor_->chiude();
    // The index is dropped because a confirmation sorts the lines and a deletion shifts them,
    // after which the old number could point to a different line.
    rigaCorrente_ = -1;
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void Fatture::Imponibile_LostFocus() {
    // VAT is proposed once, for a new line whose two VAT fields are both zero, so an amount typed
    // by hand or already proposed is not overwritten. If the taxable amount is corrected
    // afterwards, the VAT stays as it was and the check in ConfermaRiga_Click reports the
    // difference.
    if (!editor_->nuova() || !soldi(iva_).isZero() || !soldi(ivaInd_).isZero() ||
        registro_.Tipo == ledger::kRegVentilazione || registro_.Tipo == ledger::kRegCorrispettivi ||
        codIva_->Value().toString().isEmpty())
        return;
    const auto [iva, ind] = regole_->IvaCalcolata(soldi(imponibile_), codIva_->Value().toString());
    iva_->setValue(QVariant::fromValue(iva));
    ivaInd_->setValue(QVariant::fromValue(ind));
}

void Fatture::CodIva_LostFocus() {
    if (Esito e = RegoleFatture::ControllaCodiceIva(registro_.Tipo, codIva_->Value().toString())) {
        // The refused code is cleared, so the line cannot be confirmed with it: ConfermaRiga_Click
        // stops on an empty code. On registers other than ventilation, leaving the field empty is
        // not refused here.
        messaggio(e->messaggio);
        codIva_->setValue(QVariant());
    }
}

void Fatture::Scorpora_Click() {
    const QString cod = codIva_->Value().toString();
    if (cod.isEmpty()) {
        messaggio(QStringLiteral("manca codice iva"));
        codIva_->SetFocus();
        return;
    }
    // The three amounts are replaced even when they were already filled, unlike the proposal made
    // on leaving the taxable amount. With 122,00 typed and a taxable part of 100,00 at a fully
    // deductible code, the fields become 100,00, 22,00 and 0,00.
    const RigaIva r = regole_->Scorpora(soldi(totale_), cod);
    imponibile_->setValue(QVariant::fromValue(r.Imponibile));
    iva_->setValue(QVariant::fromValue(r.Iva));
    ivaInd_->setValue(QVariant::fromValue(r.IvaInd));
}

void Fatture::ConfermaRiga_Click() {
    // The line is first put together apart from the registration, so every refusal below leaves
    // reg_ unchanged and the editor open. A missing code or account cannot be overridden, while a
    // VAT amount that differs from the computed one can be.
    RigaIva r;
    r.Posi = posi_->Value().toInt();
    r.Conto = conto_->Value().toString();
    r.CodIva = codIva_->Value().toString();
    r.Descrizione = descrizioneRiga_->text();
    r.Imponibile = soldi(imponibile_);
    r.Iva = soldi(iva_);
    r.IvaInd = soldi(ivaInd_);
    r.Categoria = categoria_->Value().toString();
    r.Commessa = commessa_->Value().toInt();
    if (r.CodIva.isEmpty()) {
        messaggio(QStringLiteral("manca codice iva"));
        codIva_->SetFocus();
        return;
    }
    if (r.Conto.isEmpty()) {
        messaggio(QStringLiteral("manca conto"));
        conto_->SetFocus();
        return;
    }
    // The dialog is the last term of the condition, so the question appears only when the two
    // earlier ones hold: a register with computed VAT, and amounts different from those of
    // IvaCalcolata. Any answer but Yes keeps the line open.
    if (registro_.Tipo != ledger::kRegVentilazione && registro_.Tipo != ledger::kRegCorrispettivi &&
        !regole_->IvaCoerente(r) &&
        platform::dialogs().message(QStringLiteral("importo IVA errato, proseguo ugualmente ?"),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    0) != platform::Answer::Yes)
        return;
    if (rigaCorrente_ >= 0)
        reg_.Righe[static_cast<size_t>(rigaCorrente_)] = r;
    else
        reg_.Righe.push_back(r);
    // The position may have been edited, so the order is restored after each confirmation: a line
    // typed as 150 moves between 100 and 200. The stable sort keeps lines with equal positions in
    // the order they already had.
    std::stable_sort(reg_.Righe.begin(), reg_.Righe.end(),
                     [](const RigaIva& a, const RigaIva& b) { return a.Posi < b.Posi; });
    RigheInGriglia();
    TotaliRighe();
    ChiudeRiga();
}

void Fatture::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A new line has index -1 and is not yet in the vector, so closing the editor is enough to
    // discard it. The erase must come before ChiudeRiga, which resets the index.
    if (rigaCorrente_ >= 0) {
        reg_.Righe.erase(reg_.Righe.begin() + rigaCorrente_);
        RigheInGriglia();
        TotaliRighe();
    }
    ChiudeRiga();
}

} // namespace vatinvoices
