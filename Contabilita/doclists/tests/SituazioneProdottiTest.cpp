// The stock situation: figures of loads, unloads and returns in two warehouses, the spreadsheet read back, the mass
// price update and the existence split by lot.
#include "Contabilita/doclists/SituazioneProdotti.h"
#include "testing/BuildPaths.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/shell/HostStampa.h"
#include "Mpu/XlsCls.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "Mpu/tests/XlsxReader.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using namespace doclists;

Money m(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

SelezioneProdotti sel(const char* da, const char* a, const char* categoria = "", const char* gruppo = "") {
    SelezioneProdotti s;
    s.Da = QString::fromLatin1(da);
    s.A = QString::fromLatin1(a);
    s.Categoria = QString::fromLatin1(categoria);
    s.Gruppo = QString::fromLatin1(gruppo);
    return s;
}

VariazionePrezzi var(const char* percentuale, std::optional<CampoPrezzo> destinazione,
                     std::optional<BaseVariazione> base, std::optional<CampoPrezzo> prezzoBase = {},
                     bool senzaDecimali = false) {
    VariazionePrezzi v;
    v.Percentuale = m(percentuale);
    v.Destinazione = destinazione;
    v.Base = base;
    v.PrezzoBase = prezzoBase;
    v.SenzaDecimali = senzaDecimali;
    return v;
}

OpzioniLotti finoAl(QDate d) {
    OpzioniLotti o;
    o.FinoAl = d;
    return o;
}

class Situazione : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        ge.DittaCorrente = QStringLiteral("Ditta di prova");
        // P1 in two warehouses: two loads, a customer's return (a load that does not value the cost), a sale in each
        // warehouse, a return to the supplier; a later load and one of the year before stay out.
        esegui({
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, NoCosti) VALUES ('DF', 'BOLLA', 'F', 0), "
            "('RS', 'MOVIMENTO', 'C', 1), ('DT', 'BOLLA', 'C', 0), ('RF', 'MOVIMENTO', 'F', 0)",
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, UmA, CostoDigitato, Ricarico, Scorta, Prezzo, Prezzo2, "
            "CategoriaMag, Barcode) VALUES ('P1', 'Farina', 'kg', 'sc', 4.5, 10, 20, 9.99, 12.40, 'A', '800123'), "
            "('P2', 'Zucchero', 'kg', '', 0, 0, 0, 3, 0, 'B', ''), ('P3', 'Sale' || char(13,10) || 'marino', "
            "'kg', '', 0, 0, 0, 0, 50, 'A', '')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Quantita, Prezzo, Sc1, CS, CFP, Mag) "
            "VALUES ('DF', 1, 2024, '2024-01-10', 'P1', 10, 4, 0, 'C', 'F', 'M1'), "
            "('DF', 2, 2024, '2024-02-10', 'P1', 5, 5, 0, 'C', 'F', 'M2'), "
            "('RS', 1, 2024, '2024-03-01', 'P1', 2, 9, 0, 'C', 'C', 'M1'), "
            "('DT', 1, 2024, '2024-03-10', 'P1', 4, 9.99, 0, 'S', 'C', 'M1'), "
            "('DT', 2, 2024, '2024-04-10', 'P1', 1, 9.99, 0, 'S', 'C', 'M2'), "
            "('RF', 1, 2024, '2024-04-20', 'P1', 1, 4, 0, 'S', 'F', 'M1'), "
            "('DF', 3, 2024, '2024-12-10', 'P1', 100, 1, 0, 'C', 'F', 'M1'), "
            "('DF', 9, 2023, '2023-12-10', 'P1', 50, 1, 0, 'C', 'F', 'M1'), "
            "('DF', 4, 2024, '2024-01-15', 'P2', 3, 2, 0, 'C', 'F', 'M1')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Quantita, OrdineSaldato) VALUES "
            "('O', 1, 10, '2024-05-01', 'P1', 3, 0)",
            "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Quantita, OrdineSaldato) VALUES "
            "('O', 1, 10, '2024-05-02', 'P1', 8, 0)",
            "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino')",
            "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Prezzo, Sc1) VALUES ('P1', 1, 'F1', 4, 10)",
        });
        maschere = items::MaschereDa(QString(), QStringLiteral("###"));
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
    }
    void TearDown() override {
        XlsCls::setOpenerForTests({});
        DittaAperta::TearDown();
    }
    OpzioniSituazione opzioni(std::initializer_list<int> colonne) {
        OpzioniSituazione o;
        for (int c : colonne)
            o.colonne[static_cast<size_t>(c)] = true;
        o.FinoAl = QDate(2024, 6, 30);
        o.MascheraQuantita = maschere.Quantita;
        o.MascheraPrezzo = maschere.Prezzo;
        return o;
    }
    // The report written to a workbook and read back.
    QJsonObject foglio(const SelezioneProdotti& s, const OpzioniSituazione& o) {
        {
            XlsCls xls(XlsCls::Modo::Foglio);
            apri(xls);
            StampaSituazione(ge, *db, s, o, nullptr, &xls);
        }
        EXPECT_EQ(aperti.size(), 1);
        return aperti.isEmpty() ? QJsonObject() : mpu_test::readXlsx(aperti.takeFirst());
    }
    Money prezzo(const char* cod, const char* campo) {
        const QVariant v = primo(QStringLiteral("SELECT %1 FROM CodiciRiga WHERE Cod = ?").arg(QLatin1String(campo)),
                                 {QString::fromLatin1(cod)});
        return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
    }
    void apri(XlsCls& xls) {
        shell::HostStampa host(ge);
        xls.Apri(host);
    }
    // Column n of the export is the sheet's column n + 1 (column 0 is left free): refs here name export columns,
    // A the first.
    static QString cella(const QJsonObject& book, const QString& ref) {
        int col = 0, i = 0;
        for (; i < ref.size() && ref[i].isLetter(); ++i)
            col = col * 26 + (ref[i].unicode() - 'A' + 1);
        QString foglio;
        for (int c = col + 1; c > 0; c = (c - 1) / 26)
            foglio.prepend(QChar(u'A' + (c - 1) % 26));
        const QJsonObject c = book["cells"].toObject()[foglio + ref.mid(i)].toObject();
        return c.isEmpty() ? QStringLiteral("<none>") : c["type"].toString() + u':' + c["value"].toString();
    }
    static QJsonObject cellaGrezza(const QJsonObject& book, const QString& ref) {
        int col = 0, i = 0;
        for (; i < ref.size() && ref[i].isLetter(); ++i)
            col = col * 26 + (ref[i].unicode() - 'A' + 1);
        QString foglio;
        for (int c = col + 1; c > 0; c = (c - 1) / 26)
            foglio.prepend(QChar(u'A' + (c - 1) % 26));
        return book["cells"].toObject()[foglio + ref.mid(i)].toObject();
    }
    // The export columns written on a row, from 1.
    static QList<int> colonneRiga(const QJsonObject& book, int riga) {
        QList<int> colonne;
        const QJsonObject celle = book["cells"].toObject();
        for (auto it = celle.begin(); it != celle.end(); ++it) {
            int col = 0, i = 0;
            for (; i < it.key().size() && it.key()[i].isLetter(); ++i)
                col = col * 26 + (it.key()[i].unicode() - 'A' + 1);
            if (it.key().mid(i).toInt() == riga)
                colonne << col - 1;
        }
        std::sort(colonne.begin(), colonne.end());
        return colonne;
    }
    static QList<int> da1a(int n) {
        QList<int> l;
        for (int i = 1; i <= n; ++i)
            l << i;
        return l;
    }

    SelezioneProdotti tutti = sel("P1", "P9");
    items::Maschere maschere;
    QStringList aperti;
};

TEST_F(Situazione, FiguresOfTwoWarehousesMatchTheHandComputedOnes) {
    const QJsonObject book =
        foglio(tutti, opzioni({CEsistenza, CSommaCarichi, CSommaScarichi, COrdinato, CImpegnato, CDisponibile,
                               CDisponibileReale, CCostoUltimo, CValoreUltimo, CCostoMedio, CValoreMedio, CPrezzo5}));
    ASSERT_FALSE(book.isEmpty());
    // Title, one empty row, headings on row 3, P1 on row 4.
    EXPECT_EQ(cella(book, QStringLiteral("A3")), QStringLiteral("s:codice             "));
    const std::pair<const char*, const char*> attese[] = {
        {"A4", "s:P1"},  {"D4", "n:11"}, {"E4", "n:17"}, {"F4", "n:6"},  {"G4", "n:8"},      {"H4", "n:3"},
        {"I4", "n:16"},  {"J4", "n:8"},  {"K4", "n:5"},  {"L4", "n:55"}, {"M4", "n:4.3333"}, {"N4", "n:47.6663"},
        {"O4", "n:5.5"}, {"A5", "s:P2"}, {"D5", "n:3"},  {"O5", "n:0"},
    };
    for (const auto& [ref, atteso] : attese)
        EXPECT_EQ(cella(book, QString::fromLatin1(ref)), QString::fromUtf8(atteso)) << ref;

    // One warehouse: its own loads and unloads only.
    OpzioniSituazione o = opzioni({CEsistenza, CSommaCarichi, CSommaScarichi});
    o.Mag = QStringLiteral("M1");
    const QJsonObject m1 = foglio(tutti, o);
    EXPECT_EQ(cella(m1, QStringLiteral("D4")), QStringLiteral("n:7"));
    EXPECT_EQ(cella(m1, QStringLiteral("E4")), QStringLiteral("n:12"));
    EXPECT_EQ(cella(m1, QStringLiteral("F4")), QStringLiteral("n:5"));
}

TEST_F(Situazione, TheSpreadsheetHasOneCellPerTickedColumnAndTypedValues) {
    OpzioniSituazione o = opzioni({});
    for (const ColonnaSituazione& c : ColonneSituazione())
        o.colonne[static_cast<size_t>(c.numero)] = true;
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET ValidDal = '2024-05-01', ValidAl = '2024-05-31', "
                               "DtAggPrezzi = '2024-04-01', PosMag = 'S1', CategoriaMag2 = 'X', GruppoMag = 'G', "
                               "GruppoMag2 = 'H', CodIva = '22' WHERE Cod = 'P1'"));
    const QJsonObject book = foglio(tutti, o);
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(colonneRiga(book, 3), da1a(39)); // headings
    EXPECT_EQ(colonneRiga(book, 4), da1a(39)); // an item
    EXPECT_EQ(colonneRiga(book, 5), da1a(10)); // a supplier line: code, name, unit, six blanks, its cost
    // The totals stand under the value columns and stop after the last of them.
    EXPECT_EQ(colonneRiga(book, 8), da1a(24));
    const QJsonObject validDal = cellaGrezza(book, QStringLiteral("AK4"));
    EXPECT_EQ(validDal["type"].toString(), QStringLiteral("n"));
    EXPECT_TRUE(validDal["format"].toString().contains(QStringLiteral("yy")))
        << validDal["format"].toString().toStdString();
    EXPECT_EQ(cella(book, QStringLiteral("B4")), QStringLiteral("s:Farina"));
    EXPECT_EQ(cella(book, QStringLiteral("B7")), QStringLiteral("s:Sale")); // only the first line of a description
    EXPECT_EQ(cella(book, QStringLiteral("J5")), QStringLiteral("n:3.6"));  // supplier price less 10%
}

TEST_F(Situazione, FiltersLeaveOutTheItemsTheyName) {
    const struct {
        const char* nome;
        std::function<void(SelezioneProdotti&, OpzioniSituazione&)> imposta;
        int prodotti;
    } casi[] = {
        {"range", [](SelezioneProdotti& s, OpzioniSituazione&) { s.A = QStringLiteral("P2"); }, 2},
        {"range upside down",
         [](SelezioneProdotti& s, OpzioniSituazione&) {
             s.Da = QStringLiteral("P3");
             s.A = QStringLiteral("P1");
         },
         0},
        {"category", [](SelezioneProdotti& s, OpzioniSituazione&) { s.Categoria = QStringLiteral("A"); }, 2},
        {"existence", [](SelezioneProdotti&, OpzioniSituazione& o) { o.SoloEsistenti = true; }, 2},
        {"under stock", [](SelezioneProdotti&, OpzioniSituazione& o) { o.SoloSottoScorta = true; }, 1},
        {"supplier", [](SelezioneProdotti&, OpzioniSituazione& o) { o.Fornitore = QStringLiteral("F1"); }, 1},
        {"nothing ticked differs from 0", [](SelezioneProdotti&, OpzioniSituazione& o) { o.SoloDiversiDaZero = true; },
         0},
        {"price 2 differs from 0",
         [](SelezioneProdotti&, OpzioniSituazione& o) {
             o.SoloDiversiDaZero = true;
             o.colonne[CPrezzo2] = true;
         },
         2},
    };
    for (const auto& c : casi) {
        SelezioneProdotti s = tutti;
        OpzioniSituazione o = opzioni({});
        c.imposta(s, o);
        XlsCls xls(XlsCls::Modo::Foglio);
        apri(xls);
        EXPECT_EQ(StampaSituazione(ge, *db, s, o, nullptr, &xls).prodotti, c.prodotti) << c.nome;
    }
}

TEST_F(Situazione, NewPricesFollowTheWorkedValues) {
    const struct {
        const char* base;
        const char* percentuale;
        int decimali;
        bool senzaDecimali;
        const char* atteso;
    } casi[] = {
        {"9.99", "10", 2, false, "10.99"}, {"9.99", "10", 2, true, "11"}, {"12.40", "7.5", 2, false, "13.33"},
        {"12.40", "7.5", 2, true, "14"},   {"10", "0.04", 2, true, "10"}, {"10", "0.04", 4, true, "11"},
        {"10", "0.04", 4, false, "10"},    {"50", "-10", 2, false, "45"}, {"50", "-10", 2, true, "45"},
        {"10.5", "0", 0, false, "11"},
    };
    for (const auto& c : casi) {
        VariazionePrezzi v;
        v.Percentuale = m(c.percentuale);
        v.SenzaDecimali = c.senzaDecimali;
        EXPECT_EQ(NuovoPrezzo(m(c.base), v, c.decimali), m(c.atteso)) << c.base << " " << c.percentuale;
    }
}

TEST_F(Situazione, TheMassUpdateChangesOnlyTheTargetAndSkipsZeroBases) {
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("DecP"), QStringLiteral("###"), ge.dbx);
    const VariazionePrezzi v = var("10", CampoPrezzo::Prezzo1, BaseVariazione::Prezzo, CampoPrezzo::Prezzo2);
    EXPECT_TRUE(ControllaVariazione(tutti, v).isEmpty());
    const EsitoVariazione e = VariaPrezzi(ge, *db, tutti, v);
    EXPECT_EQ(e.variati, 2);
    EXPECT_EQ(e.senzaBase, QStringList{QStringLiteral("P2")});
    EXPECT_EQ(TestoEsitoVariazione(e), QStringLiteral("Variazione prezzi effettuata: 2 prezzi modificati\nprezzo non "
                                                      "variato (base a zero) per: P2"));
    EXPECT_EQ(prezzo("P1", "Prezzo"), m("13.64"));
    EXPECT_EQ(prezzo("P2", "Prezzo"), m("3"));
    EXPECT_EQ(prezzo("P3", "Prezzo"), m("55"));
    EXPECT_EQ(prezzo("P1", "Prezzo2"), m("12.40"));
    EXPECT_EQ(prezzo("P1", "CostoDigitato"), m("4.5"));
    EXPECT_TRUE(primo(QStringLiteral("SELECT DtAggPrezzi FROM CodiciRiga WHERE Cod = 'P1'")).isNull());

    // On the last cost, with a category filter.
    SelezioneProdotti a = tutti;
    a.Categoria = QStringLiteral("A");
    const EsitoVariazione u =
        VariaPrezzi(ge, *db, a, var("-10", CampoPrezzo::PrezzoIva, BaseVariazione::CostoUltimo, {}, true));
    EXPECT_EQ(u.variati, 1); // P3 has no load
    // The December load at 1 is the last cost: 0.9 goes up to 1.
    EXPECT_EQ(prezzo("P1", "PrezzoIva"), m("1"));
}

TEST_F(Situazione, AnUpdateIsRefusedUntilItsDataAreComplete) {
    const struct {
        VariazionePrezzi v;
        const char* messaggio;
    } casi[] = {
        {var("0", CampoPrezzo::Prezzo1, BaseVariazione::CostoDigitato), "mancano dati"},
        {var("5", {}, BaseVariazione::CostoDigitato), "selezionare il prezzo da modificare"},
        {var("5", CampoPrezzo::Prezzo1, {}), "selezionare un opzione 'modalità ricalcolo'"},
        {var("5", CampoPrezzo::Prezzo1, BaseVariazione::Prezzo), "selezionare il prezzo sul quale ricalcolare"},
        {var("-100", CampoPrezzo::Prezzo1, BaseVariazione::CostoDigitato), "inferiore al 100%"},
    };
    for (const auto& c : casi)
        EXPECT_TRUE(ControllaVariazione(tutti, c.v).contains(QString::fromUtf8(c.messaggio))) << c.messaggio;
    EXPECT_TRUE(ControllaVariazione(sel("P1", ""), casi[1].v).startsWith(QStringLiteral("mancano")));
    EXPECT_EQ(TestoConfermaVariazione(sel("P1", "P9", "A", "G"),
                                      var("7.5", CampoPrezzo::Prezzo2, BaseVariazione::CostoUltimo)),
              QStringLiteral("Conferma aggiornamento del Prezzo 2\nin percentuale 7.5\n in base all'ultimo "
                             "costo\n\nDa prodotto P1\n A P9\nSolo Categoria A Solo gruppo G"));
}

class Lotti : public Situazione {
protected:
    void SetUp() override {
        Situazione::SetUp();
        // L1: two batches, one drawn out; L2: one batch overdrawn; L3: existence without batches.
        esegui({
            "DELETE FROM FattureCli_r",
            "INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('L1', 'Zeta'), ('L2', 'Alfa'), ('L3', 'Beta')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Quantita, CS, CFP, Mag, NL1, NL2, "
            "Lotto, DtScad) VALUES "
            "('DF', 1, 2024, '2024-01-10', 'L1', 10, 'C', 'F', 'M1', 1, 0, 'A1', '2025-01-01'), "
            "('DF', 2, 2024, '2024-02-10', 'L1', 5, 'C', 'F', 'M1', 2, 0, 'A2', '2024-09-01'), "
            "('DT', 1, 2024, '2024-03-10', 'L1', 5, 'S', 'C', 'M1', 0, 2, '', NULL), "
            "('DT', 2, 2024, '2024-03-11', 'L1', 3, 'S', 'C', 'M1', 0, 1, '', NULL), "
            "('DF', 3, 2023, '2023-05-10', 'L2', 4, 'C', 'F', 'M1', 3, 0, 'B1', NULL), "
            "('DT', 3, 2024, '2024-03-12', 'L2', 6, 'S', 'C', 'M1', 0, 3, '', NULL), "
            "('EI', 1, 2024, '2024-01-01', 'L3', 5, 'C', 'F', 'M1', 4, 0, 'C1', NULL)",
        });
    }
    QStringList righe(const OpzioniLotti& o, bool perCodice = true) {
        SelezioneProdotti s = sel("L1", "L3");
        s.PerCodice = perCodice;
        QStringList t;
        for (const RigaLotto& r : EsistenzaLotti(ge, *db, s, o))
            t << r.CodiceRiga + u' ' + (r.tipo == RigaLotto::Tipo::Lotto ? QString::number(r.NL1) : r.Descrizione) +
                     u' ' + r.Rimanenza.toString(0);
        return t;
    }
};

TEST_F(Lotti, BatchesTotalsAndDisagreementsAsTheyAreCounted) {
    const OpzioniLotti base = finoAl(QDate(2024, 12, 31));
    // L1: batch 1 open (7 left), batch 2 drawn out; existence 7 agrees. L2: overdrawn, hidden; existence -6 of this
    // year disagrees. L3: an opening load opens no batch line; existence 5 disagrees.
    EXPECT_EQ(righe(base), (QStringList{QStringLiteral("L1 1 7"), QStringLiteral("L2 esistenza discordante < -6"),
                                        QStringLiteral("L3 esistenza discordante > 5")}));

    OpzioniLotti tutti = base;
    tutti.AncheEsauriti = true;
    EXPECT_EQ(righe(tutti), (QStringList{QStringLiteral("L1 2 0"), QStringLiteral("L1 1 7"),
                                         QStringLiteral("L1 totale rimamenza lotti 7"), QStringLiteral("L2 3 -2"),
                                         QStringLiteral("L2 esistenza discordante < -6"),
                                         QStringLiteral("L3 esistenza discordante > 5")}));

    OpzioniLotti errati = base;
    errati.SoloDiscordanti = true;
    errati.PerDataCarico = false;
    // By description the item lines stay together, the closing lines with their item.
    EXPECT_EQ(righe(errati, false), (QStringList{QStringLiteral("L2 esistenza discordante < -6"),
                                                 QStringLiteral("L3 esistenza discordante > 5")}));

    // An unload after the date still draws on the batch, but the existence does not count it.
    OpzioniLotti marzo = base;
    marzo.FinoAl = QDate(2024, 3, 10);
    EXPECT_EQ(righe(marzo).first(), QStringLiteral("L1 1 7"));
    EXPECT_EQ(righe(marzo).at(1), QStringLiteral("L1 esistenza discordante > 10"));
}

TEST_F(Lotti, TheExportWritesTheLinesWithTheirDescriptionSpreadOverColumns) {
    const auto lotti = EsistenzaLotti(ge, *db, sel("L1", "L1"), finoAl(QDate(2024, 12, 31)));
    {
        XlsCls xls(XlsCls::Modo::Foglio);
        apri(xls);
        EsportaLotti(ge, sel("L1", "L1", "A"), lotti, xls);
    }
    ASSERT_EQ(aperti.size(), 1);
    const QJsonObject book = mpu_test::readXlsx(aperti.first());
    // The title spreads over the sheet's first row from its first column.
    const QString titolo = book["cells"].toObject()["A1"].toObject()["value"].toString();
    EXPECT_TRUE(titolo.endsWith(QStringLiteral("a L1\nsolo categoria A"))) << titolo.toStdString();
    EXPECT_EQ(cella(book, QStringLiteral("J7")), QStringLiteral("s:rimamenza"));
    EXPECT_EQ(cella(book, QStringLiteral("A8")), QStringLiteral("s:L1"));
    EXPECT_EQ(cella(book, QStringLiteral("H8")), QStringLiteral("n:10"));
    EXPECT_EQ(cella(book, QStringLiteral("J8")), QStringLiteral("n:7"));
    EXPECT_EQ(cellaGrezza(book, QStringLiteral("D8"))["type"].toString(), QStringLiteral("n")); // expiry, a date
    // The movement's description, one line a column from K on.
    QStringList descrizione;
    for (const char* ref : {"K8", "L8", "M8", "N8", "O8"})
        descrizione << cella(book, QString::fromLatin1(ref));
    EXPECT_TRUE(descrizione.contains(QStringLiteral("s:LOTTO A1 scad.01/01/2025")))
        << descrizione.join(u'|').toStdString();
}

TEST_F(Lotti, ThePrintHasEachBatchWithItsQuantitiesAndTheClosingLinesWithTheExistenceOnly) {
    ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjXProd.mod"),
                            company.iniDir() + QStringLiteral("/KjXProd.mod")));
    const QString pdf = company.workDir() + QStringLiteral("/lotti.pdf");
    OpzioniLotti tutti = finoAl(QDate(2024, 12, 31));
    tutti.AncheEsauriti = true;
    {
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        ASSERT_TRUE(StampaLotti(ge, sel("L1", "L3", "A"), EsistenzaLotti(ge, *db, sel("L1", "L3"), tutti),
                                items::MaschereDa(QStringLiteral("###"), {}).Quantita, job.job));
    }
    const QStringList pagine = mpu_test::pdfPages(pdf, 4.2);
    ASSERT_EQ(pagine.size(), 1);
    const QString testo = pagine[0].simplified();
    for (const char* atteso : {"Ditta di prova", "Esistenza lotti", "da codice L1 a L3", "solo categoria A",
                               "Rimanenza", "L1 Zeta", "LOTTO A1 scad.01/01/2025 10/01/2024 DF 1 10,00 3,00 7,00",
                               "LOTTO A2 scad.01/09/2024 10/02/2024 DF 2 5,00 5,00 0,00",
                               "totale rimamenza lotti 0 7,00", "LOTTO B1 10/05/2023 DF 3 4,00 6,00 2,00-",
                               "esistenza discordante < 0 6,00-", "esistenza discordante > 0 5,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << pagine[0].toStdString();
}

} // namespace
