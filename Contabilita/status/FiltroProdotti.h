#pragma once
// The product choice the three situation prints share: a code range, applied unless every product is chosen, and
// the category and group filter, which applies whenever a code is set in it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Mdb;

namespace status {

struct FiltroProdotti {
    bool Tutti = true;
    QString Da, A; // both included, compared as the database compares codes
    QString Categoria, Categoria2, Gruppo, Gruppo2;

    bool filtraGruppi() const;
    // " AND <campo> >= ? AND <campo> <= ?" with its values when the range applies; empty otherwise.
    QString condizione(const QString& campo, QVariantList& parametri) const;
    // The range alone, for rows read without it.
    bool nelRange(const QString& codice) const;
    // "solo categorie e gruppi " and each code set followed by a blank; empty without a filter.
    QString descrizioneGruppi() const;
    // The line a heading gives the products: the range or "tutti i prodotti", and the filter whenever it applies.
    QString testo() const;
};

// The product test of a run: every code set in the filter must equal the item's own; an item that does not exist
// passes only when no filter is set. Each item is looked up once per run.
class ProdottoNelFiltro {
public:
    ProdottoNelFiltro(Mdb& db, const FiltroProdotti& f) : db_(db), f_(f) {}
    bool operator()(const QString& codice);

private:
    Mdb& db_;
    const FiltroProdotti& f_;
    QHash<QString, bool> esiti_;
};

// dd/MM/yyyy; the empty date for none.
QString dataTesto(const class QDate& d);

} // namespace status
