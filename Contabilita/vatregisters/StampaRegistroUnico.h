#pragma once
// The print run of the single VAT register: every register of the period on the layout template KjRiva.mod (its
// entries in protocol order, its totals per VAT code), then the settlement page on KjChiuIva.mod; all of it inside
// one engine transaction, which only a final print or a stored annual summary commits. A print that was only looked
// at, or did not come out, is never made final. The company INI file is written once the commit has succeeded.
//
//     Mpu job; job.ConfermaStampa(false, &host, true);          // no screen preview
//     EsitoStampa e = EseguiStampa(ge, db, liq, job, opzioni, dati, registrazioni, interlocutore);

#include "Contabilita/vatregisters/Liquidazione.h"

#include <QHash>
#include <functional>

class Mpu;

namespace vatregisters {

struct OpzioniStampa {
    bool SoloChiusura = false; // a trial of the settlement page only: nothing printed of the registers
    bool SoloTotali = false;
    bool SaltoCartaTotaliIva = false;
    bool StIndirizzo = false;
    int AnnoPagine = 0; // the year beside the page number, and of the INI key
    int NPag = 1;       // the first page
    double XTar = 0;    // left margin, in mm
    Liquidazione::Ventilazione Ventilazione;
    // The separate registers' prints: the company heading with numbered pages, and the settlement's calculation on
    // a page of its own.
    bool Intesto = true;
    bool SaltoCartaVersamento = false;
};

struct Interlocutore {
    Avvisi avvisa;
    // A Yes/No question, No preselected.
    std::function<bool(const QString&)> chiede;
    // The date of the ledger entries: false refuses it (the checks tell the user why).
    std::function<bool(const QDate&)> dataAmmessa;
    // Told when the final storing is written and about to be committed.
    std::function<void()> primaDelCommit;
};

enum class EsitoStampa {
    NonEseguita, // the template could not be read
    Prova,       // rolled back
    Definitiva,  // a month or quarter stored
    Annuale,     // the annual summary stored
};

// One journal row of an entry as the register prints it.
struct RigaRegistro {
    int tipo = 0;
    QString conto, cfp, codIva, descrizione;
    Money imponibile, iva, ivaInd, dare, avere;
};

// Prints the registers and the settlement page on an open job (Apri already called); gives the settlement.
class StampaRegistroUnico {
public:
    StampaRegistroUnico(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o, Avvisi avvisi);

    // False when a ventilated receipts register had to be left out: the run cannot be made final.
    bool Registri();
    // One register of the period (not 08/08A): its entries unless only totals are asked for, its totals per code
    // written and printed, its VAT of the period in `r`.
    void Registro(RegistroRun& r) { stampaRegistro(r); }
    // A new page's heading with that description.
    void Intesta(const QString& descrPagina) { intesta(descrPagina); }
    // The totals block of a register from the totals already stored for the period; its VAT of the period in `r`.
    void TotaliRegistro(RegistroRun& r) { stampaTotali(r); }
    RisultatoLiquidazione Liquida(const DatiLiquidazione& d);
    int Pagina() const { return pagina_; }
    // The pages' title in place of the single register's.
    void setTitolo(const QString& titolo) { titolo_ = titolo; }

private:
    // A registration's header and a row of its, as the register's readings give them.
    struct Testata {
        qint32 nProt = 0, numDoc = 0;
        QDate dt;
        QString conto, cfp;
        bool ep = false;
        QString programma;
    };
    struct RigaLetta {
        qint32 nProt = 0, numDoc = 0;
        RigaRegistro riga;
    };
    // The headers, and the rows of kinds 3, 5 and 7, of the register's protocol numbers da to a, in number order.
    void leggeTestate(const QString& registro, qint32 da, qint32 a, std::vector<Testata>& testate);
    void leggeRighe(const QString& registro, qint32 da, qint32 a, std::vector<RigaLetta>& righe);
    void intesta(const QString& descrPagina);
    void finePagina(const QString& descrPagina);
    void campo(const char* nome, const QVariant& valore);
    void regola(double spessore);
    void stampaRegistro(RegistroRun& r);
    void stampaRegistro8(RegistroRun& r);
    void stampaTotali(RegistroRun& r);
    void stampaParte(const QDate& dt, const QString& cfp, const QString& conto, const QString& descrPagina);
    Money stampaImponibili(const std::vector<RigaRegistro>& righe, const QString& descrPagina, bool corrispettivi);
    void descrizioneRegistrazione(const QString& testo, const QString& descrPagina);
    QString nomeConto(const QString& cfp, const QString& conto, bool seconda = false);
    QString descrIva(const QString& cod);

    Globale& ge_;
    Mdb& db_;
    Liquidazione& liq_;
    Mpu& st_;
    OpzioniStampa o_;
    Avvisi avvisi_;
    int pagina_;
    QString titolo_;
    double y_ = 0;
    QHash<QString, QPair<QString, QString>> conti_;
    QHash<QString, QString> codiciIva_;
    QHash<QString, QString> datiDitta_; // the company's heading values, read from its settings once a run
};

EsitoStampa EseguiStampa(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                         const DatiLiquidazione& d, const OpzioniRegistrazioni& r, const Interlocutore& chi);

} // namespace vatregisters
