#pragma once
// The code field with look-up: a label, the code box, the binoculars, an optional "..." button and the
// description of the code. The code is looked up in RecordSource (a table, stored query or SELECT, whose own
// placeholders take the bound values given with it) by CampoRicerca on the database DatabaseName, which the field
// opens with an engine of its own; the typed code is always a bound value.
//
// Enabled, Visible and SetFocus are the widget's own.

#include <QVariant>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class MEngine;
class Mdb;
class mRecordSet;

class Rt : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue USER true)
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE setDatabaseName)
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE setRecordSource)
    Q_PROPERTY(QString CampoRicerca READ CampoRicerca WRITE setCampoRicerca)
    Q_PROPERTY(QString CampoIngresso READ CampoIngresso WRITE setCampoIngresso)
    Q_PROPERTY(QString Descr1 READ Descr1 WRITE setDescr1)
    Q_PROPERTY(QString Descr2 READ Descr2 WRITE setDescr2)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Tipo READ Tipo WRITE setTipo)
    Q_PROPERTY(bool Maiuscolo READ Maiuscolo WRITE setMaiuscolo)
    Q_PROPERTY(bool RicercaImmediata READ RicercaImmediata WRITE setRicercaImmediata)
    Q_PROPERTY(bool Obbligatorio READ Obbligatorio WRITE setObbligatorio)
    Q_PROPERTY(bool EventoBinocolo READ EventoBinocolo WRITE setEventoBinocolo)
    Q_PROPERTY(QString GeneraEventoLibero READ GeneraEventoLibero WRITE setGeneraEventoLibero)
    Q_PROPERTY(bool EsciAncheSeNonEsiste READ EsciAncheSeNonEsiste WRITE setEsciAncheSeNonEsiste)
    Q_PROPERTY(int LunCod READ LunCod WRITE setLunCod)
    Q_PROPERTY(int LunDescr READ LunDescr WRITE setLunDescr)
    Q_PROPERTY(int LunLabel READ LunLabel WRITE setLunLabel)
    Q_PROPERTY(bool AdattaColonne READ AdattaColonne WRITE setAdattaColonne)
    Q_PROPERTY(bool DataOra READ DataOra WRITE setDataOra)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
    Q_PROPERTY(QString RsDatax READ RsDatax WRITE setRsDatax)
    Q_PROPERTY(QString NomeCampoField READ NomeCampoField WRITE setNomeCampoField)

public:
    explicit Rt(QWidget* parent = nullptr, const QString& name = {});
    ~Rt() override;

    // The code typed by Tipo: text for 12 (empty when none), Money for 0-9 and int for 10 and 13 (0 when empty).
    QVariant Value() const;
    // Puts the code in the box (Null as empty); with RicercaImmediata a changed text is looked up at once.
    void setValue(const QVariant& v);

    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path);
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString& source) { setRecordSource(source, {}); }
    // A source whose `?` placeholders take `parametri`, in order, before the code.
    void setRecordSource(const QString& source, const QVariantList& parametri);
    const QVariantList& parametri() const { return parametri_; }
    QString CampoRicerca() const { return campoRicerca_; }
    void setCampoRicerca(const QString& s) {
        campoRicerca_ = s;
        guasto_ = false;
    }
    QString CampoIngresso() const { return campoIngresso_; }
    void setCampoIngresso(const QString& s) { campoIngresso_ = s; }
    QString Descr1() const { return descr1_; }
    void setDescr1(const QString& s) { descr1_ = s; }
    QString Descr2() const { return descr2_; }
    void setDescr2(const QString& s) { descr2_ = s; }
    QString Caption() const;
    void setCaption(const QString& c);
    int Tipo() const { return tipo_; }
    void setTipo(int t) { tipo_ = t; }
    bool Maiuscolo() const { return maiuscolo_; }
    void setMaiuscolo(bool on) { maiuscolo_ = on; }
    bool RicercaImmediata() const { return immediata_; }
    void setRicercaImmediata(bool on) { immediata_ = on; }
    bool Obbligatorio() const { return obbligatorio_; }
    void setObbligatorio(bool on) { obbligatorio_ = on; }
    bool EventoBinocolo() const { return eventoBinocolo_; }
    void setEventoBinocolo(bool on) { eventoBinocolo_ = on; }
    QString GeneraEventoLibero() const { return eventoLibero_; }
    void setGeneraEventoLibero(const QString& s);
    bool EsciAncheSeNonEsiste() const { return esciAnche_; }
    void setEsciAncheSeNonEsiste(bool on) { esciAnche_ = on; }
    // Widths in characters of code box, description and label; 0 leaves the natural width.
    int LunCod() const { return lunCod_; }
    void setLunCod(int n);
    int LunDescr() const { return lunDescr_; }
    void setLunDescr(int n);
    int LunLabel() const { return lunLabel_; }
    void setLunLabel(int n);
    bool AdattaColonne() const { return adattaColonne_; }
    void setAdattaColonne(bool on) { adattaColonne_ = on; }
    bool DataOra() const { return dataOra_; }
    void setDataOra(bool on) { dataOra_ = on; }
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    QString RsDatax() const { return rsDatax_; }
    void setRsDatax(const QString& s) { rsDatax_ = s; }
    QString NomeCampoField() const { return nomeCampo_; }
    void setNomeCampoField(const QString& s) { nomeCampo_ = s; }

    // The record set of the last look-up: on the row found, past its end when the code was not found; null before
    // any look-up and after an empty code.
    mRecordSet* Rs() const { return rs_.get(); }
    // The code shown is the one last looked up, and it was found.
    bool CodiceTrovato() const;
    // The description label: the description of the code found, "NON ESISTE", or empty.
    QLabel* Descrizione() const { return descr_; }

    // Loads the code from the column NomeCampoField (the control's name when empty) of the current row; a field
    // without a database takes `databaseName`, the record set's.
    void Dato(mRecordSet& rs, const QString& databaseName);
    QString campo() const;

    void SetFocus();
    // A new element of a control array: a copy of this field with its settings and source, empty and hidden.
    Rt* clona(const QString& name) const;
    // The look-up the binoculars ask for.
    void Binocolo();

signals:
    void Trovato(const QVariant& Valore);
    void NonEsiste(const QVariant& Valore);
    void BinocoloClick(bool Filtra);
    void EventoLibero(const QVariant& Valore, const QString& TagVal);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stato { Vuoto, NonCercato, Trovato, NonEsiste };
    void cerca();
    // What the look-up selects from: the table or view, or the statement of the source in brackets.
    QString sorgente();
    void chiudi();
    void chiudiRs();
    void richiesta(bool filtra);
    bool accettaUscita();
    QString descrizioneTrovata();

    QLabel* caption_;
    QLineEdit* code_;
    QToolButton* binocolo_;
    QToolButton* libero_;
    QLabel* descr_;

    QString databaseName_;
    QString recordSource_;
    QVariantList parametri_;
    QString campoRicerca_ = QStringLiteral("cod");
    QString campoIngresso_ = QStringLiteral("cod");
    QString descr1_ = QStringLiteral("descrizione");
    QString descr2_ = QStringLiteral("descrizione");
    int tipo_ = 12;
    bool maiuscolo_ = true;
    bool immediata_ = true;
    bool obbligatorio_ = false;
    bool eventoBinocolo_ = false;
    QString eventoLibero_;
    bool esciAnche_ = false;
    int lunCod_ = 0;
    int lunDescr_ = 0;
    int lunLabel_ = 0;
    bool adattaColonne_ = false;
    bool dataOra_ = false;
    int tabIndex_ = 0;
    QString rsDatax_;
    QString nomeCampo_;
    bool inPausa_ = false; // the focus went to another window or a popup

    Stato stato_ = Stato::Vuoto;
    QString cercato_; // the text of the last look-up
    QString da_;      // sorgente() for the current source and database
    // The look-up failed on the engine (no such file, table or column): the error was shown once, and the field
    // stops looking up until its database, source or search column changes.
    bool guasto_ = false;
    bool haCercato_ = false;

    std::unique_ptr<MEngine> engine_;
    std::unique_ptr<Mdb> db_;
    std::unique_ptr<mRecordSet> rs_;
};
