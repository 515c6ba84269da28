-- Fixed rows shipped in Cont32.mdb.

-- Lock rows of the tables written under a table lock.
INSERT INTO INDICI (tabella, Riemp1xlock) VALUES
    ('AGENTI', 'Agente-'),
    ('ARTICOLI', 'Registrazione contabile-'),
    ('ASPETTO', 'Aspetto esteriore dei beni-'),
    ('CATEGORIE', 'Categoria-'),
    ('CATEGORIECESPITI', 'Categoria cespiti-'),
    ('CATEGORIEMAG', 'Categoria prodotti-'),
    ('CATEGORIEMAG2', 'Categoria 2 prodotti-'),
    ('CAUSALI', 'Causale contabile-'),
    ('CAUSALIMAG', 'Causale movimentazione magazzino-'),
    ('CESPITI', 'Cespite-'),
    ('CLIENTI', 'Cliente-'),
    ('CODICICAUSALITRASPORTO', 'Causale trasporto-'),
    ('CODICIIVA', 'Codice iva-'),
    ('CODICIRIGA', 'Articolo-'),
    ('COMMESSE', 'Commessa-'),
    ('CONTI', 'Conto-'),
    ('ETICHETTE', 'Etichetta-'),
    ('FATTURECLI', 'Documento-'),
    ('FORNITORI', 'Fornitore-'),
    ('GRUPPIMAG', 'Gruppo prodotti-'),
    ('GRUPPIMAG2', 'Gruppo 2 prodotti-'),
    ('LISTINI', 'Listino-'),
    ('MAGAZZINI', 'Magazzino-'),
    ('MASTRI', 'Mastro-'),
    ('ORDINICLI', 'Ordine cliente-'),
    ('ORDINIFOR', 'Ordine fornitore-'),
    ('PAGAMENTO', 'Codice pagamento-'),
    ('PORTO', 'Porto-'),
    ('REGISTRIIVA', 'Registro iva-'),
    ('RIGHI', 'Rigo dichiarazione-'),
    ('RITENUTE', 'Tipo ritenuta-'),
    ('TIPIFATTURECLI', 'Tipo documento-'),
    ('RICLASSIFICAZIONE1', 'Codice di riclassificazione-'),
    ('TIPIRICLASSIFICAZIONE', 'Schema di riclassificazione-'),
    ('UT', 'Utente-'),
    ('VETTORI', 'Vettore-');

-- Referential rules.
INSERT INTO INDICI_R (tabella, IR, Db, Tab, campo1, campo2, campo3, Descrizione) VALUES
    ('AGENTI', 1, 'CONTABILITA', 'Clienti', 'Agente', '', '', 'Clienti'),
    ('CATEGORIE', 1, 'CONTABILITA', 'Clienti', 'Categoria', '', '', 'Clienti'),
    ('CATEGORIE', 1, 'CONTABILITA', 'Fornitori', 'Categoria', '', '', 'Fornitori'),
    ('CATEGORIEMAG', 1, 'CONTABILITA', 'CodiciRiga', 'CategoriaMag', '', '', 'Prodotti'),
    ('CATEGORIEMAG2', 1, 'CONTABILITA', 'CodiciRiga', 'CategoriaMag2', '', '', 'Prodotti'),
    ('CAUSALIMAG', 1, 'CONTABILITA', 'FattureCli_r', 'CausaleMag', '', '', 'Righe documenti'),
    ('CAUSALIMAG', 1, 'CONTABILITA', 'TipiFattureCli', 'CausaleMag', '', '', 'Tipi documento'),
    ('CATEGORIECESPITI', 1, 'CONTABILITA', 'Cespiti', 'Cat', '', '', 'Cespiti'),
    ('CESPITI', 1, 'CONTABILITA', 'Cespiti', 'CespCorr', '', '', 'Cespiti (cespite di riferimento)'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'FattureCli_r', 'CodiceRiga', '', '', 'Righe documenti'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'OrdiniCli_R', 'CodiceRiga', '', '', 'Righe ordini clienti'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'OrdiniFor_r', 'CodiceRiga', '', '', 'Righe ordini fornitori'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'Commesse_R', 'CodiceRiga', '', '', 'Righe commesse'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'Clienti', 'SpRiBa', '', '', 'Clienti (spese incasso)'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'Listini_R', 'CodiceRiga', '', '', 'Righe listini'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'Db_r', 'CodiceRiga', '', '', 'Distinte base (componente)'),
    ('CODICIRIGA', 1, 'CONTABILITA', 'Db_r', 'Cod', '', '', 'Distinte base'),
    ('COMMESSE', 1, 'CONTABILITA', 'FattureCli_r', 'Commessa', '', '', 'Righe documenti'),
    ('COMMESSE', 1, 'CONTABILITA', 'OrdiniFor_r', 'Commessa', '', '', 'Righe ordini fornitori'),
    ('COMMESSE', 1, 'CONTABILITA', 'Movimenti', 'Commessa', '', '', 'Movimenti contabili'),
    ('GRUPPIMAG', 1, 'CONTABILITA', 'CodiciRiga', 'GruppoMag', '', '', 'Prodotti'),
    ('GRUPPIMAG2', 1, 'CONTABILITA', 'CodiciRiga', 'GruppoMag2', '', '', 'Prodotti'),
    ('LISTINI', 1, 'CONTABILITA', 'Clienti', 'Listino', '', '', 'Clienti'),
    ('RITENUTE', 1, 'CONTABILITA', 'Clienti', 'Ritenuta', '', '', 'Clienti'),
    ('TIPIFATTURECLI', 1, 'CONTABILITA', 'FattureCli', 'TipoDoc', '', '', 'Documenti'),
    ('VETTORI', 1, 'CONTABILITA', 'Clienti', 'Vettore', '', '', 'Clienti');

-- Sides of a journal line.
INSERT INTO CFP (Cod, Descrizione) VALUES
    ('C', 'Cliente'),
    ('F', 'Fornitore'),
    ('P', 'Piano dei conti');

INSERT INTO RighiCollegamento (Cod, Descrizione) VALUES
    ('CodiciIva', 'collegato con codici iva'),
    ('CATEGORIE', 'collegato con categorie'),
    ('CONSFINALI', 'CLIENTI CONSUMATORI FINALI'),
    ('TITOLARIPIVA', 'CLIENTI TITOLARI PARTITA IVA'),
    ('LIQ', 'liquidazioni iva'),
    ('X', 'fatture emesse e corrispettivi');

INSERT INTO TipiOperazioni (Cod, Descrizione) VALUES
    (1, 'Cessione di beni'),
    (2, 'Prestazione di servizi'),
    (3, 'Acquisto di beni'),
    (4, 'Acquisto di servizi');

-- Job states: the program writes 00 for a new job, 10/20/30 as the job's material is ordered, arrives and is used,
-- 90 when the job is closed.
INSERT INTO StatoCommesse (Cod, Descrizione) VALUES
    ('00', 'nuova'),
    ('10', 'mat.ordinato'),
    ('20', 'mat.arrivato'),
    ('30', 'mat.usato'),
    ('90', 'chiusa');

-- Kinds of payment the programs test.
INSERT INTO TipiPagamento (Cod, Descrizione) VALUES
    ('01', 'Rimessa diretta'),
    ('02', 'Contanti'),
    ('03', 'Ri.Ba.'),
    ('04', 'Bonifico'),
    ('05', 'Misto'),
    ('06', 'Assegno');

-- Referential rules of the journal's codes.
INSERT INTO INDICI_R (tabella, IR, Db, Tab, campo1, campo2, campo3, Descrizione) VALUES
    ('CAUSALI', 1, 'CONTABILITA', 'Movimenti', 'Causale', '', '', 'Movimenti contabili'),
    ('CONTI', 1, 'CONTABILITA', 'Movimenti', 'Conto', 'CFP', '', 'Movimenti contabili'),
    ('CONTI', 1, 'CONTABILITA', 'Riclassificazione_R1', 'Conto', '', '', 'Codici di riclassificazione'),
    ('TIPIRICLASSIFICAZIONE', 1, 'CONTABILITA', 'Riclassificazione1', 'Tipo', '', '', 'Codici di riclassificazione'),
    ('CONTI', 1, 'CONTABILITA', 'Clienti', 'Conto', '', '', 'Clienti (conto riepilogativo)'),
    ('CONTI', 1, 'CONTABILITA', 'Clienti', 'ContropFatture', '', '', 'Clienti (contropartita fatture)'),
    ('CONTI', 1, 'CONTABILITA', 'Fornitori', 'Conto', '', '', 'Fornitori (conto riepilogativo)'),
    ('CONTI', 1, 'CONTABILITA', 'Fornitori', 'ContropFatture', '', '', 'Fornitori (contropartita fatture)'),
    ('PAGAMENTO', 1, 'CONTABILITA', 'Articoli', 'Pagamento', '', '', 'Registrazioni contabili'),
    ('PAGAMENTO', 1, 'SCADENZARIO', 'Scadenze', 'Pagamento', '', '', 'Scadenze'),
    ('PAGAMENTO', 1, 'CONTABILITA', 'Clienti', 'Pagamento', '', '', 'Clienti'),
    ('PAGAMENTO', 1, 'CONTABILITA', 'Fornitori', 'Pagamento', '', '', 'Fornitori'),
    ('PAGAMENTO', 1, 'CONTABILITA', 'Pagamento', 'CODPAGIVA', '', '', 'Codici pagamento (pagamento iva)'),
    ('REGISTRIIVA', 1, 'CONTABILITA', 'Articoli', 'Riva', '', '', 'Registrazioni contabili');

-- Referential rules of the VAT codes: a code that entries, documents, items, parties or registers name keeps it.
INSERT INTO INDICI_R (tabella, IR, Db, Tab, campo1, campo2, campo3, Descrizione) VALUES
    ('CODICIIVA', 1, 'CONTABILITA', 'Movimenti', 'CodIva', '', '', 'Movimenti contabili'),
    ('CODICIIVA', 1, 'CONTABILITA', 'FattureCli_r', 'CodIva', '', '', 'Righe documenti'),
    ('CODICIIVA', 1, 'CONTABILITA', 'OrdiniCli_R', 'CodIva', '', '', 'Righe ordini clienti'),
    ('CODICIIVA', 1, 'CONTABILITA', 'CodiciRiga', 'CodIva', '', '', 'Prodotti'),
    ('CODICIIVA', 1, 'CONTABILITA', 'Clienti', 'CodIva', '', '', 'Clienti'),
    ('CODICIIVA', 1, 'CONTABILITA', 'Clienti', 'EsenzioneIva', '', '', 'Clienti (esenzione iva)'),
    ('CODICIIVA', 1, 'CONTABILITA', 'Fornitori', 'CodIva', '', '', 'Fornitori'),
    ('CODICIIVA', 1, 'CONTABILITA', 'TipiFattureCli', 'CodIva', '', '', 'Tipi documento'),
    ('CODICIIVA', 1, 'CONTABILITA', 'RegistriIva', 'CodIva', '', '', 'Registri iva'),
    ('CODICIIVA', 1, 'CONTABILITA', 'Righi_R', 'CodIva', '', '', 'Righi dichiarazione iva');

-- Shipped transport reasons, fixed categories and withholding kinds; the structure upgrade adds to every company
-- those it lacks (withholding kinds only to a company that has none).
INSERT INTO CodiciCausaliTrasporto (Cod, Descrizione) VALUES
    ('VEN', 'Vendita'),
    ('CV', 'Conto visione'),
    ('CD', 'Conto deposito'),
    ('CL', 'Conto lavorazione'),
    ('RES', 'Reso'),
    ('RIP', 'Riparazione'),
    ('OMA', 'Omaggio'),
    ('TRA', 'Trasferimento tra magazzini');

INSERT INTO Categorie (Cod, Descrizione, NonModif) VALUES
    ('MERCI', 'Acquisto merci', 1),
    ('SERVIZI', 'Acquisto servizi', 1),
    ('BENISTR', 'Beni strumentali', 1),
    ('SPESEGEN', 'Spese generali', 1);

INSERT INTO Ritenute (Cod, Descrizione, Perc, Causale, Conto) VALUES
    ('20', 'Ritenuta d''acconto 20% (professionisti)', 20, '', ''),
    ('4', 'Ritenuta 4% (condominio)', 4, '', '');

-- Register kinds and the sign of their VAT in the periodic settlement.
INSERT INTO TipiRegistriIva (Cod, Descrizione, PIUMENO) VALUES
    ('01', 'Fatture/Note cred. IVA Vendite', 1),
    ('02', 'Incassi corrispettivi', 1),
    ('03', 'Fatture/Note cred.IVA Acquisti', -1),
    ('04', 'Autofatt./rev.charge/Intrac.', 1),
    ('05', 'Fatt.passive rev.charge/Intra', -1),
    ('06', 'Fatture in sospensione IVA', 0),
    ('07', 'Corrispettivi(Ventilaz.su Acq)', 1),
    ('08', 'Fatt.iva differita incassate', 1),
    ('08A', 'Fatt.acq.iva differita pagate', -1),
    ('09', 'Incassi corrispettivi', 1),
    ('11', 'Fatture/Note cred.IVA Acquisti', -1);

-- Periods: months, quarters and the year.
INSERT INTO Mesi (Cod, Descrizione) VALUES
    ('01', 'Gennaio'),
    ('02', 'Febbraio'),
    ('03', 'Marzo'),
    ('04', 'Aprile'),
    ('05', 'Maggio'),
    ('06', 'Giugno'),
    ('07', 'Luglio'),
    ('08', 'Agosto'),
    ('09', 'Settembre'),
    ('10', 'Ottobre'),
    ('11', 'Novembre'),
    ('12', 'Dicembre'),
    ('T1', 'Primo trimestre'),
    ('T2', 'Secondo trimestre'),
    ('T3', 'Terzo trimestre'),
    ('T4', 'Quarto trimestre'),
    ('Z', 'Anno');

-- Referential rules of customers and suppliers: a party keeps its code while entries, due dates, documents, orders
-- or jobs name it.
INSERT INTO INDICI_R (tabella, IR, Db, Tab, campo1, campo2, campo3, Descrizione) VALUES
    ('CLIENTI', 1, 'CONTABILITA', 'Movimenti', 'Conto', 'CFP', '', 'Movimenti contabili'),
    ('CLIENTI', 1, 'CONTABILITA', 'Articoli', 'Conto', 'CFP', '', 'Registrazioni contabili'),
    ('CLIENTI', 1, 'SCADENZARIO', 'Scadenze', 'Conto', 'CFP', '', 'Scadenze'),
    ('CLIENTI', 1, 'CONTABILITA', 'OrdiniCli', 'CliFor', '', '', 'Ordini clienti'),
    ('CLIENTI', 1, 'CONTABILITA', 'Commesse', 'Cliente', '', '', 'Commesse'),
    ('CLIENTI', 1, 'CONTABILITA', 'FattureCli', 'CliFor', 'CFP', '', 'Documenti'),
    ('FORNITORI', 1, 'CONTABILITA', 'Movimenti', 'Conto', 'CFP', '', 'Movimenti contabili'),
    ('FORNITORI', 1, 'CONTABILITA', 'Articoli', 'Conto', 'CFP', '', 'Registrazioni contabili'),
    ('FORNITORI', 1, 'SCADENZARIO', 'Scadenze', 'Conto', 'CFP', '', 'Scadenze'),
    ('FORNITORI', 1, 'CONTABILITA', 'OrdiniFor', 'CliFor', '', '', 'Ordini fornitori'),
    ('FORNITORI', 1, 'CONTABILITA', 'FattureCli', 'CliFor', 'CFP', '', 'Documenti'),
    ('FORNITORI', 1, 'CONTABILITA', 'Prodottifor_R', 'Fornitore', '', '', 'Fornitori dei prodotti');

-- Means of transport of the goods; the delivery-note print offers three copies for "V", two for "M" and "D".
INSERT INTO Trasporto (Cod, Descrizione) VALUES
    ('M', 'Mittente'),
    ('D', 'Destinatario'),
    ('V', 'Vettore');

INSERT INTO TipiOrdiniCli (Cod, Descrizione) VALUES ('O', 'Ordine cliente'), ('F', 'Offerta/preventivo');
INSERT INTO TipiOrdiniFor (Cod, Descrizione) VALUES ('O', 'Ordine fornitore'), ('F', 'Richiesta di offerta');
INSERT INTO StatoOrdiniCli (tipodoc, Cod, Descrizione) VALUES
    ('F', 'T', 'trasformata in ordine'),
    ('F', 'R', 'rifiutata dal cliente');

-- The causals of the asset movement rows; the schedule relies on these six codes.
INSERT INTO CausaliCespiti (Cod, DescrCau) VALUES
    ('100', 'Costo originario'),
    ('200', 'Rivalutazione/svalutazione'),
    ('300', 'Dismissione parziale'),
    ('390', 'Ammortamenti anni precedenti'),
    ('400', 'Quota ammortamento'),
    ('500', 'Dismissione');

-- Label kinds and the data fields each offers; the label-sheet print reads a field's column from the kind's data
-- record: "01" a stock-movement row with its item and document, "02" an item, "03" a document with its customer.
INSERT INTO EtichetteTipi (cod, Descrizione) VALUES
    ('01', 'Movimentazione magazzino'),
    ('02', 'Anagrafica prodotti'),
    ('03', 'Ddt emessi'),
    ('90', 'Etichette libere');
INSERT INTO EtichetteCampi (tipo, campo, nomecampo, TIPOcampo, Maschera, Multiline) VALUES
    ('01', '00', 'Testo fisso', 12, '', 0),
    ('01', 'CO', 'Cornice', 12, '', 0),
    ('01', 'IM', 'Immagine', 12, '', 0),
    ('01', '01', 'CodiceRiga', 12, '', 0),
    ('01', '02', 'Descrizione', 12, '', 1),
    ('01', '03', 'descrizioneprodotto', 12, '', 1),
    ('01', '04', 'descrizione1prodotto', 12, '', 1),
    ('01', '05', 'descrizione2prodotto', 12, '', 1),
    ('01', '06', 'Barcode', 12, '', 0),
    ('01', '07', 'Quantita', 3, '#.###.###,####', 0),
    ('01', '08', 'UM', 12, '', 0),
    ('01', '09', 'Lotto', 12, '', 0),
    ('01', '10', 'DtScad', 11, '$$$$$$$$', 0),
    ('01', '11', 'Matricola', 12, '', 0),
    ('01', '12', 'estremi', 12, '', 0),
    ('01', '13', 'FattureCli_r.CliFor', 12, '', 0),
    ('01', '14', 'FattureCli_r.Mag', 12, '', 0),
    ('01', '15', 'Prezzo', 2, '###.###.###,###', 0),
    ('02', '00', 'Testo fisso', 12, '', 0),
    ('02', 'CO', 'Cornice', 12, '', 0),
    ('02', 'IM', 'Immagine', 12, '', 0),
    ('02', '01', 'Cod', 12, '', 0),
    ('02', '02', 'Descrizione', 12, '', 1),
    ('02', '03', 'Descrizione1', 12, '', 1),
    ('02', '04', 'Descrizione2', 12, '', 1),
    ('02', '05', 'Barcode', 12, '', 0),
    ('02', '06', 'UM', 12, '', 0),
    ('02', '07', 'PosMag', 12, '', 0),
    ('02', '08', 'CategoriaMag', 12, '', 0),
    ('02', '09', 'GruppoMag', 12, '', 0),
    ('02', '10', 'Prezzo', 2, '###.###.###,###', 0),
    ('02', '11', 'PrezzoIva', 2, '###.###.###,###', 0),
    ('03', '00', 'Testo fisso', 12, '', 0),
    ('03', 'CO', 'Cornice', 12, '', 0),
    ('03', 'IM', 'Immagine', 12, '', 0),
    ('03', '01', 'RagSoc1', 12, '', 0),
    ('03', '02', 'RagSoc2', 12, '', 0),
    ('03', '03', 'Indirizzo', 12, '', 0),
    ('03', '04', 'Cap', 12, '', 0),
    ('03', '05', 'Localita', 12, '', 0),
    ('03', '06', 'Prov', 12, '', 0),
    ('03', '07', 'Nazione', 12, '', 0),
    ('03', '08', 'PIva', 12, '', 0),
    ('03', '09', 'NumDoc', 10, '#########', 0),
    ('03', '10', 'Dt', 11, '$$$$$$$$', 0),
    ('03', '11', 'TipoDoc', 12, '', 0),
    ('03', '12', 'CliFor', 12, '', 0),
    ('03', '13', 'RagSoc1Dest', 12, '', 0),
    ('03', '14', 'RagSoc2Dest', 12, '', 0),
    ('03', '15', 'IndirizzoDest', 12, '', 0),
    ('03', '16', 'CapDest', 12, '', 0),
    ('03', '17', 'LocalitaDest', 12, '', 0),
    ('03', '18', 'ProvDest', 12, '', 0),
    ('03', '19', 'Colli', 10, '#########', 0),
    ('03', '20', 'Peso', 2, '######,###', 0),
    ('90', '00', 'Testo fisso', 12, '', 0),
    ('90', 'CO', 'Cornice', 12, '', 0),
    ('90', 'IM', 'Immagine', 12, '', 0);

-- The opening stock: the year's stock carry-over writes the new year's stock as documents of the type "EI", which
-- loads by the causal "EI". Both are fixed: their codes and settings are not changed by the windows.
INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('EI', 'Carico ESISTENZA INIZIALE', 'C');
INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, TipoDefault, PrezziIvati, Fatturo, Copie,
                            NonRiempioDiZeri, NonStTipo, TracciatoPersonal, xtar, yTar, CausaleMag, Mag, NoCosti,
                            mfCodFisc, mfDettaglio) VALUES
    ('EI', 'Esistenza iniziale', '', 'MOVIMENTO', 'C', 0, 0, 0, 1, 0, 0, 0, 0, 0, 'EI', '', 0, 0, 0);
