-- Fixed rows shipped in Scad32.mdb.

-- Lock rows of the tables written under a table lock.
INSERT INTO INDICI (tabella, Riemp1xlock) VALUES
    ('BANCHE', 'Banca-'),
    ('SCADENZE', 'Scadenza-');

-- States of a due date.
INSERT INTO StatoScadenze (Cod, Descrizione) VALUES
    ('00', 'Automatica'),
    ('01', 'Manuale'),
    ('10', 'Pagata parzialmente'),
    ('20', 'Sospesa'),
    ('30', 'Pagata');

-- Referential rules: a bank keeps its code while due dates were presented through it.
INSERT INTO INDICI_R (tabella, IR, Db, Tab, campo1, campo2, campo3, Descrizione) VALUES
    ('BANCHE', 1, 'SCADENZARIO', 'Scadenze', 'BancaPresentaz', '', '', 'Scadenze (banca di presentazione)');
