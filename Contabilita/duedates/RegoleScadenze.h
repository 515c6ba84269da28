#pragma once
// The rules of the due-date editor and the archive: the lists of a document's due dates and of a party's open
// advances, the save and deletion of a due date, and the deduction of open advances from a due date. Every write
// runs under the due-date table lock in one transaction; refusals come back as text for the window to show.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace duedates {

// A row of Scadenze as the editor shows it.
struct Scadenza {
    qint32 Numero = 0; // 0: a new due date
    QString CFP;
    QString Conto;
    QDateTime Dt;
    QString Tipo;
    QString Stato;
    Money ImportoE;
    Money Importo;
    Money ImportoPagatoE;
    Money ImportoPagato;
    QString Descrizione;
    QString Pagamento;
    bool Anticipo = false;
    int Anno = 0;
    qint32 Articolo = 0;
    qint32 NFat = 0;
    QDate DtFat;
    qint32 NProt = 0;
    QString Riva;
    QString TipoDoc;
    int PrimaScad = 0;
    int Ultimascad = 0;
    QDate DtPag;
    QString BancaPresentaz;
    qint32 Ndistinta = 0;
    QDate DtPres;
    QString Banca;
    QString Abi;
    QString CAB;
    bool RegContEffettuata = false;
};

// The archive's search; empty texts and zero numbers leave their condition out.
struct FiltroArchivio {
    QString CFP;
    QString CliFor;
    bool AnchePagate = false;
    int Anno = 0;
    qint32 NFat = 0;
    qint32 NProt = 0;
    qint32 Articolo = 0;
    QString Riva;
};

// A due date held in edit while a window shows it, so that no other workstation opens it meanwhile; the saves still
// run through RegoleScadenze. The record set belongs to the database given: let it go before that database closes.
class ScadenzaTenuta {
public:
    ScadenzaTenuta();
    ~ScadenzaTenuta();
    ScadenzaTenuta(const ScadenzaTenuta&) = delete;
    ScadenzaTenuta& operator=(const ScadenzaTenuta&) = delete;

    // Lets go of the one held before, then takes `numero`; false when it is missing or held elsewhere (the library
    // has said so).
    bool Prende(Mdb& scadenzario, qint32 numero);
    void Rilascia();
    bool presa() const { return rs_ != nullptr; }

private:
    std::unique_ptr<mRecordSet> rs_;
};

class RegoleScadenze {
public:
    explicit RegoleScadenze(Globale& ge);

    // The lists, with their bound values. Empty party, year 0, entry 0: that condition is left out.
    struct Sql {
        QString testo;
        QVariantList parametri;
    };
    static Sql ScadenzeDocumento(const QString& cfp, const QString& conto, int anno, qint32 articolo);
    static Sql AnticipiAperti(const QString& cfp, const QString& conto);
    static Sql Ricerca(const FiltroArchivio& f);

    std::optional<Scadenza> Legge(qint32 numero) const;
    // The checks of a save, in their order; `avviso` receives the notice an existing row gets before it is saved.
    static quendal::Esito Controlla(const Scadenza& s);
    static QString AvvisoModifica();
    // The archive's checks: there a due date needs its party too.
    static quendal::Esito ControllaArchivio(const Scadenza& s);
    static QString AvvisoEliminazione();

    // Restoring a paid due date as unpaid: the question (which entries the user must remove by hand), and the
    // fields it clears. Nothing is stored until the row is saved.
    static QString DomandaRipristino(const Scadenza& s);
    static void Ripristina(Scadenza& s);

    // The open balance of a party's due dates (amount less paid, state below "30"); negative for a supplier.
    static Money SaldoScadenzeConto(Mdb& scadenzario, const QString& conto, const QString& cfp);

    // Stores the row (state "00" becomes "01"); gives its number.
    qint32 Salva(Scadenza s);
    void Elimina(qint32 numero);
    // The row as it stands (a new one when Numero is 0), for a caller holding the lock and a transaction.
    static qint32 Scrive(Mdb& scadenzario, const Scadenza& s);

    // Deducts the chosen open advances from the due date, each only up to what the due date still has open: an
    // advance larger than that is split, its rest staying open. Gives the amount deducted (0: nothing changed).
    Money DeduceAnticipi(qint32 numero, const std::vector<qint32>& anticipi);
    static QString MessaggioDeduzione();

private:
    Globale& ge_;
};

} // namespace duedates
