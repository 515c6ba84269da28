#pragma once
// A flour lot bought and split over two production runs of bread, the bread sold to three customers:
//   FAR  lot L-FAR 100 kg from the mill F1  -> run 1 takes 30 (with 1 of the salt lot) and makes 40 of bread P1
//                                           -> run 2 takes 45 and makes 50 of bread P2
//                                           -> 5 kg written off under another item code
//   P1   -> 25 to C1, 10 to C2             (5 left)
//   P2   -> 20 to C3, 30 to C1 next year   (exhausted)
// plus an opening-stock row ("EI"), which is never a lot.
#include "Contabilita/items/tests/DittaAperta.h"
#include "platform/Money.h"

namespace lots_test {

inline constexpr qint64 B = 1'000'000'000; // the numbers of this company's rows are B + n: ten digits
inline constexpr qint64 kFarina = B + 1, kPane1 = B + 2, kPane2 = B + 4, kSale = B + 10;

class Filiera : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        esegui({"INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('FAR', 'Farina 00\r\nmacinata a pietra', "
                "'KG'), ('PANE', 'Pane comune', 'PZ'), ('SALE', 'Sale fino', 'KG')",
                "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', 'Mulino Bianchi'), "
                "('C1', 'C', 'Bar Uno'), ('C2', 'C', 'Bar Due'), ('C3', 'C', 'Bar Tre')",
                "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino Bianchi')",
                "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Bar Uno'), ('C2', 'Bar Due'), ('C3', 'Bar Tre')",
                "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('ACQ', 'acquisto', 'C'), "
                "('VEN', 'vendita', 'S'), ('PRO', 'produzione', 'C'), ('SCP', 'scarico produzione', 'S')",
                "INSERT INTO Magazzini (Cod, Descrizione) VALUES ('M1', 'Sede')"});
        //   n, item, qty, CS, type, num, date, party, side, lot, expiry, NL2, NL3, posi, causal, warehouse
        riga(1, "FAR", "100", "C", "CF", 7, "2024-01-10", "F1", "F", "L-FAR", "2024-12-31", 0, 0, 10, "ACQ", "M1");
        riga(10, "SALE", "10", "C", "CF", 8, "2024-01-05", "F1", "F", "L-SALE", "", 0, 0, 10, "ACQ", "M1");
        riga(2, "PANE", "40", "C", "PR", 1, "2024-02-01", "", "", "P1", "", 0, 0, 5, "PRO", "");
        riga(3, "FAR", "30", "S", "PR", 1, "2024-02-01", "", "", "", "", kFarina, kPane1, 10, "SCP", "M1");
        riga(11, "SALE", "1", "S", "PR", 1, "2024-02-01", "", "", "", "", kSale, kPane1, 20, "SCP", "M1");
        riga(4, "PANE", "50", "C", "PR", 2, "2024-03-01", "", "", "P2", "", 0, 0, 5, "PRO", "");
        riga(5, "FAR", "45", "S", "PR", 2, "2024-03-01", "", "", "", "", kFarina, kPane2, 10, "SCP", "M1");
        riga(6, "PANE", "25", "S", "FT", 1, "2024-02-05", "C1", "C", "", "", kPane1, 0, 10, "VEN", "M1");
        riga(7, "PANE", "10", "S", "FT", 2, "2024-02-05", "C2", "C", "", "", kPane1, 0, 10, "VEN", "");
        riga(8, "PANE", "20", "S", "FT", 3, "2024-03-05", "C3", "C", "", "", kPane2, 0, 10, "VEN", "M1");
        riga(9, "FAR2", "5", "S", "MV", 1, "2024-04-01", "", "", "", "", kFarina, 0, 10, "", "M1");
        riga(12, "PANE", "30", "S", "FT", 1, "2025-01-07", "C1", "C", "", "", kPane2, 0, 10, "VEN", "M1");
        riga(13, "FAR", "7", "C", "EI", 1, "2024-01-01", "", "", "L-OLD", "", 0, 0, 10, "", "M1");
    }

    void riga(qint64 n, const char* cod, const char* q, const char* cs, const char* tipo, int num, const char* dt,
              const char* cliFor, const char* cfp, const char* lotto, const char* scad, qint64 nl2, qint64 nl3,
              int posi, const char* causale, const char* mag) {
        const QString data = QString::fromLatin1(dt);
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (NL1, CodiceRiga, Quantita, CS, TipoDoc, NumDoc, Anno, "
                                   "Dt, CliFor, CFP, Lotto, DtScad, NL2, NL3, Posi, CausaleMag, Mag) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {B + n, QString::fromLatin1(cod), QVariant::fromValue(*Money::parse(QString::fromLatin1(q))),
                     QString::fromLatin1(cs), QString::fromLatin1(tipo), num, data.left(4).toInt(),
                     QDate::fromString(data, Qt::ISODate), QString::fromLatin1(cliFor), QString::fromLatin1(cfp),
                     QString::fromLatin1(lotto),
                     *scad ? QDate::fromString(QString::fromLatin1(scad), Qt::ISODate) : QDate(1980, 1, 1), nl2, nl3,
                     posi, QString::fromLatin1(causale), QString::fromLatin1(mag)});
    }
};

} // namespace lots_test
