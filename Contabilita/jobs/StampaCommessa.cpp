/*
 * Lays out two prints through Mpu: the print of one job, and a list of the journal rows attributed
 * to jobs over a period. The job print reads its settings, a model file, the job record, the
 * summary and the invoice rows, then writes every copy from that data. Pagine holds the vertical
 * position and page number, and the section functions share that state, so each one starts where
 * the one before stopped. Within a row the code goes out before the description and the figures
 * after it. The journal list instead writes text lines by pattern.
 */
#include "Contabilita/jobs/StampaCommessa.h"

#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/shell/FileCartella.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/common/Tipi.h"
#include "platform/IniFile.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <functional>

namespace jobs {

namespace {

using platform::s;

const QString kConfig = QStringLiteral("config");

Money soldi(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

// Prints nothing for an invalid date and also for Globale::Dt010180(), which is treated here as no
// date.
QString data(const QDate& d) {
    return d.isValid() && d != Globale::Dt010180() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString data(const QVariant& v) {
    return data(v.toDate());
}

double numero(const QString& testo) {
    return testo.trimmed().section(u' ', 0, 0).toDouble();
}

// One copy of the job print being laid out: the row position, the page counter, the header and the page breaks.
class Pagine {
public:
    // imp and commessa are kept by reference and must outlive this object. The customer is read
    // once here because the header is printed again on each page. A personal layout leaves logo
    // and number masks empty.
    Pagine(Globale& ge, Mdb& db, Mpu& job, const ImpostazioniStampaCommessa& imp, const docprint::Record& commessa,
           const QDate& dal, const QDate& al)
        : ge_(ge), db_(db), job_(job), imp_(imp), commessa_(commessa), dal_(dal), al_(al) {
        if (!imp.personale) {
            logo_ = orders::FileLogo(ge, imp.logo);
            const items::Maschere m = items::SettaMaschere(ge);
            mascheraQ_ = m.Quantita;
            mascheraP_ = m.Prezzo;
        }
        cliente_ = docprint::leggeRecord(db, s("SELECT * FROM Clienti WHERE Cod = ?"), {commessa.testo(s("Cliente"))});
    }

    // Starts a copy. The counter goes back to 0 because intestazione adds 1, so each copy begins
    // at page 1. It opens no page: the caller must have done so.
    void inizia() {
        pagina_ = 0;
        intestazione();
        y_ = job_.R_yInizio();
    }
    void rigaSuccessiva(double quanto = 1) { y_ += job_.R_Interlinea() * quanto; }
    // Call it before writing a row. A row may start no lower than one line above R_yFine; past
    // that, the current line takes the continuation text and the row moves to a new page. With an
    // end at 270 and a line of 5, y 265 still prints and 266 breaks.
    void controllaPagina() {
        if (y_ <= job_.R_yFine() - job_.R_Interlinea())
            return;
        job_.Modello_StCampo(s("R_DESCRIZIONE"), job_.R_SeguePag(), y_);
        job_.NewPage();
        intestazione();
        y_ = job_.R_yInizio();
    }
    void separatore() { job_.Linea(1, y_, 197, y_, QString(), 0, 0.1, 2); }
    // A separator on a row of its own.
    void separa() {
        controllaPagina();
        separatore();
        rigaSuccessiva();
    }
    // Writes a row field at the current position. The mask depends on the exact name, case
    // included: R_Quantita and R_Prezzo get one, R_Importo and the rest do not.
    void campo(const char* nome, const QVariant& v) {
        QString maschera;
        if (qstrcmp(nome, "R_Quantita") == 0)
            maschera = mascheraQ_;
        else if (qstrcmp(nome, "R_Prezzo") == 0)
            maschera = mascheraP_;
        job_.Modello_StCampo(s(nome), v, y_, false, maschera);
    }
    // Every line of the text, one row position each, the page checked between lines; y stays on the last.
    void descrizione(const QString& testo) {
        // Staying on the last line lets the figures written next stand beside the end of the text.
        // Three lines from y 100 with a step of 5 print at 100, 105 and 110, the figures at 110,
        // and the caller's rigaSuccessiva then moves to 115. If the text crosses a page, the
        // figures follow it to the new one.
        const QStringList linee = Mpu::RigheMultiText(testo);
        for (int i = 0; i < linee.size(); ++i) {
            if (i > 0) {
                rigaSuccessiva();
                controllaPagina();
            }
            job_.Modello_StCampo(s("R_DESCRIZIONE"), linee[i], y_);
        }
    }
    void intestazioneSezione(const QString& testo) {
        job_.Modello_StCampo(s("R_DESCRIZIONE"), testo, y_);
        rigaSuccessiva(1.5);
    }

private:
    // Prints frames, header fields and page number on the current page, and counts the page. It
    // leaves y_ alone: inizia and controllaPagina set it afterwards.
    void intestazione() {
        if (imp_.personale) {
            job_.Modello_StImmaginiCornici();
        } else {
            if (!logo_.isEmpty())
                job_.StampaImmagine(logo_, 0, 0, 198, 45);
            job_.Modello_StImmaginiCornici(true);
        }
        ++pagina_;
        const docprint::Record& c = commessa_;
        const QString stato = c.testo(s("Stato"));
        // Hides the member of the same name: header fields pass 0 instead of y_ and no mask. righe
        // is true only for DESCRINT, NOTE and DESCRFATT.
        const auto campo = [&](const char* nome, const QVariant& v, bool righe = false) {
            job_.Modello_StCampo(s(nome), v, 0, righe);
        };
        campo("Dtstampa", data(QDate::currentDate()));
        // Numbers past five digits print whole.
        campo("NumDoc", QString::number(c[s("NumDoc")].toLongLong()).rightJustified(5, u'0'));
        campo("Dt", data(c[s("Dt")]));
        campo("Stato",
              stato + u' ' + ge_.RicTabN(db_, s("StatoCommesse"), s("Cod"), stato, s("Descrizione")).toString());
        campo("Pag", QString::number(pagina_));
        campo("RIFINT", c.testo(s("RifInt")));
        campo("SNMOD", c.testo(s("SNmod")));
        campo("DESCRINT", c.testo(s("DescrInt")), true);
        campo("NOTE", c.testo(s("Note")), true);
        campo("DTCONS", data(c[s("DtCons")]));
        campo("CLIENTE", c.testo(s("Cliente")));
        campo("ragsoc1", cliente_.testo(s("RagSoc1")));
        campo("ragsoc2", cliente_.testo(s("RagSoc2")));
        campo("indirizzo", cliente_.testo(s("Indirizzo")));
        campo("Localita",
              cliente_.testo(s("Cap")) + u' ' + cliente_.testo(s("Localita")) + u' ' + cliente_.testo(s("Prov")));
        campo("DESCRFATT", c.testo(s("DescrFatt")), true);
        campo("RIFERIM", c.testo(s("Riferim")));
        campo("Q", QVariant::fromValue(c.importo(s("Q"))));
        campo("PREZZO", QVariant::fromValue(c.importo(s("Prezzo"))));
        campo("movimentazione", s("Movimentazione dal ") + data(dal_) + s(" al ") + data(al_));
    }

    Globale& ge_;
    Mdb& db_;
    Mpu& job_;
    const ImpostazioniStampaCommessa& imp_;
    const docprint::Record& commessa_;
    docprint::Record cliente_;
    QDate dal_, al_;
    QString logo_, mascheraQ_, mascheraP_;
    int pagina_ = 0;
    double y_ = 0;
};

using Genere = RigaMovimento::Genere;

// A job row's figures: kind, unit, quantity, cost and amount.
void cifre(Pagine& p, const QString& tipo, const QString& um, const RigaMovimento& m) {
    // Does not move down: call it after descrizione and before rigaSuccessiva. The unit is a
    // parameter because plan rows use um and their documents umDocumento.
    p.campo("R_TIPO", tipo);
    p.campo("R_UM", um);
    p.campo("R_Quantita", QVariant::fromValue(m.Quantita));
    p.campo("R_Prezzo", QVariant::fromValue(m.Costo));
    p.campo("R_Importo", QVariant::fromValue(m.Importo));
}

QString utilizzo(const RigaMovimento& m) {
    return m.Ut ? s("Tot.Util.") : s("Util");
}

// A: the plan, each row with its orders, arrivals and usages, then a separator.
void sezionePiano(Pagine& p, const RiepilogoCommessa& r) {
    QString codicePiano;
    // Repeats the item code on a linked row only if it differs from the plan row's, ignoring case:
    // under AB12 a movement of ab12 leaves the column blank, one of XY9 prints it.
    const auto altroCodice = [&](const RigaMovimento& m) {
        if (m.CodiceRiga.compare(codicePiano, Qt::CaseInsensitive) != 0)
            p.campo("R_CodiceRiga", m.CodiceRiga);
    };
    bool primaRiga = true;
    // Relies on the order of the summary: a plan row comes first and its orders, arrivals and
    // usages follow, so codicePiano is right for them.
    for (const RigaMovimento& m : r.righe) {
        if (m.fuoriPreventivo || m.genere == Genere::Contabile)
            continue;
        switch (m.genere) {
        case Genere::Previsione:
            // The line is drawn before each plan row but the first, and the one after the loop
            // closes the last group. Three plan rows give two lines here and one there; none gives
            // no line.
            if (!primaRiga)
                p.separa();
            primaRiga = false;
            codicePiano = m.CodiceRiga;
            p.controllaPagina();
            p.campo("R_POSI", m.Posi);
            p.campo("R_CodiceRiga", m.CodiceRiga);
            p.descrizione(m.Descrizione);
            cifre(p, s("Prev"), m.um, m);
            break;
        case Genere::Ordine:
            p.controllaPagina();
            altroCodice(m);
            p.descrizione(s("n.ord.") + QString::number(m.NumDoc) + s(" del ") + data(m.Dt) + s(" dt.cons.prev.") +
                          data(m.DtCons) + u' ' + m.fornitore);
            cifre(p, s("Ord"), m.umDocumento, m);
            break;
        case Genere::Arrivo:
        case Genere::Utilizzo:
            p.controllaPagina();
            altroCodice(m);
            p.descrizione(m.Descrizione);
            cifre(p, m.genere == Genere::Arrivo ? s("Arr") : utilizzo(m), m.umDocumento, m);
            break;
        default:
            // Headings and separators of the summary are skipped. This continue goes on with the
            // for loop, past the rigaSuccessiva below, so they leave no blank row.
            continue;
        }
        p.rigaSuccessiva();
    }
    if (!primaRiga)
        p.separa();
}

// B: movements outside the plan, under a heading printed in any case.
void sezioneFuoriPreventivo(Pagine& p, const RiepilogoCommessa& r) {
    p.controllaPagina();
    p.intestazioneSezione(s("                   Movimenti fuori preventivo"));
    for (const RigaMovimento& m : r.righe) {
        if (!m.fuoriPreventivo)
            continue;
        p.controllaPagina();
        p.campo("R_POSI", s("FP"));
        p.campo("R_CodiceRiga", m.CodiceRiga);
        p.descrizione(m.Descrizione);
        cifre(p, m.genere == Genere::Arrivo ? s("Arr") : utilizzo(m), m.um, m);
        p.rigaSuccessiva();
        p.separa();
    }
}

// C and D: journal rows by side; a side without rows prints nothing.
void sezioniContabili(Pagine& p, const RiepilogoCommessa& r) {
    for (const bool avere : {false, true}) {
        bool intestata = false;
        for (const RigaMovimento& m : r.righe) {
            if (m.genere != Genere::Contabile || m.avere != avere)
                continue;
            if (!intestata) {
                p.separa();
                p.controllaPagina();
                p.intestazioneSezione(avere ? s("                   Registraz.contabili in Avere")
                                            : s("                   Registraz.contabili in Dare"));
                intestata = true;
            }
            p.controllaPagina();
            p.campo("R_POSI", s(" "));
            // For journal rows OrdArrUt holds the account code, which takes the place of the item
            // code.
            p.campo("R_CodiceRiga", m.OrdArrUt);
            p.descrizione(m.Descrizione);
            p.campo("R_TIPO", s("    "));
            p.campo("R_Importo", QVariant::fromValue(m.Importo));
            p.rigaSuccessiva();
            p.separa();
        }
    }
}

// E: the six totals.
void sezioneTotali(Pagine& p, const TotaliCommessa& t) {
    p.separa();
    // The page is checked before each total, so the block may run over to a new page. FattVend and
    // FattAcq are not printed here.
    for (const auto& [etichetta, totale] : {std::pair{"                   Importo Totale Previsto", t.Previsione},
                                            std::pair{"                   Importo Totale Ordinato", t.Ordinato},
                                            std::pair{"                   Importo Totale Arrivato", t.Arrivato},
                                            std::pair{"                   Importo Totale Utilizzato", t.Utilizzato},
                                            std::pair{"Totale registraz.contabili in Dare", t.Dare},
                                            std::pair{"Totale registraz.contabili in Avere", t.Avere}}) {
        p.controllaPagina();
        p.campo("R_DESCRIZIONE", s(etichetta));
        p.campo("R_Importo", QVariant::fromValue(totale));
        p.rigaSuccessiva();
    }
}

// F: the rows invoicing the job, whatever their date.
void sezioneFatture(Pagine& p, const std::vector<RigaFatturata>& fatture,
                    const std::function<QString(const QString& cliFor)>& ragSoc) {
    if (fatture.empty())
        return;
    p.separa();
    p.controllaPagina();
    p.intestazioneSezione(s("                   Fatture emesse a cliente  "));
    for (const RigaFatturata& f : fatture) {
        p.controllaPagina();
        p.campo("R_POSI", s(" "));
        p.campo("R_CodiceRiga", f.CodiceRiga);
        // The line break puts the document reference on a line of its own, after the row's text;
        // the figures below therefore stand beside the reference.
        p.descrizione(f.Descrizione + s("\r\ntipo/doc.") + f.TipoDoc + u'/' + QString::number(f.NumDoc) + s(" del ") +
                      data(f.Dt) + u' ' + ragSoc(f.CliFor));
        p.campo("R_TIPO", s("    "));
        p.campo("R_UM", f.UM);
        p.campo("R_Quantita", QVariant::fromValue(f.Quantita));
        // The unit price is worked out, as RigaFatturata has none: 100 over a quantity of 4 prints
        // 25. A zero quantity prints a price of zero and avoids the division.
        p.campo("R_Prezzo", QVariant::fromValue(f.Quantita.isZero() ? Money() : f.Importo.dividedBy(f.Quantita)));
        p.campo("R_Importo", QVariant::fromValue(f.Importo));
        p.rigaSuccessiva();
        p.separa();
    }
}

// One copy: sections A to F.
void stampaCopia(Pagine& p, const RiepilogoCommessa& r, const std::vector<RigaFatturata>& fatture,
                 const std::function<QString(const QString& cliFor)>& ragSoc) {
    p.inizia();
    sezionePiano(p, r);
    sezioneFuoriPreventivo(p, r);
    sezioniContabili(p, r);
    sezioneTotali(p, r.totali);
    sezioneFatture(p, fatture, ragSoc);
}

} // namespace

// ---- settings

ImpostazioniStampaCommessa ImpostazioniStampaCommessa::leggi(Globale& ge) {
    const platform::IniFile ini(ge.dbx);
    const auto valore = [&](const char* chiave) { return ini.read(kConfig, s(chiave)); };
    ImpostazioniStampaCommessa i;
    i.logo = valore("LogoCommesse");
    i.personale = paymentterms::NumeroIniziale(valore("CommesseTracciatoPersonal")) != 0;
    i.xTar = numero(valore("CommessexTar"));
    i.yTar = numero(valore("CommesseyTar"));
    i.modulo = valore("CommesseModulo");
    i.tipo = valore("CommesseTipo");
    return i;
}

bool ImpostazioniStampaCommessa::scrivi(Globale& ge) const {
    platform::IniFile ini(ge.dbx);
    // Up to 15 significant digits with a point as decimal sign in any locale, the form numero
    // reads back: 12.5 is stored as 12.5.
    const auto cifra = [](double v) { return QString::number(v, 'g', 15); };
    bool ok = ini.write(kConfig, s("LogoCommesse"), logo);
    // write stands before && ok because the other way round a first failure would skip the
    // remaining keys. All six are attempted, and the result is true only if each succeeded.
    ok = ini.write(kConfig, s("CommesseTipo"), tipo) && ok;
    ok = ini.write(kConfig, s("CommesseTracciatoPersonal"), personale ? s("1") : s("0")) && ok;
    ok = ini.write(kConfig, s("Commessextar"), cifra(xTar)) && ok;
    ok = ini.write(kConfig, s("Commesseytar"), cifra(yTar)) && ok;
    return ini.write(kConfig, s("CommesseModulo"), modulo) && ok;
}

// ---- the job print

quendal::Esito StampaCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al, int copie,
                              TotaliStampaCommessa* totali) {
    const ImpostazioniStampaCommessa imp = ImpostazioniStampaCommessa::leggi(ge);
    windows::LavoroStampa lavoro(ge);
    Mpu& job = lavoro.job();
    // Cancelling gives a refusal with no message, so the caller has nothing to show.
    if (!lavoro.conferma({.noVideo = true}))
        return quendal::Rifiuto{};
    const QString cartellaIni = ge.DirIni + QStringLiteral("/Ini");
    const QString nomeModello = (imp.personale ? imp.modulo.trimmed() : s("KjComm")) + QStringLiteral(".mod");
    const QString file = shell::FileNellaCartella(cartellaIni, nomeModello);
    if (file.isEmpty() || !job.Modello_LeggeFileTxt(file)) {
        job.EndDoc();
        return quendal::Rifiuto{QStringLiteral("Commessa ") + QString::number(numero) +
                                QStringLiteral(" non stampata: il modello di stampa ") + nomeModello +
                                QStringLiteral(" non si trova o non si legge nella cartella ") +
                                QDir::toNativeSeparators(cartellaIni)};
    }
    const docprint::Record commessa = docprint::leggeRecord(db, s("SELECT * FROM Commesse WHERE NumDoc = ?"), {numero});
    if (commessa.vuoto()) {
        job.EndDoc();
        return quendal::Rifiuto{};
    }
    job.setNumerazionePagine(false);
    job.setSaltoPagina(false); // the rows area decides where a page ends
    job.Apri(imp.personale ? 0 : imp.xTar, imp.personale ? 0 : imp.yTar);
    job.setMargineInferiore(0);

    platform::WaitCursor attesa;
    // Both reads happen once, before the copies, so all copies carry the same figures and so do
    // the totals handed back.
    const RiepilogoCommessa r = riepilogoCommessa(ge, db, numero, dal, al, ModoContabile::PerSezione);
    const std::vector<RigaFatturata> fatture = righeFatturate(db, numero);
    const auto ragSoc = [&](const QString& cliFor) {
        return ge.RicTabN(db, s("Clienti"), s("Cod"), cliFor, s("RagSoc1")).toString();
    };
    Pagine pagine(ge, db, job, imp, commessa, dal, al);
    for (int copia = 1; copia <= copie; ++copia) {
        stampaCopia(pagine, r, fatture, ragSoc);
        // New page between copies, not after the last: three copies give two calls. A count of 0
        // or less prints no copy, though the job is opened and closed.
        if (copia < copie)
            job.NewPage();
    }
    job.EndDoc();
    if (totali) {
        const TotaliCommessa& t = r.totali;
        *totali = {t.Previsione, t.Ordinato, t.Arrivato, t.Utilizzato, t.Dare, t.Avere};
    }
    return std::nullopt;
}

// ---- journal rows attributed to jobs

std::optional<int> StampaRegistrazioniCommesse(Globale& ge, Mdb& db, const QDate& dal, const QDate& al,
                                               ModoContabile modo) {
    windows::LavoroStampa lavoro(ge);
    Mpu& job = lavoro.job();
    // nullopt means the user gave up; a finished list returns its row count, which may be 0.
    if (!lavoro.conferma())
        return std::nullopt;
    platform::WaitCursor attesa;
    job.LpFont(17);
    job.Apri(0, 0);
    const QString separatore(121, u'-');
    job.ValoreCampo(1, ge.DittaCorrente);
    job.ValoreCampo(2, QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    job.MPUVP(s("REGISTRAZIONI CONTABILI ATTRIBUITE ALLE COMMESSE - ") + QString(30, u'$') + u' ' + QString(8, u'$') +
              s("  "));
    job.MPUVP(separatore);
    // Four fields, filled by number below: job in 11 characters, reference in 40, description in
    // 45, then the amount. The § run takes the three-line description, and the row goes out with
    // MPUVPmemo.
    const QString riga = s("    ") + QString(11, u'$') + u' ' + QString(40, u'$') + u' ' + QString(45, QChar(u'§')) +
                         s(" ##.###.###,### ");

    // One block of the list. condizione is added to the WHERE clause and valori fills its
    // placeholders, so their number must match.
    struct Sezione {
        const char* intestazione;
        QString condizione;
        QVariantList valori;
        std::function<Money(const Money&, const Money&)> importo;
    };
    const auto dare = [](const Money& d, const Money&) { return d; };
    const auto avere = [](const Money&, const Money& a) { return a; };
    const auto somma = [](const Money& d, const Money& a) { return d + a; };
    std::vector<Sezione> sezioni;
    if (modo == ModoContabile::PerSezione) {
        sezioni = {{"Registraz.contabili in Dare", s(" AND m.ImpoDare <> 0"), {}, dare},
                   {"Registraz.contabili non iva in Avere", s(" AND m.ImpoAvere <> 0"), {}, avere}};
    } else {
        // For invoice rows somma gives the amount whichever side it was posted on: debit 0 and
        // credit 500 give 500.
        const QString fattura = s(" AND IFNULL(a.Riva, '') <> '' AND m.TipoRiga = 5 AND m.CFP = ?");
        sezioni = {{"Fatt.attive registrate in contabilità", fattura, {s("C")}, somma},
                   {"Fatt.passive registrate in contabilità", fattura, {s("F")}, somma},
                   {"Registraz.contabili non iva in Dare", s(" AND m.TipoRiga = 0 AND m.ImpoDare <> 0"), {}, dare},
                   {"Registraz.contabili non iva in Avere", s(" AND m.TipoRiga = 0 AND m.ImpoAvere <> 0"), {}, avere}};
    }
    // Dates are stored as text, some with a time: the range ends before the day after `al`.
    const QString da = (dal.isValid() ? dal : Globale::Dt010180()).toString(Qt::ISODate);
    // An entry stored with a time on the last day sorts after the bare date, so comparing with al
    // itself would lose it. An invalid al leaves the range practically open.
    const QString dopo = (al.isValid() ? al.addDays(1) : QDate(9999, 12, 31)).toString(Qt::ISODate);
    int stampate = 0;
    for (const Sezione& sez : sezioni) {
        QVariantList parametri{da, dopo};
        parametri += sez.valori;
        // The dates are bound first because their placeholders come before those of condizione.
        // The test on a.Dt also drops rows whose entry is not found, despite the LEFT JOIN, since
        // a null date fails it.
        auto rs = db.OpenRecordSet(
            s("SELECT m.Commessa, m.NumDoc, m.Anno, m.Posi, m.Descrizione, m.ImpoDare, m.ImpoAvere, m.Causale, "
              "m.Conto, m.CFP, m.ContoControp, m.CFPControp, a.NProt, a.Riva, a.Dt AS DtArticolo FROM Movimenti m "
              "LEFT JOIN Articoli a ON m.NumDoc = a.NumDoc AND m.Anno = a.Anno WHERE m.Commessa <> 0 AND a.Dt >= ? "
              "AND a.Dt < ?") +
                sez.condizione + s(" ORDER BY a.Dt, a.NProt, m.Anno, m.NumDoc, m.Posi"),
            parametri, true);
        if (!rs->Eof())
            job.MPUVP(s(sez.intestazione));
        for (; !rs->Eof(); rs->MoveNext()) {
            // The protocol is printed only for entries with Riva filled: "prot.15 art.230" against
            // "art.230" alone.
            const QString riva = rs->value(s("Riva")).toString();
            QString riferimento;
            if (!riva.isEmpty())
                riferimento = s(" prot.") + QString::number(rs->value(s("NProt")).toInt());
            riferimento += s(" art.") + QString::number(rs->value(s("NumDoc")).toInt()) + s(" del ") +
                           data(rs->value(s("DtArticolo")));
            job.ValoreCampo(1, s("comm. ") + QString::number(rs->value(s("Commessa")).toInt()));
            job.ValoreCampo(2, riferimento);
            job.ValoreCampo(3, DescriveRegistrazioneCommessa(ge, db, *rs, true), true);
            job.ValoreCampo(
                4, QVariant::fromValue(sez.importo(soldi(rs->value(s("ImpoDare"))), soldi(rs->value(s("ImpoAvere"))))));
            job.MPUVPmemo(riga);
            // Counts printed rows, so a row with both a debit and a credit, listed in two
            // sections, counts twice.
            ++stampate;
        }
        rs->mClose();
    }
    job.MPUVP(separatore);
    job.EndDoc();
    return stampate;
}

} // namespace jobs
