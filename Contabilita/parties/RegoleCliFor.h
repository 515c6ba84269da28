#pragma once
// The rules of the customer and supplier master files, without any window: the next code proposed, the code-scheme
// question, the VAT number stored on another party, and the save and deletion of a party under its table's lock in
// one transaction, together with a customer's delivery destinations and the party's look-up row.

#include "Contabilita/windows/RegoleCodici.h"

#include <vector>

namespace parties {

using quendal::Esito;
using quendal::Rifiuto;
using windows::Scheda;

// What differs between the two files.
struct Parte {
    bool clienti = true;

    QString tabella() const;
    QString cfp() const;     // "C" or "F"
    QString plurale() const; // "clienti", "fornitori"
};

// One delivery destination of a customer; `posi` numbers it within the customer.
struct Destinazione {
    qint32 posi = 0;
    QString ragSoc1, ragSoc2, indirizzo, cap, localita, prov, codDest;

    friend bool operator==(const Destinazione&, const Destinazione&) = default;
};

// The next destination number: one above the highest, 1 for the first.
qint32 ProssimaPosi(const std::vector<Destinazione>& righe);

// The code shown as "ultimo": the highest code made of digits only, compared as a number; when no code is, the
// highest code in text order; empty for an empty table.
QString UltimoCodice(Mdb& db, const Parte& parte);

struct Proposta {
    QString codice;        // empty: nothing proposed
    bool esaurita = false; // the next number no longer fits four digits
};
// The code proposed after `ultimo`: its number plus one on four digits ("0041" gives "0042", "" gives "0001");
// nothing after a code holding anything but digits or longer than five characters.
Proposta PropostaCodice(const QString& ultimo);
QString MsgCodificaEsaurita();

// A new code that automatic coding could not follow: not four characters, a full stop, or not a number.
bool CodiceFuoriSchema(const QString& codice);
// The codes stored still follow the four-digit numbering, which a code outside it would end; codes already
// alphanumeric (as the demo company's) have nothing left to lose.
bool CodificaAutomaticaInUso(Mdb& db, const Parte& parte);
QString DomandaCodiceFuoriSchema(const Parte& parte);

QString MsgContoRiepilogativo();

class RegoleCliFor final : public windows::RegoleCodici {
public:
    RegoleCliFor(Globale& ge, Mdb& db, Parte parte);

    const Parte& parte() const { return parte_; }

    // The destinations the next save of a customer writes in place of those stored under its code.
    void setDestinazioni(std::vector<Destinazione> righe) { destinazioni_ = std::move(righe); }
    std::vector<Destinazione> LeggeDestinazioni(const QString& codice);

    // The first other party (by code) whose VAT number is `piva`; empty when none.
    QString PivaUsataDa(const QString& piva, const QString& codiceMemorizzato);
    // The first summary account of the party kind: a new party's default.
    QString PrimoConto();
    // The row's counter (it keys the archived document); 0 when there is no such row.
    int IdDi(const QString& codice);

protected:
    Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaEliminazione(const Scheda& memorizzata) override;
    void dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoCancellazione(const Scheda& memorizzata) override;

private:
    bool usato(const QString& codice, QString* messaggio);

    Parte parte_;
    std::vector<Destinazione> destinazioni_;
};

} // namespace parties
