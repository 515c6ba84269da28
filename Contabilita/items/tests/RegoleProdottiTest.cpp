// The item window's rules without the window: automatic codes, the save, deletion and duplicate of an item, and its
// code settled in every other archive in the same transaction.
#include "Contabilita/items/RegoleProdotti.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "testing/FileMarkers.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using items::RegoleProdotti;
using items::Scheda;

// Compared as a whole, line breaks included. It is the refusal expected for a typed code already
// stored, for a duplicate saved under its model's code, and for the slower of two workstations.
const QString kGiaEsistente =
    QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE");

// The description is in the map even when omitted, as a null string. There is no ID, so tests that
// need a stored item's card add it themselves.
Scheda scheda(const QString& cod, const QString& descrizione = {}) {
    return {{QStringLiteral("Cod"), cod}, {QStringLiteral("Descrizione"), descrizione}};
}

// ge, db, dialogs, company, esegui and primo come from the base class; the helpers here add the
// snapshot, the single-value lookup and the common data set.
class ItemRules : public items_test::DittaAperta {
protected:
    // Every row of the archives that hold item codes, as text, to compare a before and an after.
    QStringList archivi() {
        QStringList r;
        // Each query must end with its table name, because the last word labels the rows in the
        // result. The first invoice row, for instance, comes out as "FattureCli_r:1|ART1" when its
        // ID is 1. Columns left out of a query take no part in the comparison.
        for (const char* sql :
             {"SELECT ID, Cod, Descrizione, Barcode FROM CodiciRiga", "SELECT ID, CodiceRiga FROM FattureCli_r",
              "SELECT num, CodiceRiga FROM OrdiniCli_R", "SELECT num, CodiceRiga FROM OrdiniFor_r",
              "SELECT num, CodiceRiga FROM Commesse_R", "SELECT Cod, SpRiBa FROM Clienti",
              "SELECT Num, Cod, CodiceRiga FROM Listini_R", "SELECT num, Cod, CodiceRiga FROM Db_r",
              "SELECT num, Cod, Fornitore, Prezzo FROM Prodottifor_R"}) {
            auto rs = db->OpenRecordSet(QString::fromLatin1(sql), true);
            while (!rs->Eof()) {
                // Values are joined as text, so a NULL and an empty string look the same in a
                // snapshot.
                QStringList campi;
                for (int i = 0; i < rs->mFields().Count(); ++i)
                    campi << rs->mFields().Item(i).Value().toString();
                r << QString::fromLatin1(sql).section(QLatin1Char(' '), -1) + QLatin1Char(':') +
                         campi.join(QLatin1Char('|'));
                rs->MoveNext();
            }
            rs->mClose();
        }
        return r;
    }
    // Everything is compared as text, counts included, hence the "0" and "1" in the tests. A
    // missing row, or a NULL value, gives a marker text that shows up readably in the failure.
    QString valore(const QString& sql, const QVariantList& p = {}) {
        const QVariant v = primo(sql, p);
        return v.isNull() ? QStringLiteral("<nessuna riga>") : v.toString();
    }
    // Run after a save or deletion, whether it succeeded, was refused or threw. A transaction left
    // open shows in the level, and a lock left behind keeps the probe from being held. The probe
    // is local, so it does not outlive this check and get in the way of the next save.
    void expectReleased() {
        EXPECT_EQ(ge.E().transactionLevel(), 0);
        quendal::TableLock lock(ge, *db, QStringLiteral("CodiciRiga"));
        EXPECT_TRUE(lock.held());
    }
    // ART1 is used everywhere an item code can be, and has a supplier row and a bill of materials of its own.
    void usatoOvunque() {
        // The supplier order holds the code in lower case on purpose: a rename or deletion that
        // compared case would miss that row. The Q rows are bystanders and must survive whatever
        // happens to ART1. Db_r holds ART1 twice, as a component of P (CodiceRiga) and as the
        // owner of a bill (Cod), and the rules treat the two differently.
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('ART1', 'vite'), ('P', 'telaio'), ('Q', 'ruota')",
            "INSERT INTO FattureCli_r (CodiceRiga, Descrizione) VALUES ('ART1', 'vite'), ('Q', 'ruota')",
            "INSERT INTO OrdiniCli_R (CodiceRiga) VALUES ('ART1')",
            "INSERT INTO OrdiniFor_r (CodiceRiga) VALUES ('art1')",
            "INSERT INTO Commesse_R (CodiceRiga) VALUES ('ART1')",
            "INSERT INTO Clienti (Cod, SpRiBa) VALUES ('C1', 'ART1')",
            "INSERT INTO Listini_R (Cod, CodiceRiga) VALUES ('L1', 'ART1'), ('L1', 'Q')",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'ART1', 4), ('ART1', 10, 'Q', 1)",
            "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Prezzo) VALUES ('ART1', 10, 'F1', 0.5)",
        });
    }
};

TEST_F(ItemRules, AutomaticCodeFollowsTheHighestStoredCode) {
    // cifre is the length of the automatic codes, 0 meaning that no code is proposed. An empty
    // rifiuto expects no refusal; one starting with @ is the whole message without that sign; any
    // other is the ending that follows inizio.
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> codici;
        int cifre;
        const char* codice;
        const char* rifiuto;
    };
    const QString inizio =
        QStringLiteral("impossibile procedere con la codifica automatica in quanto l'ultimo codice risulta essere ");
    // The next code comes from the highest one, padded to the set length: 0041 with 4 digits gives
    // 0042, and an empty table with 5 digits gives 00001. Gaps are not looked for, so 9999 alone
    // already counts as all used. With 0041 and X1 stored, X1 is the highest and blocks the
    // numbering.
    const Caso casi[] = {
        {"empty table", {}, 5, "00001", ""},
        {"next number", {"0040", "0041"}, 4, "0042", ""},
        {"no numbering", {"ABC"}, 0, "", ""},
        {"shorter code", {"042"}, 4, "", "042\r\nmentre è impostata la codifica automatica a 4 cifre"},
        {"letters", {"0041", "X1"}, 4, "", "X1(alfanumerico)"},
        {"all used",
         {"9999"},
         4,
         "",
         "@tutti i codici di 4 cifre sono già utilizzati: digitare il codice del "
         "nuovo prodotto"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts from an empty table. Otherwise the ABC of
        // the third case would still be stored when the fourth expects 042 to be the last code.
        db->Execute(QStringLiteral("DELETE FROM CodiciRiga"));
        for (const char* cod : c.codici)
            db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod) VALUES (?)"), {QString::fromLatin1(cod)});
        const items::CodiceProposto p = items::ProssimoCodiceAutomatico(*db, c.cifre);
        EXPECT_EQ(p.codice, QString::fromLatin1(c.codice));
        const QString rifiuto = QString::fromUtf8(c.rifiuto);
        // The sign is cut off with mid(1), so it never reaches the comparison.
        EXPECT_EQ(p.rifiuto, rifiuto.isEmpty()                      ? QString()
                             : rifiuto.startsWith(QLatin1Char('@')) ? rifiuto.mid(1)
                                                                    : inizio + rifiuto);
    }
}

TEST_F(ItemRules, ANewItemIsSavedWithItsSupplierRowsUnlessItsCodeIsTaken) {
    esegui({"INSERT INTO CodiciRiga (Cod) VALUES ('ART1')"});
    RegoleProdotti r(ge, *db);
    // The rows carry no item code: the save has to write them under the code of the item they come
    // with, as the lookup by ART2 below confirms.
    const QList<QVariantMap> fornitori{
        {{QStringLiteral("Posi"), 10}, {QStringLiteral("Fornitore"), QStringLiteral("F1")}}};
    // Case and surrounding spaces do not make a code new: all three spellings collide with the
    // stored ART1.
    for (const char* preso : {"ART1", "art1", " ART1 "}) {
        SCOPED_TRACE(preso);
        // An empty first card means a new item. The result holds a refusal when there is one and
        // is empty when the save went through, so EXPECT_FALSE on it means saved.
        const auto esito = r.Salva({}, scheda(QString::fromLatin1(preso)), fornitori);
        ASSERT_TRUE(esito);
        EXPECT_EQ(esito->messaggio, kGiaEsistente);
        expectReleased();
    }
    const auto vuoto = r.Salva({}, scheda(QString()), fornitori);
    ASSERT_TRUE(vuoto);
    EXPECT_EQ(vuoto->messaggio, QStringLiteral("inserire un codice"));
    // Four refused saves, each given a supplier row, must have left none behind.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Prodottifor_R")), QStringLiteral("0"));

    EXPECT_FALSE(r.Salva({}, scheda(QStringLiteral("ART2"), QStringLiteral("dado")), fornitori));
    expectReleased();
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'ART2'")), QStringLiteral("dado"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Fornitore FROM Prodottifor_R WHERE Cod = 'ART2'")), QStringLiteral("F1"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "the rules show nothing themselves";
}

TEST_F(ItemRules, TheUniqueIndexRefusesASecondItemUnderOneCode) {
    esegui({"INSERT INTO CodiciRiga (Cod) VALUES ('ART1')"});
    // The engine both shows its error and throws, so the dialog has to be announced before the
    // statement runs. The insert goes straight to the table: the index holds, regardless of case,
    // even for writers that do not go through Salva.
    dialogs.expectMessage(QStringLiteral("Errore 3022"));
    EXPECT_ANY_THROW(db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod) VALUES ('art1')")));
}

TEST_F(ItemRules, ARenameChangesTheCodeInEveryArchiveWithTheItem) {
    usatoOvunque();
    RegoleProdotti r(ge, *db);
    // ART1 sits in nine places outside its own record, yet eight uses are expected. That agrees
    // with the eight sections listed in TheUsesOfACodeAreListedBySection, where supplier rows have
    // none.
    EXPECT_EQ(r.Utilizzi(QStringLiteral("ART1")).size(), 8);
    // Read before the save, since afterwards no item answers to ART1.
    const QString id = valore(QStringLiteral("SELECT ID FROM CodiciRiga WHERE Cod = 'ART1'"));
    // The stored card carries the identifier and the old code; the different code in the typed
    // card is what makes this save a rename.
    const Scheda memorizzata{{QStringLiteral("ID"), id}, {QStringLiteral("Cod"), QStringLiteral("ART1")}};
    // num 1 is the supplier row already stored for ART1, now with F2 in place of F1. The table
    // must end with that single row, under ART9.
    const QList<QVariantMap> fornitori{{{QStringLiteral("num"), 1},
                                        {QStringLiteral("Posi"), 10},
                                        {QStringLiteral("Fornitore"), QStringLiteral("F2")}}};
    const auto esito = r.Salva(memorizzata, scheda(QStringLiteral("ART9"), QStringLiteral("vite M4")), fornitori);
    ASSERT_FALSE(esito) << esito->messaggio.toStdString();
    expectReleased();
    EXPECT_TRUE(r.Utilizzi(QStringLiteral("ART1")).isEmpty());
    // Still eight, so the supplier order written as art1 was renamed too.
    EXPECT_EQ(r.Utilizzi(QStringLiteral("ART9")).size(), 8);
    // The same identifier now has the new code: the item was changed in place, not replaced by a
    // new record.
    EXPECT_EQ(valore(QStringLiteral("SELECT Cod FROM CodiciRiga WHERE ID = ?"), {id}), QStringLiteral("ART9"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Fornitore FROM Prodottifor_R WHERE Cod = 'ART9'")), QStringLiteral("F2"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Prodottifor_R")), QStringLiteral("1"));
}

TEST_F(ItemRules, ARenameThatFailsHalfWayLeavesEveryArchiveAsItWas) {
    usatoOvunque();
    // The last archive renamed refuses: everything renamed before it must come back.
    esegui({"CREATE TRIGGER rifiuta BEFORE UPDATE OF Cod ON Db_r BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"});
    // Taken with the trigger already in place and before the save, so any archive left renamed
    // shows up as a difference.
    const QStringList prima = archivi();
    RegoleProdotti r(ge, *db);
    const Scheda memorizzata{
        {QStringLiteral("ID"), valore(QStringLiteral("SELECT ID FROM CodiciRiga WHERE Cod = 'ART1'"))},
        {QStringLiteral("Cod"), QStringLiteral("ART1")}};
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    // RAISE(ABORT) undoes just the statement that fired it and leaves the transaction open, so the
    // earlier renames come back only if the save rolls back. A database failure arrives as an
    // exception; the returned refusal is for broken rules.
    EXPECT_ANY_THROW(r.Salva(memorizzata, scheda(QStringLiteral("ART9")), {}));
    expectReleased();
    EXPECT_EQ(archivi(), prima);
}

TEST_F(ItemRules, DeletingClearsDocumentsDropsListAndComponentRowsAndRefusesAnItemWithItsOwnBill) {
    usatoOvunque();
    RegoleProdotti r(ge, *db);
    const QStringList prima = archivi();
    const auto rifiuto = r.Elimina(scheda(QStringLiteral("ART1")));
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->messaggio, QStringLiteral("il codice ART1 ha la distinta base \r\nbisogna prima eliminarla"));
    EXPECT_EQ(archivi(), prima) << "none of its uses is touched";
    expectReleased();

    // Removes the bill ART1 owns but leaves its row as a component of P, which does not prevent
    // the deletion.
    db->Execute(QStringLiteral("DELETE FROM Db_r WHERE Cod = 'ART1'"));
    ASSERT_FALSE(r.Elimina(scheda(QStringLiteral("ART1"))));
    expectReleased();
    EXPECT_TRUE(r.Utilizzi(QStringLiteral("ART1")).isEmpty());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod = 'ART1'")), QStringLiteral("0"));
    // The code is cleared to an empty string, not to NULL, which this condition would not match.
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM FattureCli_r WHERE CodiceRiga = ''")),
              QStringLiteral("vite"))
        << "a document row keeps everything but the code";
    // The row left is that of Q in the same price list.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Listini_R")), QStringLiteral("1"));
    // The bill owned by ART1 was removed by hand above; the component row under P went with the
    // deletion.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Db_r")), QStringLiteral("0"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Prodottifor_R")), QStringLiteral("0"));
}

TEST_F(ItemRules, AUniqueBarcodeIsCheckedAgainWhenSaving) {
    esegui({"INSERT INTO CodiciRiga (Cod, Barcode) VALUES ('ART1', '8001234567890')"});
    RegoleProdotti r(ge, *db);
    Scheda copia = RegoleProdotti::Sdoppia(scheda(QStringLiteral("ART1")));
    copia.insert(QStringLiteral("Barcode"), QStringLiteral("8001234567890"));
    copia.insert(QStringLiteral("Cod"), QStringLiteral("ART2"));

    EXPECT_FALSE(r.Salva({}, copia, {})) << "barcodes may repeat while the company does not keep them unique";
    db->Execute(QStringLiteral("DELETE FROM CodiciRiga WHERE Cod = 'ART2'"));

    // The same rules object has just saved with the setting off, and the next save must already
    // obey it, so the value cannot be kept from one save to the next.
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("BarcodeUnivoco"),
                                              QStringLiteral("1"), ge.dbx));
    const auto esito = r.Salva({}, copia, {});
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->messaggio, QStringLiteral("codice a barre già esistente su cod ART1"));
    expectReleased();
    // The second argument is the item asking, which is left out of the search; without that, ART1
    // would collide with itself.
    EXPECT_EQ(r.BarcodeUsato(QStringLiteral("8001234567890"), QStringLiteral("ART1")), QString()) << "its own";
    // The question is the refusal text plus a line asking whether to go on, so the window can ask
    // before a save that would be refused.
    EXPECT_EQ(r.DomandaBarcode({}, copia),
              QStringLiteral("codice a barre già esistente su cod ART1\nproseguo ugualmente"));

    // Shared once the user says so; then both items save again, the barcode unchanged, without being asked.
    r.AccettaBarcode(QStringLiteral("8001234567890"));
    EXPECT_EQ(r.DomandaBarcode({}, copia), QString());
    ASSERT_FALSE(r.Salva({}, copia, {}));
    // A new object knows nothing of the barcode accepted above. If these saves pass, it is because
    // the barcode equals the one on the stored card.
    RegoleProdotti dopo(ge, *db);
    for (const char* cod : {"ART1", "ART2"}) {
        SCOPED_TRACE(cod);
        Scheda memorizzata = scheda(QString::fromLatin1(cod));
        memorizzata.insert(QStringLiteral("ID"), valore(QStringLiteral("SELECT ID FROM CodiciRiga WHERE Cod = '") +
                                                        QLatin1String(cod) + u'\''));
        memorizzata.insert(QStringLiteral("Barcode"), QStringLiteral("8001234567890"));
        Scheda digitata = memorizzata;
        digitata.insert(QStringLiteral("Descrizione"), QStringLiteral("nuova"));
        EXPECT_EQ(dopo.DomandaBarcode(memorizzata, digitata), QString());
        EXPECT_FALSE(dopo.Salva(memorizzata, digitata, {}));
    }
    // Frees the code ART2 so that the same card can be saved as new once more, this time with a
    // barcode nobody has while the setting is still on.
    db->Execute(QStringLiteral("DELETE FROM CodiciRiga WHERE Cod = 'ART2'"));
    copia.insert(QStringLiteral("Barcode"), QStringLiteral("8001234567891"));
    EXPECT_FALSE(r.Salva({}, copia, {}));
}

TEST_F(ItemRules, ADuplicateIsSavedAsANewItemAndLeavesTheModelAlone) {
    usatoOvunque();
    const QStringList prima = archivi();
    RegoleProdotti r(ge, *db);
    const Scheda modello{{QStringLiteral("ID"), valore(QStringLiteral("SELECT ID FROM CodiciRiga WHERE Cod = 'ART1'"))},
                         {QStringLiteral("Cod"), QStringLiteral("ART1")},
                         {QStringLiteral("Descrizione"), QStringLiteral("vite")}};
    // The rows come with the model's num and code, as read from the archive. SdoppiaFornitori has
    // to detach them, or saving the copy would touch the model's own supplier row.
    const QList<QVariantMap> righe{{{QStringLiteral("num"), 1},
                                    {QStringLiteral("Cod"), QStringLiteral("ART1")},
                                    {QStringLiteral("Posi"), 10},
                                    {QStringLiteral("Fornitore"), QStringLiteral("F1")}}};
    Scheda copia = RegoleProdotti::Sdoppia(modello);
    EXPECT_FALSE(copia.contains(QStringLiteral("ID"))) << "nothing bound to the model's identifier";
    const auto stesso = r.Salva({}, copia, RegoleProdotti::SdoppiaFornitori(righe));
    ASSERT_TRUE(stesso) << "saved under the model's own code";
    EXPECT_EQ(stesso->messaggio, kGiaEsistente);

    copia.insert(QStringLiteral("Cod"), QStringLiteral("ART1B"));
    ASSERT_FALSE(r.Salva({}, copia, RegoleProdotti::SdoppiaFornitori(righe)));
    QStringList dopo = archivi();
    // Drops the rows the copy added, in CodiciRiga and Prodottifor_R. ART1 does not contain ART1B,
    // so the model's rows stay in the comparison, and one taken over by the copy would be missing
    // from it.
    dopo.removeIf([](const QString& s) { return s.contains(QLatin1String("ART1B")); });
    EXPECT_EQ(dopo, prima) << "the model and its archives are untouched";
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'ART1B'")), QStringLiteral("vite"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Fornitore FROM Prodottifor_R WHERE Cod = 'ART1B'")), QStringLiteral("F1"));
}

TEST_F(ItemRules, TheUsesOfACodeAreListedBySection) {
    // Starts as true so that the false expected below must have been written by the call.
    bool propria = true;
    EXPECT_EQ(items::ListaUtilizziProdotto(*db, QStringLiteral("NESSUNO"), &propria), QStringList());
    EXPECT_FALSE(propria);

    esegui({"INSERT INTO Clienti (Cod, RagSoc1, SpRiBa) VALUES ('C9', 'Verdi', 'SP')"});
    EXPECT_EQ(items::ListaUtilizziProdotto(*db, QStringLiteral("SP")),
              (QStringList{QString(), QStringLiteral("SPESE INCASSO RIBA SUL CLIENTE C9 Verdi")}))
        << "no title for the customers";

    usatoOvunque();
    // The 2023 invoice is inserted after the 2024 one but expected before it, so the order does
    // not follow insertion. Invoice types get their description from TipiFattureCli, while F and O
    // on orders must come out as customer offer and supplier order.
    esegui(
        {"INSERT INTO TipiFattureCli (Cod, Descrizione) VALUES ('FT', 'Fattura')",
         "UPDATE FattureCli_r SET Anno = 2024, Dt = '2024-05-01', TipoDoc = 'FT', NumDoc = 7 WHERE CodiceRiga = 'ART1'",
         "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc) VALUES ('ART1', 2023, '2023-12-01', 'FT', "
         "9)",
         "UPDATE OrdiniCli_R SET TipoDoc = 'F', NumDoc = 3, Dt = '2024-02-01'",
         "UPDATE OrdiniFor_r SET TipoDoc = 'O', NumDoc = 4, Dt = '2024-02-02'",
         "UPDATE Commesse_R SET NumDoc = 5, Dt = '2024-03-01', Cliente = 'C1'",
         "UPDATE Clienti SET RagSoc1 = 'Rossi' WHERE Cod = 'C1'"});
    // Tabs, the blank entries between sections and the trailing space after L1 are all part of the
    // expected text. C9 does not appear, because its charge code is SP and not ART1.
    EXPECT_EQ(items::ListaUtilizziProdotto(*db, QStringLiteral("ART1"), &propria),
              (QStringList{
                  QStringLiteral("anno\tdata\t\tn.e tipo documento"),
                  QStringLiteral("2023\t2023-12-01\t\t9\tFT Fattura"),
                  QStringLiteral("2024\t2024-05-01\t\t7\tFT Fattura"),
                  QString(),
                  QStringLiteral("data\t\t\tn.\ttipo"),
                  QStringLiteral("2024-02-01\t\t3\tOFFERTA CLIENTE"),
                  QString(),
                  QStringLiteral("data\t\t\tn.\ttipo"),
                  QStringLiteral("2024-02-02\t\t4\tORDINE FORNITORE"),
                  QString(),
                  QStringLiteral("Listini"),
                  QStringLiteral("Listino L1 "),
                  QString(),
                  QStringLiteral("Commesse"),
                  QStringLiteral("COMMESSA 5 del 2024-03-01  cliente C1 Rossi"),
                  QString(),
                  QStringLiteral("SPESE INCASSO RIBA SUL CLIENTE C1 Rossi"),
                  QString(),
                  QStringLiteral("entra nelle seguenti distinte base"),
                  QStringLiteral("P telaio"),
                  QString(),
                  QStringLiteral("ART1 HA LA DISTINTA BASE"),
              }));
    // True because Db_r has a row with ART1 in Cod; being a component of P would not be enough to
    // own a bill.
    EXPECT_TRUE(propria);
}

// ---- two workstations

const char* const kDb = "ITEMS_DB";
const char* const kDirIni = "ITEMS_DIRINI";
const char* const kCartella = "ITEMS_MARKERS";

// The second workstation is this same executable, run as a child on the same database. It creates
// nel-lock once inside its save and waits there for via, which this process creates before
// starting its own save. The two marker files fix the order, so the child wins on every run.
TEST_F(ItemRules, TwoWorkstationsSavingOneNewCodeOneWinsTheOtherIsTold) {
    merrore::setRetryWaitMs(20);
    const QString cartella = company.workDir();
    QProcess altra;
    // The child's environment is replaced as a whole, so it starts from the current one and adds
    // the three variables that OtherWorkstation reads.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kDb), company.accountingDbPath());
    e.insert(QString::fromLatin1(kDirIni), company.programIniDir());
    e.insert(QString::fromLatin1(kCartella), cartella);
    altra.setProcessEnvironment(e);
    altra.setProcessChannelMode(QProcess::MergedChannels);
    // The child's test is disabled so that an ordinary run skips it; it needs both the flag that
    // enables such tests and the filter that picks it alone.
    altra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=OtherWorkstation.DISABLED_SavesX1UnderTheLock")});
    // Saving before this marker appears could let this process take the lock first and win.
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/nel-lock"), 60000))
        << altra.readAll().toStdString();

    // The other holds the lock: this save waits for it, then finds the code taken.
    testing_support::touchFile(cartella + QStringLiteral("/via"));
    RegoleProdotti r(ge, *db);
    const auto esito = r.Salva({}, scheda(QStringLiteral("X1"), QStringLiteral("da qui")), {});
    ASSERT_TRUE(altra.waitForFinished(120000));
    // A failed expectation in the child reaches this test through its exit code, with the child's
    // merged output as the message.
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAll().toStdString();
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->messaggio, kGiaEsistente);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga")), QStringLiteral("1"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga")), QStringLiteral("dall'altra postazione"));
}

// The child's half of the test above. It has no company of its own: database, ini folder and
// marker folder come from the environment, so it cannot run alone.
TEST(OtherWorkstation, DISABLED_SavesX1UnderTheLock) {
    testing_support::ScriptedDialogs dialogs;
    const QString cartella = qEnvironmentVariable(kCartella);
    Globale ge;
    ge.DirIni = qEnvironmentVariable(kDirIni);
    // The setting belongs to the process, so the parent's call does not reach the child.
    merrore::setRetryWaitMs(20);
    auto db = ge.E().OpenDatabase(qEnvironmentVariable(kDb), &ge);
    RegoleProdotti r(ge, *db);
    // The function passed last runs inside the save, with the lock held, and writes the item
    // itself. Salva adds no second X1, which the unique index would refuse, and the parent then
    // counts a single row.
    const auto esito = r.Salva({}, scheda(QStringLiteral("X1"), QStringLiteral("dall'altra postazione")), {}, [&] {
        testing_support::touchFile(cartella + QStringLiteral("/nel-lock"));
        // ASSERT_TRUE returns from the lambda, not from the test: on a timeout the insert is
        // skipped and the failure is recorded, while Salva goes on.
        ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 60000));
        db->Execute(
            QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('X1', 'dall''altra postazione')"));
    });
    EXPECT_FALSE(esito.has_value());
    db->mClose();
}

} // namespace
