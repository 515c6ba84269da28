/*
 * Feeds a table view from a recordset of numero_ records while telling it about a window of
 * caricate_ rows, the first of them at prima_. A cell request goes from data through testo to
 * riga, which looks among the kept pages and calls leggePagina on a miss; each record is then read
 * from the recordset itself or from a clone that starts nearer to it. Positions count from 0 over
 * the whole recordset, and pages, ticks and stretches are keyed by them, so moving the window
 * loses none of these. imposta starts a new load and discards all of that, ancora adds stretches
 * around a searched place, and stacca lets go of the recordset.
 */
#include "OCX/Grid/GridModel.h"

#include "Corvasto/DbError.h"
#include "Corvasto/mRecordSet.h"

#include <QFont>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() {
    chiudeCopie();
}

// Closes the clones but not rs_, which the model merely points to. A stretch left in the list
// stays usable, because copia opens its clone again on demand.
void GridModel::chiudeCopie() const {
    for (const Tratto& t : tratti_) {
        if (t.rs && t.rs->isOpen())
            t.rs->mClose();
        t.rs.reset();
    }
}

// Opens the clone of a stretch at its first use, so a stretch that is never read costs no query.
// For the last rows it asks for whole pages: with 100 records, a window of 31 and, say, 50 rows a
// page from origin 0, the last window starts at 69, its page at 50, so 50 rows are requested.
mRecordSet& GridModel::copia(const Tratto& t) const {
    if (!t.rs) {
        t.rs = rs_->Clone();
        // The copy of the last rows reads those of the pages a window at the end shows, the others a window's pages.
        t.rs->setFirstRows(t.passo < 0 && t.primo == numero_ - 1
                               ? numero_ - inizioPagina(paginaDi(std::max(0, numero_ - righeFinestra_)))
                               : righeAllApertura());
        if (!t.ordine.isEmpty())
            t.rs->setSort(t.ordine);
        if (!t.filtro.vuota())
            t.rs->setFilter(t.filtro.sql, t.filtro.params);
        // Sort, filter and first rows are set before this, so that the query runs once with all of
        // them.
        t.rs->ReQuery();
    }
    return *t.rs;
}

// Finds the position of the first record satisfying `da` and leaves two stretches meeting there:
// one forwards from it, one backwards from the record before. Returns -1 when no record is at or
// after that place, and -2 when the method can't be used: no recordset, no reversed order, or a
// filter on the recordset.
int GridModel::ancora(const griglia::Condizione& da, const griglia::Condizione& prima, bool primaInTesta) {
    if (!rs_ || ordineInverso_.isEmpty() || !rs_->Filter().isEmpty())
        return -2;
    Tratto dopo{0, 1, {}, da, nullptr};
    Tratto avanti{0, -1, ordineInverso_, prima, nullptr};
    // The rows counted are those at one end of the order, so their number places the others.
    const int primo = primaInTesta ? copia(avanti).StoredCount() : numero_ - copia(dopo).StoredCount();
    if (primo >= numero_) {
        for (Tratto* t : {&dopo, &avanti})
            if (t->rs)
                t->rs->mClose();
        return -1;
    }
    dopo.primo = primo;
    avanti.primo = primo - 1;
    // The earlier searches' copies go; the last rows' stays.
    for (auto it = tratti_.begin() + 1; it != tratti_.end(); ++it)
        if (it->rs && it->rs->isOpen())
            it->rs->mClose();
    // The first stretch is the one imposta made for the last rows; it exists whenever
    // ordineInverso_ isn't empty, which was checked on entry.
    tratti_.resize(1);
    tratti_.push_back(std::move(dopo));
    tratti_.push_back(std::move(avanti));
    return primo;
}

// Moves `rs` to `posizione`; false, with nothing shown, when it has fewer rows.
bool GridModel::raggiunge(mRecordSet& rs, int posizione) {
    // Reached() counts the rows already read. With 10 reached and position 14 wanted, it stands on
    // 9 and steps forward five times; a position already reached is set directly.
    if (posizione >= rs.Reached()) {
        if (rs.Reached() == 0)
            return false;
        rs.setAbsolutePosition(rs.Reached() - 1);
        while (rs.AbsolutePosition() < posizione) {
            rs.MoveNext();
            if (rs.Eof())
                return false;
        }
    }
    rs.setAbsolutePosition(posizione);
    return true;
}

// Starts a new load, between the reset signals so that the view drops what it knew. The model
// keeps the bare pointer, so `rs` must stay alive until stacca or the next call.
void GridModel::imposta(mRecordSet* rs, int numeroRecord, const QString& ordineInverso) {
    beginResetModel();
    chiudeCopie();
    tratti_.clear();
    rs_ = numeroRecord > 0 ? rs : nullptr;
    numero_ = rs_ ? numeroRecord : 0;
    ordineInverso_ = ordineInverso;
    // Row 0 of this stretch is the last record and each step goes back by one, so the end of a
    // long table can be read without walking through it.
    if (!ordineInverso_.isEmpty())
        tratti_.push_back(Tratto{numero_ - 1, -1, ordineInverso_, {}, nullptr});
    campi_.clear();
    tipi_.clear();
    // Tests `rs` and not rs_, so that an empty recordset still gives its columns.
    if (rs) {
        for (int i = 0; i < rs->mFields().Count(); ++i) {
            campi_ << rs->mFields().Item(i).Name();
            tipi_.push_back(rs->TypeF(campi_.last()));
        }
    }
    spunte_.clear();
    pagine_.clear();
    usate_.clear();
    pagineLette_ = 0;
    origine_ = 0;
    prima_ = 0;
    caricate_ = std::min(numero_, righeFinestra_);
    endResetModel();
}

// Moves the window to start at `prima`, held so that it stays full where possible: with 100
// records and 31 rows the highest start is 69. A change of size is signalled as rows added or
// removed at the bottom.
void GridModel::caricaFinestra(int prima) {
    prima = std::clamp(prima, 0, std::max(0, numero_ - righeFinestra_));
    const int righe = std::min(righeFinestra_, numero_ - prima);
    const int era = caricate_;
    const bool mossa = prima != prima_;
    if (righe < era) {
        beginRemoveRows({}, righe, era - 1);
        // Start and size change together before the end signal, because the view may read cells
        // while handling it.
        prima_ = prima;
        caricate_ = righe;
        endRemoveRows();
    } else if (righe > era) {
        beginInsertRows({}, era, righe - 1);
        prima_ = prima;
        caricate_ = righe;
        endInsertRows();
    }
    prima_ = prima;
    // The rows the window kept now show other records.
    if (mossa && std::min(righe, era) > 0)
        emit dataChanged(index(0, 0), index(std::min(righe, era) - 1, columnCount() - 1));
}

// Releases the recordset without a reset signal: the row and column counts stay, and riga returns
// null until the next imposta.
void GridModel::stacca() {
    chiudeCopie();
    tratti_.clear();
    rs_ = nullptr;
    pagine_.clear();
    usate_.clear();
}

void GridModel::setFormato(const griglia::Formato& f) {
    formato_ = f;
    // Only the texts are dropped; the values stay, so a new format needs no reading from the
    // database.
    for (auto& [_, righe] : pagine_)
        for (Riga& r : righe)
            for (Cella& c : r.celle)
                c.testo.reset();
    if (caricate_ > 0)
        emit dataChanged(index(0, 0), index(caricate_ - 1, columnCount() - 1));
}

void GridModel::setVistaEstesaMemo(bool on) {
    // The kept texts are whole and data shortens them when asked, so nothing has to be made again.
    vistaEstesa_ = on;
    if (caricate_ > 0)
        emit dataChanged(index(0, 0), index(caricate_ - 1, columnCount() - 1));
}

void GridModel::setSpunteAttive(bool on) {
    spunteAttive_ = on;
    spunte_.clear();
}

bool GridModel::InverteSpunta(int posizione) {
    if (!spunteAttive_ || posizione < 0 || posizione >= numero_)
        return false;
    // erase returns 0 when the position was not ticked, and then it is inserted.
    if (!spunte_.erase(posizione))
        spunte_.insert(posizione);
    // A record outside the window can be ticked too; it just has no cell to repaint.
    if (const int r = rigaDi(posizione); r >= 0)
        emit dataChanged(index(r, ColonnaSpunta), index(r, ColonnaSpunta));
    return true;
}

// Shifts the page borders so that `posizione` begins a page. With 50 rows a page, position 120
// gives origin 20, and page 2 starts at 120. The kept pages go because their numbers now mean
// other rows.
void GridModel::allineaPagine(int posizione) {
    const int origine = std::max(0, posizione) % RighePerPagina;
    if (origine == origine_)
        return;
    origine_ = origine;
    pagine_.clear();
    usate_.clear();
}

int GridModel::paginaDi(int posizione) const {
    // Rows before the origin form page -1. Adding a page before dividing keeps the dividend from
    // going negative, as division rounds towards zero: with origin 20 and 50 rows, position 19
    // gives 49 / 50 - 1 = -1, where -1 / 50 would give page 0.
    return (posizione - origine_ + RighePerPagina) / RighePerPagina - 1;
}

int GridModel::inizioPagina(int pagina) const {
    return std::max(0, origine_ + pagina * RighePerPagina);
}

// Reads one page into the cache and puts the recordset back where it stood, since its position is
// shared with the host.
void GridModel::leggePagina(int pagina) const {
    std::vector<Riga> righe;
    const int primo = inizioPagina(pagina);
    const int ultimo = std::min(numero_, origine_ + (pagina + 1) * RighePerPagina) - 1;
    righe.reserve(static_cast<size_t>(std::max(0, ultimo - primo + 1)));
    const bool eraFuori = rs_->Eof() || rs_->Bof();
    const int era = eraFuori ? -1 : rs_->AbsolutePosition();
    bool mosso = false;
    try {
        for (int p = primo; p <= ultimo; ++p) {
            // Each row from where the fewest keys are still to read to reach it: the recordset, or a copy. A copy
            // may hold fewer rows than its stretch (the Nulls that sort at that end are not in it): then the next.
            std::set<const Tratto*> esclusi;
            const Tratto* scelto = nullptr;
            do {
                // Counts the keys still to read. For position 9990 of 10000 with 50 reached, the
                // recordset needs 9941, while an unopened stretch from the end needs 10 and wins.
                // Zero or less means the recordset has the row already, and no stretch is
                // considered.
                int daLeggere = p + 1 - rs_->Reached();
                scelto = nullptr;
                for (const Tratto& t : tratti_) {
                    // Negative when the position lies on the other side of the stretch's start.
                    const int dentro = (p - t.primo) * t.passo;
                    if (dentro < 0 || daLeggere <= 0 || esclusi.count(&t))
                        continue;
                    const int costo = dentro + 1 - (t.rs ? t.rs->Reached() : 0);
                    if (costo < daLeggere) {
                        daLeggere = costo;
                        scelto = &t;
                    }
                }
            } while (scelto && !raggiunge(copia(*scelto), (p - scelto->primo) * scelto->passo) &&
                     esclusi.insert(scelto).second);
            mRecordSet& da = scelto ? *scelto->rs : *rs_;
            mosso = mosso || !scelto;
            if (!scelto)
                da.setAbsolutePosition(p);
            Riga r;
            r.celle.reserve(static_cast<size_t>(campi_.size()));
            for (int i = 0; i < campi_.size(); ++i)
                r.celle.push_back({da.mFields().Item(i).Value(), {}});
            righe.push_back(std::move(r));
        }
        // Rows taken from clones don't move rs_, so it is restored only if it was read itself.
        if (mosso && era >= 0)
            rs_->setAbsolutePosition(era);
        else if (mosso && eraFuori && !rs_->Eof()) {
            // Eof is not a position that can be set, so it is reached by stepping past the last
            // row.
            rs_->MoveLast();
            rs_->MoveNext();
        }
    } catch (const corvasto::DbError&) {
        // The library's triage has shown the error already; the rows not read stay empty rather than being asked
        // for again at every repaint.
        righe.resize(static_cast<size_t>(ultimo - primo + 1),
                     Riga{std::vector<Cella>(static_cast<size_t>(campi_.size()))});
    }
    pagine_[pagina] = std::move(righe);
    // The front is the page used last. The pages beyond PagineTenute are dropped from the back, so
    // the one just read stays.
    usate_.push_front(pagina);
    ++pagineLette_;
    while (static_cast<int>(pagine_.size()) > PagineTenute) {
        pagine_.erase(usate_.back());
        usate_.pop_back();
    }
    emit const_cast<GridModel*>(this)->righeLette(primo, ultimo);
}

// The pointer leads into a kept page and is valid only until that page is dropped, so callers use
// it at once.
const GridModel::Riga* GridModel::riga(int posizione) const {
    if (!rs_ || posizione < 0 || posizione >= numero_)
        return nullptr;
    const int pagina = paginaDi(posizione);
    auto it = pagine_.find(pagina);
    if (it == pagine_.end()) {
        if (rs_->EditMode() != 0 || !rs_->isOpen())
            return nullptr; // the host is writing through the recordset: moving it would drop the edit
        leggePagina(pagina);
        it = pagine_.find(pagina);
    } else if (usate_.front() != pagina) {
        usate_.remove(pagina);
        usate_.push_front(pagina);
    }
    return &it->second[static_cast<size_t>(posizione - inizioPagina(pagina))];
}

QVariant GridModel::valore(int posizione, int campo) const {
    const Riga* r = riga(posizione);
    if (!r || campo < 0 || campo >= static_cast<int>(r->celle.size()))
        return {};
    return r->celle[static_cast<size_t>(campo)].valore;
}

QString GridModel::testo(int posizione, int campo) const {
    const Riga* r = riga(posizione);
    if (!r || campo < 0 || campo >= static_cast<int>(r->celle.size()))
        return griglia::FormattaCella({}, tipo(campo), campi_[campo], formato_);
    // The view asks for a cell's text at every paint, and the columns are widened to it: it is made once.
    const Cella& c = r->celle[static_cast<size_t>(campo)];
    // A missing row takes the branch above, where the text is not kept, so the real one appears
    // once the row can be read.
    if (!c.testo)
        c.testo = griglia::FormattaCella(c.valore, tipo(campo), campi_[campo], formato_);
    return *c.testo;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : caricate_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PrimaColonnaCampo + static_cast<int>(campi_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int col = index.column();
    // Rows of the view are relative to the window; from here on everything goes by absolute
    // position.
    const int posizione = posizioneDi(index.row());
    if (role == Qt::TextAlignmentRole) {
        if (col == ColonnaSpunta)
            return int(Qt::AlignCenter);
        if (col < PrimaColonnaCampo)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        const int t = tipo(col - PrimaColonnaCampo);
        if (t == 1 || t == 2)
            return int(Qt::AlignLeft | Qt::AlignTop);
        if (t == 6)
            return int(Qt::AlignHCenter | Qt::AlignTop);
        return int(Qt::AlignRight | Qt::AlignTop);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (col == ColonnaSpunta)
        return Spunta(posizione) ? QStringLiteral("X") : QString();
    if (col == ColonnaPosizione)
        return griglia::cifre(posizione);
    const int campo = col - PrimaColonnaCampo;
    const QString t = testo(posizione, campo);
    const int tp = tipo(campo);
    // The tooltip skips this cut, so it shows the whole text even when the cell shows just its
    // first line.
    if (role == Qt::DisplayRole && (tp == 1 || tp == 2) && !vistaEstesa_)
        return griglia::primaRiga(t);
    return t;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == ColonnaSpunta)
        return QStringLiteral(" X ");
    if (section == ColonnaPosizione)
        return QStringLiteral("AbsPos");
    if (section - PrimaColonnaCampo < campi_.size())
        return campi_[section - PrimaColonnaCampo];
    return {};
}
