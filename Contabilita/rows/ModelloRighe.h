#pragma once
// The plain models of a record with rows (an order, a job, an asset) on one base: the header by column name, the work
// rows each known by its `num`, the one row open in the editor, the stored header held against other workstations
// while the record is open, and the save's work done in one transaction under the caller's lock. A model adds only
// its own: the proposals of a new row, its checks, its links and what its save writes.
//
// A window with rows (windows/FinestraRighe) reaches the model through `rows::Modello`, the record and its rows as
// values by field name, so that the window's fields and grid are filled and read in one place.
//
//     class Ordine : public rows::ModelloRighe<RigaOrdine> {
//         Ordine(Globale& ge, Mdb& db) : ModelloRighe(ge, db, kCampiRiga) {} // {"Posi", &RigaOrdine::Posi}, ...
//         quendal::Esito nuovaRiga() override { RigaOrdine r; r.Posi = ...; apreNuovaRiga(r); return {}; }
//         quendal::Esito completaRiga(RigaOrdine& r) override;  // after the position check, before the row is kept
//         void righeCambiate() override { calcolaTotali(); }
//     };

#include "Contabilita/rows/Interlocutore.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace rows {

inline const QString kDomandaEliminaRiga = QStringLiteral("Conferma eliminazione RIGA ?");
inline const QString kDomandaEliminaDocumento = QStringLiteral("Conferma eliminazione DOCUMENTO ?");
inline const QString kPosizioneEsistente = QStringLiteral("posizione già esistente");
inline const QString kRigaAperta = QStringLiteral("RIGA  APERTA");

// What a window with rows asks of its model.
class Modello {
public:
    virtual ~Modello() = default;

    // ---- the record
    virtual bool aperto() const = 0;
    virtual void pulisci() = 0; // no record; the stored header let go
    virtual QVariantMap valoriTestata() const = 0;
    virtual void impostaTestata(const QVariantMap& valori) = 0; // the columns given; the others stay
    virtual quendal::Esito registra() = 0;                      // leaves the record closed
    virtual quendal::Esito elimina() = 0;                       // leaves the record closed
    virtual qint32 numeroSalvato() const = 0;                   // the record last saved or deleted
    // The notice that deleting the open record calls for (it was taken up elsewhere); empty when none.
    virtual QString avvisoEliminazione() const { return {}; }

    // ---- the rows
    virtual std::vector<QVariantMap> valoriRighe() const = 0; // in order, each with its "num"
    virtual bool rigaInModifica() const = 0;
    virtual QVariantMap valoriRigaAperta() const = 0;
    virtual void impostaRigaAperta(const QVariantMap& valori) = 0; // the fields given; the others stay
    virtual quendal::Esito nuovaRiga() = 0;
    // A refusal with an empty text: no such row.
    virtual quendal::Esito modificaRiga(qint32 num) = 0;
    virtual void chiudeRiga() = 0; // the open row dropped as it was
    virtual quendal::Esito confermaRiga() = 0;
    virtual quendal::Esito eliminaRiga() = 0; // after kDomandaEliminaRiga; a new row is only dropped
    // The notice that changing or deleting the open stored row calls for; empty when none.
    virtual QString avvisoRiga() const { return {}; }
};

// A member of a row as a value by field name, and back. Values are those the fields show: numbers, texts, Money,
// dates (an invalid QDate for none), booleans. A date read back as the archive's empty date (01/01/1980) is none.
// `daArchivio` sets the member from the value stored in the column of its name.
template <class Riga> struct CampoRiga {
    QString nome;
    std::function<QVariant(const Riga&)> legge;
    std::function<void(Riga&, const QVariant&)> scrive;
    std::function<void(Riga&, const QVariant&)> daArchivio;

    template <class T>
    CampoRiga(const char* n, T Riga::*membro)
        : nome(QString::fromLatin1(n)), legge([membro](const Riga& r) { return comeValore(r.*membro); }),
          scrive([membro](Riga& r, const QVariant& v) { r.*membro = daValore<T>(v); }),
          daArchivio([membro](Riga& r, const QVariant& v) { r.*membro = archiviato<T>(v); }) {}

    template <class T> static QVariant comeValore(const T& x) {
        if constexpr (std::is_same_v<T, Money>)
            return QVariant::fromValue(x);
        else
            return QVariant(x);
    }
    template <class T> static T daValore(const QVariant& v);
    template <class T> static T archiviato(const QVariant& v);
};
template <class Riga> using CampiRiga = std::vector<CampoRiga<Riga>>;

QDate dataDaCampo(const QVariant& v);       // none for the empty date
Money importoArchiviato(const QVariant& v); // a stored amount, 0 when empty

// The stored row at the current record of `rs` (a recordset over the rows table): each of `campi` from its column.
template <class Riga, class Record> Riga rigaDaRecord(Record& rs, const CampiRiga<Riga>& campi) {
    Riga r;
    for (const CampoRiga<Riga>& c : campi)
        c.daArchivio(r, rs.value(c.nome));
    return r;
}

template <class Riga> template <class T> T CampoRiga<Riga>::daValore(const QVariant& v) {
    if constexpr (std::is_same_v<T, Money>)
        return v.value<Money>();
    else if constexpr (std::is_same_v<T, QDate>)
        return dataDaCampo(v);
    else if constexpr (std::is_same_v<T, QString>)
        return v.toString();
    else if constexpr (std::is_same_v<T, bool>)
        return v.toBool();
    else
        return v.value<T>();
}

template <class Riga> template <class T> T CampoRiga<Riga>::archiviato(const QVariant& v) {
    if constexpr (std::is_same_v<T, Money>)
        return importoArchiviato(v);
    else
        return daValore<T>(v);
}

// `scrive` under the lock of `tabellaBlocco` in one transaction, committed when it refuses nothing; a database error
// rolls it all back and comes back after `errore`. A lock that cannot be taken is a refusal with an empty text.
quendal::Esito sottoBlocco(Globale& ge, Mdb& db, const QString& tabellaBlocco, const QString& errore,
                           const std::function<quendal::Esito()>& scrive);

// The held header let go: the recordset closed, so that other workstations may open the record.
void lasciaTestata(std::unique_ptr<mRecordSet>& tenuta);

// `Riga` has `Posi` and the member `Num` that tells its rows apart (`num`, never stored, unless given). The rows are
// kept in position order.
template <class Riga, qint32 Riga::*Num = &Riga::num> class ModelloRighe : public Modello {
public:
    using Righe = std::vector<Riga>;

    ModelloRighe(const ModelloRighe&) = delete;
    ModelloRighe& operator=(const ModelloRighe&) = delete;
    ~ModelloRighe() override { lasciaTestata(testataTenuta_); }

    void setInterlocutore(rows::Interlocutore i) { chi_ = std::move(i); }
    const rows::Interlocutore& interlocutore() const { return chi_; }

    // ---- the record
    QVariantMap& testata() { return testata_; }
    const QVariantMap& testata() const { return testata_; }
    QVariantMap valoriTestata() const override { return testata_; }
    void impostaTestata(const QVariantMap& valori) override {
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            testata_.insert(it.key(), it.value());
    }

    // ---- the rows
    const Righe& righe() const { return righe_; }
    std::vector<QVariantMap> valoriRighe() const override {
        std::vector<QVariantMap> out;
        for (const Riga& r : righe_)
            out.push_back(valori(r));
        return out;
    }
    QList<qint32> posizioni() const {
        QList<qint32> out;
        for (const Riga& r : righe_)
            out << r.Posi;
        return out;
    }

    bool rigaInModifica() const override { return rigaAperta_.has_value(); }
    bool rigaNuova() const { return rigaNuova_; }
    Riga& rigaAperta() { return *rigaAperta_; }
    const Riga& rigaAperta() const { return *rigaAperta_; }
    QVariantMap valoriRigaAperta() const override { return rigaAperta_ ? valori(*rigaAperta_) : QVariantMap(); }
    void impostaRigaAperta(const QVariantMap& v) override {
        if (!rigaAperta_)
            return;
        for (const CampoRiga<Riga>& c : campi_)
            if (v.contains(c.nome))
                c.scrive(*rigaAperta_, v.value(c.nome));
    }

    quendal::Esito modificaRiga(qint32 num) override {
        const auto it = std::find_if(righe_.begin(), righe_.end(), [num](const Riga& r) { return r.*Num == num; });
        if (it == righe_.end())
            return quendal::Rifiuto{};
        rigaAperta_ = *it;
        rigaNuova_ = false;
        posiApertura_ = it->Posi;
        rigaCambiata();
        return std::nullopt;
    }
    void chiudeRiga() override {
        rigaAperta_.reset();
        rigaNuova_ = false;
        posiApertura_ = 0;
        rigaCambiata();
    }
    // A position another row holds is refused ("posizione già esistente"); then the model's own checks; the row is kept
    // (a new one numbered after the others) and closed.
    quendal::Esito confermaRiga() override {
        if (!rigaAperta_)
            return std::nullopt;
        Riga& r = *rigaAperta_;
        if (ControllaPosizioneRiga(r.Posi, rigaNuova_ ? 0 : posiApertura_, posizioni()))
            return quendal::Rifiuto{kPosizioneEsistente};
        if (const quendal::Esito e = completaRiga(r))
            return e;
        if (rigaNuova_) {
            r.*Num = ++ultimoNum_;
            righe_.push_back(r);
        } else {
            for (Riga& x : righe_)
                if (x.*Num == r.*Num)
                    x = r;
        }
        ordina();
        chiudeRiga();
        righeCambiate();
        return std::nullopt;
    }
    quendal::Esito eliminaRiga() override {
        if (!rigaAperta_)
            return std::nullopt;
        if (!rigaNuova_ && togliRiga((*rigaAperta_).*Num))
            righeCambiate();
        chiudeRiga();
        return std::nullopt;
    }
    // A confirmed row taken out without a question.
    bool togliRiga(qint32 num) {
        return std::erase_if(righe_, [num](const Riga& r) { return r.*Num == num; }) > 0;
    }

protected:
    ModelloRighe(Globale& ge, Mdb& db, const CampiRiga<Riga>& campi) : ge_(ge), db_(db), campi_(campi) {}

    void informa(const QString& testo) const {
        if (chi_.avvisa)
            chi_.avvisa(testo);
    }
    bool chiede(const QString& domanda) const { return chi_.chiede && chi_.chiede(domanda); }

    // No header, no rows, no open row; the held header let go.
    void svuota() {
        lasciaTestata(testataTenuta_);
        testata_.clear();
        righe_.clear();
        ultimoNum_ = 0;
        chiudeRiga();
    }
    // The stored header held in edit until svuota().
    void tiene(std::unique_ptr<mRecordSet> testata) { testataTenuta_ = std::move(testata); }

    // The item field's found event: `codice` becomes the open row's item. The row comes back, for the item's proposals,
    // only when it is new and the code is not empty.
    Riga* prodottoRigaNuova(const QString& codice) {
        if (!rigaAperta_)
            return nullptr;
        rigaAperta_->CodiceRiga = codice;
        return rigaNuova_ && !codice.isEmpty() ? &*rigaAperta_ : nullptr;
    }
    // `r` opened as a new row.
    void apreNuovaRiga(Riga r) {
        rigaAperta_ = std::move(r);
        rigaNuova_ = true;
        posiApertura_ = 0;
        rigaCambiata();
    }
    // Rows read with numbers of their own (the stored rows' ids), kept as they are; rows added later are numbered after
    // the highest.
    void impostaRighe(Righe righe) {
        righe_ = std::move(righe);
        ultimoNum_ = 0;
        for (const Riga& r : righe_)
            ultimoNum_ = std::max(ultimoNum_, r.*Num);
    }
    // A row read or built elsewhere, numbered and added after the others as it stands; returns its num.
    qint32 accoda(Riga r) {
        r.*Num = ++ultimoNum_;
        righe_.push_back(std::move(r));
        return ultimoNum_;
    }
    Riga* rigaNum(qint32 num) {
        const auto it = std::find_if(righe_.begin(), righe_.end(), [num](const Riga& r) { return r.*Num == num; });
        return it == righe_.end() ? nullptr : &*it;
    }
    // The position of the open stored row as it was opened; 0 for a new row.
    qint32 posiApertura() const { return posiApertura_; }

    quendal::Esito sottoBlocco(const QString& tabellaBlocco, const QString& errore,
                               const std::function<quendal::Esito()>& scrive) {
        return rows::sottoBlocco(ge_, db_, tabellaBlocco, errore, scrive);
    }

    // ---- hooks
    // The open row's own checks and completions once its position is free; a refusal leaves it open.
    virtual quendal::Esito completaRiga(Riga&) { return std::nullopt; }
    // A row was opened or closed: what the model keeps about the open row follows it.
    virtual void rigaCambiata() {}
    // A row was written into the rows or taken out of them.
    virtual void righeCambiate() {}
    // The rows in the model's order after a confirmed row; rows the order does not tell apart stay as they came.
    void ordina() {
        std::stable_sort(righe_.begin(), righe_.end(), [this](const Riga& a, const Riga& b) { return precede(a, b); });
    }
    // The model's order: by position unless the model says otherwise.
    virtual bool precede(const Riga& a, const Riga& b) const { return a.Posi < b.Posi; }

    Globale& ge_;
    Mdb& db_;

private:
    QVariantMap valori(const Riga& r) const {
        QVariantMap v;
        v.insert(QStringLiteral("num"), r.*Num);
        for (const CampoRiga<Riga>& c : campi_)
            v.insert(c.nome, c.legge(r));
        return v;
    }

    const CampiRiga<Riga>& campi_;
    rows::Interlocutore chi_;
    QVariantMap testata_;
    Righe righe_;
    std::optional<Riga> rigaAperta_;
    bool rigaNuova_ = false;
    qint32 posiApertura_ = 0;
    qint32 ultimoNum_ = 0;
    std::unique_ptr<mRecordSet> testataTenuta_;
};

} // namespace rows
