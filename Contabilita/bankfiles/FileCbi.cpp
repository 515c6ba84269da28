/*
 * Builds the fixed-width records of two bank files, Ri.Ba. collections and transfers, from a slip
 * and its entries. RecordRiba and RecordBonifici follow one path: a header, a group of records for
 * each accepted entry, then a trailer that must come last because it counts what is already there.
 * Record puts the fields side by side, and CampoTesto and CampoNumerico give them their width and
 * permitted characters. Problems do not stop the work: they gather in the RecordCbi under
 * construction, as Avvisi for data missing or altered and as Errori for codes that are not valid.
 * ContenutoFile then turns the records into bytes.
 */
#include "Contabilita/bankfiles/FileCbi.h"

#include "Contabilita/parties/CoordinateBancarie.h"
#include "platform/TextCodec.h"

namespace bankfiles::cbi {

namespace {

const QChar Nl(u'\n');

// Letters that lose only their accent or ligature on the way to the file.
QString SenzaAccenti(QChar c) {
    // These have no canonical decomposition in Unicode, so the normalisation below would leave
    // them as they are; they have to be listed by hand. Some become two letters.
    switch (c.unicode()) {
    case u'\u00DF':
        return QStringLiteral("ss");
    case u'\u00C6':
        return QStringLiteral("AE");
    case u'\u00E6':
        return QStringLiteral("ae");
    case u'\u0152':
        return QStringLiteral("OE");
    case u'\u0153':
        return QStringLiteral("oe");
    case u'\u00D8':
        return QStringLiteral("O");
    case u'\u00F8':
        return QStringLiteral("o");
    case u'\u0110':
        return QStringLiteral("D");
    case u'\u0111':
        return QStringLiteral("d");
    case u'\u0141':
        return QStringLiteral("L");
    case u'\u0142':
        return QStringLiteral("l");
    case u'\u2018':
    case u'\u2019':
    case u'\u00B4':
    case u'`':
        return QStringLiteral("'");
    }
    // A letter such as è splits into e and a combining accent, and the e is kept. The test on 128
    // leaves an accented Greek or Cyrillic letter whole, to be replaced later as a character not
    // permitted.
    const QString base = QString(c).normalized(QString::NormalizationForm_D);
    return base.size() > 1 && base.at(0).unicode() < 128 ? base.left(1) : QString(c);
}

// The ranges are spelled out because QChar's own letter and digit tests also accept characters
// beyond ASCII. The blank is one of the permitted signs.
bool Ammesso(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           QStringView(u" /-?:().,'+").contains(c);
}

} // namespace

// The result can be longer than the input, since ß gives ss, so widths must be measured
// afterwards. `sostituiti` may be null and is only ever set to true: the caller starts it at
// false. In "Caffè & C." the è becomes e without notice, while the & becomes a blank and sets the
// flag.
QString CaratteriCbi(const QString& valore, bool* sostituiti) {
    QString t;
    t.reserve(valore.size());
    for (QChar c : valore) {
        for (QChar p : SenzaAccenti(c)) {
            if (Ammesso(p)) {
                t += p;
            } else {
                // Controls become blanks silently: they would only break the line structure.
                if (sostituiti && p.unicode() >= 32 && p.unicode() != 127 && !(p.unicode() >= 128 && p.unicode() < 160))
                    *sostituiti = true;
                t += u' ';
            }
        }
    }
    return t;
}

namespace {

QString Ammessi(const QString& valore, const QString& etichetta, QStringList& avvisi) {
    bool sostituiti = false;
    const QString t = CaratteriCbi(valore, &sostituiti);
    // The warning quotes the value as it came in, so that the user can see which character was
    // replaced.
    if (sostituiti)
        avvisi << QStringLiteral("dato : ") + etichetta + Nl + valore + Nl +
                      QStringLiteral(" caratteri non ammessi sostituiti da spazi");
    return t;
}

// A record assembled left to right; every appended field goes to the listing when one is kept.
class Record {
public:
    // The record keeps references to the lists of `out`, which must outlive it. The type goes in
    // as the first field, so it is listed and counts in the columns; a null `tracciato` means that
    // no listing is kept.
    Record(const QString& tipo, RecordCbi& out, QStringList* tracciato)
        : avvisi_(out.Avvisi), errori_(out.Errori), tracciato_(tracciato) {
        accoda(tipo);
    }
    Record& Testo(const QString& v, int w, const QString& etichetta, bool obbligatorio = false) {
        return accoda(CampoTesto(v, w, etichetta, obbligatorio, avvisi_));
    }
    // A mandatory field that is empty gives a warning, not an error, and is still written as
    // blanks so that the fields after it keep their columns.
    Record& Obbl(const QString& v, int w, const QString& etichetta) { return Testo(v, w, etichetta, true); }
    Record& Numero(qint64 v, int w, const QString& etichetta, bool segno = false) {
        return accoda(CampoNumerico(v, w, segno, etichetta, avvisi_));
    }
    // Nothing is checked, cut or padded here: the text must already have its exact width and
    // permitted characters, as the constants and the result of Iban do.
    Record& Letterale(const QString& s) { return accoda(s); }
    // ABI or CAB: five digits, zero-filled; anything else forbids the file.
    Record& Codice(const QString& v, const QString& etichetta) {
        const std::optional<QString> c = parties::CodiceAbiCab(v);
        if (!c)
            errori_ << QStringLiteral("dato : ") + etichetta + Nl + v.trimmed() + Nl +
                           QStringLiteral(" non valido (sono ammesse solo 5 cifre)");
        // A code that was refused is still written, at its width of five, so that the rest of the
        // record stays in place; the error added above is what tells the caller.
        return Obbl(c.value_or(v), 5, etichetta);
    }
    // An account number, written as the IBAN holds it in every record.
    Record& Conto(const QString& v, int w, const QString& etichetta) {
        // An empty account is passed on as empty, without going through ContoIban, so that it is
        // reported as missing.
        return Obbl(v.trimmed().isEmpty() ? QString() : parties::ContoIban(v), w, etichetta);
    }
    // Name and address lines of one width under one label: the first is mandatory.
    Record& Anagrafica(std::initializer_list<QString> righe, int w, const QString& etichetta) {
        bool prima = true;
        for (const QString& r : righe) {
            Testo(r, w, etichetta, prima);
            prima = false;
        }
        return *this;
    }
    Record& Spazi(int n) { return accoda(QString(n, u' ')); }
    // Six digits in any case: 5 March 2024 is 050324, and an invalid date becomes six zeros
    // without a warning.
    Record& Data(const QDate& d) {
        return accoda(d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
    }
    // Blanks up to `posizione`; not listed.
    Record& FinoA(int posizione) {
        // `posizione` is the length of the whole record so far, not a number of blanks to add. A
        // record already at that length is unchanged, and the next field is listed at its true
        // column because the columns come from the length of the text.
        t_ = CampoTesto(t_, posizione, QStringLiteral("XXX"), true, avvisi_);
        return *this;
    }
    const QString& testo() const { return t_; }

private:
    // Columns count from 1 and are worked out before the field is added: after the type, three
    // characters long, a number of seven digits is listed as 4 to 10.
    Record& accoda(const QString& campo) {
        if (tracciato_)
            *tracciato_ << QStringLiteral("%1, %2, ").arg(t_.size() + 1, 3).arg(t_.size() + campo.size(), 3) + campo;
        t_ += campo;
        return *this;
    }
    QString t_;
    QStringList& avvisi_;
    QStringList& errori_;
    QStringList* tracciato_;
};

// With both parts empty the result is a single blank, which CampoTesto strips, so a mandatory
// field made of two parts is still reported as missing.
QString Unisci(const QString& a, const QString& b) {
    return TogliSpaziFinali(a) + u' ' + b;
}

// Record 40 of both files: the party's address and its bank, labelled for the debtor or the supplier.
void Recapito(Record& r, const ParteCbi& p, const QString& localita, const QString& etichettaLocalita,
              const QString& chi, bool bancaObbligatoria) {
    // The type and the number already take 10 columns, and 30 + 5 + 25 + 50 bring the record to
    // exactly 120. Widening one of these fields would make FinoA cut the end of the bank's name.
    r.Obbl(p.Indirizzo, 30, QStringLiteral("INDIRIZZO ") + chi)
        .Obbl(p.Cap, 5, QStringLiteral("CAP ") + chi)
        .Obbl(localita, 25, etichettaLocalita)
        .Testo(Unisci(p.Banca, p.Agenzia), 50, QStringLiteral("BANCA E AGENZIA DEL ") + chi, bancaObbligatoria)
        .FinoA(120);
}

// An IBAN from the five parts the masters keep, checked. An Italian one (or none at all) also has each part
// warned about when missing.
QString Iban(const QString& cinInt, const QString& cin, const QString& abi, const QString& cab, const QString& conto,
             const QStringList& etichette, const QString& etichettaIban, RecordCbi& out) {
    QStringList& av = out.Avvisi;
    const QString paese = parties::NormalizzaIban(cinInt).left(2);
    // For another country the Italian parts need not exist, so their absence is not worth a
    // warning. An empty country code counts as Italian, so that an IBAN left out altogether has
    // all its parts named.
    if (paese.isEmpty() || paese == u"IT" || paese == u"SM") {
        const QString parti[] = {cinInt, cin, abi, cab, conto};
        const int larghezze[] = {4, 1, 5, 5, 12};
        // CampoTesto is called for its warning alone; the blank field it returns is dropped. The
        // widths add up to 27, the length of an Italian IBAN.
        for (int i = 0; i < 5; ++i)
            if (parties::NormalizzaIban(parti[i]).isEmpty())
                CampoTesto({}, larghezze[i], etichette[i], true, av);
    }
    const QString iban = parties::IbanDaParti({cinInt, cin, abi, cab, conto});
    // An empty IBAN is not checked for validity: the mandatory field below already reports it as
    // missing.
    if (!iban.isEmpty())
        if (const parties::DifettoIban difetto = parties::ControllaIban(iban); difetto != parties::DifettoIban::Nessuno)
            out.Errori << QStringLiteral("dato : ") + etichettaIban + Nl + iban + Nl + QStringLiteral(" non valido (") +
                              parties::MotivoIban(iban, difetto) + u')';
    return CampoTesto(iban, 27, etichettaIban, true, av);
}

// Header and trailer differ between the two files only in type, labels and where the total goes.
struct Estremi {
    // `testa` is the record type as written, with its leading blank. The label appears only in
    // messages, not in the file.
    QString testa, etichettaAbi;
    bool totalePrima; // Ri.Ba.: total in 53-67 and zeros in 68-82; transfers the other way round
};

// The fields up to the name of the support take 39 columns; the E stands in column 114 and the
// record closes at 120. Coda repeats the same code, bank, date and name from the same slip, so
// header and trailer agree.
QString Testa(const DistintaCbi& d, const Estremi& e, RecordCbi& out, QStringList* tr) {
    Record r(e.testa, out, tr);
    r.Obbl(d.Banca.CodSia, 5, QStringLiteral("CODICE SIA"))
        .Codice(d.Banca.Abi, e.etichettaAbi)
        .Data(d.DataDistinta)
        .Obbl(d.NomeSupporto, 20, QStringLiteral("NOME SUPPORTO"))
        .Spazi(6)
        .FinoA(113)
        .Letterale(QStringLiteral("E"))
        .Spazi(6);
    return r.testo();
}

// To be called when all the other records are in `out`, since it reads Disposizioni and the number
// of records. That number includes the header and, through the + 1, the trailer itself: a Ri.Ba.
// file with two entries has 1 + 2 * 7 + 1 = 16.
QString Coda(const DistintaCbi& d, const Estremi& e, RecordCbi& out, qint64 totale, QStringList* tr) {
    const QString tot = QStringLiteral("IMPORTOTOTALE"), zeri = QStringLiteral("DATO DA RIEMPIRE DI ZERI");
    Record r(QStringLiteral(" EF"), out, tr);
    r.Obbl(d.Banca.CodSia, 5, QStringLiteral("CODICE SIA"))
        .Codice(d.Banca.Abi, e.etichettaAbi)
        .Data(d.DataDistinta)
        .Obbl(d.NomeSupporto, 20, QStringLiteral("NOME SUPPORTO"))
        .Spazi(6)
        .Numero(out.Disposizioni, 7, QStringLiteral("N.DISPOSIZIONI"))
        .Numero(e.totalePrima ? totale : 0, 15, e.totalePrima ? tot : zeri)
        .Numero(e.totalePrima ? 0 : totale, 15, e.totalePrima ? zeri : tot)
        .Numero(out.Record.size() + 1, 7, QStringLiteral("N.RECORD"))
        .FinoA(113)
        .Letterale(QStringLiteral("E"))
        .Spazi(6);
    // The reverse of Centesimi: each cent is Scale / 100 raw units.
    out.Totale = Money::fromRaw(totale * (Money::Scale / 100));
    return r.testo();
}

const Estremi EstremiRiba{QStringLiteral(" IB"), QStringLiteral("ABI BANCA PRESENTAZIONE RICEVUTE"), true};
const Estremi EstremiBonifici{QStringLiteral(" PC"), QStringLiteral("ABI BANCA PRESENTAZIONE BONIFICI"), false};

} // namespace

// Leading blanks stay, unlike with QString::trimmed, and only the plain blank is stripped; in
// CampoTesto control characters have already become blanks by then.
QString TogliSpaziFinali(const QString& valore) {
    qsizetype n = valore.size();
    while (n > 0 && valore.at(n - 1) == u' ')
        --n;
    return valore.left(n);
}

// The result is always `larghezza` characters long. The value is cleaned first, stripped next and
// measured last, so that letters that became two are counted and trailing blanks cause no warning
// about the length.
QString CampoTesto(const QString& valore, int larghezza, const QString& etichetta, bool obbligatorio,
                   QStringList& avvisi) {
    QString t = TogliSpaziFinali(Ammessi(valore, etichetta, avvisi));
    if (t.size() > larghezza) {
        avvisi << QStringLiteral("dato : ") + etichetta + Nl + t + Nl + QStringLiteral(" più lungo di ") +
                      QString::number(larghezza) + QStringLiteral(" verrà troncato");
        t.truncate(larghezza);
    } else if (t.isEmpty() && obbligatorio) {
        avvisi << QStringLiteral("dato : ") + etichetta + Nl + Nl + QStringLiteral(" mancante ");
    }
    return t.leftJustified(larghezza, u' ');
}

QString CampoNumerico(qint64 valore, int larghezza, bool segno, const QString& etichetta, QStringList& avvisi) {
    // The sign is removed in unsigned arithmetic, because the lowest qint64 has no positive
    // counterpart and negating it directly would overflow.
    const quint64 modulo = valore < 0 ? 0 - static_cast<quint64>(valore) : static_cast<quint64>(valore);
    QString cifre = QString::number(modulo);
    // The sign takes the last column of the field, after the digits: -12345 in a signed field of
    // 14 is 0000000012345-.
    const int spazio = segno ? larghezza - 1 : larghezza;
    if (cifre.size() > spazio) {
        avvisi << QStringLiteral("dato numerico ") + etichetta + u' ' + (valore < 0 ? u'-' : u' ') + cifre +
                      QStringLiteral(" più lungo di ") + QString::number(spazio) + QStringLiteral(" verrà troncato");
        cifre.truncate(spazio);
    }
    cifre = cifre.rightJustified(spazio, u'0');
    if (segno)
        cifre += valore < 0 ? u'-' : u'+';
    return cifre;
}

qint64 Centesimi(Money importo) {
    // Rounding comes before the division, which would otherwise drop the fraction: 12.347 gives
    // 1235 cents and not 1234.
    return importo.rounded(2).raw() / (Money::Scale / 100);
}

// The amount is tested in cents, as it would be written: 0.004 rounds to zero and keeps a Ri.Ba.
// out. A transfer only has to be found, whatever its amount.
bool NelFile(const VoceCbi& v, TipoFile tipo) {
    return v.Trovata && (tipo != TipoFile::Riba || Centesimi(v.Aperto()) > 0);
}

QString ImportoNonPositivo(const VoceCbi& v) {
    return QStringLiteral("scadenza n. ") + QString::number(v.Numero) + QStringLiteral(" del ") +
           v.Dt.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" di importo ") + v.Aperto().toItalian(2) +
           QStringLiteral(" esclusa: la Ri.Ba. richiede un importo positivo");
}

// Always 20 characters, the width of the field in header and trailer: 12 for the name, a letter,
// seven digits. The name is cut at 11 so that a blank always precedes the letter: "Velpino Srl"
// with number 42 gives "Velpino Srl R0000042". Of a longer number the last seven digits are kept.
QString NomeSupporto(const QString& ditta, TipoFile tipo, int numero) {
    const QString nome = TogliSpaziFinali(CaratteriCbi(ditta).trimmed().left(11));
    return nome.leftJustified(12, u' ') + (tipo == TipoFile::Riba ? u'R' : u'B') +
           QString::number(numero).rightJustified(7, u'0').right(7);
}

RecordCbi RecordRiba(const DistintaCbi& d) {
    RecordCbi out;
    // Without a listing the records get a null pointer and Tracciato stays empty, so every value
    // in InizioParti is then 0.
    QStringList* tr = d.StampoRecord ? &out.Tracciato : nullptr;
    QStringList& av = out.Avvisi;
    const BancaCbi& b = d.Banca;
    const DittaCbi& az = d.Ditta;

    // InizioParti notes where each part begins in the listing, so it is filled before the part is
    // written: one value for the header, one for each accepted entry, one for the trailer.
    out.InizioParti.push_back(out.Tracciato.size());
    out.Record << Testa(d, EstremiRiba, out, tr);

    qint64 totale = 0;
    for (const VoceCbi& v : d.Voci) {
        if (!v.Trovata) {
            av << QStringLiteral("Manca scadenza");
            continue;
        }
        // The same test that is offered to callers, so that both agree on which entries are in the
        // file. A skipped entry leaves a warning but no record, and counts neither in the number
        // nor in the total.
        if (!NelFile(v, TipoFile::Riba)) {
            av << ImportoNonPositivo(v);
            continue;
        }
        // The rounded cents serve both the record and the total, so the trailer is the exact sum
        // of the amounts written.
        const qint64 cent = Centesimi(v.Aperto());
        out.InizioParti.push_back(out.Tracciato.size());
        // The number is the entry's own Posizione, not a count kept here; it is repeated in all
        // seven records and ties them together.
        const int n = v.Posizione;
        const ParteCbi& c = v.Parte;
        const QString nRic = QStringLiteral("N.RICEVUTA");

        Record r14(QStringLiteral(" 14"), out, tr);
        // The amount is written with a minus, in columns 34 to 47: 150.00 becomes 0000000015000-.
        // The total in the trailer adds up the positive cents.
        r14.Numero(n, 7, nRic)
            .Spazi(12)
            .Data(v.Dt)
            .Letterale(QStringLiteral("30000"))
            .Numero(-cent, 14, QStringLiteral("IMPORTO RICEVUTA"), true)
            .Codice(b.Abi, QStringLiteral("ABI BANCA PRESENTAZIONE"))
            .Codice(b.Cab, QStringLiteral("CAB BANCA PRESENTAZIONE"))
            .Conto(b.ContoCorrente, 12, QStringLiteral("CONTO BANCA PRESENTAZIONE"))
            .Codice(c.Abi, QStringLiteral("ABI DEBITORE"))
            .Codice(c.Cab, QStringLiteral("CAB DEBITORE"))
            .Spazi(12)
            .Obbl(b.CodSia, 5, QStringLiteral("CODICE SIA"))
            .Letterale(QStringLiteral("4"))
            .FinoA(113)
            .Spazi(6)
            .Letterale(QStringLiteral("E"));

        const QString rsCred = QStringLiteral("RAG.SOC.CREDITORE");
        Record r20(QStringLiteral(" 20"), out, tr);
        r20.Numero(n, 7, nRic).Anagrafica({az.RagSoc1, az.RagSoc2, az.Indirizzo, az.Localita}, 24, rsCred).FinoA(120);

        Record r30(QStringLiteral(" 30"), out, tr);
        r30.Numero(n, 7, nRic)
            .Obbl(c.RagSoc1, 30, QStringLiteral("RAGIONE SOCIALE 1 DEBITORE"))
            .Testo(c.RagSoc2, 30, QStringLiteral("RAGIONE SOCIALE 2 DEBITORE"))
            .Obbl(c.Piva, 16, QStringLiteral("PARTITA IVA DEBITORE"))
            .FinoA(120);

        Record r40(QStringLiteral(" 40"), out, tr);
        // Town and province share one field of 25, so a long town name can push the province out,
        // with a warning. The debtor's bank is mandatory here.
        Recapito(r40.Numero(n, 7, nRic), c, Unisci(c.Localita, c.Prov),
                 QStringLiteral("LOCALITA E SIGLA PROVINCIA DEBITORE"), QStringLiteral("DEBITORE"), true);

        Record r50(QStringLiteral(" 50"), out, tr);
        r50.Numero(n, 7, nRic)
            .Obbl(v.Descrizione, 80, QStringLiteral("RIFERIMENTI FATTURE"))
            .Spazi(10)
            .Obbl(az.Piva, 16, QStringLiteral("PARTITA IVA CREDITORE"))
            .FinoA(120);

        Record r51(QStringLiteral(" 51"), out, tr);
        r51.Numero(n, 7, nRic)
            .Numero(v.Numero, 10, QStringLiteral("N.INTERNO"))
            .Obbl(az.RagSoc1, 20, rsCred)
            .FinoA(120);

        Record r70(QStringLiteral(" 70"), out, tr);
        r70.Numero(n, 7, nRic).Numero(v.Numero, 10, QStringLiteral("N.INTERNO")).FinoA(120);

        // The records go in by rising type, and only once all seven are complete.
        out.Record << r14.testo() << r20.testo() << r30.testo() << r40.testo() << r50.testo() << r51.testo()
                   << r70.testo();
        ++out.Disposizioni;
        totale += cent;
    }

    out.InizioParti.push_back(out.Tracciato.size());
    out.Record << Coda(d, EstremiRiba, out, totale, tr);
    return out;
}

RecordCbi RecordBonifici(const DistintaCbi& d) {
    RecordCbi out;
    QStringList* tr = d.StampoRecord ? &out.Tracciato : nullptr;
    QStringList& av = out.Avvisi;
    const BancaCbi& b = d.Banca;
    const DittaCbi& az = d.Ditta;

    out.InizioParti.push_back(out.Tracciato.size());
    out.Record << Testa(d, EstremiBonifici, out, tr);

    qint64 totale = 0;
    for (const VoceCbi& v : d.Voci) {
        // The one reason to leave a transfer out, in line with NelFile: zero and negative amounts
        // are written, with their sign.
        if (!v.Trovata) {
            av << QStringLiteral("Manca scadenza");
            continue;
        }
        out.InizioParti.push_back(out.Tracciato.size());
        const int n = v.Posizione;
        const ParteCbi& f = v.Parte;
        const qint64 cent = Centesimi(v.Aperto());
        const QString nProg = QStringLiteral("N.PROGRESSIVO");

        Record r10(QStringLiteral(" 10"), out, tr);
        // Causale holds a whole line such as those of CausaliBonifici; taking its first five
        // characters here avoids a warning about the length. DataValuta is already text and is
        // reported when empty, whereas an invalid DataScrittura turns into zeros.
        r10.Numero(n, 7, nProg)
            .Spazi(6)
            .Data(d.DataScrittura)
            .Obbl(d.DataValuta, 6, QStringLiteral("DATA VALUTA"))
            .Obbl(d.Causale.left(5), 5, QStringLiteral("CAUSALE"))
            .Numero(cent, 14, QStringLiteral("IMPORTO BONIFICO"), true)
            .Codice(b.Abi, QStringLiteral("ABI BANCA PRESENTAZIONE"))
            .Codice(b.Cab, QStringLiteral("CAB BANCA PRESENTAZIONE"))
            .Conto(b.ContoCorrente, 12, QStringLiteral("C/C ORDINANTE"))
            .Codice(f.Abi, QStringLiteral("ABI FORNITORE"))
            .Codice(f.Cab, QStringLiteral("CAB FORNITORE"))
            .Conto(f.ContoBanca, 12, QStringLiteral("CONTO CORRENTE FORNITORE"))
            .Obbl(b.CodSia, 5, QStringLiteral("CODICE SIA"))
            .Letterale(QStringLiteral("4"))
            .FinoA(113)
            .Spazi(6)
            .Letterale(QStringLiteral("E"));

        Record r16(QStringLiteral(" 16"), out, tr);
        // Iban returns a field already padded to 27, so it goes in as a literal. It also adds its
        // own warnings and errors to `out`.
        r16.Numero(n, 7, nProg)
            .Letterale(
                Iban(b.CinInt, b.Cin, b.Abi, b.Cab, b.ContoCorrente,
                     {QStringLiteral("STATO E CIN INTERNAZIONALE dell'ordinante"), QStringLiteral("CIN dell'ordinante"),
                      QStringLiteral("ABI BANCA PRESENTAZIONE dell'ordinante"),
                      QStringLiteral("CAB BANCA PRESENTAZIONE dell'ordinante"),
                      QStringLiteral("CONTO CORRENTE dell'ordinante")},
                     QStringLiteral("CODICE IBAN  dell'ordinante"), out))
            .FinoA(120);

        Record r17(QStringLiteral(" 17"), out, tr);
        r17.Numero(n, 7, nProg)
            .Letterale(Iban(f.CinInt, f.Cin, f.Abi, f.Cab, f.ContoBanca,
                            {QStringLiteral("STATO E CIN INTERNAZIONALE FORNITORE"), QStringLiteral("CIN FORNITORE"),
                             QStringLiteral("ABI FORNITORE"), QStringLiteral("CAB FORNITORE"),
                             QStringLiteral("CONTO CORRENTE FORNITORE")},
                            QStringLiteral("CODICE IBAN FORNITORE"), out))
            .FinoA(120);

        const QString rsDeb = QStringLiteral("RAG.SOC.DEBITORE");
        Record r20(QStringLiteral(" 20"), out, tr);
        r20.Numero(n, 7, nProg)
            .Anagrafica({az.RagSoc1, az.Indirizzo, az.Localita}, 30, rsDeb)
            .Testo(az.Piva, 16, rsDeb)
            .FinoA(120);

        Record r30(QStringLiteral(" 30"), out, tr);
        // Both lines of the name share one field of 90 and neither is mandatory, unlike in the
        // Ri.Ba. record of the same type.
        r30.Numero(n, 7, nProg)
            .Testo(Unisci(f.RagSoc1, f.RagSoc2), 90, QStringLiteral("RAGIONE SOCIALE 2 FORNITORE"))
            .Testo(f.Piva, 16, QStringLiteral("PARTITA IVA FORNITORE"))
            .FinoA(120);

        Record r40(QStringLiteral(" 40"), out, tr);
        Recapito(r40.Numero(n, 7, nProg), f, f.Localita, QStringLiteral("LOCALITA FORNITORE"),
                 QStringLiteral("FORNITORE"), false);

        Record r50(QStringLiteral(" 50"), out, tr);
        r50.Numero(n, 7, nProg).Obbl(v.Descrizione, 80, QStringLiteral("RIFERIMENTI FATTURE")).FinoA(120);

        Record r70(QStringLiteral(" 70"), out, tr);
        // The first FinoA brings the record to 110, which puts the supplier's CIN in column 111.
        r70.Numero(n, 7, nProg)
            .Numero(v.Numero, 15, QStringLiteral("N.INTERNO"))
            .FinoA(110)
            .Obbl(parties::NormalizzaIban(f.Cin), 1, QStringLiteral("CIN FORNITORE"))
            .FinoA(120);

        out.Record << r10.testo() << r16.testo() << r17.testo() << r20.testo() << r30.testo() << r40.testo()
                   << r50.testo() << r70.testo();
        ++out.Disposizioni;
        // Adding whole cents keeps the total free of rounding differences.
        totale += cent;
    }

    out.InizioParti.push_back(out.Tracciato.size());
    out.Record << Coda(d, EstremiBonifici, out, totale, tr);
    return out;
}

// Every record ends with CR and LF, the last one included. The fields hold ASCII characters only,
// so each takes one byte and a record of 120 columns takes 122 with its line end.
QByteArray ContenutoFile(const QStringList& record) {
    QByteArray out;
    for (const QString& r : record) {
        out += platform::toWindows1252(r);
        out += "\r\n";
    }
    return out;
}

// Each entry must start with its five-digit code, because RecordBonifici writes only the first
// five characters of the one chosen.
QStringList CausaliBonifici() {
    return {QStringLiteral("48000 Bonifici generici"), QStringLiteral("27000 emolumenti generici"),
            QStringLiteral("27010 emolumenti -pensione"), QStringLiteral("27020 emolumenti -stipendi"),
            QStringLiteral("48015 per previdenza compl.")};
}

} // namespace bankfiles::cbi
