/*
 * Reads the journal lines of a range of accounts, customers or suppliers and delivers them as
 * blocks, one for each code and year, to a text print, a graphic print and a spreadsheet export.
 * The reader first lists the codes in block order, then on the first request runs a single query,
 * sums apart the lines before the period and gives the rest to a sorter that moves to a temporary
 * file when they are many. Each later request takes the lines of the next block from the sorter
 * and works out totals and running balance. A reader goes forward once, so each output creates its
 * own.
 */
#include "Contabilita/ledgerprints/MovimentiPerConto.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/Connection.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "platform/Letterale.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <tuple>

namespace ledgerprints {

namespace {

using platform::s;

// Wraps an amount in a variant that still holds a Money, so the print calls receive the exact
// amount rather than a text or a double.
QVariant m(Money v) {
    return QVariant::fromValue(v);
}

struct Lato {
    const char* tabella;
    const char* nome;
};

// Chooses the table and the column that names its rows. Any code that is neither customer nor
// supplier is treated as an account. Both strings are pasted into the SQL, so they must stay
// constants of the program; values coming from the options are bound instead.
Lato lato(const QString& cfp) {
    if (cfp == ledger::kLatoCliente)
        return {"Clienti", "RagSoc1"};
    if (cfp == ledger::kLatoFornitore)
        return {"Fornitori", "RagSoc1"};
    return {"Conti", "Descrizione"};
}

} // namespace

// One line as the query gives it. The code is held as its position in codici_, so sorting compares
// small integers even when the blocks go by description.
struct LettoreMovimenti::Linea {
    int anno = 0;
    int codice = 0;    // position of the code in the block order
    qint32 giorno = 0; // yyyymmdd, 0 when the date is missing
    qint32 numDoc = 0, posi = 0;
    qint32 nProt = 0, nFat = 0;
    qint32 commessa = 0;
    bool diversi = false;
    Money dare, avere;
    QString causale, descrCausale, descrizione;
    QString controp, descrControp;
    QString categoria;
};

namespace {

// A date as stored (yyyy-MM-dd first) as the number yyyymmdd, which orders as the text does; 0 when missing.
qint32 giornoDi(const unsigned char* t, int n) {
    if (!t || n < 10)
        return 0;
    qint32 g = 0;
    // Takes the eight digits and steps over positions 4 and 7, where the separators lie:
    // 2024-03-15 becomes 20240315. A character that is not a digit makes the whole date count as
    // missing.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (t[i] < '0' || t[i] > '9')
            return 0;
        g = g * 10 + (t[i] - '0');
    }
    return g;
}

// The same number from a QDate, so that bounds and stored dates compare as integers: 15 March 2024
// gives 20240000 + 300 + 15 = 20240315. An invalid date gives 0, which the callers read as no
// bound.
qint32 giornoDi(const QDate& d) {
    return d.isValid() ? qint32(d.year() * 10000 + d.month() * 100 + d.day()) : 0;
}

// Undoes giornoDi: 20240315 / 10000 is 2024, 20240315 / 100 % 100 is 3 and 20240315 % 100 is 15. A
// 0 goes back to a null date.
QDate dataDi(qint32 g) {
    return g ? QDate(g / 10000, g / 100 % 100, g % 100) : QDate();
}

} // namespace

// Lines given in any order, taken back in block order. A stretch of lines at a time is sorted in memory; when there
// is more than one stretch, each goes sorted to a temporary file, and the stretches are merged as the lines are
// taken, each read back a few lines at a time.
class LettoreMovimenti::Ordinate {
public:
    static constexpr size_t Tratto = 8192; // lines sorted at once
    static constexpr size_t Gruppo = 64;   // lines read back at least at once; their place in the file is kept

    // Takes the line over and writes the stretch out as soon as it is full. With exactly 8192
    // lines the stretch is already in the file and memory is empty, so chiude() merges a single
    // stretch.
    void aggiunge(Linea&& l) {
        tratto_.push_back(std::move(l));
        if (tratto_.size() == Tratto)
            scriveTratto();
    }

    // Every line was given.
    void chiude() {
        // Nothing went to the file, so the lines are sorted where they are and testa() walks them
        // by pos_. An empty selection ends here too.
        if (tratti_.empty()) {
            std::sort(tratto_.begin(), tratto_.end(), precede);
            return;
        }
        if (!tratto_.empty())
            scriveTratto();
        tratto_ = {};
        // Shares about one stretch of memory among the stretches, in whole groups. With 3
        // stretches each reads 8192 / 64 / 3 = 42 groups, 2688 lines; above 128 stretches the
        // division gives 0 and the minimum of one group, 64 lines, applies.
        const size_t perTratto = std::max<size_t>(1, Tratto / Gruppo / tratti_.size()) * Gruppo;
        for (size_t i = 0; i < tratti_.size(); ++i) {
            // Has to be set before the first rilegge(), which takes at most this many lines; left
            // at 0 it would report success with no line to look at.
            tratti_[i].perLettura = perTratto;
            if (rilegge(tratti_[i]))
                teste_.push_back(i);
        }
        std::make_heap(teste_.begin(), teste_.end(), dopo());
    }

    // The next line in order, null after the last; avanza() passes to the one after.
    Linea* testa() {
        // The pointer is good until the next avanza(), which may refill the rows it points into.
        // The caller may move the texts out of the line, because the order depends on the numbers
        // alone.
        if (tratti_.empty())
            return pos_ < tratto_.size() ? &tratto_[pos_] : nullptr;
        if (teste_.empty())
            return nullptr;
        Pezzo& t = tratti_[teste_.front()];
        return &t.righe[t.pos];
    }
    void avanza() {
        if (tratti_.empty()) {
            ++pos_;
            return;
        }
        // The stretch leaves the heap while its current line is still the one the heap was ordered
        // by; moving pos first would break the heap. It goes back in with its next line, from
        // memory or read again, or is dropped when it has none. In a merge this needs a line still
        // present, so testa() must not be null.
        std::pop_heap(teste_.begin(), teste_.end(), dopo());
        Pezzo& t = tratti_[teste_.back()];
        if (++t.pos < t.righe.size() || rilegge(t))
            std::push_heap(teste_.begin(), teste_.end(), dopo());
        else
            teste_.pop_back();
    }

private:
    // Block order: code, year, date, entry, line.
    static bool precede(const Linea& a, const Linea& b) {
        // Code and year lead, so the lines of one block lie next to each other, as blocco() needs.
        // Within the block a missing date, being 0, comes before the dated lines.
        return std::tie(a.codice, a.anno, a.giorno, a.numDoc, a.posi) <
               std::tie(b.codice, b.anno, b.giorno, b.numDoc, b.posi);
    }

    // A line in the file: its numbers as they lie in memory, then each text as its length and its UTF-16 units.
    struct Numeri {
        // Copied as raw bytes to the file and back by the same object, so layout and byte order
        // need no conversion. scrive() fills the fields by position: a change of order here must
        // be made there too.
        qint32 anno, codice, giorno, numDoc, posi, nProt, nFat, commessa;
        qint64 dare, avere;
        qint32 diversi;
    };

    // The length goes first so that the reader knows where the text ends: a text of three
    // characters takes 4 + 6 = 10 bytes, an empty one only the 4 of its length.
    static void scriveTesto(QByteArray& out, const QString& t) {
        const qint32 n = qint32(t.size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out.append(reinterpret_cast<const char*>(t.constData()), qsizetype(n) * 2);
    }

    static void scrive(QByteArray& out, const Linea& l) {
        const Numeri n{l.anno, l.codice,   l.giorno,     l.numDoc,      l.posi,           l.nProt,
                       l.nFat, l.commessa, l.dare.raw(), l.avere.raw(), l.diversi ? 1 : 0};
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        // The six texts have no names in the file, so legge() has to take them back in this same
        // order.
        for (const QString* t :
             {&l.causale, &l.descrCausale, &l.descrizione, &l.controp, &l.descrControp, &l.categoria})
            scriveTesto(out, *t);
    }

    // Reads one line from `p`, not past `fine`; false when the bytes do not hold a whole line.
    static bool leggeTesto(const char*& p, const char* fine, QString& t) {
        qint32 n = 0;
        if (fine - p < qsizetype(sizeof n))
            return false;
        // Copied rather than read through a cast pointer: after a text with an odd number of units
        // the next length does not start on a multiple of four.
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        // A negative length, or one reaching past the bytes that were read, is refused before the
        // text is resized or anything is copied into it.
        if (n < 0 || fine - p < qsizetype(n) * 2)
            return false;
        t.resize(n);
        std::memcpy(t.data(), p, size_t(n) * 2);
        p += qsizetype(n) * 2;
        return true;
    }

    static bool legge(const char*& p, const char* fine, Linea& l) {
        Numeri n;
        if (fine - p < qsizetype(sizeof n))
            return false;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        l.anno = n.anno;
        l.codice = n.codice;
        l.giorno = n.giorno;
        l.numDoc = n.numDoc;
        l.posi = n.posi;
        l.nProt = n.nProt;
        l.nFat = n.nFat;
        l.commessa = n.commessa;
        l.dare = Money::fromRaw(n.dare);
        l.avere = Money::fromRaw(n.avere);
        l.diversi = n.diversi != 0;
        for (QString* t : {&l.causale, &l.descrCausale, &l.descrizione, &l.controp, &l.descrControp, &l.categoria})
            if (!leggeTesto(p, fine, *t))
                return false;
        return true;
    }

    // A sorted stretch of the file and the window of it now in memory: letti counts the lines read
    // back so far, righe holds the last reading and pos is the next line to take from it.
    struct Pezzo {
        qint64 fine = 0;            // where the stretch ends in the file
        std::vector<qint64> gruppi; // where each group of lines starts
        size_t letti = 0, righeTotali = 0;
        size_t perLettura = 0; // a whole number of groups
        std::vector<Linea> righe;
        size_t pos = 0;
    };

    // Orders the heap of stretches by their next line, the first on top.
    struct Dopo {
        const std::vector<Pezzo>* tratti;
        bool operator()(size_t a, size_t b) const {
            const Pezzo& x = (*tratti)[a];
            const Pezzo& y = (*tratti)[b];
            // The arguments are swapped on purpose: the standard heap keeps the greatest element
            // on top, and here the greatest has to be the line that comes first.
            return precede(y.righe[y.pos], x.righe[x.pos]);
        }
    };
    Dopo dopo() const { return {&tratti_}; }

    // Turns a failure of the temporary file into a database error with the disk code. It does not
    // return, so the callers go on without checking a result.
    [[noreturn]] static void guasto(const QString& perche) {
        throw corvasto::DbError(corvasto::err::DiskError, s("file temporaneo della stampa: ") + perche, {},
                                s("MOVIMENTIPERCONTO"));
    }

    // The stretch in memory, sorted, to the end of the file.
    void scriveTratto() {
        std::sort(tratto_.begin(), tratto_.end(), precede);
        if (!file_) {
            file_ = std::make_unique<QTemporaryFile>();
            if (!file_->open())
                guasto(file_->errorString());
        }
        Pezzo t;
        t.righeTotali = tratto_.size();
        qint64 dove = file_->size();
        QByteArray out;
        const auto svuota = [&] {
            if (file_->write(out) != out.size())
                guasto(file_->errorString());
            dove += out.size();
            out.clear();
        };
        if (!file_->seek(dove))
            guasto(file_->errorString());
        for (size_t i = 0; i < tratto_.size(); ++i) {
            if (i % Gruppo == 0) {
                if (out.size() > (1 << 20))
                    svuota();
                t.gruppi.push_back(dove + out.size());
            }
            scrive(out, tratto_[i]);
        }
        // dove moves only when the buffer is written, so the rest must go out before the end of
        // the stretch is taken from it.
        svuota();
        t.fine = dove;
        tratti_.push_back(std::move(t));
        tratto_.clear();
    }

    // The next lines of a stretch from the file; false when none is left.
    bool rilegge(Pezzo& t) {
        t.righe.clear();
        t.pos = 0;
        if (t.letti == t.righeTotali)
            return false;
        const size_t n = std::min(t.righeTotali - t.letti, t.perLettura);
        // letti is a multiple of 64 here, because just the last reading of a stretch can be
        // shorter. With 8192 lines read 2688 at a time the readings start at 0, 2688, 5376 and
        // 8064, groups 0, 42, 84 and 126; the last one takes 128 lines and stops at the end of the
        // stretch.
        const qint64 da = t.gruppi[t.letti / Gruppo];
        const qint64 a = t.letti + n < t.righeTotali ? t.gruppi[(t.letti + n) / Gruppo] : t.fine;
        if (!file_->seek(da))
            guasto(file_->errorString());
        buffer_.resize(qsizetype(a - da));
        if (file_->read(buffer_.data(), buffer_.size()) != buffer_.size())
            guasto(file_->errorString());
        const char* p = buffer_.constData();
        const char* fine = p + buffer_.size();
        t.righe.resize(n);
        // The bytes must hold exactly the lines counted for them; one that doesn't decode stops
        // the print instead of leaving lines out of the totals.
        for (Linea& l : t.righe)
            if (!legge(p, fine, l))
                guasto(s("righe incomplete"));
        t.letti += n;
        return true;
    }

    std::vector<Linea> tratto_; // being given, or every line when they fit in one stretch
    size_t pos_ = 0;
    std::unique_ptr<QTemporaryFile> file_;
    // One buffer serves all the stretches, since its bytes are decoded into lines before rilegge()
    // returns.
    QByteArray buffer_;
    std::vector<Pezzo> tratti_;
    std::vector<size_t> teste_; // heap of the stretches that have lines left
};

// Lists the codes that will head the blocks and gives each its position in the order wanted. No
// journal line is loaded yet; that waits for the first prossimo().
LettoreMovimenti::LettoreMovimenti(Globale& ge, Mdb& db, OpzioniMovimenti o) : ge_(ge), db_(db), o_(std::move(o)) {
    const Lato l = lato(o_.CFP);
    const QString nome = s("p.") + s(l.nome);
    // The codes with their headings' descriptions, in block order: each code of the range looks for one line of
    // its own along the lines' index, rather than every line being grouped.
    QString codiciSql = s("SELECT p.Cod, d.Descrizione FROM ") + s(l.tabella) +
                        s(" p LEFT JOIN ContiClientiFornitori d ON d.Cod = p.Cod AND d.CFP = ? "
                          "WHERE p.Cod >= ? AND p.Cod <= ? AND EXISTS (SELECT 1 FROM Movimenti m WHERE m.CFP = ? "
                          "AND m.Conto = p.Cod");
    // The values follow the question marks of the text: side for the description, first and last
    // code, side again inside EXISTS, then the year. A condition added to the SQL needs its value
    // at the same place here.
    QVariantList p{o_.CFP, o_.DaConto, o_.AaConto, o_.CFP};
    if (!o_.AnniPrec) {
        codiciSql += s(" AND m.Anno = ?");
        p << o_.Anno;
    }
    // By description, the code settles the order between equal names, so two accounts called the
    // same still keep separate positions.
    codiciSql += s(") ORDER BY ") + (o_.PerDescrizione ? nome + s(", p.Cod") : s("p.Cod"));
    merrore::guard([&] {
        // Emptied inside the guarded body, so that running it again would start from nothing
        // instead of listing the codes twice.
        codici_.clear();
        posizioni_.clear();
        descrizioni_.clear();
        corvasto::Statement st = db_.db()->prepare(db_.qualify(codiciSql), s("MOVIMENTIPERCONTO"));
        st.bind(p);
        while (st.step()) {
            codici_.push_back(st.column(0, FieldType::Text).toString());
            // The position is the index just filled: codes 100 and 200, read in this order, get 0
            // and 1. The lines carry that number, and codici_ turns it back into the code.
            posizioni_.insert(codici_.back(), int(codici_.size()) - 1);
            descrizioni_.insert(codici_.back(), st.column(1, FieldType::Text).toString());
        }
    });
}

LettoreMovimenti::~LettoreMovimenti() = default;

// Every line of the selection, in one reading.
void LettoreMovimenti::legge() {
    // Set before anything else, because a null linee_ is how prossimo() knows that nothing was
    // read yet. With no codes the reader is closed at once and the query is skipped.
    linee_ = std::make_unique<Ordinate>();
    if (codici_.empty()) {
        linee_->chiude();
        return;
    }
    const Lato l = lato(o_.CFP);
    // Within one year the lines before the period are only summed, per code.
    const qint32 prima = o_.AnniPrec ? 0 : giornoDi(o_.DaDt);
    merrore::guard([&] {
        linee_ = std::make_unique<Ordinate>();
        // One place for each code when there is a start date within a single year, otherwise
        // empty. blocco() compares positions with its size, so the empty vector also means that
        // there are no sums from this reading.
        precedenti_.assign(prima ? codici_.size() : 0, Precedenti());
        prossimoPrecedente_ = 0;
        // A few lines of a large file are read along the codes' index; more than an eighth of the file's lines are
        // read in the order they lie in it, sooner than looked up one by one.
        bool perIndice = false;
        {
            // The highest rowid stands in for the number of lines: it is found without a count
            // and, after deletions, can only be too high. With 80000 the limit is 80000 / 8 + 1 =
            // 10001, and the count below stops there, so the index is used for up to 10000 lines.
            corvasto::Statement n =
                db_.db()->prepare(db_.qualify(s("SELECT max(rowid) FROM Movimenti")), s("MOVIMENTIPERCONTO"));
            const qint64 limite = (n.step() ? n.column(0, FieldType::Double).toLongLong() : 0) / 8 + 1;
            corvasto::Statement c =
                db_.db()->prepare(db_.qualify(s("SELECT count(*) FROM (SELECT 1 FROM Movimenti WHERE CFP = ? AND "
                                                "Conto >= ? AND Conto <= ? LIMIT ?)")),
                                  s("MOVIMENTIPERCONTO"));
            c.bind({o_.CFP, o_.DaConto, o_.AaConto, limite});
            perIndice = c.step() && c.column(0, FieldType::Double).toLongLong() < limite;
        }
        // In SQLite a unary plus before a column keeps that condition from using an index. It is
        // added when many lines are wanted, and left out when few are.
        const QString segno = perIndice ? QString() : s("+");
        // The columns are read by number further down, 0 to 16, so a new one belongs at the end.
        // Causal and counterpart are joined on the left: a line without their description is still
        // listed, while one without its entry is not.
        QString sql = s("SELECT m.Anno, p.Cod, a.Dt, a.NumDoc, m.Causale, k.Descrizione, m.Descrizione, a.NProt, "
                        "a.NFat, m.ImpoDare, m.ImpoAvere, m.ContoControp, x.Descrizione, m.DiversiControp, "
                        "m.Categoria, m.Commessa, m.Posi FROM Movimenti m INNER JOIN ") +
                      s(l.tabella) +
                      s(" p ON m.Conto = p.Cod "
                        "INNER JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                        "LEFT JOIN Causali k ON k.Cod = m.Causale "
                        "LEFT JOIN ContiClientiFornitori x ON x.Cod = m.ContoControp AND x.CFP = m.CFPControp "
                        "WHERE ") +
                      segno + s("m.CFP = ? AND ") + segno + s("m.Conto >= ? AND ") + segno + s("m.Conto <= ?");
        QVariantList p{o_.CFP, o_.DaConto, o_.AaConto};
        if (!o_.AnniPrec) {
            sql += s(" AND m.Anno = ?");
            p << o_.Anno;
            // The end of the period is cut in the query, but its start is not, since the earlier
            // lines are needed for the opening sums. For an end on 31 March the bound is 1 April,
            // so an entry stored with an hour on the 31st is kept.
            if (o_.AaDt.isValid()) {
                sql += s(" AND a.Dt < ?"); // the whole last day
                p << o_.AaDt.addDays(1);
            }
        }
        corvasto::Statement st = db_.db()->prepare(db_.qualify(sql), s("MOVIMENTIPERCONTO"));
        st.bind(p);
        sqlite3_stmt* h = st.handle();
        while (st.step()) {
            const auto codice = posizioni_.constFind(st.column(1, FieldType::Text).toString());
            if (codice == posizioni_.cend())
                continue; // a code of the range without lines when the codes were listed
            const qint32 giorno = giornoDi(sqlite3_column_text(h, 2), sqlite3_column_bytes(h, 2));
            const Money dare = st.column(9, FieldType::Currency).value<Money>();
            const Money avere = st.column(10, FieldType::Currency).value<Money>();
            const QString categoria = st.column(14, FieldType::Text).toString();
            // A line before the period counts in its code's sums only, as its category allows.
            if (prima != 0 && giorno < prima) {
                if (o_.SoloCategoria.isEmpty() || o_.SoloCategoria.compare(categoria, Qt::CaseInsensitive) == 0) {
                    // presenti is kept apart from the amounts because sums that cancel out to zero
                    // must still count as existing.
                    Precedenti& somme = precedenti_[size_t(*codice)];
                    somme.dare += dare;
                    somme.avere += avere;
                    somme.presenti = true;
                }
                // Also reached by an earlier line of another category, which is dropped without
                // being summed. A line with no date has day 0 and is taken as earlier.
                continue;
            }
            Linea l;
            l.anno = st.column(0, FieldType::Long).toInt();
            l.codice = *codice;
            l.giorno = giorno;
            l.numDoc = st.column(3, FieldType::Long).toInt();
            l.posi = st.column(16, FieldType::Long).toInt();
            l.dare = dare;
            l.avere = avere;
            l.categoria = categoria;
            l.causale = st.column(4, FieldType::Text).toString();
            l.descrCausale = st.column(5, FieldType::Text).toString();
            l.descrizione = st.column(6, FieldType::Memo).toString();
            l.nProt = st.column(7, FieldType::Long).toInt();
            l.nFat = st.column(8, FieldType::Long).toInt();
            l.controp = st.column(11, FieldType::Text).toString();
            l.descrControp = st.column(12, FieldType::Text).toString();
            l.diversi = st.column(13, FieldType::Boolean).toBool();
            l.commessa = st.column(15, FieldType::Long).toInt();
            linee_->aggiunge(std::move(l));
        }
    });
    // From here on no line may be added: the lines get their order now, and testa() relies on it.
    linee_->chiude();
}

// Fills b with the next block and returns false after the last. The first call does all the
// reading, so it is the slow one; b is overwritten, and nothing of the block before remains in it.
bool LettoreMovimenti::prossimo(BloccoConto& b) {
    if (!linee_)
        legge();
    return merrore::guard([&] { return blocco(b); });
}

bool LettoreMovimenti::blocco(BloccoConto& b) {
    for (;;) {
        Linea* l = linee_->testa();
        // The next code in block order: the next line's, or one before it that has only sums before the period.
        while (prossimoPrecedente_ < precedenti_.size() && !precedenti_[prossimoPrecedente_].presenti)
            ++prossimoPrecedente_;
        // Suppose code 0 and code 2 have lines and code 1 has only earlier sums: after block 0 the
        // next line belongs to 2, which is above 1, so code 1 is taken up first. It ends with no
        // row, gets no block, and the loop goes on to code 2.
        const bool soloPrecedenti =
            prossimoPrecedente_ < precedenti_.size() && (!l || size_t(l->codice) > prossimoPrecedente_);
        if (!l && !soloPrecedenti)
            return false;
        b = BloccoConto();
        const int codice = soloPrecedenti ? int(prossimoPrecedente_) : l->codice;
        b.cod = codici_[size_t(codice)];
        b.anno = soloPrecedenti ? o_.Anno : l->anno;
        if (o_.AnniPrec) {
            // With previous years included every block shows the period of its own year. It is
            // looked up once for each year and remembered, as the same years come back for code
            // after code.
            auto it = periodi_.find(b.anno);
            if (it == periodi_.end()) {
                const Periodo p = periodoAnno(ge_, db_, b.anno);
                it = periodi_.emplace(b.anno, std::make_pair(p.da, p.aa)).first;
            }
            b.da = it->second.first;
            b.aa = it->second.second;
        } else {
            b.da = o_.DaDt;
            b.aa = o_.AaDt;
        }
        b.descrizione = descrizioni_.value(b.cod);
        if (size_t(codice) < precedenti_.size() && precedenti_[size_t(codice)].presenti) {
            Precedenti& p = precedenti_[size_t(codice)];
            b.precDare = p.dare;
            b.precAvere = p.avere;
            // Marks the sums as used, so that the search for the next code passes over them;
            // without it a code that has only earlier sums would be taken up forever.
            p.presenti = false;
        }
        const qint32 da = giornoDi(b.da);
        const qint32 aa = giornoDi(b.aa);
        Money saldo = b.precDare - b.precAvere;
        // The step of the loop moves on and fetches the line again, so each continue below
        // advances as well and never works on a line already left behind.
        for (; l && l->anno == b.anno && l->codice == codice; linee_->avanza(), l = linee_->testa()) {
            if (aa && l->giorno > aa)
                continue;
            // Tested before the balance is touched, so with a category chosen the totals and the
            // running balance concern that category alone.
            if (!o_.SoloCategoria.isEmpty() && o_.SoloCategoria.compare(l->categoria, Qt::CaseInsensitive) != 0)
                continue;
            // Added before the start date is tested, so that earlier lines found here move the
            // balance too. With 100 debit and 30 credit before the period the balance starts at
            // 70, and a credit of 20 brings it to 50.
            saldo += l->dare - l->avere;
            if (da && l->giorno < da) {
                b.precDare += l->dare;
                b.precAvere += l->avere;
                continue;
            }
            b.dare += l->dare;
            b.avere += l->avere;
            RigaMovimento r;
            r.dt = dataDi(l->giorno);
            r.numDoc = l->numDoc;
            // The texts are moved, not copied, because the sorter drops the line at the next step
            // and compares only its numbers until then.
            r.causale = std::move(l->causale);
            r.descrCausale = std::move(l->descrCausale);
            r.descrizione = std::move(l->descrizione);
            r.nProt = l->nProt;
            r.nFat = l->nFat;
            r.dare = l->dare;
            r.avere = l->avere;
            r.controp = std::move(l->controp);
            if (l->diversi)
                r.controp += s("+diversi");
            r.descrControp = std::move(l->descrControp);
            r.categoria = std::move(l->categoria);
            r.commessa = l->commessa;
            r.saldo = saldo;
            b.righe.push_back(std::move(r));
        }
        // A code with no line inside the period gets no block, whatever it sums before it.
        if (!b.righe.empty())
            return true;
    }
}

// Prints on a fixed grid of characters. Values are set by number and take the places marked in the
// next figure from left to right, so the numbers start again from 1 for every row and a figure
// must be changed together with its values.
void stampaMovimenti(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniMovimenti& o) {
    const auto riga = [&](const char* figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, s(figura))); };
    const char* uguali = "==========================================================================================="
                         "================================";
    const char* regola = "|------------------------------------------------------------------------------------------"
                         "-------------------------------|";
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.Apri(0, 0);
    mpu.PdfIndice(s("Sommario Conti"), true);
    const QString figuraSaldo = shell::EuroLire::FormatoEuroLire(ge, s("ççççççççççççççç"));
    bool primo = true;
    BloccoConto b;
    // The loop has no step of its own: prossimo() both advances and fills b. The separation is
    // made before each block except the first, so the print neither begins nor ends with an empty
    // page.
    for (LettoreMovimenti l(ge, db, o); l.prossimo(b);) {
        if (!primo) {
            if (o.SaltoPag) {
                mpu.NewPage();
            } else {
                mpu.MPUVP(QString());
                mpu.MPUVP(QString());
            }
        }
        primo = false;
        mpu.ValoreCampo(1, ge.DittaCorrente);
        mpu.ValoreCampo(2, b.anno);
        mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
        riga("                                              $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa "
             "$$$$$$$$           ");
        // Entered after the page change, so that the index leads to the page where the block
        // starts.
        mpu.PdfIndice(b.cod + u' ' + b.descrizione);
        riga(uguali);
        mpu.ValoreCampo(1, b.cod);
        mpu.ValoreCampo(2, b.descrizione);
        mpu.ValoreCampo(3, dataBreve(b.da));
        mpu.ValoreCampo(4, dataBreve(b.aa));
        riga("| movimenti $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
             "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ dal $$$$$$$$ al $$$$$$$$    |");
        if (!o.SoloCategoria.isEmpty()) {
            mpu.ValoreCampo(1, o.SoloCategoria);
            mpu.ValoreCampo(2, o.DescrizioneCategoria);
            riga("|                      CATEGORIA $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                           "
                 "                     |");
        }
        riga(regola);
        mpu.ValoreCampo(1, o.StampoNArt ? s("N.Art") : QString());
        riga("|$$$$$ Data reg| Causale e Descrizione             |Prot/Fat|         Dare          Avere |         "
             "Saldo         Controp.|");
        riga("|--------------|-----------------------------------|--------|-----------------------------|-----------"
             "--------------------|");
        if (b.haPrecedenti()) {
            mpu.ValoreCampo(1, m(b.precDare));
            mpu.ValoreCampo(2, m(b.precAvere));
            mpu.ValoreCampo(3, m(b.precDare - b.precAvere));
            riga("|              |     totali periodo precedente     |        |çççççççççççççç çççççççççççççç|ççççççççç"
                 "çççççç                |");
        }
        for (const RigaMovimento& r : b.righe) {
            const QString categoria = r.categoria.isEmpty() ? QString() : s("cat.") + r.categoria + u' ';
            // Builds a text 31 characters wide with the category on the left and the counterpart
            // on the right: "cat.A1 " takes 7 and "4010" takes 4, so 19 spaces go between them.
            // When the two are longer than 30 together the padding stops at zero.
            const QString controp = u' ' + categoria +
                                    QString(std::max<qsizetype>(0, 30 - categoria.size() - r.controp.size()), u' ') +
                                    r.controp;
            mpu.ValoreCampo(1, o.StampoNArt ? QString::number(r.numDoc) : QString());
            mpu.ValoreCampo(2, dataBreve(r.dt));
            mpu.ValoreCampo(3, r.causale);
            mpu.ValoreCampo(4, r.descrCausale);
            mpu.ValoreCampo(5, r.nProt ? QString::number(r.nProt) : QString());
            mpu.ValoreCampo(6, controp);
            riga("|$$$$$ $$$$$$$$|$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|$$$$$$$$|                             |$$$$$$$$$"
                 "$$$$$$$$$$$$$$$$$$$$$$|");
            QString ultima;
            if (o.SaldoProgr) {
                // The balance is formatted through field 1, so this has to happen before the
                // description is put in the same field a few lines below.
                mpu.ValoreCampo(1, m(r.saldo));
                ultima = mpu.Formatta(figuraSaldo);
            } else {
                const QString d = r.descrControp.left(30);
                // Pushes the description to the right edge of the column: a name of 5 letters gets
                // one space, then 25 more, which makes 31 characters in all.
                ultima = u' ' + QString(30 - d.size(), u' ') + d;
            }
            mpu.ValoreCampo(1, r.descrizione, true);
            mpu.ValoreCampo(2, r.nFat ? QString::number(r.nFat) : QString());
            // There is a single amount field, and the figure chosen below decides the column:
            // debit when the debit isn't zero, credit otherwise. The two tests must stay the same.
            mpu.ValoreCampo(3, m(r.dare != Money() ? r.dare : r.avere));
            mpu.ValoreCampo(4, ultima);
            mpu.MPUVPmemo(shell::EuroLire::FormatoEuroLire(
                ge,
                r.dare != Money()
                    ? s("|              |     §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§|$$$$$$$$|çççççççççççççç               |$"
                        "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|")
                    : s("|              |     §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§|$$$$$$$$|               çççççççççççççç|$"
                        "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|")));
        }
        riga(regola);
        // With nothing before the period these totals would equal the final ones printed below, so
        // the row is left out.
        if (b.haPrecedenti()) {
            mpu.ValoreCampo(1, m(b.dare));
            mpu.ValoreCampo(2, m(b.avere));
            mpu.ValoreCampo(3, m(b.dare - b.avere));
            riga("|              |                totali periodo     |        |çççççççççççççç çççççççççççççç|ççççççççç"
                 "çççççç                |");
        }
        mpu.ValoreCampo(1, dataBreve(b.aa));
        // Earlier sums and period together: 100 and 30 before, 50 and 20 inside, give 150 debit,
        // 50 credit and a balance of 100.
        mpu.ValoreCampo(2, m(b.precDare + b.dare));
        mpu.ValoreCampo(3, m(b.precAvere + b.avere));
        mpu.ValoreCampo(4, m(b.precDare + b.dare - b.precAvere - b.avere));
        riga("|              |                totali al $$$$$$$$ |        |çççççççççççççç çççççççççççççç|ççççççççççç"
             "çççç                |");
        riga(uguali);
    }
    mpu.EndDoc();
}

bool stampaMovimentiGrafica(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniMovimenti& o, int xTar) {
    PaginaModello pg(ge, mpu);
    // Without a readable template the print stops here, before any line is read from the database.
    if (!pg.apri(s("MPC"), xTar))
        return false;
    mpu.PdfIndice(s("Sommario Conti"), true);
    const QString aCapo = s("\r\n");
    bool primo = true;
    BloccoConto b;
    // Holds b by reference, so whichever call opens a page, the header shows the block being
    // printed at that moment.
    pg.intestazione = [&] {
        mpu.PdfIndice(b.cod + u' ' + b.descrizione + s(" (") + QString::number(b.anno) + u')');
        pg.intestazioneComune(ge.DittaCorrente, b.anno, false);
        if (!o.SoloCategoria.isEmpty())
            pg.campoFisso(s("CATEGORIA"), s("Categoria ") + o.SoloCategoria + u' ' + o.DescrizioneCategoria);
        pg.campoFisso(s("CONTO"), b.cod);
        pg.campoFisso(s("DESCRIZIONECONTO"), b.descrizione);
        pg.campoFisso(s("DADT"), dataBreve(b.da));
        pg.campoFisso(s("AADT"), dataBreve(b.aa));
        // intestazioneComune() has just raised the page counter, so 1 means the first page of the
        // block; the earlier sums appear there and are not repeated on the following pages. The
        // test must stay after that call.
        if (pg.pagina == 1 && b.haPrecedenti()) {
            pg.campoFisso(s("TOTALIPREC"), s("totali periodo precedente"));
            pg.campoFisso(s("TDPREC"), m(b.precDare));
            pg.campoFisso(s("TAPREC"), m(b.precAvere));
            pg.campoFisso(s("SALDOPREC"), m(b.precDare - b.precAvere));
        }
        pg.y = mpu.R_yInizio();
    };
    // A text of several lines on one row field, each further line half a row lower but never closer than a line of
    // the field's font; the row keeps the height of its tallest field.
    double extra = 0;
    const auto multiRiga = [&](const QString& campo, const QString& testo) {
        // At most 30 lines of a text are printed; what follows them is left out so that one row
        // can't run on without end.
        const QStringList righe = Mpu::RigheMultiText(testo).mid(0, 30);
        double y = pg.y;
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (i > 0)
                y += mpu.PassoRighe(0.5);
            mpu.Modello_StCampo(campo, righe[i], y);
        }
        extra = std::max(extra, y - pg.y);
    };
    for (LettoreMovimenti l(ge, db, o); l.prossimo(b);) {
        // Every block after the first starts on a page of its own, numbered from 1.
        if (!primo)
            mpu.NewPage();
        primo = false;
        // Back to 0 before the header raises it, which gives both the numbering from 1 and the
        // earlier sums on the block's first page.
        pg.pagina = 0;
        pg.intestazione();
        for (const RigaMovimento& r : b.righe) {
            // Comes before any field of the row is drawn, because it may change page and put y
            // back on the first row line.
            pg.controllaSeguePagina();
            extra = 0;
            if (o.StampoNArt)
                multiRiga(s("R_dt"), dataBreve(r.dt) + aCapo + QString::number(r.numDoc));
            else
                pg.campo(s("R_dt"), dataBreve(r.dt));
            multiRiga(s("R_descrizione"), r.causale + u' ' + r.descrCausale + aCapo + r.descrizione);
            // The line break is kept even when the first number is missing, so that the second
            // number stays on the lower line.
            multiRiga(s("R_nprot"), (r.nProt ? QString::number(r.nProt) : QString()) + aCapo +
                                        (r.nFat ? QString::number(r.nFat) : QString()));
            if (r.dare != Money())
                pg.campo(s("R_dare"), m(r.dare));
            else
                pg.campo(s("R_avere"), m(r.avere));
            pg.campo(s("R_saldo"), m(r.saldo));
            QString controp = r.controp + s("   ") + aCapo + r.descrControp;
            if (!r.categoria.isEmpty())
                controp += aCapo + s("cat.") + r.categoria + u' ' +
                           ge.RicTabN(db, s("Categorie"), s("Cod"), r.categoria, s("Descrizione")).toString();
            if (r.commessa != 0)
                controp += aCapo + s("commessa ") + QString::number(r.commessa) + u' ' +
                           ge.RicTabN(db, s("Commesse"), s("NumDoc"), r.commessa, s("RifInt")).toString();
            multiRiga(s("R_controp"), controp);
            // Done after all the fields, when extra holds the tallest of them. A row of
            // single-line fields adds nothing to the normal step.
            pg.y += mpu.R_Interlinea() / 1.3 + extra;
        }
        // These fields have their own places in the template and are filled after the last row, so
        // the totals fall on the final page of the block.
        if (b.haPrecedenti()) {
            pg.campoFisso(s("TOTALIP"), s("totali periodo"));
            pg.campoFisso(s("TDP"), m(b.dare));
            pg.campoFisso(s("TAP"), m(b.avere));
            pg.campoFisso(s("SALDOP"), m(b.dare - b.avere));
        }
        pg.campoFisso(s("TOTALIAL"), s("totali al ") + dataBreve(b.aa));
        pg.campoFisso(s("TDAL"), m(b.precDare + b.dare));
        pg.campoFisso(s("TAAL"), m(b.precAvere + b.avere));
        pg.campoFisso(s("SALDOAL"), m(b.precDare + b.dare - b.precAvere - b.avere));
    }
    mpu.EndDoc();
    return true;
}

void esportaMovimenti(Globale& ge, Mdb& db, XlsCls& xls, const OpzioniMovimenti& o) {
    QStringList titolo{
        s("ditta ") + ge.DittaCorrente, s("anno ") + QString::number(o.Anno) + s(" data stampa ") + dataOraStampa(),
        s("MOVIMENTI CONTABILI PER CONTO"), o.DescrizioneLato + s(" da ") + o.DaConto + s(" a ") + o.AaConto,
        o.AnniPrec ? s("anche anni precedenti") : s("dal ") + dataBreve(o.DaDt) + s(" al ") + dataBreve(o.AaDt)};
    if (!o.SoloCategoria.isEmpty())
        titolo << o.SoloCategoria + u' ' + o.DescrizioneCategoria;
    // The whole title goes into one cell, its parts divided by line breaks; the rows closed after
    // it keep it apart from the first block.
    xls.ScriveCella(1, titolo.join(u'\n'), false, true);
    for (int i = 0; i < 3; ++i)
        xls.FineRiga();
    BloccoConto b;
    for (LettoreMovimenti l(ge, db, o); l.prossimo(b);) {
        xls.FineRiga();
        xls.FineRiga();
        xls.ScriveCella(1, o.CFP + u' ' + b.cod + u' ' + b.descrizione + s(" anno ") + QString::number(b.anno), true,
                        true);
        xls.FineRiga();
        // Seventeen headings, matched by position with the seventeen cells written for each line
        // below; a column added to one list must be added to the other at the same place.
        int c = 1;
        for (const char* t :
             {"conto", "data", "n.art", "cau", "descr.cau", "descrizione", "n.prot", "n.fat", "Dare", "Avere",
              "s.do progr", "controp", "descrControp", "categ", "descr.categ", "Commessa", "Rif.Commessa"})
            xls.ScriveCella(c++, s(t));
        xls.FineRiga();
        // Unlike the print's, the running balance starts from 0 at the period's first line: the sums before it are
        // neither written nor counted. Every column is written, empty where there is nothing, so that a CSV file
        // keeps its columns in place.
        const auto riga = [&](const QVariantList& celle) {
            for (int i = 0; i < celle.size(); ++i)
                xls.ScriveCella(i + 1, celle[i]);
            xls.FineRiga();
        };
        // A number of 0 means that there is none, so the cell is left empty instead of showing a
        // zero.
        const auto numero = [](qint32 n) { return n == 0 ? QVariant() : QVariant(n); };
        // Every line before the period comes before the first line inside it, so the sums are whole by then.
        const Money prima = b.precDare - b.precAvere;
        for (const RigaMovimento& r : b.righe) {
            const bool dare = r.dare != Money();
            // Debit and credit are written as numbers and only one of them is filled. Taking the
            // earlier sums away restarts the balance: with 70 before the period, a running balance
            // of 50 is written as -20.
            riga({b.cod, r.dt, r.numDoc, r.causale, r.descrCausale, r.descrizione, numero(r.nProt), numero(r.nFat),
                  dare ? QVariant(r.dare.toDouble()) : QVariant(), dare ? QVariant() : QVariant(r.avere.toDouble()),
                  (r.saldo - prima).toDouble(), r.controp, r.descrControp, r.categoria,
                  r.categoria.isEmpty() ? QVariant()
                                        : ge.RicTabN(db, s("Categorie"), s("Cod"), r.categoria, s("Descrizione")),
                  numero(r.commessa),
                  r.commessa == 0 ? QVariant() : ge.RicTabN(db, s("Commesse"), s("NumDoc"), r.commessa, s("RifInt"))});
        }
    }
}

// Prints the movements of one code for the current year without opening the print's window.
// Nothing is printed, and no database is opened, when either the rights or the permission for that
// window is lacking.
void StampaMovimentiDi(Globale& ge, const QString& cfp, const QString& codice, bool anniPrecedenti,
                       std::optional<bool> grafico) {
    // The rights of the movements print, whichever window asks for it.
    if (!ge.dirittiSufficienti(99) || !ge.FinestraConsentita(QStringLiteral("STMovimentiPerConto")))
        return;
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    OpzioniMovimenti o;
    o.CFP = cfp;
    // A range that begins and ends on the same code selects that code alone.
    o.DaConto = o.AaConto = codice;
    o.Anno = ge.Anno;
    const Periodo p = periodoAnno(ge, *db, ge.Anno);
    // A year without entries proposes the empty date for both ends; dataCampo turns it into an
    // open bound, so it doesn't act as a real day in 1980.
    o.DaDt = dataCampo(p.da);
    o.AaDt = dataCampo(p.aa);
    o.AnniPrec = anniPrecedenti;
    const QString finestra = QStringLiteral("STMovimentiPerConto");
    // A form asked for by the caller wins; without one the choice saved for the window applies.
    // The function handed over holds db and o by reference, and the reader queries while it
    // prints, so the database is closed only after the print call.
    windows::stampa(ge, {.grafico = grafico.value_or(CorniceGrafica::scelta(ge, finestra))}, [&](Mpu& mpu, bool g) {
        if (!g)
            stampaMovimenti(ge, *db, mpu, o);
        else
            stampaMovimentiGrafica(ge, *db, mpu, o, CorniceGrafica::margine(ge, finestra));
    });
    db->mClose();
}

} // namespace ledgerprints
