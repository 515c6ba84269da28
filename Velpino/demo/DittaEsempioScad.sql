-- Due-date data of the demo company, loaded into its copy of the due-date template at every upgrade run: the
-- company's bank, open Ri.Ba. of its customers and bank transfers owed to its suppliers, an advance received from
-- a customer before its invoice and a due date already collected. C001's two Ri.Ba. of 28/02/2025 under RB30 and
-- F001's two transfers can be grouped.

INSERT INTO Banche (Cod, Nome, Agenzia, CinInt, Cin, Abi, Cab, ContoCorrente, Bic, CodSia, NUltDistinta,
                    NUltDistintaBonifici) VALUES
    ('BPM', 'Banca Popolare', 'Agenzia 3 Milano', 'IT60', 'X', '05428', '11101', '000000123456', '', 'A1B2C', 0, 0);

INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, ImportoPagatoE, ImportoPagato, Descrizione,
                      Pagamento, Anticipo, Anno, Articolo, NFat, DtFat, NProt, Riva, TipoDoc, Programma, PrimaScad,
                      Ultimascad, DtPag, BancaPresentaz, Ndistinta, DtPres, Banca, Abi, CAB, RegContEffettuata) VALUES
    ('C', 'C001', '2025-02-28', '03', '00', 610, 1181124.70, 0, 0, 'FT. 101 DEL 15/01/2025', 'RB30', 0, 2025, 0, 101,
     '2025-01-15', 101, 'V', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', 'Banca Popolare di Sondrio',
     '05696', '01600', 0),
    ('C', 'C002', '2025-02-28', '03', '00', 1220, 2362249.40, 0, 0, 'FT. 102 DEL 20/01/2025', 'RB3060', 0, 2025, 0,
     102, '2025-01-20', 102, 'V', '', 'demo', 1, 2, '1980-01-01', '', 0, '1980-01-01', 'Credito Bergamasco',
     '03336', '11100', 0),
    ('C', 'C002', '2025-03-31', '03', '10', 1220, 2362249.40, 200, 387254.00, 'FT. 102 DEL 20/01/2025', 'RB3060',
     0, 2025, 0, 102, '2025-01-20', 102, 'V', '', 'demo', 2, 2, '1980-01-01', '', 0, '1980-01-01',
     'Credito Bergamasco', '03336', '11100', 0),
    ('F', 'F001', '2025-02-28', '04', '00', 2440, 4724498.80, 0, 0, 'FT. 55 DEL 10/01/2025', 'BB30', 0, 2025, 0, 55,
     '2025-01-10', 12, 'A', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', '', '', '', 0),
    ('C', 'C001', '2025-02-28', '03', '00', 305, 590562.35, 0, 0, 'FT. 104 DEL 25/01/2025', 'RB30', 0, 2025, 0, 104,
     '2025-01-25', 104, 'V', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', 'Banca Popolare di Sondrio',
     '05696', '01600', 0),
    ('F', 'F001', '2025-03-31', '04', '00', 1220, 2362249.40, 0, 0, 'FT. 61 DEL 31/01/2025', 'BB30', 0, 2025, 0, 61,
     '2025-01-31', 14, 'A', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', '', '', '', 0),
    ('F', 'F002', '2025-02-28', '04', '00', 366, 708674.82, 0, 0, 'FT. 8 DEL 12/01/2025', 'BB30', 0, 2025, 0, 8,
     '2025-01-12', 13, 'A', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', '', '', '', 0),
    ('C', 'C001', '2025-01-10', '01', '01', -150, -290440.50, 0, 0, 'Anticipo su fatt.da emettere', 'RD', 1, 2025, 0,
     0, '1980-01-01', 0, '', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', '', '', '', 0),
    ('C', 'C001', '2025-01-31', '01', '30', 244, 472449.88, 244, 472449.88, 'FT. 90 DEL 02/01/2025', 'RD', 0, 2025, 0,
     90, '2025-01-02', 90, 'V', '', 'demo', 1, 1, '2025-01-31', '', 0, '1980-01-01', '', '', '', 0);

-- The open due date of the suspended-VAT sale of 10/04/2026 (invoice 4, register 6).
INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, ImportoPagatoE, ImportoPagato, Descrizione,
                      Pagamento, Anticipo, Anno, Articolo, NFat, DtFat, NProt, Riva, TipoDoc, Programma, PrimaScad,
                      Ultimascad, DtPag, BancaPresentaz, Ndistinta, DtPres, Banca, Abi, CAB, RegContEffettuata) VALUES
    ('C', 'C001', '2026-05-10', '01', '00', 1220, 2362249.40, 0, 0, 'FT. 4 DEL 10/04/2026', 'RD', 0, 2026, 30, 4,
     '2026-04-10', 1, '6', '', 'demo', 1, 1, '1980-01-01', '', 0, '1980-01-01', '', '', '', 0);
