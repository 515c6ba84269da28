#pragma once
// The stock of the closing year carried into the next year's archive as one opening-stock document (type "EI"):
// a load row per item with a stock or a cost, valued at nothing, the last cost or the average cost of the closing
// year. One warehouse per run, or all together. A second run for the same year and warehouse replaces the first
// document when the user agrees, instead of counting the stock twice. The document model saves the document into the
// target archive and year, whole, in one transaction under the target's "FATTURECLI" numbering lock, or not at all.
//
//     EsistenzeIniziali es(ge, {percorso, 2025, dt, fornitore, mag, Valorizzazione::Medio});
//     controlla(); the question; apre(); documentoEsistente() and its question; esegue(sostituisce, numero);

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class Globale;
class Mdb;

namespace yearend {

enum class Valorizzazione { Nessuna, Ultimo, Medio };

struct RichiestaEsistenze {
    QString percorso; // target database
    int anno = 0;     // target year
    QDate dt;
    QString fornitore; // the generic supplier of the document
    QString mag;       // empty: every warehouse together
    Valorizzazione valorizzazione = Valorizzazione::Medio;
    QString ini; // the company INI file that names the target
};

class EsistenzeIniziali {
public:
    EsistenzeIniziali(Globale& ge, RichiestaEsistenze r);
    ~EsistenzeIniziali();

    // The fields, before anything is opened.
    quendal::Esito controlla() const;
    QString domanda(const QString& origine) const;
    // Opens the target: it must hold the target year and the document type "EI".
    quendal::Esito apre();
    // The number of an opening-stock document of the same year and warehouse already in the target.
    std::optional<qint32> documentoEsistente() const;
    QString domandaSostituzione(qint32 numero) const;
    // Reads the stock of the working year and writes the document; `sostituisce` removes the earlier one of the same
    // year and warehouse in the same transaction. Refused, writing nothing, when no item has a stock or a cost.
    quendal::Esito esegue(bool sostituisce, qint32& numero);
    QString messaggioFinale(qint32 numero) const;

private:
    Globale& ge_;
    RichiestaEsistenze r_;
    std::unique_ptr<Mdb> db_;
};

} // namespace yearend
