#pragma once
// The rules behind the stock situation window: which items a range and its filters select, the situation report
// (print or spreadsheet, one line per item with the columns ticked), the mass update of a selling price and the
// existence split by lot. Plain routines over the company database; no widget, no message box.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <bitset>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace doclists {

// ---- item selection, shared by the three tabs

struct SelezioneProdotti {
    QString Da, A;                 // both included; an empty A selects nothing
    QString Categoria, Categoria2; // empty: no filter
    QString Gruppo, Gruppo2;
    bool PerCodice = true; // else by description
};

// SELECT `campi` FROM CodiciRiga with the selection's conditions as bound values, in the selection's order.
QString SqlProdotti(const SelezioneProdotti& s, const QString& campi, QVariantList& parametri, bool ordinato = true);
int ContaProdotti(Mdb& db, const SelezioneProdotti& s);
// "solo categoria X" and the like for the filters set, in the order the titles list them.
QStringList TestiFiltri(const SelezioneProdotti& s);

// ---- the situation report

// Columns numbered as on the report, 1 to 39; 1 to 3 (code, description, unit) always print.
enum Colonna {
    CBarcode = 4,
    CPosMag,
    CCategoria,
    CCategoria2,
    CGruppo,
    CGruppo2,
    CCostiFornitori,
    CEsistenza,
    CSommaCarichi,
    CSommaScarichi,
    COrdinato,
    CImpegnato,
    CDisponibile,
    CDisponibileReale,
    CScorta,
    CCostoDigitato,
    CValoreDigitato,
    CCostoUltimo,
    CValoreUltimo,
    CCostoMedio,
    CValoreMedio,
    CPrezzo,
    CSc,
    CPrezzo2,
    CSc2,
    CPrezzo3,
    CSc3,
    CPrezzoIva,
    CPrezzo5,
    CRicarico,
    CDtAggPrezzi,
    CPrezzoCampagna,
    CScCampagna,
    CValidDal,
    CValidAl,
    CCodIva,
    UltimaColonna = CCodIva
};

struct ColonnaSituazione {
    int numero;
    const char* casella;    // the check box that adds it
    const char* didascalia; // its caption
};
// The 36 optional columns in report order.
const std::vector<ColonnaSituazione>& ColonneSituazione();

struct OpzioniSituazione {
    std::bitset<UltimaColonna + 1> colonne; // by column number
    QDate FinoAl;                           // loads, unloads and costs up to this date
    QString Fornitore, RagSocFornitore;     // only items with a price of this supplier
    QString Mag, DescrMag;                  // existence of this warehouse only
    bool SoloEsistenti = false;             // existence other than 0
    bool SoloSottoScorta = false;           // existence below the reorder level
    bool SoloDiversiDaZero = false;         // at least one ticked figure other than 0
    bool DescrizioneCompleta = false;       // print: the rest of the description under the line
    QString MascheraQuantita, MascheraPrezzo;
};

struct TotaliSituazione {
    Money ValoreDigitato, ValoreUltimo, ValoreMedio;
    int prodotti = 0; // item lines written
};

// Writes the report to `stampa` (already confirmed and not opened) or, when it is null, to `foglio` (opened).
TotaliSituazione StampaSituazione(Globale& ge, Mdb& db, const SelezioneProdotti& sel, const OpzioniSituazione& o,
                                  Mpu* stampa, XlsCls* foglio);

// Last cost plus markup, half up to the decimals of the price mask; 0 without a markup.
Money Prezzo5(Money costoUltimo, Money ricarico, const QString& mascheraPrezzo);

// ---- mass update of a selling price

enum class CampoPrezzo { Prezzo1, Prezzo2, Prezzo3, PrezzoIva };
enum class BaseVariazione { Prezzo, CostoDigitato, CostoUltimo };

struct VariazionePrezzi {
    Money Percentuale;
    std::optional<CampoPrezzo> Destinazione;
    std::optional<BaseVariazione> Base;
    std::optional<CampoPrezzo> PrezzoBase; // with BaseVariazione::Prezzo
    bool SenzaDecimali = false;            // up to a whole amount, else half up at 2 decimals
};

// The refusal text, empty when the update may be asked for.
QString ControllaVariazione(const SelezioneProdotti& s, const VariazionePrezzi& v);
QString TestoConfermaVariazione(const SelezioneProdotti& s, const VariazionePrezzi& v);
// base + base x percent / 100 at `decimaliPrezzo` half up, then the final rounding.
Money NuovoPrezzo(Money base, const VariazionePrezzi& v, int decimaliPrezzo);
// Number of price decimals of the setting DecP (a run of '#' one longer than the decimals; 4 when empty).
int DecimaliPrezzo(Globale& ge);

struct EsitoVariazione {
    int variati = 0;
    QStringList senzaBase; // items left as they were because their base is 0
};
// Every selected item in one transaction; only the target field changes.
EsitoVariazione VariaPrezzi(Globale& ge, Mdb& db, const SelezioneProdotti& s, const VariazionePrezzi& v);
QString TestoEsitoVariazione(const EsitoVariazione& e);

// ---- existence split by lot

struct OpzioniLotti {
    QDate FinoAl; // of the existence compared with
    bool AncheEsauriti = false;
    bool SoloDiscordanti = false; // only items whose lots disagree with their existence
    bool PerDataCarico = true;    // else by expiry, newest first either way
};

struct RigaLotto {
    enum class Tipo { Lotto, Totale, Discordanza } tipo = Tipo::Lotto;
    QString CodiceRiga;
    QString DescrProdotto; // the item's description, on every line of the item so they sort together
    QString Descrizione;   // movement description, or the text of a total or discordance line
    qint32 NL1 = 0;
    Money Carico, Scarico, Rimanenza;
    QDate Dt, DtScad; // null on total and discordance lines
    QString Mag, TipoDoc;
    qint32 NumDoc = 0;
    int Anno = 0;
};

std::vector<RigaLotto> EsistenzaLotti(Globale& ge, Mdb& db, const SelezioneProdotti& s, const OpzioniLotti& o);

// The lot lines to a spreadsheet (opened): title, five empty rows, headings, one row per line.
void EsportaLotti(Globale& ge, const SelezioneProdotti& s, const std::vector<RigaLotto>& righe, XlsCls& foglio);
// The lot lines on the layout template KjXProd.mod; false when the template cannot be read.
bool StampaLotti(Globale& ge, const SelezioneProdotti& s, const std::vector<RigaLotto>& righe,
                 const QString& mascheraQuantita, Mpu& stampa);

} // namespace doclists
