// A stored document printed on the shipped templates and read back with pdftotext: pages, copies, captions, VAT
// summary, totals and due dates; the number text; what is refused and reported instead of printed.
#include "Contabilita/docprint/tests/DocPrintFixture.h"
#include "Contabilita/duedates/TestoScadenze.h"
#include "Contabilita/shell/FileCartella.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using docprint::RichiestaStampa;
using docprint_test::DittaStampe;
using documents_test::m;

class StampaDocumento : public DittaStampe {};

TEST_F(StampaDocumento, AnAccompanyingInvoiceOfTwoPagesPrintsThreeCopiesWithSummaryTotalsAndDueDates) {
    std::vector<Riga> righe;
    for (int i = 0; i < 30; ++i)
        righe.push_back({"Vite a testa piana", "2", "5.00", "22"});
    for (int i = 0; i < 10; ++i)
        righe.push_back({"Dado esagonale", "1", "5.00", "10"});
    documento("FA", 7, "C1", righe,
              {{QStringLiteral("Trasporto"), QStringLiteral("V")},
               {QStringLiteral("Vettore1"), QStringLiteral("Rapidi srl")},
               {QStringLiteral("ScadPag"), QStringLiteral("421,00 31/05/2024 - ")}});
    RichiestaStampa r{.tipo = QStringLiteral("FA"), .numero = 7, .anno = anno, .copie = 3};
    const QString file = pdf("fa7.pdf");
    ASSERT_FALSE(stampa(r, file).has_value());

    ASSERT_EQ(mpu_test::pdfPageCount(file), 6) << "two pages a copy";
    EXPECT_TRUE(mpu_test::pdfSound(file));
    const QStringList p = pagine(file);
    ASSERT_EQ(p.size(), 6);
    const char* didascalie[] = {"(copia per il mittente)", "(copia per il destinatario)", "(copia per il vettore)"};
    for (int copia = 0; copia < 3; ++copia) {
        const QString& prima = p[copia * 2];
        const QString& seconda = p[copia * 2 + 1];
        for (const QString* pg : {&prima, &seconda}) {
            EXPECT_TRUE(pg->contains(QStringLiteral("Rossi srl"))) << "the header on every page";
            EXPECT_TRUE(pg->contains(QStringLiteral("00007")));
        }
        EXPECT_TRUE(prima.contains(QStringLiteral("segue su pagina successiva"))) << prima.toStdString();
        // The page field, beside the number and the date, counts the pages of each copy.
        for (int pg = 0; pg < 2; ++pg) {
            const QRegularExpression pagina(QStringLiteral("00007 10/05/2024 (\\d+) "));
            const QRegularExpressionMatch trovata = pagina.match(p[copia * 2 + pg]);
            ASSERT_TRUE(trovata.hasMatch()) << p[copia * 2 + pg].left(200).toStdString();
            EXPECT_EQ(trovata.captured(1), QString::number(pg + 1)) << "copy " << copia + 1;
        }
        EXPECT_FALSE(seconda.contains(QStringLiteral("segue su pagina successiva")));
        // Taxable 300,00 at 22 % and 50,00 at 10 %: 66,00 and 5,00 of VAT, 421,00 in all.
        for (const char* atteso : {"300,00", "66,00", "50,00", "5,00", "350,00", "71,00", "421,00",
                                   "scadenze pagamento:", "31/05/2024", "Rapidi srl"})
            EXPECT_TRUE(seconda.contains(QString::fromLatin1(atteso))) << atteso << " copy " << copia + 1;
        EXPECT_FALSE(prima.contains(QStringLiteral("421,00"))) << "the foot on the last page only";
        EXPECT_TRUE(seconda.contains(QString::fromLatin1(didascalie[copia]))) << seconda.toStdString();
        EXPECT_EQ(QString(prima + seconda).count(QStringLiteral("Vite a testa piana")), 30);
        EXPECT_EQ(seconda.count(QStringLiteral("Dado esagonale")), 10);
    }
    EXPECT_TRUE(p[0].contains(QStringLiteral("10/05/2024")));
}

TEST_F(StampaDocumento, TheDeliveryNoteByCarrierAsksForThreeCopiesUnlessInABatch) {
    documento("DT", 3, "C1", {{"Pallet", "1", "0", "22"}}, {{QStringLiteral("Trasporto"), QStringLiteral("V")}});
    avvisi.clear();
    RichiestaStampa r{.tipo = QStringLiteral("DT"), .numero = 3, .anno = anno, .copie = 1};
    QStringList chieste;
    modello().setInterlocutore({[&](const QString& d) {
                                    chieste << d;
                                    return true;
                                },
                                {}});
    const QString file = pdf("dt3.pdf");
    ASSERT_FALSE(stampa(r, file).has_value());
    EXPECT_EQ(chieste,
              QStringList{QStringLiteral("è stato indicato il trasporto a mezzo vettore, stampo tre copie ?")});
    EXPECT_EQ(r.copie, 3);
    const QStringList p = pagine(file);
    ASSERT_EQ(p.size(), 3);
    EXPECT_TRUE(p[0].contains(QStringLiteral("DT/00003")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("(copia per il vettore)")));

    chieste.clear();
    RichiestaStampa lotto{.tipo = QStringLiteral("DT"), .numero = 3, .anno = anno, .senzaDomande = true};
    ASSERT_FALSE(stampa(lotto, pdf("dt3b.pdf")).has_value());
    EXPECT_TRUE(chieste.isEmpty());
    EXPECT_EQ(mpu_test::pdfPageCount(pdf("dt3b.pdf")), 1);
}

TEST_F(StampaDocumento, TheNumberTextFillsFiveDigitsAndNeverTurnsALongNumberIntoAnError) {
    struct Caso {
        qint32 numero;
        const char* tipo;
        QString stampa;
        bool nonRiempio, nonStTipo;
        const char* atteso;
    } casi[] = {
        {7, "F1", documents::kFattura, false, false, "00007"},
        {7, "B1", documents::kBolla, false, false, "B1/00007"},
        {7, "B1", documents::kBolla, false, true, "00007"},
        {7, "B1", documents::kBolla, true, false, "B1/7"},
        {123456, "F1", documents::kFattura, false, false, "123456"},
        {100000, "B1", documents::kMovimento, false, false, "B1/100000"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(docprint::TestoNumeroDocumento(c.numero, QLatin1String(c.tipo), c.stampa, c.nonRiempio, c.nonStTipo),
                  QLatin1String(c.atteso))
            << c.numero << ' ' << c.tipo;
}

TEST_F(StampaDocumento, StoredFileNamesResolveOnlyInsideTheirFolder) {
    const QString ini = company.iniDir();
    EXPECT_EQ(shell::FileNellaCartella(ini, QStringLiteral("KjFattura.mod")),
              QDir(ini).filePath(QStringLiteral("KJFATTURA.mod")))
        << "names compared without regard to case";
    for (const char* nome :
         {"../Ini/KJFATTURA.mod", "/etc/passwd", "..", "", "C:KJFATTURA.mod", "sub\\KJFATTURA.mod", "Mancante.mod"})
        EXPECT_TRUE(shell::FileNellaCartella(ini, QString::fromLatin1(nome)).isEmpty()) << nome;
}

TEST_F(StampaDocumento, AChosenFileIsCopiedIntoTheCompanyFolderAndStoredByName) {
    const QString ditta = ge.DirDitta;
    QTemporaryDir fuori;
    const auto scrive = [](const QString& file, const char* testo) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(testo) > 0;
    };
    ASSERT_TRUE(scrive(fuori.filePath(QStringLiteral("Marchio.jpg")), "nuovo"));
    ASSERT_TRUE(scrive(QDir(ditta).filePath(QStringLiteral("interno.jpg")), "interno"));
    QStringList domande;
    bool risposta = false;
    const auto sostituisce = [&](const QString& d) {
        domande << d;
        return risposta;
    };

    auto c = shell::CopiaNellaCartella(ditta, QDir(ditta).filePath(QStringLiteral("interno.jpg")), sostituisce);
    EXPECT_EQ(c.nome, QStringLiteral("interno.jpg")) << "already there: its name only";
    c = shell::CopiaNellaCartella(ditta, fuori.filePath(QStringLiteral("Marchio.jpg")), sostituisce);
    EXPECT_EQ(c.nome, QStringLiteral("Marchio.jpg"));
    EXPECT_FALSE(c.rifiuto.has_value());
    EXPECT_FALSE(shell::FileNellaCartella(ditta, c.nome).isEmpty());
    EXPECT_TRUE(domande.isEmpty());

    // Another picture of the same name: asked; kept unless the user says so.
    ASSERT_TRUE(QFile::remove(fuori.filePath(QStringLiteral("Marchio.jpg"))));
    ASSERT_TRUE(scrive(fuori.filePath(QStringLiteral("marchio.JPG")), "altro"));
    c = shell::CopiaNellaCartella(ditta, fuori.filePath(QStringLiteral("marchio.JPG")), sostituisce);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(c.rifiuto, QString());
    QFile tenuto(QDir(ditta).filePath(QStringLiteral("Marchio.jpg")));
    ASSERT_TRUE(tenuto.open(QIODevice::ReadOnly));
    EXPECT_EQ(tenuto.readAll(), QByteArray("nuovo"));
    tenuto.close();
    risposta = true;
    c = shell::CopiaNellaCartella(ditta, fuori.filePath(QStringLiteral("marchio.JPG")), sostituisce);
    EXPECT_EQ(c.nome, QStringLiteral("Marchio.jpg"));
    ASSERT_TRUE(tenuto.open(QIODevice::ReadOnly));
    EXPECT_EQ(tenuto.readAll(), QByteArray("altro"));

    c = shell::CopiaNellaCartella(ditta, fuori.filePath(QStringLiteral("manca.jpg")), sostituisce);
    ASSERT_TRUE(c.rifiuto.has_value());
    EXPECT_TRUE(c.rifiuto->endsWith(QStringLiteral("non trovato")));
}

TEST_F(StampaDocumento, ALogoThatCannotBeUsedIsToldOnceAndTheDocumentStillPrints) {
    documento("FT", 1, "C1", {{"uno", "1", "1", "22"}});
    documento("FT", 2, "C1", {{"due", "1", "1", "22"}});
    docprint::StampaDocumento sd(ge, *db, modello().interlocutore());
    for (const char* logo : {"../logo.jpg", "/etc/logo.jpg", "manca.jpg"}) {
        db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Logo = ? WHERE Cod = 'FT'"), {QLatin1String(logo)});
        avvisi.clear();
        for (qint32 n : {1, 2}) {
            mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf("logo.pdf")));
            dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
            RichiestaStampa r{.tipo = QStringLiteral("FT"), .numero = n, .anno = anno, .copie = 1};
            ASSERT_FALSE(sd.stampa(r, nullptr).has_value()) << logo;
        }
        ASSERT_EQ(avvisi.size(), 1) << logo << " told once for the two documents";
        EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("Il logo ") + QLatin1String(logo) +
                                         QStringLiteral(" del tipo documento FT non viene stampato")))
            << avvisi[0].toStdString();
    }
}

TEST_F(StampaDocumento, WithoutALetterheadTheCompanysOwnDataNameTheSeller) {
    for (const auto& [chiave, valore] : {std::pair{"RagSoc1", "Ferramenta Neri srl"},
                                         {"Indirizzo", "via Po 3"},
                                         {"Localita", "10121 Torino"},
                                         {"Piva", "01234567890"},
                                         {"CodFisc", "01234567890"}})
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave),
                                                  QLatin1String(valore), ge.dbx));
    documento("FT", 1, "C1", {{"uno", "1", "1", "22"}});
    RichiestaStampa r{.tipo = QStringLiteral("FT"), .numero = 1, .anno = anno, .copie = 1};
    const QString senza = pdf("senza.pdf");
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Logo = '' WHERE Cod = 'FT'"));
    ASSERT_FALSE(stampa(r, senza).has_value());
    const QString testo = pagine(senza).join(u' ');
    // As the company's settings keep them (in capitals).
    for (const char* atteso : {"Ferramenta Neri srl", "via Po 3", "10121 Torino", "Partita IVA 01234567890"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso), Qt::CaseInsensitive)) << atteso << '\n'
                                                                                << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Codice fiscale"), Qt::CaseInsensitive)) << "the same number once";

    // A letterhead picture takes the place of the data.
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    ASSERT_TRUE(logo.save(QDir(ge.DirDitta).filePath(QStringLiteral("logo.png"))));
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Logo = 'logo.png' WHERE Cod = 'FT'"));
    const QString con = pdf("con.pdf");
    ASSERT_FALSE(stampa(r, con).has_value());
    EXPECT_FALSE(pagine(con).join(u' ').contains(QStringLiteral("Ferramenta Neri srl"), Qt::CaseInsensitive));
}

TEST_F(StampaDocumento, MoreVatCodesThanTheSummaryHoldsGoOnAFurtherPageBeforeTheTotals) {
    documento("FT", 1, "C1",
              {{"uno", "1", "1", "22"},
               {"due", "1", "1", "10"},
               {"tre", "1", "1", "20"},
               {"quattro", "1", "1", "ES"},
               {"cinque", "1", "1", "NP"}});
    RichiestaStampa r{.tipo = QStringLiteral("FT"), .numero = 1, .anno = anno, .copie = 1};
    const QString file = pdf("ft1.pdf");
    ASSERT_FALSE(stampa(r, file).has_value());
    const QStringList p = pagine(file);
    ASSERT_EQ(p.size(), 2) << p.join(u'\n').toStdString();
    for (const char* codice : {"Iva 10%", "Iva 20%", "Iva 22%"})
        EXPECT_TRUE(p[0].contains(QLatin1String(codice))) << codice << '\n' << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("segue su pagina successiva")));
    EXPECT_FALSE(p[0].contains(QStringLiteral("5,52"))) << "the totals on the last page only";
    EXPECT_TRUE(p[1].contains(QStringLiteral("Rossi srl"))) << "the header again";
    EXPECT_TRUE(p[1].contains(QStringLiteral(" NP "))) << p[1].toStdString();
    EXPECT_TRUE(p[1].contains(QStringLiteral("5,52"))) << p[1].toStdString();
}

TEST_F(StampaDocumento, ADocumentThatCannotBePrintedWholeIsRefusedByNameAndPrintsNothing) {
    documento("FT", 1, "C1", {{"uno", "1", "1", "22"}});
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf("no.pdf")));
    docprint::StampaDocumento sd(ge, *db);
    RichiestaStampa r{.tipo = QStringLiteral("FT"), .numero = 1, .anno = anno, .copie = 1};
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET TracciatoPersonal = 1, Modulo = '../Ini/KJFATTURA' "
                               "WHERE Cod = 'FT'"));
    const auto fuori = sd.stampa(r);
    ASSERT_TRUE(fuori.has_value());
    EXPECT_TRUE(fuori->messaggio.startsWith(QStringLiteral("Documento FT 1 del 10/05/2024 non stampato: il modello "
                                                           "di stampa ../Ini/KJFATTURA.mod non si trova")))
        << fuori->messaggio.toStdString();
    EXPECT_EQ(output.calls, 0) << "nothing asked, nothing printed";
    EXPECT_FALSE(QFile::exists(pdf("no.pdf")));

    RichiestaStampa nessuno{.tipo = QStringLiteral("FT"), .numero = 99, .anno = anno, .copie = 1};
    const auto manca = sd.stampa(nessuno);
    ASSERT_TRUE(manca.has_value());
    EXPECT_TRUE(manca->messaggio.isEmpty());
}

TEST_F(StampaDocumento, ThePrintedTotalsAreTheDocumentModelsOnesWhateverTheCashDiscount) {
    struct Caso {
        const char* tipo;
        const char* scontoCassa;
        const char* imponibile;
        const char* iva;
        const char* totale;
    } casi[] = {
        {"FT", "10", "90,00", "19,80", "109,80"},
        {"FT", "100", "0,00", "0,00", "0,00"}, // the posting's VAT, not the undiscounted amount's
        {"FI", "10", "100,00", "22,00", "122,00"},
    };
    qint32 numero = 0;
    for (const Caso& c : casi) {
        ++numero;
        documento(c.tipo, numero, "C1", {{"merce", "1", c.tipo == QLatin1String("FI") ? "122" : "100", "22"}},
                  {{QStringLiteral("ScontoCassa"), QVariant::fromValue(m(c.scontoCassa))}});
        RichiestaStampa r{.tipo = QLatin1String(c.tipo), .numero = numero, .anno = anno, .copie = 1};
        const QString file = pdf("t.pdf");
        QFile::remove(file);
        ASSERT_FALSE(stampa(r, file).has_value());
        const QString testo = pagine(file).join(u'\n');
        const QRegularExpression fine(
            QStringLiteral("%1.*%2.*%3")
                .arg(QLatin1String(c.imponibile), QLatin1String(c.iva), QLatin1String(c.totale)));
        EXPECT_TRUE(testo.contains(fine)) << c.tipo << ' ' << c.scontoCassa << '\n' << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral(",00 22 "))) << "the row amount stands clear of its VAT code\n"
                                                               << testo.toStdString();
    }
}

// The totals under rows that print their amounts carry the VAT of the print kind, whatever the window adds: a delivery
// note not to be invoiced on a priced layout, and an invoice of a supplier-side type.
TEST_F(StampaDocumento, InvoicesAndPricedDeliveryNotesPrintTheirVatWhateverThePartySide) {
    struct Caso {
        const char* tipo;
        const char* modulo; // a personal layout, or the standard one
        const char* cfp;
        const char* totali; // the totals in print order
    } casi[] = {
        {"DT", "KJBOLLAPR", "C", "100,00 .*122,00"},
        {"FF", "", "F", "100,00 .*22,00 .*122,00"},
        {"FT", "", "C", "100,00 .*22,00 .*122,00"},
    };
    qint32 numero = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        db->Execute(QStringLiteral("UPDATE TipiFattureCli SET TracciatoPersonal = ?, Modulo = ? WHERE Cod = ?"),
                    {*c.modulo != 0, QLatin1String(c.modulo), QLatin1String(c.tipo)});
        documento(c.tipo, ++numero, "C1", {{"merce", "1", "100", "22"}}, {{QStringLiteral("Fatturo"), false}});
        db->Execute(QStringLiteral("UPDATE FattureCli SET CFP = ? WHERE TipoDoc = ? AND NumDoc = ?"),
                    {QLatin1String(c.cfp), QLatin1String(c.tipo), numero});
        RichiestaStampa r{
            .tipo = QLatin1String(c.tipo), .numero = numero, .anno = anno, .copie = 1, .senzaDomande = true};
        const QString file = pdf("iva.pdf");
        QFile::remove(file);
        ASSERT_FALSE(stampa(r, file).has_value());
        const QString testo = pagine(file).join(u'\n');
        EXPECT_TRUE(testo.contains(QStringLiteral("merce"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("merce.*100,00 .*") + QLatin1String(c.totali))))
            << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral(" 0,00"))) << "no total left at zero\n" << testo.toStdString();
        if (*c.modulo == 0) {
            EXPECT_TRUE(testo.contains(QStringLiteral("Iva 22%"))) << "the VAT summary line\n" << testo.toStdString();
        }
    }
}

// A credit note's due dates read with the minus in front of each amount, apart from the " - " between items: the
// text written now, and one stored in the older form with the sign last.
// A row description longer than its column goes on on the next line: every word printed, none cut at the unit.
TEST_F(StampaDocumento, ALongRowDescriptionGoesOnOnTheNextLineWhole) {
    const char* const testo = "Viti autofilettanti testa svasata zincate M6x40 confezione cento pezzi";
    const QString lunga = QString::fromLatin1(testo);
    documento("FT", 31, "C1", {{testo, "2", "3.40", "22"}});
    RichiestaStampa r{.tipo = QStringLiteral("FT"), .numero = 31, .anno = anno, .copie = 1, .senzaDomande = true};
    const QString file = pdf("lunga.pdf");
    ASSERT_FALSE(stampa(r, file).has_value());
    const QStringList righe = mpu_test::pdfPages(file, 4).join(u'\n').split(u'\n');
    QStringList parole;
    for (const QString& riga : righe)
        if (riga.contains(QStringLiteral("Viti")) || riga.contains(QStringLiteral("pezzi")))
            parole << riga.simplified().split(u' ');
    for (const QString& parola : lunga.split(u' '))
        EXPECT_TRUE(parole.contains(parola)) << parola.toStdString() << '\n' << righe.join(u'\n').toStdString();
}

TEST_F(StampaDocumento, ACreditNotesDueDatesPrintWithTheirMinusInFront) {
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, "
                               "PrimaSc, GiornoSc, Mese) VALUES ('R2', 'Due rate', '03', 1, 0, 2, 1, 31, 0)"));
    const QString scritto = duedates::TestoScadenze(ge, *db, QDate(anno, 5, 10), m("-6.10"), QStringLiteral("R2"), {});
    const QString precedente = QStringLiteral("3,05- 30.06.24 - 1.003,05- 31.07.24 - ");
    qint32 numero = 20;
    for (const QString& scadPag : {scritto, precedente}) {
        SCOPED_TRACE(scadPag.toStdString());
        documento("FT", ++numero, "C1", {{"Reso vite", "-1", "5.00", "22"}}, {{QStringLiteral("ScadPag"), scadPag}});
        RichiestaStampa r{
            .tipo = QStringLiteral("FT"), .numero = numero, .anno = anno, .copie = 1, .senzaDomande = true};
        const QString file = pdf("nc.pdf");
        QFile::remove(file);
        ASSERT_FALSE(stampa(r, file).has_value());
        const QString t = pagine(file).join(u' ');
        const qsizetype inizio = t.indexOf(QStringLiteral("scadenze pagamento: "));
        ASSERT_GE(inizio, 0) << t.toStdString();
        const QString scadenze = t.mid(inizio);
        static const QRegularExpression voce(
            QStringLiteral("(?<=: |- )-[\\d.]+,\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d -(?= |$)"));
        EXPECT_EQ(scadenze.count(voce), 2) << scadenze.toStdString();
        EXPECT_FALSE(scadenze.contains(QRegularExpression(QStringLiteral("\\d- \\d\\d\\."))))
            << "a sign after the amount reads as the separator";
    }
}

} // namespace
