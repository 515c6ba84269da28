-- Fixed rows shipped in Scad32.mdb.

-- Lock rows of the tables written under a table lock.
INSERT INTO INDICI (tabella, Riemp1xlock) VALUES
    ('BANCHE', 'Banca-'),
    ('SCADENZE', 'Scadenza-');
