#pragma once
// The rules of the payment windows, for several customers or suppliers in one registration or for one of them: the
// open due dates offered, the payment rows kept in a scratch table private to this program, the checks of a row,
// the totals and descriptions, and the posting of a registration (due dates and journal entry in one transaction).

#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class Globale;
class Mdb;

namespace duedates {

// A payment row: the due date paid, what is paid now and what it had when it was picked.
struct RigaPagamento {
    qint32 Num = 0; // 0 until stored
    qint32 NumeroScadenza = 0;
    qint32 Posi = 0;
    Money Importo; // still open when picked
    Money ImportoPagato;
    Money Arrotondamento;
    bool Saldata = false;
    QString Conto;
    QString RagSoc;
    QDate DataScad;
    bool Anticipo = false;
    QString Descrizione;
    qint32 NFat = 0;
    QDate DtFat;
    qint32 NProt = 0;
};

// What the window's fields hold when the registration is confirmed.
struct DatiPagamenti {
    QDate Dt;
    QString CFP;
    QString Causale;
    QString Contropartita;
    QString ContoArrotondamenti;
    QString Descrizione; // several parties: the counter-account and rounding rows
    QString CliFor;      // one party
    bool RegistrazioneContabile = true;
    QString DescrizioneCliFor;
    QString DescrizioneContropartita;
    QString DescrizioneContoArrotondamenti;
};

class RegolePagamenti {
public:
    // `unCliente`: the one-party window. The scratch table lives in a file of this program only.
    RegolePagamenti(Globale& ge, bool unCliente);
    ~RegolePagamenti();
    RegolePagamenti(const RegolePagamenti&) = delete;
    RegolePagamenti& operator=(const RegolePagamenti&) = delete;

    bool UnCliente() const { return unCliente_; }
    QString PercorsoLocale() const { return percorsoLocale_; }
    static constexpr const char* TabellaRighe = "Pagamenti_R";

    // ---- open due dates (run on the due-date database)
    struct Filtro {
        QString CFP;
        QString CliFor;
        qint32 NFat = 0;
        QDate DtFat; // invalid or the empty date: no filter
    };
    struct Sql {
        QString testo;
        QVariantList parametri;
    };
    Sql ScadenzeAperte(const Filtro& f) const;
    // The same list copied into the scratch file, where the window's grid reads it (the grid's own connection
    // sees neither archive's tables of the other); gives the grid's statement there.
    QString CaricaScadenzeAperte(const Filtro& f);
    // The rows grid, on the scratch file.
    QString SqlRighe() const;

    // ---- payment rows
    // A new row for the due date, proposed paid in full; refused when the due date is among the rows already or
    // is no longer open.
    quendal::Esito NuovaRiga(qint32 numeroScadenza, RigaPagamento& riga) const;
    static quendal::Esito ControllaRiga(const RigaPagamento& r);
    // What the rounding field proposes: the rest of a settled row, 0 otherwise.
    static Money PropostaArrotondamento(const RigaPagamento& r);
    void SalvaRiga(RigaPagamento& r); // checked first by the caller
    void EliminaRiga(qint32 num);
    std::vector<RigaPagamento> Righe() const;
    std::optional<RigaPagamento> Riga(qint32 num) const;
    bool Scelta(qint32 numeroScadenza) const;
    qint32 ProssimaPosi() const;
    void Azzera();
    struct Totali {
        Money Pagato;
        Money Arrotondamento;
    };
    Totali CalcolaTotali() const;
    struct Descrizioni {
        QString CliFor, Contropartita, Arrotondamenti;
    };
    Descrizioni CreaDescrizioni() const;

    // ---- posting
    // The checks that need no question, in their order (the window asks the open-row and year questions).
    quendal::Esito ControllaConferma(const DatiPagamenti& d) const;
    // Several parties: "sul cliente … manca conto riepilogativo" for each party of the rows without one.
    QStringList AvvisiContiRiepilogativi(const QString& cfp) const;
    // The registration as it will be written.
    RegistrazionePagamenti Registrazione(const DatiPagamenti& d) const;
    // `chiede` gets the closed-year question (RegistrazionePagamenti::Registra).
    EsitoRegistrazione Registra(const DatiPagamenti& d, Mdb& contabilita,
                                const std::function<bool(const QString&)>& chiede = {});
    static QString Resoconto(qint32 articolo);

private:
    Mdb& locale() const;
    QString contoRiepilogativo(const QString& cfp, const QString& codice) const;

    Globale& ge_;
    bool unCliente_;
    QString percorsoLocale_;
    std::unique_ptr<Mdb> locale_;
    std::unique_ptr<Mdb> scadenzario_; // with the party names linked in, for the lists
};

} // namespace duedates
