-- Structure of Lic.mdb, the installation's help database (folder Ini of the program's INI folder).
-- Declared types and conventions: README.md beside this file.

-- Help descriptions, one per help key ("<window>/<icon>").
CREATE TABLE QvHelp (
    Cod TEXT(100) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descr MEMO TEXT COLLATE NOCASE
);
