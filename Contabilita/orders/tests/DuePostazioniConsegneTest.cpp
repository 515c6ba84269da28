// An order open on one workstation while another delivers it: two copies of this test program (the DISABLED_ test
// below), round after round, customer orders and supplier orders in turn. Here the order is opened, there a delivery
// note (a receipt, for a supplier) settles its row 10 with 10 and delivers 2 of row 20; then here row 10 is lowered to
// 4 and the order saved. The save must keep what the delivery settled and ask before row 10 goes below what was
// delivered: No leaves the order unsaved and open, Yes stores 4 with the row still settled.
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Contabilita/orders/OrdineFornitore.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "OCX/common/Tipi.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"
#include "testing/UnattendedDialogs.h"

#include <QProcess>
#include <type_traits>

namespace {

using documents_test::M;
using documents_test::riga;

constexpr int kGiri = 24;

bool cliente(int giro) {
    return giro % 2 == 1;
}

class DuePostazioniConsegne : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (int o = 1; o <= kGiri; ++o) {
            const QString tabella = cliente(o) ? QStringLiteral("OrdiniCli") : QStringLiteral("OrdiniFor");
            const QString parte = cliente(o) ? QStringLiteral("C1") : QStringLiteral("F1");
            db->Execute(QStringLiteral("INSERT INTO %1 (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', ?, '2024-03-01', ?)")
                            .arg(tabella),
                        {o, parte});
            for (const auto& [posi, quantita] : {std::pair{10, 10}, std::pair{20, 5}})
                db->Execute(cliente(o) ? QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, "
                                                        "Descrizione, UM, Quantita, Prezzo, CodIva) VALUES ('O', ?, ?, "
                                                        "'A1', 'articolo', 'nr', ?, 10, '22')")
                                       : QStringLiteral("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, "
                                                        "Descrizione, UM, UMA, Quantita, QuantitaA, Prezzo, PrezzoA) "
                                                        "VALUES ('O', ?, ?, 'A1', 'articolo', 'nr', 'nr', ?, ?, 10, "
                                                        "10)"),
                            cliente(o) ? QVariantList{o, posi, quantita} : QVariantList{o, posi, quantita, quantita});
        }
    }

    // What order `numero` holds at `posi`: quantity and settled flag.
    std::pair<Money, bool> memorizzata(int numero, qint32 posi) {
        auto rs =
            db->OpenRecordSet(QStringLiteral("SELECT Quantita, IFNULL(OrdineSaldato, 0) AS s FROM %1 WHERE "
                                             "TipoDoc = 'O' AND NumDoc = ? AND Posi = ?")
                                  .arg(cliente(numero) ? QStringLiteral("OrdiniCli_R") : QStringLiteral("OrdiniFor_r")),
                              {numero, posi}, true);
        const std::pair<Money, bool> out{brelano::comeImporto(rs->value(QStringLiteral("Quantita"))).value_or(Money()),
                                         rs->value(QStringLiteral("s")).toBool()};
        rs->mClose();
        return out;
    }

    // Opens order `numero`, lets the other workstation deliver it, lowers row 10 to 4 and saves, answering
    // `risposta`. The questions asked; `salvato` and `aperto` as the model ends.
    template <class Modello> QStringList abbassaDopoLaConsegna(int numero, bool risposta, bool& salvato, bool& aperto) {
        Modello o(ge, *db);
        QStringList domande;
        o.setInterlocutore({[&](const QString& d) {
                                domande << d;
                                return risposta;
                            },
                            [](const QString&) {}});
        EXPECT_FALSE(o.apri(orders::kOrdine, numero).has_value());
        testing_support::touchFile(company.workDir() + QStringLiteral("/aperto-") + QString::number(numero));
        EXPECT_TRUE(testing_support::waitForFile(
            company.workDir() + QStringLiteral("/consegnato-") + QString::number(numero), 120000));
        for (const auto& r : o.righe()) {
            if (r.Posi == 10) {
                EXPECT_FALSE(o.modificaRiga(r.num).has_value());
            }
        }
        if constexpr (std::is_same_v<Modello, orders::OrdineFornitore>) {
            o.impostaQuantita(M("4"));
        } else {
            o.rigaAperta().Quantita = M("4");
            o.aggiornaImporto();
        }
        EXPECT_FALSE(o.confermaRiga().has_value());
        const quendal::Esito e = o.registra();
        salvato = !e.has_value();
        aperto = o.aperto() && o.righe().size() == 2 && o.numeroMemorizzato() == numero;
        if (e) {
            EXPECT_EQ(e->messaggio, QString()) << "refused without a word of its own";
        }
        return domande;
    }
};

TEST_F(DuePostazioniConsegne, AnOrderSavedAfterADeliveryKeepsItAndAsksBeforeGoingBelowIt) {
    QObject owner;
    QProcess* altra =
        testing_support::startOtherWorkstation(&owner, QStringLiteral("AltraPostazioneConsegne.DISABLED_Consegna"),
                                               testing_support::companyEnvironment(company));
    for (int giro = 1; giro <= kGiri; ++giro) {
        SCOPED_TRACE(giro);
        const bool si = giro % 4 < 2; // Yes and No on both sides
        bool salvato = false, aperto = false;
        const QStringList domande = cliente(giro)
                                        ? abbassaDopoLaConsegna<orders::Ordine>(giro, si, salvato, aperto)
                                        : abbassaDopoLaConsegna<orders::OrdineFornitore>(giro, si, salvato, aperto);
        if (!QFile::exists(company.workDir() + QStringLiteral("/consegnato-") + QString::number(giro)))
            break; // the other workstation is gone
        EXPECT_EQ(
            domande.join(u'|').toStdString(),
            QStringLiteral("l'ordine %1 riga 10 è già stato %2 per 10: la nuova quantità 4 è inferiore\nproseguo ?")
                .arg(giro)
                .arg(cliente(giro) ? QStringLiteral("consegnato") : QStringLiteral("ricevuto"))
                .toStdString());
        EXPECT_EQ(salvato, si);
        EXPECT_EQ(aperto, !si) << "No leaves the order open with its rows";
        EXPECT_EQ(memorizzata(giro, 10), std::make_pair(si ? M("4") : M("10"), true)) << "the delivery's settlement";
        EXPECT_EQ(memorizzata(giro, 20), std::make_pair(M("5"), false));
    }
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
}

// The other workstation: as each order is opened there, a delivery note for a customer order, a receipt for a
// supplier order, settling row 10 and delivering part of row 20.
TEST(AltraPostazioneConsegne, DISABLED_Consegna) {
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString marche = testing_support::otherMarkers();
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        documents::Documento doc(ge, *db);
        doc.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        for (int giro = 1; giro <= kGiri; ++giro) {
            ASSERT_TRUE(
                testing_support::waitForFile(marche + QStringLiteral("/aperto-") + QString::number(giro), 120000));
            ASSERT_FALSE(doc.nuovo(cliente(giro) ? QStringLiteral("BC") : QStringLiteral("CF")).has_value());
            doc.testata()[QStringLiteral("CliFor")] = cliente(giro) ? QStringLiteral("C1") : QStringLiteral("F1");
            doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
            documents::RigaDocumento saldo = riga("A1", "10", "10");
            saldo.Ordine = giro;
            saldo.PosiOrdine = 10;
            saldo.OrdineSaldato = true;
            documents::RigaDocumento parte = riga("A1", "2", "10");
            parte.Ordine = giro;
            parte.PosiOrdine = 20;
            doc.aggiungiRighe({saldo, parte});
            doc.calcolaTotali();
            const quendal::Esito e = doc.registra();
            ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
            doc.pulisci();
            testing_support::touchFile(marche + QStringLiteral("/consegnato-") + QString::number(giro));
        }
    }
    db->mClose();
}

} // namespace
