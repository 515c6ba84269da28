/*
 * Turns a commercial document into a journal entry: taxable lines, a VAT line, a party line,
 * optional withholding and payment lines, a header, and then its due dates. CreaArticoloFattura
 * runs the checks first, then opens a transaction, takes or reuses the entry number and lets the
 * steps share their results through one Articolo. sottoPorta wraps the writing entry points in the
 * journal's gate, and 0 as an entry number means that nothing was posted. The arithmetic works on
 * whole ten-thousandths in 128 bits, so each rounding is explicit. The remaining methods check
 * dates, years and tax codes and read settings.
 */
#include "Contabilita/ledger/Creamov.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/ledger/RigheArticolo.h"
#include "Contabilita/ledger/ScadenzeArticolo.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace ledger {

namespace {

using i128 = __int128;

// Floor and Ceil follow the number line, Trunc goes towards zero; HalfEven and HalfAway differ
// from each other just on an exact half.
enum class Verso { HalfEven, Floor, Ceil, Trunc, HalfAway };

// num / den (den > 0) as a whole number, settled as `v` says.
i128 dividi(i128 num, i128 den, Verso v) {
    // C++ division truncates towards zero: -7 / 2 gives q = -3 and r = -1. The correction below
    // turns that into -4 and 1, after which each mode merely decides whether to add 1.
    i128 q = num / den;
    i128 r = num % den;
    if (r == 0)
        return q;
    if (r < 0) { // make r >= 0, q the floor
        r += den;
        q -= 1;
    }
    switch (v) {
    case Verso::Floor:
        return q;
    case Verso::Ceil:
        return q + 1;
    case Verso::Trunc:
        // q is the floor here, so a negative number needs one more to come back towards zero.
        return num < 0 ? q + 1 : q;
    case Verso::HalfAway: {
        const i128 twice = 2 * r;
        // On a tie a negative number stays at the floor, which is the side away from zero: -5 / 2
        // gives -3, and 5 / 2 gives 3.
        if (twice > den || (twice == den && num > 0))
            return q + 1;
        return q;
    }
    case Verso::HalfEven: {
        const i128 twice = 2 * r;
        // 5 / 2 stays at 2 and 7 / 2 goes to 4. The test is != 0 because an odd negative q has
        // remainder -1: -5 / 2 has floor -3 and goes to -2.
        if (twice > den || (twice == den && (q % 2 != 0)))
            return q + 1;
        return q;
    }
    }
    return q;
}

// The way back from 128 bits to Money: a result that does not fit in 64 bits throws instead of
// wrapping round.
Money daRaw(i128 raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("importo fuori dai limiti consentiti");
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

// Zero or a negative n gives 1.
i128 potenza10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Ten-thousandths of one unit at `decimali` places (1 for 4 places, 100 for 2, 10000 for 0).
i128 passo(int decimali) {
    // More than 4 places still gives 1, the finest step that a raw amount can hold.
    return potenza10(std::max(0, 4 - decimali));
}

// The value is widened before the sign is changed, so even the smallest 64-bit amount has a
// magnitude.
i128 absRaw(Money m) {
    const i128 r = m.raw();
    return r < 0 ? -r : r;
}

// The leading number of a text, as the settings hold it ("1", " 2 ", "0.5abc"); 0 without one.
double valoreNumerico(const QString& testo) {
    // Comma and point are both accepted as the decimal mark and the comma is turned into a point
    // before conversion, so "0,5abc" gives 0.5.
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?(?:\\d+(?:[.,]\\d*)?|[.,]\\d+))"));
    const auto m = numero.match(testo);
    if (!m.hasMatch())
        return 0;
    QString t = m.captured(1);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Every write of the posting goes through the journal's gate that its entry point opened or joined.
ledger::Scrittura& porta(Mdb& db) {
    return ledger::Scrittura::Di(db);
}
void scrivi(Mdb& db, const Movimento& m) {
    porta(db).Scrive(m);
}
void scrivi(Mdb& db, const Testata& t) {
    porta(db).Scrive(t);
}
qint32 nuovoNumero(Globale&, Mdb& db, int anno) {
    return porta(db).NuovoNumero(anno);
}

// The payment code's account and causal; both empty when the code has none of them.
std::pair<QString, QString> contoPagamento(Mdb& db, const QString& pagamento) {
    // Half a setting counts as none: with an account but no causal both come back empty, which is
    // why the callers need to test just the account.
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Conto, Causale FROM Pagamento WHERE Cod = ?"),
                               QVariantList{pagamento}, true);
    std::pair<QString, QString> c;
    if (!rs->Eof())
        c = {rs->value(QStringLiteral("Conto")).toString(), rs->value(QStringLiteral("Causale")).toString()};
    rs->mClose();
    if (c.first.isEmpty() || c.second.isEmpty())
        return {};
    return c;
}

// The two lines and the header of a payment entry: the party settled against the payment account.
void scriviPagamento(Mdb& db, int anno, qint32 n, const QString& cfp, const QString& conto, const QString& contoPag,
                     const QString& causale, Money importo, const QString& descrizione, const QDate& dt) {
    // A customer paying 100 gets 100 in credit on the party line and the payment account 100 in
    // debit; for a supplier the sides are swapped. Any other party kind would get two lines
    // without amounts.
    Movimento m;
    m.Anno = anno;
    m.NumDoc = n;
    m.Causale = causale;
    m.Descrizione = Creamov::DescrizioneRigaMovimento(descrizione);
    m.Posi = 100;
    m.CFP = cfp;
    m.Conto = conto;
    m.CFPControp = QStringLiteral("P");
    m.ContoControp = contoPag;
    if (cfp == ledger::kLatoCliente)
        m.ImpoAvere = importo;
    else if (cfp == ledger::kLatoFornitore)
        m.ImpoDare = importo;
    scrivi(db, m);
    // The same object is reused for the second line, so both amounts are assigned again; otherwise
    // the party's amount would remain on the payment account's line as well.
    m.Posi = 200;
    m.CFP = ledger::kLatoConto.toString();
    m.Conto = contoPag;
    m.CFPControp = cfp;
    m.ContoControp = conto;
    m.ImpoDare = cfp == ledger::kLatoCliente ? importo : Money();
    m.ImpoAvere = cfp == ledger::kLatoFornitore ? importo : Money();
    scrivi(db, m);
    Testata t;
    t.Anno = anno;
    t.NumDoc = n;
    t.Dt = dt;
    // The header names the debited account first and the credited one second: the supplier against
    // the payment account, or the payment account against the customer.
    if (cfp == ledger::kLatoFornitore) {
        t.CFP = cfp;
        t.Conto = conto;
        t.CfpA = QStringLiteral("P");
        t.ContoA = contoPag;
    } else {
        t.CFP = ledger::kLatoConto.toString();
        t.Conto = contoPag;
        t.CfpA = cfp;
        t.ContoA = conto;
    }
    // eliminaArticolo looks for this origin code before it deletes a payment entry, so the two
    // values must stay equal.
    t.CREATOINAUTOMATICO = 24;
    scrivi(db, t);
}

} // namespace

Creamov::Creamov(Globale& ge) : Creamov(ge, ledger::InterlocutoreFinestra(ge.captionPrincipale())) {}

Creamov::Creamov(Globale& ge, rows::Interlocutore chi) : ge_(ge), chi_(std::move(chi)) {}

// Without a listener the message is dropped and the caller still returns its refusal or result.
void Creamov::messaggio(const QString& testo) const {
    if (chi_.avvisa)
        chi_.avvisa(testo);
}

// With nobody to ask, the answer is no.
bool Creamov::domanda(const QString& testo) const {
    return chi_.chiede && chi_.chiede(testo);
}

// ---------------------------------------------------------------- arithmetic

Money Creamov::Arrotonda(Money x, int decimali, int modo, const rows::Interlocutore& chi) {
    // Mode 1 rounds up, 2 down and 3 to the nearest. An unknown mode is reported and the amount
    // returned unrounded.
    if (modo != 1 && modo != 2 && modo != 3) {
        if (chi.avvisa)
            chi.avvisa(QStringLiteral("funz.Arrotonda : Arr_1Sup_2Inf_3EccessoDifetto errato"));
        return x;
    }
    const i128 p = passo(decimali);
    // Rounding works on the magnitude and the sign is put back at the end, so up means away from
    // zero: mode 1 at two places makes -1.231 into -1.24. In mode 3, 1.235 is 12350 raw, 123.5
    // steps of 100, and becomes 1.24.
    const i128 a = absRaw(x);
    const Verso v = modo == 1 ? Verso::Ceil : modo == 2 ? Verso::Floor : Verso::HalfAway;
    const i128 r = dividi(a, p, v) * p;
    return daRaw(x.raw() < 0 ? -r : r);
}

// Two roundings follow one another: the percentage half-even in percent, then the result to the
// cent with halves away from zero.
Money Creamov::ImportoRitenuta(Money imponibile, Money perc) {
    return Arrotonda(imponibile.percent(perc, Money::Rounding::HalfEven), 2, 3);
}

// The VAT is worked out on the magnitude, so a credit note gets the exact negative of the
// invoice's VAT. A missing rate counts as 0 and gives 0.
Money Creamov::CalcolaIva(Money imponibile, std::optional<Money> perc, bool euro) {
    const i128 a = absRaw(imponibile);
    const i128 rate = perc ? i128(perc->raw()) : 0;
    // rate x |a| / 100 is a * rate / 10^10 units, that is a * rate / 10^6 ten-thousandths.
    i128 v;
    if (euro) {
        // For 100.10 at 22% the product is 22.022; with the half cent it is 22.027, and cutting to
        // the cent gives 22.02.
        const i128 t = dividi(a * rate + i128(50) * 1000000, 1000000, Verso::HalfEven); // + 0.005, four places
        v = dividi(t, 100, Verso::Floor) * 100;
    } else {
        // In lire a fraction of 0.001 or more moves up to the next whole lira: 22.022 becomes
        // 23.021 and then 23.
        v = dividi(a * rate + i128(9990) * 1000000, i128(10000) * 1000000, Verso::Floor) * 10000; // + 0.999
    }
    return daRaw(imponibile.raw() < 0 ? -v : v);
}

// Takes the taxable part out of a gross amount: 122.00 at 22% is 1220000 * 10^6 / 1220000 =
// 1000000 raw, that is 100.00. A missing rate leaves the amount to be rounded to the cent.
Money Creamov::ScorporoImponibile(Money ivato, std::optional<Money> perc) {
    const i128 g = absRaw(ivato);
    const i128 rate = perc ? i128(perc->raw()) : 0;
    // |g| / (1 + rate / 100) = g * 10^6 / (10^6 + rate), in ten-thousandths.
    const i128 den = 1000000 + rate;
    // A rate of -100% makes the divisor 0, and anything lower makes it negative, which dividi does
    // not accept.
    if (den <= 0)
        throw std::overflow_error("aliquota IVA pari o inferiore a -100%: lo scorporo non è possibile");
    const Money q = daRaw(dividi(g * 1000000, den, Verso::HalfEven));
    const Money v = Arrotonda(q, 2, 3);
    return ivato.raw() < 0 ? -v : v;
}

// 10.00 euro are 19362.70 lire; adding 0.5 and taking the whole part gives 19363. Without the flag
// the amount passes unchanged.
Money Creamov::EuroInLire(Money importo, bool inLire) {
    if (!inLire)
        return importo;
    // a x 1936.27 + 0.5 to four places, then its whole part.
    const i128 t = dividi(i128(importo.raw()) * 193627 + i128(5000) * 100, 100, Verso::HalfEven);
    return daRaw(dividi(t, 10000, Verso::Floor) * 10000);
}

Money Creamov::LireInEuro(Money lire, int decimali) {
    // Int(10^d x a / 1936.27 + 0.5) / 10^d: a half-up rounding of a / 1936.27 to d places.
    const int d = std::clamp(decimali, 0, 4);
    // 193627 is the exchange rate times 100, matched by the factor 100 in the numerator, while
    // 10000 turns raw units into whole ones. At two places 19363 lire give about 1000.02 cents,
    // 1000.52 with the half, and so 10.00 euro.
    const i128 den = i128(2) * 10000 * 193627;
    const i128 num = i128(2) * lire.raw() * potenza10(d) * 100 + den / 2 * 1;
    const i128 whole = dividi(num, den, Verso::Floor);
    return daRaw(whole * passo(d));
}

// Euro and lire round different things: the discounted amount in euro, the discount itself in
// lire.
Money Creamov::ImportoScontato(Money importo, Money perc, bool euro) {
    const i128 a = importo.raw();
    const i128 p = perc.raw();
    if (euro) {
        // a - p x a / 100 to four places, floored to the cent.
        const i128 t = dividi(a * 1000000 - a * p, 1000000, Verso::HalfEven);
        return daRaw(dividi(t, 100, Verso::Floor) * 100);
    }
    // 1001 lire at 3% have a discount of 30.03, taken as 30, which leaves 971.
    const i128 sconto = dividi(a * p, i128(10000) * 1000000, Verso::Floor) * 10000; // whole lire
    return daRaw(a - sconto);
}

// The line break is replaced before the cut, so each CR LF pair uses one of the 64 characters
// instead of two.
QString Creamov::DescrizioneRigaMovimento(const QString& testo) {
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return t.left(64);
}

// ---------------------------------------------------------------- sides

Creamov::Lato Creamov::LatoRegistro(const QString& tipoRegistro) {
    // Self-invoices stand on the sales side although leggeRegistro gives them a supplier as party.
    // The deferred VAT registers are in neither list and yield Nessuno, for which DareAvere
    // assigns no amounts.
    static const QStringList vendite{
        ledger::kRegVendite.toString(),         ledger::kRegParticolariFornitori.toString(),
        ledger::kRegCorrispettivi.toString(),   ledger::kRegVentilazione.toString(),
        ledger::kRegAutofatture.toString(),     ledger::kRegParticolariClienti.toString(),
        ledger::kRegCorrispettiviBis.toString()};
    static const QStringList acquisti{ledger::kRegAcquisti.toString(), ledger::kRegReverseCharge.toString()};
    if (vendite.contains(tipoRegistro))
        return Lato::Vendite;
    if (acquisti.contains(tipoRegistro))
        return Lato::Acquisti;
    return Lato::Nessuno;
}

// On false both output amounts are left as the caller had them. On true exactly one of them takes
// the amount and the other becomes zero.
bool Creamov::DareAvere(const QString& tipo, Money importo, const QString& tipoRegistro, bool inverto, Money& dare,
                        Money& avere) {
    const Lato lato = LatoRegistro(tipoRegistro);
    if (lato == Lato::Nessuno)
        return false;
    bool inAvere;
    // Taxable and VAT lines share one side and the party takes the opposite one, which is what
    // makes an invoice entry balance.
    if (tipo == u"IMP" || tipo == u"IVA")
        inAvere = lato == Lato::Vendite;
    else if (tipo == u"CLIFOR")
        inAvere = lato == Lato::Acquisti;
    else
        return false;
    // On a sales register a taxable amount of -100 becomes 100 in debit when inversion is on, and
    // stays -100 in credit when it is off. Positive amounts are not affected by the setting.
    const bool invertito = inverto && importo < Money();
    if (invertito) {
        inAvere = !inAvere;
        importo = -importo;
    }
    dare = inAvere ? Money() : importo;
    avere = inAvere ? importo : Money();
    return true;
}

// A missing or non-numeric setting reads as 0 and so as off; unlike LeggeFlagConfig, nothing is
// written back.
bool Creamov::chiaveConfig(const QString& chiave) const {
    const QString v = ge_.readinifile(QStringLiteral("config"), chiave, ge_.dbx, {});
    return std::nearbyint(valoreNumerico(v)) != 0;
}

bool Creamov::InvertoDAinNoteCredito() const {
    return chiaveConfig(QStringLiteral("InvertoDAinNoteCredito"));
}

// Sets the two amounts on the current record and leaves saving to the caller. A line kind or
// register type without a side leaves the record as it was.
void Creamov::ImpostaDareAvere(const QString& tipo, Money importo, const QString& tipoRegistro,
                               mRecordSet& righe) const {
    Money dare, avere;
    if (!DareAvere(tipo, importo, tipoRegistro, InvertoDAinNoteCredito(), dare, avere))
        return;
    righe.setValue(QStringLiteral("ImpoDare"), QVariant::fromValue(dare));
    righe.setValue(QStringLiteral("ImpoAvere"), QVariant::fromValue(avere));
}

// ---------------------------------------------------------------- guards

QString Creamov::TestSaldiApertura(Mdb& db) const {
    // APEX marks the provisional opening and APE the definitive one. Without APEX the result is
    // empty, with APEX alone it is a notice, and with both it is an error text after a message.
    if (!ge_.Esiste(db, QStringLiteral("Movimenti"), QStringLiteral("Causale"), QStringLiteral("APEX"), false,
                    QStringLiteral("Anno"), ge_.Anno))
        return {};
    if (!ge_.Esiste(db, QStringLiteral("Movimenti"), QStringLiteral("Causale"), QStringLiteral("APE"), false,
                    QStringLiteral("Anno"), ge_.Anno))
        return QStringLiteral("Saldi apertura provvisori");
    messaggio(QStringLiteral("attenzione ci sono saldi di apertura sia provvisori che definitivi: è necessario "
                             "eliminare quelli provvisori"));
    return QStringLiteral("Errore: apertura provvisoria+definitiva");
}

// True means stop. When asking, that is the answer no, which is also what a missing listener
// gives; when merely warning, the result is false and the caller goes on. A year of 0 means the
// current one, and if that is 0 as well nothing is checked.
bool Creamov::ControlloAnnoData(const QDate& data, bool chiede, int anno) const {
    if (anno == 0)
        anno = ge_.Anno;
    if (anno == 0 || data.year() == anno)
        return false;
    const QString testo = QStringLiteral("Attenzione : la data registrazione contabile è relativa ad un anno diverso "
                                         "da ") +
                          QString::number(anno);
    if (chiede)
        return !domanda(testo + QStringLiteral("\nProseguo ugualmente"));
    messaggio(testo);
    return false;
}

// An absent year is accepted, while a blank text or one that is not a number is refused. The
// accepted range is 1980 to 2999, both ends included.
bool Creamov::AnnoValido(const QVariant& anno) {
    if (!anno.isValid() || anno.isNull())
        return true;
    if (anno.typeId() == QMetaType::QString && anno.toString().trimmed().isEmpty())
        return false;
    bool ok = false;
    const double a = anno.toDouble(&ok);
    if (!ok)
        return false;
    return a >= 1980 && a <= 2999;
}

bool Creamov::DataAntecedenteLibroGiornale(Mdb& db, const QVariant& data) const {
    const QDate ultima = ge_.UltimoValore(db, QStringLiteral("UltimaDataLibro"), QStringLiteral("dt")).toDate();
    // An invalid date is compared as Dt010180 instead of being let through. A date equal to the
    // last printed one is accepted, and with no printed journal there is nothing to precede.
    QDate d = data.toDate();
    if (!d.isValid())
        d = Globale::Dt010180();
    if (ultima.isValid() && d < ultima) {
        messaggio(QStringLiteral("data registrazione contabile antecedente all'ultima data già stampata su libro "
                                 "giornale"));
        return true;
    }
    return false;
}

// The answers every save gives (ledger/RegistroStampato), told here when the date is left.
bool Creamov::ControlloDataRegistroIva(const QDate& data, const QString& registro, Mdb& db) const {
    // The first finding does not end the check, so the user can be told both reasons in one go;
    // either of them makes the result true.
    bool rifiuto = false;
    if (const QString avviso = ledger::AvvisoDataRegistro(db, registro, data, 0); !avviso.isEmpty()) {
        messaggio(avviso);
        rifiuto = true;
    }
    if (const quendal::Esito e = ledger::ControllaDataRegistro(ge_, db, registro, data)) {
        messaggio(e->messaggio);
        return true;
    }
    return rifiuto;
}

bool Creamov::DocumentoStampatoSuRegistroIva(Mdb& db, const QString& registro, qint32 protocollo,
                                             int annoDocumento) const {
    // A document year of 0 stands for the current year.
    if (ledger::ProtocolloStampato(db, registro, protocollo, annoDocumento != 0 ? annoDocumento : ge_.Anno)) {
        messaggio(QStringLiteral("documento già stampato su registro iva"));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- VAT number and fiscal code

int Creamov::ValoreCarattereCodiceFiscale(const QString& codice, int posizione) {
    // Odd-position values of the fiscal code, for 0-9 (shared with A-J) and A-Z.
    static const int dispari[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    // The position counts from 1 and must lie within the code. A digit and the letter of the same
    // rank share a value, so '0' and 'A' both give 1; any other character gives -1.
    const QChar c = codice.at(posizione - 1);
    if (c >= u'0' && c <= u'9')
        return dispari[c.unicode() - u'0'];
    if (c >= u'A' && c <= u'Z')
        return dispari[c.unicode() - u'A'];
    return -1;
}

// Accepts an 11-digit VAT number or a 16-character fiscal code, each by its check character. A
// null or empty code is invalid, and so is any other length.
bool Creamov::ControllaPartitaIva(const QVariant& codice, const rows::Interlocutore& chi, const QString& conto) {
    QString c = codice.isNull() || !codice.isValid() ? QString() : codice.toString();
    // A code padded with blanks up to the 15th character or beyond is cut at its first blank, so a
    // padded 11-digit number is judged by its 11 digits.
    if (c.size() >= 15 && c.at(14) == u' ')
        c = c.left(c.indexOf(QLatin1Char(' ')));
    bool valido = false;
    if (c.size() == 11) {
        valido = std::all_of(c.begin(), c.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        if (valido) {
            int s = 0;
            for (int i = 0; i < 10; ++i) {
                const int v = c.at(i).unicode() - u'0';
                // Digits in odd places count as they are; those in even places are doubled, less 9
                // when the double has two digits, so 8 gives 16 and then 7.
                if (i % 2 == 0)
                    s += v;
                else
                    s += 2 * v - 9 * ((2 * v) / 10);
            }
            // The digits 1234567890 sum to 47, so the check digit must be 3. The outer remainder
            // turns the 10 that a sum ending in 0 would give into 0.
            valido = c.at(10).unicode() - u'0' == (10 - s % 10) % 10;
        }
    } else if (c.size() == 16) {
        valido = true;
        int s = 0;
        for (int i = 0; i < 15 && valido; ++i) {
            const QChar ch = c.at(i);
            const bool cifra = ch >= u'0' && ch <= u'9';
            // Just digits and capital letters pass, so a code in small letters is refused. The
            // test also keeps the -1 of ValoreCarattereCodiceFiscale out of the sum.
            if (!cifra && !(ch >= u'A' && ch <= u'Z')) {
                valido = false;
                break;
            }
            // An even index is an odd place counted from 1 and takes its value from the table; the
            // other places count 0-9 or 0-25 directly.
            if (i % 2 == 0)
                s += ValoreCarattereCodiceFiscale(c, i + 1);
            else
                s += cifra ? ch.unicode() - u'0' : ch.unicode() - u'A';
        }
        // The remainder of the sum by 26 selects the final letter: 0 is 'A' and 25 is 'Z'.
        valido = valido && c.at(15) == QChar(u'A' + s % 26);
    }
    if (!valido && chi.avvisa) {
        QString testo = QStringLiteral("PARTITA IVA ERRATA\n(oppure potrebbe trattarsi di codice fiscale o p.iva "
                                       "estera)");
        if (!conto.isEmpty())
            testo += QStringLiteral("\n su conto ") + conto;
        chi.avvisa(testo);
    }
    return valido;
}

// ---------------------------------------------------------------- payment codes

qint32 Creamov::CreaPagamentoFattura(Mdb& db, const QString& cfp, const QString& conto, const QString& pagamento,
                                     Money importo, const QString& descrizione, const QDate& dt, QString& TestoEsito,
                                     int anno) const {
    // A missing payment code, or one without account and causal, ends here with 0 and no message,
    // before the gate is entered.
    if (pagamento.isEmpty())
        return 0;
    const auto [contoPag, causale] = contoPagamento(db, pagamento);
    if (contoPag.isEmpty())
        return 0;
    if (anno == 0)
        anno = ge_.Anno;
    const qint32 n = sottoPorta(db, [&](ledger::Scrittura& w) -> qint32 {
        if (w.ControllaAnno(anno))
            return 0;
        // The number is taken inside the same transaction as the two lines and the header, so they
        // are committed together.
        corvasto::ScopedTransaction tx(*db.engine());
        const qint32 numero = w.NuovoNumero(anno);
        scriviPagamento(db, anno, numero, cfp, conto, contoPag, causale, importo, descrizione, dt);
        tx.commit();
        return numero;
    });
    // The outcome text grows after the gate has returned without a refusal, so it does not
    // announce an entry that was turned down.
    if (n != 0)
        TestoEsito += QStringLiteral("\nEffettuata contabilizzazione pagamento : art.") + QString::number(n);
    return n;
}

QString Creamov::DescriveCodicePagamento(Mdb& db, const QString& pagamento) const {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Conto, Causale, AggiornaScad FROM Pagamento WHERE Cod = ?"),
                               QVariantList{pagamento}, true);
    // An unknown code gives an empty text, whereas a known one gives at least the sentence about
    // the due dates.
    if (rs->Eof()) {
        rs->mClose();
        return {};
    }
    const QString conto = rs->value(QStringLiteral("Conto")).toString();
    const QString causale = rs->value(QStringLiteral("Causale")).toString();
    const bool aggiorna = rs->value(QStringLiteral("AggiornaScad")).toBool();
    rs->mClose();
    QString t = QStringLiteral("con questo codice pagamento");
    // The same condition as in contoPagamento, so the text promises an entry just when one can be
    // made.
    if (!conto.isEmpty() && !causale.isEmpty()) {
        t += QStringLiteral(", inserendo le fatture, viene creata la registrazione ") + causale + QLatin1Char(' ') +
             ge_.RicTabN(db, QStringLiteral("Causali"), QStringLiteral("Cod"), causale, QStringLiteral("Descrizione"))
                 .toString() +
             QStringLiteral(" sul conto ") + conto + QLatin1Char(' ') +
             ge_.RicTabN(db, QStringLiteral("Conti"), QStringLiteral("Cod"), conto, QStringLiteral("Descrizione"))
                 .toString();
    }
    t += QStringLiteral("\r\n");
    t += aggiorna ? QStringLiteral("viene aggiornato lo scadenzario pagamenti")
                  : QStringLiteral("NON viene aggiornato lo scadenzario pagamenti");
    return t;
}

// ---------------------------------------------------------------- settings

int Creamov::LeggeFlagConfig(const QString& chiave) const {
    QString v = ge_.readinifile(QStringLiteral("config"), chiave, ge_.dbx, {});
    // An empty setting is taken as 1 and stored, so the default is on and can be found in the
    // settings afterwards.
    if (v.isEmpty()) {
        v = QStringLiteral("1");
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave, v, ge_.dbx);
    }
    return static_cast<int>(std::nearbyint(valoreNumerico(v)));
}

// ---------------------------------------------------------------- posting of a document

namespace {

// A row of the totals that makes a taxable line.
bool rigaContabile(const RigaTotali& r) {
    // ripartisceTotali and TotaliPerCodice both filter with this, so the rows that are posted are
    // the rows that were totalled.
    return !r.Conto.isEmpty() && !r.CodIva.isEmpty() && !r.Importo.isZero();
}

// Rows are compared by magnitude, so that the largest row of a credit note is found among its
// negative amounts.
Money grandezza(Money v) {
    return v < Money() ? -v : v;
}

// What the steps of one posting share: the document, its register and the entry as it is written.
struct Articolo {
    Articolo(Globale& g, Mdb& d, DocumentoContabile& c, QString& testo, std::function<void(const QString&)> avvisa)
        : ge(g), db(d), doc(c), TestoEsito(testo), messaggio(std::move(avvisa)) {}

    // These are references: what they refer to must outlive the posting, and texts added to
    // TestoEsito reach the caller directly.
    Globale& ge;
    Mdb& db;
    DocumentoContabile& doc;
    QString& TestoEsito;
    bool commesseVecchie = false;
    bool pagamentoSeparato = false;
    bool inverto = false;
    bool euro = true;
    QString tipoRegistro, contoIva, cfp;
    // The pointers lead into doc.GrigliaTotali, so the grid must not grow or shrink while a
    // posting runs.
    std::vector<const RigaTotali*> righe;       // the rows that post, in the grid's order
    // Runs parallel to righe: quote[i] belongs to righe[i].
    std::vector<std::pair<Money, Money>> quote; // taxable amount and VAT of each of them
    qint32 n = 0;
    qint32 pagamentoEliminato = 0;
    QString descrizione;
    // Summed by scriveImponibili; totale() and netto() are meaningless before it has run.
    Money totImponibile, totIva;
    QString contoControp; // the account of the largest taxable line

    std::function<void(const QString&)> messaggio;
    Money totale() const { return totImponibile + totIva; }
    // What the payment and the due dates are for: the total less both withholdings.
    Money netto() const { return totale() - doc.RaImporto - doc.RaImporto2; }
    // Copies the entry number and description as they are now, so both must be set before the
    // first line is built.
    Movimento riga(qint32 posi, int tipoRiga) const {
        Movimento m;
        m.Anno = doc.Anno;
        m.NumDoc = n;
        m.Descrizione = descrizione;
        m.Posi = posi;
        m.TIPORIGA = tipoRiga;
        return m;
    }
};

// The register's type and VAT account, and the party kind its type posts to.
bool leggeRegistro(Articolo& a) {
    auto rs = a.db.OpenRecordSet(QStringLiteral("SELECT Tipo, Conto FROM RegistriIva WHERE Cod = ?"),
                                 QVariantList{a.doc.Riva}, true);
    // A register that is not found leaves the type empty, and the last branch below then refuses
    // it.
    if (!rs->Eof()) {
        a.tipoRegistro = rs->value(QStringLiteral("Tipo")).toString();
        a.contoIva = rs->value(QStringLiteral("Conto")).toString();
    }
    rs->mClose();
    const QString& t = a.tipoRegistro;
    if (t == ledger::kRegVendite || t == ledger::kRegParticolariClienti)
        a.cfp = ledger::kLatoCliente.toString();
    else if (t == ledger::kRegCorrispettivi || t == ledger::kRegVentilazione)
        a.cfp = ledger::kLatoConto.toString();
    else if (t == ledger::kRegAcquisti || t == ledger::kRegAutofatture || t == ledger::kRegReverseCharge)
        a.cfp = ledger::kLatoFornitore.toString();
    else {
        a.messaggio(QStringLiteral("tipo registro iva ") + t + QStringLiteral(" non previsto su CreaArticoloFattura"));
        return false;
    }
    return true;
}

// Each code's taxable amount and VAT, as the document gives them, over the code's rows: every row but the largest
// takes the share of its own amount, the largest what is left, so the entry carries the document's figures to the
// cent.
bool ripartisceTotali(Articolo& a) {
    // Three rows of 33.33, 33.33 and 33.34 at 22%, with document totals of 100.00 and 22.00: the
    // first two take 7.33 of VAT each, and the largest gets the remaining 33.34 and 7.34.
    for (const RigaTotali& r : a.doc.GrigliaTotali)
        if (rigaContabile(r))
            a.righe.push_back(&r);
    if (static_cast<int>(a.righe.size()) > Creamov::MaxRigheImponibili) {
        a.messaggio(QStringLiteral("il documento ha troppe righe per la registrazione contabile (massimo ") +
                    QString::number(Creamov::MaxRigheImponibili) + QStringLiteral(")"));
        return false;
    }
    std::map<QString, std::vector<size_t>> perCodice;
    for (size_t i = 0; i < a.righe.size(); ++i)
        perCodice[a.righe[i]->CodIva].push_back(i);
    a.quote.resize(a.righe.size());
    const DocumentoContabile& d = a.doc;
    for (const auto& [codIva, indici] : perCodice) {
        // Without the document's total for the code there is nothing to take the largest row's
        // remainder from, so the whole document is refused.
        const auto totale = std::find_if(d.TotaliIva.begin(), d.TotaliIva.end(),
                                         [&](const TotaleCodiceIva& t) { return t.CodIva == codIva; });
        if (totale == d.TotaliIva.end()) {
            a.messaggio(QStringLiteral("mancano i totali del codice iva ") + codIva +
                        QStringLiteral(": il documento non viene contabilizzato"));
            return false;
        }
        // The comparison is strict, so the first of equally large rows takes the remainder.
        size_t piuGrande = indici.front();
        for (size_t i : indici)
            if (grandezza(a.righe[i]->Importo) > grandezza(a.righe[piuGrande]->Importo))
                piuGrande = i;
        // Starts as the full total of the code and shrinks by each share given to another row.
        std::pair<Money, Money> resto{totale->Imponibile, totale->Iva};
        for (size_t i : indici) {
            if (i == piuGrande)
                continue;
            a.quote[i] = Creamov::ImponibileEIva(a.righe[i]->Importo, a.righe[i]->Perc, d.ScontoCassa, d.PrezziIvati,
                                                 d.InLire, a.euro);
            resto.first -= a.quote[i].first;
            resto.second -= a.quote[i].second;
        }
        a.quote[piuGrande] = resto;
    }
    return true;
}

// One line per row that posts; their positions stay below the VAT and party lines however many there are.
void scriveImponibili(Articolo& a) {
    // With 99 rows the last position is 9900. With 200 rows the step is 9900 / 200 = 49 and the
    // last position 9800, still under 9998. No rows at all also take the first branch, which
    // avoids a division by zero.
    const qint32 passo = a.righe.size() <= 99 ? 100 : std::max<qint32>(1, 9900 / static_cast<qint32>(a.righe.size()));
    const qint32 commessa = a.commesseVecchie ? 0 : a.doc.Commessa;
    Money maggiore;
    for (size_t i = 0; i < a.righe.size(); ++i) {
        const RigaTotali& r = *a.righe[i];
        const auto [imponibile, iva] = a.quote[i];
        Movimento m = a.riga(passo * static_cast<qint32>(i + 1), 3);
        m.CFP = ledger::kLatoConto.toString();
        m.Conto = r.Conto;
        m.Causale = QStringLiteral("1") + a.doc.Riva;
        m.CFPControp = a.cfp;
        m.ContoControp = a.doc.Conto;
        m.CodIva = r.CodIva;
        m.Imponibile = imponibile;
        m.Iva = iva;
        m.Commessa = commessa;
        // The result can be ignored: each register type that leggeRegistro lets through has a side
        // in LatoRegistro.
        Creamov::DareAvere(QStringLiteral("IMP"), imponibile, a.tipoRegistro, a.inverto, m.ImpoDare, m.ImpoAvere);
        scrivi(a.db, m);
        // The totals add up the very figures that were written, so the party line matches the
        // taxable and VAT lines.
        a.totImponibile += imponibile;
        a.totIva += iva;
        // The first of equal amounts wins; none of 0 or less ever does.
        if (imponibile > maggiore) {
            maggiore = imponibile;
            a.contoControp = r.Conto;
        }
    }
}

// Must follow scriveImponibili, whose totals and counter-account it uses. A sale of 100.00 plus
// 22.00 has both in credit and the party with 122.00 in debit.
void scriveIvaEParte(const Articolo& a) {
    Movimento iva = a.riga(9998, 4);
    iva.CFP = ledger::kLatoConto.toString();
    iva.Conto = a.contoIva;
    iva.Causale = QStringLiteral("2") + a.doc.Riva;
    iva.CFPControp = a.cfp;
    iva.ContoControp = a.doc.Conto;
    Creamov::DareAvere(QStringLiteral("IVA"), a.totIva, a.tipoRegistro, a.inverto, iva.ImpoDare, iva.ImpoAvere);
    scrivi(a.db, iva);

    Movimento parte = a.riga(9999, 5);
    parte.CFP = a.cfp;
    parte.Conto = a.doc.Conto;
    parte.Causale = QStringLiteral("3") + a.doc.Riva;
    parte.CFPControp = QStringLiteral("P");
    parte.ContoControp = a.contoControp;
    parte.Commessa = a.commesseVecchie ? 0 : a.doc.Commessa;
    Creamov::DareAvere(QStringLiteral("CLIFOR"), a.totale(), a.tipoRegistro, a.inverto, parte.ImpoDare,
                       parte.ImpoAvere);
    scrivi(a.db, parte);
}

// A withholding transfer or the immediate payment: a pair of equal amounts on opposite sides, chosen by the party
// kind.
void scriveCoppia(const Articolo& a, qint32 posi, int tipoRiga, const QString& contoP, const QString& causale,
                  Money importo) {
    // For a customer the party is credited and the other account debited; in any other case it is
    // the reverse. Callers keep plain-account parties out, since they would be treated like
    // suppliers. The second line takes the next 100 in position and the next line kind.
    Movimento p = a.riga(posi, tipoRiga);
    p.Causale = causale;
    p.CFP = a.cfp;
    p.Conto = a.doc.Conto;
    p.CFPControp = QStringLiteral("P");
    p.ContoControp = contoP;
    (a.cfp == ledger::kLatoCliente ? p.ImpoAvere : p.ImpoDare) = importo;
    scrivi(a.db, p);
    Movimento c = a.riga(posi + 100, tipoRiga + 1);
    c.Causale = causale;
    c.CFP = ledger::kLatoConto.toString();
    c.Conto = contoP;
    c.CFPControp = a.cfp;
    c.ContoControp = a.doc.Conto;
    (a.cfp == ledger::kLatoCliente ? c.ImpoDare : c.ImpoAvere) = importo;
    scrivi(a.db, c);
}

// A plain-account party (receipts) has no side for the transfer: nothing is written.
void scriveRitenuta(Articolo& a, Money importo, const QString& codice, qint32 posi, const QString& fallita,
                    const QString& fatta) {
    // An amount of zero ends the step before the code is looked up, so documents without a
    // withholding get no failure text.
    if (importo.isZero())
        return;
    auto rs = a.db.OpenRecordSet(QStringLiteral("SELECT Causale, Conto FROM Ritenute WHERE Cod = ?"),
                                 QVariantList{codice}, true);
    const bool trovata = !rs->Eof();
    const QString causale = trovata ? rs->value(QStringLiteral("Causale")).toString() : QString();
    const QString conto = trovata ? rs->value(QStringLiteral("Conto")).toString() : QString();
    rs->mClose();
    // An unknown code is noted in the outcome, but the posting goes on without the transfer.
    if (!trovata) {
        a.TestoEsito += QLatin1Char('\n') + fallita;
        return;
    }
    if (a.cfp == ledger::kLatoConto)
        return;
    scriveCoppia(a, posi, 6, conto, causale, importo);
    a.TestoEsito += QLatin1Char('\n') + fatta;
}

void scriveRitenuteEPagamento(Articolo& a) {
    // The pairs occupy 10100 and 10200, 11100 and 11200, then 12100 and 12200 for the payment, so
    // they sort after the party line at 9999 and do not collide.
    scriveRitenuta(a, a.doc.RaImporto, a.doc.RaCod, 10100,
                   QStringLiteral("Impossibile creare registrazione giro ritenuta 1 "),
                   QStringLiteral("Effettuato giro ritenuta"));
    scriveRitenuta(a, a.doc.RaImporto2, a.doc.RaCod2, 11100,
                   QStringLiteral("Impossibile creare registrazione giro ritenuta 2 "),
                   QStringLiteral("Effettuato giro ritenuta 2"));
    if (a.doc.Pagamento.isEmpty() || a.pagamentoSeparato || a.cfp == ledger::kLatoConto)
        return;
    const auto [conto, causale] = contoPagamento(a.db, a.doc.Pagamento);
    if (conto.isEmpty())
        return;
    // The net amount closes the party's account: of 122.00 with 20.00 withheld, 20.00 was
    // transferred above and 102.00 is paid here.
    scriveCoppia(a, 12100, 8, conto, causale, a.netto());
    a.TestoEsito += QStringLiteral("\nRegistrazione pagamento effettuata");
}

void scriveTestata(Articolo& a) {
    const DocumentoContabile& d = a.doc;
    Testata t;
    t.Anno = d.Anno;
    t.NumDoc = a.n;
    t.Riva = d.Riva;
    t.NProt = d.NProt;
    t.Dt = d.Dt;
    t.CFP = a.cfp;
    t.Conto = d.Conto;
    t.DtFat = d.DtFat;
    t.NFat = d.NFat;
    t.Ep = d.Ep;
    t.DtIncasso = d.DtIncasso;
    t.Pagamento = d.Pagamento;
    // Origin code of a document posting, distinct from the 24 that scriviPagamento gives to a
    // payment entry.
    t.CREATOINAUTOMATICO = 11;
    t.Contr3000 = d.Contr3000;
    t.TipoOp = d.TipoOp;
    // The mark depends on the amounts, so it is set even when the withholding code was not found
    // and no transfer was written.
    if (!d.RaImporto.isZero() || !d.RaImporto2.isZero())
        t.Programma = QStringLiteral("RA");
    t.NVarAnPrec = d.NVarAnPrec;
    scrivi(a.db, t);
    a.TestoEsito += QStringLiteral("\nEffettuata contabilizzazione fattura: art.") + QString::number(a.n) +
                    QStringLiteral(" prot.") + QString::number(d.NProt);
}

// For a new document, and again for one whose earlier payment entry went with its old posting, under the same
// number.
void scrivePagamentoSeparato(Articolo& a) {
    // An existing document that had no automatic payment entry does not gain one when it is posted
    // again.
    if (!a.pagamentoSeparato || !a.doc.RegistraPagamento || (!a.doc.DocumentoNuovo && a.pagamentoEliminato == 0))
        return;
    const auto [contoPag, causale] = contoPagamento(a.db, a.doc.Pagamento);
    if (contoPag.isEmpty())
        return;
    const qint32 articolo = a.pagamentoEliminato != 0 ? a.pagamentoEliminato : nuovoNumero(a.ge, a.db, a.doc.Anno);
    scriviPagamento(a.db, a.doc.Anno, articolo, a.cfp, a.doc.Conto, contoPag, causale, a.netto(), a.descrizione,
                    a.doc.Dt);
    a.TestoEsito += QStringLiteral("\nEffettuata contabilizzazione pagamento : art.") + QString::number(articolo);
    // Stores the link in the invoice's header, so that header must already be written;
    // eliminaArticolo reads it to find the payment entry.
    porta(a.db).Aggiorna(a.doc.Anno, a.n, {{"ArticoloPagamento", articolo}});
}

void creaScadenze(Articolo& a, ScadenzeArticolo& scadenze, bool ScadenzeMantenute) {
    const DocumentoContabile& d = a.doc;
    // Due dates that the removal kept must not be created a second time. Without a document type
    // the removal does not touch them, so a reposted document of that sort gets no new ones
    // either.
    if (ScadenzeMantenute || (d.TipoDoc.isEmpty() && !d.DocumentoNuovo))
        return;
    // The amount is net of the withholdings, and the description is the full one, not the text cut
    // to 64 characters for the journal lines.
    scadenze.CreaScadenze({.CFP = a.cfp,
                           .Conto = d.Conto,
                           .Pagamento = d.Pagamento,
                           .Importo = a.netto(),
                           .Iva = a.totIva,
                           .Descrizione = d.Descrizione,
                           .Anno = d.Anno,
                           .Articolo = a.n,
                           .NFat = d.NFat,
                           .DtFat = d.DtFat,
                           .Riva = d.Riva,
                           .NProt = d.NProt,
                           .TipoDoc = d.TipoDoc,
                           .Programma = QStringLiteral("fatture")},
                          a.TestoEsito, a.db);
}

} // namespace

std::pair<Money, Money> Creamov::ImponibileEIva(Money importo, std::optional<Money> perc, Money scontoCassa,
                                                bool prezziIvati, bool inLire, bool euro) {
    if (prezziIvati) {
        // The VAT is what the gross amount holds beyond its taxable part, so the party line is the gross total.
        const Money imponibile = ScorporoImponibile(importo, perc);
        return {imponibile, importo - imponibile};
    }
    // The order matters: conversion to lire first, then the discount on the converted amount, then
    // the VAT on what is left.
    const Money imponibile = ImportoScontato(EuroInLire(importo, inLire), scontoCassa, euro);
    return {imponibile, CalcolaIva(imponibile, perc, euro)};
}

// Each code is summed before it is rounded: three rows of 33.33, 33.33 and 33.34 at 22% give a VAT
// of 22.00, where row by row it would be 21.99. The rate is the one on the code's largest row.
std::vector<TotaleCodiceIva> Creamov::TotaliPerCodice(const DocumentoContabile& doc, bool euro) {
    std::map<QString, std::pair<Money, const RigaTotali*>> perCodice; // the sum and the largest row
    for (const RigaTotali& r : doc.GrigliaTotali) {
        if (!rigaContabile(r))
            continue;
        auto& [somma, piuGrande] = perCodice[r.CodIva];
        somma += r.Importo;
        // The pointer starts as null in a fresh map entry, so the first row is taken whatever its
        // size.
        if (!piuGrande || grandezza(r.Importo) > grandezza(piuGrande->Importo))
            piuGrande = &r;
    }
    std::vector<TotaleCodiceIva> totali;
    for (const auto& [codIva, c] : perCodice) {
        const auto [imponibile, iva] =
            ImponibileEIva(c.first, c.second->Perc, doc.ScontoCassa, doc.PrezziIvati, doc.InLire, euro);
        totali.push_back({codIva, imponibile, iva});
    }
    return totali;
}

// Entry point for callers that have not opened the due-date file; CreaArticoloFattura relies on
// that having been done.
qint32 Creamov::ContabilizzaDocumento(Mdb& db, ScadenzeArticolo& scadenze, DocumentoContabile& doc, QString& TestoEsito,
                                      bool& ScadenzeMantenute) {
    // The due-date file must be on the engine's connection before the transaction begins, or its writes would not
    // be part of it.
    scadenze.Apre();
    return CreaArticoloFattura(db, scadenze, doc, TestoEsito, ScadenzeMantenute);
}

// Returns the entry number, or 0 when the posting was refused. For an existing document the old
// entry is removed and written again under its own number. An empty description in the document is
// filled in for the caller as well.
qint32 Creamov::CreaArticoloFattura(Mdb& db, ScadenzeArticolo& scadenze, DocumentoContabile& doc, QString& TestoEsito,
                                    bool& ScadenzeMantenute) {
    if (doc.Anno == 0) {
        messaggio(QStringLiteral("manca modifica 'anno'"));
        return 0;
    }
    return sottoPorta(db, [&](ledger::Scrittura& w) -> qint32 {
        Articolo a(ge_, db, doc, TestoEsito, [this](const QString& t) { messaggio(t); });
        // The settings are read once per posting, so that its lines follow the same rules
        // throughout.
        a.commesseVecchie = chiaveConfig(QStringLiteral("CommesseVecchioSistema"));
        a.pagamentoSeparato = chiaveConfig(QStringLiteral("RegAutoPagamentoSeparata"));
        a.inverto = InvertoDAinNoteCredito();
        a.euro = ge_.Euro;
        // Refusals come before the entry number is taken, so an old entry stays as it was.
        if (const quendal::Esito e = w.ControllaRegistro(doc.Riva, doc.Dt)) {
            messaggio(e->messaggio);
            return 0;
        }
        if (w.ControllaAnno(doc.Anno))
            return 0;
        // Both steps just read and compute, so a refusal here comes before the transaction is
        // begun.
        if (!leggeRegistro(a) || !ripartisceTotali(a))
            return 0;

        corvasto::ScopedTransaction tx(*db.engine());
        if (doc.DocumentoNuovo) {
            a.n = nuovoNumero(ge_, db, doc.Anno);
        } else {
            // Removal and rewriting share this transaction. The call also reports whether the due
            // dates were kept and which payment number became free, both needed further down.
            a.n = eliminaArticolo(db, scadenze, doc.Riva, TestoEsito, doc.Anno, doc.TipoDoc, ScadenzeMantenute,
                                  doc.NumDocMemorizzato, &a.pagamentoEliminato);
            // eliminaArticolo returns 0 before its first deletion, so leaving without a commit
            // abandons no work.
            if (a.n == 0)
                return 0;
        }
        if (doc.Descrizione.isEmpty())
            doc.Descrizione =
                QStringLiteral("FATT. ") + QString::number(doc.NFat) + QStringLiteral(" Del ") + data(doc.DtFat);
        // The shortened text goes on the lines, while doc.Descrizione stays whole for the due
        // dates.
        a.descrizione = DescrizioneRigaMovimento(doc.Descrizione);

        // The order is fixed by what the steps hand on: the totals feed the party line, the
        // payment and the due dates, and the header must exist before the separate payment is
        // linked to it.
        scriveImponibili(a);
        scriveIvaEParte(a);
        scriveRitenuteEPagamento(a);
        scriveTestata(a);
        scrivePagamentoSeparato(a);
        creaScadenze(a, scadenze, ScadenzeMantenute);
        tx.commit();
        return a.n;
    });
}

// ---------------------------------------------------------------- removal of a document posting

qint32 Creamov::EliminaContabilizzazione(Mdb& db, ScadenzeArticolo& scadenze, const QString& Riva, QString& TestoEsito,
                                         int Anno, const QString& TipoDoc, bool& ScadenzeMantenute,
                                         qint32 NumDocMemorizzato) {
    scadenze.Apre();
    return EliminaArticoloFattura(db, scadenze, Riva, TestoEsito, Anno, TipoDoc, ScadenzeMantenute, NumDocMemorizzato);
}

// Removes a posting with its own gate and transaction; like CreaArticoloFattura it expects the
// due-date file to be open. The freed payment number is not asked for, as nothing is written
// again.
qint32 Creamov::EliminaArticoloFattura(Mdb& db, ScadenzeArticolo& scadenze, const QString& Riva, QString& TestoEsito,
                                       int Anno, const QString& TipoDoc, bool& ScadenzeMantenute,
                                       qint32 NumDocMemorizzato) {
    return sottoPorta(db, [&](ledger::Scrittura&) -> qint32 {
        corvasto::ScopedTransaction tx(*db.engine());
        const qint32 n = eliminaArticolo(db, scadenze, Riva, TestoEsito, Anno, TipoDoc, ScadenzeMantenute,
                                         NumDocMemorizzato, nullptr);
        // This commit is reached with n = 0 as well, in which case eliminaArticolo has returned
        // before its first write.
        tx.commit();
        return n;
    });
}

// Runs the work inside the journal's gate and translates between its outcome type and the entry
// number used here. Any refusal, by the work or by the gate, comes back as 0.
qint32 Creamov::sottoPorta(Mdb& db, const std::function<qint32(ledger::Scrittura&)>& lavoro) const {
    qint32 n = 0;
    // Questions and messages pass through domanda and messaggio, which cope with a listener that
    // was not given.
    const rows::Interlocutore chi{[this](const QString& d) { return domanda(d); },
                                  [this](const QString& t) { messaggio(t); }};
    const quendal::Esito e = ledger::Scrittura::Esegue(ge_, db, chi, [&](ledger::Scrittura& w) -> quendal::Esito {
        n = lavoro(w);
        // The work reports failure as 0, which has to reach Esegue as a refusal and not as
        // success.
        if (n == 0)
            return quendal::Rifiuto{};
        return {};
    });
    if (e) {
        // A refusal without text comes from work that returned 0 and has had its chance to tell
        // the reason, so nothing more is shown.
        if (!e->messaggio.isEmpty())
            messaggio(e->messaggio);
        return 0;
    }
    return n;
}

// Needs a gate and a transaction opened by the caller. Every return of 0 comes before the first
// deletion, so a failed call has changed nothing in the journal.
qint32 Creamov::eliminaArticolo(Mdb& db, ScadenzeArticolo& scadenze, const QString& Riva, QString& TestoEsito, int Anno,
                                const QString& TipoDoc, bool& ScadenzeMantenute, qint32 NumDocMemorizzato,
                                qint32* pagamentoEliminato) {
    if (Anno == 0) {
        messaggio(QStringLiteral("manca modifica 'anno'"));
        return 0;
    }
    qint32 n = 0;
    qint32 pagamento = 0;
    {
        // The entry is found by register, year and the protocol number stored with the document,
        // not by its entry number. Should several match, the one with the lowest ID is taken.
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT NumDoc, ArticoloPagamento FROM Articoli WHERE NProt = ? "
                                                  "AND Riva = ? AND Anno = ? ORDER BY ID"),
                                   QVariantList{NumDocMemorizzato, Riva, Anno}, true);
        const bool trovato = !rs->Eof();
        if (trovato) {
            n = rs->value(QStringLiteral("NumDoc")).toInt();
            // Read together with the number, before the invoice entry that holds this link is
            // eliminated.
            pagamento = rs->value(QStringLiteral("ArticoloPagamento")).toInt();
        }
        rs->mClose();
        if (!trovato) {
            messaggio(QStringLiteral("ATTENZIONE : in contabilità non esiste l'articolo relativo a questa "
                                     "fattura!!!\npotrebbero essere state effettuate variazioni o annullamenti errati "
                                     "o forzato un numero documento errato"));
            return 0;
        }
    }
    // A header without any journal line is refused too, with a message of its own that also points
    // to a wrong year.
    if (!ge_.Esiste(db, QStringLiteral("Movimenti"), QStringLiteral("NumDoc"), n, false, QStringLiteral("Anno"),
                    Anno)) {
        messaggio(QStringLiteral("ATTENZIONE : in contabilità non esiste l'articolo relativo a questa "
                                 "fattura!!!\nla fattura potrebbe essere relativa ad un esercizio contabile diverso "
                                 "da quello indicato in 'selezione anno' oppure sono state effettuate variazioni o "
                                 "annullamenti errati : LA REGISTRAZIONE CONTABILE NON VERRA' AGGIORNATA"));
        return 0;
    }
    porta(db).Elimina(Anno, n);
    TestoEsito += QStringLiteral("\nelim.contabilizzazione fattura art.") + QString::number(n);

    // The payment entry made with the invoice goes with it, while it is still the automatic one.
    if (pagamento != 0 && ge_.Esiste(db, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), pagamento, false,
                                     QStringLiteral("Anno"), Anno, QStringLiteral("CREATOINAUTOMATICO"), 24)) {
        porta(db).Elimina(Anno, pagamento);
        TestoEsito += QStringLiteral("\nelim.contabilizzazione pagamento art.") + QString::number(pagamento);
        // Handed back so that scrivePagamentoSeparato can write the new payment entry under the
        // same number; a plain removal passes null.
        if (pagamentoEliminato)
            *pagamentoEliminato = pagamento;
    }

    // Due dates are touched just for documents with a type. ScadenzeMantenute carries the outcome
    // to creaScadenze, which then leaves kept ones alone.
    if (!TipoDoc.isEmpty())
        scadenze.EliminaScadenzeFattura(Anno, n, TestoEsito, ScadenzeMantenute);
    return n;
}

} // namespace ledger
