#pragma once
// A company with a three-level bill of materials and a component shared by every level:
//   P: 10 A x2, 20 B x3, 30 X x1
//   A: 10 X x4, 20 C x0.5
//   C: 10 X x2
// so one P takes 11 X (8 through A, 2 through C, 1 of its own).
#include "Contabilita/items/tests/DittaAperta.h"
#include "platform/Money.h"

namespace bom_test {

inline Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

class TreLivelli : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        esegui({"INSERT INTO TipiFattureCli (Cod, NoCosti) VALUES ('FA', 0)",
                "INSERT INTO CodiciRiga (Cod, Descrizione, UM, PosMag) VALUES ('P', 'Prodotto finito', 'PZ', ''),"
                " ('A', 'Semilavorato A', 'PZ', ''), ('B', 'Parte B', 'PZ', 'S1'), ('C', 'Semilavorato C', 'PZ', ''),"
                " ('X', 'Vite X', 'NR', 'S2')",
                "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita, Note) VALUES ('P', 10, 'A', 2, ''),"
                " ('P', 20, 'B', 3, 'nota B'), ('P', 30, 'X', 1, ''), ('A', 10, 'X', 4, ''), ('A', 20, 'C', 0.5, ''),"
                " ('C', 10, 'X', 2, '')"});
    }
    // A load of `q` at `prezzo` in the working year.
    void carico(const char* cod, const char* q, const char* prezzo = "0") {
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita, "
                                   "Prezzo, Sc1, Sc2, Sc3) VALUES (?, ?, '2024-03-01', 'FA', 1, 'C', ?, ?, 0, 0, 0)"),
                    {QString::fromLatin1(cod), anno, QVariant::fromValue(M(q)), QVariant::fromValue(M(prezzo))});
    }
};

} // namespace bom_test
