// The shipped layout of a customer order against the print that fills it: every field the print fills is in the
// layout, every field of the layout is filled, but for the few named here with why.
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/orders/tests/DittaOrdini.h"
#include "Mpu/LayoutTemplate.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

class CampiModelloOrdine : public orders_test::DittaOrdini {
protected:
    void SetUp() override {
        DittaOrdini::SetUp();
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
    }
};

TEST_F(CampiModelloOrdine, EveryFieldThePrintFillsIsInTheLayoutAndEveryFieldOfTheLayoutIsFilled) {
    memorizzato("O", 4, "C1", 4);
    for (const auto& [posi, iva] : {std::pair{20, "10"}, {30, "20"}, {40, "ES"}})
        db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET CodIva = ? WHERE NumDoc = 4 AND Posi = ?"),
                    {QLatin1String(iva), posi});
    db->Execute(QStringLiteral("UPDATE Clienti SET CinInt = 'IT60', Cin = 'X', Abi = '05428', Cab = '11101', "
                               "ContoBanca = '000000123456' WHERE Cod = 'C1'"));
    db->Execute(QStringLiteral("UPDATE OrdiniCli SET Agente = 'AG1' WHERE NumDoc = 4"));
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET DataConsPrev = '2026-12-18', Sc1 = 5, CodPrCli = 'P1', "
                               "UM = 'pz' WHERE NumDoc = 4"));
    QHash<QString, bool> chiesti;
    Mpu::setFieldObserver([&](const QString& campo, bool trovato) { chiesti.insert(campo.toLower(), trovato); });
    struct Smette {
        ~Smette() { Mpu::setFieldObserver({}); }
    } smette;
    {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(QDir(company.workDir()).filePath(QStringLiteral("o.pdf"))));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        ASSERT_FALSE(orders::StampaOrdineCliente(ge, *db, {}, 4, QStringLiteral("O"), 1).has_value());
    }
    tamrisk::LayoutTemplate m;
    ASSERT_FALSE(
        tamrisk::loadTemplate(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KJORDCLI.mod"), m));
    // The customer's own item code and the row's VAT rate are the customer-references layout's (a standard row shows
    // its VAT code); the order's key is the archive's search text, not the customer's.
    const QSet<QString> nonNelModello{QStringLiteral("r_codprcli"), QStringLiteral("r_aliquota"),
                                      QStringLiteral("chiave"),
                                      // No room above the rows for a note of several lines.
                                      QStringLiteral("noteintestazione")};
    const QSet<QString> nonRiempiti;
    for (auto it = chiesti.cbegin(); it != chiesti.cend(); ++it)
        EXPECT_EQ(it.value(), !nonNelModello.contains(it.key()))
            << qPrintable(it.key()) << (it.value() ? ": in the layout after all" : ": filled, not in the layout");
    for (const tamrisk::ModelloCampo& c : m.campi) {
        if (c.Nome.isEmpty())
            continue;
        const QString n = c.Nome.toLower();
        EXPECT_EQ(chiesti.contains(n), !nonRiempiti.contains(n))
            << qPrintable(c.Nome) << (chiesti.contains(n) ? ": filled after all" : ": nothing fills it");
    }
}

} // namespace
