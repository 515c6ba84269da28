// The slip confirmation on a company: the file, the question, and counter, entry and marks committed together.
#include "Contabilita/bankfiles/RegoleDistinta.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QDir>
#include <QFile>

namespace {

using namespace ledger_test;
using bankfiles::RegoleDistinta;
using bankfiles::RigaSpuntata;
using bankfiles::TipoDistinta;
using platform::Answer;

class Distinta : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        pdf = company.workDir() + QStringLiteral("/distinta.pdf");
        uscita.choice = mpu_test::pdfChoice(pdf);
        config(QStringLiteral("RagSoc1"), QStringLiteral("Alfa Srl"));
        config(QStringLiteral("Indirizzo"), QStringLiteral("Via Roma 1"));
        config(QStringLiteral("Localita"), QStringLiteral("Milano"));
        config(QStringLiteral("Piva"), QStringLiteral("01234567890"));
        cartella = company.workDir() + QStringLiteral("/Distinte");
        config(QStringLiteral("DirectoryRiba"), cartella + u'\\');
        config(QStringLiteral("DirectoryBonifici"), cartella + u'\\');
        scad->Execute(QStringLiteral("INSERT INTO Banche (Cod, Nome, CodSia, Abi, Cab, Cin, CinInt, ContoCorrente, "
                                     "NUltDistinta, NUltDistintaBonifici) VALUES ('BPM', 'Banca', 'A1B2C', '05428', "
                                     "'11101', 'X', 'IT60', '123456', 11, 0)"));
        for (const char* t : {"Clienti", "Fornitori"})
            db->Execute(QStringLiteral("INSERT INTO %1 (Cod, RagSoc1, Piva, Indirizzo, Cap, Localita, Prov, Banca, "
                                       "Abi, Cab, Cin, CinInt, ContoBanca) VALUES ('P1', 'Rossi', '11122233346', "
                                       "'Via Verdi 3', '20100', 'Milano', 'MI', 'Popolare', '03069', '05000', 'A', "
                                       "'IT66', '4321')")
                            .arg(QString::fromLatin1(t)));
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('DI', 'Distinta')"));
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('BANCA', 'Banca c/c', 'P')"));
    }

    qint32 scadenza(const char* cfp, const char* tipo, const char* importo, const char* pagato = "0",
                    const char* stato = "00", qint32 nFat = 12) {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Descrizione, NFat, DtFat) VALUES (?, 'P1', '2024-04-30', ?, ?, ?, ?, "
                                     "'FT. 12 DEL 31/01/2024', ?, '2024-01-31')"),
                      {QString::fromLatin1(cfp), QString::fromLatin1(tipo), QString::fromLatin1(stato),
                       QVariant::fromValue(M(importo)), QVariant::fromValue(M(pagato)), nFat});
        return valore(*scad, QStringLiteral("SELECT MAX(Numero) FROM Scadenze")).toInt();
    }

    std::unique_ptr<RegoleDistinta> regole(TipoDistinta t) {
        auto r = std::make_unique<RegoleDistinta>(ge, *scad, t);
        r->Banca = QStringLiteral("BPM");
        r->DataDistinta = QDate(2024, 3, 5);
        r->ImpostaBanca();
        return r;
    }
    QString stato(qint32 n) {
        return valore(*scad, QStringLiteral("SELECT Stato FROM Scadenze WHERE Numero = ?"), {n}).toString();
    }
    int contatore(const char* campo = "NUltDistinta") {
        return valore(*scad, QStringLiteral("SELECT %1 FROM Banche").arg(QString::fromLatin1(campo))).toInt();
    }
    static constexpr const char* Definitiva = "DISTINTA DEFINITIVA ?";
    // The slip is printed to a PDF, which the user is then offered to open.
    void expectPdf() { dialogs.expectMessage(QStringLiteral("Apro ") + pdf, Answer::No); }
    // The printed lines, blanks folded.
    QStringList stampato() {
        QStringList righe;
        for (const QString& p : mpu_test::pdfPages(pdf, 3))
            for (const QString& r : p.split(u'\n'))
                if (!r.trimmed().isEmpty())
                    righe << r.simplified();
        return righe;
    }

    QString cartella;
    QString pdf;
    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};
};

TEST_F(Distinta, FileNameKeepsTheFolderCaseAndASafeBankCode) {
    auto r = regole(TipoDistinta::Riba);
    EXPECT_EQ(r->NumeroDistinta(), 12);
    EXPECT_EQ(r->File, cartella + QStringLiteral("/BPM12.rib"));
    EXPECT_EQ(r->Descrizione, QStringLiteral("DISTINTA 12 DEL 05/03/2024"));
    EXPECT_EQ(RegoleDistinta::CodiceInNomeFile(QStringLiteral("../a/b c")), QStringLiteral("___a_b_c"));
    EXPECT_EQ(RegoleDistinta::CartellaDaPercorso(QStringLiteral("C:\\DISTINTE\\BPM12.rib")),
              QStringLiteral("C:\\DISTINTE\\"));

    auto b = regole(TipoDistinta::Bonifici);
    b->Banca = QStringLiteral("NUOVA");
    b->ImpostaBanca();
    EXPECT_EQ(b->File, cartella + QStringLiteral("/NUOVA1.bon"));
    EXPECT_EQ(b->Descrizione, QStringLiteral("DISTINTA BONIFICI 1 DEL 05/03/2024"));
}

TEST_F(Distinta, ListShowsOpenDueDatesOfTheKindWithTheirOpenAmount) {
    const qint32 aperta = scadenza("C", "03", "100", "30", "10");
    scadenza("C", "03", "100", "0", "20");
    scadenza("C", "04", "100");
    scadenza("F", "03", "100");
    auto r = regole(TipoDistinta::Riba);
    auto rs = scad->OpenRecordSet(r->SqlLista(), QVariantList{}, true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), aperta);
    EXPECT_EQ(Money::fromDouble(rs->value(QStringLiteral("Importo")).toDouble()), M("70"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    rs->mClose();
}

TEST_F(Distinta, SelectionStopsAtNinetyNineInGridOrder) {
    std::vector<RigaSpuntata> spuntate;
    for (int i = 0; i < 101; ++i)
        spuntate.push_back({scadenza("C", "03", "1"), M("1")});
    spuntate.insert(spuntate.begin() + 5, RigaSpuntata{99999, M("50")}); // gone: skipped without a word
    auto r = regole(TipoDistinta::Riba);
    dialogs.expectMessage(QStringLiteral("troppe scadenze (max 99): la distinta sarà parziale"));
    dialogs.expectMessage(QStringLiteral("troppe scadenze (max 99): la distinta sarà parziale"));
    r->Seleziona(spuntate);
    ASSERT_EQ(r->Selezionate().size(), 99u);
    EXPECT_EQ(r->Selezionate().back(), spuntate[99].Numero);
    EXPECT_EQ(r->TotSel(), M("99"));
}

TEST_F(Distinta, FinalRibaSlipMarksCountsAndPostsTogether) {
    const qint32 a = scadenza("C", "03", "1234.56");
    const qint32 b = scadenza("C", "03", "500", "200", "10", 0); // partly paid: presented and posted for 300
    auto r = regole(TipoDistinta::Riba);
    r->RegistrazioneContabile = true;
    r->Causale = QStringLiteral("DI");
    r->Contropartita = QStringLiteral("BANCA");
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    dialogs.expectMessage(QStringLiteral("creato articolo 1"));
    EXPECT_EQ(r->Conferma({{a, M("1234.56")}, {b, M("300")}}), RegoleDistinta::Fine::Definitiva);

    QFile f(r->File);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    EXPECT_EQ(file.count("\r\n"), 16);
    EXPECT_TRUE(file.contains(" EFA1B2C05428050324ALFA SRL                  0000002000000000153456"));

    EXPECT_EQ(contatore(), 12);
    for (qint32 n : {a, b}) {
        EXPECT_EQ(stato(n), QStringLiteral("30"));
        EXPECT_EQ(valore(*scad,
                         QStringLiteral("SELECT Ndistinta || BancaPresentaz || DtPres FROM Scadenze WHERE "
                                        "Numero = ?"),
                         {n})
                      .toString()
                      .left(15),
                  QStringLiteral("12BPM2024-03-05"));
    }
    EXPECT_EQ(r->Articolo(), 1);
    expectBalanced(2024, 1);
    const std::vector<Riga> righe = this->righe(2024, 1);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].avere, M("1234.56"));
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("ft.12 31.01.24 sc.30.04.24FT. "));
    EXPECT_EQ(righe[1].avere, M("300"));
    EXPECT_EQ(righe[1].descrizione, QStringLiteral("sc.30.04.24FT. 12 DEL 31/01/20"));
    EXPECT_EQ(righe[2].dare, M("1534.56"));
    EXPECT_EQ(righe[2].conto, QStringLiteral("BANCA"));
    EXPECT_EQ(righe[2].contoControp, QStringLiteral("P1"));
    EXPECT_EQ(righe[2].descrizione, QStringLiteral("DISTINTA 12 DEL 05/03/2024"));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT CFP || Conto || '/' || ContoA || CREATOINAUTOMATICO FROM Articoli")),
              QVariant(QStringLiteral("PBANCA/DIVERSI23")));
}

TEST_F(Distinta, FinalTransferSlipPaysTheOpenAmount) {
    const qint32 a = scadenza("F", "04", "1000", "400", "10");
    auto r = regole(TipoDistinta::Bonifici);
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    EXPECT_EQ(r->Conferma({{a, M("600")}}), RegoleDistinta::Fine::Definitiva);
    EXPECT_EQ(stato(a), QStringLiteral("30"));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT ImportoPagatoE FROM Scadenze")).value<Money>(), M("1000"));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT DtPag FROM Scadenze")).toString().left(10),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(contatore("NUltDistintaBonifici"), 1);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_TRUE(QFile::exists(r->File));
}

// The print that comes with each confirmation: the slip always, the closing lines only with a ledger entry, the
// file's listing unless the confirmation stopped for missing entry data.
TEST_F(Distinta, SlipPrintFollowsTheAnswer) {
    struct Case {
        const char* nome;
        Answer risposta;
        const char* contropartita;
        bool chiusura, listato;
        RegoleDistinta::Fine fine;
    } cases[] = {
        {"final with entry", Answer::Yes, "BANCA", true, true, RegoleDistinta::Fine::Definitiva},
        {"not final", Answer::No, "BANCA", false, true, RegoleDistinta::Fine::NonDefinitiva},
        {"entry data missing", Answer::Yes, "", false, false, RegoleDistinta::Fine::NonDefinitiva},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const qint32 a = scadenza("C", "03", "500", "200", "10");
        auto r = regole(TipoDistinta::Riba);
        r->RegistrazioneContabile = true;
        r->Causale = QStringLiteral("DI");
        r->Contropartita = QString::fromLatin1(c.contropartita);
        const QString file = r->File;
        dialogs.expectMessage(QString::fromLatin1(Definitiva), c.risposta);
        if (!c.listato)
            dialogs.expectMessage(QStringLiteral("Mancano dati per registrazione contabile"));
        expectPdf();
        if (c.chiusura)
            dialogs.expectMessage(QStringLiteral("creato articolo"));
        EXPECT_EQ(r->Conferma({{a, M("300")}}), c.fine);
        const QStringList righe = stampato();
        const auto ha = [&](const QString& t) {
            return std::any_of(righe.begin(), righe.end(), [&](const QString& x) { return x.contains(t); });
        };
        EXPECT_TRUE(ha(QStringLiteral("DISTINTA ORDINI DI INCASSO RiBa n. 12 del 05/03/2024 banca BPM")));
        EXPECT_TRUE(ha(QStringLiteral("ALFA SRL"))); // the company as the settings give it, in capitals
        EXPECT_TRUE(ha(QStringLiteral("P1 Rossi")));
        EXPECT_TRUE(ha(QStringLiteral("Importo Totale 300,00")));
        EXPECT_EQ(ha(QStringLiteral("CREATO ARTICOLO CONTABILE")), c.chiusura);
        EXPECT_EQ(ha(QStringLiteral("MEMORIZZATE RIBA SU FILE ") + file), c.chiusura);
        EXPECT_EQ(ha(QStringLiteral("stampa file ") + file), c.listato);
        EXPECT_EQ(std::count(righe.begin(), righe.end(), u'*' + QStringLiteral("....|").repeated(24) + u'*'),
                  c.listato ? 9 : 0);
        scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
        scad->Execute(QStringLiteral("UPDATE Banche SET NUltDistinta = 11"));
        QFile::remove(file);
    }
}

TEST_F(Distinta, CancelledOutputWritesNothing) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    uscita.choice = tamrisk::OutputChoice{};
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::Fermata);
    EXPECT_FALSE(QFile::exists(r->File));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(stato(a), QStringLiteral("00"));
}

class DistintaNonDefinitiva : public Distinta {
protected:
    // Nothing of the slip is left: no file, counter, marks or entry.
    void expectNothing(const RegoleDistinta& r, const QString& file, qint32 n) {
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(contatore(), 11);
        EXPECT_EQ(stato(n), QStringLiteral("00"));
        EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
        EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
        EXPECT_EQ(r.Articolo(), 0);
    }
};

TEST_F(DistintaNonDefinitiva, AnswerNoDeletesTheFileAndKeepsTheNumber) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    const QString file = r->File;
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::No);
    expectPdf();
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    expectNothing(*r, file, a);
    EXPECT_EQ(r->File, file);
}

TEST_F(DistintaNonDefinitiva, MissingEntryDataCountsAsNo) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    r->RegistrazioneContabile = true;
    r->Causale = QStringLiteral("DI");
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Mancano dati per registrazione contabile"));
    expectPdf();
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    expectNothing(*r, r->File, a);
}

TEST_F(DistintaNonDefinitiva, NumberTakenMeanwhileByAnotherWorkstation) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    const QString file = r->File;
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("la distinta n. 12 della banca BPM è già stata confermata da un'altra "
                                         "postazione"));
    expectPdf();
    scad->Execute(QStringLiteral("UPDATE Banche SET NUltDistinta = 12"));
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(stato(a), QStringLiteral("00"));
    EXPECT_EQ(r->NumeroDistinta(), 13);
}

// Runs `prima` when the final question comes, as another workstation working meanwhile; the script answers.
class MentreChiede : public platform::Dialogs {
public:
    MentreChiede(testing_support::ScriptedDialogs& s, std::function<void()> prima) : s_(s), prima_(std::move(prima)) {
        platform::installDialogs(this);
    }
    ~MentreChiede() override { platform::installDialogs(&s_); }
    platform::Answer message(const platform::Message& m) override {
        if (m.text.startsWith(QStringLiteral("DISTINTA DEFINITIVA")))
            prima_();
        return s_.message(m);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override {
        return s_.input(p, t, d);
    }
    std::optional<QString> openFile(const platform::FileRequest& r) override { return s_.openFile(r); }
    std::optional<QString> saveFile(const platform::FileRequest& r) override { return s_.saveFile(r); }
    std::optional<QString> chooseFolder(const QString& t, const QString& f) override { return s_.chooseFolder(t, f); }
    std::optional<QString> choosePrinter(const QString& p) override { return s_.choosePrinter(p); }
    void waitNotice(const QString& t, const QString& x, int ms) override { s_.waitNotice(t, x, ms); }

private:
    testing_support::ScriptedDialogs& s_;
    std::function<void()> prima_;
};

TEST_F(DistintaNonDefinitiva, DueDateChangedMeanwhileIsNotCollectedTwice) {
    const qint32 a = scadenza("C", "03", "10");
    const qint32 b = scadenza("C", "03", "20");
    struct Case {
        const char* modifica;
    } cases[] = {{"Stato = '30'"}, {"ImportoPagatoE = 5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifica);
        auto r = regole(TipoDistinta::Riba);
        const QString file = r->File;
        MentreChiede altra(dialogs, [&] {
            scad->Execute(
                QStringLiteral("UPDATE Scadenze SET %1 WHERE Numero = ?").arg(QString::fromLatin1(c.modifica)), {b});
        });
        dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
        dialogs.expectMessage(QStringLiteral("la scadenza n. %1 è stata modificata o non è più aperta").arg(b));
        expectPdf();
        EXPECT_EQ(r->Conferma({{a, M("10")}, {b, M("20")}}), RegoleDistinta::Fine::NonDefinitiva);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(contatore(), 11);
        EXPECT_EQ(stato(a), QStringLiteral("00"));
        scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '00', ImportoPagatoE = 0"));
    }
}

TEST_F(DistintaNonDefinitiva, FailureWhilePostingLeavesNothing) {
    const qint32 a = scadenza("C", "03", "10");
    db->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Articoli BEGIN SELECT RAISE(ABORT, 'disco "
                               "pieno'); END"));
    auto r = regole(TipoDistinta::Riba);
    const QString file = r->File;
    r->RegistrazioneContabile = true;
    r->Causale = QStringLiteral("DI");
    r->Contropartita = QStringLiteral("BANCA");
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    dialogs.expectMessage(QStringLiteral("la distinta non è stata confermata"));
    expectPdf();
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    expectNothing(*r, file, a);
}

TEST_F(DistintaNonDefinitiva, FileThatCannotBeWrittenStopsBeforeTheQuestion) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    ASSERT_TRUE(QDir().mkpath(r->File)); // a folder where the file should go
    dialogs.expectMessage(QStringLiteral("esiste già"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Errore su file ") + r->File + QStringLiteral(" per trasmissione \n"));
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::Fermata);
    EXPECT_EQ(contatore(), 11);
    EXPECT_EQ(stato(a), QStringLiteral("00"));
    EXPECT_TRUE(QFileInfo(r->File).isDir());
}

TEST_F(DistintaNonDefinitiva, StopsBeforeWriting) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    dialogs.expectMessage(QStringLiteral("NON E'STATA SELEZIONATA ALCUNA RIBA\nnella griglia 'Selezione Riba'"));
    EXPECT_EQ(r->Conferma({}), RegoleDistinta::Fine::Fermata);
    r->Banca.clear();
    dialogs.expectMessage(QStringLiteral("inserire banca"));
    EXPECT_EQ(r->Conferma({{a, M("10")}}), RegoleDistinta::Fine::Fermata);
    EXPECT_FALSE(QDir(cartella).exists() && !QDir(cartella).isEmpty());
}

} // namespace
