#pragma once
// The rows of a browse grid over a recordset. Only the rows a view asks for are read, a page at a time, through the
// recordset's positions and fields; a few pages are kept, so memory does not grow with the recordset. Reading a page
// leaves the recordset on the record it stood on, and nothing is read while the host edits a record. Rows the
// recordset has not reached yet are read through copies of it that reach them sooner: in the turned order
// (`ordineInverso`) for the last rows, and around a searched value (`ancora`), so that showing them does not read
// the keys of every row before them.
//
// The view holds a window of rows only: row k is the record at absolute position primaRiga() + k. The window moves
// over the recordset; the rows read stay kept by position, so moving it back reads nothing again.
//
// Columns: 0 the tick ("X"), 1 the record's absolute position, then one column per field.

#include "OCX/Grid/RegoleGriglia.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class mRecordSet;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColonnaSpunta = 0;
    static constexpr int ColonnaPosizione = 1;
    static constexpr int PrimaColonnaCampo = 2;
    static constexpr int RighePerPagina = 32;
    static constexpr int PagineTenute = 8;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // Shows `numeroRecord` records of `rs` (not owned); null or 0 shows the header only. `ordineInverso`: the
    // recordset's sort turned term by term (empty: every row is read through `rs`).
    void imposta(mRecordSet* rs, int numeroRecord, const QString& ordineInverso = {});
    // How many rows the window holds (at most: fewer when the recordset has fewer). Takes effect at the next move.
    void setRigheFinestra(int righe) { righeFinestra_ = std::max(1, righe); }
    // The rows of the whole pages a window from the first record reads: what a recordset reads at open for it.
    int righeAllApertura() const {
        return (righeFinestra_ + RighePerPagina - 1) / RighePerPagina * RighePerPagina;
    }
    // Moves the window to start at absolute position `prima`. A window that would run past the last record starts
    // earlier, so that it is full whenever the recordset has enough records.
    void caricaFinestra(int prima);
    // Absolute position of the window's first row.
    int primaRiga() const { return prima_; }
    // Absolute position of window row `riga`, and window row of absolute position `posizione` (-1 outside).
    int posizioneDi(int riga) const { return prima_ + riga; }
    int rigaDi(int posizione) const {
        return posizione >= prima_ && posizione < prima_ + caricate_ ? posizione - prima_ : -1;
    }

    // Lets go of the recordset (it is being opened again or sorted) and of the rows read; the number of rows and the
    // columns stay until the next imposta, the rows showing empty meanwhile.
    void stacca();
    void setFormato(const griglia::Formato& f);
    void setVistaEstesaMemo(bool on);
    bool VistaEstesaMemo() const { return vistaEstesa_; }

    const QStringList& campi() const { return campi_; }
    int tipo(int campo) const { return tipi_[static_cast<size_t>(campo)]; }

    // The ticks, by absolute position; cleared by imposta. Off: the ticks are not kept.
    void setSpunteAttive(bool on);
    bool Spunta(int posizione) const { return spunte_.count(posizione) > 0; }
    // Toggles the tick of a position; false when ticks are not kept.
    bool InverteSpunta(int posizione);
    const std::set<int>& spunte() const { return spunte_; }

    // The stored value of a field at a position (read if not kept).
    QVariant valore(int posizione, int campo) const;
    // The text a field's cell shows, whole (all its lines).
    QString testo(int posizione, int campo) const;
    // Rows from the first meeting `da` on (in the recordset's order), and those before it meeting `prima`, come
    // from copies of the recordset holding only them. The rows meeting `prima` lead the order when `primaInTesta`
    // (else those meeting `da` end it): their number gives the position of the first row meeting `da`, the value
    // returned; -1 when no row follows them, -2 when the recordset is filtered or has no turned order (nothing
    // changes then). Rows meeting neither are read through the recordset.
    int ancora(const griglia::Condizione& da, const griglia::Condizione& prima, bool primaInTesta);

    // Makes a page of rows start at `posizione`, so that showing the rows from it on reads none before it (the
    // rows kept are dropped when the pages move).
    void allineaPagine(int posizione);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Pages read so far since the last imposta (how much of the recordset the grid has read).
    int pagineLette() const { return pagineLette_; }

signals:
    // Absolute positions first..last were read, while the view paints: the grid widens its columns to them once it has painted.
    void righeLette(int first, int last);

private:
    // A row read: each field's value beside the text its cell shows, made when first asked for (one allocation a
    // row).
    struct Cella {
        QVariant valore;
        mutable std::optional<QString> testo;
    };
    struct Riga {
        std::vector<Cella> celle;
    };
    const Riga* riga(int posizione) const;
    int paginaDi(int posizione) const;
    int inizioPagina(int pagina) const;
    void leggePagina(int pagina) const;
    void chiudeCopie() const;
    // A stretch of positions read through a copy of the recordset: position `primo` is its first row, the others
    // follow it forward (`passo` 1) or backward (-1). The copy is opened when first read.
    struct Tratto {
        int primo = 0;
        int passo = 1;
        QString ordine; // empty: the recordset's own
        griglia::Condizione filtro;
        mutable std::unique_ptr<mRecordSet> rs;
    };
    mRecordSet& copia(const Tratto& t) const;
    static bool raggiunge(mRecordSet& rs, int posizione);

    mRecordSet* rs_ = nullptr;
    int numero_ = 0;
    int righeFinestra_ = 31;
    int prima_ = 0;    // absolute position of window row 0
    int caricate_ = 0; // rows in the window
    QStringList campi_;
    std::vector<int> tipi_;
    griglia::Formato formato_;
    bool vistaEstesa_ = false;
    bool spunteAttive_ = false;
    std::set<int> spunte_;

    QString ordineInverso_;
    std::vector<Tratto> tratti_; // the last rows, from the last one back; rows around a searched value

    int origine_ = 0; // pages start at origine_ + k * RighePerPagina
    mutable std::map<int, std::vector<Riga>> pagine_;
    mutable std::list<int> usate_; // most recently used first
    mutable int pagineLette_ = 0;
};
