// The stock carry-over of 2024 into 2025 valued three ways against figures worked out by hand, by warehouse; a
// second run for the same year and warehouse replaces the first instead of counting the stock twice; refusals and
// an empty document write nothing.
//
// Stock of 2024: P1 opening 10 at 5.00 (EI), loads 20 at 8.00 and 10 at 9.00 less 10 % (8.10, warehouse M2), unload
// 25: stock 15 (10 in M2), last cost 8.10, average (50 + 160 + 81) / 40 = 7.275. P2 loaded 4 free of charge. P3
// loaded 5 at 12.00 and unloaded 5. P4 unloaded 3 with no load. P5 never moved.
#include "Contabilita/yearend/EsistenzeIniziali.h"
#include "Contabilita/yearend/tests/AnnoFixture.h"
#include "testing/ScriptedDialogs.h"

#include <functional>

namespace {

using namespace yearend;
using yearend_test::AnnoFixture;

// Fixture with the 2024 movements and the helpers shared by the tests below. A case builds a
// request with richiesta, runs it with trasporta, then reads the result back as text through
// documento or tuttoEI.
class Esistenze : public AnnoFixture {
protected:
    // The base SetUp has to come first, because the inserts that follow go through its db.
    void SetUp() override {
        AnnoFixture::SetUp();
        db->Execute(
            QStringLiteral("INSERT OR REPLACE INTO TipiFattureCli (Cod, Descrizione, CFP) VALUES ('EI', 'Esistenze "
                           "iniziali', 'F'), ('CA', 'Carico', 'F'), ('SC', 'Scarico', 'C')"));
        // P5 gets a master record but no movement, so that its absence from the expected documents
        // shows that being a known item is not enough to get a line.
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P1', 'Viti', 'PZ'), "
                                   "('P2', 'Dadi', 'PZ'), ('P3', 'Bulloni', 'KG'), ('P4', 'Rondelle', 'PZ'), "
                                   "('P5', 'Chiodi', 'PZ')"));
        // These eight rows are counted again at the end of the first test, so a row added here
        // changes that figure as well as the hand-worked stock.
        riga("EI", 1, QDate(2024, 1, 1), "P1", 10, 5, 0, "C", "EI", "");
        riga("CA", 1, QDate(2024, 2, 1), "P3", 5, 12, 0, "C", "CA", "");
        riga("CA", 2, QDate(2024, 3, 1), "P1", 20, 8, 0, "C", "CA", "");
        riga("CA", 3, QDate(2024, 6, 1), "P1", 10, 9, 10, "C", "CA", "M2");
        riga("CA", 4, QDate(2024, 7, 1), "P2", 4, 0, 0, "C", "CA", "");
        // The price of 11 on this unload must not reach the valuations: the average stays 291 / 40
        // = 7.275 and the last cost stays 8.10. The same holds for P4, unloaded at 2 and yet
        // expected at cost 0.
        riga("SC", 1, QDate(2024, 9, 1), "P1", 25, 11, 0, "S", "SC", "");
        riga("SC", 2, QDate(2024, 9, 2), "P3", 5, 15, 0, "S", "SC", "");
        riga("SC", 3, QDate(2024, 9, 3), "P4", 3, 2, 0, "S", "SC", "");
    }
    // Writes a document row for 2024, with position fixed at 10. Quantities are passed positive
    // for loads and unloads alike; cs gives the direction, C adding to the stock and S taking from
    // it.
    void riga(const char* tipo, int n, QDate dt, const char* cod, double q, double prezzo, double sc1, const char* cs,
              const char* causale, const char* mag) {
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc, Posi, Dt, CodiceRiga, Quantita, "
                                   "Prezzo, Sc1, Sc2, Sc3, CS, CausaleMag, Mag) VALUES (?, 2024, ?, 10, ?, ?, ?, ?, "
                                   "?, 0, 0, ?, ?, ?)"),
                    {QString::fromLatin1(tipo), n, dt, QString::fromLatin1(cod),
                     QVariant::fromValue(yearend_test::e(q)), QVariant::fromValue(yearend_test::e(prezzo)),
                     QVariant::fromValue(yearend_test::e(sc1)), QString::fromLatin1(cs), QString::fromLatin1(causale),
                     QString::fromLatin1(mag)});
    }
    // The braces fill the request by position, so these values must follow the order of its
    // fields. An empty mag asks for all warehouses together, and ge.dbx as the last value makes
    // the target the same archive that is being closed.
    RichiestaEsistenze richiesta(Valorizzazione v, const char* mag = "") {
        return {ge.Db(QStringLiteral("contabilita")),
                2025,
                QDate(2025, 1, 1),
                QStringLiteral("F001"),
                QString::fromLatin1(mag),
                v,
                ge.dbx};
    }
    // The carry-over as the window runs it, answering the replacement question with `sostituisce`.
    quendal::Esito trasporta(const RichiestaEsistenze& r, bool sostituisce, qint32& n) {
        // The steps stop at the first one that returns an error, since an Esito that tests true is
        // a refusal. n is handed to esegue alone, so after a refusal by controlla or apre it still
        // holds the caller's value.
        EsistenzeIniziali es(ge, r);
        if (auto e = es.controlla())
            return e;
        if (auto e = es.apre())
            return e;
        return es.esegue(sostituisce, n);
    }
    // Amounts are formatted to four decimals in the query so that they can be compared as text.
    // Mag is the last column, so a document for all warehouses gives lines that end in a bare
    // separator.
    QStringList documento(qint32 n) {
        return righe(QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, printf('%.4f', Quantita), "
                                    "printf('%.4f', Prezzo), printf('%.4f', Importo), printf('%.4f', QuantitaA), "
                                    "printf('%.4f', PrezzoA), Mag FROM FattureCli_r WHERE TipoDoc = 'EI' AND Anno = "
                                    "2025 AND NumDoc = ? ORDER BY Posi"),
                     {n});
    }
    // A snapshot to compare before and after a run that must write nothing: the rows of 2025, the
    // headers of any year and the warehouse reasons. The two empty columns in the last SELECT are
    // there because UNION ALL needs the same number of columns in each part.
    QStringList tuttoEI() {
        return righe(QStringLiteral("SELECT TipoDoc, Anno, NumDoc, CodiceRiga, Quantita FROM FattureCli_r WHERE Anno "
                                    "= 2025 UNION ALL SELECT TipoDoc, Anno, NumDoc, Mag, Dt FROM FattureCli UNION "
                                    "ALL SELECT Cod, Descrizione, CS, '', '' FROM CausaliMag"));
    }
};

TEST_F(Esistenze, ThreeValuationsAgainstFiguresWorkedOutByHand) {
    // An item gets a line if it has a stock, even a negative one, or a cost. P3 has stock 0 but
    // cost 12, so it stays in the first two cases; with no valuation it has neither and drops out,
    // and P4 moves up from position 30 + 10 = 40 to 30.
    const struct {
        Valorizzazione v;
        QStringList righe;
    } casi[] = {
        {Valorizzazione::Medio,
         {"10|P1|Viti|PZ|15.0000|7.2750|109.1250|15.0000|7.2750|", "20|P2|Dadi|PZ|4.0000|0.0000|0.0000|4.0000|0.0000|",
          "30|P3|Bulloni|KG|0.0000|12.0000|0.0000|0.0000|12.0000|",
          "40|P4|Rondelle|PZ|-3.0000|0.0000|-0.0000|-3.0000|0.0000|"}},
        {Valorizzazione::Ultimo,
         {"10|P1|Viti|PZ|15.0000|8.1000|121.5000|15.0000|8.1000|", "20|P2|Dadi|PZ|4.0000|0.0000|0.0000|4.0000|0.0000|",
          "30|P3|Bulloni|KG|0.0000|12.0000|0.0000|0.0000|12.0000|",
          "40|P4|Rondelle|PZ|-3.0000|0.0000|-0.0000|-3.0000|0.0000|"}},
        {Valorizzazione::Nessuna,
         {"10|P1|Viti|PZ|15.0000|0.0000|0.0000|15.0000|0.0000|", "20|P2|Dadi|PZ|4.0000|0.0000|0.0000|4.0000|0.0000|",
          "30|P4|Rondelle|PZ|-3.0000|0.0000|-0.0000|-3.0000|0.0000|"}},
    };
    // The three runs share one database. Each one after the first finds the document left by the
    // previous run and replaces it, which is why the number is 1 every time.
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.v));
        qint32 n = 0;
        ASSERT_FALSE(trasporta(richiesta(c.v), true, n));
        EXPECT_EQ(n, 1);
        QStringList attese = c.righe;
        // P4 gives -3 x 0, which in floating point is a negative zero and prints as -0.0000. Both
        // sides are brought to plain zero so that the sign does not decide the test; -3.0000 is
        // not touched.
        for (QString& r : attese)
            r.replace(QStringLiteral("|-0.0000|"), QStringLiteral("|0.0000|"));
        QStringList lette = documento(1);
        for (QString& r : lette)
            r.replace(QStringLiteral("|-0.0000|"), QStringLiteral("|0.0000|"));
        EXPECT_EQ(lette, attese);
    }
    // A single header after three runs also confirms that the replaced documents leave no header
    // behind.
    EXPECT_EQ(righe(QStringLiteral("SELECT NumDoc, date(Dt), CFP, CliFor, NumDocCarico, CausaleMag, CS, Mag FROM "
                                   "FattureCli WHERE Anno = 2025")),
              QStringList{"1|2025-01-01|F|F001|ES.INIZIALE|EI|C|"});
    // DISTINCT folds the rows into one line only if they all agree on these columns, so one
    // expected string checks the whole document.
    EXPECT_EQ(righe(QStringLiteral("SELECT DISTINCT date(Dt), date(DtDocCarico), CFP, CliFor, CausaleMag, CS, "
                                   "date(DtScad) FROM FattureCli_r WHERE Anno = 2025")),
              QStringList{"2025-01-01|2025-01-01|F|F001|EI|C|1980-01-01"});
    // The SetUp of this class adds no warehouse reason, yet the rows written refer to EI, so the
    // reason must be there once the run is over.
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione, CS FROM CausaliMag WHERE Cod = 'EI'")),
              QStringList{"Carico ESISTENZA INIZIALE|C"});
    // The closing year's own figures are untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM FattureCli_r WHERE Anno = 2024")), 8);
}

TEST_F(Esistenze, ASecondRunForTheSameWarehouseReplacesTheFirst) {
    qint32 n = 0;
    // Refusing replacement does not matter while there is nothing to replace. The M2 run that
    // follows passes too, because the document for all warehouses does not count as an earlier one
    // for M2, and it takes number 2.
    ASSERT_FALSE(trasporta(richiesta(Valorizzazione::Medio), false, n));
    ASSERT_FALSE(trasporta(richiesta(Valorizzazione::Medio, "M2"), false, n));
    EXPECT_EQ(n, 2);
    // The quantity is that of M2 but the cost is worked out over all warehouses: 10 x 7.275 =
    // 72.75, where the M2 load alone would give 8.10. P3 never moved in M2 and is still listed, at
    // quantity 0, because it has a cost.
    EXPECT_EQ(documento(2), (QStringList{"10|P1|Viti|PZ|10.0000|7.2750|72.7500|10.0000|7.2750|M2",
                                         "20|P3|Bulloni|KG|0.0000|12.0000|0.0000|0.0000|12.0000|M2"}));

    // The valuation differs from the first run on purpose: the earlier document is still found, so
    // the match does not depend on how it was valued.
    EsistenzeIniziali es(ge, richiesta(Valorizzazione::Ultimo));
    ASSERT_FALSE(es.apre());
    ASSERT_EQ(es.documentoEsistente(), 1);
    EXPECT_EQ(es.domandaSostituzione(1),
              QStringLiteral("sull'anno 2025 esiste già il documento EI N.1 di tutti i magazzini: rifacendo il "
                             "trasporto le esistenze verrebbero contate due volte.\nIl documento verrà eliminato e "
                             "sostituito dal nuovo trasporto: proseguo?"));
    const QStringList prima = tuttoEI();
    // A refused esegue leaves the object usable, and the same one is run again below with consent.
    const auto rifiuto = es.esegue(false, n);
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->messaggio, QStringLiteral("sull'anno 2025 esiste già il documento EI N.1 di tutti i "
                                                 "magazzini: nessun documento è stato creato"));
    EXPECT_EQ(tuttoEI(), prima);
    ASSERT_FALSE(es.esegue(true, n));
    // The replacement takes number 1 again although document 2 exists, so it does not go on to 3.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(es.messaggioFinale(n), QStringLiteral("Creato documento tipo EI N.1 sull'anno 2025"));
    // P1 counted once per warehouse: 15 in all warehouses together, 10 in M2.
    EXPECT_EQ(righe(QStringLiteral("SELECT NumDoc, printf('%.2f', SUM(Quantita)) FROM FattureCli_r WHERE Anno = 2025 "
                                   "AND CodiceRiga = 'P1' GROUP BY NumDoc ORDER BY NumDoc")),
              (QStringList{"1|15.00", "2|10.00"}));
}

// The opening stock of 2025 may be dated on the last day of the closing year, or later in the year it opens.
TEST_F(Esistenze, ADocumentDateOutsideTheTargetYearIsWrittenAsTyped) {
    // The second pass starts with the document of the first still in place and replaces it despite
    // the different date. The year written stays 2025, taken from the request and not from dt.
    for (const QDate dt : {QDate(2024, 12, 31), QDate(2026, 1, 15)}) {
        SCOPED_TRACE(dt.toString(Qt::ISODate).toStdString());
        RichiestaEsistenze r = richiesta(Valorizzazione::Ultimo);
        r.dt = dt;
        qint32 n = 0;
        ASSERT_FALSE(trasporta(r, true, n));
        EXPECT_EQ(n, 1);
        EXPECT_EQ(righe(QStringLiteral("SELECT Anno, date(Dt), date(DtDocCarico) FROM FattureCli WHERE TipoDoc = 'EI' "
                                       "AND NumDoc = 1")),
                  QStringList{QStringLiteral("2025|") + dt.toString(Qt::ISODate) + u'|' + dt.toString(Qt::ISODate)});
        // The sum runs over all the EI rows of 2025, so a first document left behind would make it
        // 30.00.
        EXPECT_EQ(righe(QStringLiteral("SELECT printf('%.2f', SUM(Quantita)) FROM FattureCli_r WHERE Anno = 2025 AND "
                                       "TipoDoc = 'EI' AND CodiceRiga = 'P1'")),
                  QStringList{"15.00"});
    }
}

// A separate archive for the new year: the document is numbered and written there, described as the target knows the
// items; the closing archive is untouched.
TEST_F(Esistenze, IntoAnotherArchiveOnlyTheDocumentIsWrittenThere) {
    QString altro;
    auto target = altroArchivio(altro);
    ASSERT_TRUE(target);
    // The target knows P1 alone, under another description and unit, and already holds an EI
    // document 1 for M2. The request below is for all warehouses, so that document is not replaced
    // and the new one becomes number 2.
    for (const char* sql : {
             "INSERT OR REPLACE INTO TipiFattureCli (Cod, Descrizione) VALUES ('EI', 'Esistenze')",
             "INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P1', 'Viti inox', 'NR')",
             "INSERT INTO FattureCli (TipoDoc, Anno, NumDoc, Mag) VALUES ('EI', 2025, 1, 'M2')",
         })
        target->Execute(QString::fromLatin1(sql));
    const QStringList qui = tuttoEI();
    testing_support::ScriptedDialogs dialogs;

    RichiestaEsistenze r = richiesta(Valorizzazione::Ultimo);
    r.percorso = altro;
    qint32 n = 0;
    ASSERT_FALSE(trasporta(r, true, n));
    EXPECT_EQ(n, 2);
    const auto lette = [&](const char* sql) { return righe(*target, QString::fromLatin1(sql)); };
    // Adding 0 to Importo turns the negative zero of P4 into a plain one before formatting. P2, P3
    // and P4 are unknown to the target and are still written, with description and unit empty.
    EXPECT_EQ(lette("SELECT Posi, CodiceRiga, Descrizione, UM, printf('%.4f', Importo + 0), Mag, CliFor FROM "
                    "FattureCli_r WHERE Anno = 2025 AND TipoDoc = 'EI' AND NumDoc = 2 ORDER BY Posi"),
              (QStringList{"10|P1|Viti inox|NR|121.5000||F001", "20|P2|||0.0000||F001", "30|P3|||0.0000||F001",
                           "40|P4|||0.0000||F001"}));
    EXPECT_EQ(lette("SELECT NumDoc, date(Dt), CliFor, NumDocCarico FROM FattureCli WHERE Anno = 2025 AND NumDoc = 2"),
              QStringList{"2|2025-01-01|F001|ES.INIZIALE"});
    EXPECT_EQ(lette("SELECT Cod, CS FROM CausaliMag"), QStringList{"EI|C"});
    target->mClose();
    EXPECT_EQ(tuttoEI(), qui);
}

TEST_F(Esistenze, RefusalsAndAnEmptyDocumentWriteNothing) {
    const QStringList prima = tuttoEI();
    // The order of the cases matters: the last two change the database and nothing undoes them in
    // the loop. The warehouse case therefore runs with the EI type already deleted, and its
    // message shows that the warehouse is checked before the type.
    const struct {
        const char* caso;
        std::function<void(RichiestaEsistenze&)> prepara;
        const char* messaggio;
    } casi[] = {
        {"no target", [](RichiestaEsistenze& r) { r.percorso.clear(); }, "mancano dati"},
        {"no supplier", [](RichiestaEsistenze& r) { r.fornitore.clear(); },
         "inserire un codice fornitore generico per il trasporto esistenze"},
        {"no date", [](RichiestaEsistenze& r) { r.dt = Globale::Dt010180(); }, "inserire data"},
        {"year out of range", [](RichiestaEsistenze& r) { r.anno = 0; },
         "anno non valido: impostare un anno da 1980 a 2999"},
        {"target year missing",
         [](RichiestaEsistenze& r) {
             r.anno = 2026;
             r.dt = QDate(2026, 1, 1);
         },
         "L'anno 2026 sull'archivio "},
        {"no opening-stock type",
         [this](RichiestaEsistenze&) { db->Execute(QStringLiteral("DELETE FROM TipiFattureCli WHERE Cod = 'EI'")); },
         "non esiste il tipo documento 'EI' per carico esistenza iniziale"},
        {"warehouse required",
         [this](RichiestaEsistenze&) {
             // This setting stays on for the rest of the test, so the requests after the loop have
             // to name a warehouse.
             ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("MagObbligatorio"),
                                           QStringLiteral("1"), ge.dbx);
         },
         "è necessario inserire il codice del magazzino"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        RichiestaEsistenze r = richiesta(Valorizzazione::Medio);
        c.prepara(r);
        qint32 n = 0;
        const auto e = trasporta(r, true, n);
        ASSERT_TRUE(e);
        // A prefix is compared because the message for the missing year goes on after the word
        // archivio. The expected texts are read as UTF-8 for the accented letters.
        EXPECT_TRUE(e->messaggio.startsWith(QString::fromUtf8(c.messaggio))) << e->messaggio.toStdString();
        EXPECT_EQ(tuttoEI(), prima);
    }

    // No item with a stock or a cost: no document at all.
    db->Execute(QStringLiteral(
        "INSERT OR REPLACE INTO TipiFattureCli (Cod, Descrizione, CFP) VALUES ('EI', 'Esistenze', 'F')"));
    // These are rows of 2024, which tuttoEI does not read, so the snapshot taken at the start
    // remains valid.
    db->Execute(QStringLiteral("DELETE FROM FattureCli_r WHERE CodiceRiga IN ('P2', 'P4')"));
    qint32 n = 0;
    // Both choices are needed for an empty document: M9 has no stock, and no valuation means no
    // cost. With an average cost P1 and P3 would be listed at quantity 0.
    const auto vuoto = trasporta(richiesta(Valorizzazione::Nessuna, "M9"), true, n);
    ASSERT_TRUE(vuoto);
    EXPECT_EQ(vuoto->messaggio, QStringLiteral("nessun prodotto ha esistenza o costo da trasportare: nessun documento "
                                               "è stato creato"));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(tuttoEI(), prima);

    // The target's numbering lock not taken: nothing written either.
    db->Execute(QStringLiteral("DELETE FROM INDICI WHERE Tabella = 'FATTURECLI'"));
    // M2 holds 10 of P1, so this run does have a line to write and the refusal comes from the
    // missing INDICI record, not from an empty document.
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("non esiste il record FATTURECLI su tabella INDICI"));
    EXPECT_TRUE(trasporta(richiesta(Valorizzazione::Nessuna, "M2"), true, n));
    EXPECT_EQ(tuttoEI(), prima);
}

} // namespace
