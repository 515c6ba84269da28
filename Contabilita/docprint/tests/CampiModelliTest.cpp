// The shipped document layouts against the print that fills them: every field the print fills is in the layout,
// every field of the layout is filled, but for the few named here with why.
#include "Contabilita/docprint/tests/CampiModello.h"
#include "Contabilita/docprint/tests/DocPrintFixture.h"

namespace {

using docprint::RichiestaStampa;
using documents_test::m;

struct ModelloDocumento {
    const char* modello;
    const char* tipo; // the document type that prints on it
    // The fields the print fills that the layout leaves out, and the layout's fields the print never fills.
    std::vector<const char*> nonNelModello, nonRiempiti;
};

class CampiModelli : public docprint_test::DittaStampe {
protected:
    void SetUp() override {
        DittaStampe::SetUp();
        esegui({
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Riva, CausaleMag, Mag, Fatturo, "
            "PrezziIvati, TracciatoPersonal, Modulo, Copie) VALUES "
            "('FP', 'fattura personale', 'FATTURA', 'C', 'V', '', '', 0, 0, 1, 'KJFATTURARifCli', 1), "
            "('BP', 'ddt personale', 'BOLLA', 'C', '', 'VEN', 'M1', 1, 0, 1, 'KJBOLLAPR', 1), "
            "('BR', 'ddt riferimenti', 'BOLLA', 'C', '', 'VEN', 'M1', 1, 0, 1, 'KJBOLLARifCli', 1)",
            "UPDATE TipiFattureCli SET Scritta1 = 'scritta uno', Scritta2 = 'scritta due'",
            "UPDATE Clienti SET RagSoc2 = 'sede', Nazione = 'IT', Telefono1 = '011 1', Banca = 'Banca', "
            "Agenzia = 'ag. 1', CinInt = 'IT60', Cin = 'X', Abi = '05428', Cab = '11101', ContoBanca = '123', "
            "Bic = 'BPPIITRRXXX', CodForn = 'F9', RagSoc1SD = 'Rossi sede', RagSoc2SD = 'piano 2', "
            "IndirizzoSD = 'via Po 1', CapSD = '10100', LocalitaSD = 'Torino', ProvSD = 'TO', CodFisc = 'RSS'",
            "INSERT INTO Destinazioni_R (Cod, Posi, CodDest, RagSoc1Dest_R) VALUES ('C1', 1, 'NORD', 'Nord')",
            "INSERT INTO Agenti (Cod, Nome) VALUES ('AG', 'Verdi')",
            "INSERT OR REPLACE INTO Pagamento (Cod, Descrizione) VALUES ('RB', 'ricevuta bancaria')",
            "INSERT OR REPLACE INTO Trasporto (Cod, Descrizione) VALUES ('V', 'vettore'), ('M', 'mittente')",
            "INSERT OR REPLACE INTO Porto (Cod, Descrizione) VALUES ('F', 'franco')",
        });
    }

    // The header of a document that fills every field its kind prints: a destination, an agent, a carrier (or the
    // sender's own transport), packages, weight, a cash discount, withholdings, the payment's due dates, a load's
    // document.
    QVariantMap testata(const char* trasporto, bool ritenute) {
        QVariantMap t{{QStringLiteral("Destinazione"), 1},
                      {QStringLiteral("RagSoc1Dest"), QStringLiteral("Nord")},
                      {QStringLiteral("CausaleTrasporto"), QStringLiteral("vendita")},
                      {QStringLiteral("Pagamento"), QStringLiteral("RB")},
                      {QStringLiteral("Agente"), QStringLiteral("AG")},
                      {QStringLiteral("Varie1"), QStringLiteral("nota")},
                      {QStringLiteral("ScadPag"), QStringLiteral("31/05/2024 100,00")},
                      {QStringLiteral("Trasporto"), QLatin1String(trasporto)},
                      {QStringLiteral("Vettore1"), QStringLiteral("Rapidi srl")},
                      {QStringLiteral("StampoDataOra"), true},
                      {QStringLiteral("DataOra"), QDateTime(QDate(anno, 5, 10), QTime(9, 0))},
                      {QStringLiteral("Aspetto"), QStringLiteral("scatole")},
                      {QStringLiteral("Colli"), 3},
                      {QStringLiteral("Peso"), QVariant::fromValue(m("12.5"))},
                      {QStringLiteral("Porto"), QStringLiteral("F")},
                      {QStringLiteral("ScontoCassa"), QVariant::fromValue(m("2"))},
                      {QStringLiteral("DtDocCarico"), QDate(anno, 5, 2)},
                      {QStringLiteral("NumDocCarico"), QStringLiteral("F-12")}};
        if (ritenute) {
            t.insert(QStringLiteral("RaDescrizione"), QStringLiteral("ritenuta"));
            t.insert(QStringLiteral("RaImporto"), QVariant::fromValue(m("4")));
            t.insert(QStringLiteral("RaDescrizione2"), QStringLiteral("contributo"));
            t.insert(QStringLiteral("RaImporto2"), QVariant::fromValue(m("1")));
        }
        return t;
    }

    // The fields the prints of two documents of `tipo` ask for, by lower-case name, with whether the layout has them.
    QHash<QString, bool> campiChiesti(const char* tipo, bool ritenute) {
        return docprint_test::campiChiesti([&] {
            for (const char* trasporto : {"V", "M"}) {
                const qint32 numero = ++numeri_;
                documento(tipo, numero, "C1",
                          {{"primo", "2", "10", "22"},
                           {"secondo", "1", "5", "10"},
                           {"terzo", "1", "4", "20"},
                           {"quarto", "1", "3", "ES"}},
                          testata(trasporto, ritenute));
                db->Execute(QStringLiteral("UPDATE FattureCli_r SET CodPrCli = 'P1', Campo1 = 2, Campo2 = 3, Sc1 = 5, "
                                           "Lotto = 'L1', DtScad = '2025-01-31', Ordine = 4"));
                RichiestaStampa r{QLatin1String(tipo), numero, anno};
                EXPECT_FALSE(stampa(r, pdf("campi.pdf")));
            }
        });
    }
    qint32 numeri_ = 0;
};

using Campi = std::vector<const char*>;
Campi insieme(std::initializer_list<Campi> parti) {
    Campi out;
    for (const Campi& p : parti)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The customer's own item code and the row's VAT rate are the custom layouts' (a standard row shows its VAT code);
// the type code is printed within the document number.
const Campi kStandard{"R_CodPrCli", "R_Aliquota", "TipoDoc"};
// The cash discount of each VAT line is already in its taxable amount.
const Campi kScontoCassa{"Z1_Totale", "Z1_sccassa", "Z2_Totale", "Z2_sccassa",
                         "Z3_Totale", "Z3_sccassa", "Z4_Totale", "Z4_sccassa"};
// Without withholdings the amount to pay is the document total: only the withholdings' layout prints it apart.
const Campi kDaPagare{"DaPagare"};
// A delivery note's foot holds two free notes.
const Campi kNoteBolla{"Varie3", "Varie4"};
// The custom layouts are samples that their users complete with the values they want.
const Campi kTotaliPersonali{"TotQuantita", "TotCampo1", "TotCampo2", "TotCampo1xQ",
                             "TotCampo2xQ", "R_Campo1",  "R_Campo2"};

const ModelloDocumento kModelli[] = {
    {"KJFATTURA", "FT", insieme({kStandard, kScontoCassa, kDaPagare}), {}},
    // The withholdings and the net amount take the room of the writings on its foot.
    {"KJFATTURARA", "FT", insieme({kStandard, kScontoCassa, {"SCRITTA1", "SCRITTA2"}}), {}},
    {"KJFATTURARifCli", "FP", insieme({{"R_Aliquota", "TipoDoc"}, kScontoCassa, kDaPagare, kTotaliPersonali}), {}},
    {"KJFATTACC", "FA", insieme({kStandard, kScontoCassa, kDaPagare}), {}},
    {"KJFATTACCRA", "FA", insieme({kStandard, kScontoCassa, {"SCRITTA1", "SCRITTA2"}}), {}},
    {"KJBOLLA", "DT", insieme({{"R_CodPrCli", "TipoDoc"}, kNoteBolla}), {}},
    {"KJBOLLAPR", "BP", insieme({kStandard, kNoteBolla, kTotaliPersonali}), {}},
    // The customer's references without prices: a delivery note that shows no amounts.
    {"KJBOLLARifCli",
     "BR",
     insieme(
         {{"R_Aliquota", "TipoDoc", "R_Prezzo", "R_Sconti", "R_Importo", "R_CodIva", "TotImponibile", "TotaleFattura"},
          kNoteBolla,
          kTotaliPersonali}),
     {}},
    {"KJScontrinoScarico", "SC", kStandard, {}},
    {"KJMOVIMENTO", "MV", {"TipoDoc"}, {}},
};

TEST_F(CampiModelli, EveryFieldThePrintFillsIsInTheLayoutAndEveryFieldOfTheLayoutIsFilled) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const ModelloDocumento& md : kModelli) {
        SCOPED_TRACE(md.modello);
        const QLatin1String nome(md.modello);
        const QHash<QString, bool> chiesti =
            campiChiesti(md.tipo, nome == QLatin1String("KJFATTURARA") || nome == QLatin1String("KJFATTACCRA"));
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(QLatin1String(md.modello) + QStringLiteral(".mod")), m));
        QSet<QString> nonNelModello, nonRiempiti;
        for (const char* c : md.nonNelModello)
            nonNelModello << QString::fromLatin1(c).toLower();
        for (const char* c : md.nonRiempiti)
            nonRiempiti << QString::fromLatin1(c).toLower();
        docprint_test::confrontaConModello(chiesti, m, nonNelModello, nonRiempiti);
    }
}

const QVariantMap kNote{{QStringLiteral("Varie1"), QStringLiteral("nota uno")},
                        {QStringLiteral("Varie2"), QStringLiteral("nota due")},
                        {QStringLiteral("Varie3"), QStringLiteral("nota tre")},
                        {QStringLiteral("Varie4"), QStringLiteral("nota quattro")}};

// The four free notes print at the foot of every invoice kind and receipt, with the type's two writings where the
// layout has them.
TEST_F(CampiModelli, TheNotesAndTheTypesWritingsPrintAtTheFootOfEveryInvoiceKind) {
    for (const char* tipo : {"FT", "FA", "FP", "SC"}) {
        SCOPED_TRACE(tipo);
        const qint32 numero = ++numeri_;
        documento(tipo, numero, "C1", {{"primo", "2", "10", "22"}}, kNote);
        RichiestaStampa r{QLatin1String(tipo), numero, anno};
        ASSERT_FALSE(stampa(r, pdf("scritte.pdf")));
        const QString testo = pagine(pdf("scritte.pdf")).join(u' ');
        for (const char* atteso : {"nota uno", "nota due", "nota tre", "nota quattro", "scritta uno", "scritta due"})
            EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << '\n' << qPrintable(testo);
    }
}

// An invoice with withholdings, plain or accompanying, prints on its withholdings' layout: the withholdings, the net
// amount to pay and the four notes.
TEST_F(CampiModelli, AnInvoiceWithWithholdingsPrintsThemTheNetAmountAndTheNotes) {
    for (const char* tipo : {"FT", "FA"}) {
        SCOPED_TRACE(tipo);
        const qint32 numero = ++numeri_;
        QVariantMap t = kNote;
        t.insert(QStringLiteral("RaDescrizione"), QStringLiteral("ritenuta d'acconto"));
        t.insert(QStringLiteral("RaImporto"), QVariant::fromValue(m("4")));
        documento(tipo, numero, "C1", {{"primo", "2", "10", "22"}}, t);
        RichiestaStampa r{QLatin1String(tipo), numero, anno};
        ASSERT_FALSE(stampa(r, pdf("ritenute.pdf")));
        const QString testo = pagine(pdf("ritenute.pdf")).join(u' ');
        // 20,00 taxable, 4,40 VAT, 24,40 in all, 4,00 withheld
        for (const char* atteso : {"ritenuta d'acconto", "4,00", "netto a pagare", "20,40", "nota uno", "nota due",
                                   "nota tre", "nota quattro"})
            EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << '\n' << qPrintable(testo);
    }
}

} // namespace
