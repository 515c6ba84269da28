#pragma once
// A small chart of accounts and a year of journal entries for the ledger prints: an opening entry, a few hundred
// sales, purchases and cash movements over customers, suppliers and plain accounts, and a closing entry under
// causal "CHI"; the year before holds a few costs and revenues for the comparisons. Amounts vary to the cent.
// Readers parse the printed amounts back and sum the journal with one SQL statement.

#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Contabilita/ledgerprints/Bilanci.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QFile>
#include <QRegularExpression>

namespace ledgerprints_test {

using ledger_test::M;

// The layout templates of the graphic forms into the Ini folder `dir`, as an installation ships them.
inline void copiaModelli(const QString& dir) {
    for (const char* nome : {"KjBV", "KjPatr", "KjConfr", "KjMPC", "KjGio"}) {
        const QString file = QString::fromLatin1(nome) + QStringLiteral(".mod");
        ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + file, dir + u'/' + file)) << nome;
    }
}

class AnnoContabile : public ledger_test::LedgerFixture {
protected:
    static constexpr int kArticoli = 300;

    void SetUp() override {
        LedgerFixture::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        copiaModelli(company.iniDir());
        ge.E().BeginTrans(); // one write for the whole year
        for (const char* sql : {
                 "DELETE FROM Conti",
                 "INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('01', 'Attivita', 1), "
                 "('02', 'Passivita', 1), ('60', 'Costi', 0), ('70', 'Ricavi', 0), ('99', 'Vuoto', 0)",
                 "INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon, ImportoSitAziendale) VALUES "
                 "('01.01', 'Cassa', 'P', 1, 0), ('01.02', 'Crediti v/clienti', 'C', 1, 0), "
                 "('01.03', 'Banca', 'P', 1, 0), ('02.01', 'Debiti v/fornitori', 'F', 1, 0), "
                 "('02.02', 'Capitale', 'P', 1, 0), ('60.01', 'Acquisti', 'P', 0, 0), "
                 "('60.02', 'Spese varie', 'P', 0, 50), ('70.01', 'Vendite', 'P', 0, 0), "
                 "('70.02', 'Ricavi diversi', 'P', 0, 0)",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Rossi Srl', '01.02'), "
                 "('C2', 'Bianchi Spa', '01.02'), ('C3', 'Mai movimentato', '01.02')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F1', 'Carta Spa', '02.01')",
                 "DELETE FROM ContiClientiFornitori",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) SELECT Cod, 'P', Descrizione FROM Conti "
                 "WHERE CFP = 'P' UNION ALL SELECT Cod, 'C', RagSoc1 FROM Clienti UNION ALL SELECT Cod, 'F', RagSoc1 "
                 "FROM Fornitori",
                 "INSERT INTO Causali (Cod, Descrizione) VALUES ('APE', 'Apertura'), ('CHI', 'Chiusura'), "
                 "('V', 'Vendita'), ('A', 'Acquisto')",
             })
            db->Execute(QString::fromLatin1(sql));
        articolo(2024, QDate(2024, 1, 1), {{"APE", "P", "01.01", M("1000"), {}}, {"APE", "P", "02.02", {}, M("1000")}});
        for (int i = 1; i <= kArticoli; ++i) {
            const QDate dt = QDate(2024, 1, 2).addDays((i * 7) % 360);
            const Money x = Money::fromRaw(((i * 37) % 500 + 1) * 10000 + (i * 13) % 100 * 100);
            switch (i % 4) {
            case 0:
                articolo(2024, dt, {{"V", "C", i % 8 ? "C1" : "C2", x, {}}, {"V", "P", "70.01", {}, x}});
                break;
            case 1:
                articolo(2024, dt, {{"A", "P", "60.01", x, {}}, {"A", "F", "F1", {}, x}});
                break;
            case 2:
                articolo(2024, dt, {{"R", "P", "01.01", x, {}}, {"R", "C", "C1", {}, x}});
                break;
            default:
                articolo(2024, dt, {{"A", "P", "60.02", x, {}}, {"A", "P", "01.03", {}, x}});
            }
        }
        articolo(2024, QDate(2024, 12, 31), {{"CHI", "P", "70.01", M("10"), {}}, {"CHI", "P", "01.01", {}, M("10")}});
        // The year before: costs 100 and revenues 400.
        articolo(2023, QDate(2023, 3, 1), {{"A", "P", "60.01", M("100"), {}}, {"A", "P", "01.01", {}, M("100")}});
        articolo(2023, QDate(2023, 3, 2), {{"V", "P", "01.01", M("400"), {}}, {"V", "P", "70.01", {}, M("400")}});
        ge.E().CommitTrans();
    }

    struct Linea {
        const char* causale;
        const char* cfp;
        const char* conto;
        Money dare, avere;
    };
    void articolo(int anno, const QDate& dt, std::initializer_list<Linea> linee) {
        const int num = ++ultimo_[anno];
        db->Execute(
            QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale, Descrizione) VALUES (?, ?, ?, ?, ?)"),
            {anno, num, dt, QString::fromLatin1(linee.begin()->causale), QStringLiteral("articolo")});
        int posi = 0;
        for (const Linea& l : linee)
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, "
                                       "Conto, ImpoDare, ImpoAvere) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {anno, num, ++posi, dt, QString::fromLatin1(l.causale), QStringLiteral("riga"),
                         QString::fromLatin1(l.cfp), QString::fromLatin1(l.conto), QVariant::fromValue(l.dare),
                         QVariant::fromValue(l.avere)});
    }

    // Debit, credit (opening entries left out) and opening balance of the journal, one SQL statement.
    ledgerprints::Somme sommaGiornale(int anno, const QString& condizione = QStringLiteral("1 = 1"),
                                      const QVariantList& p = {}) {
        auto rs = db->OpenRecordSet(
            QStringLiteral("SELECT SUM(CASE WHEN m.Causale IN ('APE', 'APEX') THEN 0 ELSE m.ImpoDare END), "
                           "SUM(CASE WHEN m.Causale IN ('APE', 'APEX') THEN 0 ELSE m.ImpoAvere END), "
                           "SUM(CASE WHEN m.Causale IN ('APE', 'APEX') THEN m.ImpoDare - m.ImpoAvere ELSE 0 END) "
                           "FROM Movimenti m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                           "WHERE a.Anno = ? AND (") +
                condizione + u')',
            QVariantList{anno} + p, true);
        ledgerprints::Somme s;
        s.dare = Money::fromDouble(rs->mFields().Item(0).Value().toDouble()).rounded(2);
        s.avere = Money::fromDouble(rs->mFields().Item(1).Value().toDouble()).rounded(2);
        s.apertura = Money::fromDouble(rs->mFields().Item(2).Value().toDouble()).rounded(2);
        rs->mClose();
        return s;
    }

    ledgerprints::OpzioniBilancio opzioni() const {
        ledgerprints::OpzioniBilancio o;
        o.Anno = 2024;
        o.DaMastro = QStringLiteral("01");
        o.AaMastro = QStringLiteral("99");
        return o;
    }

    // A print job writing `nome`.pdf in the work folder.
    struct Pdf {
        explicit Pdf(AnnoContabile& t, const char* nome, bool orizzontale = false)
            : file(t.company.workDir() + u'/' + QString::fromLatin1(nome) + QStringLiteral(".pdf")), job(file) {
            job.host.dirDitta = t.company.companyDir();
            job.host.dirIni = t.company.programIniDir();
            job.output.choice.orizzontale = orizzontale;
            EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        }
        // Every page's lines, as pdftotext lays them out at `cpi` characters an inch.
        QStringList righe(int cpi = 17) const { return mpu_test::pdfPages(file, 72.0 / cpi).join(u'\n').split(u'\n'); }
        QString file;
        mpu_test::PdfJob job;
    };

    // The amounts printed in a line, in order ("1.234,560" and "-12,000" as the print writes them).
    static std::vector<Money> importi(const QString& riga) { return mpu_test::printedAmounts(riga); }
    // The first line holding `testo`, blanks compared as one (pdftotext spaces words by the font's widths).
    static QString primaRiga(const QStringList& righe, const QString& testo) {
        for (const QString& r : righe)
            if (r.simplified().contains(testo))
                return r;
        return {};
    }

private:
    std::map<int, int> ultimo_;
};

} // namespace ledgerprints_test
