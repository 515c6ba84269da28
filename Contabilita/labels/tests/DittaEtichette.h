#pragma once
// A company with two stored product-label layouts:
//   "SCAFFALE" of type "02": a fixed text (Posi 10), the item's code as Code 39 (20) and a frame (30);
//   "MOV" of type "01": one fixed text.
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/labels/EtichetteModello.h"

namespace labels_test {

class DittaEtichette : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        esegui({"INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, PassoVert, "
                "PassoOriz, MargSup, MargLat, StampoCornice) VALUES "
                "('SCAFFALE', 'Scaffali', '02', 8, 3, 37, 70, 5, 4.5, 1), "
                "('MOV', 'Movimenti', '01', 1, 1, 50, 100, 1, 1, 0)",
                "INSERT INTO Etichette_r (Cod, Tipo, Posi, NumCampo, Campo, Scritta, FontName, FontSize, FontBold, "
                "Left, Top, Width, Height, Sp, tipobarcode, Maschera, FileImm) VALUES "
                "('SCAFFALE', '02', 10, 7, '00', 'Ripiano', 'Arial', 12, 1, 2.25, 1.5, 20, 5, 0, 0, '', ''), "
                "('SCAFFALE', '02', 20, 9, '01', 'ABC123', 'Arial', 10, 0, 2, 10, 60, 15, 0, 2, '', ''), "
                "('SCAFFALE', '02', 30, 3, 'CO', '', 'Arial', 10, 0, 0.5, 0.5, 69, 36, 0.3, 0, '', ''), "
                "('MOV', '01', 10, 1, '00', 'Carico', 'Arial', 10, 0, 1, 1, 15, 4, 0, 0, '', '')"});
    }
    int righe(const char* cod) {
        return primo(QStringLiteral("SELECT COUNT(*) FROM Etichette_r WHERE Cod = ?"), {QString::fromLatin1(cod)})
            .toInt();
    }
    // The stored elements of `cod` as "Posi Campo Scritta" in list order.
    QStringList memorizzati(const char* cod) {
        QStringList out;
        auto rs = db->OpenRecordSet(
            QStringLiteral("SELECT Posi, Tipo, Campo, Scritta FROM Etichette_r WHERE Cod = ? ORDER BY Posi"),
            {QString::fromLatin1(cod)}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Posi")).toString() + u' ' + rs->value(QStringLiteral("Tipo")).toString() +
                       u' ' + rs->value(QStringLiteral("Campo")).toString() + u' ' +
                       rs->value(QStringLiteral("Scritta")).toString();
        rs->mClose();
        return out;
    }
};

} // namespace labels_test
