#pragma once
// Customers' account statements: for every customer of a range, its open due dates of a date range with invoice,
// payment terms, due date and residual, and the total still owed. Printed as fixed-width text or on a layout
// template (the shipped "KjEC" under the company letterhead, or a personal template of type "EC"). Also the two
// default texts kept beside the accounting database and the list of the personal templates. No widget: the window
// fills the options and hands over the confirmed print job.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace duedates {

struct OpzioniEstrattoConto {
    QString DaConto, AaConto;
    QDate DaDt, AaDt;
    bool PerDescrizione = false; // customers by name, else by code
    bool StGrafico = true;
    QDate DtEmiss;
    bool StGGRitardo = false;
    bool StampoDescrizione = false;
    // Header text, header notes, closing notes, closing text; lines separated by "\n".
    QString Varie1, Varie2, Varie3, Varie4;
    bool Personale = false; // personal template named Modulo, else the shipped one with the letterhead
    QString Modulo;
    int XTar = 0;
    QString Logo; // letterhead image as kept in the settings: a bare name inside the company folder or a path
};

// One open due date of a statement.
struct RigaEstratto {
    QString Conto;
    qint32 NFat = 0;
    QDate DtFat, Dt;
    bool Anticipo = false;
    QString Pagamento, DescrizionePagamento, Descrizione;
    Money ImportoE, ImportoPagatoE;
    Money Residuo() const { return ImportoE - ImportoPagatoE; }
};

struct EmailEstratto {
    QString Indirizzo, Oggetto, Messaggio;
};

class EstrattoConto {
public:
    EstrattoConto(Globale& ge, Mdb& contabilita, Mdb& scadenzario);

    // The window's values on opening: every customer, the customers' open due dates from first to last, issued
    // today. Texts and template settings are the window's.
    OpzioniEstrattoConto Proposta() const;
    // Customer codes of the range in the chosen order.
    QStringList Clienti(const OpzioniEstrattoConto& o) const;
    // Open due dates of the customer range inside the date range, by customer, date and invoice.
    std::vector<RigaEstratto> Righe(const OpzioniEstrattoConto& o) const;
    // The customer's address with the statement's subject and message, for mailing its PDF.
    EmailEstratto Email(const QString& cliente) const;

    // Prints every statement on the confirmed job and ends it. False, with the job ended and nothing printed, when
    // the template cannot be read. Gives the number of statements printed.
    bool Stampa(Mpu& st, const OpzioniEstrattoConto& o, int* estratti = nullptr) const;

    // Days from the due date to the issue date; 0 for a due date not yet past.
    static int GiorniRitardo(const QDate& dt, const QDate& emissione);
    // A personal template name is a bare file name without ".mod": nothing that reaches another folder.
    static bool NomeModelloValido(const QString& nome);

private:
    struct Stato;
    void stampaCliente(Mpu& st, const OpzioniEstrattoConto& o, const std::vector<RigaEstratto>& righe, size_t& i,
                       const QString& cliente, Stato& s) const;
    void intestazione(Mpu& st, const OpzioniEstrattoConto& o, const QString& cliente, int& pagina) const;
    void rigaGrafica(Mpu& st, const OpzioniEstrattoConto& o, const RigaEstratto& r, double& y, int& pagina) const;
    void finePagina(Mpu& st, const OpzioniEstrattoConto& o, const QString& cliente, double& y, int& pagina) const;
    void totali(Mpu& st, const OpzioniEstrattoConto& o, Money totale) const;

    Globale& ge_;
    Mdb& contabilita_;
    Mdb& scadenzario_;
};

// The default header and closing texts ("Varie1EC.txt", "Varie4EC.txt") in the folder of the accounting database.
namespace TestiEstratto {
inline const QString Intestazione = QStringLiteral("Varie1EC.txt");
inline const QString Finale = QStringLiteral("Varie4EC.txt");
// The folder of a database file.
QString Cartella(const QString& percorsoDb);
// The file's lines joined with "\n", leading empty lines dropped; nothing when it cannot be read. The name is
// matched without regard to case.
std::optional<QString> Leggi(const QString& cartella, const QString& nome);
// Writes the text with CR LF line ends; on failure gives "testo non salvato", the error number and its text.
bool Salva(const QString& cartella, const QString& nome, const QString& testo, QString* errore);
} // namespace TestiEstratto

// The personal account-statement templates: names (without ".mod") of the "*.mod" files of the folder whose type
// is "EC". A file that cannot be read is left out and its message added to `errori`.
QStringList ModelliEstratto(const QString& cartella, QStringList* errori = nullptr);
// The type of a template: its first line up to a comma; nothing when the file cannot be read.
std::optional<QString> TipoModello(const QString& file, QString* errore = nullptr);

} // namespace duedates
