// The load picker: the loads still to unload, the row it fills, and the load number given only by the save.
#include "Contabilita/documents/SelezioneCarico.h"

#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Corvasto/mRecordSet.h"

#include <gtest/gtest.h>

namespace {

using documents::CaricoDaScaricare;
using ledger_test::M;

// Loads to pick from, with helpers that read the picker's query and the stored load numbers. Progr
// is the link between the two sides: an unloading row carries the Progr of the load it draws from,
// and 0 means that no number has been given yet.
class Carichi : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        // The SC 9 row shares Progr 12 with the second row of CF 1, so that load of 10 has 4
        // unloaded and 6 left.
        for (const char* sql : {
                 // CF 1: a load of 10 never picked, with lot L7 and the supplier's document 123 of 05/03/2005; a load
                 // already numbered 12 with 4 unloaded; a customer's return. CF 2 is newer.
                 "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, UM, Quantita, "
                 "CS, CFP, CliFor, Lotto, NumDocCarico, DtDocCarico, Progr) VALUES "
                 "('CF', 1, 2024, '2024-02-01', 100, 'A1', 'Articolo uno', 'pz', 10, 'C', 'F', 'F1', 'L7', '123', "
                 "'2005-03-05', 0), "
                 "('CF', 1, 2024, '2024-02-01', 200, 'A1', 'Articolo uno', 'pz', 10, 'C', 'F', 'F1', '', '', "
                 "'1980-01-01', 12), "
                 "('CF', 2, 2024, '2024-02-10', 100, 'A1', 'Articolo uno', 'pz', 3, 'C', 'F', 'F1', '', '', "
                 "'1980-01-01', 0), "
                 "('NC', 1, 2024, '2024-02-11', 100, 'A1', 'Articolo uno', 'pz', 1, 'C', 'C', 'C1', '', '', "
                 "'1980-01-01', 0)",
                 "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Progr) "
                 "VALUES ('SC', 9, 2024, '2024-02-05', 100, 'A1', 4, 'S', 'C', 12)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // Runs the query QueryCarichi builds for the filter and keeps its order, so positions in the
    // result show how the picker would list the loads. The entries are copies: they don't follow
    // later changes to the tables.
    std::vector<CaricoDaScaricare> elenco(const documents::FiltroCarichi& f) {
        const auto q = documents::QueryCarichi(f);
        std::vector<CaricoDaScaricare> c;
        auto rs = db->OpenRecordSet(q.sql, q.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            c.push_back(CaricoDaScaricare::daRecord(*rs));
        rs->mClose();
        return c;
    }
    qint32 progr(const char* tipo, qint32 numero, qint32 posi) {
        return valore(*db,
                      QStringLiteral("SELECT Progr FROM FattureCli_r WHERE TipoDoc = ? AND NumDoc = ? "
                                     "AND Posi = ?"),
                      {QLatin1String(tipo), numero, posi})
            .toInt();
    }
};

// Covers the listing order, the filters, and the quantity and text proposed for a load, including
// what rows already on the open document take from it.
TEST_F(Carichi, ListsTheSideNewestFirstAndFillsTheRowWithWhatIsLeft) {
    nuovo("SC", "C1");
    const auto imp = documents::ImpostazioniCarico::leggi(ge); // nothing set: the customer side, names the load
    EXPECT_TRUE(imp.copioEstremi);
    EXPECT_EQ(documents::FiltroIniziale(imp, *doc).CFP, QStringLiteral("C"));
    // The supplier side leaves out the NC row, which is on side C, so three CF rows remain. CF 2
    // of 10 February comes before the two of CF 1, dated 1 February.
    auto carichi = elenco({QStringLiteral("F"), {}, {}});
    ASSERT_EQ(carichi.size(), 3u);
    EXPECT_EQ(carichi[0].NumDoc, 2);
    EXPECT_EQ(elenco({QStringLiteral("F"), QStringLiteral("F2"), {}}).size(), 0u);

    // The two rows of CF 1 have the same date, so either may come first and Posi tells them apart.
    const CaricoDaScaricare& lotto = carichi[1].Posi == 100 ? carichi[1] : carichi[2];
    const CaricoDaScaricare& numerato = carichi[1].Posi == 200 ? carichi[1] : carichi[2];
    EXPECT_EQ(numerato.Scarichi, M("4"));

    doc->nuovaRiga();
    // The last argument decides whether the supplier's document is named in the description. Here
    // it adds the "Scarico doc." line; the same load picked with false further down gets only the
    // lot.
    documents::ConfermaCarico(*doc, lotto, true);
    const auto& r = doc->rigaAperta();
    EXPECT_EQ(r.CodiceRiga, QStringLiteral("A1"));
    EXPECT_EQ(r.Descrizione, QStringLiteral("Articolo uno\r\nLotto L7\r\nScarico doc.123 del 05/03/2005"));
    EXPECT_EQ(r.UM, QStringLiteral("pz"));
    EXPECT_EQ(r.Quantita, M("10"));
    EXPECT_TRUE(documents::DaCarico(r));
    // Confirming puts the row on the document, where its 10 pieces count when this load is picked
    // again.
    ASSERT_FALSE(doc->confermaRiga(true));

    doc->nuovaRiga();
    documents::ConfermaCarico(*doc, numerato, true);
    EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("Articolo uno")); // no reference to copy
    // 10 loaded less the 4 unloaded by SC 9.
    EXPECT_EQ(doc->rigaAperta().Quantita, M("6"));
    EXPECT_EQ(doc->rigaAperta().Progr, 12);
    doc->rigaAperta().Quantita = M("2");
    ASSERT_FALSE(doc->confermaRiga(true));
    // This document's own rows count: picking the same load again proposes what they leave.
    doc->nuovaRiga();
    documents::ConfermaCarico(*doc, numerato, false);
    // 10 less 4 stored less the 2 confirmed above. The copy in numerato still says 4, so the 2 can
    // only come from the open document's rows.
    EXPECT_EQ(doc->rigaAperta().Quantita, M("4"));
    // Closed without being confirmed, so the 4 just proposed are not taken.
    doc->chiudeRiga();
    doc->nuovaRiga();
    documents::ConfermaCarico(*doc, lotto, false);
    // The first row took all 10. This load has no Progr yet, so the document's own rows have to be
    // matched to it by something other than that number.
    EXPECT_EQ(doc->rigaAperta().Quantita, M("0"));
    EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("Articolo uno\r\nLotto L7"));
}

// Numbers are given by the save, to the load and the unloading row together, and a load that
// already has one keeps it.
TEST_F(Carichi, AnUnnumberedLoadIsNumberedOnlyBySaving) {
    nuovo("SC", "C1");
    // The item code is typed in lower case and still finds the rows of A1.
    const auto carichi = elenco({QStringLiteral("F"), QStringLiteral("F1"), QStringLiteral("a1")});
    ASSERT_EQ(carichi.size(), 3u);
    // The order of picking becomes the order of the SC rows: CF 2 at 100, then the two rows of CF
    // 1 at 200 and 300.
    for (const CaricoDaScaricare& c : {carichi[0], carichi[1], carichi[2]}) {
        doc->nuovaRiga();
        documents::ConfermaCarico(*doc, c, true);
        doc->rigaAperta().Quantita = M("1");
        doc->rigaAperta().CodIva = QStringLiteral("22");
        ASSERT_FALSE(doc->confermaRiga(true));
    }
    // Picking wrote nothing: the loads are numbered when the unloading document is.
    EXPECT_EQ(progr("CF", 1, 100), 0);
    EXPECT_EQ(progr("CF", 2, 100), 0);
    doc->calcolaTotali();
    ASSERT_EQ(registra(), QString());
    const qint32 n = doc->esitoRegistrazione().NumDoc;
    // The highest number in use is 12, so the first unnumbered load in row order gets 13 and the
    // next one 14. The row between them keeps 12 and uses up no number.
    EXPECT_EQ(progr("CF", 2, 100), 13);
    EXPECT_EQ(progr("CF", 1, 200), 12);
    EXPECT_EQ(progr("CF", 1, 100), 14);
    // Each unloading row must carry the same number as its load, or the quantity would not be
    // counted against it.
    EXPECT_EQ(progr("SC", n, 100), 13);
    EXPECT_EQ(progr("SC", n, 200), 12);
    EXPECT_EQ(progr("SC", n, 300), 14);
    // What was unloaded now counts against each load.
    const auto dopo = elenco({QStringLiteral("F"), {}, {}});
    ASSERT_EQ(dopo.size(), 3u);
    // CF 2 had 3 pieces and 1 was unloaded, so it stays in the list with 2 left.
    EXPECT_EQ(dopo[0].Scarichi, M("1"));
}

// A load that disappears between pick and save does not stop the save: the user gets a notice and
// the row is stored with Progr 0, tied to no load.
TEST_F(Carichi, ALoadGoneBeforeTheSaveIsToldAndTheRowKeepsNoNumber) {
    nuovo("SC", "C1");
    const auto carichi = elenco({QStringLiteral("F"), {}, {}});
    doc->nuovaRiga();
    documents::ConfermaCarico(*doc, carichi[0], true);
    doc->rigaAperta().CodIva = QStringLiteral("22");
    ASSERT_FALSE(doc->confermaRiga(true));
    // Removes the load just picked, as happens when someone else deletes it while this document is
    // open.
    db->Execute(QStringLiteral("DELETE FROM FattureCli_r WHERE TipoDoc = 'CF' AND NumDoc = 2"));
    ASSERT_EQ(registra(), QString());
    EXPECT_TRUE(avvisi.contains(QStringLiteral(
        "attenzione : non trovo più il carico CF 2 posi 100\nla riga viene memorizzata senza riferimento al carico")))
        << avvisi.join(u'|').toStdString();
    EXPECT_EQ(progr("SC", doc->esitoRegistrazione().NumDoc, 100), 0);
}

// Two models work on the same database. The one holding the load document read its row before the
// number existed, and its save must not put the old 0 back.
TEST_F(Carichi, ALoadNumberedWhileItsDocumentIsOpenSurvivesTheDocumentsNextSave) {
    // The seeded rows go first, because one of them is also at position 100 and could be mistaken
    // for the row saved below.
    db->Execute(QStringLiteral("DELETE FROM FattureCli_r WHERE TipoDoc = 'CF'"));
    documents::RigaDocumento r = documents_test::riga("A1", "5", "0");
    r.Posi = 100;
    const qint32 carico = salva("CF", "F1", {r});
    apri("CF", carico); // held here, unchanged, while another document unloads its load

    // A second model on the same database plays the other user. It shares the callbacks, so its
    // notices end up in the same lists.
    documents::Documento scarico(ge, *db);
    scarico.setInterlocutore(doc->interlocutore());
    ASSERT_FALSE(scarico.nuovo(QStringLiteral("SC")).has_value());
    scarico.testata()[QStringLiteral("CliFor")] = QStringLiteral("C1");
    scarico.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 20);
    bool trovato = false;
    for (const CaricoDaScaricare& c : elenco({QStringLiteral("F"), QStringLiteral("F1"), {}}))
        if (c.TipoDoc == u"CF" && c.NumDoc == carico) {
            scarico.nuovaRiga();
            documents::ConfermaCarico(scarico, c, true);
            scarico.rigaAperta().Quantita = M("2");
            ASSERT_FALSE(scarico.confermaRiga(true));
            trovato = true;
        }
    // Without this check a list lacking the load would skip the loop body, and the failure would
    // show up later in a less obvious place.
    ASSERT_TRUE(trovato);
    scarico.calcolaTotali();
    ASSERT_FALSE(scarico.registra().has_value());
    const qint32 numero = progr("CF", carico, 100);
    ASSERT_NE(numero, 0);

    // doc still holds the row as read with Progr 0. Writing that copy back as it is would cut the
    // link to the row that unloaded 2 pieces.
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(progr("CF", carico, 100), numero);
}

} // namespace
