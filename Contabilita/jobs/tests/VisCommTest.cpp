// The job look-up window: its list narrowed by state, customer and closed jobs with bound values, and the pick
// handed back to the calling job field through the opener.
#include "Contabilita/jobs/VisComm.h"
#include "Contabilita/parties/tests/DittaParti.h"

#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using jobs::SorgenteRicerca;
using jobs::VisComm;

TEST(VisCommesseSorgente, EachFilterAddsItsBoundCondition) {
    const struct {
        const char* stato;
        const char* cliente;
        bool escludo;
        const char* sql;
        const char* parametri;
    } casi[] = {
        {"", "", false, "select * from Zcommesse where 1=1", ""},
        {"", "", true, "select * from Zcommesse where 1=1 and stato <> ?", "90"},
        {"10", "O'Neil", true, "select * from Zcommesse where 1=1 and stato = ? and cliente = ? and stato <> ?",
         "10|O'Neil|90"},
        {"", "C1", false, "select * from Zcommesse where 1=1 and cliente = ?", "C1"},
    };
    for (const auto& c : casi) {
        const auto s = SorgenteRicerca(QString::fromLatin1(c.stato), QString::fromLatin1(c.cliente), c.escludo);
        EXPECT_EQ(s.sql.toStdString(), c.sql);
        QStringList valori;
        for (const QVariant& v : s.parametri)
            valori << v.toString();
        EXPECT_EQ(valori.join(u'|').toStdString(), c.parametri) << c.sql;
    }
}

class VisCommesse : public parties_test::DittaParti {
protected:
    void SetUp() override {
        DittaParti::SetUp();
        esegui({"INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C2', 'Bianchi')",
                "INSERT INTO Commesse (NumDoc, Cliente, RifInt, Stato) VALUES (10, 'C1', 'cantiere', '10'), "
                "(11, 'C1', 'impianto', '90'), (12, 'C2', 'officina', '10'), (13, 'C2', 'riparazione', '00')",
                // A job written without a state is not a closed one.
                "INSERT INTO Commesse (NumDoc, Cliente, RifInt) VALUES (14, 'C1', 'senza stato')"});
        VisComm::Registra(ge);
        campo.setDatabaseName(company.accountingDbPath());
        campo.setRecordSource(QStringLiteral("zcommesse"));
        campo.setCampoRicerca(QStringLiteral("numdoc"));
        campo.setDescr1(QStringLiteral("rifint"));
        campo.setTipo(10);
    }
    // Opens the look-up from the job field with the customer given; `mentre` works the window shown.
    QVariant apre(const QString& cliente, std::function<void(VisComm&)> mentre) {
        QTimer::singleShot(0, [mentre] {
            auto* w = qobject_cast<VisComm*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            mentre(*w);
            if (w->isVisible())
                w->close();
        });
        return shell::FATT::ApreVisComm(ge, &campo, cliente);
    }
    // The job numbers the list shows, joined by commas.
    static std::string elenco(VisComm& w) {
        QStringList numeri;
        auto rs = w.Grid1()->Rs()->Clone();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            numeri << rs->value(QStringLiteral("NumDoc")).toString();
        rs->mClose();
        return numeri.join(u',').toStdString();
    }

    Rt campo{nullptr, QStringLiteral("Commessa")};
};

TEST_F(VisCommesse, ClosedJobsAreLeftOutWhileTheBoxIsTicked) {
    campo.setValue(12);
    const QVariant scelto = apre({}, [](VisComm& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Ricerca commesse"));
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(&w).join(QStringLiteral(", ")).toStdString(), "");
        EXPECT_EQ(elenco(w), "10,12,13,14");
        EXPECT_EQ(w.Grid1()->findChild<QLineEdit*>(QStringLiteral("TextDaCercare"))->text(), QStringLiteral("12"))
            << "the calling field's job presets the search";
        w.EscludoChiuse()->click();
        EXPECT_EQ(elenco(w), "10,11,12,13,14");
        w.EscludoChiuse()->click();
        EXPECT_EQ(elenco(w), "10,12,13,14");
    });
    EXPECT_FALSE(scelto.isValid()) << "closed from the title bar";
    EXPECT_EQ(campo.Value().toInt(), 12) << "the field is left as it was";
}

TEST_F(VisCommesse, StateAndCustomerNarrowTogetherAndAnUnknownCodeEmptiesTheList) {
    apre({}, [](VisComm& w) {
        w.SoloStato()->setValue(QStringLiteral("10"));
        EXPECT_EQ(elenco(w), "10,12");
        w.SoloCliente()->setValue(QStringLiteral("C1"));
        EXPECT_EQ(elenco(w), "10");
        w.SoloStato()->setValue(QStringLiteral("77"));
        EXPECT_EQ(w.SoloStato()->Descrizione()->text(), QStringLiteral("NON ESISTE"));
        EXPECT_EQ(elenco(w), "");
        w.SoloStato()->setValue(QString());
        w.findChild<QPushButton*>(QStringLiteral("Filtra"))->click();
        EXPECT_EQ(elenco(w), "10,14");
    });
}

TEST_F(VisCommesse, ACustomerHandedOverListsOnlyItsJobsAndAPickFillsTheField) {
    const QVariant scelto = apre(QStringLiteral("C2"), [](VisComm& w) {
        EXPECT_EQ(w.SoloCliente()->Descrizione()->text(), QStringLiteral("Bianchi"));
        EXPECT_EQ(elenco(w), "12,13");
        w.Grid1()->DblClickAuto(1);
    });
    EXPECT_EQ(scelto.toInt(), 13);
    EXPECT_EQ(campo.Value().toInt(), 13);
    EXPECT_EQ(campo.Descrizione()->text(), QStringLiteral("riparazione"));
}

TEST_F(VisCommesse, AJobFieldShowsItsReferenceAndCustomerAndItsBinocularsPickHere) {
    QWidget finestra;
    Rt* commessa = jobs::nuovaRicercaCommessa(ge, &finestra, QStringLiteral("Commessa"), QStringLiteral("Commessa"));
    commessa->setDatabaseName(company.accountingDbPath());
    commessa->setValue(10);
    EXPECT_EQ(commessa->Descrizione()->text(), QStringLiteral("cantiere Rossi"));
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<VisComm*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->Grid1()->DblClickAuto(1);
    });
    commessa->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    EXPECT_EQ(commessa->Value().toInt(), 12);
    EXPECT_EQ(commessa->Descrizione()->text(), QStringLiteral("officina Bianchi"));
}

} // namespace
