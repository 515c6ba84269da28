#pragma once
// The general journal: the period a print proposes, the final-print rules (the date of the last final print never
// moves back, a final print starts the day after it), and the text print through a print job.
//
//     StampaGiornale sg(ge, db);
//     OpzioniGiornale o = sg.Proposta(ge.Anno);
//     Mpu job; job.ConfermaStampa(...);
//     sg.StampaTradizionale(job, o);              // ends the job (or StampaGrafica, on the layout template)
//     if (StampaGiornale::DefinitivaAmmessa(job) && <the user says yes>)
//         if (Esito e = sg.RegistraDefinitiva(o)) ...   // refused: the message says why

#include "Corvasto/Connection.h"
#include "Globale/Esito.h"
#include "Mpu/Mpu.h"
#include "platform/Money.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class Globale;
class Mdb;

namespace journal {

using quendal::Esito;
using quendal::Rifiuto;

struct OpzioniGiornale {
    int Anno = 0;       // the working year: which entries
    int AnnoPagine = 0; // the year printed beside the page number
    int DaPag = 1;
    qint32 DaArticolo = 0;
    QDate DaDt, AaDt;
    bool StampaNArticolo = false;
    bool StampaCompatta = false;
    bool Intesto = false;
    bool PerArticolo = false; // entries of one day by number; otherwise grouped by VAT register
    double XTar = 0;          // left margin of the template print, in mm
};

struct LineaGiornale {
    QString Causale, CFP, Conto, Descrizione;
    Money Dare, Avere;
};

struct ArticoloGiornale {
    qint32 NumDoc = 0;
    QDate Dt;
    qint32 NProt = 0;
    std::vector<LineaGiornale> Linee;
    // An entry with a provisional opening line stays out of the journal.
    bool Provvisorio() const;
};

// The entries of a print's period in print order with their lines, read a day at a time and at most a batch of
// entries of that day at once: what it holds does not grow with the year.
class LettoreGiornale {
public:
    LettoreGiornale(Mdb& db, const OpzioniGiornale& o, int articoliPerLettura = 500);
    // The next entry; false after the last.
    bool Prossimo(ArticoloGiornale& a);

private:
    bool prossimoGiorno();
    void leggeBlocco();

    Mdb& db_;
    // The year is read once: its pages need not stay in the connection's cache, which would grow with it.
    corvasto::Connection::PassingRead unaVolta_;
    OpzioniGiornale o_;
    int perLettura_;
    std::vector<ArticoloGiornale> blocco_;
    size_t pos_ = 0;
    QDate giorno_;             // the day being read; invalid before the first
    bool giornoFinito_ = true; // its entries are all read
    bool finito_ = false;
    // Within the day, the next batch starts after this register and number.
    bool dopo_ = false;
    QString registro_;
    qint32 numDoc_ = 0;
};

struct TotaliGiornale {
    Money Dare, Avere;
    int Articoli = 0;
    int Pagine = 0; // page counter after the print
};

class StampaGiornale {
public:
    StampaGiornale(Globale& ge, Mdb& db);

    // The date of the last final print; the empty date when none.
    QDate UltimaDataLibro();
    // Range and first entry proposed for the year.
    OpzioniGiornale Proposta(int anno);
    // Only a print that really reached paper or its PDF file makes a final print; the job has ended.
    static bool DefinitivaAmmessa(const Mpu& job) { return job.uscita() != Mpu::Uscita::Video && job.Riuscita(); }
    // The refusal of a final print of this period: it must start the day after the last final print and not end
    // before it.
    Esito ControllaDefinitiva(const OpzioniGiornale& o);
    // Records the end of the period as the date of the last final print, in one transaction.
    Esito RegistraDefinitiva(const OpzioniGiornale& o);

    // Prints and ends the job.
    TotaliGiornale StampaTradizionale(Mpu& st, const OpzioniGiornale& o);
    // Prints on the layout template "KjGio" of the Ini folder and ends the job. When the template cannot be read
    // (the job has said why), nothing is printed and the job is left unended, so that dropping it leaves no file.
    std::optional<TotaliGiornale> StampaGrafica(Mpu& st, const OpzioniGiornale& o);

private:
    class Descrizioni;
    void intestaPagina(Mpu& st, const OpzioniGiornale& o, int& pagina);
    QString figura(const QString& f) const;

    Globale& ge_;
    Mdb& db_;
};

} // namespace journal
