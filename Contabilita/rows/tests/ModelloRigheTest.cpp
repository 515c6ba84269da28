// The rows model base: a row read and written as the values its fields show, the position a confirmed row may take
// and the order it keeps, and what dropping the open row does to the rows.
#include "Contabilita/rows/ModelloRighe.h"
#include "Contabilita/items/tests/DittaAperta.h"

namespace {

// One member for each kind of value that CampoRiga converts: number, text, Money, date and
// boolean. The members start from defaults, so an empty row is predictable.
struct Riga {
    qint32 num = 0;
    qint32 Posi = 0;
    QString Codice;
    Money Quantita;
    QDate Dt;
    bool Saldo = false;
};

// The names serve both as keys of the value maps and as column names for rigaDaRecord. The model
// keeps only a reference to this list, so it has to outlive every model built on it.
const rows::CampiRiga<Riga> kCampi{{"Posi", &Riga::Posi},
                                   {"Codice", &Riga::Codice},
                                   {"Quantita", &Riga::Quantita},
                                   {"Dt", &Riga::Dt},
                                   {"Saldo", &Riga::Saldo}};

// A model with the base's row operations only; its own check refuses with `rifiuto` when set.
class Righe final : public rows::ModelloRighe<Riga> {
public:
    Righe(Globale& ge, Mdb& db) : ModelloRighe(ge, db, kCampi) {}
    bool aperto() const override { return true; }
    void pulisci() override { svuota(); }
    quendal::Esito registra() override { return std::nullopt; }
    quendal::Esito elimina() override { return std::nullopt; }
    qint32 numeroSalvato() const override { return 0; }
    quendal::Esito nuovaRiga() override {
        // The new row opens with position 0 and no proposals; each test sets the position it
        // needs.
        apreNuovaRiga({});
        return std::nullopt;
    }
    // Goes through accoda, which neither checks the position, nor sorts, nor calls righeCambiate.
    // Callers therefore add rows in position order, and `cambi` stays at 0.
    qint32 aggiunge(qint32 posi, const char* codice) {
        Riga r;
        r.Posi = posi;
        r.Codice = QString::fromLatin1(codice);
        return accoda(r);
    }

    QString rifiuto;
    int cambi = 0; // rows written or taken out

private:
    // confermaRiga calls this only once the position has been found free, and before the row is
    // written.
    quendal::Esito completaRiga(Riga&) override {
        if (rifiuto.isEmpty())
            return std::nullopt;
        return quendal::Rifiuto{rifiuto};
    }
    void righeCambiate() override { ++cambi; }
};

class ModelloRighe : public items_test::DittaAperta {
protected:
    // Built at the first call and then kept; after m_.reset() the next call gives a fresh model,
    // with nums starting again from 1.
    Righe& modello() {
        if (!m_)
            m_ = std::make_unique<Righe>(ge, *db);
        return *m_;
    }
    void TearDown() override {
        // The model holds references to `ge` and `db`, so it goes before the base fixture is torn
        // down.
        m_.reset();
        DittaAperta::TearDown();
    }
    // Position and code in one text, such as "10:A", so that one comparison checks both the
    // content and the order of the rows.
    QStringList codici() {
        QStringList out;
        for (const Riga& r : modello().righe())
            out << QStringLiteral("%1:%2").arg(r.Posi).arg(r.Codice);
        return out;
    }

    std::unique_ptr<Righe> m_;
};

TEST_F(ModelloRighe, ARowIsReadAndWrittenAsTheValuesItsFieldsShow) {
    struct Caso {
        const char* campo;
        QVariant scritto;
        QVariant letto; // as the row gives it back
    };
    const Caso casi[] = {
        {"Dt", QDate(2024, 3, 1), QDate(2024, 3, 1)},
        {"Dt", Globale::Dt010180(), QDate()}, // the archive's empty date is no date
        {"Dt", QVariant(), QDate()},
        {"Quantita", QVariant::fromValue(*Money::parse(QStringLiteral("2.5"))),
         QVariant::fromValue(*Money::parse(QStringLiteral("2.5")))},
        {"Saldo", true, true},
        {"Posi", QStringLiteral("30"), 30},
        {"Codice", QStringLiteral("VITE"), QStringLiteral("VITE")},
    };
    Righe& m = modello();
    for (const Caso& c : casi) {
        m.nuovaRiga();
        // A valid date is set beforehand: the Dt cases must replace it, even with none, and the
        // other cases must leave it alone.
        m.rigaAperta().Dt = QDate(2020, 1, 1);
        m.impostaRigaAperta({{QString::fromLatin1(c.campo), c.scritto}});
        const QVariant letto = m.valoriRigaAperta().value(QString::fromLatin1(c.campo));
        EXPECT_EQ(letto, c.letto) << c.campo << ' ' << c.scritto.toString().toStdString();
        // The type is checked apart from the value, since a date field given an empty QVariant
        // must still give back a QDate.
        EXPECT_EQ(letto.typeId(), c.letto.typeId()) << c.campo << ": a date stays a date, even when there is none";
        if (qstrcmp(c.campo, "Dt") != 0) {
            EXPECT_EQ(m.rigaAperta().Dt, QDate(2020, 1, 1)) << "a field not given stays as it was";
        }
    }
    m.chiudeRiga();
    const qint32 num = m.aggiunge(10, "PANE");
    ASSERT_EQ(m.valoriRighe().size(), 1u);
    EXPECT_EQ(m.valoriRighe().front().value(QStringLiteral("num")).toInt(), num);
    EXPECT_TRUE(m.valoriRigaAperta().isEmpty()) << "no row is open";
}

TEST_F(ModelloRighe, AStoredRowIsReadByItsColumnsAndEmptyValuesReadAsNone) {
    // The second row has NULL in each column but Id and the date, which holds the archive's empty
    // date. There is no `num` column, as rigaDaRecord reads only the fields listed in kCampi.
    db->Execute(QStringLiteral("CREATE TABLE zRighe (Id LONG, Posi LONG, Codice TEXT(10), Quantita CURRENCY, "
                               "Dt DATETIME, Saldo BIT)"));
    db->Execute(QStringLiteral("INSERT INTO zRighe VALUES (1, 20, 'VITE', 2.5, '2024-03-01', 1), "
                               "(2, NULL, NULL, NULL, '1980-01-01', NULL)"));
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM zRighe ORDER BY Id"), true);
    const Riga piena = rows::rigaDaRecord(*rs, kCampi);
    // rigaDaRecord reads the current record without moving, so the step to the next one is made
    // here.
    rs->MoveNext();
    const Riga vuota = rows::rigaDaRecord(*rs, kCampi);
    rs->mClose();
    EXPECT_EQ(piena.Posi, 20);
    EXPECT_EQ(piena.Codice, QStringLiteral("VITE"));
    EXPECT_EQ(piena.Quantita, *Money::parse(QStringLiteral("2.5")));
    EXPECT_EQ(piena.Dt, QDate(2024, 3, 1));
    EXPECT_TRUE(piena.Saldo);
    EXPECT_EQ(vuota.Posi, 0);
    EXPECT_TRUE(vuota.Codice.isEmpty());
    EXPECT_EQ(vuota.Quantita, Money());
    EXPECT_FALSE(vuota.Dt.isValid()) << "the archive's empty date is no date";
    EXPECT_FALSE(vuota.Saldo);
}

TEST_F(ModelloRighe, AConfirmedRowTakesAFreePositionAndTheRowsKeepThePositionOrder) {
    struct Caso {
        const char* caso;
        qint32 apre; // the row opened by its position; 0 for a new row
        qint32 posi; // the position typed
        const char* rifiuto;
        QStringList righe;
    };
    // A stored row may keep its own position: 30 against 30 is no change and passes, though 30 is
    // among the positions held. Moved to 20 it differs from 30 and finds B there, so it is
    // refused.
    const Caso casi[] = {
        {"new row on a position taken", 0, 20, "posizione già esistente", {"10:A", "20:B", "30:C"}},
        {"new row between two", 0, 25, nullptr, {"10:A", "20:B", "25:N", "30:C"}},
        {"stored row onto another's position", 30, 20, "posizione già esistente", {"10:A", "20:B", "30:C"}},
        {"stored row on its own position", 30, 30, nullptr, {"10:A", "20:B", "30:C"}},
        {"stored row moved after the last", 10, 40, nullptr, {"20:B", "30:C", "40:A"}},
    };
    for (const Caso& c : casi) {
        // Each case starts from a new model, so that neither the rows nor `cambi` carry over from
        // the case before.
        m_.reset();
        Righe& m = modello();
        m.aggiunge(10, "A");
        m.aggiunge(20, "B");
        m.aggiunge(30, "C");
        if (c.apre == 0) {
            m.nuovaRiga();
            m.rigaAperta().Codice = QStringLiteral("N");
        } else {
            // modificaRiga wants the num, so the row is looked up by its position first. It opens
            // a copy and leaves the rows untouched, so the loop may go on.
            for (const Riga& r : m.righe()) {
                if (r.Posi == c.apre) {
                    ASSERT_FALSE(m.modificaRiga(r.num).has_value());
                }
            }
        }
        m.rigaAperta().Posi = c.posi;
        const quendal::Esito esito = m.confermaRiga();
        EXPECT_EQ(esito ? esito->messaggio : QString(), c.rifiuto ? QString::fromUtf8(c.rifiuto) : QString()) << c.caso;
        EXPECT_EQ(codici(), c.righe) << c.caso;
        EXPECT_EQ(m.rigaInModifica(), c.rifiuto != nullptr) << c.caso << ": a refused row stays open";
        EXPECT_EQ(m.cambi, c.rifiuto ? 0 : 1) << c.caso;
    }
    // A new row is numbered after every row held, even the last one taken out since: a num is never given twice.
    Righe& m = modello();
    // The model is the one left by the last case, where num 3 is C. Taking it out does not lower
    // the counter, so the next row gets 4 and not 3 again; position 50 sorts it last, where back()
    // finds it.
    ASSERT_TRUE(m.togliRiga(3));
    m.nuovaRiga();
    m.rigaAperta().Posi = 50;
    ASSERT_FALSE(m.confermaRiga().has_value());
    EXPECT_EQ(m.righe().back().num, 4);
}

TEST_F(ModelloRighe, TheModelsOwnRefusalKeepsTheRowOpenAndTheRowsAsTheyWere) {
    Righe& m = modello();
    m.aggiunge(10, "A");
    m.rifiuto = QStringLiteral("prodotto già inserito");
    m.nuovaRiga();
    // Position 20 is free, so the refusal can come only from the model's own check.
    m.rigaAperta().Posi = 20;
    const quendal::Esito esito = m.confermaRiga();
    ASSERT_TRUE(esito.has_value());
    EXPECT_EQ(esito->messaggio, QStringLiteral("prodotto già inserito"));
    EXPECT_TRUE(m.rigaInModifica());
    EXPECT_EQ(codici(), QStringList{QStringLiteral("10:A")});
}

TEST_F(ModelloRighe, DeletingTheOpenRowTakesOutAStoredRowAndOnlyDropsANewOne) {
    Righe& m = modello();
    const qint32 a = m.aggiunge(10, "A");
    m.aggiunge(20, "B");
    m.nuovaRiga();
    m.rigaAperta().Posi = 10; // a new row never confirmed takes nothing with it, not even the row it copies
    // The open row is new, so eliminaRiga never looks for it among the rows: A stays although the
    // position is the same, and righeCambiate is not called.
    ASSERT_FALSE(m.eliminaRiga().has_value());
    EXPECT_FALSE(m.rigaInModifica());
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("10:A"), QStringLiteral("20:B")}));
    EXPECT_EQ(m.cambi, 0);
    ASSERT_FALSE(m.modificaRiga(a).has_value());
    ASSERT_FALSE(m.eliminaRiga().has_value());
    EXPECT_EQ(codici(), QStringList{QStringLiteral("20:B")});
    EXPECT_EQ(m.cambi, 1);
    // An unknown num comes back as a refusal with an empty text, so has_value() is what tells it
    // from success.
    EXPECT_TRUE(m.modificaRiga(a).has_value()) << "a row taken out is no longer found";
}

} // namespace
