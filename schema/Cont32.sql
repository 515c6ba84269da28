-- Structure of Cont32.mdb, the company's accounting archive.
-- Declared types and conventions: README.md beside this file.

-- Lock rows: one per table whose writers serialise across workstations. Holding a row in edit is the table's lock;
-- the text of Riemp1xlock before its first "-" is the label that names the table's codes in messages.
CREATE TABLE INDICI (
    tabella TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Riemp1xlock TEXT(255) COLLATE NOCASE
);

-- Referential rules: a code of `tabella` is in use while table `Tab` of the database of key `Db` holds it in
-- `campo1` (and `campo2`, `campo3` where named). Only rules with IR set are checked.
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

-- Financial years. Ver is the archive version the year's data were written with.
CREATE TABLE ANNI (
    Anno INTEGER NOT NULL,
    Euro BOOLEAN,
    Ver TEXT(10) COLLATE NOCASE,
    IvaTrimestrale BOOLEAN
);
CREATE UNIQUE INDEX ANNI_PrimaryKey ON ANNI (Anno);

-- Users of the company. Pw, Dir and am are never kept in clear; a user name is unique (login takes the row by it).
CREATE TABLE UT (
    Ut TEXT(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Pw TEXT(255) COLLATE NOCASE,
    Dir TEXT(50) COLLATE NOCASE,
    am TEXT(50) COLLATE NOCASE
);
