// A stored document shown here is held: another workstation neither opens nor writes it until this one lets it go.
#include "Contabilita/documents/tests/DittaDocumenti.h"

#include "Globale/tests/OtherWorkstationCompany.h"

#include <QProcess>

namespace {

class DuePostazioniDocumento : public documents_test::DittaDocumenti {
protected:
    void altraPostazione(const char* attesa) {
        QObject owner;
        auto env = testing_support::companyEnvironment(company);
        env.insert(QStringLiteral("DOCUMENTO_ATTESA"), QString::fromLatin1(attesa));
        QProcess* altra = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazioneDocumento.DISABLED_ApreEScriveFatturaUno"), env);
        ASSERT_TRUE(altra->waitForFinished(120000)) << altra->readAll().toStdString();
        EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    }
    QString varie1() {
        return primo(QStringLiteral("SELECT Varie1 FROM FattureCli WHERE TipoDoc = 'FT' AND NumDoc = 1")).toString();
    }
};

TEST_F(DuePostazioniDocumento, AStoredDocumentShownHereIsNotOpenedElsewhere) {
    documento("FT", 1, {{"10", "22"}});
    ASSERT_FALSE(modello().apri(QStringLiteral("FT"), 1));
    altraPostazione("bloccato");
    EXPECT_EQ(varie1(), "") << "nothing written elsewhere";

    modello().pulisci();
    altraPostazione("libero");
    EXPECT_EQ(varie1(), "altra postazione");
}

// The other workstation: opens invoice 1 through the model and writes its header; "bloccato" when it must be held
// elsewhere (not opened, not written), "libero" when both must succeed.
TEST(AltraPostazioneDocumento, DISABLED_ApreEScriveFatturaUno) {
    testing_support::ScriptedDialogs dialogs;
    dialogs.abandonWaits = true; // a write that waits on the held header gives up at once
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const bool bloccato = qEnvironmentVariable("DOCUMENTO_ATTESA") == u"bloccato";
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        documents::Documento doc(ge, *db);
        if (bloccato)
            dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        EXPECT_EQ(doc.apri(QStringLiteral("FT"), 1).has_value(), bloccato);
        EXPECT_EQ(doc.aperto(), !bloccato);
        EXPECT_EQ(doc.righe().size(), bloccato ? 0u : 1u);
        doc.pulisci();
        bool scritto = false;
        try {
            db->Execute(QStringLiteral("UPDATE FattureCli SET Varie1 = 'altra postazione' WHERE TipoDoc = 'FT' AND "
                                       "NumDoc = 1"));
            scritto = true;
        } catch (const std::exception&) {
        }
        EXPECT_EQ(scritto, !bloccato);
    }
    db->mClose();
}

} // namespace
