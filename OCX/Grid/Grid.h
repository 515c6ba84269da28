#pragma once
// The browse grid: shows a table or SELECT of the database DatabaseName, which it opens with an engine of its own,
// reading only the rows on screen. Under the rows: the sort list, a search that jumps to the first record from the
// typed text and a filter on the text a record contains (typed texts are always bound values). A choice (Enter or a
// double click) puts Rs on the record and raises Trovato with its CampoRitorno field; with `check` they tick records
// instead, and CheckTrue raises Trovato for each ticked one.
//
// Font and Enabled are the widget's own.

#include "OCX/Grid/RegoleGriglia.h"

#include <QVariant>
#include <QWidget>
#include <memory>
#include <utility>

class CampoPosizione;
class GridModel;
class MEngine;
class Mdb;
class mRecordSet;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableView;
class QTextEdit;
class QTimer;
class QToolButton;

class Grid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE setDatabaseName)
    Q_PROPERTY(bool Formattazione READ Formattazione WRITE setFormattazione)
    Q_PROPERTY(bool Ricerca READ Ricerca WRITE setRicerca)
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE setRecordSource)
    Q_PROPERTY(QString CampoIngresso READ CampoIngresso WRITE setCampoIngresso)
    Q_PROPERTY(QString CampoRitorno READ CampoRitorno WRITE setCampoRitorno)
    Q_PROPERTY(int LunMemo READ LunMemo WRITE setLunMemo)
    Q_PROPERTY(bool DataOra READ DataOra WRITE setDataOra)
    Q_PROPERTY(int RecordCount READ RecordCount)
    Q_PROPERTY(bool check READ check WRITE setCheck)
    Q_PROPERTY(bool AdattaColonne READ AdattaColonne WRITE setAdattaColonne)
    Q_PROPERTY(int DecimaliCurrency READ DecimaliCurrency WRITE setDecimaliCurrency)

public:
    explicit Grid(QWidget* parent = nullptr, const QString& name = {});
    ~Grid() override;

    // The rows on screen are a window of AmpiezzaFinestra + 1 records holding the current one (more when the grid is
    // taller than that); moving the current record out of it moves the window.
    static constexpr int AmpiezzaFinestra = 30;

    // The waits of the grid: how long the left button is held before the row's detail shows, and the repeat of a
    // held up or down button. Tests shorten them.
    struct Tempi {
        int dettaglioMs = 750;
        int ripetizioneMs = 150;
    };
    static void setTempi(const Tempi& t);

    // The record set shown; after Trovato it stands on the chosen record. Setting it replaces the one the next
    // Refresh sorts and shows (it must come from this grid's database).
    mRecordSet* Rs() const { return rs_.get(); }
    void setRs(std::unique_ptr<mRecordSet> rs);
    // Closes Rs and the grid's database; the next Refresh opens them again from DatabaseName.
    void ChiudeDb();
    // Searches the code `Valore` when CampoRitorno and CampoIngresso name the same field.
    void SettaText1DaRt(const QVariant& Valore);
    // Raises Trovato for each ticked record, in the order of their positions.
    void CheckTrue();
    // Puts Rs on absolute position `Position` and raises Trovato; the display does not move.
    void DblClickAuto(int Position);
    // After the host changed the record of `Valore`: shows it again as stored and keeps it selected.
    void SettaText1(const QVariant& Valore);
    // Filters the records containing `Valore`, as "filtra" does.
    void SettaText2(const QVariant& Valore);
    // An explicit sort: field names separated by commas, each optionally followed by ASC or DESC.
    void SortAvanzato(const QString& sq);
    // Prints every record of the grid: the title (the window's caption when empty) and the columns, or `Maschera`
    // for each record when given.
    void Stampa(const QString& Titolo = {}, const QString& Maschera = {});
    // Loads the grid: opens database and record set when needed (ReQuery: the record set again from
    // RecordSource), sorts, counts and shows the first record. AdattaCol has no effect.
    void Refresh(bool ReQuery = false, bool AdattaCol = false);
    // The highest "Posi" of the records, 0 when there are none.
    int UltPosi();

    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& s) { databaseName_ = s; }
    bool Formattazione() const { return formattazione_; }
    void setFormattazione(bool on);
    bool Ricerca() const { return ricerca_; }
    void setRicerca(bool on);
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString& s) { setRecordSource(s, {}); }
    // A source whose `?` placeholders take `parametri`, in order.
    void setRecordSource(const QString& s, const QVariantList& parametri);
    QString CampoIngresso() const { return campoIngresso_; }
    void setCampoIngresso(const QString& s) { campoIngresso_ = s; }
    QString CampoRitorno() const { return campoRitorno_; }
    void setCampoRitorno(const QString& s) { campoRitorno_ = s; }
    int LunMemo() const { return lunMemo_; }
    void setLunMemo(int n) { lunMemo_ = n; }
    bool DataOra() const { return dataOra_; }
    void setDataOra(bool on);
    // Records found by the last Refresh; -1 before the first.
    int RecordCount() const { return recordCount_; }
    bool check() const { return check_; }
    void setCheck(bool on) { check_ = on; }
    bool AdattaColonne() const { return adattaColonne_; }
    void setAdattaColonne(bool on);
    int DecimaliCurrency() const { return decimaliCurrency_; }
    void setDecimaliCurrency(int n);
    // The amount column `campo` shown with thousands points and `decimali` decimals, as its field shows it.
    void setDecimaliCampo(const QString& campo, int decimali);

    // Current record, from 1 (0 with no records).
    int PosizioneCorrente() const { return posizione_; }
    bool VistaEstesaMemo() const;
    void setVistaEstesaMemo(bool on);
    QTableView* Gr() const { return gr_; }
    GridModel* modello() const { return model_; }

signals:
    void Trovato(const QVariant& Valore, int Position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void costruisce();
    void creaVista();
    void creaScorrimento();
    void creaRicerca();
    void creaDettaglio();
    void creaMenu();
    void disponeGriglia();
    void collegaVista();
    void impostaAltezzaRighe();
    void apre(bool ricostruisce);
    void ricostruisceOrdinamento(mRecordSet& rs);
    QString testoOrdinamento(const QStringList& campi) const;
    QStringList campiRs() const; // the names of Rs's fields
    static QStringList campiDi(mRecordSet& rs);
    void applicaOrdinamentoEConta();
    void conta();
    void mostraRighe(int prima = 1);
    void misuraFinestra();
    void CaricaFinestra(int inizio);
    void SelezionaRiga(int riga);
    void portaInVista(int p, int inizio = 0);
    void VaiAPosizione();
    void MostraPosizione();
    void MuoviDi(int passo);
    void muoviA(int p);
    void pagina(int verso);
    void allargaVisibili();
    void aggiornaTraccia();
    void ScorreColonne(int passo);
    void MostraDettaglioRiga();
    void allargaColonne(int first, int last);
    std::pair<int, int> righeVisibili() const;
    void scelta();
    void GeneraTrovato();
    void Cerca();
    void filtra();
    void sceltaOrdinamento();
    void aggiornaFormato();
    bool ricordaOrdinamento() const;
    QString nomeVisibile() const;
    int posizioneVista() const;
    void messaggio(const QString& testo) const;

    // Database, record set and what they show.
    QString databaseName_;
    QString recordSource_;
    QVariantList parametri_;
    std::unique_ptr<MEngine> motore_; // MotoreGriglia
    std::unique_ptr<Mdb> db_;         // DbGriglia
    std::unique_ptr<mRecordSet> rs_;
    GridModel* model_;

    // Properties.
    bool formattazione_ = true;
    bool ricerca_ = true;
    QString campoIngresso_ = QStringLiteral("descr");
    QString campoRitorno_ = QStringLiteral("cod");
    int lunMemo_ = 30;
    bool dataOra_ = false;
    int recordCount_ = -1;
    bool check_ = false;
    bool adattaColonne_ = false;
    int decimaliCurrency_ = 2;
    griglia::Formato formato_;

    // State.
    QString ordinamentoAvanzato_; // OrdinamentoAvanzato
    int numeroRecord_ = 0;        // NumeroRecord
    int posizione_ = 0;           // PosizioneCorrente
    int ultimaPosizione_ = 0;     // UltimaPosizione
    int ampiezza_ = AmpiezzaFinestra; // the window holds one record more
    bool spostando_ = false;      // the grid itself moves the window or the selection
    bool misurando_ = false;      // the grid measures the rows on screen
    int rotella_ = 0;             // wheel turn not yet a whole step
    int primaColonna_ = 0;        // PrimaColonna
    bool inCaricamento_ = false;  // InCaricamento
    bool vistaIniziale_ = false;  // the start value of the memo view was applied

    // Parts.
    QTableView* gr_;
    QToolButton* primo_;
    QToolButton* su_;
    QToolButton* giu_;
    QToolButton* ultimo_;
    QScrollBar* vert_; // VertScroll
    QToolButton* sx_;
    QToolButton* dx_;
    CampoPosizione* recUnoDi_;
    QFrame* frameRicerca_;
    QComboBox* comboSort_;
    QCheckBox* desc_;
    QLineEdit* daCercare_;
    QLineEdit* text2_;
    QCheckBox* tuttiCampi_;
    QPushButton* filtraBtn_;
    QCheckBox* adattaMemo_;
    QFrame* p2_;
    QTextEdit* p1_;
    QTimer* timer1_;
    QMenu* menu_;
    QMenu* menuOrdinamento_;
    QAction* voceMemo_;
};
