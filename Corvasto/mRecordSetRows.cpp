#include "Corvasto/mRecordSet.h"

#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSetShared.h"
#include "Corvasto/merrore.h"
#include "platform/Money.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>

using corvasto::DbError;
using corvasto::quoteIdent;
namespace err = corvasto::err;
using namespace corvasto::recordset;

namespace {

constexpr size_t KeptPages = 8;
constexpr size_t PackedFields = 12; // a walk reads rows of this many fields or more packed (readNext)

// Whether a statement stepped onto its first row since its sort count was reset sorted everything it read first.
bool sortedFirst(sqlite3_stmt* h) {
    return sqlite3_stmt_status(h, SQLITE_STMTSTATUS_SORT, 0) > 0;
}

// Binds one packed value; gives where the next one starts.
const char* bindPacked(sqlite3_stmt* s, int index, const char* p) {
    const int t = *p++;
    switch (t) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v;
        std::memcpy(&v, p, sizeof v);
        sqlite3_bind_int64(s, index, v);
        return p + sizeof v;
    }
    case SQLITE_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        sqlite3_bind_double(s, index, v);
        return p + sizeof v;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        quint32 n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        if (t == SQLITE_TEXT)
            sqlite3_bind_text(s, index, p, static_cast<int>(n), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(s, index, p, static_cast<int>(n), SQLITE_TRANSIENT);
        return p + n;
    }
    default:
        sqlite3_bind_null(s, index);
        return p;
    }
}

size_t packedLength(const char* start, size_t columns) {
    const char* p = start;
    for (size_t k = 0; k < columns; ++k) {
        const int t = *p++;
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
            p += 8;
        } else if (t == SQLITE_TEXT || t == SQLITE_BLOB) {
            quint32 n;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n + n;
        }
    }
    return static_cast<size_t>(p - start);
}

} // namespace

// One field's value as `how` reads it, its text or blob appended to `bytes` (the cell's offset counts from `base`).
// With `asStored` (a file of UTF-8 texts) a stored text is taken as its bytes, with no terminated copy made of it;
// otherwise, and for a number in a text field, as SQLite's UTF-8 text.
// Inlined into both readers: a call for each field would cost as much as the field's reading.
[[gnu::always_inline]] inline void mRecordSet::takeCell(void* value, quint8 how, Cell& c, std::string& bytes,
                                                        qint64 base, bool asStored) {
    auto* v = static_cast<sqlite3_value*>(value);
    const int storage = sqlite3_value_type(v);
    c.size = 0;
    if (storage == SQLITE_NULL) {
        c.kind = Cell::Null;
        c.v = 0;
        return;
    }
    auto text = [&](Cell::Kind kind) __attribute__((always_inline)) {
        const bool stored = storage == SQLITE_BLOB || (asStored && storage == SQLITE_TEXT);
        const void* p = stored ? sqlite3_value_blob(v) : static_cast<const void*>(sqlite3_value_text(v));
        const auto size = static_cast<quint32>(sqlite3_value_bytes(v));
        if (!p && (size > 0 || !stored)) { // no memory for the conversion: read as Null, as the QVariant would be
            c.kind = Cell::Null;
            c.v = 0;
            return;
        }
        c.kind = kind;
        c.size = size;
        c.v = static_cast<qint64>(bytes.size()) - base;
        if (size > 0)
            bytes.append(static_cast<const char*>(p), size);
    };
    auto real = [&]() __attribute__((always_inline)) {
        const double d = sqlite3_value_double(v);
        c.kind = Cell::Real;
        std::memcpy(&c.v, &d, sizeof d);
    };
    switch (how & ~RowidOf) {
    case AsText:
        text(Cell::Text);
        break;
    case AsWhole:
        c.kind = Cell::Int;
        c.v =
            storage == SQLITE_TEXT
                ? QString::fromUtf8(static_cast<const char*>(asStored ? sqlite3_value_blob(v) : sqlite3_value_text(v)),
                                    sqlite3_value_bytes(v))
                      .toInt()
                : sqlite3_value_int64(v);
        break;
    case AsInt64:
        c.kind = Cell::Int;
        c.v = sqlite3_value_int64(v);
        break;
    case AsReal:
        real();
        break;
    default:
        if (storage == SQLITE_INTEGER) {
            c.kind = Cell::Int;
            c.v = sqlite3_value_int64(v);
        } else if (storage == SQLITE_FLOAT) {
            real();
        } else {
            text(storage == SQLITE_BLOB ? Cell::Blob : Cell::Text);
        }
        break;
    }
}

// Each field as SQLite gives it for the field's type, as Statement::columnOf reads it, without making the QVariant.
// A column's value is taken once and read as a value: its connection is used by one thread alone (no mutex), so the
// value needs no protection of its own.
// A field that is the table's rowid takes the rowid read with the row's key, when given, instead of its column.
bool mRecordSet::readCells(void* stmt, Page& page, Cell* out, const qint64* rowid) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    const int offset = hiddenColumns();
    const quint8* how = readAs_.data();
    const size_t n = readAs_.size();
    unsigned nulls = 0;
    for (size_t i = 0; i < n; ++i) {
        Cell& c = out[i]; // every field of it written by either
        if ((how[i] & RowidOf) && rowid) {
            c = Cell{Cell::Int, 0, *rowid};
            continue;
        }
        takeCell(sqlite3_column_value(h, static_cast<int>(i) + offset), how[i], c, page.bytes, 0, false);
        nulls |= c.kind == Cell::Null;
    }
    return nulls != 0;
}

// A walk through the table reads each row's fields packed by a function of the connection, into one value: they come
// in one call, not one for each field and another for what it holds.
bool mRecordSet::packsRows() {
    auto& c = *db_->conn_;
    if (c.packsRows < 0) {
        sqlite3_stmt* e = nullptr;
        bool utf8 = false;
        if (sqlite3_prepare_v2(c.handle(), "PRAGMA encoding", -1, &e, nullptr) == SQLITE_OK &&
            sqlite3_step(e) == SQLITE_ROW)
            utf8 = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(e, 0)), "UTF-8") == 0;
        sqlite3_finalize(e);
        c.packsRows = utf8 && sqlite3_create_function_v2(
                                  c.handle(), "corvasto_cells", -1, SQLITE_UTF8, nullptr,
                                  [](sqlite3_context* x, int n, sqlite3_value** v) {
                                      packCells(x, n, reinterpret_cast<void**>(v));
                                  },
                                  nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    return c.packsRows > 0;
}

// nextSql with the fields packed: the reading of each field (readAs_) goes with them, as a constant.
const QString& mRecordSet::packedNextSql() {
    QString& sql = shape_->nextPackedSql;
    if (sql.isEmpty()) {
        static const char* hex = "0123456789ABCDEF";
        QString how = QStringLiteral("X'");
        for (const quint8 b : readAs_) {
            how += QLatin1Char(hex[b >> 4]);
            how += QLatin1Char(hex[b & 15]);
        }
        how += QLatin1Char('\'');
        QString cols;
        for (const auto& f : fields_.fields_)
            cols += QStringLiteral(", ") + quoteIdent(f.name_);
        // nextSql reads SELECT * FROM (…): the same rows, the rowid and key first.
        sql = QStringLiteral("SELECT ") + identityColumns(shape_->keyColumns.size()) +
              QStringLiteral(", corvasto_cells(") + how + cols + QLatin1Char(')') +
              shape_->nextSql.mid(QStringLiteral("SELECT *").size());
    }
    return sql;
}

namespace {
// Where the next row's texts will start in the bytes of the page being read (readNext sets it before each step):
// packCells gives their offsets from there, and the page takes them as they are.
thread_local qint64 packBase = 0;
// A packed row: the base its offsets were given from and whether a field is Null, then its cells and bytes.
struct PackedHead {
    qint64 base;
    qint64 nulls;
};
} // namespace

// The fields of one row, each as readCells takes it, as one value: a PackedHead, the cells, then the bytes of their
// texts and blobs (a cell's offset counts from the first of them, plus the head's base). A field that is the rowid
// reads its own column.
void mRecordSet::packCells(void* context, int argc, void** argv) {
    auto* ctx = static_cast<sqlite3_context*>(context);
    auto** args = reinterpret_cast<sqlite3_value**>(argv);
    const int n = argc - 1;
    if (n < 0 || sqlite3_value_bytes(args[0]) != n) {
        sqlite3_result_error(ctx, "Campi della riga non corrispondenti", -1);
        return;
    }
    const auto* how = static_cast<const quint8*>(sqlite3_value_blob(args[0]));
    thread_local std::string out;
    const size_t head = sizeof(PackedHead) + static_cast<size_t>(n) * sizeof(Cell);
    out.resize(head); // the head written over below
    PackedHead h{packBase, 0};
    for (int i = 0; i < n; ++i) {
        Cell c; // every field of it written by takeCell
        takeCell(args[i + 1], how[i], c, out, static_cast<qint64>(head) - h.base, true);
        h.nulls |= c.kind == Cell::Null;
        std::memcpy(out.data() + sizeof(PackedHead) + static_cast<size_t>(i) * sizeof(Cell), &c, sizeof c);
    }
    std::memcpy(out.data(), &h, sizeof h);
    // Copied by SQLite: any statement on the connection may call the function, more than once in a row.
    sqlite3_result_blob(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Adds to `page` the row whose fields packCells made into the value of column `column`; true when a field is Null.
bool mRecordSet::unpackCells(void* stmt, int column, Page& page) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    const auto* b = static_cast<const char*>(sqlite3_column_blob(h, column));
    const auto size = static_cast<size_t>(sqlite3_column_bytes(h, column));
    const size_t head = sizeof(PackedHead) + static_cast<size_t>(page.width) * sizeof(Cell);
    if (!b || size < head)
        throw DbError(err::Reserved, QStringLiteral("Lettura della riga non riuscita."), name_,
                      QStringLiteral("MoveNext"));
    PackedHead given;
    std::memcpy(&given, b, sizeof given);
    b += sizeof(PackedHead);
    Cell* out = nullptr;
    if (reinterpret_cast<quintptr>(b) % alignof(Cell) == 0) { // as SQLite allocates it: the cells taken as they are
        const auto* cells = reinterpret_cast<const Cell*>(b);
        const size_t at = page.cells.size();
        page.cells.insert(page.cells.end(), cells, cells + page.width);
        page.stored.push_back(1);
        out = page.cells.data() + at;
    } else {
        out = page.add();
        std::memcpy(static_cast<void*>(out), b, head - sizeof(PackedHead));
    }
    const auto base = static_cast<qint64>(page.bytes.size());
    const char* bytes = b + (head - sizeof(PackedHead));
    page.bytes.append(bytes, size - head);
    if (given.base != base) // packed for other bytes than the page's: moved to its own
        for (int i = 0; i < page.width; ++i)
            if (out[i].kind == Cell::Text || out[i].kind == Cell::Blob)
                out[i].v += base - given.base;
    return given.nulls != 0;
}

QVariant mRecordSet::valueOf(const Page& page, const Cell& c, FieldType t) const {
    switch (c.kind) {
    case Cell::Null:
        return {};
    case Cell::Given:
        return page.given[static_cast<size_t>(c.v)];
    case Cell::Int:
        switch (t) {
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            return static_cast<int>(c.v);
        case FieldType::Boolean:
            return c.v != 0;
        default:
            return static_cast<qlonglong>(c.v);
        }
    case Cell::Real: {
        double d;
        std::memcpy(&d, &c.v, sizeof d);
        return t == FieldType::Currency ? corvasto::moneyValue(d) : QVariant(d);
    }
    case Cell::Text: {
        const QString s = QString::fromUtf8(page.bytes.data() + c.v, static_cast<qsizetype>(c.size));
        return t == FieldType::DateTime ? corvasto::dateValue(s) : QVariant(s);
    }
    case Cell::Blob:
        return QByteArray(page.bytes.data() + c.v, static_cast<qsizetype>(c.size));
    }
    return {};
}

mRecordSet::Values mRecordSet::readValues(void* stmt) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    const int offset = hiddenColumns();
    const auto& f = fields_.fields_;
    Values v(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        const int col = static_cast<int>(i) + offset;
        const int storage = sqlite3_column_type(h, col);
        v[i] = storage == SQLITE_NULL ? QVariant() : corvasto::Statement::columnOf(h, col, f[i].type_, storage);
    }
    return v;
}

mRecordSet::Page mRecordSet::newPage(int first) const {
    Page p;
    p.first = first;
    p.width = static_cast<int>(fields_.fields_.size());
    return p;
}

void mRecordSet::appendKey(Keys& k, void* stmt, bool withKey) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    k.rowids.push_back(sqlite3_column_int64(h, 0));
    const size_t n = shape_->keyColumns.size();
    if (n == 0)
        return;
    if (!withKey) {
        k.at.push_back(NoKey);
        return;
    }
    k.at.push_back(static_cast<quint32>(k.bytes.size()));
    for (size_t i = 0; i < n; ++i)
        packColumn(k.bytes, h, static_cast<int>(i) + 1);
}

bool mRecordSet::sameKey(const Keys& a, int i, const Keys& b, int j) const {
    if (a.rowids[static_cast<size_t>(i)] != b.rowids[static_cast<size_t>(j)])
        return false;
    const size_t n = shape_->keyColumns.size();
    if (n == 0 || a.at[static_cast<size_t>(i)] == NoKey || b.at[static_cast<size_t>(j)] == NoKey)
        return true; // a key not read yet: the rowid is all there is to go by
    const char* pa = a.bytes.data() + a.at[static_cast<size_t>(i)];
    const char* pb = b.bytes.data() + b.at[static_cast<size_t>(j)];
    const size_t la = packedLength(pa, n);
    return la == packedLength(pb, n) && std::memcmp(pa, pb, la) == 0;
}

// Binds the rowid and key of the row at `pos` from parameter `firstIndex` on; gives the next free index.
int mRecordSet::bindIdentity(void* stmt, int firstIndex, int pos) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    sqlite3_bind_int64(h, firstIndex, keys_.rowids[static_cast<size_t>(pos)]);
    int i = firstIndex + 1;
    if (shape_->keyColumns.empty())
        return i;
    const quint32 at = keys_.at[static_cast<size_t>(pos)];
    if (at == NoKey) { // its values were never found: the row is gone
        for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
            sqlite3_bind_null(h, i++);
        return i;
    }
    const char* p = keys_.bytes.data() + at;
    for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
        p = bindPacked(h, i++, p);
    return i;
}

void mRecordSet::readOn(int upTo) {
    if (complete_ || upTo < known())
        return;
    if (goesOn()) {
        merrore::guard([&] { readNext(upTo); });
        return;
    }
    // Each reading starts again from the first row, so the keys read grow eightfold each time: reading on through
    // the whole set then steps over the rows held about once more, not twice.
    const int target = upTo == INT_MAX ? INT_MAX : std::max({upTo + 1, known() * 8, PageRows * 8});
    merrore::guard([&] { readOnNow(target); });
}

// Runs the statement again and adds the rows the set has not got, in their order, after those it has. The rows it
// has keep their places (a row changed or deleted meanwhile stays, as it would after being read), so a position
// once given never moves and no row is met twice; a row another program added among those already read comes after
// them, as a row added here does, until ReQuery puts it in its place.
void mRecordSet::readOnNow(int target) {
    if (!db_)
        throw notOpen(QStringLiteral("MoveNext"));
    const QString full = wrapped();
    const QString sql = windowed() ? keyPassSql(full) : full;
    auto s = db_->conn_->reuse(sql, QStringLiteral("MoveNext"));
    QVariantList positional = params_;
    positional += filterParams_;
    s->bind(positional, named_);
    auto* h = s->handle();
    sqlite3_stmt_status(h, SQLITE_STMTSTATUS_SORT, 1);
    bool more = s->step();
    // A statement that sorted before its first row (a grouping or an order without index) computed its whole result
    // again for this reading: it goes to the end, so that moving on never runs it a third time.
    if (sortedFirst(h))
        target = INT_MAX;
    if (sql == full && !sameColumns(h))
        throw DbError(err::Reserved, QStringLiteral("La struttura della tabella è cambiata durante la lettura."), name_,
                      QStringLiteral("MoveNext"));
    const int before = known();
    const bool values = !windowed();
    if (!keyed()) { // nothing to know the rows by: the rows past those held, by count
        Page& held = pages_.front();
        for (int n = 0; more && n < target; ++n, more = s->step())
            if (n >= before)
                readCells(h, held, held.add());
        complete_ = !more;
        return;
    }
    std::vector<std::pair<qint64, int>> byRowid; // the rows held, to know them in the new reading
    const auto held = std::minmax_element(keys_.rowids.begin(), keys_.rowids.begin() + before);
    const qint64 lowest = before > 0 ? *held.first : 0;
    const qint64 highest = before > 0 ? *held.second : -1;
    Keys one;
    auto heldAt = [&]() {
        if (one.rowids[0] < lowest || one.rowids[0] > highest)
            return -1;
        if (byRowid.empty()) {
            byRowid.reserve(static_cast<size_t>(before));
            for (int i = 0; i < before; ++i)
                byRowid.emplace_back(keys_.rowids[static_cast<size_t>(i)], i);
            std::sort(byRowid.begin(), byRowid.end());
        }
        auto [lo, hi] = std::equal_range(byRowid.begin(), byRowid.end(), std::make_pair(one.rowids[0], INT_MIN),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = lo; it != hi; ++it)
            if (sameKey(keys_, it->second, one, 0))
                return it->second;
        return -1;
    };
    Keys fresh;
    Page freshValues = newPage(0);
    const size_t wanted = target == INT_MAX ? SIZE_MAX : static_cast<size_t>(target - before);
    // Read inside the transaction, in rowid order, the rows stepped over are every row up to the last of them.
    const quint64 epoch = tracksRowids() ? stampNow() : 0;
    bool ordered = epoch > 0;
    qint64 through = LLONG_MIN;
    // Nothing changed meanwhile, the rows come again in the order held: each is known by its place first.
    for (int stepped = 0; more; more = s->step(), ++stepped) {
        one.rowids.clear();
        one.at.clear();
        one.bytes.clear();
        appendKey(one, h, values);
        if (one.rowids[0] <= through)
            ordered = false;
        if (stepped < before && sameKey(keys_, stepped, one, 0)) {
            through = one.rowids[0];
            continue;
        }
        if (before > 0 && heldAt() >= 0) {
            through = one.rowids[0];
            continue;
        }
        if (fresh.rowids.size() >= wanted)
            break;
        through = one.rowids[0];
        fresh.rowids.push_back(one.rowids[0]);
        if (!one.at.empty()) {
            fresh.at.push_back(one.at[0] == NoKey ? NoKey : static_cast<quint32>(fresh.bytes.size()));
            fresh.bytes += one.bytes;
        }
        if (values)
            readCells(h, freshValues, freshValues.add(), &one.rowids[0]);
    }
    const auto base = static_cast<quint32>(keys_.bytes.size());
    keys_.rowids.insert(keys_.rowids.end(), fresh.rowids.begin(), fresh.rowids.end());
    for (quint32 at : fresh.at)
        keys_.at.push_back(at == NoKey ? NoKey : base + at);
    keys_.bytes += fresh.bytes;
    if (values)
        for (int i = 0; i < freshValues.size(); ++i)
            pages_.front().append(freshValues, i);
    complete_ = !more;
    // A row held beyond the last one stepped over (one added elsewhere among them, say) would be met again.
    passEpoch_ = 0;
    if (ordered && through != LLONG_MIN && (before == 0 || highest <= through)) {
        keysThrough_ = through;
        passEpoch_ = epoch;
    }
}

// A statement in rowid order without condition or order of the caller's, inside a transaction that holds the file.
bool mRecordSet::tracksRowids() {
    const auto& c = *db_->conn_;
    return !shape_->nextSql.isEmpty() && filter_.isEmpty() && sort_.isEmpty() && c.tx && !c.tx->failed;
}

// Inside the stretch the keys were read in, no other program writes the table and this connection has written only
// this set's own rows (none added, which reads every key first): the rows the set has not got are those after
// keysThrough_, in their order.
bool mRecordSet::goesOn() const {
    return passEpoch_ != 0 && passEpoch_ == freshEpoch_ && filter_.isEmpty() && sort_.isEmpty() && freshNow();
}

// Reads on from keysThrough_: the rest of the page holding upTo, values with keys, or the keys through upTo when it
// lies beyond that page.
void mRecordSet::readNext(int upTo) {
    const int before = known();
    const int pageEnd = before < firstRows_ ? firstRows_ : before + PageRows - (before - firstRows_) % PageRows;
    const bool values = upTo < pageEnd;
    const qint64 wanted = values ? pageEnd - before : upTo == INT_MAX ? LLONG_MAX : qint64(upTo) + 1 - before;
    // Packing costs a call and a copy a row, which a row of few fields does not repay.
    const bool packed = values && fields_.fields_.size() >= PackedFields && packsRows();
    auto s = db_->conn_->reuse(packed   ? packedNextSql()
                               : values ? shape_->nextSql
                                        : shape_->nextKeysSql,
                               QStringLiteral("MoveNext"));
    s->bind(params_, named_);
    auto* h = s->handle();
    sqlite3_bind_int64(h, sqlite3_bind_parameter_index(h, ":corvasto_lo"), keysThrough_);
    Page page = newPage(before);
    page.epoch = freshEpoch_;
    if (values) {
        page.cells.reserve(static_cast<size_t>(wanted * page.width));
        page.stored.reserve(static_cast<size_t>(wanted));
    }
    const auto step = [&] {
        if (packed)
            packBase = static_cast<qint64>(page.bytes.size());
        return s->step();
    };
    bool nulls = false;
    bool more = step();
    for (qint64 n = 0; more && n < wanted; ++n, more = step()) {
        appendKey(keys_, h);
        keysThrough_ = keys_.rowids.back();
        if (packed)
            nulls = unpackCells(h, hiddenColumns(), page) || nulls;
        else if (values)
            nulls = readCells(h, page, page.add(), &keys_.rowids.back()) || nulls;
    }
    complete_ = !more;
    page.noNulls = values && !nulls;
    if (page.size() > 0) {
        keepEditRow(); // the pages are about to change
        keepPage(std::move(page));
    }
}

// Adds a page read, in place of those holding any of its rows, and drops the one used longest ago beyond the few kept.
void mRecordSet::keepPage(Page&& page) {
    std::erase_if(pages_,
                  [&](const Page& p) { return p.first < page.first + page.size() && page.first < p.first + p.size(); });
    if (pages_.size() >= KeptPages)
        pages_.erase(std::min_element(pages_.begin(), pages_.end(),
                                      [](const Page& a, const Page& b) { return a.used < b.used; }));
    page.used = ++clock_;
    pages_.push_back(std::move(page));
}

// The position of the row `found` holds (its first row), searched from `from` on; -1 when the set has not got it.
int mRecordSet::positionOf(const Keys& found, int from) const {
    const qint64 rowid = found.rowids.front();
    const auto& r = keys_.rowids;
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < r.size(); ++i)
        if (r[i] == rowid && sameKey(keys_, static_cast<int>(i), found, 0))
            return static_cast<int>(i);
    return -1;
}

// A whole number of a field that reads one back as an int is kept as the cell's own integer.
void mRecordSet::Page::put(Cell& c, const QVariant& v, FieldType t) {
    const int id = corvasto::plainTypeId(v);
    if ((t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long) && id == QMetaType::Int) {
        c.kind = Cell::Int;
        c.v = *static_cast<const int*>(v.constData());
        return;
    }
    // An amount below 1e11 as the double it is stored as: read back (valueOf) it is that amount exactly.
    if (t == FieldType::Currency && id != 0 && id == corvasto::moneyTypeId()) {
        constexpr qint64 Below = qint64(100000000000) * Money::Scale;
        if (const qint64 raw = static_cast<const Money*>(v.constData())->raw(); raw > -Below && raw < Below) {
            const double d = static_cast<double>(raw) / Money::Scale;
            c.kind = Cell::Real;
            std::memcpy(&c.v, &d, sizeof d);
            return;
        }
    }
    put(c, v);
}

mRecordSet::Page* mRecordSet::pageOf(int pos) {
    if (lastPage_ < pages_.size() && pages_[lastPage_].holds(pos))
        return &pages_[lastPage_];
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].holds(pos)) {
            lastPage_ = i;
            return &pages_[i];
        }
    return nullptr;
}

mRecordSet::Cell* mRecordSet::row(int pos, Page** page) {
    for (Page& p : pages_)
        if (p.holds(pos)) {
            p.used = ++clock_;
            if (page)
                *page = &p;
            return p.at(pos);
        }
    merrore::guard([&] { fetchPage(pos); });
    return row(pos, page);
}

// Reads the values of the page of rows around `pos` by their rowids.
void mRecordSet::fetchPage(int pos) {
    if (!db_)
        throw notOpen(QStringLiteral("mFields"));
    keepEditRow(); // the pages are about to change
    // The first page holds the rows read at open; the others follow it a page apart.
    const int first = pos < firstRows_ ? 0 : pos - (pos - firstRows_) % PageRows;
    const int count = std::min(pos < firstRows_ ? firstRows_ : PageRows, known() - first);
    const auto [lo, hi] = std::minmax_element(keys_.rowids.begin() + first, keys_.rowids.begin() + first + count);
    const bool byRange = count > 0 && !shape_->rangeSql.isEmpty() && *hi - *lo < 2 * PageRows;
    const bool byRow = !byRange && !shape_->rowSql.isEmpty();
    auto s = db_->conn_->reuse(byRange ? shape_->rangeSql
                               : byRow ? shape_->rowSql
                                       : shape_->pageSql,
                               QStringLiteral("mFields"));
    s->bind(params_, named_);
    auto* h = s->handle();
    if (byRange) {
        sqlite3_bind_int64(h, sqlite3_bind_parameter_index(h, ":corvasto_lo"), *lo);
        sqlite3_bind_int64(h, sqlite3_bind_parameter_index(h, ":corvasto_hi"), *hi);
    } else if (byRow) {
        // bound row by row below
    } else {
        const int mark = sqlite3_bind_parameter_index(h, ":corvasto_r0");
        for (int i = 0; i < PageRows; ++i) {
            if (i < count)
                sqlite3_bind_int64(h, mark + i, keys_.rowids[static_cast<size_t>(first + i)]);
            else
                sqlite3_bind_null(h, mark + i);
        }
    }
    Page page = newPage(first);
    page.epoch = stampNow();
    page.stored.assign(static_cast<size_t>(count), 0);
    page.cells.resize(static_cast<size_t>(count * page.width));
    // The page's positions by rowid: a rowid may stand at more than one of them.
    std::vector<std::pair<qint64, int>> byRowid;
    byRowid.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        byRowid.emplace_back(keys_.rowids[static_cast<size_t>(first + i)], i);
    std::sort(byRowid.begin(), byRowid.end());
    Keys found;
    // Row by row: the page's rowids in turn, each once, from the statement reset in between.
    const int rowMark = byRow ? sqlite3_bind_parameter_index(h, ":corvasto_r0") : 0;
    size_t nextRowid = 0;
    const auto step = [&] {
        if (!byRow)
            return s->step();
        for (;;) {
            if (s->step())
                return true;
            while (nextRowid < byRowid.size() && nextRowid > 0 &&
                   byRowid[nextRowid].first == byRowid[nextRowid - 1].first)
                ++nextRowid;
            if (nextRowid >= byRowid.size())
                return false;
            sqlite3_reset(h);
            sqlite3_bind_int64(h, rowMark, byRowid[nextRowid++].first);
        }
    };
    if (byRow && !byRowid.empty()) {
        sqlite3_bind_int64(h, rowMark, byRowid[nextRowid++].first);
    } else if (byRow) {
        nextRowid = byRowid.size();
        sqlite3_bind_null(h, rowMark);
    }
    while (step()) {
        found.rowids.clear();
        found.at.clear();
        found.bytes.clear();
        appendKey(found, h);
        const Cell* v = nullptr; // the row's fields, once read
        auto it = std::lower_bound(byRowid.begin(), byRowid.end(), std::make_pair(found.rowids[0], INT_MIN));
        for (; it != byRowid.end() && it->first == found.rowids[0]; ++it) {
            const int i = it->second;
            const auto at = static_cast<size_t>(first + i);
            if (!sameKey(keys_, first + i, found, 0))
                continue;
            if (!keys_.at.empty() && keys_.at[at] == NoKey) {
                keys_.at[at] = static_cast<quint32>(keys_.bytes.size());
                keys_.bytes.append(found.bytes);
            }
            Cell* out = page.cells.data() + static_cast<size_t>(i * page.width);
            page.stored[static_cast<size_t>(i)] = 1;
            if (v)
                std::copy_n(v, page.width, out);
            else
                readCells(h, page, out, &found.rowids[0]);
            v = out;
        }
    }
    if (!kept_.empty())
        for (int i = 0; i < count; ++i)
            if (!page.stored[static_cast<size_t>(i)])
                if (auto k = kept_.find(keys_.rowids[static_cast<size_t>(first + i)]); k != kept_.end()) {
                    page.set(first + i, k->second);
                    page.epoch = 0; // what was written here, maybe before the transaction
                }
    keepPage(std::move(page));
}
