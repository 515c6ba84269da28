/*
 * Prints a bank slip by weaving the listing of the file's records with readable blocks: header
 * records, slip heading, then each due date's records followed by its block, then the trailer and
 * the total. StampaChiusura adds the closing lines and StampaFile the written file, line by line.
 * All of them share the position and font of `st`, and its field 1, which is overwritten for each
 * value: a ValoreCampo must be followed by its own print before the next one is set.
 */
#include "Contabilita/bankfiles/StampaDistinta.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/parties/CoordinateBancarie.h"

#include "Mpu/Mpu.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QFile>

namespace bankfiles {

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr double FinePagina = 230;

// Data goes through a field, never as the picture itself: a "#" or "$" in a name prints as written.
void Testo(Mpu& st, const QString& testo, double x = 0, double y = 0) {
    // An empty text becomes one blank, as the picture needs at least one character. The picture is
    // as long as the text: "Rossi" prints through "$$$$$".
    st.ValoreCampo(1, testo.isEmpty() ? QStringLiteral(" ") : testo);
    st.MPUVP(QString(std::max<qsizetype>(1, testo.size()), u'$'), x, y);
}

void SeguePagina(Mpu& st) {
    st.MPUVP(QStringLiteral(" segue su pagima successiva"));
    st.NewPage();
    st.MPUVP(QStringLiteral(" "));
}

QString DataBreve(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The listing lines of one part of the file (header, one due date's records, trailer).
void Tracciato(Mpu& st, const cbi::RecordCbi& r, size_t parte) {
    if (parte >= r.InizioParti.size())
        return;
    const qsizetype da = r.InizioParti[parte];
    const qsizetype a = parte + 1 < r.InizioParti.size() ? r.InizioParti[parte + 1] : r.Tracciato.size();
    for (qsizetype i = da; i < a; ++i)
        Testo(st, r.Tracciato.at(i), 1);
}

void Intestazione(Mpu& st, const cbi::DistintaCbi& d, const IntestazioneDistinta& i) {
    const bool riba = i.Tipo == TipoDistinta::Riba;
    const cbi::DittaCbi& az = d.Ditta;
    const cbi::BancaCbi& b = d.Banca;
    st.LpFont(10, QStringLiteral("Arial"));
    Testo(st,
          (riba ? QStringLiteral("DISTINTA ORDINI DI INCASSO RiBa   n. ")
                : QStringLiteral("DISTINTA ORDINI DI BONIFICO   n. ")) +
              QString::number(i.Numero) + QStringLiteral(" del ") + DataBreve(d.DataDistinta) +
              QStringLiteral("  banca ") + b.Cod,
          1);
    st.MPUVP(QStringLiteral(" "), 1);
    st.MPUVP(QStringLiteral("Ordinante"), 1);
    Testo(st, az.RagSoc1 + u' ' + az.RagSoc2, 20);
    Testo(st, az.Indirizzo + u' ' + az.Localita, 20);
    Testo(st, QStringLiteral("partita iva ") + az.Piva, 20);
    Testo(st, QStringLiteral("tel.") + i.Telefono, 20);
    Testo(st, QStringLiteral("codice SIA ") + b.CodSia, 20);
    Testo(st, QStringLiteral("banca  ") + b.Nome + u' ' + i.AgenziaBanca, 20);
    // A missing part leaves the IBAN out altogether.
    const QStringList parti{b.CinInt, b.Cin, b.Abi, b.Cab, b.ContoCorrente};
    const bool completo = std::none_of(parti.begin(), parti.end(), [](const QString& p) { return p.isEmpty(); });
    Testo(st, QStringLiteral("iban ") + (completo ? parti.join(u' ') : QString()), 20);
    if (!riba)
        Testo(st, QStringLiteral("causale ") + i.CausaleBonifici, 20);
    st.MPUVP(QStringLiteral(" "), 1);
    st.MPUVP(QStringLiteral("Disposizioni"), 1);
    // Read once and given to every heading, which puts them on one row. The columns 9, 37 and 170
    // are those Blocco prints its values at, so the two must change together.
    const double y = st.Y();
    st.MPUVP(QStringLiteral("n."), 1, y);
    if (riba)
        st.MPUVP(QStringLiteral("scadenza"), 9, y);
    st.MPUVP(QStringLiteral("coodinate debitore"), 37, y);
    st.MPUVP(QStringLiteral("debitore e riferimenti"), 96, y);
    st.MPUVP(QStringLiteral("      importo"), 170, y);
}

void Blocco(Mpu& st, const cbi::VoceCbi& v, bool riba) {
    const cbi::ParteCbi& p = v.Parte;
    // The outcome of the check is not read here: the block is printed whatever it finds.
    ledger::Creamov::ControllaPartitaIva(p.Piva, ledger::InterlocutoreFinestra(), p.Cod);
    const double y = st.Y();
    Testo(st, QString::number(v.Posizione), 1, y);
    if (riba)
        Testo(st, DataBreve(v.Dt), 9, y);
    Testo(st, parties::IbanDaParti({p.CinInt, p.Cin, p.Abi, p.Cab, p.ContoBanca}), 37, y);
    // The memo below is given no height of its own, so this blank, printed just before it, sets
    // where it starts, beside the row of the due date.
    st.MPUVP(QStringLiteral(" "), 1, y - 4);
    st.LpFont(8, QStringLiteral("Arial"));
    const QStringList debitore{
        p.Cod + u' ' + p.RagSoc1,
        p.RagSoc2,
        p.Indirizzo + u' ' + p.Cap + u' ' + p.Localita + u' ' + p.Prov,
        QStringLiteral("partita iva ") + p.Piva,
        QStringLiteral("banca ") + p.Banca + u' ' + p.Agenzia,
        QStringLiteral("riferimenti ") + v.Descrizione,
    };
    st.ValoreCampo(1, debitore.join(CrLf), true);
    st.MPUVPmemo(QString(82, u'§') + u' ', 96, 0);
    // The memo's height depends on its text, so its end is read here. The amount then goes back up
    // to row `y`, and the blank at `y2` brings the position below the memo again for the next
    // block.
    const double y2 = st.Y();
    st.LpFont(10, QStringLiteral("Arial"));
    // Both kinds present what is still open: a partly paid Ri.Ba. is not collected twice.
    st.ValoreCampo(1, QVariant::fromValue(v.Aperto()));
    st.MPUVP(QStringLiteral(" ###.###.###,### "), 170, y);
    st.MPUVP(QStringLiteral(" "), 37, y2);
    // Tested after the block, which is therefore never split here: one ending at 231 turns the
    // page, one ending at 230 does not.
    if (y2 > FinePagina)
        SeguePagina(st);
}

} // namespace

void StampaDistinta(Mpu& st, const cbi::DistintaCbi& d, const cbi::RecordCbi& r, const IntestazioneDistinta& i) {
    size_t parte = 0;
    Tracciato(st, r, parte++);
    Intestazione(st, d, i);
    for (const cbi::VoceCbi& v : d.Voci) {
        // The skip must choose exactly the entries the file has records for, since `parte`
        // advances only for those printed. With three entries and the second left out, the parts
        // are header 0, first entry 1, third entry 2, trailer 3.
        if (!cbi::NelFile(v, i.Tipo == TipoDistinta::Riba ? cbi::TipoFile::Riba : cbi::TipoFile::Bonifici))
            continue; // no block, and a gap in the numbering
        Tracciato(st, r, parte++);
        Blocco(st, v, i.Tipo == TipoDistinta::Riba);
    }
    Tracciato(st, r, parte);
    // The total comes from the records of the file and is not added up from the blocks printed
    // above.
    st.ValoreCampo(1, QVariant::fromValue(r.Totale));
    st.MPUVP(QStringLiteral("Importo Totale ###.###.###,###"), 1);
}

void StampaChiusura(Mpu& st, TipoDistinta tipo, qint32 articolo, const QString& file) {
    st.MPUVP(QStringLiteral(" "), 1);
    st.MPUVP(QStringLiteral("DISTINTA DEFINITIVA"), 1);
    st.ValoreCampo(1, articolo);
    st.MPUVP(QStringLiteral(" CREATO ARTICOLO CONTABILE ######,"), 1);
    Testo(st,
          (tipo == TipoDistinta::Riba ? QStringLiteral(" MEMORIZZATE RIBA SU FILE ")
                                      : QStringLiteral(" MEMORIZZATI BONIFICI SU FILE ")) +
              file,
          1);
}

bool StampaFile(Mpu& st, const QString& file, QString& errore, const QString& nome) {
    // Read before anything is printed, so a failure leaves the page untouched and gives its reason
    // in `errore`.
    const platform::FileRead f = platform::readFile(file, platform::cap::Text);
    if (!f.ok()) {
        errore = f.error;
        return false;
    }
    const QString testo = platform::fromWindows1252(f.bytes);
    // `nome` changes the heading alone. It lets a file be listed under another name than the one
    // it is read from.
    Testo(st, QStringLiteral("stampa file ") + (nome.isEmpty() ? file : nome));
    // The ruler is 24 groups of 5, 120 characters, with a "|" at every fifth. In a fixed-width
    // font it lets the columns of the record above be counted.
    const QString righello = QStringLiteral("....|").repeated(24);
    for (const QString& riga : Mpu::RigheMultiText(testo)) {
        st.LpFont(6, QStringLiteral("Courier New"));
        Testo(st, u'*' + riga + u'*');
        Testo(st, u'*' + righello + u'*');
        // Checked after the line and its ruler, so that a page change falls between pairs.
        if (st.Y() > FinePagina)
            SeguePagina(st);
    }
    return true;
}

} // namespace bankfiles
