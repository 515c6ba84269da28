// Lot balances over several loads, the barcode readers' lot check and the lot picker's confirmation.
#include "Contabilita/documents/Lotti.h"

#include "Contabilita/doclists/SituazioneProdotti.h"
#include "Contabilita/documents/tests/DittaDocumenti.h"

#include <gtest/gtest.h>

namespace {

using documents::SaldoLotto;
using documents_test::m;

class Lotti : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P1', 'Farina', 'kg'), ('P2', 'Zucchero', 'kg')",
            // Two loads of P1 share the lot text L1; L2 expires; the opening stock and a row without identity are
            // never lots; P2 has a load in warehouse M2.
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Mag, Lotto, "
            "NL1, DtScad) VALUES "
            "('DF', 1, 2024, '2024-02-01', 100, 'P1', 10, 'C', 'F', 'M1', 'L1', 1, '1980-01-01'), "
            "('DF', 2, 2024, '2024-03-01', 100, 'P1', 5, 'C', 'F', 'M1', 'L1', 2, '1980-01-01'), "
            "('DF', 2, 2024, '2024-03-01', 200, 'P1', 4, 'C', 'F', 'M2', 'L2', 3, '2025-06-30'), "
            "('EI', 1, 2024, '2024-01-01', 100, 'P1', 99, 'C', 'C', 'M1', 'L1', 4, '1980-01-01'), "
            "('DF', 3, 2024, '2024-03-02', 100, 'P1', 50, 'C', 'F', 'M1', 'L3', 0, '1980-01-01')",
            // 7 of the first L1 are gone, 2 of them on a row under another item code: every row naming the lot
            // draws on it.
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, NL2) VALUES "
            "('DT', 1, 2023, '2023-04-01', 100, 'P1', 5, 'S', 'C', 1), "
            "('DT', 1, 2023, '2023-04-01', 200, 'P2', 2, 'S', 'C', 1)",
        });
        ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
        modello().impostaParte(QStringLiteral("C1"));
    }
    // A work row of the open document drawing `q` of P1 from lot `nl1`.
    void scarica(qint32 nl1, const char* q) {
        doc->nuovaRiga(true);
        doc->impostaProdotto(QStringLiteral("P1"));
        doc->rigaAperta().Quantita = m(q);
        doc->rigaAperta().NL2 = nl1;
        ASSERT_FALSE(doc->confermaRiga(true));
    }
    static QList<qint32> nl1(const std::vector<SaldoLotto>& l) {
        QList<qint32> n;
        for (const SaldoLotto& x : l)
            n << x.NL1;
        return n;
    }
};

TEST_F(Lotti, BalanceOverTwoLoadsCountsStoredAndUnsavedUnloads) {
    auto lotti = documents::ElencaLotti(*doc, QStringLiteral("p1"), {}, false);
    ASSERT_EQ(nl1(lotti), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(lotti[0].Rimanenza, m("3"));
    EXPECT_EQ(lotti[1].Rimanenza, m("5"));
    EXPECT_EQ(lotti[2].Rimanenza, m("4"));

    scarica(1, "3"); // the first L1 is now exhausted by this unsaved document
    scarica(2, "6"); // and the second overdrawn
    EXPECT_EQ(nl1(documents::ElencaLotti(*doc, QStringLiteral("P1"), {}, false)), (QList<qint32>{3}));
    lotti = documents::ElencaLotti(*doc, QStringLiteral("P1"), {}, true);
    ASSERT_EQ(nl1(lotti), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(lotti[0].Rimanenza, m("0"));
    EXPECT_EQ(lotti[1].Rimanenza, m("-1"));
    // A warehouse lists only its own loads.
    EXPECT_EQ(nl1(documents::ElencaLotti(*doc, QStringLiteral("P1"), QStringLiteral("M2"), true)), (QList<qint32>{3}));
}

// Every reading of what is left of a lot counts the unload rows naming it, of any item, and only those: a load or a
// row that moves no stock takes nothing from the lot it names. Each case on a lot of 10 of its own item.
TEST_F(Lotti, EveryBalanceOfALotCountsItsUnloadRowsOnly) {
    struct Riga {
        const char* cs;
        bool altroProdotto;
        const char* quantita;
    };
    const struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        const char* rimanenza;
    } casi[] = {
        {"nothing drawn", {}, "10"},
        {"unloads of the item and of another", {{"S", false, "4"}, {"S", true, "3"}}, "3"},
        {"a load naming the lot", {{"S", false, "4"}, {"S", true, "3"}, {"C", false, "2"}}, "3"},
        {"a row moving no stock", {{"", false, "5"}}, "10"},
        {"an unload stored in lower case", {{"s", false, "6"}}, "4"},
        {"overdrawn", {{"S", false, "12"}}, "-2"},
    };
    qint32 nl1 = 60;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString prodotto = QStringLiteral("Q%1").arg(nl1);
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES (?, 'prova')"), {prodotto});
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, "
                                   "CS, CFP, Mag, Lotto, NL1, DtScad) VALUES ('DF', ?, 2024, '2024-02-01', 100, ?, 10, "
                                   "'C', 'F', 'M1', 'LQ', ?, '1980-01-01')"),
                    {nl1, prodotto, nl1});
        int posi = 0;
        for (const Riga& r : c.righe)
            db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, "
                                       "Quantita, CS, CFP, NL2) VALUES ('DT', ?, 2024, '2024-03-01', ?, ?, ?, ?, 'C', "
                                       "?)"),
                        {nl1, posi += 10, r.altroProdotto ? QStringLiteral("P2") : prodotto,
                         QVariant::fromValue(m(r.quantita)), QLatin1String(r.cs), nl1});
        const Money carico = m("10"), atteso = m(c.rimanenza);
        const auto lotti = documents::ElencaLotti(*doc, prodotto, {}, true);
        ASSERT_EQ(lotti.size(), 1u);
        EXPECT_EQ(lotti[0].Rimanenza, atteso) << "the lot pickers";
        EXPECT_EQ(documents::ElencaLottiDi(*doc, {prodotto}, {}).at(0).at(0).Rimanenza, atteso) << "production";
        EXPECT_EQ(carico - documents::ScaricatoDalLotto(*db, nl1), atteso) << "lot situation, traceability";
        EXPECT_EQ(carico - documents::ScaricatoDaiLottiDi(*db, prodotto, {}).at(0).second, atteso)
            << "production, read again";
        EXPECT_EQ(carico - documents::ScaricatoDaiLotti(*db, {nl1}).value(nl1), atteso) << "production's save";
        doclists::SelezioneProdotti solo;
        solo.Da = solo.A = prodotto;
        doclists::OpzioniLotti opzioni;
        opzioni.FinoAl = QDate(2024, 12, 31);
        opzioni.AncheEsauriti = true;
        const auto esistenza = doclists::EsistenzaLotti(ge, *db, solo, opzioni);
        ASSERT_FALSE(esistenza.empty());
        EXPECT_EQ(esistenza[0].Rimanenza, atteso) << "item situation by lot";
        ++nl1;
    }
    // The open document's own rows count as its save stores them: those of a load draw on nothing.
    ASSERT_FALSE(modello().nuovo(QStringLiteral("DF")));
    scarica(1, "3");
    EXPECT_EQ(documents::ElencaLotti(*doc, QStringLiteral("P1"), {}, true).at(0).Rimanenza, m("3"));
}

TEST_F(Lotti, LotsComeInTheOrderTheyWereLoadedWhateverTheOrderTheyWereStoredIn) {
    // Entered late: a load of L1 dated before every other, and two on the day of the second and third, the higher
    // identity first.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Mag, Lotto, "
            "NL1, DtScad) VALUES "
            "('DF', 4, 2024, '2024-03-01', 100, 'P1', 1, 'C', 'F', 'M1', 'L5', 10, '1980-01-01'), "
            "('DF', 5, 2024, '2024-01-15', 100, 'P1', 6, 'C', 'F', 'M1', 'L1', 9, '1980-01-01'), "
            "('DF', 6, 2024, '2024-03-01', 100, 'P1', 1, 'C', 'F', 'M1', 'L6', 8, '1980-01-01')"});
    EXPECT_EQ(nl1(documents::ElencaLotti(*doc, QStringLiteral("P1"), {}, true)), (QList<qint32>{9, 1, 2, 3, 8, 10}));
    // A read lot draws on the first load of its text that covers it: the one loaded first.
    doc->nuovaRiga(true);
    ASSERT_FALSE(documents::ControllaLottoScarico(*doc, QStringLiteral("P1"), QStringLiteral("L1"), m("3"),
                                                  QStringLiteral("Lotto N.")));
    EXPECT_EQ(doc->rigaAperta().NL2, 9);
}

TEST_F(Lotti, SeveralItemsReadTogetherGetTheListsEachGetsAlone) {
    // A load stored under the item code in lower case: the code's collation matches it all the same.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Mag, Lotto, "
            "NL1, DtScad) VALUES ('DF', 7, 2024, '2024-01-10', 100, 'p2', 8, 'C', 'F', 'M2', 'Z1', 20, '1980-01-01')"});
    scarica(2, "1");
    const QStringList codici{QStringLiteral("P2"), QStringLiteral("p1"), QStringLiteral("P3"), QStringLiteral("P1")};
    const auto insieme = documents::ElencaLottiDi(*doc, codici, {});
    ASSERT_EQ(insieme.size(), 4u);
    for (qsizetype i = 0; i < codici.size(); ++i) {
        SCOPED_TRACE(codici[i].toStdString());
        const auto solo = documents::ElencaLotti(*doc, codici[i], {}, true);
        const auto& l = insieme[static_cast<size_t>(i)];
        ASSERT_EQ(nl1(l), nl1(solo));
        for (size_t k = 0; k < l.size(); ++k) {
            EXPECT_EQ(l[k].CodiceRiga, codici[i].toUpper());
            EXPECT_EQ(l[k].Rimanenza, solo[k].Rimanenza);
        }
    }
    EXPECT_EQ(nl1(insieme[0]), QList<qint32>{20});
    EXPECT_EQ(insieme[1][1].Rimanenza, m("4")); // the open document's row counts
    EXPECT_TRUE(insieme[2].empty());
    const auto inM2 =
        documents::ElencaLottiDi(*doc, {QStringLiteral("P1"), QStringLiteral("P2")}, QStringLiteral("M2"));
    EXPECT_EQ(nl1(inM2[0]), QList<qint32>{3});
    EXPECT_EQ(nl1(inM2[1]), QList<qint32>{20});
}

TEST_F(Lotti, DatesAreReadInEveryFormTheyMayBeStoredIn) {
    struct Caso {
        const char* dt;     // as stored, SQL
        const char* dtScad; // as stored, SQL
        QDate carico, scadenza;
    } casi[] = {
        {"'2024-02-10'", "NULL", {2024, 2, 10}, {1980, 1, 1}},
        {"'2024-02-11 10:30:00'", "'2025-06-30 00:00:00'", {2024, 2, 11}, {2025, 6, 30}},
        {"'2024-02-12T08:00:00'", "''", {2024, 2, 12}, {1980, 1, 1}},
        {"2460353", "2460856.5", {2024, 2, 12}, {2025, 6, 30}}, // Julian days (a day begins at .5)
    };
    QStringList valori;
    int nl1 = 30;
    for (const Caso& c : casi)
        valori << QStringLiteral("('DF', 8, 2024, %1, 100, 'P9', 1, 'C', 'F', 'M1', 'D', %2, %3)")
                      .arg(QLatin1String(c.dt))
                      .arg(nl1++)
                      .arg(QLatin1String(c.dtScad));
    const QByteArray sql = (QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, "
                                           "Quantita, CS, CFP, Mag, Lotto, NL1, DtScad) VALUES ") +
                            valori.join(u','))
                               .toUtf8();
    esegui({sql.constData()});
    const auto lotti = documents::ElencaLotti(*doc, QStringLiteral("P9"), {}, true);
    ASSERT_EQ(lotti.size(), std::size(casi));
    for (size_t i = 0; i < lotti.size(); ++i) {
        SCOPED_TRACE(casi[i].dt);
        EXPECT_EQ(lotti[i].Dt, casi[i].carico);
        EXPECT_EQ(lotti[i].DtScad, casi[i].scadenza);
    }
}

TEST_F(Lotti, CheckOfAReadLotLooksAtEveryLoadOfThatText) {
    struct Caso {
        const char* lotto;
        const char* quantita;
        qint32 nl2; // 0: refused with `messaggio`
        const char* messaggio;
    } casi[] = {
        {"L1", "3", 1, ""},
        {"L1", "3,0001", 2, ""}, // the first load has 3 left, the second 5
        {"L1", "5", 2, ""},
        {"L1", "5,0001", 0, "prodotto P1\r\nLotto=L1\r\n quantita 5,0001 superiore alla riamenza del lotto 5"},
        {"L9", "1", 0, "prodotto P1 q.1\r\nLotto=L9 non esistente"},
        {"L3", "1", 0, "prodotto P1 q.1\r\nLotto=L3 non esistente"}, // a load without identity is no lot
        {"L2", "0", 0, "prodotto p1 quantità=0 (zero)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.lotto) + " " + c.quantita);
        doc->nuovaRiga(true);
        doc->rigaAperta().Descrizione = QStringLiteral("Farina");
        const auto e = documents::ControllaLottoScarico(*doc, QStringLiteral("p1"), QLatin1String(c.lotto),
                                                        *Money::parseItalian(QString::fromLatin1(c.quantita)),
                                                        QStringLiteral("Lotto N."));
        EXPECT_EQ(doc->rigaAperta().NL2, c.nl2);
        if (c.nl2 == 0) {
            ASSERT_TRUE(e);
            EXPECT_EQ(e->messaggio, QString::fromUtf8(c.messaggio));
            EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("Farina"));
        } else {
            EXPECT_FALSE(e);
            EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("Farina\r\nLotto N. L1"));
        }
        doc->chiudeRiga();
    }
    // Exhausted, counting this document's own rows; an expiring lot names its expiry.
    scarica(1, "3");
    scarica(2, "5");
    doc->nuovaRiga(true);
    auto e = documents::ControllaLottoScarico(*doc, QStringLiteral("P1"), QStringLiteral("L1"), m("1"),
                                              QStringLiteral("Lotto N."));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("prodotto P1\r\nLotto=L1\r\n esaurito"));
    EXPECT_FALSE(documents::ControllaLottoScarico(*doc, QStringLiteral("P1"), QStringLiteral("L2"), m("4"),
                                                  QStringLiteral("Lt")));
    EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("\r\nLt L2 scad. 30/06/2025"));
}

TEST_F(Lotti, PickerRefusesOverWithdrawalUnlessTheUserMayForceIt) {
    const auto lotti = documents::ElencaLotti(*doc, QStringLiteral("P1"), {}, false);
    documents::SceltaLotto s{QStringLiteral("P1"), lotti[0], m("4"), QStringLiteral(" ")};
    QStringList chieste;
    const auto conferma = [&](const QString& d) {
        chieste << d;
        return true;
    };
    doc->nuovaRiga();
    auto e = documents::ConfermaSceltaLotto(*doc, s, false, conferma);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("quantità superiore alla rimanenza del lotto (3)"));
    EXPECT_TRUE(chieste.isEmpty());
    EXPECT_EQ(doc->rigaAperta().NL2, 0);

    // What is left is read again: a row of this document drew on the lot after the list was made.
    s.quantita = m("3");
    scarica(1, "1");
    doc->nuovaRiga();
    ASSERT_TRUE(documents::ConfermaSceltaLotto(*doc, s, false, conferma));

    // An administrator is asked, and yes lets the row through.
    ASSERT_FALSE(documents::ConfermaSceltaLotto(*doc, s, true, conferma));
    EXPECT_EQ(chieste, QStringList{documents::kDomandaOltreRimanenza});
    const auto& r = doc->rigaAperta();
    EXPECT_EQ(r.CodiceRiga, QStringLiteral("P1"));
    EXPECT_EQ(r.Descrizione, QStringLiteral("Farina\r\n  L1")); // a blank word: blank, blank, lot
    EXPECT_EQ(r.Quantita, m("3"));
    EXPECT_EQ(r.NL2, 1);

    s.quantita = Money();
    doc->nuovaRiga();
    EXPECT_EQ(documents::ConfermaSceltaLotto(*doc, s, true, conferma)->messaggio, QStringLiteral("impostare quantità"));
}

} // namespace
