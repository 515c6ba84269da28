#pragma once
// Job 1 of customer C1 with two plan rows (TUBO 3 x 2.50, VITE 100 x 0.20) and what the archives attribute to it: a
// supplier-order row, arrivals and usages on and off the plan (one before 2024, one on the last day of March with a
// time), an invoice row, and journal rows of a sales invoice, a purchase invoice, plain rows and a row after March;
// job 2 has one plain row.
#include "Contabilita/jobs/tests/DittaCommesse.h"

namespace jobs_test {

class CommessaMovimentata : public DittaCommesse {
protected:
    void SetUp() override {
        DittaCommesse::SetUp();
        salvata({{"TUBO", "3", "2.5"}, {"VITE", "100", "0.2"}}); // job 1: 7.50 + 20.00 planned
        esegui({
            "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', 'Ferramenta Neri'), "
            "('C1', 'C', 'Bianchi srl'), ('RICAVI', 'P', 'Ricavi vendite'), ('BANCA', 'P', 'Banca')",
            "INSERT INTO Causali (Cod, Descrizione) VALUES ('GI', 'giroconto')",
            // An order row of plan row 10, dated outside every range: 4 x 2.40.
            "INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 7, '2023-12-01', 'F1')",
            "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Quantita, Prezzo, DataConsPrev, "
            "Commessa, PosiCommessa) VALUES ('O', 7, 10, '2023-12-01', 'TUBO', 4, 2.4, '2024-01-15', 1, 10)",
            // Arrival of row 10 (4 for 10.00, a delivery note), one before the range, a usage of row 20 of
            // quantity 0, both outside the plan (the usage on the last day, with a time), and an invoice row.
            "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, CS, CliFor, CodiceRiga, Descrizione, UM, "
            "Quantita, Importo, NumDocCarico, Dt, Commessa, PosiCommessa) VALUES "
            "(2024, 12, 'CF', 10, 'F', 'C', 'F1', 'TUBO', 'tubo rame', 'm', 4, 10, 'B55', '2024-02-10', 1, 10), "
            "(2023, 90, 'CF', 10, 'F', 'C', 'F1', 'TUBO', 'tubo rame', 'm', 9, 99, '', '2023-12-20', 1, 10), "
            "(2024, 3, 'DT', 10, 'C', 'S', 'C1', 'VITE', 'viti', 'pz', 0, 3, 'X9', '2024-03-05', 1, 20), "
            "(2024, 13, 'CF', 20, 'F', 'C', 'F1', 'CAVO', 'cavo', 'm', 2, 5, '', '2024-02-11', 1, 88888), "
            "(2024, 4, 'DT', 10, 'C', 'S', 'ZZ', 'CAVO', 'cavo', 'm', 1, 1.25, '', '2024-03-31 10:00:00', 1, 88888), "
            "(2024, 20, 'FT', 10, 'C', '', 'C1', '', 'impianto', '', 1, 500, '', '2024-03-20', 1, 99999)",
            // Entry 1: a sales invoice (party row 610.00, taxable row 500.00); entry 2: a purchase invoice (122.00);
            // entry 3: plain rows 40.00 debit and 15.00 credit; entry 4: after the range.
            "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (2024, 1, '2024-02-15', 'V', 3), "
            "(2024, 2, '2024-02-20', 'A', 9), (2024, 3, '2024-03-01', '', 0), (2024, 4, '2024-05-01', '', 0)",
            "INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, Descrizione, CFP, Conto, ImpoDare, ImpoAvere, "
            "CFPControp, ContoControp, TIPORIGA, Commessa) VALUES "
            "(2024, 1, 1, '1', 'fattura 5', 'C', 'C1', 610, 0, 'P', 'RICAVI', 5, 1), "
            "(2024, 1, 2, '1', 'fattura 5', 'P', 'RICAVI', 0, 500, 'C', 'C1', 3, 1), "
            "(2024, 2, 1, '2', 'ft. 77', 'F', 'F1', 0, 122, 'P', 'COSTI', 5, 1), "
            "(2024, 3, 1, 'GI', 'spese', 'P', 'BANCA', 40, 0, '', '', 0, 1), "
            "(2024, 3, 2, 'GI', 'rimborso', 'P', 'BANCA', 0, 15, '', '', 0, 1), "
            "(2024, 4, 1, 'GI', 'maggio', 'P', 'BANCA', 1000, 0, '', '', 0, 1), "
            "(2024, 3, 3, 'GI', 'altra', 'P', 'BANCA', 7, 0, '', '', 0, 2)",
        });
    }
};

} // namespace jobs_test
