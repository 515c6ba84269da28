-- Structure of Scad32.mdb, the company's due-date archive.
-- Declared types and conventions: README.md beside this file.

-- Lock rows and referential rules, as in Cont32.mdb.
CREATE TABLE INDICI (
    tabella TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Riemp1xlock TEXT(255) COLLATE NOCASE
);

CREATE TABLE INDICI_R (
    tabella TEXT(50) COLLATE NOCASE NOT NULL,
    IR BOOLEAN,
    Db TEXT(20) COLLATE NOCASE,
    Tab TEXT(50) COLLATE NOCASE,
    campo1 TEXT(50) COLLATE NOCASE,
    campo2 TEXT(50) COLLATE NOCASE,
    campo3 TEXT(50) COLLATE NOCASE,
    Descrizione TEXT(100) COLLATE NOCASE
);
CREATE INDEX INDICI_R_tabella ON INDICI_R (tabella);

-- Due dates: one amount a customer ("C") owes or a supplier ("F") is owed on one date. Open while Stato is below
-- "30" (text order): "00" automatic and untouched, "01" by hand, "10" partly paid, "20" held, "30" paid. ImportoE and
-- ImportoPagatoE are the euro amounts that count; Importo and ImportoPagato their lire values. An invoice's automatic
-- due dates are found by Anno and Articolo (its journal entry). Ultimascad 99 marks the separately scheduled VAT part.
CREATE TABLE Scadenze (
    Numero INTEGER PRIMARY KEY AUTOINCREMENT,
    CFP TEXT(1) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    Dt DATETIME,
    Tipo TEXT(2) COLLATE NOCASE,
    Stato TEXT(2) COLLATE NOCASE,
    ImportoE CURRENCY,
    Importo CURRENCY,
    ImportoPagatoE CURRENCY,
    ImportoPagato CURRENCY,
    Descrizione TEXT(64) COLLATE NOCASE,
    Pagamento TEXT(10) COLLATE NOCASE,
    Anticipo BOOLEAN,
    Anno INTEGER,
    Articolo LONG,
    NFat LONG,
    DtFat DATETIME,
    NProt LONG,
    Riva TEXT(10) COLLATE NOCASE,
    TipoDoc TEXT(10) COLLATE NOCASE,
    Programma TEXT(20) COLLATE NOCASE,
    PrimaScad INTEGER,
    Ultimascad INTEGER,
    DtPag DATETIME,
    BancaPresentaz TEXT(10) COLLATE NOCASE,
    Ndistinta LONG,
    DtPres DATETIME,
    Banca TEXT(50) COLLATE NOCASE,
    Abi TEXT(5) COLLATE NOCASE,
    CAB TEXT(5) COLLATE NOCASE,
    RegContEffettuata BOOLEAN
);
CREATE INDEX Scadenze_Articolo ON Scadenze (Anno, Articolo);
CREATE INDEX Scadenze_Dt ON Scadenze (CFP, Stato, Dt);
CREATE INDEX Scadenze_Conto ON Scadenze (CFP, Conto);

-- States of a due date.
CREATE TABLE StatoScadenze (
    Cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- The company's own banks, through which Ri.Ba. and transfers are presented. CinInt, Cin, Abi, Cab and
-- ContoCorrente make up the IBAN; NUltDistinta and NUltDistintaBonifici number the last batches.
CREATE TABLE Banche (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Nome TEXT(60) COLLATE NOCASE,
    Agenzia TEXT(60) COLLATE NOCASE,
    CinInt TEXT(4) COLLATE NOCASE,
    Cin TEXT(1) COLLATE NOCASE,
    Abi TEXT(5) COLLATE NOCASE,
    Cab TEXT(5) COLLATE NOCASE,
    ContoCorrente TEXT(20) COLLATE NOCASE,
    Bic TEXT(11) COLLATE NOCASE,
    CodSia TEXT(5) COLLATE NOCASE,
    NUltDistinta LONG,
    NUltDistintaBonifici LONG
);

-- Bank files of final slips still waiting for their final name: the row is written with the slip's commit and
-- removed once the file has that name, so that a program ended in between leaves the next one enough to finish.
-- The names are bare names in the bank-file folder of the slip's payment kind (Tipo "03" or "04"); rows of earlier
-- builds hold full names and no kind.
CREATE TABLE FileDistinte (
    FileSospeso TEXT(255) COLLATE NOCASE NOT NULL PRIMARY KEY,
    FileFinale TEXT(255) COLLATE NOCASE,
    Banca TEXT(10) COLLATE NOCASE,
    Numero LONG,
    Tipo TEXT(2) COLLATE NOCASE
);
CREATE INDEX FileDistinte_Banca ON FileDistinte (Banca);
