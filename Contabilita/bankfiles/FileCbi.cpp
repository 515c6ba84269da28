#include "Contabilita/bankfiles/FileCbi.h"

#include "platform/TextCodec.h"

namespace cbi {

namespace {

const QChar Nl(u'\n');

// Controls would break the line structure of the file; characters outside the code page cannot be written.
QString Ammessi(const QString& valore, const QString& etichetta, QStringList& avvisi) {
    QString t = valore;
    bool sostituiti = false;
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127 || (u >= 128 && u < 160))
            c = u' ';
        else if (!platform::fitsWindows1252(QString(c))) {
            c = u'?';
            sostituiti = true;
        }
    }
    if (sostituiti)
        avvisi << QStringLiteral("dato : ") + etichetta + Nl + t + Nl +
                      QStringLiteral(" caratteri non ammessi sostituiti da ?");
    return t;
}

// A record assembled left to right; every appended field goes to the listing when one is kept.
class Record {
public:
    Record(const QString& tipo, QStringList& avvisi, QStringList* tracciato) : avvisi_(avvisi), tracciato_(tracciato) {
        accoda(tipo);
    }
    Record& Testo(const QString& v, int w, const QString& etichetta, bool obbligatorio = false) {
        return accoda(CampoTesto(v, w, etichetta, obbligatorio, avvisi_));
    }
    Record& Obbl(const QString& v, int w, const QString& etichetta) { return Testo(v, w, etichetta, true); }
    Record& Numero(qint64 v, int w, const QString& etichetta, bool segno = false) {
        return accoda(CampoNumerico(v, w, segno, etichetta, avvisi_));
    }
    Record& Letterale(const QString& s) { return accoda(s); }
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
    Record& Data(const QDate& d) {
        return accoda(d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
    }
    // Blanks up to `posizione`; not listed.
    Record& FinoA(int posizione) {
        t_ = CampoTesto(t_, posizione, QStringLiteral("XXX"), true, avvisi_);
        return *this;
    }
    const QString& testo() const { return t_; }

private:
    Record& accoda(const QString& campo) {
        if (tracciato_)
            *tracciato_ << QStringLiteral("%1, %2, ").arg(t_.size() + 1, 3).arg(t_.size() + campo.size(), 3) + campo;
        t_ += campo;
        return *this;
    }
    QString t_;
    QStringList& avvisi_;
    QStringList* tracciato_;
};

QString Unisci(const QString& a, const QString& b) {
    return TogliSpaziFinali(a) + u' ' + b;
}

// Record 40 of both files: the party's address and its bank, labelled for the debtor or the supplier.
void Recapito(Record& r, const ParteCbi& p, const QString& localita, const QString& etichettaLocalita,
              const QString& chi, bool bancaObbligatoria) {
    r.Obbl(p.Indirizzo, 30, QStringLiteral("INDIRIZZO ") + chi)
        .Obbl(p.Cap, 5, QStringLiteral("CAP ") + chi)
        .Obbl(localita, 25, etichettaLocalita)
        .Testo(Unisci(p.Banca, p.Agenzia), 50, QStringLiteral("BANCA E AGENZIA DEL ") + chi, bancaObbligatoria)
        .FinoA(120);
}

// The five parts of an IBAN, each formed as its own field, then the whole of them as one field of 27.
QString Iban(const QString& cinInt, const QString& cin, const QString& abi, const QString& cab, const QString& conto,
             const QStringList& etichette, const QString& etichettaIban, RecordCbi& out) {
    QStringList& av = out.Avvisi;
    const QString parti =
        CampoTesto(cinInt, 4, etichette[0], true, av) + CampoTesto(cin, 1, etichette[1], true, av) +
        CampoTesto(abi, 5, etichette[2], true, av) + CampoTesto(cab, 5, etichette[3], true, av) +
        CampoTesto(conto.trimmed().isEmpty() ? QString() : ContoIban(conto), 12, etichette[4], true, av);
    const QString iban = CampoTesto(parti, 27, etichettaIban, true, av);
    if (!iban.trimmed().isEmpty() && !IbanValido(iban))
        out.Errori << QStringLiteral("dato : ") + etichettaIban + Nl + iban.trimmed() + Nl +
                          QStringLiteral(" non valido (cifre di controllo errate)");
    return iban;
}

// Header and trailer differ between the two files only in type, labels and where the total goes.
struct Estremi {
    QString testa, etichettaAbi, etichettaDitta;
    bool totalePrima; // Ri.Ba.: total in 53-67 and zeros in 68-82; transfers the other way round
};

QString Testa(const DistintaCbi& d, const Estremi& e, QStringList& av, QStringList* tr) {
    Record r(e.testa, av, tr);
    r.Obbl(d.Banca.CodSia, 5, QStringLiteral("CODICE SIA"))
        .Obbl(d.Banca.Abi, 5, e.etichettaAbi)
        .Data(d.DataDistinta)
        .Obbl(d.Ditta.RagSoc1, 20, e.etichettaDitta)
        .Spazi(6)
        .FinoA(113)
        .Letterale(QStringLiteral("E"))
        .Spazi(6);
    return r.testo();
}

QString Coda(const DistintaCbi& d, const Estremi& e, RecordCbi& out, qint64 totale, QStringList* tr) {
    const QString tot = QStringLiteral("IMPORTOTOTALE"), zeri = QStringLiteral("DATO DA RIEMPIRE DI ZERI");
    Record r(QStringLiteral(" EF"), out.Avvisi, tr);
    r.Obbl(d.Banca.CodSia, 5, QStringLiteral("CODICE SIA"))
        .Obbl(d.Banca.Abi, 5, e.etichettaAbi)
        .Data(d.DataDistinta)
        .Obbl(d.Ditta.RagSoc1, 20, e.etichettaDitta)
        .Spazi(6)
        .Numero(out.Disposizioni, 7, QStringLiteral("N.DISPOSIZIONI"))
        .Numero(e.totalePrima ? totale : 0, 15, e.totalePrima ? tot : zeri)
        .Numero(e.totalePrima ? 0 : totale, 15, e.totalePrima ? zeri : tot)
        .Numero(out.Record.size() + 1, 7, QStringLiteral("N.RECORD"))
        .FinoA(113)
        .Letterale(QStringLiteral("E"))
        .Spazi(6);
    out.Totale = Money::fromRaw(totale * (Money::Scale / 100));
    return r.testo();
}

const Estremi EstremiRiba{QStringLiteral(" IB"), QStringLiteral("ABI BANCA PRESENTAZIONE RICEVUTE"),
                          QStringLiteral("RAGIONE SOCIALE CREDITORE"), true};
const Estremi EstremiBonifici{QStringLiteral(" PC"), QStringLiteral("ABI BANCA PRESENTAZIONE BONIFICI"),
                              QStringLiteral("RAGIONE SOCIALE DEBITORE"), false};

} // namespace

QString TogliSpaziFinali(const QString& valore) {
    qsizetype n = valore.size();
    while (n > 0 && valore.at(n - 1) == u' ')
        --n;
    return valore.left(n);
}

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
    const quint64 modulo = valore < 0 ? 0 - static_cast<quint64>(valore) : static_cast<quint64>(valore);
    QString cifre = QString::number(modulo);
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
    return importo.rounded(2).raw() / (Money::Scale / 100);
}

QString ContoIban(const QString& conto) {
    return TogliSpaziFinali(conto).rightJustified(12, u'0');
}

bool IbanValido(const QString& iban) {
    const QString t = iban.trimmed().toUpper();
    if (t.size() < 5 || t.size() > 34 || !t.at(0).isLetter() || !t.at(1).isLetter() || !t.at(2).isDigit() ||
        !t.at(3).isDigit())
        return false;
    const QString giro = t.mid(4) + t.left(4);
    int resto = 0;
    for (QChar c : giro) {
        if (c >= u'0' && c <= u'9')
            resto = (resto * 10 + (c.unicode() - u'0')) % 97;
        else if (c >= u'A' && c <= u'Z')
            resto = (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return false;
    }
    return resto == 1;
}

RecordCbi RecordRiba(const DistintaCbi& d) {
    RecordCbi out;
    QStringList* tr = d.StampoRecord ? &out.Tracciato : nullptr;
    QStringList& av = out.Avvisi;
    const BancaCbi& b = d.Banca;
    const DittaCbi& az = d.Ditta;

    out.InizioParti.push_back(out.Tracciato.size());
    out.Record << Testa(d, EstremiRiba, av, tr);

    qint64 totale = 0;
    for (const VoceCbi& v : d.Voci) {
        if (!v.Trovata) {
            av << QStringLiteral("Manca scadenza");
            continue;
        }
        out.InizioParti.push_back(out.Tracciato.size());
        const int n = v.Posizione;
        const ParteCbi& c = v.Parte;
        const qint64 cent = Centesimi(v.Aperto());
        const QString nRic = QStringLiteral("N.RICEVUTA");

        Record r14(QStringLiteral(" 14"), av, tr);
        r14.Numero(n, 7, nRic)
            .Spazi(12)
            .Data(v.Dt)
            .Letterale(QStringLiteral("30000"))
            .Numero(-cent, 14, QStringLiteral("IMPORTO RICEVUTA"), true)
            .Obbl(b.Abi, 5, QStringLiteral("ABI BANCA PRESENTAZIONE"))
            .Obbl(b.Cab, 5, QStringLiteral("CAB BANCA PRESENTAZIONE"))
            .Obbl(b.ContoCorrente, 12, QStringLiteral("CONTO BANCA PRESENTAZIONE"))
            .Obbl(c.Abi, 5, QStringLiteral("ABI DEBITORE"))
            .Obbl(c.Cab, 5, QStringLiteral("CAB DEBITORE"))
            .Spazi(12)
            .Obbl(b.CodSia, 5, QStringLiteral("CODICE SIA"))
            .Letterale(QStringLiteral("4"))
            .FinoA(113)
            .Spazi(6)
            .Letterale(QStringLiteral("E"));

        const QString rsCred = QStringLiteral("RAG.SOC.CREDITORE");
        Record r20(QStringLiteral(" 20"), av, tr);
        r20.Numero(n, 7, nRic).Anagrafica({az.RagSoc1, az.RagSoc2, az.Indirizzo, az.Localita}, 24, rsCred).FinoA(120);

        Record r30(QStringLiteral(" 30"), av, tr);
        r30.Numero(n, 7, nRic)
            .Obbl(c.RagSoc1, 30, QStringLiteral("RAGIONE SOCIALE 1 DEBITORE"))
            .Testo(c.RagSoc2, 30, QStringLiteral("RAGIONE SOCIALE 2 DEBITORE"))
            .Obbl(c.Piva, 16, QStringLiteral("PARTITA IVA DEBITORE"))
            .FinoA(120);

        Record r40(QStringLiteral(" 40"), av, tr);
        Recapito(r40.Numero(n, 7, nRic), c, Unisci(c.Localita, c.Prov),
                 QStringLiteral("LOCALITA E SIGLA PROVINCIA DEBITORE"), QStringLiteral("DEBITORE"), true);

        Record r50(QStringLiteral(" 50"), av, tr);
        r50.Numero(n, 7, nRic)
            .Obbl(v.Descrizione, 80, QStringLiteral("RIFERIMENTI FATTURE"))
            .Spazi(10)
            .Obbl(az.Piva, 16, QStringLiteral("PARTITA IVA CREDITORE"))
            .FinoA(120);

        Record r51(QStringLiteral(" 51"), av, tr);
        r51.Numero(n, 7, nRic)
            .Numero(v.Numero, 10, QStringLiteral("N.INTERNO"))
            .Obbl(az.RagSoc1, 20, rsCred)
            .FinoA(120);

        Record r70(QStringLiteral(" 70"), av, tr);
        r70.Numero(n, 7, nRic).Numero(v.Numero, 10, QStringLiteral("N.INTERNO")).FinoA(120);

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
    out.Record << Testa(d, EstremiBonifici, av, tr);

    qint64 totale = 0;
    for (const VoceCbi& v : d.Voci) {
        if (!v.Trovata) {
            av << QStringLiteral("Manca scadenza");
            continue;
        }
        out.InizioParti.push_back(out.Tracciato.size());
        const int n = v.Posizione;
        const ParteCbi& f = v.Parte;
        const qint64 cent = Centesimi(v.Aperto());
        const QString nProg = QStringLiteral("N.PROGRESSIVO");

        Record r10(QStringLiteral(" 10"), av, tr);
        r10.Numero(n, 7, nProg)
            .Spazi(6)
            .Data(d.DataScrittura)
            .Obbl(d.DataValuta, 6, QStringLiteral("DATA VALUTA"))
            .Obbl(d.Causale.left(5), 5, QStringLiteral("CAUSALE"))
            .Numero(cent, 14, QStringLiteral("IMPORTO BONIFICO"), true)
            .Obbl(b.Abi, 5, QStringLiteral("ABI BANCA PRESENTAZIONE"))
            .Obbl(b.Cab, 5, QStringLiteral("CAB BANCA PRESENTAZIONE"))
            .Obbl(b.ContoCorrente, 12, QStringLiteral("C/C ORDINANTE"))
            .Obbl(f.Abi, 5, QStringLiteral("ABI FORNITORE"))
            .Obbl(f.Cab, 5, QStringLiteral("CAB FORNITORE"))
            .Obbl(f.ContoBanca, 12, QStringLiteral("CONTO CORRENTE FORNITORE"))
            .Obbl(b.CodSia, 5, QStringLiteral("CODICE SIA"))
            .Letterale(QStringLiteral("4"))
            .FinoA(113)
            .Spazi(6)
            .Letterale(QStringLiteral("E"));

        Record r16(QStringLiteral(" 16"), av, tr);
        r16.Numero(n, 7, nProg)
            .Letterale(
                Iban(b.CinInt, b.Cin, b.Abi, b.Cab, b.ContoCorrente,
                     {QStringLiteral("STATO E CIN INTERNAZIONALE dell'ordinante"), QStringLiteral("CIN dell'ordinante"),
                      QStringLiteral("ABI BANCA PRESENTAZIONE dell'ordinante"),
                      QStringLiteral("CAB BANCA PRESENTAZIONE dell'ordinante"),
                      QStringLiteral("CONTO CORRENTE dell'ordinante")},
                     QStringLiteral("CODICE IBAN  dell'ordinante"), out))
            .FinoA(120);

        Record r17(QStringLiteral(" 17"), av, tr);
        r17.Numero(n, 7, nProg)
            .Letterale(Iban(f.CinInt, f.Cin, f.Abi, f.Cab, f.ContoBanca,
                            {QStringLiteral("STATO E CIN INTERNAZIONALE FORNITORE"), QStringLiteral("CIN FORNITORE"),
                             QStringLiteral("ABI FORNITORE"), QStringLiteral("CAB FORNITORE"),
                             QStringLiteral("CONTO CORRENTE FORNITORE")},
                            QStringLiteral("CODICE IBAN FORNITORE"), out))
            .FinoA(120);

        const QString rsDeb = QStringLiteral("RAG.SOC.DEBITORE");
        Record r20(QStringLiteral(" 20"), av, tr);
        r20.Numero(n, 7, nProg)
            .Anagrafica({az.RagSoc1, az.Indirizzo, az.Localita}, 30, rsDeb)
            .Testo(az.Piva, 16, rsDeb)
            .FinoA(120);

        Record r30(QStringLiteral(" 30"), av, tr);
        r30.Numero(n, 7, nProg)
            .Testo(Unisci(f.RagSoc1, f.RagSoc2), 90, QStringLiteral("RAGIONE SOCIALE 2 FORNITORE"))
            .Testo(f.Piva, 16, QStringLiteral("PARTITA IVA FORNITORE"))
            .FinoA(120);

        Record r40(QStringLiteral(" 40"), av, tr);
        Recapito(r40.Numero(n, 7, nProg), f, f.Localita, QStringLiteral("LOCALITA FORNITORE"),
                 QStringLiteral("FORNITORE"), false);

        Record r50(QStringLiteral(" 50"), av, tr);
        r50.Numero(n, 7, nProg).Obbl(v.Descrizione, 80, QStringLiteral("RIFERIMENTI FATTURE")).FinoA(120);

        Record r70(QStringLiteral(" 70"), av, tr);
        r70.Numero(n, 7, nProg)
            .Numero(v.Numero, 15, QStringLiteral("N.INTERNO"))
            .FinoA(110)
            .Obbl(f.Cin, 1, QStringLiteral("CIN FORNITORE"))
            .FinoA(120);

        out.Record << r10.testo() << r16.testo() << r17.testo() << r20.testo() << r30.testo() << r40.testo()
                   << r50.testo() << r70.testo();
        ++out.Disposizioni;
        totale += cent;
    }

    out.InizioParti.push_back(out.Tracciato.size());
    out.Record << Coda(d, EstremiBonifici, out, totale, tr);
    return out;
}

QByteArray ContenutoFile(const QStringList& record) {
    QByteArray out;
    for (const QString& r : record) {
        out += platform::toWindows1252(r);
        out += "\r\n";
    }
    return out;
}

QStringList CausaliBonifici() {
    return {QStringLiteral("48000 Bonifici generici"), QStringLiteral("27000 emolumenti generici"),
            QStringLiteral("27010 emolumenti -pensione"), QStringLiteral("27020 emolumenti -stipendi"),
            QStringLiteral("48015 per previdenza compl.")};
}

} // namespace cbi
