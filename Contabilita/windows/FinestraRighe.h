#pragma once
// The base of the record windows whose record has rows edited one at a time (orders, jobs, assets, documents): on
// `FinestraScheda`, it holds the row editor once. The window gives its model (`rows::Modello`), binds its header and
// row fields by column, and makes the editor's controls where its layout wants them; the base then owns:
// - "Nuova Riga", the grid's double click, "Conferma Riga" and "Elimina Riga", with the "row still open?" question
//   before anything else leaves the open row, and the notices and questions of a stored row;
// - the copies between the fields and the model's header and open row, and the refill of the grid's scratch table
//   from the model's rows;
// - Conferma and Elimina of the record, through the model's save and deletion; a refusal puts back the fields it
//   names before its notice;
// - the company and scratch databases opened by Form_Load and closed, with the grids and the model, by Form_Unload.
// The window keeps its own extras, each behind a hook or in its own handlers.
//
//     MiaFinestra::MiaFinestra(Globale& ge, QWidget* parent) : FinestraRighe(ge, 0, parent) {
//         setObjectName("MiaFinestra");                        // the scratch database is named after it
//         impostaGrigliaRighe("Mie_R", "SELECT Posi, ..., num FROM Mie_R ORDER BY Posi",
//                             {{"num"}, {"Posi"}, {"DataConsPrev", "DtCons"}});
//         ... creaNuovaRiga(pagina), creaGrigliaRighe(pagina), creaFrameRiga(this), creaPulsantiRiga() ...
//         campoTestata("Dt", data);  campoRiga("Quantita", quantita);  campoRiga("Importo", importo, true);
//     }
//     void MiaFinestra::Form_Load() { FinestraRighe::Form_Load(); impostaModello(std::make_unique<Mio>(ge_, db())); }

#include "Contabilita/windows/FinestraScheda.h"

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Grid;
class Rt;
class IDati;
class Mdb;
class QGroupBox;
class QKeyEvent;
class QPushButton;

namespace rows {
class Modello;
}

namespace windows {

class EditorRiga;

class FinestraRighe : public FinestraScheda {
    Q_OBJECT
public:
    ~FinestraRighe() override;

    // A record is open in the model (and is not being shown right now).
    bool documentoAperto() const;
    QGroupBox* FrameRiga() const { return frameRiga_; }
    Grid* GrigliaRighe() const { return grigliaRighe_; }
    QWidget* controllo(const QString& nome) const;

    void PNuovaRiga_Click();
    void GrigliaRighe_Trovato(const QVariant& num);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void Conferma_Click();
    void Elimina_Click();

protected:
    FinestraRighe(Globale& ge, int diritti, QWidget* parent);

    // A column of the grid's scratch table and the row value (by field name) it holds, when the two names differ.
    struct ColonnaGriglia {
        ColonnaGriglia(const char* c) : colonna(QString::fromLatin1(c)), valore(colonna) {}
        ColonnaGriglia(const char* c, const char* v)
            : colonna(QString::fromLatin1(c)), valore(QString::fromLatin1(v)) {}
        ColonnaGriglia(const QString& c) : colonna(c), valore(c) {}
        QString colonna;
        QString valore;
    };
    // The rows grid reads `sql` from scratch table `tabella`, made by Form_Load with the structure of the company
    // table of that name, or with the column definitions `struttura` when given; each refill writes `colonne` of every
    // row into it.
    void impostaGrigliaRighe(const QString& tabella, const QString& sql, std::vector<ColonnaGriglia> colonne,
                             const QString& struttura = {});

    // ---- the editor's controls, made where the window lays them out (they join the Tab order as they are made)
    QPushButton* creaNuovaRiga(QWidget* parent);              // "Nuova Riga"
    Grid* creaGrigliaRighe(QWidget* parent);                  // "GrigliaRighe": a double click opens the row
    QGroupBox* creaFrameRiga(QWidget* parent);                // "FrameRiga", hidden while no row is open
    std::pair<QPushButton*, QPushButton*> creaPulsantiRiga(); // "Conferma Riga", "Elimina Riga" in the frame
    // "CodiceRiga": the row's item look-up, its binoculars and its link to the item archive; `libero`: a code not in
    // the archive may be typed.
    Rt* creaCodiceProdotto(QWidget* parent, const QString& caption, bool libero);
    // "FrameTotali": the totals by VAT code ("GrigliaTotali", into `griglia`) beside the fields TotImponibile, TotIva
    // and TotFat ("Imponibile", "Iva", `captionTotale`), all shown only; a window adds its own to its row layout.
    static QGroupBox* creaFrameTotali(QWidget* parent, const QString& captionTotale, Grid*& griglia);
    // The totals `tot` (per VAT code, taxable, VAT, total: a document's or an order's) into the frame: the scratch
    // table `tabella` its grid `griglia` reads, refilled, and the three totals' fields.
    template <class Totali> void mostraTotali(Grid* griglia, const QString& tabella, const Totali& tot) {
        svuotaTotali(tabella);
        for (const auto& t : tot.perCodice)
            aggiungeTotale(tabella, t.CodIva, t.Importo, t.Perc);
        mostraCampiTotali(griglia, tot.TotImponibile, tot.TotIva, tot.TotFat);
    }
    // The field that takes the focus on a new row; `svuota`: it is emptied when a row is confirmed or deleted.
    void setCampoNuovaRiga(QWidget* campo, bool svuota) {
        campoNuovaRiga_ = campo;
        svuotaCampoNuovaRiga_ = svuota;
    }
    void setDomandaElimina(const QString& domanda) { domandaElimina_ = domanda; }
    // The record's deletion notice comes before the open-row question rather than after it.
    void setAvvisoEliminazionePrimaDellaRiga(bool prima) { avvisoEliminazionePrima_ = prima; }

    // The row editor's keys, once its fields are made: Enter in a field confirms the row and opens the next one (on a
    // button it presses it; in a look-up still to find its code it looks up); Escape leaves the row, a stored one or a
    // new one as it was opened without a word, a new one with data through Elimina Riga's question.
    void tastiRiga();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- fields bound by column; a field `soloMostrato` shows the model's value and is never read back
    void campoTestata(const QString& colonna, QWidget* campo, bool soloMostrato = false);
    void campoRiga(const QString& colonna, QWidget* campo, bool soloMostrato = false);
    QWidget* campoTestata(const QString& colonna) const;
    QWidget* campoRiga(const QString& colonna) const;
    // A typed field named as its column (shell::nuovoCampo), made in `dove` and bound to it.
    IDati* nuovoCampoTestata(QWidget* dove, const QString& colonna, const QString& caption, int tipo,
                             bool soloMostrato = false);
    IDati* nuovoCampoRiga(QWidget* dove, const QString& colonna, const QString& caption, int tipo,
                          bool soloMostrato = false);

    // ---- the model
    void impostaModello(std::unique_ptr<rows::Modello> modello);
    rows::Modello* modello() const { return modello_.get(); }
    Mdb& db() const { return *dbDitta_; }
    Mdb& dbLocale() const { return *dbLocale_; }
    const QString& percorsoLocale() const { return percorsoLocale_; }

    void caricaTestata(); // the fields from the model
    void leggeTestata();  // the model from the fields
    void caricaRiga();
    void leggeRiga();
    // The grid filled again from the model's rows, on the row at `posi` when given.
    void mostraRighe(qint32 posi = 0);
    // False while no record is open or the user keeps the open row; otherwise the open row is dropped.
    bool proseguoSenzaRiga();
    // A row is open in the model (and is not being shown right now).
    bool rigaAperta() const;
    // The row editor is open with values other than those its fields held when the row was opened.
    bool rigaToccata() const;

    // Conferma: false while a row is kept open or when the model refuses the save (the refusal shown); otherwise the
    // record is saved and closed and its number put in Rt1.
    bool registraScheda();

    // The dialog service: Yes/No with No the default; OK, nothing for an empty text; `opera` under the wait cursor
    // with its refusal shown, true when it refused nothing. The field that had the focus gets it back after the box.
    bool chiede(const QString& domanda, bool siPredefinito = false);
    void avvisa(const QString& testo);
    bool eseguito(const std::function<quendal::Esito()>& opera);

    // Opens the company database and the scratch one, the rows table in it, and points the Rt fields and the rows
    // grid at them; the window then gives its model.
    void Form_Load() override;
    // The open record let go; the grids, the model and the databases closed.
    void Form_Unload() override;
    // The model's record let go, the rows grid emptied and the row frame hidden.
    void rilasciaScheda() override;
    // The fields, the model's rows and whether the open row was touched.
    QVariantMap impronta() const override;

    // ---- hooks
    virtual void rigaCaricata() {}           // the open row's fields were filled from the model
    virtual void dopoAperturaRiga() {}       // a row was opened and shown, before its notice
    virtual void righeMostrate() {}          // the grid was filled again
    virtual void dopoEliminazione() {}       // the record was deleted, before it is closed
    virtual void dopoRegistrazione() {}      // the record was saved, before it is closed
    virtual void registrazioneRifiutata() {} // the model refused the save, after its refusal was shown
    // What Conferma Riga reads back before the model checks the row: the row's fields; a window whose row checks
    // look at the header reads that too.
    virtual void leggePerConferma() { leggeRiga(); }
    // The model kept the row Elimina Riga asked to delete (`messaggio` shown; empty when the user said No).
    virtual void eliminazioneRigaRifiutata(const QString& messaggio) { Q_UNUSED(messaggio); }
    // True when the user goes on with the deletion `domanda` asks about; a window whose model asks its own
    // questions answers true without asking.
    virtual bool vuoleEliminare(const QString& domanda) { return chiede(domanda); }

private:
    void svuotaTotali(const QString& tabella);
    void aggiungeTotale(const QString& tabella, const QString& codIva, Money importo, std::optional<Money> perc);
    void mostraCampiTotali(Grid* griglia, Money imponibile, Money iva, Money totale);
    struct Campo {
        QString colonna;
        QWidget* campo;
        bool soloMostrato;
    };
    void chiudeRiga();   // after a row is confirmed or deleted
    void rigaMostrata(); // a row was opened and shown: what its fields hold is what it opened with
    bool tastoRiga(QWidget* campo, const QKeyEvent* tasto);
    // The fields a refusal names put back to the values it gives.
    static void ripristina(const std::vector<Campo>& campi, const QVariantMap& valori);

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    // After the databases: a window destroyed with a record open lets the model release it before they close.
    std::unique_ptr<rows::Modello> modello_;
    QString percorsoLocale_;
    QString tabellaRighe_;
    QString sqlRighe_;
    QString strutturaRighe_;
    std::vector<ColonnaGriglia> colonneRighe_;
    std::vector<Campo> campiTestata_;
    std::vector<Campo> campiRiga_;
    Grid* grigliaRighe_ = nullptr;
    QGroupBox* frameRiga_ = nullptr;
    QWidget* campoNuovaRiga_ = nullptr;
    bool svuotaCampoNuovaRiga_ = false;
    QString domandaElimina_;
    bool avvisoEliminazionePrima_ = false;
    bool caricando_ = false;
    bool tastiRiga_ = false;
    std::unique_ptr<EditorRiga> editor_; // made with the frame
};

} // namespace windows
