/*
 * Prints a numbered range of stored documents of one type, either all into one job or as one PDF
 * per party to be mailed. Both ways choose documents with the same query and hand them one by one
 * to a StampaDocumento that shares a LavoroCondiviso, so a refused document is skipped and the
 * rest go on. Mailing takes three steps in order: preparaInvii writes the PDFs, riepilogoInvii
 * words the question for the user, and invia sends what was prepared. Refusal texts and the count
 * of printed documents gather in EsitoBlocco.
 */
#include "Contabilita/docprint/StampaInBlocco.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/OutputDialog.h"
#include "platform/Letterale.h"
#include "platform/mail/MailSender.h"

#include <QDir>
#include <QRegularExpression>
#include <map>

namespace docprint {

namespace {

using platform::s;

// Answers the output choice with one PDF file, for the PDFs the batch writes itself; the dialog in place before
// comes back when it goes.
class UscitaSuPdf final : public tamrisk::OutputDialog {
public:
    // Takes the place of the installed dialog from construction to destruction, so objects of this
    // class must be destroyed in the reverse order of their creation. The earlier dialog is only
    // remembered, not owned.
    explicit UscitaSuPdf(const QString& file) : file_(file), prima_(tamrisk::outputDialog()) {
        tamrisk::installOutputDialog(this);
    }
    ~UscitaSuPdf() override { tamrisk::installOutputDialog(prima_); }
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest&) override {
        tamrisk::OutputChoice c;
        c.scelta = 8;
        c.nomePdf = file_;
        return c;
    }

private:
    QString file_;
    tamrisk::OutputDialog* prima_;
};

} // namespace

StampaInBlocco::StampaInBlocco(Globale& ge, Mdb& db, rows::Interlocutore chi)
    : ge_(ge), db_(db), chi_(std::move(chi)) {}

// Proposes the widest selection for the type in the current year. An aggregate query without
// grouping returns a row even when no document matches, with nulls in it: the dates then fall back
// to 1 January 1980 and both numbers become 0.
SelezioneBlocco StampaInBlocco::proposta(const QString& tipo) const {
    SelezioneBlocco sel;
    sel.tipo = tipo;
    const Record r =
        leggeRecord(db_,
                    s("SELECT MIN(Dt) AS DaDt, MAX(Dt) AS AaDt, MIN(NumDoc) AS DaNum, MAX(NumDoc) AS AaNum "
                      "FROM FattureCli WHERE Anno = ? AND TipoDoc = ?"),
                    {ge_.Anno, tipo});
    const QDate vuota(1980, 1, 1);
    sel.daDt = r[s("DaDt")].isNull() ? vuota : r[s("DaDt")].toDate();
    sel.aaDt = r[s("AaDt")].isNull() ? vuota : r[s("AaDt")].toDate();
    sel.daNum = r[s("DaNum")].toInt();
    sel.aaNum = r[s("AaNum")].toInt();
    return sel;
}

// The date and number bounds are inclusive, and a document must satisfy both ranges as well as the
// current year.
std::vector<DocumentoBlocco> StampaInBlocco::documenti(const SelezioneBlocco& sel) const {
    QString sql = s("SELECT NumDoc, CliFor, Dt FROM FattureCli WHERE TipoDoc = ? AND Anno = ? AND Dt >= ? AND Dt <= ? "
                    "AND NumDoc >= ? AND NumDoc <= ?");
    QVariantList par{sel.tipo, ge_.Anno, sel.daDt, sel.aaDt, sel.daNum, sel.aaNum};
    if (!sel.soloCliFor.isEmpty()) {
        sql += s(" AND CliFor = ? ORDER BY CliFor, NumDoc");
        // The party's placeholder comes last in the SQL, so its value must be appended after the
        // six already in the list.
        par << sel.soloCliFor;
    } else {
        sql += s(" ORDER BY NumDoc");
    }
    std::vector<DocumentoBlocco> out;
    auto rs = db_.OpenRecordSet(sql, par, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({rs->value(s("NumDoc")).toInt(), rs->value(s("CliFor")).toString(), rs->value(s("Dt")).toDate()});
    rs->mClose();
    return out;
}

// The job must already be confirmed, and it is still open on return: the caller ends it. One
// StampaDocumento serves the whole loop, so templates, code tables and seller data it has read are
// kept between documents.
EsitoBlocco StampaInBlocco::stampa(Mpu& job, const SelezioneBlocco& sel) {
    EsitoBlocco esito;
    const std::vector<DocumentoBlocco> docs = documenti(sel);
    job.PdfIndice(ge_.RicTabN(db_, s("TipiFattureCli"), s("Cod"), sel.tipo, s("Descrizione")).toString(), true);
    StampaDocumento sd(ge_, db_, chi_);
    LavoroCondiviso lavoro(job);
    QStringList parti;
    for (const DocumentoBlocco& d : docs) {
        // Built anew for each document because the print takes the request by reference and may
        // change its number of copies.
        RichiestaStampa r{
            .tipo = sel.tipo, .numero = d.numero, .anno = ge_.Anno, .copie = sel.copie, .senzaDomande = true};
        lavoro.voceIndice = sel.tipo + QLatin1Char(' ') + QString::number(d.numero) + s(" del ") +
                            d.dt.toString(s("dd/MM/yyyy")) + QLatin1Char(' ') + d.cliFor;
        if (const auto rifiuto = sd.stampa(r, &lavoro)) {
            // An empty text means there was nothing to print, which is not reported as a refusal.
            if (!rifiuto->messaggio.isEmpty())
                esito.rifiuti << rifiuto->messaggio;
            continue;
        }
        ++esito.stampati;
        if (!parti.contains(d.cliFor))
            parti << d.cliFor;
    }
    // One PDF of several parties goes to none of them.
    if (parti.size() > 1 || sel.soloCliFor.isEmpty()) {
        // Done after the loop because printing a document fills in the job's mail fields. Without
        // a party in the selection they are cleared even if all the documents turn out to belong
        // to one party.
        job.setEmailIndirizzo(QString());
        job.setInviaPerEmail(false);
    }
    return esito;
}

// Works in two passes: first the documents are grouped by party, then each party with an address
// gets its own job and PDF. Nothing is mailed here.
std::vector<InvioBlocco> StampaInBlocco::preparaInvii(const SelezioneBlocco& sel, const QString& cartella,
                                                      EsitoBlocco& esito) {
    std::vector<InvioBlocco> invii;
    // Holds positions in invii rather than pointers, which would dangle when the vector grows.
    // Documents 1 of A, 2 of B and 3 of A give A with 1 and 3, then B with 2, in order of first
    // appearance.
    std::map<QString, size_t> perParte;
    const QString tabella =
        ge_.RicTabN(db_, s("TipiFattureCli"), s("Cod"), sel.tipo, s("CFP")).toString() == ledger::kLatoCliente
            ? s("Clienti")
            : s("Fornitori");
    for (const DocumentoBlocco& d : documenti(sel)) {
        auto it = perParte.find(d.cliFor);
        if (it == perParte.end()) {
            const Record parte = leggeRecord(db_, s("SELECT * FROM ") + tabella + s(" WHERE Cod = ?"), {d.cliFor});
            InvioBlocco i;
            i.cliFor = d.cliFor;
            i.ragSoc = parte.testo(s("RagSoc1"));
            i.email = parte.testo(s("EMail")).trimmed();
            it = perParte.emplace(d.cliFor, invii.size()).first;
            invii.push_back(i);
        }
        invii[it->second].numeri.push_back(d.numero);
    }
    std::vector<InvioBlocco> pronti;
    for (InvioBlocco& i : invii) {
        // A party whose record is not found also ends here, since missing columns read as empty
        // text.
        if (i.email.isEmpty()) {
            esito.rifiuti << s("Nessun indirizzo email per ") + i.cliFor + QLatin1Char(' ') + i.ragSoc +
                                 s(": i suoi documenti non sono stati inviati");
            continue;
        }
        QString nome = i.cliFor;
        nome.replace(QRegularExpression(s("[^A-Za-z0-9_-]")), s("_"));
        i.filePdf = QDir(cartella).filePath(sel.tipo + QLatin1Char('_') + nome + s(".pdf"));
        // Must be in place before conferma asks for the output. Being declared before the job, it
        // is also destroyed after it, and the previous dialog returns at the end of each round.
        UscitaSuPdf uscita(i.filePdf);
        windows::LavoroStampa proprio(ge_);
        Mpu& job = proprio.job();
        job.setNonAproPdf(true);
        if (!proprio.conferma({.noVideo = true}))
            continue;
        job.Apri();
        job.PdfIndice(i.ragSoc, true);
        StampaDocumento sd(ge_, db_, chi_);
        // New for each party, as its state belongs to one job: the first document must start on
        // the page already open.
        LavoroCondiviso lavoro(job);
        std::vector<qint32> stampati;
        for (qint32 n : i.numeri) {
            RichiestaStampa r{
                .tipo = sel.tipo, .numero = n, .anno = ge_.Anno, .copie = sel.copie, .senzaDomande = true};
            lavoro.voceIndice = sel.tipo + QLatin1Char(' ') + QString::number(n);
            if (const auto rifiuto = sd.stampa(r, &lavoro)) {
                if (!rifiuto->messaggio.isEmpty())
                    esito.rifiuti << rifiuto->messaggio;
                continue;
            }
            stampati.push_back(n);
            ++esito.stampati;
        }
        // Subject and message are copied while the job is still open, and its own mailing is
        // switched off before EndDoc, leaving the sending to invia.
        const QString oggetto = job.EmailOggetto(), messaggio = job.EmailMessaggio();
        job.setInviaPerEmail(false);
        job.EndDoc();
        if (stampati.empty() || !job.Riuscita())
            continue;
        // Narrowed to what the PDF contains, so that the summary agrees with the attachment: of 5,
        // 6 and 7 with 6 refused, 5 and 7 remain.
        i.numeri = stampati;
        i.oggetto = oggetto;
        i.messaggio = messaggio;
        pronti.push_back(i);
    }
    return pronti;
}

QString StampaInBlocco::riepilogoInvii(const std::vector<InvioBlocco>& invii) {
    QString testo = s("Saranno inviate queste email, ciascuna con i soli documenti del destinatario:\n");
    for (const InvioBlocco& i : invii) {
        QStringList numeri;
        for (qint32 n : i.numeri)
            numeri << QString::number(n);
        testo += QLatin1Char('\n') + i.cliFor + QLatin1Char(' ') + i.ragSoc + s(" <") + i.email + s(">: documenti ") +
                 numeri.join(s(", "));
    }
    return testo + s("\n\nConfermi l'invio?");
}

// A failed message does not stop the following ones; an empty result means that no send reported
// failure. The PDFs must still be at the paths preparaInvii gave them.
QStringList StampaInBlocco::invia(const std::vector<InvioBlocco>& invii, const platform::SmtpServer& server,
                                  const QString& mittente) {
    QStringList errori;
    for (const InvioBlocco& i : invii) {
        platform::MailMessage m;
        m.from = mittente;
        m.to = QStringList{i.email};
        m.subject = i.oggetto;
        m.body = i.messaggio;
        m.attachments = QStringList{i.filePdf};
        // A fresh sender for each message, so lastError speaks of this one alone.
        platform::MailSender sender;
        if (!sender.send(server, m))
            errori << s("Email a ") + i.email + s(" non inviata: ") + sender.lastError();
    }
    return errori;
}

} // namespace docprint
