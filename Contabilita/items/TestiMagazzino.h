#pragma once
// The small services of the stock module: the texts that describe a movement row, the number masks of quantities
// and prices, and the default final notes of orders.
//
// A movement row is handed over by column (a row of FattureCli_r, or a scratch copy of it).

#include <QDate>
#include <QString>
#include <QVariantMap>

class Globale;
class Mdb;

namespace items {

QString PrimaRigaTesto(const QString& testo);
// "A123 scad.31/12/2025"; no expiry part for the empty date (01/01/1980) or none.
QString TestoLotto(const QString& lotto, const QDate& scadenza);
// The number and date of the document a load records: "123-05/03/2024", "123", "-05/03/2024" or empty.
QString RiferimentoCarico(const QVariantMap& riga);
QString RiferimentoOrdine(Mdb& db, const QVariantMap& riga);
QString RiferimentoCommessa(Mdb& db, const QVariantMap& riga);
// Causal, party, load document, order, job and lot, one a line (CR LF).
QString DescriveMovimento(Mdb& db, const QVariantMap& riga);

struct Maschere {
    QString Quantita; // 13 characters
    QString Prezzo;   // 13 characters
};
// From the company settings DecQ and DecP (runs of '#', one longer than the decimals).
Maschere MaschereDa(const QString& decQ, const QString& decP);
Maschere SettaMaschere(Globale& ge);

// The file of the default final notes of orders of type `tipoDoc` and side `lato` ("C" or "F"), in the folder of
// the company's accounting database; empty when the type or side holds anything but letters and digits.
QString FileNoteFinaliOrdine(Globale& ge, const QString& lato, const QString& tipoDoc);
// Tells the user whether the notes were saved.
void SalvaNoteFinaliOrdine(Globale& ge, const QString& lato, const QString& testo, const QString& tipoDoc);
// Empty when there are none; leading empty lines are dropped.
QString LeggeNoteFinaliOrdine(Globale& ge, const QString& lato, const QString& tipoDoc);

} // namespace items
