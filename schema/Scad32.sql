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
