/*
 * Gives each test a temporary company with its archives open and a second connection, db, for
 * preparing data and reading results. Entries are written straight into the tables by registra,
 * skipping the program's own checks, and the code under test then works on the same archive
 * through ge. Results are read back as single values with valore and importo, or compared as a
 * whole by taking dump before and after a run. SetUp must have succeeded before any helper is
 * called, since they all go through db or ge.
 */
#pragma once
// A company of 2024 (a leap year) with the VAT registers of every kind the settlement meets, and helpers that
// register VAT entries straight into the journal.

#include "Contabilita/vatregisters/Liquidazione.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Money.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QDate>
#include <gtest/gtest.h>
#include <vector>

namespace vatregisters_test {

// The text must be a valid amount, because the parsed result is used without a check.
inline Money euro(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

// One VAT line of an entry. The tax is given and not computed from the code's rate, so a test can
// also register a line whose tax does not match its rate.
struct RigaIva {
    const char* codIva;
    const char* imponibile;
    const char* iva;
};

class FixtureIva : public ::testing::Test {
protected:
    static constexpr int kAnno = 2024;

    FixtureIva() : company(testing_support::TempCompany::Options().inYear(kAnno)) {}

    void SetUp() override {
        // The paths and the year are set before the archives are opened, and db is opened after
        // them through the same engine.
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = kAnno;
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Codes and registers that may already be in the new archive are deleted before being
        // inserted with known values. Codes 22 and 10 have Ventilazione at 1, while 4 and ZCOR
        // have it at 0.
        for (const char* sql : {
                 "DELETE FROM RegistriIva",
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, ContoRicaviCorrisp, CauGiroCorrisp) VALUES "
                 "('A', 'Acquisti', '03', 'IVAA', '', ''), ('C', 'Corrispettivi', '02', 'IVAV', 'RIC', 'GIRO'), "
                 "('V', 'Vendite', '01', 'IVAV', '', '')",
                 "INSERT INTO Conti (Cod, CFP, Descrizione) VALUES ('IVAA', 'P', 'Iva acquisti'), "
                 "('IVAV', 'P', 'Iva vendite'), ('ERARIO', 'P', 'Erario c/iva'), ('INT', 'P', 'Interessi'), "
                 "('RIC', 'P', 'Ricavi'), ('MERCI', 'P', 'Merci')",
                 "INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES ('GIRO', 'Giroconto', 0)",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C01', 'C', 'Rossi Spa'), "
                 "('F01', 'F', 'Bianchi Srl'), ('MERCI', 'P', 'Merci'), ('RIC', 'P', 'Ricavi')",
                 "DELETE FROM CodiciIva WHERE Cod IN ('22', '10', 'ZCOR', '4')",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, Ventilazione) VALUES ('22', 'Iva 22%', 22, 1), "
                 "('10', 'Iva 10%', 10, 1), ('4', 'Iva 4%', 4, 0), ('ZCOR', 'Da ventilare', 0, 0)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // Closes in the reverse order of SetUp: first the extra connection, then the company's
    // archives.
    void TearDown() override {
        db->mClose();
        ge.ChiudeArchiviDitta();
    }

    // A VAT entry numbered `nprot` (also its invoice number): its header, one taxable row per VAT line and the party
    // row, all with the description.
    qint32 registra(const QString& riva, qint32 nprot, const QDate& dt, const QString& conto,
                    const std::vector<RigaIva>& righe, bool ep = false, const QDate& incasso = QDate(1980, 1, 1),
                    const QString& descrizione = {}) {
        const qint32 n =
            valore(QStringLiteral("SELECT COALESCE(MAX(NumDoc), 0) + 1 FROM Articoli WHERE Anno = ?"), {dt.year()})
                .toInt();
        // The kind of party follows from the register: customer for V, supplier for A, and a plain
        // account for any other, as with the takings of C.
        const QString cfp =
            riva == u"V" ? QStringLiteral("C") : (riva == u"A" ? QStringLiteral("F") : QStringLiteral("P"));
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, Ep, DtIncasso, "
                                   "NFat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {dt.year(), n, dt, riva, nprot, cfp, conto, ep ? 1 : 0, incasso, nprot});
        int posi = 0;
        for (const RigaIva& r : righe)
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, TIPORIGA, CFP, Conto, CodIva, "
                                       "Imponibile, Iva, IvaInd, Descrizione) VALUES (?, ?, ?, 3, 'P', 'MERCI', ?, ?, "
                                       "?, 0, ?)"),
                        {dt.year(), n, posi += 100, QString::fromLatin1(r.codIva),
                         QVariant::fromValue(euro(r.imponibile)), QVariant::fromValue(euro(r.iva)), descrizione});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, TIPORIGA, CFP, Conto, Descrizione) "
                                   "VALUES (?, ?, 9900, 5, ?, ?, ?)"),
                    {dt.year(), n, cfp, conto, descrizione});
        return n;
    }

    // The closing entries of the year in place (one closing entry, number 90), and the question every writer of the
    // journal then asks.
    void chiudeAnno() {
        // The year is written out here and in the question below, so a change of kAnno has to be
        // carried to both.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                                   "'2024-12-31', 91)"));
    }
    static QString domandaAnnoChiuso() {
        return QStringLiteral("Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione "
                              "ne cambia i saldi e la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\n"
                              "Registro comunque ?");
    }

    // Every row of every table, in a stable order: what a run that must leave no trace compares.
    QString dump() {
        // Each row becomes one line, the table name followed by its values, each after a bar.
        // Tables go by name and rows by rowid, so two dumps of unchanged data are equal as
        // strings.
        QString out;
        auto tabelle = db->OpenRecordSet(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY "
                           "name"),
            true);
        QStringList nomi;
        for (; !tabelle->Eof(); tabelle->MoveNext())
            nomi << tabelle->mFields().Item(0).Value().toString();
        tabelle->mClose();
        for (const QString& t : nomi) {
            auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY rowid"), true);
            for (; !rs->Eof(); rs->MoveNext()) {
                out += t;
                for (int i = 0; i < rs->mFields().Count(); ++i)
                    out += u'|' + rs->mFields().Item(i).Value().toString();
                out += u'\n';
            }
            rs->mClose();
        }
        return out;
    }

    // Takes the first column of the first row. When no row is found the value is invalid, which
    // toInt() turns into 0.
    QVariant valore(const QString& sql, const QVariantList& par = {}) {
        auto rs = db->OpenRecordSet(sql, par, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }
    // A column may come back as Money or as a plain number, and both end up as Money. A missing
    // row gives zero, so a test that must tell the two apart has to use valore.
    Money importo(const QString& sql, const QVariantList& par = {}) {
        const QVariant v = valore(sql, par);
        return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
    }

    // The first page of the next final print under that key.
    int pagina(const QString& chiave) { return vatregisters::PaginaRegistro(ge, *db, chiave); }

    // Members are destroyed from the last to the first: db goes before the ge whose engine opened
    // it, and the temporary company goes after both.
    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

} // namespace vatregisters_test
