#pragma once
// The order pick-up window over the document being entered ("Scarico Ordini"): the customer tab or the supplier tab
// by the document's side, the rows of an order, the picked row's frame with its lot, the whole order, and the
// summary of the document's rows. The rules are PrelievoOrdini's; the rows go into the document model. "Conferma"
// keeps the rows added; "Chiudi senza confermare righe inserite" takes them back; Esc and the close box ask first.

#include "Contabilita/orders/PrelievoOrdini.h"
#include "Contabilita/windows/UscitaPrelievo.h"

#include <QDialog>
#include <QString>
#include <functional>

class Globale;
class IDati;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class Rt;

namespace orders {

inline const QString& kDomandaChiusura = windows::kDomandaChiusuraPrelievo;

class ScaricoOrdini final : public QDialog {
    Q_OBJECT
public:
    // `noLotti`: the document takes no lot on pick-up (the caller's decision).
    ScaricoOrdini(Globale& ge, documents::Documento& doc, bool noLotti, QWidget* parent = nullptr);

    PrelievoOrdini& prelievo() { return prelievo_; }
    QTabWidget* SSTab1() const { return tab_; }
    Rt* OrdineCli() const { return ordineCli_; }
    Rt* OrdineFor() const { return ordineFor_; }
    QTableWidget* GrigliaRigheOrdiniCli() const { return grigliaCli_; }
    QTableWidget* GrigliaRigheOrdiniFor() const { return grigliaFor_; }
    QTableWidget* GrigliaRighe() const { return riepilogo_; }
    QTableWidget* GrigliaRigheLotti() const { return grigliaLotti_; }
    QGroupBox* FrameRigaOrdineCli() const { return frameCli_; }
    QGroupBox* FrameRigaOrdineFor() const { return frameFor_; }
    QGroupBox* FrameRiepilogoRighe() const { return frameRiepilogo_; }
    QGroupBox* FrameLotti() const { return frameLotti_; }
    QGroupBox* FrameUMAFor() const { return frameUma_; }
    QLabel* Estremi() const { return estremi_; }

    void VisualizzaOrdineCli_Click();
    void GrigliaRigheOrdiniCli_Trovato(int riga);
    void ConfermaScaricoOrdineCli_Click();
    void ScaricoTuttoOrdineCli_Click();
    void InserimEstremiOrdineCli_Click();
    void InseriscoPagamAgenteOrdineCli_Click();
    void GrigliaRigheLotti_Trovato(int riga);
    void VisualizzaOrdineFor_Click();
    void GrigliaRigheOrdiniFor_Trovato(int riga);
    void ConfermaScaricoOrdineFor_Click();
    void GrigliaRighe_Trovato(int riga);
    void Conferma_Click();
    void ChiudiSenzaConferma_Click();

protected:
    // Esc and the close box: with rows added, kDomandaChiusura asks whether to keep them (Yes, as "Conferma"), take
    // them back (No) or go on picking (Cancel); without, the window closes.
    void reject() override;
    // Enter in a field of the picked row's frame confirms the row, as its "Conferma scarico riga ordine"; the order's
    // rows then take the focus for the next one. Escape there leaves the row unpicked. Only the fields' own keys: the
    // grids' Enter picks a row or a lot.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Scheda {
        QWidget* pagina;
        QGridLayout* layout;
        QGridLayout* riga; // the picked row's frame
    };
    Scheda creaScheda(const char* lato, Rt*& ordine, QLabel*& hint, QTableWidget*& griglia, QGroupBox*& frame);
    QWidget* creaCliente();
    QWidget* creaFornitore();
    QGroupBox* creaOpzioni(QWidget* parent);
    void sceltaOrdine(); // the order fields' focus: back to the choice of an order
    bool ordineScelto(Rt* campo);
    bool mostraOrdine(Rt* ordine, QTableWidget* g, QLabel* hint);
    bool prelevaRiga(int riga);
    void apreRiga(QGroupBox* frame, const char* consegnato);
    void chiudeRiga(QGroupBox* frame);
    void confermaRiga(QGroupBox* frame);
    void confermaDaTastiera(QGroupBox* frame, QWidget* campo);
    void ricalcola(const std::function<void(Prelievo&)>& cambia);
    void mostraRighe(QTableWidget* g, const std::vector<RigaPrelevabile>& righe);
    void mostraRiepilogo(qint32 num = 0);
    void caricaLotti();
    void leggePrelievo();
    void mostraPrelievo();
    void aggiornaEstremi();
    void salvaOpzione(const QString& chiave);
    void avvisa(const quendal::Esito& e);
    void annulla(); // the rows added taken back, once

    Globale& ge_;
    documents::Documento& doc_;
    PrelievoOrdini prelievo_;
    std::vector<RigaPrelevabile> righe_;
    std::vector<documents::SaldoLotto> lotti_;
    Prelievo picked_;
    QTabWidget* tab_;
    Rt* ordineCli_;
    Rt* ordineFor_;
    QTableWidget* grigliaCli_;
    QTableWidget* grigliaFor_;
    QTableWidget* riepilogo_;
    QTableWidget* grigliaLotti_;
    QGroupBox* frameCli_;
    QGroupBox* frameFor_;
    QGroupBox* frameTutto_;
    QGroupBox* frameOpzioni_;
    QGroupBox* frameRiepilogo_;
    QGroupBox* frameLotti_;
    QGroupBox* frameUma_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* estremi_;
    QLabel* nl1_;
    QLabel* descrizioneLotto_;
    QCheckBox* esauriti_;
    QCheckBox *evidenzio_, *numOrd_, *rifCli_, *descrittive_, *lottiOpz_;
    QLineEdit* scritta_;
    bool chiuso_ = false;
};

} // namespace orders
