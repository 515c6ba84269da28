#pragma once
// The rules of a VAT registration, with no window: the register kinds, the line proposals and VAT arithmetic, the
// journal lines a registration is stored as, the checks of a confirmation, and the save, the deletion and the
// protocol renumbering, each under the "ARTICOLI" numbering lock in one transaction.
//
// A registration is one Articoli header and its Movimenti lines. Everything one registration makes (its separate
// payment entry, its due dates, the reverse-charge copy and the supplier-cost entry, the customs-bill entry) is
// written by the same Salva and removed by the same Elimina: the entries it made carry its number in ArticoloOrigine.
//
//     RegoleFatture regole(ge, db);
//     RegistrazioneIva r = ...;                 // NumDocMemorizzato 0: never saved
//     if (Esito e = regole.Controlla(r)) ...     // refused before anything is written
//     EsitoSalvataggio s;
//     if (Esito e = regole.Salva(r, s)) ...      // refused under the lock; otherwise s.Messaggio says what was done

#include "Contabilita/assets/PropostaCespite.h"
#include "Contabilita/ledger/RigheArticolo.h"
#include "Contabilita/rows/Interlocutore.h"
#include "Globale/Esito.h"
#include "Globale/Passi.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Globale;
class Mdb;
namespace duedates {
class Scadenzario;
}
namespace ledger {
class Scrittura;
}
namespace duedates {
struct ContestoScadenze;
}

namespace vatinvoices {

using quendal::Esito;
using quendal::Rifiuto;

struct RegistroIva {
    QString Cod, Descrizione, Tipo, Conto, ContoCassa, ContoRicaviCorrisp, CodIva;
    bool RegMensileCorrisp = false;
    bool Trovato = false;
};

// Kind of party a register takes: "C", "F", "P" (a cash account), empty for a kind that takes none.
QString LatoParte(const QString& tipoRegistro);
bool Corrispettivi(const QString& tipoRegistro); // 02, 07, 09

// What the window shows for a register kind.
struct AspettoRegistro {
    bool Pagamento = true;                                 // the payment-code frame
    QString CaptionImporto = QStringLiteral("Imponibile"); // "importo c/iva" on receipts 02 and 07
    bool CampiIva = true;                                  // VAT, non-deductible VAT and category of a line
    bool Commessa = false;
    QString TitoloRiprotocollo; // empty: no renumbering
    bool Ritenuta = false;
    bool BollaDoganale = false;
    QString CaptionNuovo;
    QString Avviso; // shown when the register is chosen (kinds 04 and 05)
    // The party.
    QString CFP;
    QString CaptionParte;
    QString CaptionDataFattura = QStringLiteral("Data Fattura");
    bool NumeroFattura = true;
    bool Elenchi = true; // operation type and contract of 3000 euro
    bool SospensioneIva = false;
    bool TipoValido = true;
};

// A taxable line, as entered.
struct RigaIva {
    qint32 Posi = 0;
    QString Conto, CodIva, Descrizione, Categoria;
    Money Imponibile, Iva, IvaInd;
    qint32 Commessa = 0;
};

struct Ritenuta {
    QString Causale, Conto;
    Money Importo;
};

// Reverse-charge companions: the copy on a kind-05 register and the supplier-cost entry.
struct DatiIntra {
    QString RivaIntra, FornitoreIntra, CausaleIntra, ContoCostiIntra, PagamentoIntra;
};

struct DatiBollaDoganale {
    bool BollaDog = false;
    QString FornitoreBollaDog, CausaleBollaDog, PagamentoBollaDog;
};

struct RegistrazioneIva {
    int Anno = 0;
    qint32 ID = 0;                // the header's identifier (its archived document), 0 until stored
    qint32 NumDoc = 0;            // 0: the next number of the year
    qint32 NumDocMemorizzato = 0; // as stored; 0 for a registration never saved
    qint32 NProt = 0;             // 0 on a new one: the next protocol of the register and year
    qint32 NProtMemorizzato = 0;
    QDate Dt;
    QString Riva;
    qint32 NFat = 0;
    QDate DtFat;
    QString CFP;
    QString Conto;
    QString Pagamento;
    bool Ep = false;
    QDate DtIncasso; // invalid or 01/01/1980: none
    bool NVarAnPrec = false;
    int TipoOp = 0;
    bool Contr3000 = false;
    QString Programma;
    int CreatoInAutomatico = 0;
    QString Descrizione; // stored on the generated lines, not on the header
    std::vector<RigaIva> Righe;
    bool RitAcc = false;
    Ritenuta Ritenuta1, Ritenuta2;
    DatiIntra Intra;
    DatiBollaDoganale Bolla;
    std::optional<Money> TotaleXVerifica; // the control total, when the window shows it

    bool nuova() const { return NumDocMemorizzato == 0; }
};

struct TotaliIva {
    Money Imponibile, Iva, IvaInd;
    Money Fattura() const { return Imponibile + Iva + IvaInd; }
};

// One journal line of a registration, as stored.
using RigaMovimento = ledger::Movimento;

// The account and causal of a payment code that pays the invoice at once; empty when it has none.
struct PagamentoImmediato {
    QString Conto, Causale;
};

// What choosing the party of a new registration puts into the payment code and the deferred-VAT flag.
struct ProposteParte {
    bool Pagamento = false, Ep = false; // which of the two are proposed
    QString CodicePagamento;
    bool ConEp = false;
};

// What leaving the invoice number or date of a new registration does to its description.
enum class Descrizione { Resta, Componi, Chiedi };

struct EsitoSalvataggio {
    QString Messaggio;    // the message shown once the lock is released
    QStringList Compagne; // the logs of the companion entries, one message each
    bool ScadenzeMantenute = false;
};

class RegoleFatture {
public:
    RegoleFatture(Globale& ge, Mdb& db);

    RegistroIva Registro(const QString& cod);
    QString TipoRegistroIva(const QString& cod);
    // Why the register cannot take registrations: no VAT account, or a suspended-VAT kind.
    static Esito RegistroUtilizzabile(const RegistroIva& reg);
    // `bolleDoganali`: the company offers the customs bill on purchase registers.
    static AspettoRegistro Aspetto(const RegistroIva& reg, bool bolleDoganali);
    // The lines under the look-up fields of an existing registration.
    static QString DescrizioneTrovata(const QString& tipoRegistro, qint32 numDoc, qint32 nProt, const QDate& dt,
                                      const QString& descrizione, qint32 nFat, const QDate& dtFat);
    // The register of kind 03 the window opens on (lowest code in text order); empty when there is none.
    QString PrimoRegistroAcquisti();
    QString PrimoRegistro(const QString& tipo);

    // ---- lines
    static TotaliIva Totali(const std::vector<RigaIva>& righe);
    static qint32 NuovaPosizione(const std::vector<RigaIva>& righe);
    // The account, VAT code and category a new line proposes for the register and party.
    RigaIva PropostaRiga(const RegistroIva& reg, const QString& parte);
    // Deductible and non-deductible VAT of a taxable amount at the code's stored rate and share (decimals kept).
    std::pair<Money, Money> IvaCalcolata(Money imponibile, const QString& codIva);
    // The taxable part and VAT of a VAT-inclusive amount.
    RigaIva Scorpora(Money totale, const QString& codIva);
    static Esito ControllaCodiceIva(const QString& tipoRegistro, const QString& codIva);
    // False when the line's VAT differs from the VAT its code gives (the window then asks).
    bool IvaCoerente(const RigaIva& riga);
    // Adds the ventilation VAT code when the company lacks it; the notice that says so when it was added.
    quendal::Passi CreaCodiceIvaVentilazione();

    // The proposals of a party just chosen on a register of that kind; a party without master row proposes empty
    // values.
    ProposteParte Proposte(const QString& tipoRegistro, const QString& parte);
    // The invoice date left at `data`, `allIngresso` the date it held when entered.
    static Descrizione DopoDataFattura(const QString& tipoRegistro, qint32 nFat, const QDate& allIngresso,
                                       const QDate& data);
    // The invoice number left at `numero`, `allIngresso` the number it held when entered. An invoice's empty
    // description waits for its number: composed from 0 it would stay "FATT.0" once the number is typed.
    static Descrizione DopoNumeroFattura(const QString& tipoRegistro, const QString& descrizione, qint32 numero,
                                         qint32 allIngresso);

    // The keywords of the document archived with a registration.
    static QString ParoleChiaveArchivio(const RegistrazioneIva& r, const RegistroIva& reg, const QString& nomeParte);

    // "FATT.123 Del 05/03/11", "CORRISPETTIVI Del ...", "CORRISPETTIVI MESE 3/2011"; at most 30 characters.
    static QString ComponeDescrizione(const RegistroIva& reg, qint32 nFat, const QDate& dtFat, const QString& attuale);

    // The complete journal lines of a registration: the taxable lines completed, its VAT and party lines, its
    // withholding pairs and, unless the payment is separate, its immediate-payment pair.
    static std::vector<RigaMovimento> Righe(const RegistrazioneIva& r, const RegistroIva& reg, bool inverto,
                                            const PagamentoImmediato& pagamento);
    PagamentoImmediato Pagamento(const QString& cod);

    // What the due-date dialog shown after a confirmation lists and proposes: the registration's due dates, when
    // its payment code keeps them for editing (AggiornaScad); false when it does not. `mantenute`: the old due dates
    // were kept by the save (paid or changed by hand).
    bool ScadenzeDaModificare(const RegistrazioneIva& r, bool mantenute, duedates::ContestoScadenze& contesto);

    // ---- stored registrations
    qint32 ProbabileNumDoc(int anno);
    qint32 ProbabileNProt(const QString& riva, int anno);
    bool Carica(int anno, qint32 numDoc, RegistrazioneIva& r);
    // The cash or bank accounts of the immediate payment a stored registration holds.
    std::vector<QString> ContiPagamento(int anno, qint32 numDoc);

    // The refusals a confirmation makes before anything is written (kind 02/07/09 also takes its invoice number
    // from the protocol here, or at the save for a protocol still to be assigned).
    Esito Controlla(RegistrazioneIva& r);
    // A new purchase whose supplier, register and invoice number the year already holds (the window asks).
    bool FatturaGiaRegistrata(const RegistrazioneIva& r);
    // The asset a new purchase proposes from its first line on an account for depreciable assets; nothing for any
    // other registration. Asked before the save, which makes the registration an existing one.
    std::optional<assets::PropostaCespite> PropostaCespite(const RegistrazioneIva& r);
    // A registration of a year whose closing entries exist is saved only on Yes to the question asked through the
    // Interlocutore (none set: refused), with nothing held meanwhile. The posting's and the due dates' notices go
    // to it too (none set: untold).
    Esito Salva(RegistrazioneIva& r, EsitoSalvataggio& esito);
    void setInterlocutore(rows::Interlocutore chi) { chi_ = std::move(chi); }
    // Removes the registration, its separate payment entry and the entries it made, with their due dates while
    // none has been touched; `nota` receives what happened to the due dates.
    Esito Elimina(const RegistrazioneIva& r, QString& nota);

    // ---- protocol renumbering
    // The refusals before the question; `domanda` the question to ask.
    Esito ControllaRiprotocollo(const QString& riva, int anno, qint32 da, qint32 a, QString& domanda);
    // Renumbers under the lock, checking again there; `messaggio` the closing message.
    Esito Riprotocolla(const QString& riva, int anno, qint32 da, qint32 a, QString& messaggio);

private:
    // Rate and non-deductible share of a VAT code, in percent as stored (0 for an unknown code).
    std::pair<Money, Money> aliquota(const QString& codIva);
    Esito controllaRiprotocollo(const QString& riva, int anno, qint32 da, qint32 a);
    bool numeroPreso(int anno, qint32 numDoc);
    bool protocolloPreso(const QString& riva, int anno, qint32 nProt);
    QString contoRiepilogativo(const QString& cfp, const QString& cod);
    bool configSi(const QString& chiave);
    int configNumero(const QString& chiave);
    void scriviRighe(int anno, qint32 numDoc, const std::vector<RigaMovimento>& righe);
    qint32 registraIntra(const RegistrazioneIva& r, const std::vector<RigaMovimento>& righe, QString& log);
    qint32 registraBollaDoganale(const RegistrazioneIva& r, const std::vector<RigaMovimento>& righe, QString& log);
    void collegaPagamento(int anno, qint32 numDoc, qint32 pagamento, qint32 origine);
    Esito salvaUnaVolta(RegistrazioneIva& r, EsitoSalvataggio& esito, ledger::Scrittura& porta,
                        duedates::Scadenzario& scadenze);
    // The steps of the save, in the order it takes them.
    struct SalvataggioIva;
    SalvataggioIva apreSalvataggio(const RegistrazioneIva& r);
    Esito controllaNumeri(const RegistrazioneIva& r, SalvataggioIva& v, ledger::Scrittura& porta);
    void scriveRigheIva(const RegistrazioneIva& r, SalvataggioIva& v, ledger::Scrittura& porta);
    void scriveTestataIva(const RegistrazioneIva& r, SalvataggioIva& v, ledger::Scrittura& porta,
                          duedates::Scadenzario& scadenze);
    void scriveScadenze(const RegistrazioneIva& r, SalvataggioIva& v, EsitoSalvataggio& esito,
                        duedates::Scadenzario& scadenze);
    void registraCompagne(const SalvataggioIva& v, EsitoSalvataggio& esito);
    void tieneSalvata(RegistrazioneIva& r, const SalvataggioIva& v, EsitoSalvataggio& esito);

    Globale& ge_;
    Mdb& db_;
    rows::Interlocutore chi_;
};

} // namespace vatinvoices
