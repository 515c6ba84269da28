/*
 * Turns a product choice into an SQL condition, a test on codes already read, and heading texts,
 * and checks items against category and group codes. condizione and nelRange express the same
 * inclusive range, one for the database and one for loaded rows, so a change to one belongs in the
 * other.
 */
#include "Contabilita/status/FiltroProdotti.h"

#include "Contabilita/items/Magazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <QDate>

namespace status {

bool FiltroProdotti::filtraGruppi() const {
    return !Categoria.isEmpty() || !Categoria2.isEmpty() || !Gruppo.isEmpty() || !Gruppo2.isEmpty();
}

QString FiltroProdotti::condizione(const QString& campo, QVariantList& parametri) const {
    if (Tutti)
        return {};
    // The values go in the order of the two placeholders, so the caller appends the condition
    // where its parameter list has got to.
    parametri << Da << A;
    return QStringLiteral(" AND ") + campo + QStringLiteral(" >= ? AND ") + campo + QStringLiteral(" <= ?");
}

bool FiltroProdotti::nelRange(const QString& codice) const {
    // Case is ignored: with a range from P1 to P9, p5 is inside.
    return Tutti || (codice.compare(Da, Qt::CaseInsensitive) >= 0 && codice.compare(A, Qt::CaseInsensitive) <= 0);
}

QString FiltroProdotti::descrizioneGruppi() const {
    QString t;
    for (const QString* c : {&Categoria, &Categoria2, &Gruppo, &Gruppo2})
        if (!c->isEmpty())
            t += *c + u' ';
    return t.isEmpty() ? t : QStringLiteral("solo categorie e gruppi ") + t;
}

QString FiltroProdotti::testo() const {
    if (Tutti)
        return filtraGruppi() ? QStringLiteral("tutti i prodotti ") + descrizioneGruppi()
                              : QStringLiteral("tutti i prodotti");
    return QStringLiteral("da prodotto ") + Da + QStringLiteral(" a ") + A + u' ' + descrizioneGruppi();
}

bool ProdottoNelFiltro::operator()(const QString& codice) {
    if (!f_.filtraGruppi())
        return true;
    const QString chiave = items::ChiaveCodice(codice);
    // Rejections are remembered too, so a refused item costs no second query.
    if (const auto it = esiti_.constFind(chiave); it != esiti_.constEnd())
        return *it;
    QString cat, cat2, gr, gr2;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT CategoriaMag, CategoriaMag2, GruppoMag, GruppoMag2 FROM "
                                               "CodiciRiga WHERE Cod = ?"),
                                QVariantList{codice}, true);
    // An unknown item leaves the four codes empty, and any code set in the filter then fails to
    // match.
    if (!rs->Eof()) {
        cat = rs->value(QStringLiteral("CategoriaMag")).toString();
        cat2 = rs->value(QStringLiteral("CategoriaMag2")).toString();
        gr = rs->value(QStringLiteral("GruppoMag")).toString();
        gr2 = rs->value(QStringLiteral("GruppoMag2")).toString();
    }
    rs->mClose();
    const auto uguale = [](const QString& filtro, const QString& proprio) {
        // A code not set in the filter accepts whatever the item has.
        return filtro.isEmpty() || filtro == proprio;
    };
    const bool passa =
        uguale(f_.Categoria, cat) && uguale(f_.Categoria2, cat2) && uguale(f_.Gruppo, gr) && uguale(f_.Gruppo2, gr2);
    esiti_.insert(chiave, passa);
    return passa;
}

QString dataTesto(const QDate& d) {
    return (d.isValid() ? d : Globale::Dt010180()).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace status
