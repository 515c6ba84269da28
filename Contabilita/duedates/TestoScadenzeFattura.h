#pragma once
// The due-date text an invoice prints, reviewed as the due-date editor of a sales document closes: the text the
// invoice holds (A), the one its payment code gives (B) and the one its due dates give now (C). When they differ the
// user picks one; B or C is written into the invoice (FattureCli.ScadPag), A leaves it as it is.

#include "Contabilita/rows/Interlocutore.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class Globale;
class Mdb;

namespace duedates {

// The invoice, and what its payment code is applied to.
struct FatturaScadenze {
    QString TipoDoc;
    qint32 NumDoc = 0;
    int Anno = 0;
    QDate Dt;
    Money Totale; // the document total less its withholdings
    QString Pagamento;
};

struct TestiScadenze {
    QString Fattura;     // A
    QString Pagamento;   // B
    QString Scadenzario; // C
    bool uguali() const { return Fattura == Pagamento && Fattura == Scadenzario; }
};

class TestoScadenzeFattura {
public:
    // The payment code's notices go to `chi`.
    TestoScadenzeFattura(Globale& ge, Mdb& contabilita, rows::Interlocutore chi);

    // `lista` selects the invoice's due dates on `scadenzario`, in the order the editor lists them; of its rows C
    // takes the first ten, by their columns ImportoE and DataScad, in the same form as B.
    TestiScadenze Testi(const FatturaScadenze& f, Mdb& scadenzario, const QString& lista,
                        const QVariantList& parametri) const;

    static QString Titolo();
    static QString Domanda(const TestiScadenze& t);
    // The letter answered, in capitals; none for any other answer, an empty one or a cancel too: ask again.
    static std::optional<QChar> Scelta(const std::optional<QString>& risposta);
    // Writes the text of B or C into the invoice; A writes nothing.
    void Memorizza(const FatturaScadenze& f, const TestiScadenze& t, QChar scelta);

private:
    Globale& ge_;
    Mdb& contabilita_;
    rows::Interlocutore chi_;
};

} // namespace duedates
