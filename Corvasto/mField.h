#pragma once
// Fields of a recordset's current row. Each field's type comes from the declared type of its table's column
// (TEXT(n), MEMO, BYTE, INTEGER, LONG, SINGLE, DOUBLE, CURRENCY, DATETIME, BOOLEAN, COUNTER; a rowid-alias
// INTEGER PRIMARY KEY is a COUNTER). Values are QVariant, Null an invalid QVariant:
//   TEXT/MEMO QString · BYTE/INTEGER/LONG int · COUNTER qlonglong · SINGLE/DOUBLE double · CURRENCY Money
//   DATETIME QDate (QDateTime when a time is stored) · BOOLEAN bool · anything else as SQLite gives it.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

class mRecordSet;

enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, DateTime, Boolean, Counter, Other };

namespace corvasto {
// The type of a declared column type text; `rowidAlias` for an INTEGER PRIMARY KEY column.
FieldType fieldTypeOf(const QString& declaredType, bool rowidAlias = false);
// Length of a TEXT(n) declaration, 255 for TEXT alone, 0 for other types.
int declaredSize(const QString& declaredType);
// The value Update gives a Null field of that type; invalid for a type it does not foresee.
QVariant neutralValue(FieldType t);
// The value converted to the field's type; throws DbError 3421 when it cannot be, 3163 when a text is too long.
QVariant coerce(const QVariant& v, FieldType t, int size, const QString& fieldName);
} // namespace corvasto

class mField {
public:
    const QString& Name() const { return name_; }
    FieldType Type() const { return type_; }
    int Size() const { return size_; } // characters of a text field, 0 otherwise
    QVariant Value() const;
    // Writes the value into the row being added or edited (converted to the field's type).
    void setValue(const QVariant& v);
    mField& operator=(const QVariant& v) {
        setValue(v);
        return *this;
    }
    operator QVariant() const { return Value(); }

private:
    friend class mRecordSet;
    friend class mFields;
    mRecordSet* rs_ = nullptr;
    int index_ = 0;
    QString name_;
    FieldType type_ = FieldType::Other;
    int size_ = 0;
    bool writable_ = false; // a column of the table the recordset writes to
    QString originTable_;   // the table the column comes from, if any
    QString originColumn_;  // its name there
    bool rowidAlias_ = false;
    // The name as last asked for by mFields::Item: the same text asked again (the same data, which this copy keeps)
    // finds the field without comparing names.
    mutable QString askedAs_;
    size_t followedBy_ = SIZE_MAX; // the field asked for after this one, the last time another one was
    bool askedAs(const QString& name) const {
        return !name.isEmpty() && askedAs_.constData() == name.constData() && askedAs_.size() == name.size();
    }
};

class mFields {
public:
    int Count() const { return static_cast<int>(fields_.size()); }
    // By position from 0, or by name without regard to case; a missing one throws DbError 3265.
    mField& Item(int index);
    mField& Item(const QString& name);
    mField& operator[](const QString& name) { return Item(name); }
    mField& operator[](int index) { return Item(index); }
    int indexOf(const QString& name) const; // -1 when missing
    // The position of the field Item(name) gives. Names asked for in turn, row after row, are found without a call:
    // the one asked for last, or the one asked for after it the time before (at first, the next one).
    int itemIndex(const QString& name) {
        const size_t n = fields_.size();
        const size_t last = lastFound_;
        if (last < n) {
            const mField& f = fields_[last];
            if (f.askedAs(name))
                return static_cast<int>(last);
            if (const size_t next = f.followedBy_ < n ? f.followedBy_ : last + 1;
                next < n && fields_[next].askedAs(name)) {
                lastFound_ = next;
                return static_cast<int>(next);
            }
        }
        const auto found = static_cast<size_t>(&Item(name) - fields_.data());
        if (last < n)
            fields_[last].followedBy_ = found;
        return static_cast<int>(found);
    }

private:
    friend class mRecordSet;
    int find(const QString& name) const;
    std::vector<mField> fields_;
    mutable size_t lastFound_ = 0; // the names asked for are looked for from the last one found on
};
