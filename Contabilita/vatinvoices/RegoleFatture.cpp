/*
 * Decides what a VAT registration may contain and turns it into journal lines, a header and due
 * dates. The register's type drives nearly every choice: the side of the party, the fields shown,
 * the proposals for a line and the entries written. A registration passes Controlla first, which
 * may adjust it. Salva then repeats the checks on numbers inside the transaction, assigns what was
 * left at zero, and writes lines, header, due dates and companion entries in that order. Entries
 * made along the way are tied by ArticoloOrigine and ArticoloPagamento, and deletion follows those
 * links. Protocol renumbering works on stored registrations in a transaction of its own.
 */
#include "Contabilita/vatinvoices/RegoleFatture.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <set>

namespace vatinvoices {

namespace {

// An unset date is stored as the fixed date Dt010180 and not as an invalid one. dataImpostata is
// the matching test when reading.
QVariant dataOVuota(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

// Both forms of an unset date count as missing: an invalid QDate, as in a fresh registration, and
// the stored placeholder.
bool dataImpostata(const QDate& d) {
    return d.isValid() && d != Globale::Dt010180();
}

bool tipoIn(const QString& tipo, std::initializer_list<QStringView> tipi) {
    for (QStringView t : tipi)
        if (tipo == t)
            return true;
    return false;
}

// floor(a * b / 100) in steps of `passo` ten-thousandths, a and b in ten-thousandths.
Money quotaArrotondataGiu(Money a, Money b, std::int64_t passo) {
    // The product is taken in 128 bits because two raw amounts multiplied can exceed 64. Example
    // for 22,00 at 40 per cent in steps of a cent: 220000 * 400000 = 88000000000, divided by
    // 100000000 gives 880, and 880 steps of 100 are 88000 raw, that is 8,80.
    const __int128 prodotto = static_cast<__int128>(a.raw()) * b.raw(); // ten-thousandths squared, times 100
    const __int128 den = static_cast<__int128>(100) * Money::Scale * passo;
    __int128 q = prodotto / den;
    // Integer division rounds towards zero, so a negative product with a remainder is taken one
    // step lower to get a true floor. Half of 10,01 gives 5,00, while half of -10,01 gives -5,01.
    if (prodotto % den != 0 && prodotto < 0)
        --q;
    return Money::fromRaw(static_cast<std::int64_t>(q * passo));
}

// The origin written in the Programma field of the due dates that the two companion entries
// create. The main registration uses a different word there.
const QString Intra = QStringLiteral("fattintra");
const QString Dogana = QStringLiteral("bolladog");

} // namespace

// Gives the side of the party: C customer, F supplier, P plain account. A type not listed gives an
// empty string, which Aspetto reports as a register that cannot be used here.
QString LatoParte(const QString& tipo) {
    if (tipoIn(tipo, {ledger::kRegVendite, ledger::kRegParticolariClienti}))
        return QStringLiteral("C");
    if (tipoIn(tipo, {ledger::kRegAcquisti, ledger::kRegAutofatture, ledger::kRegReverseCharge,
                      ledger::kRegParticolariFornitori}))
        return QStringLiteral("F");
    if (Corrispettivi(tipo))
        return QStringLiteral("P");
    return {};
}

// The three receipts types share these rules: the party is a cash account, there is no invoice
// number of its own, and no summary account is required. Some other choices in this class list
// fewer of the three, so this test cannot replace those lists.
bool Corrispettivi(const QString& tipo) {
    return tipoIn(tipo, {ledger::kRegCorrispettivi, ledger::kRegVentilazione, ledger::kRegCorrispettiviBis});
}

RegoleFatture::RegoleFatture(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

// ---------------------------------------------------------------- registers

RegistroIva RegoleFatture::Registro(const QString& cod) {
    // For an unknown code the result keeps the code asked for, with Trovato at its default and an
    // empty type. Callers that test the type then fall into none of the known cases.
    RegistroIva r;
    r.Cod = cod;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione, Tipo, Conto, ContoCassa, ContoRicaviCorrisp, "
                                               "CodIva, RegMensileCorrisp FROM RegistriIva WHERE Cod = ?"),
                                QVariantList{cod}, true);
    if (!rs->Eof()) {
        r.Trovato = true;
        r.Cod = rs->value(QStringLiteral("Cod")).toString();
        r.Descrizione = rs->value(QStringLiteral("Descrizione")).toString();
        r.Tipo = rs->value(QStringLiteral("Tipo")).toString();
        // Trimmed so that an account made of blanks counts as missing in RegistroUtilizzabile.
        r.Conto = rs->value(QStringLiteral("Conto")).toString().trimmed();
        r.ContoCassa = rs->value(QStringLiteral("ContoCassa")).toString();
        r.ContoRicaviCorrisp = rs->value(QStringLiteral("ContoRicaviCorrisp")).toString();
        r.CodIva = rs->value(QStringLiteral("CodIva")).toString();
        r.RegMensileCorrisp = rs->value(QStringLiteral("RegMensileCorrisp")).toBool();
    }
    rs->mClose();
    return r;
}

// A shortcut for callers that need the type alone. An unknown register gives an empty string,
// which equals none of the register types.
QString RegoleFatture::TipoRegistroIva(const QString& cod) {
    return ge_.RicTabN(db_, QStringLiteral("RegistriIva"), QStringLiteral("Cod"), cod, QStringLiteral("Tipo"))
        .toString();
}

// Judges the register itself before a registration is started on it. An empty Esito means it can
// be used.
Esito RegoleFatture::RegistroUtilizzabile(const RegistroIva& reg) {
    // These two registers are filled by the program when a collection date is entered on a
    // suspended-VAT invoice, so direct entries are refused.
    if (reg.Tipo == ledger::kRegDifferitaIncassate || reg.Tipo == ledger::kRegDifferitaPagate)
        return Rifiuto{QStringLiteral("non su può registrare su un registro di tipo ") + reg.Tipo +
                       QStringLiteral("!\r\n viene aggiornato automaticamente inserendo la data incasso sulle fatture "
                                      "in sospensione iva")};
    // The VAT total of a registration is posted to this account by Righe, so without it the entry
    // would have a line with no account.
    if (reg.Conto.isEmpty())
        return Rifiuto{QStringLiteral("Sul registro iva ") + reg.Cod + QLatin1Char(' ') + reg.Descrizione +
                       QStringLiteral("\r\nbisogna inserire il conto iva per poter effettuare le registrazioni")};
    return {};
}

AspettoRegistro RegoleFatture::Aspetto(const RegistroIva& reg, bool bolleDoganali) {
    // Works out everything the window shows or hides for a type without touching the window. What
    // is not set here keeps the default of AspettoRegistro.
    const QString& t = reg.Tipo;
    AspettoRegistro a;
    // These are the same types that apreSalvataggio excludes from due dates. The two lists go
    // together: a register that shows no payment must not produce due dates either.
    a.Pagamento = !tipoIn(t, {ledger::kRegCorrispettivi, ledger::kRegVentilazione, ledger::kRegAutofatture,
                              ledger::kRegReverseCharge, ledger::kRegCorrispettiviBis});
    // The third receipts type is left out on purpose of the condition: it keeps the separate VAT
    // fields, as it also does in Righe, where its VAT line is written even at zero.
    if (tipoIn(t, {ledger::kRegCorrispettivi, ledger::kRegVentilazione})) {
        a.CaptionImporto = QStringLiteral("importo c/iva");
        a.CampiIva = false;
    }
    a.Commessa = tipoIn(t, {ledger::kRegVendite, ledger::kRegAcquisti, ledger::kRegReverseCharge});
    if (t == ledger::kRegAcquisti)
        a.TitoloRiprotocollo = QStringLiteral("Riprotocollo automatico fatture acquisto per data registrazione");
    else if (Corrispettivi(t))
        a.TitoloRiprotocollo = QStringLiteral("Riprotocollo automatico corrispettivi per data registrazione");
    a.Ritenuta = tipoIn(t, {ledger::kRegVendite, ledger::kRegAcquisti});
    // Customs bills need both a purchase register and the flag passed by the caller.
    a.BollaDoganale = t == ledger::kRegAcquisti && bolleDoganali;
    // The period goes into the captions of the receipts registers and follows the same flag that
    // makes ComponeDescrizione write a month instead of a day.
    const QString periodo = reg.RegMensileCorrisp ? QStringLiteral(" (registrazione mensile)")
                                                  : QStringLiteral(" (registrazione giornaliera)");
    if (t == ledger::kRegVendite)
        a.CaptionNuovo = QStringLiteral("Fattura vendite o nota credito su vendite");
    else if (t == ledger::kRegAcquisti)
        a.CaptionNuovo = QStringLiteral("Fattura acquisti o nota credito su acquisti");
    else if (t == ledger::kRegAutofatture)
        a.CaptionNuovo = QStringLiteral("Fatt.acquisti con sistema del reverse charge (intra e altro)");
    else if (t == ledger::kRegReverseCharge)
        a.CaptionNuovo = QStringLiteral("Nuova registrazione");
    else if (tipoIn(t, {ledger::kRegCorrispettivi, ledger::kRegCorrispettiviBis}))
        a.CaptionNuovo = QStringLiteral("Corrispettivi") + periodo;
    else if (t == ledger::kRegVentilazione)
        a.CaptionNuovo = QStringLiteral("Corrispettivi ventilati") + periodo;
    else if (!tipoIn(t, {ledger::kRegDifferitaIncassate, ledger::kRegDifferitaPagate}))
        a.CaptionNuovo = QStringLiteral("Nuova registrazione (speciale)");
    if (t == ledger::kRegAutofatture)
        a.Avviso = QStringLiteral("Fattura acquisti con sistema del reverse charge (intra e altro): registrando sul "
                                  "registro di tipo 04 la fattura viene inserita automaticamente anche sul registro di "
                                  "tipo 05");
    else if (t == ledger::kRegReverseCharge)
        a.Avviso = QStringLiteral("Attenzione: le registrazioni di fatture con con sistema del reverse charge (intra e "
                                  "altro) si effettuano sul registro di tipo 04 ed il programma provvede ad inserirle "
                                  "anche su quello di tipo 05\r\n ");
    // The validity of the type follows from the side: no side means no party field could be shown
    // or searched.
    a.CFP = LatoParte(t);
    a.TipoValido = !a.CFP.isEmpty();
    if (a.CFP == ledger::kLatoCliente)
        a.CaptionParte = QStringLiteral("Cliente");
    else if (a.CFP == ledger::kLatoFornitore)
        a.CaptionParte = QStringLiteral("Fornitore");
    else if (a.CFP == ledger::kLatoConto) {
        // With a cash account as the party there is no invoice. The date becomes the date of the
        // receipts, and the number is hidden because Controlla and the save take it from the
        // protocol.
        a.CaptionParte = QStringLiteral("Conto cassa");
        a.CaptionDataFattura = QStringLiteral("data corrispettivi");
        a.NumeroFattura = false;
    }
    a.Elenchi = tipoIn(t, {ledger::kRegVendite, ledger::kRegParticolariClienti, ledger::kRegAcquisti,
                           ledger::kRegAutofatture, ledger::kRegParticolariFornitori});
    a.SospensioneIva = tipoIn(t, {ledger::kRegVendite, ledger::kRegAcquisti});
    return a;
}

QString RegoleFatture::DescrizioneTrovata(const QString& tipoRegistro, qint32 numDoc, qint32 nProt, const QDate& dt,
                                          const QString& descrizione, qint32 nFat, const QDate& dtFat) {
    QString t = QStringLiteral("n.articolo     ") + QString::number(numDoc) + QStringLiteral("\nn.protocollo ") +
                QString::number(nProt) + QStringLiteral("\nData   ") + dt.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("\nConto ") + descrizione;
    // Receipts have no invoice number of their own, so number and date of the invoice are left out
    // of the text.
    if (!Corrispettivi(tipoRegistro))
        t += QStringLiteral("\nn.fatt. ") + QString::number(nFat) + QStringLiteral(" data fatt. ") +
             dtFat.toString(QStringLiteral("dd/MM/yyyy"));
    return t;
}

// Returns the first register of the given type, or an empty string when the lookup finds none.
QString RegoleFatture::PrimoRegistro(const QString& tipo) {
    return ge_.PrimoValore(db_, QStringLiteral("RegistriIva"), QStringLiteral("Cod"), QStringLiteral("Tipo"), tipo)
        .toString();
}

QString RegoleFatture::PrimoRegistroAcquisti() {
    return PrimoRegistro(ledger::kRegAcquisti.toString());
}

// ---------------------------------------------------------------- lines

TotaliIva RegoleFatture::Totali(const std::vector<RigaIva>& righe) {
    // Plain sums over the lines; no lines give zero totals. Non-deductible VAT is kept apart
    // because Righe posts it with the cost and not on the VAT account.
    TotaliIva t;
    for (const RigaIva& r : righe) {
        t.Imponibile += r.Imponibile;
        t.Iva += r.Iva;
        t.IvaInd += r.IvaInd;
    }
    return t;
}

qint32 RegoleFatture::NuovaPosizione(const std::vector<RigaIva>& righe) {
    // The next position is the highest one plus 100, whatever the order of the vector: 100, 200
    // and 250 give 350, and no lines give 100. The gap leaves room to place a line between two
    // others by typing its position.
    qint32 ult = 0;
    for (const RigaIva& r : righe)
        ult = std::max(ult, r.Posi);
    return ult + 100;
}

RigaIva RegoleFatture::PropostaRiga(const RegistroIva& reg, const QString& parte) {
    // Starts from an empty line and fills what the register or the party's record suggests. The
    // amounts stay at their defaults, and a type not covered below yields no proposal at all.
    RigaIva r;
    const auto campo = [&](const char* tabella, const char* nome) {
        return ge_.RicTabN(db_, QLatin1String(tabella), QStringLiteral("Cod"), parte, QLatin1String(nome)).toString();
    };
    if (tipoIn(reg.Tipo, {ledger::kRegVendite, ledger::kRegParticolariClienti})) {
        r.Conto = campo("Clienti", "ContropFatture");
        r.CodIva = campo("Clienti", "CodIva");
        r.Categoria = campo("Clienti", "Categoria");
    } else if (tipoIn(reg.Tipo, {ledger::kRegAcquisti, ledger::kRegParticolariFornitori})) {
        r.Conto = campo("Fornitori", "ContropFatture");
        r.CodIva = campo("Fornitori", "CodIva");
        r.Categoria = campo("Fornitori", "Categoria");
    } else if (tipoIn(reg.Tipo, {ledger::kRegAutofatture, ledger::kRegReverseCharge})) {
        // For the two reverse-charge types the account comes from the register, not from the
        // supplier. The register's VAT account serves when no revenue account is given.
        r.Conto = reg.ContoRicaviCorrisp.isEmpty() ? reg.Conto : reg.ContoRicaviCorrisp;
        r.CodIva = campo("Fornitori", "CodIva");
        r.Categoria = campo("Fornitori", "Categoria");
    } else if (tipoIn(reg.Tipo, {ledger::kRegCorrispettivi, ledger::kRegCorrispettiviBis})) {
        r.Conto = reg.ContoRicaviCorrisp;
        r.CodIva = reg.CodIva;
    } else if (reg.Tipo == ledger::kRegVentilazione) {
        r.Conto = reg.ContoRicaviCorrisp;
        // The only code ControllaCodiceIva accepts on this register. CreaCodiceIvaVentilazione
        // adds it to the table when it is missing.
        r.CodIva = QStringLiteral("ZCOR");
    }
    return r;
}

ProposteParte RegoleFatture::Proposte(const QString& tipoRegistro, const QString& parte) {
    // The Pagamento and Ep flags say that a proposal was made, so that an empty payment code or a
    // false value read from the record can be told from a register without any proposal.
    ProposteParte p;
    const auto campo = [&](const char* tabella, const char* nome) {
        return ge_.RicTabN(db_, QLatin1String(tabella), QStringLiteral("Cod"), parte, QLatin1String(nome));
    };
    if (tipoIn(tipoRegistro, {ledger::kRegVendite, ledger::kRegParticolariClienti})) {
        p.Pagamento = true;
        p.CodicePagamento = campo("Clienti", "Pagamento").toString();
        // Suspended VAT is proposed on the ordinary sales register alone, not on the special
        // customer one that shares the payment proposal.
        if (tipoRegistro == ledger::kRegVendite) {
            p.Ep = true;
            p.ConEp = campo("Clienti", "Ep").toBool();
        }
    } else if (tipoIn(tipoRegistro, {ledger::kRegAcquisti, ledger::kRegParticolariFornitori})) {
        p.Pagamento = true;
        p.CodicePagamento = campo("Fornitori", "Pagamento").toString();
    }
    return p;
}

Descrizione RegoleFatture::DopoDataFattura(const QString& tipoRegistro, qint32 nFat, const QDate& allIngresso,
                                           const QDate& data) {
    // The description of receipts depends on the date alone and contains no number, so it is
    // composed again without a question.
    if (Corrispettivi(tipoRegistro))
        return Descrizione::Componi;
    // With no invoice number there is nothing to compose yet, and a field left without a change
    // must not disturb a description written by hand.
    if (nFat == 0 || data == allIngresso)
        return Descrizione::Resta;
    return Descrizione::Chiedi;
}

Descrizione RegoleFatture::DopoNumeroFattura(const QString& tipoRegistro, const QString& descrizione, qint32 numero,
                                             qint32 allIngresso) {
    // An empty description has nothing to lose, so it is composed without asking, unless the
    // invoice number is still missing on a register that needs one.
    if (descrizione.isEmpty())
        return numero == 0 && !Corrispettivi(tipoRegistro) ? Descrizione::Resta : Descrizione::Componi;
    // The question is asked when one number replaces another, as 12 changed to 15. From 0 to 15 a
    // text already present is kept, since it was not built from an earlier number.
    if (numero != allIngresso && allIngresso != 0)
        return Descrizione::Chiedi;
    return Descrizione::Resta;
}

std::pair<Money, Money> RegoleFatture::aliquota(const QString& codIva) {
    // Both rates stay zero for an unknown code, so the callers compute no VAT instead of failing.
    Money perc, percInd;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Perc, PercInd FROM CodiciIva WHERE Cod = ?"),
                                QVariantList{codIva}, true);
    if (!rs->Eof()) {
        perc = rs->value(QStringLiteral("Perc")).value<Money>();
        percInd = rs->value(QStringLiteral("PercInd")).value<Money>();
    }
    rs->mClose();
    return {perc, percInd};
}

std::pair<Money, Money> RegoleFatture::IvaCalcolata(Money imponibile, const QString& codIva) {
    // Returns the deductible VAT first and the non-deductible share second. If the tax on 100,00
    // is 22,00 and 40 per cent is non-deductible, the share is 8,80 and the pair is 13,20 and
    // 8,80.
    const auto [perc, percInd] = aliquota(codIva);
    const Money iva = ledger::Creamov::CalcolaIva(imponibile, perc, ge_.Euro);
    // The step is one cent (100 ten-thousandths) in euro, and one whole unit otherwise.
    const Money ind = quotaArrotondataGiu(iva, percInd, ge_.Euro ? 100 : Money::Scale);
    // The deductible part is the difference and is not rounded on its own, so the two parts add up
    // to the tax exactly.
    return {iva - ind, ind};
}

RigaIva RegoleFatture::Scorpora(Money totale, const QString& codIva) {
    const auto [perc, percInd] = aliquota(codIva);
    RigaIva r;
    r.CodIva = codIva;
    // Only the taxable amount is computed from the rate. The tax is what remains of the total, so
    // taxable, VAT and non-deductible VAT add back to the gross amount with no rounding
    // difference.
    r.Imponibile = ledger::Creamov::ScorporoImponibile(totale, perc);
    const Money iva = totale - r.Imponibile;
    r.IvaInd = quotaArrotondataGiu(iva, percInd, 100);
    r.Iva = iva - r.IvaInd;
    return r;
}

Esito RegoleFatture::ControllaCodiceIva(const QString& tipoRegistro, const QString& codIva) {
    // The comparison ignores case, so a code typed in small letters is recognised too. The rule
    // works both ways: ZCOR is refused outside the ventilation register, and any other code, even
    // an empty one, is refused on it.
    const bool zcor = codIva.compare(QStringLiteral("ZCOR"), Qt::CaseInsensitive) == 0;
    if (tipoRegistro != ledger::kRegVentilazione && zcor)
        return Rifiuto{QStringLiteral("il codice iva 'ZCOR' è riservato ai corrispettivi da ventilare")};
    if (tipoRegistro == ledger::kRegVentilazione && !zcor)
        return Rifiuto{QStringLiteral("sui corrispettivi da ventilare si deve usare il codice iva 'ZCOR'")};
    return {};
}

bool RegoleFatture::IvaCoerente(const RigaIva& riga) {
    // Both parts must match exactly, so a difference of one cent is enough to answer false. The
    // lines page then asks the user and does not refuse the line.
    const auto [iva, ind] = IvaCalcolata(riga.Imponibile, riga.CodIva);
    return riga.Iva == iva && riga.IvaInd == ind;
}

quendal::Passi RegoleFatture::CreaCodiceIvaVentilazione() {
    // Can be called again without harm: when the code exists nothing is written and no step is
    // returned. Otherwise the row is inserted first and the notice for the user is returned
    // afterwards.
    if (ge_.Esiste(db_, QStringLiteral("CodiciIva"), QStringLiteral("Cod"), QStringLiteral("ZCOR")))
        return {};
    db_.Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd, Scorporo, Ventilazione, Note, "
                               "CampoElenco) VALUES ('ZCOR', 'VENTILZ.CORRISP.', 0, 0, '', 0, '', 0)"));
    return {{quendal::Passo::Avviso, QStringLiteral("Verrà creato un codice iva 'ZCOR' che servirà al programma al "
                                                    "momento della chiusura periodica iva")}};
}

QString RegoleFatture::ParoleChiaveArchivio(const RegistrazioneIva& r, const RegistroIva& reg,
                                            const QString& nomeParte) {
    // Builds the text with one item on each line. The values come from the registration as passed
    // in, so the numbers are final only if it has been saved.
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    return QStringList{QStringLiteral("Registro iva: ") + r.Riva + u' ' + reg.Descrizione,
                       QStringLiteral("Data registrazione: ") + data(r.Dt),
                       QStringLiteral("Conto: ") + r.Conto + u' ' + nomeParte,
                       QStringLiteral("Data fattura: ") + data(r.DtFat),
                       QStringLiteral("Numero fattura: ") + QString::number(r.NFat),
                       QStringLiteral("Articolo n.: ") + QString::number(r.NumDoc)}
        .join(QStringLiteral("\r\n"));
}

QString RegoleFatture::ComponeDescrizione(const RegistroIva& reg, qint32 nFat, const QDate& dtFat,
                                          const QString& attuale) {
    // Without a usable date the present text is returned as it is, not even shortened.
    if (!dataImpostata(dtFat))
        return attuale;
    QString t = attuale;
    const QString data = dtFat.toString(QStringLiteral("dd/MM/yy"));
    // Invoices take number and date, so number 12 gives "FATT.12 Del " and the date. Receipts take
    // the month or the day according to the register. For other types the present text is kept.
    if (tipoIn(reg.Tipo, {ledger::kRegVendite, ledger::kRegParticolariFornitori, ledger::kRegAcquisti,
                          ledger::kRegAutofatture, ledger::kRegReverseCharge, ledger::kRegParticolariClienti}))
        t = QStringLiteral("FATT.") + QString::number(nFat) + QStringLiteral(" Del ") + data;
    else if (Corrispettivi(reg.Tipo))
        t = reg.RegMensileCorrisp ? QStringLiteral("CORRISPETTIVI MESE ") + QString::number(dtFat.month()) +
                                        QLatin1Char('/') + QString::number(dtFat.year())
                                  : QStringLiteral("CORRISPETTIVI Del ") + data;
    // At most 30 characters are kept, and this applies also to a present text that no branch
    // replaced.
    return t.left(30);
}

// ---------------------------------------------------------------- journal lines

std::vector<RigaMovimento> RegoleFatture::Righe(const RegistrazioneIva& r, const RegistroIva& reg, bool inverto,
                                                const PagamentoImmediato& pagamento) {
    std::vector<RigaMovimento> out;
    // Nothing is generated without tax lines, not even a withholding or a payment. The party line
    // below also reads the first tax line, which must exist.
    if (r.Righe.empty())
        return out;
    // Debit or credit is left to DareAvere, which receives the kind of amount, the register type
    // and the flag that inverts the sides for credit notes. The same helper serves tax, VAT and
    // party lines, so they follow one rule.
    const auto lato = [&](RigaMovimento& m, const char* tipo, Money importo) {
        ledger::Creamov::DareAvere(QLatin1String(tipo), importo, reg.Tipo, inverto, m.ImpoDare, m.ImpoAvere);
    };
    for (const RigaIva& l : r.Righe) {
        RigaMovimento m;
        m.Posi = l.Posi;
        // TIPORIGA separates the kinds of line: 3 a tax line, 4 the VAT, 5 the party, 6 and 7 a
        // withholding pair, 8 and 9 a payment pair. Carica, ContiPagamento and the companion
        // entries select lines by these values.
        m.TIPORIGA = 3;
        m.Causale = QStringLiteral("1") + r.Riva;
        m.Descrizione = l.Descrizione;
        m.CFP = ledger::kLatoConto.toString();
        m.Conto = l.Conto;
        m.CFPControp = r.CFP;
        m.ContoControp = r.Conto;
        m.CodIva = l.CodIva;
        m.Categoria = l.Categoria;
        m.Imponibile = l.Imponibile;
        m.Iva = l.Iva;
        m.IvaInd = l.IvaInd;
        m.Commessa = l.Commessa;
        lato(m, "IMP", l.Imponibile + l.IvaInd);
        out.push_back(m);
    }
    const TotaliIva t = Totali(r.Righe);
    // Ventilation and ordinary receipts hold amounts including VAT, so their VAT line is written
    // only if a VAT amount is present. Other registers get the line even when the total is zero.
    if (!tipoIn(reg.Tipo, {ledger::kRegVentilazione, ledger::kRegCorrispettivi}) || !t.Iva.isZero()) {
        RigaMovimento m;
        // The positions 9998 and 9999 place VAT and party after tax lines numbered in steps of
        // 100, which matters because Carica reads the lines in order of position.
        m.Posi = 9998;
        m.TIPORIGA = 4;
        m.Causale = QStringLiteral("2") + r.Riva;
        m.Descrizione = r.Descrizione;
        m.CFP = ledger::kLatoConto.toString();
        m.Conto = reg.Conto;
        m.CFPControp = r.CFP;
        m.ContoControp = r.Conto;
        lato(m, "IVA", t.Iva);
        out.push_back(m);
    }
    {
        RigaMovimento m;
        m.Posi = 9999;
        m.TIPORIGA = 5;
        m.Causale = QStringLiteral("3") + r.Riva;
        m.Descrizione = r.Descrizione;
        m.CFP = r.CFP;
        m.Conto = r.Conto;
        m.CFPControp = QStringLiteral("P");
        // The party line can name one counterpart only, so it takes the account of the first tax
        // line.
        m.ContoControp = r.Righe.front().Conto;
        lato(m, "CLIFOR", t.Fattura());
        out.push_back(m);
    }
    // Pairs of equal amounts on opposite sides; a cash-account party (receipts) has no side for them.
    const bool cliente = r.CFP == ledger::kLatoCliente;
    const bool parte = cliente || r.CFP == ledger::kLatoFornitore;
    // Writes the party's line at `posi` and its counterpart 100 further on, with the next
    // TIPORIGA: a payment at 12100 is of type 8, and its account is at 12200 with type 9. Carica
    // relies on the fixed positions 10100 and 11100 to tell the two withholdings apart.
    const auto coppia = [&](qint32 posi, int tipo, const QString& conto, const QString& causale, Money importo) {
        RigaMovimento a;
        a.Posi = posi;
        a.TIPORIGA = tipo;
        a.Causale = causale;
        a.Descrizione = r.Descrizione;
        a.CFP = r.CFP;
        a.Conto = r.Conto;
        a.CFPControp = QStringLiteral("P");
        a.ContoControp = conto;
        RigaMovimento b = a;
        b.Posi = posi + 100;
        b.TIPORIGA = tipo + 1;
        b.CFP = ledger::kLatoConto.toString();
        b.Conto = conto;
        b.CFPControp = r.CFP;
        b.ContoControp = r.Conto;
        // A customer is credited and a supplier debited, so the pair reduces what the party owes
        // or is owed. The counterpart takes the same amount on the other side.
        if (parte) {
            (cliente ? a.ImpoAvere : a.ImpoDare) = importo;
            (cliente ? b.ImpoDare : b.ImpoAvere) = importo;
        }
        out.push_back(a);
        out.push_back(b);
    };
    if (parte) {
        if (!r.Ritenuta1.Importo.isZero())
            coppia(10100, 6, r.Ritenuta1.Conto, r.Ritenuta1.Causale, r.Ritenuta1.Importo);
        if (!r.Ritenuta2.Importo.isZero())
            coppia(11100, 6, r.Ritenuta2.Conto, r.Ritenuta2.Causale, r.Ritenuta2.Importo);
        // The payment covers what is left after the withholdings: with an invoice of 122,00 and a
        // withholding of 20,00 it is 102,00. It needs both account and causal; Pagamento returns
        // neither when one is missing.
        if (!r.Pagamento.isEmpty() && !pagamento.Conto.isEmpty() && !pagamento.Causale.isEmpty())
            coppia(12100, 8, pagamento.Conto, pagamento.Causale,
                   t.Fattura() - r.Ritenuta1.Importo - r.Ritenuta2.Importo);
    }
    return out;
}

bool RegoleFatture::ScadenzeDaModificare(const RegistrazioneIva& r, bool mantenute,
                                         duedates::ContestoScadenze& contesto) {
    // False means there is nothing to show the user, and `contesto` is then left untouched. That
    // is the case without a payment code, with an unknown one, or with one that does not have
    // AggiornaScad set.
    if (r.Pagamento.isEmpty())
        return false;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT AggiornaScad, Tipo FROM Pagamento WHERE Cod = ?"),
                                QVariantList{r.Pagamento}, true);
    const bool aggiorna = !rs->Eof() && rs->value(QStringLiteral("AggiornaScad")).toBool();
    const QString tipo = rs->Eof() ? QString() : rs->value(QStringLiteral("Tipo")).toString();
    rs->mClose();
    if (!aggiorna)
        return false;
    // The context is emptied first, so no filter from an earlier use remains. The fields set below
    // narrow the due dates to this registration by year, entry, invoice, protocol and register.
    contesto = {};
    contesto.Label3 = mantenute ? QStringLiteral("queste scadenze potrebbero essere già state modificate "
                                                 "manualmente (oppure sono pagate)")
                                : QString();
    contesto.CFPx = r.CFP;
    contesto.CliFor = r.Conto;
    contesto.TipoX = tipo;
    contesto.PagamentoX = r.Pagamento;
    contesto.DescrizioneX = QStringLiteral("FATT. ") + QString::number(r.NFat) + QStringLiteral(" Del ") +
                            r.DtFat.toString(QStringLiteral("dd/MM/yyyy"));
    contesto.SoloAnno = r.Anno;
    contesto.SoloArticolo = r.NumDoc;
    contesto.SoloNfat = r.NFat;
    contesto.SoloDtFat = r.DtFat;
    contesto.SoloNprot = r.NProt;
    contesto.SoloRiva = r.Riva;
    return true;
}

PagamentoImmediato RegoleFatture::Pagamento(const QString& cod) {
    PagamentoImmediato p;
    // An empty result means the payment is not made at once, and Righe then adds no payment pair.
    if (cod.isEmpty())
        return p;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Conto, Causale FROM Pagamento WHERE Cod = ?"), QVariantList{cod},
                                true);
    if (!rs->Eof()) {
        p.Conto = rs->value(QStringLiteral("Conto")).toString().trimmed();
        p.Causale = rs->value(QStringLiteral("Causale")).toString().trimmed();
    }
    rs->mClose();
    // Account and causal are useful only together, so a half-filled payment type counts as none.
    if (p.Conto.isEmpty() || p.Causale.isEmpty())
        return {};
    return p;
}

void RegoleFatture::scriviRighe(int anno, qint32 numDoc, const std::vector<RigaMovimento>& righe) {
    ledger::Scrittura& porta = ledger::Scrittura::Di(db_);
    // The lines are copied because Righe leaves year and entry number empty. They are filled in
    // here, which lets the same routine write companion entries under other numbers.
    for (RigaMovimento m : righe) {
        m.Anno = anno;
        m.NumDoc = numDoc;
        porta.Scrive(m);
    }
}

// ---------------------------------------------------------------- stored registrations

qint32 RegoleFatture::ProbabileNumDoc(int anno) {
    // The number is not reserved. Shown in the window it is a forecast; the save asks for it again
    // inside the transaction.
    return ledger::NuovoNumeroArticolo(ge_, db_, anno);
}

qint32 RegoleFatture::ProbabileNProt(const QString& riva, int anno) {
    // Protocols run separately for each register and year. With 41 as the last one the result is
    // 42, and with no registrations the missing value reads as 0 and gives 1.
    return ge_.UltimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("NProt"), QStringLiteral("Riva"), riva,
                            QStringLiteral("Anno"), anno)
               .toInt() +
           1;
}

bool RegoleFatture::numeroPreso(int anno, qint32 numDoc) {
    // Entry numbers are unique within the year across all registers, so the register is not part
    // of the search.
    return ge_.Esiste(db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), numDoc, false, QStringLiteral("Anno"),
                      anno);
}

bool RegoleFatture::protocolloPreso(const QString& riva, int anno, qint32 nProt) {
    // A protocol is taken only within the same register and year; another register can use the
    // same number.
    return ge_.Esiste(db_, QStringLiteral("Articoli"), QStringLiteral("NProt"), nProt, false, QStringLiteral("Riva"),
                      riva, QStringLiteral("Anno"), anno);
}

bool RegoleFatture::Carica(int anno, qint32 numDoc, RegistrazioneIva& r) {
    // Entries without a VAT register are not registrations of this kind, and they are answered as
    // not found. In that case `r` is not changed.
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc = ? AND "
                                               "COALESCE(Riva, '') <> ''"),
                                QVariantList{anno, numDoc}, true);
    if (rs->Eof()) {
        rs->mClose();
        return false;
    }
    r = RegistrazioneIva{};
    r.Anno = anno;
    // The number is kept twice. NumDoc can be edited, while NumDocMemorizzato still says under
    // which number the rows are stored. The same holds for the protocol, and the save compares the
    // two.
    r.NumDoc = r.NumDocMemorizzato = numDoc;
    r.Dt = rs->value(QStringLiteral("Dt")).toDate();
    r.Riva = rs->value(QStringLiteral("Riva")).toString();
    r.NProt = r.NProtMemorizzato = rs->value(QStringLiteral("NProt")).toInt();
    r.NFat = rs->value(QStringLiteral("NFat")).toInt();
    r.DtFat = rs->value(QStringLiteral("DtFat")).toDate();
    r.CFP = rs->value(QStringLiteral("CFP")).toString();
    r.Conto = rs->value(QStringLiteral("Conto")).toString();
    r.Pagamento = rs->value(QStringLiteral("Pagamento")).toString();
    r.Ep = rs->value(QStringLiteral("Ep")).toBool();
    r.DtIncasso = rs->value(QStringLiteral("DtIncasso")).toDate();
    // Anything invalid or older than the placeholder date becomes the placeholder, so that later
    // tests have one form of an unset collection date to deal with.
    if (!r.DtIncasso.isValid() || r.DtIncasso < Globale::Dt010180())
        r.DtIncasso = Globale::Dt010180();
    r.NVarAnPrec = rs->value(QStringLiteral("NVarAnPrec")).toBool();
    r.TipoOp = rs->value(QStringLiteral("TipoOp")).toInt();
    r.Contr3000 = rs->value(QStringLiteral("Contr3000")).toBool();
    r.Programma = rs->value(QStringLiteral("Programma")).toString();
    r.CreatoInAutomatico = rs->value(QStringLiteral("CREATOINAUTOMATICO")).toInt();
    r.ID = rs->value(QStringLiteral("ID")).toInt();
    rs->mClose();

    auto righe = db_.OpenRecordSet(QStringLiteral("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? ORDER BY "
                                                  "Posi"),
                                   QVariantList{anno, numDoc}, true);
    for (; !righe->Eof(); righe->MoveNext()) {
        const int tipo = righe->value(QStringLiteral("TIPORIGA")).toInt();
        const qint32 posi = righe->value(QStringLiteral("Posi")).toInt();
        // The registration's description is carried by its generated lines; the last one gives it.
        r.Descrizione = righe->value(QStringLiteral("Descrizione")).toString();
        // Withholdings are rebuilt from the party's line of each pair, recognised by its position.
        // There the counterpart is the withholding account. This is done only for registrations
        // marked RA.
        if (tipo == 6 && r.Programma == u"RA" && (posi == 10100 || posi == 11100)) {
            Ritenuta& rit = posi == 10100 ? r.Ritenuta1 : r.Ritenuta2;
            // The amount is on one side only, which side depending on customer or supplier, so the
            // sum gives it without asking.
            rit.Importo = righe->value(QStringLiteral("ImpoDare")).value<Money>() +
                          righe->value(QStringLiteral("ImpoAvere")).value<Money>();
            rit.Conto = righe->value(QStringLiteral("ContoControp")).toString();
            rit.Causale = righe->value(QStringLiteral("Causale")).toString();
        }
        // Lines of type 4 to 9 are produced again by Righe at the next save. If they were loaded
        // as tax lines they would be written twice.
        if (tipo >= 4 && tipo <= 9)
            continue;
        RigaIva l;
        l.Posi = posi;
        l.Conto = righe->value(QStringLiteral("Conto")).toString();
        l.CodIva = righe->value(QStringLiteral("CodIva")).toString();
        l.Descrizione = righe->value(QStringLiteral("Descrizione")).toString();
        l.Categoria = righe->value(QStringLiteral("Categoria")).toString();
        l.Imponibile = righe->value(QStringLiteral("Imponibile")).value<Money>();
        l.Iva = righe->value(QStringLiteral("Iva")).value<Money>();
        l.IvaInd = righe->value(QStringLiteral("IvaInd")).value<Money>();
        l.Commessa = righe->value(QStringLiteral("Commessa")).toInt();
        r.Righe.push_back(l);
    }
    righe->mClose();
    return true;
}

std::vector<QString> RegoleFatture::ContiPagamento(int anno, qint32 numDoc) {
    std::vector<QString> out;
    // Type 9 is the counterpart half of a payment pair, whose Conto is the account paid from or
    // into. The party's half, type 8, would give the customer or supplier instead.
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Conto FROM Movimenti WHERE Anno = ? AND NumDoc = ? AND "
                                               "TIPORIGA = 9 ORDER BY Posi"),
                                QVariantList{anno, numDoc}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back(rs->value(QStringLiteral("Conto")).toString());
    rs->mClose();
    return out;
}

// ---------------------------------------------------------------- confirmation

QString RegoleFatture::contoRiepilogativo(const QString& cfp, const QString& cod) {
    // Any side other than customer is looked up among the suppliers. Callers exclude receipts
    // first, whose party is a plain account in neither table. Blanks are trimmed, so they count as
    // no account.
    const QString tabella = cfp == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
    return ge_.RicTabN(db_, tabella, QStringLiteral("Cod"), cod, QStringLiteral("Conto")).toString().trimmed();
}

bool RegoleFatture::configSi(const QString& chiave) {
    // Only the exact word SI in capitals switches the option on. A missing key leaves it off.
    return ge_.readinifile(QStringLiteral("config"), chiave, ge_.dbx, {}).trimmed() == u"SI";
}

int RegoleFatture::configNumero(const QString& chiave) {
    // A missing key or a text that is not a number gives 0. The entry for the cost is therefore
    // made unless NoIntraCosto_a_Forn says otherwise, and the separate payment is made only on
    // request.
    return ge_.readinifile(QStringLiteral("config"), chiave, ge_.dbx, {}).trimmed().toInt();
}

Esito RegoleFatture::Controlla(RegistrazioneIva& r) {
    // Clears the automatic mark left by an earlier attempt. It is set again at the end, after the
    // last check has passed, so a refused registration keeps 0.
    if (r.nuova())
        r.CreatoInAutomatico = 0;
    if (r.Riva.trimmed().isEmpty())
        return Rifiuto{QStringLiteral("manca registro iva")};
    if (r.Conto.trimmed().isEmpty())
        return Rifiuto{QStringLiteral("manca codice cliente/fornitore iva")};
    if (r.nuova() && r.RitAcc && r.Righe.empty())
        return Rifiuto{QStringLiteral("non è stata impostata la riga con imponibile ed iva")};
    if (dataImpostata(r.DtIncasso)) {
        // The refusal also carries the value to put back in the field, and the registration is
        // corrected at the same time, so a second confirmation does not stop here again.
        const QVariantMap vuota{{QStringLiteral("DtIncasso"), Globale::Dt010180()}};
        // An invoice with suspended VAT receives its collection date later, on the stored
        // registration. A new one is refused with a date already set.
        if (r.nuova() && r.Ep) {
            r.DtIncasso = Globale::Dt010180();
            return Rifiuto{QStringLiteral("Fatture in sospensione IVA: la data di incasso si dovrà impostare "
                                          "successivamente"),
                           vuota};
        }
        if (!r.Ep) {
            r.DtIncasso = Globale::Dt010180();
            return Rifiuto{QStringLiteral("la data incasso si imposta solo per le fatture in sospensione IVA"), vuota};
        }
    }
    const RegistroIva reg = Registro(r.Riva);
    // The posting to a customer or supplier needs a summary account on its record. Receipts have a
    // cash account as the party and skip this test.
    if (!Corrispettivi(reg.Tipo)) {
        if (contoRiepilogativo(r.CFP, r.Conto).isEmpty())
            return Rifiuto{QStringLiteral("sull'anagrafica del ") +
                           (r.CFP == ledger::kLatoCliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")) +
                           QLatin1Char(' ') + r.Conto + QStringLiteral(" non è inserito il conto riepilogativo")};
    } else {
        r.NFat = r.NProt; // a protocol still to be assigned gives it at the save
    }
    int mark = 0;
    // The intra-EU companion belongs to new registrations on the self-invoice register and needs
    // the option switched on. apreSalvataggio repeats this condition, and the two must agree, or a
    // companion would be written with data not checked here.
    const bool intra = r.nuova() && reg.Tipo == ledger::kRegAutofatture && configSi(QStringLiteral("RegAutoIntraCee"));
    const bool costoAFornitore = configNumero(QStringLiteral("NoIntraCosto_a_Forn")) == 0;
    if (intra) {
        if (r.Intra.RivaIntra.trimmed().isEmpty())
            return Rifiuto{QStringLiteral("inserire registro iva acquisti intra")};
        // Causal, supplier and cost account are required only when the second entry, which moves
        // the cost to the supplier, will be made. The register above is needed in both cases.
        if (costoAFornitore &&
            (r.Intra.CausaleIntra.trimmed().isEmpty() || r.Intra.FornitoreIntra.trimmed().isEmpty() ||
             r.Intra.ContoCostiIntra.trimmed().isEmpty()))
            return Rifiuto{QStringLiteral("mancano dati per registrazione automatica giro 'costo a fornitore'")};
        // The marks are 51 for intra-EU, 52 for customs bills and 53 for withholdings. When more
        // than one applies, the one set last remains. scriveScadenze later rebuilds due dates only
        // for registrations marked 0.
        mark = 51;
    }
    const bool bolla = r.nuova() && r.Bolla.BollaDog;
    if (bolla) {
        if (r.Bolla.CausaleBollaDog.trimmed().isEmpty() || r.Bolla.FornitoreBollaDog.trimmed().isEmpty())
            return Rifiuto{QStringLiteral("mancano dati per registrazione giro bolla doganale")};
        mark = 52;
    }
    // A stored registration marked RA keeps its withholding and must stay complete on every
    // change, even though RitAcc concerns new ones.
    if ((r.nuova() && r.RitAcc) || r.Programma == u"RA") {
        const Ritenuta& r1 = r.Ritenuta1;
        if (r1.Causale.trimmed().isEmpty() || r1.Conto.trimmed().isEmpty() || r1.Importo.isZero())
            return Rifiuto{QStringLiteral("mancano dati per registrazione giro ritenuta 1")};
        const Ritenuta& r2 = r.Ritenuta2;
        // Counts which of causal, account and amount are present. The second withholding is
        // optional, so 0 and 3 are accepted, while 1 or 2 means it was left half filled.
        const int dati2 = (r2.Causale.trimmed().isEmpty() ? 0 : 1) + (r2.Conto.trimmed().isEmpty() ? 0 : 1) +
                          (r2.Importo.isZero() ? 0 : 1);
        if (dati2 != 0 && dati2 != 3)
            return Rifiuto{QStringLiteral("mancano dati per registrazione giro ritenuta 2")};
        if (r.Programma != u"RA")
            mark = 53;
    }
    const QString riepilogo = QStringLiteral("sull'anagrafica del fornitore  ");
    const QString manca = QStringLiteral(" non è inserito il conto riepilogativo");
    if (intra && costoAFornitore && contoRiepilogativo(QStringLiteral("F"), r.Intra.FornitoreIntra).isEmpty())
        return Rifiuto{riepilogo + r.Intra.FornitoreIntra + manca};
    if (bolla && contoRiepilogativo(QStringLiteral("F"), r.Bolla.FornitoreBollaDog).isEmpty())
        return Rifiuto{riepilogo + r.Bolla.FornitoreBollaDog + manca};
    // On a new registration a zero protocol means the next free one. A stored registration already
    // has its number, so zero would erase it.
    if (!r.nuova() && r.NProt == 0)
        return Rifiuto{QStringLiteral(" non si può forzare n.protocollo=0")};
    const TotaliIva t = Totali(r.Righe);
    // The control total is optional and is compared only if typed, as a guard against a mistyped
    // or forgotten line.
    if (r.nuova() && r.TotaleXVerifica && *r.TotaleXVerifica != t.Fattura())
        return Rifiuto{QStringLiteral("Totale fattura diverso dal Totale fattura di controllo")};
    // A variation of earlier years must reduce the amounts, so a total of zero is refused along
    // with a positive one.
    if (r.NVarAnPrec && t.Fattura() >= Money())
        return Rifiuto{QStringLiteral("E'stata spuntata la casella 'nota di variazione anni precedenti'\r\nse si "
                                      "tratta effettivamente di nota di variazione bisogna inserire il segno meno "
                                      "sugli importi")};
    // Gives an early answer before the save starts. controllaNumeri makes the same test again
    // inside the transaction, because another workstation can take the number in between.
    if (r.NumDoc != 0 && r.NumDoc != r.NumDocMemorizzato && numeroPreso(r.Anno, r.NumDoc))
        return Rifiuto{Globale::MsgGiaEsistente()};
    if (r.nuova())
        r.CreatoInAutomatico = mark;
    return {};
}

bool RegoleFatture::FatturaGiaRegistrata(const RegistrazioneIva& r) {
    // The test concerns new registrations on a purchase register with an invoice number. It looks
    // for the same supplier, register, number and year, and only reports: the decision is left to
    // the caller.
    if (!r.nuova() || r.NFat == 0 || TipoRegistroIva(r.Riva) != ledger::kRegAcquisti)
        return false;
    return ge_.Esiste(db_, QStringLiteral("Articoli"), QStringLiteral("CFP"), QStringLiteral("F"), false,
                      QStringLiteral("Conto"), r.Conto, QStringLiteral("Riva"), r.Riva, QStringLiteral("NFat"), r.NFat,
                      QStringLiteral("Anno"), r.Anno);
}

std::optional<assets::PropostaCespite> RegoleFatture::PropostaCespite(const RegistrazioneIva& r) {
    if (!r.nuova() || !tipoIn(TipoRegistroIva(r.Riva), {ledger::kRegAcquisti, ledger::kRegAutofatture}))
        return std::nullopt;
    for (const RigaIva& riga : r.Righe) {
        // The account's Cespite flag marks it as one for depreciable assets. Lines on other
        // accounts are passed over, and the first match gives the proposal, so one registration
        // proposes at most one asset.
        if (!ge_.RicTabN(db_, QStringLiteral("Conti"), QStringLiteral("Cod"), riga.Conto, QStringLiteral("Cespite"))
                 .toBool())
            continue;
        const QString ragSoc =
            ge_.RicTabN(db_, QStringLiteral("Fornitori"), QStringLiteral("Cod"), r.Conto, QStringLiteral("RagSoc1"))
                .toString();
        return assets::PropostaCespite{riga.Imponibile, riga.Descrizione, ragSoc.left(30), r.Dt};
    }
    return std::nullopt;
}

void RegoleFatture::collegaPagamento(int anno, qint32 numDoc, qint32 pagamento, qint32 origine) {
    // Zero means that no payment entry was made, so there is nothing to link.
    if (pagamento == 0)
        return;
    ledger::Scrittura& porta = ledger::Scrittura::Di(db_);
    // The link is written in both directions: the paid entry points to its payment, and the
    // payment to its origin. For a companion entry the origin passed is the main registration, not
    // the companion, so Elimina finds the payment by either way.
    porta.Aggiorna(anno, numDoc, {{"ArticoloPagamento", pagamento}});
    porta.Aggiorna(anno, pagamento, {{"ArticoloOrigine", origine}});
}

Esito RegoleFatture::Salva(RegistrazioneIva& r, EsitoSalvataggio& esito) {
    // The due-date file joins the engine's connection before the gate's transaction, so that its writes are part of
    // it.
    duedates::Scadenzario scadenze(ge_, chi_);
    scadenze.Apre();
    // The work is done on a copy. The caller's registration receives the assigned numbers only
    // after Esegue has returned without a refusal.
    RegistrazioneIva scritta = r;
    if (Esito e = ledger::Scrittura::Esegue(ge_, db_, {chi_.chiede, {}}, [&](ledger::Scrittura& porta) {
            // Each run of the callback starts again from the caller's data, so numbers assigned by
            // a run that was abandoned do not count as typed ones in the next.
            scritta = r;
            return salvaUnaVolta(scritta, esito, porta, scadenze);
        }))
        return e;
    r = scritta;
    return {};
}

// What one save of a registration works on: the register, the registration as it will be written with its number and
// protocol, its journal lines, and the log each step adds to.
struct RegoleFatture::SalvataggioIva {
    RegistroIva reg;
    // The choices are fixed once at the start of the save, so the steps that follow do not read
    // the configuration again and cannot disagree.
    bool conScadenze = false, pagamentoSeparato = false, intra = false, bolla = false;
    RegistrazioneIva s;
    // The final entry number and protocol, valid after controllaNumeri. Before that they are zero.
    qint32 numero = 0, nProt = 0;
    // The lines are kept after being written because the companion entries are built from them.
    std::vector<RigaMovimento> righe;
    QString log;
};

Esito RegoleFatture::salvaUnaVolta(RegistrazioneIva& r, EsitoSalvataggio& esito, ledger::Scrittura& porta,
                                   duedates::Scadenzario& scadenze) {
    // Clears what an earlier run may have left, such as the messages about companion entries.
    esito = EsitoSalvataggio{};
    SalvataggioIva v = apreSalvataggio(r);
    // The numbers must be settled first, since lines, header and due dates all carry them. The
    // companions come after the header because they ask for the next free number, which must
    // already take this registration into account.
    if (Esito e = controllaNumeri(r, v, porta))
        return e;
    scriveRigheIva(r, v, porta);
    scriveTestataIva(r, v, porta, scadenze);
    if (v.conScadenze)
        scriveScadenze(r, v, esito, scadenze);
    registraCompagne(v, esito);
    tieneSalvata(r, v, esito);
    return {};
}

RegoleFatture::SalvataggioIva RegoleFatture::apreSalvataggio(const RegistrazioneIva& r) {
    SalvataggioIva v;
    v.reg = Registro(r.Riva);
    v.conScadenze = !tipoIn(v.reg.Tipo, {ledger::kRegCorrispettivi, ledger::kRegVentilazione, ledger::kRegAutofatture,
                                         ledger::kRegReverseCharge, ledger::kRegCorrispettiviBis});
    // With separate payments the collection or payment becomes an entry of its own and is not
    // added to the registration's lines. scriveRigheIva and scriveScadenze read this same flag, so
    // it is made once.
    v.pagamentoSeparato = configNumero(QStringLiteral("RegAutoPagamentoSeparata")) != 0;
    // The same condition as in Controlla. Stored registrations are excluded, so changing one does
    // not write its companions a second time.
    v.intra = r.nuova() && v.reg.Tipo == ledger::kRegAutofatture && configSi(QStringLiteral("RegAutoIntraCee"));
    v.bolla = r.nuova() && r.Bolla.BollaDog;
    return v;
}

// The register and the year open to writing; typed numbers are checked here, where no other workstation can take them
// meanwhile. Then the number and the protocol the registration takes.
Esito RegoleFatture::controllaNumeri(const RegistrazioneIva& r, SalvataggioIva& v, ledger::Scrittura& porta) {
    if (Esito e = porta.ControllaRegistro(r.Riva, r.Dt))
        return e;
    if (Esito e = porta.ControllaAnno(r.Anno))
        return e;
    // Keeping the stored number is not a conflict, so only a number that differs from it is
    // searched.
    if (r.NumDoc != 0 && r.NumDoc != r.NumDocMemorizzato && numeroPreso(r.Anno, r.NumDoc))
        return Rifiuto{Globale::MsgGiaEsistente()};
    // There are three cases. A typed protocol that differs from the stored one must be free, a new
    // registration without one takes the next, and a stored one left alone keeps its own. With 41
    // as the last protocol, a new registration with 0 gets 42.
    v.nProt = r.NProt;
    if (v.nProt != 0 && v.nProt != r.NProtMemorizzato) {
        if (protocolloPreso(r.Riva, r.Anno, v.nProt))
            return Rifiuto{QStringLiteral("è stato forzato un numero di protocollo iva già esistente")};
    } else if (r.nuova()) {
        v.nProt = ProbabileNProt(r.Riva, r.Anno);
    }
    // A zero entry number asks for the next one. For a stored registration NumDoc normally holds
    // its own number, so it stays in place.
    v.numero = r.NumDoc != 0 ? r.NumDoc : ProbabileNumDoc(r.Anno);
    v.s = r;
    v.s.NumDoc = v.numero;
    v.s.NProt = v.nProt;
    // The invoice number of receipts equals the protocol. It is set here because the protocol of a
    // new registration is known only now.
    if (Corrispettivi(v.reg.Tipo))
        v.s.NFat = v.nProt;
    return {};
}

void RegoleFatture::scriveRigheIva(const RegistrazioneIva& r, SalvataggioIva& v, ledger::Scrittura& porta) {
    // When payments are separate an empty payment is passed, so Righe adds no payment pair and the
    // payment is not recorded twice.
    const PagamentoImmediato pagamento = v.pagamentoSeparato ? PagamentoImmediato{} : Pagamento(v.s.Pagamento);
    v.righe = Righe(v.s, v.reg, ledger::Creamov(ge_, chi_).InvertoDAinNoteCredito(), pagamento);
    for (const RigaMovimento& m : v.righe) {
        // Only the first line of each pair, 6 or 8, is tested, so a pair is reported once. Two
        // withholdings give two notes.
        if (m.TIPORIGA == 6)
            v.log += QStringLiteral("\n- Registrazione ritenuta effettuata");
        else if (m.TIPORIGA == 8)
            v.log += QStringLiteral("\n- Registrazione pagamento effettuata");
    }

    // The old lines are removed under the stored number, which may differ from the new one. This
    // must come before the new lines are written: with an unchanged number the deletion would take
    // them too.
    if (!r.nuova())
        porta.EliminaRighe(r.Anno, r.NumDocMemorizzato);
    scriviRighe(v.s.Anno, v.numero, v.righe);
}

// The header: written new, or updated with whatever refers to the registration following a changed number or
// protocol.
void RegoleFatture::scriveTestataIva(const RegistrazioneIva& r, SalvataggioIva& v, ledger::Scrittura& porta,
                                     duedates::Scadenzario& scadenze) {
    if (r.nuova()) {
        ledger::Testata h;
        h.Anno = v.s.Anno;
        h.NumDoc = v.numero;
        h.Dt = v.s.Dt;
        h.Riva = v.s.Riva;
        h.NProt = v.nProt;
        h.CFP = v.s.CFP;
        h.Conto = v.s.Conto;
        h.DtFat = v.s.DtFat;
        h.NFat = v.s.NFat;
        h.Ep = v.s.Ep;
        h.DtIncasso = v.s.DtIncasso;
        h.Pagamento = v.s.Pagamento;
        h.CREATOINAUTOMATICO = v.s.CreatoInAutomatico;
        h.Contr3000 = v.s.Contr3000;
        h.TipoOp = v.s.TipoOp;
        h.Programma = v.s.Programma;
        h.NVarAnPrec = v.s.NVarAnPrec;
        porta.Scrive(h);
    } else {
        // The row is found by its stored year and number, while the new values may contain another
        // number. CREATOINAUTOMATICO is not among the fields, so the mark given at creation
        // remains.
        porta.Aggiorna(r.Anno, r.NumDocMemorizzato,
                       {{"Anno", v.s.Anno},
                        {"NumDoc", v.numero},
                        {"Dt", dataOVuota(v.s.Dt)},
                        {"Riva", v.s.Riva},
                        {"NProt", v.nProt},
                        {"CFP", v.s.CFP},
                        {"Conto", v.s.Conto},
                        {"DtFat", dataOVuota(v.s.DtFat)},
                        {"NFat", v.s.NFat},
                        {"Ep", v.s.Ep},
                        {"DtIncasso", dataOVuota(v.s.DtIncasso)},
                        {"Pagamento", v.s.Pagamento},
                        {"Contr3000", v.s.Contr3000},
                        {"TipoOp", v.s.TipoOp},
                        {"Programma", v.s.Programma},
                        {"NVarAnPrec", v.s.NVarAnPrec}});
        Mdb& scad = scadenze.Apre();
        // A changed number must be followed by the entries that name this one as their origin and
        // by its due dates. Otherwise they would point to a number that is free and can be given
        // to another registration.
        if (v.numero != r.NumDocMemorizzato) {
            porta.RinumeraOrigine(r.Anno, r.NumDocMemorizzato, v.numero);
            scad.Execute(QStringLiteral("UPDATE Scadenze SET Articolo = ? WHERE Anno = ? AND Articolo = ?"),
                         {v.numero, r.Anno, r.NumDocMemorizzato});
        }
        // The search uses the new number because the due dates were moved to it just above. The
        // two updates cannot be exchanged.
        if (v.nProt != r.NProtMemorizzato)
            scad.Execute(QStringLiteral("UPDATE Scadenze SET NProt = ? WHERE Anno = ? AND Articolo = ?"),
                         {v.nProt, r.Anno, v.numero});
    }
}

void RegoleFatture::scriveScadenze(const RegistrazioneIva& r, SalvataggioIva& v, EsitoSalvataggio& esito,
                                   duedates::Scadenzario& scadenze) {
    const TotaliIva t = Totali(v.s.Righe);
    // Due dates cover what the party actually pays, so the withholdings are taken off: 122,00 with
    // a withholding of 20,00 is divided over 102,00. The VAT passed below is the whole tax, the
    // non-deductible part included.
    const Money netto = t.Fattura() - v.s.Ritenuta1.Importo - v.s.Ritenuta2.Importo;
    const ledger::FatturaDaScadenzare f{.CFP = v.s.CFP,
                                        .Conto = v.s.Conto,
                                        .Pagamento = v.s.Pagamento,
                                        .Importo = netto,
                                        .Iva = t.Iva + t.IvaInd,
                                        .Descrizione = v.s.Descrizione,
                                        .Anno = v.s.Anno,
                                        .Articolo = v.numero,
                                        .NFat = v.s.NFat,
                                        .DtFat = v.s.DtFat,
                                        .Riva = v.s.Riva,
                                        .NProt = v.nProt,
                                        .Programma = QStringLiteral("fatture")};
    if (r.nuova()) {
        // The separate payment is created first and its number goes straight into the link. If no
        // payment was made the number is 0 and collegaPagamento does nothing.
        if (v.pagamentoSeparato)
            collegaPagamento(v.s.Anno, v.numero,
                             ledger::Creamov(ge_, chi_).CreaPagamentoFattura(db_, v.s.CFP, v.s.Conto, v.s.Pagamento,
                                                                             netto, v.s.Descrizione, v.s.Dt, v.log,
                                                                             v.s.Anno),
                             v.numero);
        scadenze.CreaScadenze(f, v.log, db_);
    } else if (r.CreatoInAutomatico == 0) {
        bool mantenute = false;
        scadenze.EliminaScadenzeFattura(v.s.Anno, v.numero, v.log, mantenute);
        // Due dates that could not be removed are kept as they are, and none are added beside
        // them, since that would count the same amount twice. The flag lets the caller tell the
        // user.
        if (mantenute)
            esito.ScadenzeMantenute = true;
        else
            scadenze.CreaScadenze(f, v.log, db_);
    }
}

// The intra-EU and customs companions of a new registration.
void RegoleFatture::registraCompagne(const SalvataggioIva& v, EsitoSalvataggio& esito) {
    if (v.intra) {
        // Each companion gets its own text. It becomes a separate message and holds the reason
        // when the entry could not be made.
        QString l;
        registraIntra(v.s, v.righe, l);
        esito.Compagne << l;
    }
    if (v.bolla) {
        QString l;
        registraBollaDoganale(v.s, v.righe, l);
        esito.Compagne << l;
    }
}

void RegoleFatture::tieneSalvata(RegistrazioneIva& r, const SalvataggioIva& v, EsitoSalvataggio& esito) {
    // The registration takes over the final numbers, and the stored copies are set equal to them.
    // A second save of the same object then updates these rows and sees no change of number.
    r = v.s;
    // The ID is read back by year and entry number, because the header was written without it.
    r.ID = ge_.RicTabN(db_, QStringLiteral("Articoli"), QStringLiteral("Anno"), v.s.Anno, QStringLiteral("ID"),
                       QStringLiteral("NumDoc"), v.numero)
               .toInt();
    r.NumDocMemorizzato = v.numero;
    r.NProtMemorizzato = v.nProt;
    esito.Messaggio = QStringLiteral("Articolo contabile n.") + QString::number(v.numero) +
                      QStringLiteral(" Registro iva ") + r.Riva + QStringLiteral("\n- Registrazione iva effettuata") +
                      QStringLiteral(" N.Prototocollo ") + QString::number(v.nProt) + v.log +
                      QStringLiteral("\n\nAnnotare il numero sul documento");
}

// ---------------------------------------------------------------- companions (inside the registration's save)

namespace {

// The journal lines of a plain two-line transfer: `da` debited, `a` credited.
std::vector<RigaMovimento> giroconto(const QString& causale, const QString& descrizione, const QString& cfpDa,
                                     const QString& contoDa, const QString& cfpA, const QString& contoA,
                                     Money importo) {
    RigaMovimento d;
    d.Posi = 100;
    d.Causale = causale;
    d.Descrizione = descrizione;
    d.CFP = cfpDa;
    d.Conto = contoDa;
    d.CFPControp = cfpA;
    d.ContoControp = contoA;
    d.ImpoDare = importo;
    // The second line starts as a copy and exchanges party and counterpart, so both carry the same
    // causal and description. The amount is moved from debit to credit, which keeps the entry
    // balanced.
    RigaMovimento a = d;
    a.Posi = 200;
    a.CFP = cfpA;
    a.Conto = contoA;
    a.CFPControp = cfpDa;
    a.ContoControp = contoDa;
    a.ImpoDare = Money();
    a.ImpoAvere = importo;
    return {d, a};
}

} // namespace

qint32 RegoleFatture::registraIntra(const RegistrazioneIva& r, const std::vector<RigaMovimento>& righe, QString& log) {
    // Writes the copy on the intra-EU purchase register and, if configured, an entry that moves
    // the cost to another supplier. It returns the number of the first, or 0 when data are
    // missing. `r` must already have its final number, which becomes the origin of both.
    const DatiIntra& d = r.Intra;
    if (d.RivaIntra.trimmed().isEmpty()) {
        log = QStringLiteral("registraz.automatica intra : mancano il registro iva fatture acqusti intra :impossibile "
                             "effettuare la registrazione automatica");
        return 0;
    }
    // Zero is the default of this setting, and it means the cost entry is wanted.
    const bool costo = configNumero(QStringLiteral("NoIntraCosto_a_Forn")) == 0;
    if (costo && (d.ContoCostiIntra.isEmpty() || d.FornitoreIntra.isEmpty() || d.CausaleIntra.isEmpty())) {
        log = QStringLiteral("registraz.automatica intra 'costo a fornitore' : mancano dati,impossibile effettuare la "
                             "registrazione automatica");
        return 0;
    }
    const qint32 n1 = ProbabileNumDoc(r.Anno);
    const qint32 p1 = ProbabileNProt(d.RivaIntra, r.Anno);
    const QString contoIva = Registro(d.RivaIntra).Conto;
    std::vector<RigaMovimento> copia;
    Money totale;
    bool iva = false, parte = false;
    for (const RigaMovimento& m : righe) {
        // All tax lines are copied, but the VAT and party lines only once each. Withholding and
        // payment lines, types 6 to 9, are left out because they belong to the main registration
        // alone.
        if (m.TIPORIGA == 3) {
            RigaMovimento c = m;
            c.Causale = QStringLiteral("1") + d.RivaIntra;
            // Debit and credit are exchanged, so the copy mirrors the main registration: on an
            // account that appears in both, the two amounts cancel out.
            std::swap(c.ImpoDare, c.ImpoAvere);
            // Each tax line has its amount on one side, so the sum of both sides gives it. It
            // includes non-deductible VAT, and the total becomes the amount of the cost entry.
            totale += m.ImpoDare + m.ImpoAvere;
            copia.push_back(c);
        } else if ((m.TIPORIGA == 4 && !iva) || (m.TIPORIGA == 5 && !parte)) {
            RigaMovimento c = m;
            c.Causale = (m.TIPORIGA == 4 ? QStringLiteral("2") : QStringLiteral("3")) + d.RivaIntra;
            // The VAT goes to the account of the intra-EU register, not to that of the register
            // the main entry is on.
            if (m.TIPORIGA == 4)
                c.Conto = contoIva;
            std::swap(c.ImpoDare, c.ImpoAvere);
            (m.TIPORIGA == 4 ? iva : parte) = true;
            copia.push_back(c);
        }
    }
    scriviRighe(r.Anno, n1, copia);
    ledger::Testata t;
    t.Anno = r.Anno;
    t.NumDoc = n1;
    t.Dt = r.Dt;
    t.CFP = ledger::kLatoFornitore.toString();
    t.Conto = r.Conto;
    t.Riva = d.RivaIntra;
    t.NProt = p1;
    t.DtFat = r.DtFat;
    t.NFat = r.NFat;
    t.CREATOINAUTOMATICO = 51;
    // The origin ties the entry to the registration. Elimina finds it through this field, and a
    // change of the registration's number is carried over to it.
    t.ArticoloOrigine = r.NumDoc;
    ledger::Scrittura::Di(db_).Scrive(t);
    log += QStringLiteral("\nRegistraz.IVA su registro ") + d.RivaIntra + QStringLiteral(": N.Prot.") +
           QString::number(p1) + QStringLiteral(" - Articolo ") + QString::number(n1) + QStringLiteral(" EFFETTUATA");
    if (!costo)
        return n1;

    // The number is requested only now, after the first entry has been written; requested together
    // with n1 it could be the same.
    const qint32 n2 = ProbabileNumDoc(r.Anno);
    const QString descrizione = (QStringLiteral("FATT. ") + QString::number(r.NFat) + QLatin1Char('/') +
                                 r.DtFat.toString(QStringLiteral("dd/MM/yyyy")))
                                    .left(30);
    scriviRighe(r.Anno, n2,
                giroconto(d.CausaleIntra, descrizione, QStringLiteral("P"), d.ContoCostiIntra, QStringLiteral("F"),
                          d.FornitoreIntra, totale));
    ledger::Testata c;
    c.Anno = r.Anno;
    c.NumDoc = n2;
    c.Dt = r.Dt;
    c.CFP = ledger::kLatoConto.toString();
    c.Conto = d.ContoCostiIntra;
    c.CfpA = QStringLiteral("F");
    c.ContoA = d.FornitoreIntra;
    c.CREATOINAUTOMATICO = 51;
    c.ArticoloOrigine = r.NumDoc;
    ledger::Scrittura::Di(db_).Scrive(c);
    log += QStringLiteral("\nRegistraz.Costo : Articolo n. ") + QString::number(n2) + QStringLiteral(" EFFETTUATA");
    // The payment is recorded on the cost entry n2, but its origin is the main registration, so it
    // is found directly from there.
    collegaPagamento(r.Anno, n2,
                     ledger::Creamov(ge_, chi_).CreaPagamentoFattura(db_, QStringLiteral("F"), d.FornitoreIntra,
                                                                     d.PagamentoIntra, totale, descrizione, r.Dt, log,
                                                                     r.Anno),
                     r.NumDoc);
    duedates::Scadenzario(ge_, chi_).CreaScadenze({.CFP = ledger::kLatoFornitore.toString(),
                                                   .Conto = d.FornitoreIntra,
                                                   .Pagamento = d.PagamentoIntra,
                                                   .Importo = totale,
                                                   .Descrizione = descrizione,
                                                   .Anno = r.Anno,
                                                   .Articolo = n2,
                                                   .NFat = r.NFat,
                                                   .DtFat = r.DtFat,
                                                   .NProt = r.NProt,
                                                   .Programma = Intra},
                                                  log, db_);
    return n1;
}

qint32 RegoleFatture::registraBollaDoganale(const RegistrazioneIva& r, const std::vector<RigaMovimento>& righe,
                                            QString& log) {
    // Moves the taxable total from the party of the registration to the supplier of the customs
    // bill. It returns the new entry's number, or 0 with the reason in `log` when supplier or
    // causal is missing.
    const DatiBollaDoganale& d = r.Bolla;
    if (d.FornitoreBollaDog.trimmed().isEmpty() || d.CausaleBollaDog.trimmed().isEmpty()) {
        log = QStringLiteral("registraz.automatica giro bolla doganale : mancano dati,impossibile effettuare la "
                             "registrazione automatica");
        return 0;
    }
    Money totale;
    // The values of the registration serve until a party line is found. Normally the first line of
    // type 5 replaces them, so the transfer uses the party as it was posted.
    QString cfp = r.CFP, conto = r.Conto, descrizione = r.Descrizione;
    bool parte = false;
    for (const RigaMovimento& m : righe) {
        // Only the taxable amounts are added, not the posted ones, so neither kind of VAT enters
        // the transfer. Lines of 100,00 and 50,00 move 150,00.
        if (m.TIPORIGA == 3)
            totale += m.Imponibile;
        if (m.TIPORIGA == 5 && !parte) {
            parte = true;
            cfp = m.CFP;
            conto = m.Conto;
            descrizione = m.Descrizione;
        }
    }
    const qint32 n = ProbabileNumDoc(r.Anno);
    scriviRighe(
        r.Anno, n,
        giroconto(d.CausaleBollaDog, descrizione, cfp, conto, QStringLiteral("F"), d.FornitoreBollaDog, totale));
    ledger::Testata t;
    t.Anno = r.Anno;
    t.NumDoc = n;
    t.Dt = r.Dt;
    t.CFP = cfp;
    t.Conto = conto;
    t.CfpA = QStringLiteral("F");
    t.ContoA = d.FornitoreBollaDog;
    t.CREATOINAUTOMATICO = 52;
    // As for the other companions, this link lets Elimina and a change of number reach the entry.
    t.ArticoloOrigine = r.NumDoc;
    ledger::Scrittura::Di(db_).Scrive(t);
    log += QStringLiteral("\nRegistraz.giro dogana/fornitore : Articolo n. ") + QString::number(n) +
           QStringLiteral(" EFFETTUATA");
    collegaPagamento(r.Anno, n,
                     ledger::Creamov(ge_, chi_).CreaPagamentoFattura(db_, QStringLiteral("F"), d.FornitoreBollaDog,
                                                                     d.PagamentoBollaDog, totale, descrizione, r.Dt,
                                                                     log, r.Anno),
                     r.NumDoc);
    duedates::Scadenzario(ge_, chi_).CreaScadenze({.CFP = ledger::kLatoFornitore.toString(),
                                                   .Conto = d.FornitoreBollaDog,
                                                   .Pagamento = d.PagamentoBollaDog,
                                                   .Importo = totale,
                                                   .Descrizione = descrizione,
                                                   .Anno = r.Anno,
                                                   .Articolo = n,
                                                   .NFat = r.NFat,
                                                   .DtFat = r.DtFat,
                                                   .NProt = r.NProt,
                                                   .Programma = Dogana},
                                                  log, db_);
    return n;
}

// ---------------------------------------------------------------- deletion

Esito RegoleFatture::Elimina(const RegistrazioneIva& r, QString& nota) {
    nota.clear();
    // A registration that was never stored has nothing to delete, which counts as success.
    if (r.nuova())
        return {};
    duedates::Scadenzario scadenze(ge_, chi_);
    // The due-date file is opened before Esegue, as in Salva, so that its deletions belong to the
    // same transaction as those of the entries.
    Mdb& scad = scadenze.Apre();
    return ledger::Scrittura::Esegue(ge_, db_, {chi_.chiede, {}}, [&](ledger::Scrittura& porta) -> Esito {
        nota.clear();
        // The stored protocol is used, because the one in the window may have been edited without
        // being saved.
        if (Esito e = ledger::ControllaEliminazioneRegistro(db_, r.Riva, r.NProtMemorizzato, r.Anno))
            return e;
        if (Esito e = porta.ControllaAnno(r.Anno))
            return e;

        // The registration, the entries it made and their payment entries.
        std::vector<qint32> numeri{r.NumDocMemorizzato};
        std::set<qint32> visti{r.NumDocMemorizzato};
        // The vector grows while it is read, so links of links are followed as well. If
        // registration 10 has companion 11 and payment 12 of that companion, 10 gives both 11 and
        // 12, and 11 gives 12 again. `visti` takes it once and also ends the loop when links point
        // back.
        for (size_t i = 0; i < numeri.size(); ++i) {
            auto rs =
                db_.OpenRecordSet(QStringLiteral("SELECT NumDoc FROM Articoli WHERE Anno = ? AND ArticoloOrigine = "
                                                 "? UNION SELECT ArticoloPagamento FROM Articoli WHERE Anno = ? AND "
                                                 "NumDoc = ? AND COALESCE(ArticoloPagamento, 0) <> 0"),
                                  QVariantList{r.Anno, numeri[i], r.Anno, numeri[i]}, true);
            for (; !rs->Eof(); rs->MoveNext()) {
                // Read by position, since the column is the union of two fields with different
                // names.
                const qint32 n = rs->mFields().Item(0).Value().toInt();
                if (visti.insert(n).second)
                    numeri.push_back(n);
            }
            rs->mClose();
        }
        // The due dates go first, for the whole list, while the entries they refer to still exist.
        // The entries are removed in a second loop.
        for (size_t i = 0; i < numeri.size(); ++i) {
            const qint32 n = numeri[i];
            // The registration always reports on its due dates; an entry it made only when it has some.
            if (i > 0) {
                auto rs =
                    scad.OpenRecordSet(QStringLiteral("SELECT 1 FROM Scadenze WHERE Anno = ? AND Articolo = ? LIMIT "
                                                      "1"),
                                       QVariantList{r.Anno, n}, true);
                const bool ha = !rs->Eof();
                rs->mClose();
                if (!ha)
                    continue;
            }
            bool mantenute = false;
            scadenze.EliminaScadenzeFattura(r.Anno, n, nota, mantenute);
            // Due dates kept must not follow the number to the next entry that takes it.
            if (mantenute)
                scad.Execute(QStringLiteral("UPDATE Scadenze SET Articolo = 0 WHERE Anno = ? AND Articolo = ?"),
                             {r.Anno, n});
        }
        for (qint32 n : numeri)
            porta.Elimina(r.Anno, n);
        return {};
    });
}

// ---------------------------------------------------------------- protocol renumbering

Esito RegoleFatture::controllaRiprotocollo(const QString& riva, int anno, qint32 da, qint32 a) {
    // Checks the range without changing anything. It is used twice: before the question to the
    // user and again under the lock.
    if (da == 0 || a == 0)
        return Rifiuto{QStringLiteral("impostare da/a n.protocollo")};
    if (da > a)
        return Rifiuto{QStringLiteral("'Da n.protocollo' maggiore di 'A n.protocollo': nessuna registrazione da "
                                      "riprotocollare")};
    const qint32 stampato = ge_.UltimoValore(db_, QStringLiteral("UltProtStRegIva"), QStringLiteral("ULTPROTST"),
                                             QStringLiteral("riva"), riva, QStringLiteral("ANNO"), anno)
                                .toInt();
    // Protocols already printed on the register must not change. With 40 as the last one printed,
    // the range can start from 41.
    if (da < stampato + 1)
        return Rifiuto{QStringLiteral("'Da n.protocolo' minore dell'ultimo stampato sul registro")};
    // The next protocol minus one is the last registered, so the range cannot run past the
    // existing registrations.
    if (a > ProbabileNProt(riva, anno) - 1)
        return Rifiuto{QStringLiteral("'A n.protocolo' maggiore dell'ultimo registrato")};
    return {};
}

Esito RegoleFatture::ControllaRiprotocollo(const QString& riva, int anno, qint32 da, qint32 a, QString& domanda) {
    if (Esito e = controllaRiprotocollo(riva, anno, da, a))
        return e;
    // The question is filled in only when the range is accepted; on a refusal `domanda` keeps what
    // it held.
    domanda = QStringLiteral("Conferma RIPROTOCOLLO ") +
              (TipoRegistroIva(riva) == ledger::kRegAcquisti ? QStringLiteral("fatture acquisto")
                                                             : QStringLiteral("corrispettivi")) +
              QStringLiteral(" ?");
    return {};
}

// Gives the protocols of the range again in order of registration date, starting from `da`. On
// success `messaggio` says what happened, also when nothing had to change.
Esito RegoleFatture::Riprotocolla(const QString& riva, int anno, qint32 da, qint32 a, QString& messaggio) {
    messaggio.clear();
    duedates::Scadenzario scadenze(ge_, chi_);
    Mdb& scad = scadenze.Apre();
    int cambiati = 0;
    bool nessuna = true;
    const Esito esito = ledger::Scrittura::Esegue(ge_, db_, {chi_.chiede, {}}, [&](ledger::Scrittura& porta) -> Esito {
        // Counted from zero in each run, so the final message describes the run that was kept.
        cambiati = 0;
        // Checked again under the lock: a registration confirmed meanwhile changes the last protocol.
        if (Esito e = controllaRiprotocollo(riva, anno, da, a))
            return e;

        const QString selezione =
            QStringLiteral("SELECT ID, NumDoc, NProt FROM Articoli WHERE Anno = ? AND Riva = ? AND "
                           "NProt >= ? AND NProt <= ?");
        const QVariantList parametri{anno, riva, da, a};
        QString buchi;
        qint32 atteso = da;
        {
            auto rs = db_.OpenRecordSet(selezione + QStringLiteral(" ORDER BY NProt"), parametri, true);
            // Compares the protocols in order with a running count. From 5, with 5, 6 and 8
            // present, the count is 7 when 8 is read: 7 is noted as missing and the count resumes
            // from 8. Of a wider gap only the first number is noted.
            for (; !rs->Eof(); rs->MoveNext(), ++atteso) {
                const qint32 n = rs->value(QStringLiteral("NProt")).toInt();
                if (n != atteso) {
                    buchi += QLatin1Char(' ') + QString::number(atteso);
                    atteso = n;
                }
            }
            rs->mClose();
        }
        // Renumbering closes the gaps, so the numbers at the end of the range become free. With 5,
        // 6 and 8 renumbered to 5, 6 and 7 while 9 exists, a hole would appear at 8. It is
        // therefore accepted only if the range reaches the last protocol.
        if (!buchi.isEmpty() && a < ProbabileNProt(riva, anno) - 1)
            return Rifiuto{QStringLiteral("Impossibile riprotocollare: manca n.prot. ") + buchi +
                               QStringLiteral(" e non è stato impostato fino all'ultimo n. protocollo"),
                           {{QStringLiteral("AaNprotX"), a}}};

        struct Riga {
            qint64 id;
            qint32 numDoc, nProt;
        };
        std::vector<Riga> righe;
        {
            // This order decides the new protocols: registration date, then invoice date. The old
            // protocol and the ID settle equal dates, so running it again on ordered registrations
            // changes nothing.
            auto rs = db_.OpenRecordSet(selezione + QStringLiteral(" ORDER BY Dt, DtFat, NProt, ID"), parametri, true);
            // The rows are collected before any update, because the updates change the protocol
            // that this query both filters and sorts on.
            for (; !rs->Eof(); rs->MoveNext())
                righe.push_back({rs->value(QStringLiteral("ID")).toLongLong(),
                                 rs->value(QStringLiteral("NumDoc")).toInt(),
                                 rs->value(QStringLiteral("NProt")).toInt()});
            rs->mClose();
        }
        nessuna = righe.empty();
        // The year is checked only when there are registrations to renumber; with none the user
        // gets the plain message below.
        if (!righe.empty())
            if (Esito e = porta.ControllaAnno(anno))
                return e;
        qint32 nuovo = da;
        for (const Riga& r : righe) {
            // Registrations already in place are not written, and `cambiati` counts the others. If
            // 5, 6 and 7 should follow the order 6, 5, 7 by date, the first two are exchanged and
            // 7 is left alone.
            if (r.nProt != nuovo) {
                ++cambiati;
                porta.Aggiorna(anno, r.numDoc, {{"NProt", nuovo}});
                // Every copy of the protocol: the registration's due dates and those of the entries it made.
                std::vector<qint32> numeri{r.numDoc};
                auto rs =
                    db_.OpenRecordSet(QStringLiteral("SELECT NumDoc FROM Articoli WHERE Anno = ? AND ArticoloOrigine "
                                                     "= ?"),
                                      QVariantList{anno, r.numDoc}, true);
                for (; !rs->Eof(); rs->MoveNext())
                    numeri.push_back(rs->value(QStringLiteral("NumDoc")).toInt());
                rs->mClose();
                for (qint32 n : numeri)
                    scad.Execute(QStringLiteral("UPDATE Scadenze SET NProt = ? WHERE Anno = ? AND Articolo = ?"),
                                 {nuovo, anno, n});
            }
            // The number advances also for a registration left unchanged, so the new protocols
            // follow one another without gaps.
            ++nuovo;
        }
        return {};
    });
    if (esito)
        return esito;
    // Zero changes can mean two things, an empty range or registrations already in order, and the
    // message tells them apart. Neither is a refusal.
    if (cambiati == 0) {
        messaggio = nessuna ? QStringLiteral("Nessuna registrazione con protocollo da ") + QString::number(da) +
                                  QStringLiteral(" a ") + QString::number(a) +
                                  QStringLiteral(": nessun protocollo cambiato")
                            : QStringLiteral("Le registrazioni sono già in ordine di data: nessun protocollo "
                                             "cambiato");
        return {};
    }
    messaggio = QStringLiteral("Riprotocollo eseguito");
    if (TipoRegistroIva(riva) == ledger::kRegAcquisti)
        messaggio += QStringLiteral(": stampare il registro iva in prova per rilevare i nuovi numeri di protocollo "
                                    "assegnati dal programma");
    return {};
}

} // namespace vatinvoices
