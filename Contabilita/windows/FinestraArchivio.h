#pragma once
// The base of the master-data windows (code tables, ledger groups, accounts, reclassification schemes, customers,
// suppliers, items, banks), on the tabs of FinestraScheda. Tab 0 starts a new record or opens one by its code (typed
// in the look-up field `Rt1`, or chosen in the optional browse grid); tab 1 holds the record's fields in `SSTab2`
// with Conferma and Elimina. What may be saved, opened or deleted, and the save and deletion themselves
// under the table's lock in one transaction, belong to the window's rules (windows::RegoleCodici or a class
// derived from it); the window only reads its fields, asks the rules and shows their answer.
//
// A derived window builds its fields into paginaDati() (bound to `tainte` by column name), may add controls to
// tab 0 through pagina0(), and overrides the hooks below for what differs.

#include "Contabilita/windows/FinestraScheda.h"
#include "Contabilita/windows/RegoleCodici.h"

#include <memory>

class Grid;
class IDati;
class Mdb;
class QPushButton;
class QVBoxLayout;
class RsData;
class Rt;

namespace windows {

class FinestraArchivio : public FinestraScheda {
    Q_OBJECT
public:
    struct Descrizione {
        QString finestra; // window class name
        QString caption;
        QString tabella; // record source of `tainte` and of `Rt1`
        int diritti = 99;
        QString nuovo;    // caption of tab 1 for a new record
        QString prefisso; // caption of tab 1 for an open record, before its code
        QString descr1;   // look-up description columns of Rt1
        QString descr2;
        QString captionRt1 = QStringLiteral("Codice");
        bool elenco = false;   // a browse grid of the codes on tab 0
        bool help = false;     // a help icon on tab 0
        bool helpDati = false; // and one beside the data fields
        QString sorgenteRt1;   // Rt1's record source when not the table itself
        QString archivio = QStringLiteral("contabilita"); // the company database holding the table
    };

    FinestraArchivio(Globale& ge, Descrizione d, QWidget* parent = nullptr);
    ~FinestraArchivio() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    void Apri_Click() override;

    void Nuovo_Click();
    void Conferma_Click();
    void Elimina_Click();

    // The data field bound to that column (an IDati or an Rt); nullptr when there is none.
    QWidget* campo(const QString& colonna) const;
    QPushButton* pulsante(const QString& nome) const;
    // The browse grid on tab 0 (nullptr when the window has none): a choice opens the record.
    Grid* Elenco() const { return elenco_; }
    bool nuovoRecord() const { return nuovoRecord_; }
    // True while a record is being opened: the focus moving into its fields is the window's, not the user's.
    bool inApertura() const { return inApertura_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // ---- hooks
    virtual std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db);
    // After the record's fields were loaded (new or existing), before tab 1 shows.
    virtual void mostraScheda() {}
    // The caption of tab 1 for the open record.
    virtual QString captionScheda() const;
    // The field that takes the focus when a record opens.
    virtual QWidget* primoCampo() const;
    // What the fields hold, by column, as the rules are given it.
    virtual windows::Scheda digitata() const;
    // After Form_Load opened the database (the fields' look-ups get their database here).
    virtual void dopoCaricamento(const QString& percorso) { Q_UNUSED(percorso); }
    // The condition that finds the record of a code, with its bound values.
    virtual std::pair<QString, QVariantList> criterioApertura(const QString& codice) const {
        return {QStringLiteral("Cod = ?"), {codice}};
    }
    // Asked before a save or a deletion: false stops it (an open detail row the user keeps, say).
    virtual bool puoProseguire() { return true; }
    // Asked before a save, with what is stored and what is typed: false stops it and the record stays open.
    virtual bool confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
        Q_UNUSED(memorizzata);
        Q_UNUSED(digitata);
        return true;
    }
    // Asked before a deletion, once the rules allow it: false keeps the record ("Conferma eliminazione DOCUMENTO ?").
    virtual bool confermaEliminazione(const windows::Scheda& memorizzata);
    // Told once a save or a deletion is committed: the standard "memorizzato" and "eliminato" messages.
    virtual void memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata);
    virtual void eliminato(const windows::Scheda& prima);
    windows::Scheda memorizzata() const;
    void mostra(const QString& messaggio);

    QWidget* paginaDati() const { return dati_; }
    QVBoxLayout* pagina0() const { return pagina0_; }
    Rt* rt1() const { return rt1_; }
    RsData* tainte() const { return tainte_; }
    Mdb* dbDitta() const { return dbDitta_.get(); }
    windows::RegoleCodici& regole() const { return *regole_; }
    const Descrizione& descrizione() const { return d_; }

    // Turns the record just opened into a new one that starts with its values, its code included (which the user
    // must change before confirming): the stored record is released, nothing is written.
    void ApreCopia();

private:
    // A change never confirmed is dropped, and an existing record is released for other workstations.
    void rilasciaScheda() final;
    void CaricaScheda();
    void caricaScheda();
    void CaricaElenco();

    Descrizione d_;
    QWidget* dati_;
    QVBoxLayout* pagina0_;
    Rt* rt1_;
    RsData* tainte_;
    Grid* elenco_ = nullptr;
    QPushButton* nuovo_;
    QPushButton* apri_;

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<windows::RegoleCodici> regole_;
    bool nuovoRecord_ = false;
    bool inApertura_ = false;
};

// A data field of a master window, bound by its name to the window's record `tainte` unless `legato` is false.
IDati* campoDati(QWidget* pagina, const char* nome, const QString& caption, int tipo = 12, bool legato = true);

} // namespace windows
