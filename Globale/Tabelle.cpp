// Globale: single-value look-ups and updates of company tables, the reference check of a code.
#include "Globale/Globale.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Dialogs.h"

#include <QMap>
#include <stdexcept>

using quendal::Condizione;
using quendal::DbRef;

namespace {

using Pairs = QList<std::pair<QString, QVariant>>;

// A pair takes part when its field is named and the name does not begin with a blank.
bool inUse(const QString& campo) {
    // The empty test must come first, since front() needs at least one character. Optional pairs
    // whose name is left empty drop out of the condition this way.
    return !campo.isEmpty() && !campo.front().isSpace();
}

} // namespace

// The database a helper works on: the caller's, or one opened by key for the call and closed after it.
struct Globale::Opened {
    // Points to the database in all three cases of open, while owned is filled only when the call
    // opened it itself; a database that was borrowed is therefore left open at the end.
    Mdb* db = nullptr;
    std::unique_ptr<Mdb> owned;
};

// Tries the caller's database, then one already open under the key's path, then opens a new one.
// The result must stay alive as long as its record sets are in use, because it may own the
// database they read.
Globale::Opened Globale::open(const DbRef& ref) {
    Opened o;
    if (ref.db()) {
        o.db = ref.db();
        return o;
    }
    const QString path = Db(ref.key());
    // A database the program already has open is used as it is: a second opening would get a connection of its
    // own, blind to the caller's transaction and waiting on it.
    if (Mdb* already = E().findOpen(path)) {
        o.db = already;
        return o;
    }
    o.owned = E().OpenDatabase(path, this);
    // The object stays where it is when the Opened is moved, since only its ownership passes on;
    // so this pointer remains good after the return and inside the map of HaRighe.
    o.db = o.owned.get();
    return o;
}

// Builds one comparison with a placeholder and carries the value beside it, so the value never
// becomes part of the SQL text. An unknown operator throws, while a value of an unsuitable type
// shows a message and gives an empty condition, which callers must test for before running
// anything.
Condizione Globale::CreaWhere(const QString& nomeCampo, const QString& confr, const QVariant& variabile) {
    static const QStringList operators = {QStringLiteral("="),    QStringLiteral("<>"),      QStringLiteral("<"),
                                          QStringLiteral(">"),    QStringLiteral("<="),      QStringLiteral(">="),
                                          QStringLiteral("like"), QStringLiteral("not like")};
    const QString op = confr.trimmed().toLower();
    // The operator is placed in the SQL text as it is, so it has to be one of this list; " LIKE "
    // is accepted because it has been trimmed and lowered to "like".
    if (!operators.contains(op))
        throw std::invalid_argument("CreaWhere: comparison not foreseen: " + confr.toStdString());
    if (!corvasto::isFieldValue(variabile)) {
        platform::dialogs().message(QStringLiteral("tipo non previsto su creawhere"));
        return {};
    }
    // Null compares with the empty text.
    const QVariant value = (!variabile.isValid() || variabile.isNull()) ? QVariant(QStringLiteral("")) : variabile;
    return {corvasto::quoteName(nomeCampo) + QLatin1Char(' ') + op + QStringLiteral(" ?"), {value}};
}

namespace {

// The conditions of the pairs in use; false when a value is of a type not foreseen (already shown).
bool conditions(const Pairs& pairs, Condizione& out) {
    // Joins the conditions to what out already holds. With no pair in use it gives true and leaves
    // out unchanged; on false, out may hold part of the conditions and must not be used.
    for (const auto& [campo, valore] : pairs) {
        if (!inUse(campo))
            continue;
        const Condizione c = Globale::CreaWhere(campo, QStringLiteral("="), valore);
        // CreaWhere has already told the user, so no second message is needed.
        if (c.isEmpty())
            return false;
        out &= c;
    }
    return true;
}

// An empty condition means no WHERE, hence the whole table. valoreOrdinato relies on this;
// RicTabN, Esiste and UpdtTabN return before they get here with an empty condition.
QString where(const Condizione& c) {
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.testo;
}

} // namespace

// Reads one field of the first row found. There is no ORDER BY, so when several rows match, which
// one answers is not fixed. No row and a Null field give the same result, the neutral value of the
// field's type, so a caller that must tell them apart needs Esiste.
QVariant Globale::RicTabN(const DbRef& dbStr, const QString& nometabe, const QString& campo1, const QVariant& valore1,
                          const QString& campoRitorno, const QString& campo2, const QVariant& valore2,
                          const QString& campo3, const QVariant& valore3, const QString& campo4,
                          const QVariant& valore4) {
    Condizione cond;
    // The first condition always applies.
    cond &= CreaWhere(campo1, QStringLiteral("="), valore1);
    // An empty condition here means the first value was refused; the test comes first so that the
    // other pairs do not raise further messages.
    if (cond.isEmpty() || !conditions({{campo2, valore2}, {campo3, valore3}, {campo4, valore4}}, cond))
        return {};
    Opened o = open(dbStr);
    auto rs = o.db->OpenRecordSet(QStringLiteral("SELECT ") + corvasto::quoteName(campoRitorno) +
                                      QStringLiteral(" FROM ") + corvasto::quoteName(nometabe) + where(cond),
                                  cond.valori, true);
    QVariant value;
    if (!rs->Eof())
        value = rs->mFields().Item(0).Value();
    // The type comes from the record set's field, not from a row, so it is there even when nothing
    // was found. It is read before mClose, as is the number used in the message below.
    const FieldType type = rs->mFields().Item(0).Type();
    const int typeNumber = rs->TypeF(rs->mFields().Item(0).Name());
    rs->mClose();
    if (value.isValid() && !value.isNull())
        return value;
    const QVariant neutral = corvasto::neutralValue(type);
    if (!neutral.isValid())
        platform::dialogs().message(QStringLiteral("tipo non previsto su rictabn - tipo=") +
                                    QString::number(typeNumber));
    return neutral;
}

// Common part of PrimoValore and UltimoValore: sorts by the returned field itself and takes one
// row. No pair is compulsory, so without any it looks at the whole table. For 3, 7 and Null,
// descending order gives 7, while ascending order meets the Null first and gives the neutral
// value.
QVariant Globale::valoreOrdinato(const DbRef& dbStr, const QString& nometabe, const QString& campoRitorno,
                                 const QList<std::pair<QString, QVariant>>& pairs, bool ultimo,
                                 const QString& nomeFunz) {
    Condizione cond;
    if (!conditions(pairs, cond))
        return {};
    Opened o = open(dbStr);
    // The last row in ascending order is the first in descending order: Null sorts first in ascending order.
    const QString field = corvasto::quoteName(campoRitorno);
    auto rs =
        o.db->OpenRecordSet(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") +
                                corvasto::quoteName(nometabe) + where(cond) + QStringLiteral(" ORDER BY ") + field +
                                (ultimo ? QStringLiteral(" DESC") : QString()) + QStringLiteral(" LIMIT 1"),
                            cond.valori, true);
    QVariant value;
    if (!rs->Eof())
        value = rs->mFields().Item(0).Value();
    // Needed after the record set is closed, to choose the neutral value when there is no row or
    // the field is Null.
    const FieldType type = rs->mFields().Item(0).Type();
    rs->mClose();
    if (value.isValid() && !value.isNull())
        return value;
    const QVariant neutral = corvasto::neutralValue(type);
    // An invalid neutral value means the field's type has none; nomeFunz lets the message name the
    // public function that was called.
    if (!neutral.isValid())
        platform::dialogs().message(QStringLiteral("tipo non previsto su GE.") + nomeFunz);
    return neutral;
}

QVariant Globale::PrimoValore(const DbRef& dbStr, const QString& nometabe, const QString& campoRitorno,
                              const QString& campo1, const QVariant& valore1, const QString& campo2,
                              const QVariant& valore2, const QString& campo3, const QVariant& valore3) {
    return valoreOrdinato(dbStr, nometabe, campoRitorno, {{campo1, valore1}, {campo2, valore2}, {campo3, valore3}},
                          false, QStringLiteral("PrimoValore"));
}

QVariant Globale::UltimoValore(const DbRef& dbStr, const QString& nometabe, const QString& campoRitorno,
                               const QString& campo1, const QVariant& valore1, const QString& campo2,
                               const QVariant& valore2, const QString& campo3, const QVariant& valore3) {
    return valoreOrdinato(dbStr, nometabe, campoRitorno, {{campo1, valore1}, {campo2, valore2}, {campo3, valore3}},
                          true, QStringLiteral("ULTIMOVALORE"));
}

// Asks for a constant and one row at most, so the cost does not grow with the number of matches.
// The first pair is compulsory, the other four optional. False also comes back when a value's type
// was refused, after its message, so it does not by itself prove that the code is free.
bool Globale::Esiste(const DbRef& dbStr, const QString& nometabe, const QString& campo1, const QVariant& valore1,
                     bool msg, const QString& campo2, const QVariant& valore2, const QString& campo3,
                     const QVariant& valore3, const QString& campo4, const QVariant& valore4, const QString& campo5,
                     const QVariant& valore5) {
    Condizione cond;
    cond &= CreaWhere(campo1, QStringLiteral("="), valore1);
    if (cond.isEmpty() ||
        !conditions({{campo2, valore2}, {campo3, valore3}, {campo4, valore4}, {campo5, valore5}}, cond))
        return false;
    Opened o = open(dbStr);
    auto rs = o.db->OpenRecordSet(QStringLiteral("SELECT 1 FROM ") + corvasto::quoteName(nometabe) + where(cond) +
                                      QStringLiteral(" LIMIT 1"),
                                  cond.valori, true);
    const bool found = !rs->Eof();
    rs->mClose();
    if (found && msg)
        platform::dialogs().message(MsgGiaEsistente(), captionPrincipale());
    return found;
}

QString Globale::MsgGiaEsistente() {
    return QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE");
}

// Changes every row that matches, and reports nothing when there is none. The first condition is
// compulsory: if it cannot be built the method returns, otherwise where() would give no WHERE and
// the whole table would be updated.
void Globale::UpdtTabN(const DbRef& dbStr, const QString& nometabe, const QString& campoRicerca,
                       const QVariant& valoreRicerca, const QString& campoDaAggiornare,
                       const QVariant& valoreDaAggiornare, const QString& campo2, const QVariant& valore2,
                       const QString& campo3, const QVariant& valore3, const QString& campo4, const QVariant& valore4) {
    Condizione cond;
    cond &= CreaWhere(campoRicerca, QStringLiteral("="), valoreRicerca);
    if (cond.isEmpty() || !conditions({{campo2, valore2}, {campo3, valore3}, {campo4, valore4}}, cond))
        return;
    // The new value does not pass through CreaWhere, so it needs its own type check. It is also
    // not turned from Null into empty text, as compared values are.
    if (!corvasto::isFieldValue(valoreDaAggiornare)) {
        platform::dialogs().message(QStringLiteral("tipo non previsto su creawhere"));
        return;
    }
    Opened o = open(dbStr);
    // Placeholders are filled in order and the SET one precedes those of the WHERE, so the new
    // value must come first: new value, valoreRicerca, then the values of the pairs in use.
    QVariantList params{valoreDaAggiornare};
    params += cond.valori;
    o.db->Execute(QStringLiteral("UPDATE ") + corvasto::quoteName(nometabe) + QStringLiteral(" SET ") +
                      corvasto::quoteName(campoDaAggiornare) + QStringLiteral(" = ?") + where(cond),
                  params);
}

// Tells whether a code is still used elsewhere. INDICI_R lists the tables and fields that refer to
// nomeTabella; each rule becomes one call of Esiste, and all of them are tried, not just up to the
// first match, so that the user sees the full list.
bool Globale::HaRighe(const QString& sezioneDbIndici, const QString& nomeTabella, const QVariant& valore1,
                      const QVariant& valore2, const QVariant& valore3, bool msg, QString* msgRest,
                      QString* messaggio) {
    // Cleared before any return, so a caller never reads the text of an earlier call.
    if (msgRest)
        msgRest->clear();
    if (messaggio)
        messaggio->clear();
    // An empty code refers to nothing. Without this test CreaWhere would compare with the empty
    // text and could match rows whose field is blank. Only text counts as empty here: a numeric 0
    // is looked up like any other value.
    if (!valore1.isValid() || valore1.isNull() ||
        (valore1.metaType() == QMetaType::fromType<QString>() && valore1.toString().isEmpty()))
        return false;

    Opened indici = open(DbRef(sezioneDbIndici));
    QString label;
    {
        auto rs = indici.db->OpenRecordSet(QStringLiteral("SELECT Riemp1xlock FROM INDICI WHERE tabella = ?"),
                                           {nomeTabella}, true);
        if (!rs->Eof()) {
            const QString text = rs->value(QStringLiteral("Riemp1xlock")).toString();
            // The label is what stands before the first dash: "Articolo-x" gives "Articolo".
            // Without a dash, or with one at the very start, it is empty and the general wording
            // is used at the end.
            const qsizetype dash = text.indexOf(QLatin1Char('-'));
            label = dash < 0 ? QString() : text.left(dash);
        }
        rs->mClose();
    }

    struct Rule {
        QString db, tab, campo1, campo2, campo3, descrizione;
    };
    QList<Rule> rules;
    {
        // The rules are read in full and the record set closed before any check runs. The order by
        // rowid also fixes the order of the lines shown to the user.
        auto rs = indici.db->OpenRecordSet(QStringLiteral("SELECT * FROM INDICI_R WHERE tabella = ? ORDER BY rowid"),
                                           {nomeTabella}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            // Rows whose IR is not set take no part in the check.
            if (!rs->value(QStringLiteral("IR")).toBool())
                continue;
            rules.append(
                {rs->value(QStringLiteral("Db")).toString(), rs->value(QStringLiteral("Tab")).toString(),
                 rs->value(QStringLiteral("campo1")).toString(), rs->value(QStringLiteral("campo2")).toString(),
                 rs->value(QStringLiteral("campo3")).toString(), rs->value(QStringLiteral("Descrizione")).toString()});
        }
        rs->mClose();
    }

    // Each referencing database opened once for all its rules.
    std::map<QString, Opened> opened;
    QString list;
    bool found = false;
    for (const Rule& r : rules) {
        // A rule without a table or a usable first field cannot be turned into a query, since
        // Esiste does not test its first field name.
        if (r.tab.isEmpty() || !inUse(r.campo1))
            continue;
        Mdb* db = nullptr;
        // Rules on the database that holds INDICI itself use the one already at hand.
        if (r.db.compare(sezioneDbIndici, Qt::CaseInsensitive) == 0) {
            db = indici.db;
        } else {
            // The key is upper-cased so that two spellings of one section share an opening. The
            // map owns what it opened until the method returns, which keeps the pointer taken
            // below good.
            auto it = opened.find(r.db.toUpper());
            if (it == opened.end())
                it = opened.emplace(r.db.toUpper(), open(DbRef(r.db))).first;
            db = it->second.db;
        }
        // The message is off because one text for all rules is built below. A rule with an empty
        // campo2 or campo3 ignores the value passed for it.
        if (Esiste(*db, r.tab, r.campo1, valore1, false, r.campo2, valore2, r.campo3, valore3)) {
            found = true;
            list += (r.descrizione.isEmpty() ? r.tab : r.descrizione) + QLatin1Char('\n');
        }
    }
    // Just the list, without the sentence around it; when nothing was found it is empty.
    if (msgRest)
        *msgRest = list;
    if (!found)
        return false;
    const QString text =
        label.isEmpty()
            ? QStringLiteral("attenzione esiste in: \n") + list
            : label + QStringLiteral(" non si può eliminare o modificare perchè è stato utilizzato in:\r\n") + list;
    // Filled whether or not msg is set, so a caller can pass msg false and show the text itself.
    if (messaggio)
        *messaggio = text;
    if (msg)
        platform::dialogs().message(text, captionPrincipale());
    return true;
}
