#pragma once
// A company of 2024 for production runs: the load type PR unloads its components with SP; FT names no unload type.
// P (finished) is made of S and C, S (semi-finished) of C and K. C, K and X are bought in lots:
//   C  lot LC1  20 at 1.00, loaded 01/02, expiring 31/12, warehouse 01
//   C  lot LC2  50 at 1.50, loaded 01/03, expiring 30/06, warehouse 02
//   K  lot LK1  30 at 2.00, loaded 01/02, no expiry,      warehouse 01
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Contabilita/production/Produzione.h"

#include <QStringList>

namespace production_test {

using ledger_test::M;

class DittaProduzione : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, CausaleMag, Mag, "
                 "TipoDocScaricoDB, CliFor) VALUES ('PR', 'Carico produzione', 'Carico', 'MOVIMENTO', 'F', '', 'CAR', "
                 "'01', 'SP', 'F1'), ('SP', 'Scarico componenti', 'Scarico', 'MOVIMENTO', 'F', '', 'VEN', '', '', '')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM, CostoDigitato, ggScad) VALUES ('P', 'Torta', 'PZ', 0, "
                 "30), ('S', 'Base', 'PZ', 0, 0), ('C', 'Farina', 'KG', 0, 0), ('K', 'Zucchero', 'KG', 0, 0), "
                 "('X', 'Lievito', 'GR', 4, 0)",
                 "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'S', 1), ('P', 20, 'C', 0.5), "
                 "('S', 10, 'C', 3), ('S', 20, 'K', 1)",
             })
            db->Execute(QString::fromLatin1(sql));
        carico(1, "C", "LC1", "20", "1", "2024-02-01", "2024-12-31", "01");
        carico(2, "C", "LC2", "50", "1.5", "2024-03-01", "2024-06-30", "02");
        carico(3, "K", "LK1", "30", "2", "2024-02-01", "1980-01-01", "01");
        run = std::make_unique<production::Produzione>(ge, *db);
        run->setInterlocutore({[this](const QString& d) {
                                   domande << d;
                                   return risposte.isEmpty() ? true : risposte.takeFirst();
                               },
                               [this](const QString& t) { avvisi << t; }});
    }
    void TearDown() override {
        run.reset();
        SalvataggioFixture::TearDown();
    }

    // A supplier load of one lot, as a CF document numbered `n`.
    void carico(qint32 n, const char* cod, const char* lotto, const char* q, const char* prezzo, const char* dt,
                const char* scad, const char* mag) {
        const Money quantita = M(q), p = M(prezzo);
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, "
                                   "Prezzo, Importo, CS, CFP, CliFor, CausaleMag, Lotto, DtScad, Mag, NL1) VALUES "
                                   "('CF', ?, ?, ?, 1, ?, ?, ?, ?, 'C', 'F', 'F1', 'CAR', ?, ?, ?, ?)"),
                    {n, QString::fromLatin1(dt).left(4).toInt(), QString::fromLatin1(dt), QString::fromLatin1(cod),
                     QVariant::fromValue(quantita), QVariant::fromValue(p), QVariant::fromValue(quantita.times(p)),
                     QString::fromLatin1(lotto), QString::fromLatin1(scad), QString::fromLatin1(mag), n});
    }

    // A run of `quantita` of `prodotto` under lot `lotto`, up to its requirement list.
    void prepara(const char* prodotto, const char* quantita, const char* lotto) {
        run->TipoDoc = QStringLiteral("PR");
        run->CliFor = QStringLiteral("F1");
        ASSERT_FALSE(run->nuovo().has_value());
        run->Dt = QDate(2024, 4, 10);
        run->Prodotto = QString::fromLatin1(prodotto);
        run->Quantita = M(quantita);
        run->Lotto = QString::fromLatin1(lotto);
        run->MagCar = QStringLiteral("01");
        run->Valorizzo = true;
        const production::Passaggio p = run->passaAiComponenti();
        ASSERT_FALSE(p.esito.has_value()) << p.esito->messaggio.toStdString();
    }

    // What is left of the lot whose load carries `lotto`.
    Money rimanenza(const char* lotto) {
        return ledger::ValoreImporto(
            valore(*db,
                   QStringLiteral("SELECT c.Quantita - IFNULL((SELECT SUM(s.Quantita) FROM FattureCli_r s WHERE "
                                  "s.CS = 'S' AND s.NL2 = c.NL1), 0) FROM FattureCli_r c WHERE c.CS = 'C' AND "
                                  "c.Lotto = ?"),
                   {QString::fromLatin1(lotto)}));
    }

    qint32 numComponente(const char* cod) {
        for (const production::RigaFabbisogno& c : run->componenti())
            if (c.CodiceRiga == QLatin1String(cod))
                return c.Num;
        return 0;
    }

    std::unique_ptr<production::Produzione> run;
};

} // namespace production_test
