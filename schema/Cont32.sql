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

-- Chart of accounts, VAT codes, customers, suppliers and items (the master data the demo company ships with).

-- Reclassification schemes, and their codes: each code groups the balances of the accounts listed in
-- Riclassificazione_R1 (DA: empty every balance, 'D' only a debit balance, 'A' only a credit balance). A code is
-- unique across the schemes; a code holding '/' is a total line of the reclassified balance.
CREATE TABLE TipiRiclassificazione (
    Cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);
CREATE TABLE TipiRiclassificazione_r (
    NUM INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(2) COLLATE NOCASE
);
CREATE TABLE Riclassificazione1 (
    Cod TEXT(16) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Tipo TEXT(2) COLLATE NOCASE,
    Descrizione TEXT(60) COLLATE NOCASE,
    PatrEcon BOOLEAN,
    Saldo CURRENCY,
    DA TEXT(1) COLLATE NOCASE
);
CREATE TABLE Riclassificazione_R1 (
    NUM INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(16) COLLATE NOCASE,
    Tipo TEXT(2) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    DA TEXT(1) COLLATE NOCASE,
    Posi INTEGER
);
CREATE INDEX Riclassificazione_R1_Cod ON Riclassificazione_R1 (Tipo, Cod);
CREATE INDEX Riclassificazione_R1_Conto ON Riclassificazione_R1 (Tipo, Conto);

-- Ledger groups: an account's code begins with its group's code and a point.
CREATE TABLE Mastri (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    PatrEcon BOOLEAN
);

-- Accounts. CFP: 'C' summary account of customers, 'F' of suppliers, 'P' any other account. The PersFis_, SocPers_
-- and SocCap_ fields link the account to a line of the income declaration by kind of taxpayer and regime (free text,
-- empty: no line).
CREATE TABLE Conti (
    Cod TEXT(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    CFP TEXT(1) COLLATE NOCASE,
    PatrEcon BOOLEAN,
    ImportoSitAziendale CURRENCY,
    Cespite BOOLEAN,
    PersFis_Irap_Sempl TEXT(20) COLLATE NOCASE,
    PersFis_Irap_Ord TEXT(20) COLLATE NOCASE,
    PersFis_StudiSet TEXT(20) COLLATE NOCASE,
    PersFis_RG_Sempl TEXT(20) COLLATE NOCASE,
    PersFis_DatiBil_Ord TEXT(20) COLLATE NOCASE,
    PersFis_Parametri TEXT(20) COLLATE NOCASE,
    SocPers_Irap_Sempl TEXT(20) COLLATE NOCASE,
    SocPers_Irap_Ord TEXT(20) COLLATE NOCASE,
    SocPers_StudiSet TEXT(20) COLLATE NOCASE,
    SocPers_RG_Sempl TEXT(20) COLLATE NOCASE,
    SocPers_DatiBil_Ord TEXT(20) COLLATE NOCASE,
    SocPers_Parametri TEXT(20) COLLATE NOCASE,
    SocCap_DatiBil TEXT(20) COLLATE NOCASE,
    SocCap_Irap TEXT(20) COLLATE NOCASE,
    SocCap_StudiSet TEXT(20) COLLATE NOCASE,
    SocCap_Parametri TEXT(20) COLLATE NOCASE
);

-- VAT codes. ZCOR is reserved for receipts to be ventilated. Perc: the rate in percent, decimals kept (compensation
-- rates such as 7.3); PercInd: the non-deductible share of the VAT in percent.
CREATE TABLE CodiciIva (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    Perc CURRENCY,
    PercInd CURRENCY,
    Scorporo TEXT(10) COLLATE NOCASE,
    Ventilazione BOOLEAN,
    Note MEMO TEXT COLLATE NOCASE,
    CampoElenco INTEGER
);

-- Customers. ID keys the documents attached to the row; Cod is the code users type.
CREATE TABLE Clienti (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(20) COLLATE NOCASE NOT NULL,
    RagSoc1 TEXT(60) COLLATE NOCASE,
    RagSoc2 TEXT(60) COLLATE NOCASE,
    Pseudonimo TEXT(60) COLLATE NOCASE,
    Indirizzo TEXT(60) COLLATE NOCASE,
    Cap TEXT(10) COLLATE NOCASE,
    Localita TEXT(50) COLLATE NOCASE,
    Prov TEXT(5) COLLATE NOCASE,
    Nazione TEXT(30) COLLATE NOCASE,
    Piva TEXT(20) COLLATE NOCASE,
    CodFisc TEXT(20) COLLATE NOCASE,
    Elenco BOOLEAN,
    Privacy BOOLEAN,
    Pagamento TEXT(10) COLLATE NOCASE,
    Banca TEXT(50) COLLATE NOCASE,
    Agenzia TEXT(50) COLLATE NOCASE,
    CinInt TEXT(4) COLLATE NOCASE,
    Cin TEXT(1) COLLATE NOCASE,
    Abi TEXT(5) COLLATE NOCASE,
    Cab TEXT(5) COLLATE NOCASE,
    ContoBanca TEXT(20) COLLATE NOCASE,
    Bic TEXT(11) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    ContropFatture TEXT(20) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    Categoria TEXT(10) COLLATE NOCASE,
    RagSoc1Dest TEXT(60) COLLATE NOCASE,
    RagSoc2Dest TEXT(60) COLLATE NOCASE,
    IndirizzoDest TEXT(60) COLLATE NOCASE,
    CapDest TEXT(10) COLLATE NOCASE,
    LocalitaDest TEXT(50) COLLATE NOCASE,
    ProvDest TEXT(5) COLLATE NOCASE,
    VarieDdt1 TEXT(100) COLLATE NOCASE,
    VarieDdt2 TEXT(100) COLLATE NOCASE,
    NoteIntestazioneOrd MEMO TEXT COLLATE NOCASE,
    ConsegnaOrd MEMO TEXT COLLATE NOCASE,
    AttenzOrd TEXT(60) COLLATE NOCASE,
    EMail TEXT(100) COLLATE NOCASE,
    Telefono1 TEXT(30) COLLATE NOCASE,
    Telefono2 TEXT(30) COLLATE NOCASE,
    Fax TEXT(30) COLLATE NOCASE,
    Internet TEXT(100) COLLATE NOCASE,
    Note MEMO TEXT COLLATE NOCASE,
    Contatto1 TEXT(60) COLLATE NOCASE,
    TelContatto1 TEXT(30) COLLATE NOCASE,
    EmailContatto1 TEXT(100) COLLATE NOCASE,
    Contatto2 TEXT(60) COLLATE NOCASE,
    TelContatto2 TEXT(30) COLLATE NOCASE,
    EmailContatto2 TEXT(100) COLLATE NOCASE,
    ConsumatoreFin BOOLEAN,
    RagSoc1SL TEXT(60) COLLATE NOCASE,
    RagSoc2SL TEXT(60) COLLATE NOCASE,
    IndirizzoSL TEXT(60) COLLATE NOCASE,
    CapSL TEXT(10) COLLATE NOCASE,
    LocalitaSL TEXT(50) COLLATE NOCASE,
    ProvSL TEXT(5) COLLATE NOCASE,
    NazioneSL TEXT(30) COLLATE NOCASE,
    RagSoc1SD TEXT(60) COLLATE NOCASE,
    RagSoc2SD TEXT(60) COLLATE NOCASE,
    IndirizzoSD TEXT(60) COLLATE NOCASE,
    CapSD TEXT(10) COLLATE NOCASE,
    LocalitaSD TEXT(50) COLLATE NOCASE,
    ProvSD TEXT(5) COLLATE NOCASE,
    NazioneSD TEXT(30) COLLATE NOCASE,
    Fido CURRENCY,
    SpRiBa TEXT(30) COLLATE NOCASE,
    VarieFat1 TEXT(100) COLLATE NOCASE,
    VarieFat2 TEXT(100) COLLATE NOCASE,
    EsenzioneIva TEXT(10) COLLATE NOCASE,
    Prezzi123 INTEGER,
    Listino TEXT(10) COLLATE NOCASE,
    Sc1 DOUBLE,
    Sc2 DOUBLE,
    Sc3 DOUBLE,
    ScCassa DOUBLE,
    EscludoFatAuto BOOLEAN,
    RaggrRigheDdt BOOLEAN,
    Agente TEXT(10) COLLATE NOCASE,
    EP BOOLEAN,
    CodForn TEXT(20) COLLATE NOCASE,
    Ritenuta TEXT(10) COLLATE NOCASE,
    Vettore TEXT(10) COLLATE NOCASE
);
CREATE UNIQUE INDEX Clienti_Cod ON Clienti (Cod);

-- Suppliers: the customers' common columns, and the withholding-tax data of a supplier subject to it.
CREATE TABLE Fornitori (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(20) COLLATE NOCASE NOT NULL,
    RagSoc1 TEXT(60) COLLATE NOCASE,
    RagSoc2 TEXT(60) COLLATE NOCASE,
    Pseudonimo TEXT(60) COLLATE NOCASE,
    Indirizzo TEXT(60) COLLATE NOCASE,
    Cap TEXT(10) COLLATE NOCASE,
    Localita TEXT(50) COLLATE NOCASE,
    Prov TEXT(5) COLLATE NOCASE,
    Nazione TEXT(30) COLLATE NOCASE,
    Piva TEXT(20) COLLATE NOCASE,
    CodFisc TEXT(20) COLLATE NOCASE,
    Elenco BOOLEAN,
    Privacy BOOLEAN,
    Pagamento TEXT(10) COLLATE NOCASE,
    Banca TEXT(50) COLLATE NOCASE,
    Agenzia TEXT(50) COLLATE NOCASE,
    CinInt TEXT(4) COLLATE NOCASE,
    Cin TEXT(1) COLLATE NOCASE,
    Abi TEXT(5) COLLATE NOCASE,
    Cab TEXT(5) COLLATE NOCASE,
    ContoBanca TEXT(20) COLLATE NOCASE,
    Bic TEXT(11) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    ContropFatture TEXT(20) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    Categoria TEXT(10) COLLATE NOCASE,
    NoteIntestazioneOrd MEMO TEXT COLLATE NOCASE,
    ConsegnaOrd MEMO TEXT COLLATE NOCASE,
    AttenzOrd TEXT(60) COLLATE NOCASE,
    EMail TEXT(100) COLLATE NOCASE,
    Telefono1 TEXT(30) COLLATE NOCASE,
    Telefono2 TEXT(30) COLLATE NOCASE,
    Fax TEXT(30) COLLATE NOCASE,
    Internet TEXT(100) COLLATE NOCASE,
    Note MEMO TEXT COLLATE NOCASE,
    Contatto1 TEXT(60) COLLATE NOCASE,
    TelContatto1 TEXT(30) COLLATE NOCASE,
    EmailContatto1 TEXT(100) COLLATE NOCASE,
    Contatto2 TEXT(60) COLLATE NOCASE,
    TelContatto2 TEXT(30) COLLATE NOCASE,
    EmailContatto2 TEXT(100) COLLATE NOCASE,
    DataNascita DATETIME,
    LuogoNascita TEXT(50) COLLATE NOCASE,
    CertificazioneCompensi BOOLEAN,
    RagSoc1Dest TEXT(60) COLLATE NOCASE,
    RagSoc2Dest TEXT(60) COLLATE NOCASE,
    IndirizzoDest TEXT(60) COLLATE NOCASE,
    CapDest TEXT(10) COLLATE NOCASE,
    LocalitaDest TEXT(50) COLLATE NOCASE,
    ProvDest TEXT(5) COLLATE NOCASE,
    VarieDdt1 TEXT(100) COLLATE NOCASE,
    VarieDdt2 TEXT(100) COLLATE NOCASE
);
CREATE UNIQUE INDEX Fornitori_Cod ON Fornitori (Cod);

-- Delivery destinations of a customer, numbered by Posi within it; documents keep the customer and the Posi.
CREATE TABLE Destinazioni_R (
    Num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(20) COLLATE NOCASE NOT NULL,
    Posi LONG,
    RagSoc1Dest_R TEXT(60) COLLATE NOCASE,
    RagSoc2Dest_R TEXT(60) COLLATE NOCASE,
    IndirizzoDest_R TEXT(60) COLLATE NOCASE,
    CapDest_R TEXT(10) COLLATE NOCASE,
    LocalitaDest_R TEXT(50) COLLATE NOCASE,
    ProvDest_R TEXT(5) COLLATE NOCASE,
    CodDest TEXT(20) COLLATE NOCASE
);
CREATE INDEX Destinazioni_R_Cod ON Destinazioni_R (Cod, Posi);

-- Items. Descriptions may hold several lines; the first is the short description.
CREATE TABLE CodiciRiga (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(30) COLLATE NOCASE NOT NULL,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Descrizione1 MEMO TEXT COLLATE NOCASE,
    Descrizione2 MEMO TEXT COLLATE NOCASE,
    UM TEXT(10) COLLATE NOCASE,
    Barcode TEXT(30) COLLATE NOCASE,
    PosMag TEXT(20) COLLATE NOCASE,
    CategoriaMag TEXT(10) COLLATE NOCASE,
    CategoriaMag2 TEXT(10) COLLATE NOCASE,
    GruppoMag TEXT(10) COLLATE NOCASE,
    GruppoMag2 TEXT(10) COLLATE NOCASE,
    Prezzo CURRENCY,
    Prezzo2 CURRENCY,
    Prezzo3 CURRENCY,
    PrezzoIva CURRENCY,
    Ricarico CURRENCY,
    Sc DOUBLE,
    Sc2 DOUBLE,
    Sc3 DOUBLE,
    Prov INTEGER,
    CodIva TEXT(10) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    CostoDigitato CURRENCY,
    PrezzoCampagna CURRENCY,
    ScCampagna DOUBLE,
    ValidDal DATETIME,
    ValidAl DATETIME,
    DtAggPrezzi DATETIME,
    Campo1 CURRENCY,
    Campo2 CURRENCY,
    UmA TEXT(10) COLLATE NOCASE,
    ConversioneA CURRENCY,
    Scorta CURRENCY,
    QMinRiordino CURRENCY,
    ggScad INTEGER,
    FileImmagine TEXT(255) COLLATE NOCASE,
    FileDescrizione TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX CodiciRiga_Cod ON CodiciRiga (Cod);
CREATE INDEX CodiciRiga_Barcode ON CodiciRiga (Barcode);

-- Suppliers of an item, in order of Posi: the supplier's own code, description, price and cascaded discounts.
CREATE TABLE Prodottifor_R (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(30) COLLATE NOCASE NOT NULL,
    Posi LONG,
    Fornitore TEXT(20) COLLATE NOCASE,
    Codprfor TEXT(30) COLLATE NOCASE,
    Descrizione TEXT(250) COLLATE NOCASE,
    Prezzo CURRENCY,
    Sc1 CURRENCY,
    Sc2 CURRENCY,
    Sc3 CURRENCY
);
CREATE INDEX Prodottifor_R_Cod ON Prodottifor_R (Cod);

-- Bills of materials: Quantita of component CodiceRiga per unit of the finished item Cod.
CREATE TABLE Db_r (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(30) COLLATE NOCASE NOT NULL,
    Posi LONG,
    CodiceRiga TEXT(30) COLLATE NOCASE,
    Quantita CURRENCY,
    Note MEMO TEXT COLLATE NOCASE
);
CREATE INDEX Db_r_Cod ON Db_r (Cod);
CREATE INDEX Db_r_CodiceRiga ON Db_r (CodiceRiga);

-- Price lists and their rows: at most one row per item in a list; Sc1 to Sc3 cascade.
CREATE TABLE Listini (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

CREATE TABLE Listini_R (
    Num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(10) COLLATE NOCASE NOT NULL,
    Posi LONG,
    CodiceRiga TEXT(30) COLLATE NOCASE,
    Prezzo CURRENCY,
    Sc1 CURRENCY,
    Sc2 CURRENCY,
    Sc3 CURRENCY,
    Prov CURRENCY,
    CodPrCli TEXT(30) COLLATE NOCASE,
    Dt DATETIME
);
CREATE INDEX Listini_R_Cod ON Listini_R (Cod);
CREATE INDEX Listini_R_CodiceRiga ON Listini_R (CodiceRiga);

-- Customer orders and offers (TipoDoc "O" order, "F" offer) and their rows. A row stays outstanding until
-- OrdineSaldato; what was delivered is summed from the document rows that name it (Ordine, PosiOrdine, CFP "C").
-- CliFor is the customer; Stato is an offer's state (StatoOrdiniCli, "T" turned into an order). A number is unique
-- within its kind, over all years.
CREATE TABLE OrdiniCli (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDoc TEXT(2) COLLATE NOCASE,
    NumDoc LONG,
    Dt DATETIME,
    CliFor TEXT(20) COLLATE NOCASE,
    Riferim TEXT(60) COLLATE NOCASE,
    Chiave TEXT(30) COLLATE NOCASE,
    Pagamento TEXT(10) COLLATE NOCASE,
    Agente TEXT(10) COLLATE NOCASE,
    Attenz TEXT(60) COLLATE NOCASE,
    Consegna TEXT(255) COLLATE NOCASE,
    NoteIntestazione TEXT(255) COLLATE NOCASE,
    NoteFinali TEXT(255) COLLATE NOCASE,
    Stato TEXT(2) COLLATE NOCASE
);
CREATE INDEX OrdiniCli_NumDoc ON OrdiniCli (NumDoc);
CREATE UNIQUE INDEX OrdiniCli_TipoDoc ON OrdiniCli (TipoDoc, NumDoc);

CREATE TABLE OrdiniCli_R (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDoc TEXT(2) COLLATE NOCASE,
    NumDoc LONG,
    Posi LONG,
    Dt DATETIME,
    CodiceRiga TEXT(30) COLLATE NOCASE,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Quantita CURRENCY,
    Prezzo CURRENCY,
    Sc1 CURRENCY,
    Sc2 CURRENCY,
    Sc3 CURRENCY,
    DataConsPrev DATETIME,
    OrdineSaldato BOOLEAN,
    UM TEXT(10) COLLATE NOCASE,
    CodPrCli TEXT(30) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    Prov CURRENCY,
    Importo CURRENCY
);
CREATE INDEX OrdiniCli_R_CodiceRiga ON OrdiniCli_R (CodiceRiga);
CREATE INDEX OrdiniCli_R_NumDoc ON OrdiniCli_R (NumDoc, Posi);

-- The kinds of customer documents ("O" order, "F" offer) and the states an offer can take, per kind.
CREATE TABLE TipiOrdiniCli (
    Cod TEXT(2) COLLATE NOCASE PRIMARY KEY,
    Descrizione TEXT(50) COLLATE NOCASE
);
CREATE TABLE StatoOrdiniCli (
    tipodoc TEXT(2) COLLATE NOCASE,
    Cod TEXT(2) COLLATE NOCASE,
    Descrizione TEXT(50) COLLATE NOCASE
);
CREATE UNIQUE INDEX StatoOrdiniCli_tipodoc ON StatoOrdiniCli (tipodoc, Cod);
CREATE TABLE TipiOrdiniFor (
    Cod TEXT(2) COLLATE NOCASE PRIMARY KEY,
    Descrizione TEXT(50) COLLATE NOCASE
);

-- Supplier orders and requests for offer (TipoDoc "O" order, "F" request for offer), as the customer ones: CliFor is
-- the supplier, received rows name the order with CFP "F". A row holds its quantity and price twice, in the internal
-- unit (UM, Quantita, Prezzo: stock and receipts) and in the purchase unit (UMA, QuantitaA, PrezzoA: the printed
-- order); QuantitaA = Quantita x the item's ConversioneA. Commessa/PosiCommessa: the job row an order row supplies.
CREATE TABLE OrdiniFor (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDoc TEXT(2) COLLATE NOCASE,
    NumDoc LONG,
    Dt DATETIME,
    CliFor TEXT(20) COLLATE NOCASE,
    Riferim TEXT(60) COLLATE NOCASE,
    Chiave TEXT(30) COLLATE NOCASE,
    Pagamento TEXT(10) COLLATE NOCASE,
    Attenz TEXT(60) COLLATE NOCASE,
    Consegna MEMO TEXT COLLATE NOCASE,
    NoteIntestazione MEMO TEXT COLLATE NOCASE,
    NoteFinali MEMO TEXT COLLATE NOCASE
);
CREATE INDEX OrdiniFor_NumDoc ON OrdiniFor (NumDoc);
CREATE UNIQUE INDEX OrdiniFor_TipoDoc ON OrdiniFor (TipoDoc, NumDoc);

CREATE TABLE OrdiniFor_r (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDoc TEXT(2) COLLATE NOCASE,
    NumDoc LONG,
    Posi LONG,
    Dt DATETIME,
    CodiceRiga TEXT(30) COLLATE NOCASE,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Quantita CURRENCY,
    Prezzo CURRENCY,
    Sc1 CURRENCY,
    Sc2 CURRENCY,
    Sc3 CURRENCY,
    DataConsPrev DATETIME,
    OrdineSaldato BOOLEAN,
    UM TEXT(10) COLLATE NOCASE,
    UMA TEXT(10) COLLATE NOCASE,
    QuantitaA CURRENCY,
    PrezzoA CURRENCY,
    Commessa LONG,
    PosiCommessa LONG
);
CREATE INDEX OrdiniFor_r_CodiceRiga ON OrdiniFor_r (CodiceRiga);
CREATE INDEX OrdiniFor_r_Commessa ON OrdiniFor_r (Commessa, PosiCommessa);
CREATE INDEX OrdiniFor_r_NumDoc ON OrdiniFor_r (NumDoc, Posi);

-- Jobs and their plan rows; Ut: the row's material is all used. Used quantities are the unload rows naming the job
-- row. Stato: the job's state (StatoCommesse), "90" a closed job. Riferim, DescrFatt, Q and Prezzo: the customer's
-- references, the invoice text, the quantity and the price an invoice row of the job proposes. DtCons: planned
-- delivery; SNmod: serial number, model. A plan row's Prezzo is its planned unit cost; CFP is always "C".
CREATE TABLE Commesse (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    NumDoc LONG,
    Dt DATETIME,
    Cliente TEXT(20) COLLATE NOCASE,
    RifInt TEXT(60) COLLATE NOCASE,
    Chiave TEXT(30) COLLATE NOCASE,
    Stato TEXT(2) COLLATE NOCASE,
    Riferim TEXT(255) COLLATE NOCASE,
    DescrFatt MEMO TEXT COLLATE NOCASE,
    Q LONG,
    Prezzo CURRENCY,
    DtCons DATETIME,
    DescrInt MEMO TEXT COLLATE NOCASE,
    Note MEMO TEXT COLLATE NOCASE,
    SNmod TEXT(100) COLLATE NOCASE
);
CREATE UNIQUE INDEX Commesse_NumDoc ON Commesse (NumDoc);

CREATE TABLE StatoCommesse (
    Cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(30) COLLATE NOCASE
);

CREATE TABLE Commesse_R (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    NumDoc LONG,
    Posi LONG,
    Dt DATETIME,
    Cliente TEXT(20) COLLATE NOCASE,
    CodiceRiga TEXT(30) COLLATE NOCASE,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Quantita CURRENCY,
    Ut BOOLEAN,
    um TEXT(5) COLLATE NOCASE,
    Prezzo CURRENCY,
    CFP TEXT(1) COLLATE NOCASE
);
CREATE INDEX Commesse_R_CodiceRiga ON Commesse_R (CodiceRiga);
CREATE INDEX Commesse_R_NumDoc ON Commesse_R (NumDoc, Posi);

-- Journal, VAT registers, payment terms and the look-up union of accounts, customers and suppliers.

-- Journal entry headers. NumDoc counts the entries of one year (Anno). CFP/Conto name the debit side, CfpA/ContoA
-- the credit side. CREATOINAUTOMATICO: 0 typed by the user, otherwise the automatic procedure that wrote the entry
-- (11 posting of a document, 24 payment entry of an invoice, 21/22 payments from due dates). ArticoloPagamento: the
-- number (same year) of the separate payment entry made with this invoice entry, 0 for none. ArticoloOrigine: on an
-- entry a VAT registration wrote beside itself (payment, reverse-charge copy, supplier cost, customs bill), the number
-- (same year) of that registration, which deletes it with itself; 0 otherwise. ArticoloGiroIva: on a suspended-VAT
-- invoice moved, once paid, to another register, the number of the registration that moved it; 0 until then.
CREATE TABLE Articoli (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Anno INTEGER,
    NumDoc LONG,
    Dt DATETIME,
    Causale TEXT(10) COLLATE NOCASE,
    Descrizione TEXT(64) COLLATE NOCASE,
    Riva TEXT(10) COLLATE NOCASE,
    NProt LONG,
    CFP TEXT(1) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    CfpA TEXT(1) COLLATE NOCASE,
    ContoA TEXT(20) COLLATE NOCASE,
    DtFat DATETIME,
    NFat LONG,
    Ep BOOLEAN,
    DtIncasso DATETIME,
    Pagamento TEXT(10) COLLATE NOCASE,
    CREATOINAUTOMATICO INTEGER,
    Contr3000 BOOLEAN,
    TipoOp INTEGER,
    Programma TEXT(20) COLLATE NOCASE,
    NVarAnPrec BOOLEAN,
    ArticoloPagamento LONG,
    Duplicabile BOOLEAN,
    DescrArtDupl TEXT(64) COLLATE NOCASE,
    ArticoloOrigine LONG,
    ArticoloGiroIva LONG
);
CREATE UNIQUE INDEX Articoli_NumDoc ON Articoli (Anno, NumDoc);
CREATE INDEX Articoli_NProt ON Articoli (Anno, Riva, NProt);
-- The last date of a register in a year (MAX(Dt)), asked by every save that posts to it: read from the index's end.
CREATE INDEX Articoli_RivaDt ON Articoli (Anno, Riva, Dt);
CREATE INDEX Articoli_Dt ON Articoli (Dt);
CREATE INDEX Articoli_ArticoloOrigine ON Articoli (Anno, ArticoloOrigine);
-- Whether a year holds its closing entries (CREATOINAUTOMATICO 91, 92, 94): asked by every write of the journal.
CREATE INDEX Articoli_CREATOINAUTOMATICO ON Articoli (Anno, CREATOINAUTOMATICO);

-- Journal lines of an entry (same Anno and NumDoc). One of ImpoDare/ImpoAvere carries the amount, the other 0.
-- TIPORIGA: 0 plain line, 3 taxable, 4 VAT, 5 party, 6/7 withholding transfer, 8/9 payment. Posi orders the lines.
CREATE TABLE Movimenti (
    Anno INTEGER,
    NumDoc LONG,
    Posi LONG,
    Dt DATETIME,
    Causale TEXT(10) COLLATE NOCASE,
    Descrizione TEXT(64) COLLATE NOCASE,
    CFP TEXT(1) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    ImpoDare CURRENCY,
    ImpoAvere CURRENCY,
    CFPControp TEXT(1) COLLATE NOCASE,
    ContoControp TEXT(20) COLLATE NOCASE,
    TIPORIGA INTEGER,
    CodIva TEXT(10) COLLATE NOCASE,
    Imponibile CURRENCY,
    Iva CURRENCY,
    IvaInd CURRENCY,
    Commessa LONG,
    DiversiControp BOOLEAN,
    Categoria TEXT(10) COLLATE NOCASE
);
CREATE INDEX Movimenti_NumDoc ON Movimenti (Anno, NumDoc);
CREATE INDEX Movimenti_Conto ON Movimenti (CFP, Conto);

-- Suspended-VAT invoices of another company's archive moved into this one. The row is committed with the move (the
-- registration Anno, NumDoc on the receiving register), before the invoice's mark (ArticoloGiroIva) in its own
-- archive, which commits on its own; Marcata is set once that mark is known to be there. A row not yet Marcata is
-- what a program ended between the two commits left: the mark is completed from it, and the invoice is never moved
-- again. Archivio is the invoice's archive within the data folder; NFat, DtFat, Conto the invoice's own.
CREATE TABLE GiriIva (
    Anno INTEGER NOT NULL,
    NumDoc LONG NOT NULL,
    Ditta TEXT(255) COLLATE NOCASE,
    Archivio TEXT(255) COLLATE NOCASE,
    AnnoFattura INTEGER,
    NumDocFattura LONG,
    NFat LONG,
    DtFat DATETIME,
    Conto TEXT(20) COLLATE NOCASE,
    Marcata BOOLEAN
);
CREATE UNIQUE INDEX GiriIva_NumDoc ON GiriIva (Anno, NumDoc);
CREATE INDEX GiriIva_NumDocFattura ON GiriIva (AnnoFattura, NumDocFattura);
CREATE INDEX GiriIva_Marcata ON GiriIva (Marcata);

-- Journal causals. Codes "1" to "9" (in text order) are kept for the VAT registrations. Ripete: the entry window
-- proposes the causal again; Conto: its usual account.
CREATE TABLE Causali (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    Ripete BOOLEAN,
    Conto TEXT(20) COLLATE NOCASE
);

-- The three kinds of account a journal line can name.
CREATE TABLE CFP (
    Cod TEXT(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(30) COLLATE NOCASE
);

-- Kinds of operation of a registration (Articoli.TipoOp) in the annual list of operations.
CREATE TABLE TipiOperazioni (
    Cod INTEGER NOT NULL,
    Descrizione TEXT(50) COLLATE NOCASE
);
CREATE UNIQUE INDEX TipiOperazioni_PrimaryKey ON TipiOperazioni (Cod);

-- Lines of the annual VAT declaration and communication. VendAcq: 'V' sales registers, 'A' purchase registers, empty
-- both. Collegamento: a kind of RighiCollegamento, where the line's figures come from (for CATEGORIE the line's code is
-- a category's). The amounts are those of the last computation of the figures.
CREATE TABLE Righi (
    Cod TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Modello TEXT(50) COLLATE NOCASE,
    VendAcq TEXT(1) COLLATE NOCASE,
    Collegamento TEXT(20) COLLATE NOCASE,
    Imponibile CURRENCY,
    Iva CURRENCY,
    IvaInd CURRENCY,
    ImpoDare CURRENCY,
    ImpoAvere CURRENCY
);

-- The VAT codes whose totals make up a line linked to VAT codes, in Posi order.
CREATE TABLE Righi_R (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(50) COLLATE NOCASE,
    Posi LONG,
    CodIva TEXT(10) COLLATE NOCASE,
    Imponibile CURRENCY,
    Iva CURRENCY,
    IvaInd CURRENCY,
    ImpoDare CURRENCY,
    ImpoAvere CURRENCY
);
CREATE INDEX Righi_R_Cod ON Righi_R (Cod, Posi);
CREATE INDEX Righi_R_CodIva ON Righi_R (CodIva);

-- Link kinds of the declaration lines.
CREATE TABLE RighiCollegamento (
    Cod TEXT(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- VAT registers. Tipo: a kind of TipiRegistriIva ("01", "11", "02", "07", "04", "06", "09" sales side, "03", "05"
-- purchase side, "08" and "08A" deferred VAT collected or paid). Conto: the VAT account of the register.
-- ContoRicaviCorrisp: the revenue account of a receipts register, the transit account of a type 04 one.
CREATE TABLE RegistriIva (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    Tipo TEXT(3) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    RegMensileCorrisp BOOLEAN,
    ContoCassa TEXT(20) COLLATE NOCASE,
    ContoRicaviCorrisp TEXT(20) COLLATE NOCASE,
    CauGiroCorrisp TEXT(10) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    Importochiusura CURRENCY,
    UltProtSt LONG,
    Anno INTEGER
);

-- Last date printed on the general journal in final form.
CREATE TABLE UltimaDataLibro (
    dt DATETIME
);

-- Register kinds. PIUMENO: the sign with which a register of the kind enters the periodic settlement (1 VAT owed,
-- -1 VAT deductible, 0 left out).
CREATE TABLE TipiRegistriIva (
    Cod TEXT(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    PIUMENO INTEGER
);

-- Final periodic settlements, one per year and period: MeseTrimestre "01".."12" (monthly), "T1".."T4"
-- (quarterly). CreditoPrec: the credit carried into the settlement from the one before. Importo: the result (above
-- zero to pay, interest included; zero or below a credit); Importo1 the result before interest. DaRiportare: an
-- amount due below the payment threshold, carried into the next settlement instead of being paid.
CREATE TABLE ChiusureIva (
    ANNO INTEGER,
    MeseTrimestre TEXT(2) COLLATE NOCASE,
    Periodo TEXT(40) COLLATE NOCASE,
    CreditoPrec CURRENCY,
    Importo1 CURRENCY,
    ImportoInteressi CURRENCY,
    Importo CURRENCY,
    DaRiportare CURRENCY
);
CREATE INDEX ChiusureIva_ANNO ON ChiusureIva (ANNO, MeseTrimestre);

-- The lines of the settlement page of each final settlement, in print order (N).
CREATE TABLE ChiusIva (
    N INTEGER PRIMARY KEY AUTOINCREMENT,
    ANNO INTEGER,
    MeseTrimestre TEXT(2) COLLATE NOCASE,
    ScrittaPeriodo TEXT(40) COLLATE NOCASE,
    R_Descrizione TEXT(80) COLLATE NOCASE,
    R_Impo CURRENCY
);
CREATE INDEX ChiusIva_ANNO ON ChiusIva (ANNO, MeseTrimestre);

-- The VAT credit available to the next settlement: the single row "01".
CREATE TABLE CreditoIva (
    Cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    CreditoIva CURRENCY
);

-- The first page of the next print of a register or of the settlements, by the key it had in the company's settings
-- ("RivaUnico2024", "ChiusIva2024", "Riva2024V"): moved by the final print, in its transaction.
CREATE TABLE PagineRegistriIva (
    Chiave TEXT(40) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Pagina LONG
);

-- Protocol range printed in final form, per VAT register, year and period (UltProtSt 0: nothing printed).
CREATE TABLE UltProtStRegIva (
    riva TEXT(10) COLLATE NOCASE,
    ANNO INTEGER,
    MeseTrimestre TEXT(2) COLLATE NOCASE,
    Periodo TEXT(40) COLLATE NOCASE,
    DaNProt LONG,
    ULTPROTST LONG
);
CREATE INDEX UltProtStRegIva_riva ON UltProtStRegIva (riva, ANNO);

-- VAT totals of a register and period per VAT code: one head row (CodIva empty, with the period text and the
-- protocol range) and one row per code. TotaleIva and Definitivo are set on every row by a final print.
CREATE TABLE TotaliIva (
    Anno INTEGER,
    Riva TEXT(10) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    MeseTrimestre TEXT(2) COLLATE NOCASE,
    Periodo TEXT(40) COLLATE NOCASE,
    DaNProt LONG,
    AaNprot LONG,
    Imponibile CURRENCY,
    Iva CURRENCY,
    IvaInd CURRENCY,
    Definitivo BOOLEAN,
    TotaleIva CURRENCY
);
CREATE INDEX TotaliIva_Anno ON TotaliIva (Anno, Riva, MeseTrimestre);

-- The same for the entries whose VAT is deferred (written only when the register has such entries).
CREATE TABLE TOTALIIVAEP (
    Anno INTEGER,
    Riva TEXT(10) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    MeseTrimestre TEXT(2) COLLATE NOCASE,
    Periodo TEXT(40) COLLATE NOCASE,
    DaNProt LONG,
    AaNprot LONG,
    Imponibile CURRENCY,
    Iva CURRENCY,
    IvaInd CURRENCY,
    Definitivo BOOLEAN,
    TotaleIva CURRENCY
);
CREATE INDEX TOTALIIVAEP_Anno ON TOTALIIVAEP (Anno, Riva, MeseTrimestre);

-- Work rows of VAT totals per code for the prints and lists that total by code.
CREATE TABLE TmpTotaliIva (
    Cod TEXT(10) COLLATE NOCASE,
    Imponibile CURRENCY,
    Iva CURRENCY,
    IvaInd CURRENCY,
    percven DOUBLE
);

-- Withholding-tax kinds: the causal and the account of the withholding transfer.
CREATE TABLE Ritenute (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    Perc CURRENCY,
    Causale TEXT(10) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE
);

-- Kinds of payment ("03" Ri.Ba., "04" bank transfer, ...).
CREATE TABLE TipiPagamento (
    Cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- Payment terms. Conto and Causale, both set, make the automatic payment entry. AggiornaScad: the code makes due
-- dates. Old coding (NuovaCodifica false): NumeroSc instalments, the first PrimaSc months after the invoice, on day
-- GiornoSc (0 none, 31 month end), month Mese skipped. New coding: the rows of Pagamento_r. CODPAGIVA: the terms
-- of the VAT part of an invoice. DescrizioneEstesa: the instalments' descriptions, one a line.
CREATE TABLE Pagamento (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    DescrizioneEstesa MEMO TEXT COLLATE NOCASE,
    Tipo TEXT(2) COLLATE NOCASE,
    AggiornaScad BOOLEAN,
    NuovaCodifica BOOLEAN,
    NumeroSc INTEGER,
    PrimaSc INTEGER,
    GiornoSc INTEGER,
    Mese INTEGER,
    CODPAGIVA TEXT(10) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    Causale TEXT(10) COLLATE NOCASE
);

-- Instalments of a payment-terms code of the new coding, in order of Rata. num: the row's own number, given here.
CREATE TABLE Pagamento_r (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(10) COLLATE NOCASE NOT NULL,
    Rata INTEGER,
    PercImporto CURRENCY,
    Tipo TEXT(2) COLLATE NOCASE,
    DopoMesi INTEGER,
    DopoGiorni INTEGER,
    FineMese BOOLEAN,
    DataFattura BOOLEAN,
    GiornoFisso BOOLEAN,
    GGFisso INTEGER,
    ggSpost INTEGER,
    DaMM INTEGER,
    DaGG INTEGER,
    AaMM INTEGER,
    AaGG INTEGER,
    ggSpost2 INTEGER,
    DaMM2 INTEGER,
    DaGG2 INTEGER,
    AaMM2 INTEGER,
    AaGG2 INTEGER,
    Descrizione TEXT(255) COLLATE NOCASE
);
CREATE INDEX Pagamento_r_Cod ON Pagamento_r (Cod, Rata);

-- Periods: the months "01" to "12", the quarters "T1" to "T4" and the year "Z".
CREATE TABLE Mesi (
    Cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(30) COLLATE NOCASE
);

-- One row per account ("P"), customer ("C") and supplier ("F"), for the look-up fields that offer all three.
CREATE TABLE ContiClientiFornitori (
    Cod TEXT(20) COLLATE NOCASE NOT NULL,
    CFP TEXT(1) COLLATE NOCASE NOT NULL,
    Descrizione TEXT(60) COLLATE NOCASE,
    Descrizione2 TEXT(60) COLLATE NOCASE,
    PRIMARY KEY (Cod, CFP)
);

-- Transport reasons of delivery notes. The shipped rows come to every company with the structure upgrade.
CREATE TABLE CodiciCausaliTrasporto (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- Purchase categories (cost and revenue breakdown). NonModif: a fixed category shipped with the suite, which the
-- window does not open and the structure upgrade brings to every company.
CREATE TABLE Categorie (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    NonModif BOOLEAN
);

-- Code tables: small master tables, each keyed by its text code Cod.
CREATE TABLE Magazzini (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

CREATE TABLE GruppiMag (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

CREATE TABLE GruppiMag2 (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

CREATE TABLE CategorieMag (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

CREATE TABLE CategorieMag2 (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- Appearance of the goods, printed on delivery notes.
CREATE TABLE Aspetto (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- Freight terms (franco, assegnato...).
CREATE TABLE Porto (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- Carriers: four free lines (name, address, contacts, VAT and register numbers).
CREATE TABLE Vettori (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Riga1 TEXT(60) COLLATE NOCASE,
    Riga2 TEXT(60) COLLATE NOCASE,
    Riga3 TEXT(60) COLLATE NOCASE,
    Riga4 TEXT(60) COLLATE NOCASE
);

-- Sales agents; Prov is the commission percentage.
CREATE TABLE Agenti (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Nome TEXT(60) COLLATE NOCASE,
    Prov CURRENCY
);

-- Warehouse movement causals. CS: 'C' loads stock, 'S' unloads it. EI is the opening stock's load.
CREATE TABLE CausaliMag (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    CS TEXT(1) COLLATE NOCASE
);

-- Document types, document headers and document rows: the columns read so far (the document windows add theirs).
-- A type decides what its documents are (TipoStampa: BOLLA, FATTURA, FATTACC, MOVIMENTO, SCONTRINOSCARICO), the side
-- of their party (CFP "C" customers, "F" suppliers), whether they move stock (CausaleMag, Mag), whether they are
-- posted (Riva), whether their prices include VAT (PrezziIvati), the defaults of a new document and how it prints.
-- NoCosti: loads of the type never value an item's cost. TipoDocScaricoDB: the type that unloads the components of
-- a production load. The cash-register driver program is a setting of each workstation, never kept here.
CREATE TABLE TipiFattureCli (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    Tipo TEXT(60) COLLATE NOCASE,
    TipoStampa TEXT(20) COLLATE NOCASE,
    CFP TEXT(1) COLLATE NOCASE,
    TipoDefault BOOLEAN,
    PrezziIvati BOOLEAN,
    CodIva TEXT(10) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    Riva TEXT(10) COLLATE NOCASE,
    Aspetto TEXT(60) COLLATE NOCASE,
    Porto TEXT(10) COLLATE NOCASE,
    CodiceCausaleTrasporto TEXT(10) COLLATE NOCASE,
    Trasporto TEXT(10) COLLATE NOCASE,
    Fatturo BOOLEAN,
    NDdt TEXT(30) COLLATE NOCASE,
    Copie INTEGER,
    NonRiempioDiZeri BOOLEAN,
    NonStTipo BOOLEAN,
    Scritta1 TEXT(100) COLLATE NOCASE,
    Scritta2 TEXT(100) COLLATE NOCASE,
    Campo1 TEXT(20) COLLATE NOCASE,
    Campo2 TEXT(20) COLLATE NOCASE,
    TracciatoPersonal BOOLEAN,
    Modulo TEXT(60) COLLATE NOCASE,
    Logo TEXT(255) COLLATE NOCASE,
    xtar SINGLE,
    yTar SINGLE,
    OggettoEmail TEXT(100) COLLATE NOCASE,
    FileTestoEmail TEXT(255) COLLATE NOCASE,
    CausaleMag TEXT(10) COLLATE NOCASE,
    Mag TEXT(10) COLLATE NOCASE,
    TipoDocScaricoDB TEXT(10) COLLATE NOCASE,
    CliFor TEXT(20) COLLATE NOCASE,
    NoCosti BOOLEAN,
    mfTipo TEXT(10) COLLATE NOCASE,
    mfCodFisc BOOLEAN,
    mfDettaglio BOOLEAN,
    MfRep TEXT(10) COLLATE NOCASE,
    mfCart TEXT(255) COLLATE NOCASE
);

-- Means of transport of the goods: "M" the sender, "D" the recipient, "V" a carrier.
CREATE TABLE Trasporto (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- Kinds of fiscal cash register a receipt type may drive.
CREATE TABLE mf (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);

-- A document of a customer or supplier (CFP, CliFor), numbered per year and type. NumDocCarico/DtDocCarico: the
-- supplier's document a load records; Chiave: the user's search key. CausaleMag, CS and Mag: the stock movement of
-- its rows. Riva: the VAT register it is posted to, by journal entry Articolo (0 none). Destinazione: Posi of the
-- party's row of Destinazioni_R (0 none), the address as printed beside it. Fatturo: a delivery note to invoice;
-- Fattura: the invoice that took it (0 none), of type TipoFattura and year AnnoFattura. Ra*: the two withholdings. The
-- header keeps no totals.
CREATE TABLE FattureCli (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Anno INTEGER,
    NumDoc LONG,
    TipoDoc TEXT(10) COLLATE NOCASE,
    Dt DATETIME,
    CFP TEXT(1) COLLATE NOCASE,
    CliFor TEXT(20) COLLATE NOCASE,
    NumDocCarico TEXT(20) COLLATE NOCASE,
    DtDocCarico DATETIME,
    Chiave TEXT(30) COLLATE NOCASE,
    CausaleMag TEXT(10) COLLATE NOCASE,
    CS TEXT(1) COLLATE NOCASE,
    Mag TEXT(10) COLLATE NOCASE,
    Riva TEXT(10) COLLATE NOCASE,
    Articolo LONG,
    Pagamento TEXT(10) COLLATE NOCASE,
    ScadPag TEXT(255) COLLATE NOCASE,
    ScontoCassa CURRENCY,
    Agente TEXT(10) COLLATE NOCASE,
    Destinazione LONG,
    RagSoc1Dest TEXT(60) COLLATE NOCASE,
    RagSoc2Dest TEXT(60) COLLATE NOCASE,
    IndirizzoDest TEXT(60) COLLATE NOCASE,
    CapDest TEXT(10) COLLATE NOCASE,
    LocalitaDest TEXT(60) COLLATE NOCASE,
    ProvDest TEXT(10) COLLATE NOCASE,
    CodiceCausaleTrasporto TEXT(10) COLLATE NOCASE,
    CausaleTrasporto TEXT(60) COLLATE NOCASE,
    Trasporto TEXT(10) COLLATE NOCASE,
    Porto TEXT(10) COLLATE NOCASE,
    CodiceVettore TEXT(10) COLLATE NOCASE,
    Vettore1 TEXT(60) COLLATE NOCASE,
    Vettore2 TEXT(60) COLLATE NOCASE,
    Vettore3 TEXT(60) COLLATE NOCASE,
    Vettore4 TEXT(60) COLLATE NOCASE,
    Aspetto TEXT(60) COLLATE NOCASE,
    Colli LONG,
    Peso CURRENCY,
    DataOra DATETIME,
    StampoDataOra BOOLEAN,
    Fatturo BOOLEAN,
    Fattura LONG,
    TipoFattura TEXT(10) COLLATE NOCASE,
    AnnoFattura INTEGER,
    EscludoFatAuto BOOLEAN,
    Ep BOOLEAN,
    DtIncasso DATETIME,
    RaCod TEXT(10) COLLATE NOCASE,
    RaDescrizione TEXT(60) COLLATE NOCASE,
    RaImporto CURRENCY,
    RaCod2 TEXT(10) COLLATE NOCASE,
    RaDescrizione2 TEXT(60) COLLATE NOCASE,
    RaImporto2 CURRENCY,
    NVarAnPrec BOOLEAN,
    TipoOp TEXT(2) COLLATE NOCASE,
    Contr3000 BOOLEAN,
    Varie1 TEXT(100) COLLATE NOCASE,
    Varie2 TEXT(100) COLLATE NOCASE,
    Varie3 TEXT(100) COLLATE NOCASE,
    Varie4 TEXT(100) COLLATE NOCASE
);
CREATE INDEX FattureCli_CliFor ON FattureCli (CFP, CliFor, TipoDoc);
CREATE UNIQUE INDEX FattureCli_NumDoc ON FattureCli (Anno, NumDoc, TipoDoc);
CREATE INDEX FattureCli_TipoDoc ON FattureCli (Anno, TipoDoc, NumDoc);

-- Document and stock-movement rows. CS "C" loads warehouse Mag, "S" unloads it, empty moves nothing. A row that
-- delivers an order row names it by Ordine/PosiOrdine with CFP ("C" customer, "F" supplier order); one that uses a
-- job row by Commessa/PosiCommessa. NL1 names the lot a load brings; NL2 on an unload is the NL1 it draws from.
-- NumDocCarico/DtDocCarico: the supplier's document a load records. NL3 on a production's component unload is the
-- NL1 of the product's load. Importo: the row amount, never typed; QuantitaA/PrezzoA: in the supplier's unit.
CREATE TABLE FattureCli_r (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDoc TEXT(10) COLLATE NOCASE,
    NumDoc LONG,
    Anno INTEGER,
    Dt DATETIME,
    Posi LONG,
    CodiceRiga TEXT(30) COLLATE NOCASE,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Quantita CURRENCY,
    Prezzo CURRENCY,
    Sc1 CURRENCY,
    Sc2 CURRENCY,
    Sc3 CURRENCY,
    CS TEXT(1) COLLATE NOCASE,
    Mag TEXT(10) COLLATE NOCASE,
    CausaleMag TEXT(10) COLLATE NOCASE,
    CliFor TEXT(20) COLLATE NOCASE,
    CFP TEXT(1) COLLATE NOCASE,
    Ordine LONG,
    PosiOrdine LONG,
    OrdineSaldato BOOLEAN,
    Commessa LONG,
    PosiCommessa LONG,
    NL1 LONG,
    NL2 LONG,
    Lotto TEXT(30) COLLATE NOCASE,
    DtScad DATETIME,
    NumDocCarico TEXT(20) COLLATE NOCASE,
    DtDocCarico DATETIME,
    Progr LONG,
    UM TEXT(10) COLLATE NOCASE,
    CodIva TEXT(10) COLLATE NOCASE,
    Conto TEXT(20) COLLATE NOCASE,
    Prov CURRENCY,
    CodPrCli TEXT(30) COLLATE NOCASE,
    Importo CURRENCY,
    Costo CURRENCY,
    Omaggio BOOLEAN,
    Campo1 CURRENCY,
    Campo2 CURRENCY,
    QuantitaA CURRENCY,
    PrezzoA CURRENCY,
    NL3 LONG,
    Scaricato BOOLEAN,
    Ut BOOLEAN,
    Cliente LONG,
    Matricola TEXT(30) COLLATE NOCASE
);
CREATE INDEX FattureCli_r_Documento ON FattureCli_r (Anno, TipoDoc, NumDoc, Posi);
CREATE INDEX FattureCli_r_NL2 ON FattureCli_r (NL2);
CREATE INDEX FattureCli_r_NL3 ON FattureCli_r (NL3);
CREATE INDEX FattureCli_r_CausaleMag ON FattureCli_r (CausaleMag);
CREATE INDEX FattureCli_r_CodiceRiga ON FattureCli_r (CodiceRiga, Anno, CS);
CREATE INDEX FattureCli_r_Ordine ON FattureCli_r (Ordine, PosiOrdine);
CREATE INDEX FattureCli_r_Commessa ON FattureCli_r (Commessa, PosiCommessa);
CREATE INDEX FattureCli_r_NL1 ON FattureCli_r (NL1);
CREATE INDEX FattureCli_r_Progr ON FattureCli_r (Progr);
CREATE INDEX FattureCli_r_CliFor ON FattureCli_r (CliFor, CodiceRiga, Dt);
-- A year's loads of every item, in item order: the unit costs of the statistics read them in one pass.
CREATE INDEX FattureCli_r_Carichi ON FattureCli_r (CS, Anno, CodiceRiga);

-- The item window's lists of an item's movements, one line each: an empty table that the window copies into its
-- scratch database.
CREATE TABLE tmpmovmag (
    Num LONG,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Car_Scar TEXT(1) COLLATE NOCASE,
    Q1 CURRENCY,
    Q2 CURRENCY,
    Q3 CURRENCY,
    Prezzo CURRENCY,
    Descrizione2 MEMO TEXT COLLATE NOCASE,
    Dt DATETIME,
    TipoDoc TEXT(10) COLLATE NOCASE,
    NumDoc LONG,
    Anno INTEGER,
    Posi LONG,
    Mag TEXT(10) COLLATE NOCASE
);

-- Fixed assets: the categories with their yearly depreciation rates (Perc ordinary, Perc1 the year the asset
-- entered service), the asset cards, and each asset's movement rows by causal (CausaliCespiti).
CREATE TABLE CategorieCespiti (
    Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DescrCat TEXT(60) COLLATE NOCASE,
    Perc CURRENCY,
    Perc1 CURRENCY
);

CREATE TABLE Cespiti (
    NCesp LONG NOT NULL PRIMARY KEY,
    Codice TEXT(20) COLLATE NOCASE,
    Descrizione MEMO TEXT COLLATE NOCASE,
    Cat TEXT(10) COLLATE NOCASE,
    Dal DATETIME,
    Usato BOOLEAN,
    sn TEXT(30) COLLATE NOCASE,
    Ubicaz TEXT(60) COLLATE NOCASE,
    CespCorr LONG,
    Anno INTEGER,
    AmmCompl BOOLEAN,
    Dismesso BOOLEAN
);
CREATE INDEX Cespiti_Cat ON Cespiti (Cat);

CREATE TABLE MovCesp_r (
    Num INTEGER PRIMARY KEY AUTOINCREMENT,
    NCesp LONG,
    Posi LONG,
    Anno INTEGER,
    Cau TEXT(3) COLLATE NOCASE,
    Estremi TEXT(60) COLLATE NOCASE,
    Importo CURRENCY,
    StornoFondoDismParz CURRENCY,
    Note TEXT(255) COLLATE NOCASE,
    P CURRENCY,
    Cat TEXT(10) COLLATE NOCASE,
    CespCorr LONG,
    Automatica BOOLEAN
);
CREATE INDEX MovCesp_r_NCesp ON MovCesp_r (NCesp, Anno, Cau, Posi);
-- The assets with their category, as the asset look-ups and the related-assets lists read them.
CREATE VIEW ZCESPITI AS
    SELECT c.NCesp, c.Codice, c.Descrizione, c.Cat, k.DescrCat AS DESCRCAT, c.CespCorr
    FROM Cespiti c LEFT JOIN CategorieCespiti k ON k.Cod = c.Cat ORDER BY c.NCesp;

CREATE TABLE CausaliCespiti (
    Cod TEXT(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DescrCau TEXT(40) COLLATE NOCASE
);

-- Label-sheet formats: the grid of equal labels on a sheet (counts, margins and pitches in millimetres) and the
-- elements printed on every label, placed in millimetres from the label's corner. Tipo is the label kind
-- (EtichetteTipi), which chooses the data fields an element may print (EtichetteCampi). Campo of an element is "00"
-- fixed text, "IM" image, "CO" frame or the campo of a data field; tipobarcode 0 text, 1 EAN, 2 Code 39, 3 2 of 5.
CREATE TABLE Etichette (
    Cod TEXT(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE,
    Tipo TEXT(2) COLLATE NOCASE,
    NumEtichetteVert INTEGER,
    NumEtichetteOriz INTEGER,
    PassoVert DOUBLE,
    PassoOriz DOUBLE,
    MargSup DOUBLE,
    MargLat DOUBLE,
    StampoCornice BOOLEAN
);

CREATE TABLE Etichette_r (
    Num INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod TEXT(20) COLLATE NOCASE NOT NULL,
    Tipo TEXT(2) COLLATE NOCASE,
    Posi LONG,
    NumCampo INTEGER,
    Campo TEXT(10) COLLATE NOCASE,
    Scritta TEXT(255) COLLATE NOCASE,
    FontName TEXT(50) COLLATE NOCASE,
    FontSize SINGLE,
    FontBold BOOLEAN,
    Left SINGLE,
    Top SINGLE,
    Width SINGLE,
    Height SINGLE,
    Sp DOUBLE,
    tipobarcode INTEGER,
    Maschera TEXT(50) COLLATE NOCASE,
    FileImm TEXT(250) COLLATE NOCASE
);
CREATE INDEX Etichette_r_Cod ON Etichette_r (Cod);

-- The data fields each label kind offers: nomecampo names the column of the kind's data record ("Lotto" takes an
-- unloading row's lot from the loading row it points to); TIPOcampo is the typed field's kind (12 text, printed as
-- stored; any other is formatted through the element's Maschera). Every kind also lists "00", "IM" and "CO".
CREATE TABLE EtichetteCampi (
    tipo TEXT(2) COLLATE NOCASE NOT NULL,
    campo TEXT(10) COLLATE NOCASE NOT NULL,
    nomecampo TEXT(50) COLLATE NOCASE,
    TIPOcampo INTEGER,
    Maschera TEXT(50) COLLATE NOCASE,
    Multiline BOOLEAN,
    PRIMARY KEY (tipo, campo)
);

CREATE TABLE EtichetteTipi (
    cod TEXT(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT(60) COLLATE NOCASE
);
-- The data fields of one kind as the element editor lists them.
CREATE VIEW ZETICHETTECAMPI AS
    SELECT tipo, campo, nomecampo, TIPOcampo, Maschera, Multiline FROM EtichetteCampi ORDER BY tipo, campo;

-- The accounts as the look-up fields read them.
CREATE VIEW zConti AS SELECT * FROM Conti ORDER BY Cod;
-- Declaration lines as the line field looks them up, and the accounts with their income links.
CREATE VIEW ZRighi AS SELECT Cod, Descrizione, Modello, Collegamento FROM Righi ORDER BY Cod;
CREATE VIEW zContiRedditi AS SELECT * FROM Conti ORDER BY Cod;
CREATE VIEW zPagamento AS SELECT Cod, Descrizione AS DESCRIZIONE FROM Pagamento ORDER BY Cod;
CREATE VIEW ZPagamento_r AS SELECT Rata AS rata, PercImporto, Tipo, Descrizione, num FROM Pagamento_r ORDER BY Rata;

-- Customers and suppliers as the look-up fields and the search windows read them; the zz views carry the columns
-- the search windows filter on.
CREATE VIEW ZClienti AS
    SELECT Cod, RagSoc1, RagSoc2, Localita, Prov, Piva, Telefono1 FROM Clienti ORDER BY Cod;
CREATE VIEW zzClienti AS
    SELECT Cod, RagSoc1, Localita, Prov AS prov, Agente AS agente, Pagamento AS pagamento, Listino AS listinoPERS,
    Conto AS conto FROM Clienti ORDER BY Cod;
CREATE VIEW ZFornitori AS
    SELECT Cod, RagSoc1, RagSoc2, Localita, Prov, Piva, Telefono1 FROM Fornitori ORDER BY Cod;
CREATE VIEW zzFornitori AS
    SELECT Cod, RagSoc1, Localita, Prov AS prov, Pagamento AS pagamento, Conto AS conto FROM Fornitori ORDER BY Cod;
-- The parties as the spreadsheet export writes them, column by column.
CREATE VIEW zClientixls AS
    SELECT Cod AS COD, RagSoc1 AS RAGSOC1, RagSoc2, Indirizzo, Cap, Localita, Prov, Nazione, Piva, CodFisc, Telefono1,
    Telefono2, Fax, EMail, Pagamento, Conto AS CONTO, Agente AS AGENTE, Note FROM Clienti;
CREATE VIEW zFornitorixls AS
    SELECT Cod AS COD, RagSoc1 AS RAGSOC1, RagSoc2, Indirizzo, Cap, Localita, Prov, Nazione, Piva, CodFisc, Telefono1,
    Telefono2, Fax, EMail, Pagamento, Conto AS CONTO, Note FROM Fornitori;
-- The parties with every column an address label may print, with the names of their agent, account, exemption,
-- payment and collection-charge item.
CREATE VIEW zClientiEtichette AS
    SELECT c.Cod AS COD, c.RagSoc1 AS RAGSOC1, c.RagSoc2, c.Indirizzo, c.Cap, c.Localita, c.Prov, c.Nazione,
    c.Pseudonimo, c.RagSoc1Dest, c.RagSoc2Dest, c.IndirizzoDest, c.CapDest, c.LocalitaDest, c.ProvDest, c.RagSoc1SD,
    c.RagSoc2SD, c.IndirizzoSD, c.CapSD, c.LocalitaSD, c.ProvSD, c.NazioneSD, c.Piva, c.CodFisc, c.Telefono1,
    c.Telefono2, c.Fax, c.EMail, c.Internet, c.Contatto1, c.TelContatto1, c.EmailContatto1, c.Contatto2,
    c.TelContatto2, c.EmailContatto2, c.Note, c.Agente AS AGENTE, a.Nome AS NomeAgente, c.Conto AS CONTO,
    co.Descrizione AS DescrConto, c.EsenzioneIva, iv.Descrizione AS DescrEsIva, c.VarieDdt1, c.VarieDdt2,
    c.Pagamento, p.Descrizione AS DescrPagamento, c.Banca, c.Agenzia, c.Cin, c.ContoBanca, c.Abi, c.Cab, c.Prezzi123,
    c.Sc1, c.Sc2, c.Sc3, c.ScCassa, c.VarieFat1, c.VarieFat2, c.EscludoFatAuto, c.RaggrRigheDdt, c.SpRiBa,
    r.Descrizione AS DescrSpRiba, c.NoteIntestazioneOrd, c.ConsegnaOrd, c.AttenzOrd, c.Privacy, c.ContropFatture,
    c.CodIva, c.Categoria
    FROM Clienti c LEFT JOIN Agenti a ON a.Cod = c.Agente LEFT JOIN Conti co ON co.Cod = c.Conto
    LEFT JOIN CodiciIva iv ON iv.Cod = c.EsenzioneIva LEFT JOIN Pagamento p ON p.Cod = c.Pagamento
    LEFT JOIN CodiciRiga r ON r.Cod = c.SpRiBa;
CREATE VIEW zFornitoriEtichette AS
    SELECT f.Cod AS COD, f.RagSoc1 AS RAGSOC1, f.RagSoc2, f.Indirizzo, f.Cap, f.Localita, f.Prov, f.Nazione,
    f.Pseudonimo, f.RagSoc1Dest, f.RagSoc2Dest, f.IndirizzoDest, f.CapDest, f.LocalitaDest, f.ProvDest,
    NULL AS RagSoc1SD, NULL AS RagSoc2SD, NULL AS IndirizzoSD, NULL AS CapSD, NULL AS LocalitaSD, NULL AS ProvSD,
    NULL AS NazioneSD, f.Piva, f.CodFisc, f.Telefono1, f.Telefono2, f.Fax, f.EMail, f.Internet, f.Contatto1,
    f.TelContatto1, f.EmailContatto1, f.Contatto2, f.TelContatto2, f.EmailContatto2, f.Note, NULL AS AGENTE,
    NULL AS NomeAgente, f.Conto AS CONTO, co.Descrizione AS DescrConto, NULL AS EsenzioneIva, NULL AS DescrEsIva,
    f.VarieDdt1, f.VarieDdt2, f.Pagamento, p.Descrizione AS DescrPagamento, f.Banca, f.Agenzia, f.Cin, f.ContoBanca,
    f.Abi, f.Cab, NULL AS Prezzi123, NULL AS Sc1, NULL AS Sc2, NULL AS Sc3, NULL AS ScCassa, NULL AS VarieFat1,
    NULL AS VarieFat2, NULL AS EscludoFatAuto, NULL AS RaggrRigheDdt, NULL AS SpRiBa, NULL AS DescrSpRiba,
    f.NoteIntestazioneOrd, f.ConsegnaOrd, f.AttenzOrd, f.Privacy, f.ContropFatture, f.CodIva, f.Categoria
    FROM Fornitori f LEFT JOIN Conti co ON co.Cod = f.Conto LEFT JOIN Pagamento p ON p.Cod = f.Pagamento;
-- Entries without VAT as the entry window's number field and its model list read them.
CREATE VIEW ZArticoliNonIva AS
    SELECT NumDoc AS Articolo, Anno, strftime('%d/%m/%Y', Dt) AS descrizione1,
           COALESCE(Conto, '') || ' / ' || COALESCE(ContoA, '') AS descrizione2
    FROM Articoli WHERE COALESCE(Riva, '') = '' ORDER BY Anno, NumDoc;
CREATE VIEW zArticoliNonIvaDupl AS
    SELECT NumDoc AS Articolo, Anno, DescrArtDupl AS Descrizione, Conto, ContoA
    FROM Articoli WHERE Duplicabile <> 0 AND COALESCE(Riva, '') = '' ORDER BY Anno, NumDoc;

-- Document types as the look-up fields read them.
CREATE VIEW zTipiFattureCli AS SELECT * FROM TipiFattureCli ORDER BY Cod;
-- VAT codes as the look-up fields read them.
CREATE VIEW zCODICIIVA AS SELECT Cod, Descrizione, Perc, PercInd FROM CodiciIva ORDER BY Cod;

-- VAT registers as the look-up fields read them.
CREATE VIEW ZRegistriIva AS SELECT Cod, Descrizione, Tipo, Conto FROM RegistriIva ORDER BY Cod;
-- One row per VAT-registered entry: its number, protocol, date, register, year and deferred flag.
CREATE VIEW ZarticoliFatture AS
    SELECT NumDoc AS Articolo, NProt AS NPROT, Dt AS Data, Riva AS RIVA, Anno, Ep, ArticoloGiroIva FROM Articoli
    WHERE COALESCE(Riva, '') <> '' ORDER BY Anno, Riva, NProt;
-- The VAT lines of the journal: one row per taxable line (kind 3) with its entry's register, protocol and flag.
CREATE VIEW MovimentiIva AS
    SELECT m.Anno AS Anno, m.NumDoc AS NumDoc, a.Riva AS Riva, a.NProt AS NProt, a.Ep AS EP, m.CodIva AS CodIva,
           m.Imponibile AS Imponibile, m.Iva AS Iva, m.IvaInd AS IvaInd
    FROM Movimenti m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE m.TIPORIGA = 3;

-- Items as the look-up and the item window's grids read them.
CREATE VIEW ZCODICIRIGA AS
    SELECT Cod, Descrizione, UM, Barcode, Prezzo, CategoriaMag AS cat, CategoriaMag2 AS cat2, GruppoMag AS gr,
    GruppoMag2 AS gr2, Conto AS conto FROM CodiciRiga ORDER BY Cod;
CREATE VIEW zCodiciRigaConDB AS
    SELECT Cod, Descrizione, UM, Barcode, Prezzo FROM CodiciRiga WHERE Cod IN (SELECT Cod FROM Db_r) ORDER BY Cod;
CREATE VIEW zCodiciRigaSenzaDb AS
    SELECT Cod, Descrizione, UM, Barcode, Prezzo FROM CodiciRiga WHERE Cod NOT IN (SELECT Cod FROM Db_r)
    ORDER BY Cod;
CREATE VIEW zCodiciRigaCheEntranoInDb AS
    SELECT Cod, Descrizione, UM, Barcode, Prezzo FROM CodiciRiga WHERE Cod IN (SELECT CodiceRiga FROM Db_r)
    ORDER BY Cod;
CREATE VIEW zProdottiXFornitore AS
    SELECT r.Fornitore, r.Cod, c.Descrizione, r.Codprfor, r.Prezzo FROM Prodottifor_R r
    LEFT JOIN CodiciRiga c ON c.Cod = r.Cod ORDER BY r.Fornitore, r.Cod;
CREATE VIEW ZProdottifor_R AS
    SELECT r.num, r.Posi, r.Fornitore, f.RagSoc1, r.Codprfor, r.Prezzo, r.Sc1, r.Sc2, r.Sc3 FROM Prodottifor_R r
    LEFT JOIN Fornitori f ON f.Cod = r.Fornitore ORDER BY r.Posi;
CREATE VIEW ZListini_R AS
    SELECT r.Num, r.Posi, r.CodiceRiga, c.Descrizione, r.Prezzo, r.Sc1, r.Sc2, r.Sc3, r.Prov, r.CodPrCli, r.Cod
    FROM Listini_R r LEFT JOIN CodiciRiga c ON c.Cod = r.CodiceRiga ORDER BY r.Posi;
-- Order, offer and job rows as the item window lists them: Consegnato sums the document rows that name the row
-- (customer side CFP "C", supplier side "F"); data_cons_prev is the delivery date expected (an offer's validity).
-- The customer orders (all, and those with a row still to deliver or no rows yet) and the offers, as the order
-- window's number fields look them up.
CREATE VIEW ZOrdiniCli AS
    SELECT o.NumDoc, o.TipoDoc AS tipodoc, o.CliFor AS Cliente, c.RagSoc1 AS ragsoc1, o.Dt, o.Riferim
    FROM OrdiniCli o LEFT JOIN Clienti c ON c.Cod = o.CliFor WHERE o.TipoDoc = 'O' ORDER BY o.NumDoc;
CREATE VIEW ZOrdinicliInVita AS
    SELECT o.NumDoc, o.TipoDoc AS tipodoc, o.CliFor AS Cliente, c.RagSoc1 AS ragsoc1, o.Dt, o.Riferim
    FROM OrdiniCli o LEFT JOIN Clienti c ON c.Cod = o.CliFor WHERE o.TipoDoc = 'O' AND (NOT EXISTS
    (SELECT 1 FROM OrdiniCli_R r WHERE r.NumDoc = o.NumDoc AND r.TipoDoc = o.TipoDoc) OR EXISTS (SELECT 1 FROM
    OrdiniCli_R r WHERE r.NumDoc = o.NumDoc AND r.TipoDoc = o.TipoDoc AND IFNULL(r.OrdineSaldato, 0) = 0))
    ORDER BY o.NumDoc;
CREATE VIEW ZOFFERTECLI AS
    SELECT o.NumDoc, o.TipoDoc AS tipodoc, o.CliFor AS Cliente, c.RagSoc1 AS ragsoc1, o.Dt, o.Riferim, o.Stato
    FROM OrdiniCli o LEFT JOIN Clienti c ON c.Cod = o.CliFor WHERE o.TipoDoc = 'F' ORDER BY o.NumDoc;
-- The supplier orders (all, and those with a row still to receive or no rows yet) and the requests for offer.
CREATE VIEW ZOrdiniFor AS
    SELECT o.NumDoc, o.TipoDoc AS tipodoc, o.CliFor AS Fornitore, f.RagSoc1 AS ragsoc1, o.Dt, o.Riferim
    FROM OrdiniFor o LEFT JOIN Fornitori f ON f.Cod = o.CliFor WHERE o.TipoDoc = 'O' ORDER BY o.NumDoc;
CREATE VIEW ZOrdiniForInVita AS
    SELECT o.NumDoc, o.TipoDoc AS tipodoc, o.CliFor AS Fornitore, f.RagSoc1 AS ragsoc1, o.Dt, o.Riferim
    FROM OrdiniFor o LEFT JOIN Fornitori f ON f.Cod = o.CliFor WHERE o.TipoDoc = 'O' AND (NOT EXISTS
    (SELECT 1 FROM OrdiniFor_r r WHERE r.NumDoc = o.NumDoc AND r.TipoDoc = o.TipoDoc) OR EXISTS (SELECT 1 FROM
    OrdiniFor_r r WHERE r.NumDoc = o.NumDoc AND r.TipoDoc = o.TipoDoc AND IFNULL(r.OrdineSaldato, 0) = 0))
    ORDER BY o.NumDoc;
CREATE VIEW ZOFFERTEFOR AS
    SELECT o.NumDoc, o.TipoDoc AS tipodoc, o.CliFor AS Fornitore, f.RagSoc1 AS ragsoc1, o.Dt, o.Riferim
    FROM OrdiniFor o LEFT JOIN Fornitori f ON f.Cod = o.CliFor WHERE o.TipoDoc = 'F' ORDER BY o.NumDoc;
CREATE VIEW zordinicli_r AS
    SELECT r.num, r.TipoDoc AS tipodoc, r.NumDoc, r.Posi, r.Dt, o.CliFor AS Cliente, r.CodiceRiga, r.Quantita,
    (SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'C')
    AS Consegnato, r.DataConsPrev AS data_cons_prev, r.Prezzo, r.Sc1, r.Sc2, r.Sc3, r.OrdineSaldato AS Saldo
    FROM OrdiniCli_R r LEFT JOIN OrdiniCli o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc
    ORDER BY r.Dt, r.NumDoc;
CREATE VIEW zordinifor_r AS
    SELECT r.num, r.TipoDoc AS tipodoc, r.NumDoc, r.Posi, r.Dt, o.CliFor AS Fornitore, r.CodiceRiga, r.Quantita,
    (SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'F')
    AS Consegnato, r.DataConsPrev AS data_cons_prev, r.Prezzo, r.Sc1, r.Sc2, r.Sc3, r.OrdineSaldato AS Saldo
    FROM OrdiniFor_r r LEFT JOIN OrdiniFor o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc
    WHERE r.TipoDoc = 'O' ORDER BY r.Dt, r.NumDoc;
CREATE VIEW zOfferteFor_r AS
    SELECT r.num, r.TipoDoc AS tipodoc, r.NumDoc, r.Posi, r.Dt, o.CliFor AS Fornitore, r.CodiceRiga, r.Quantita,
    r.DataConsPrev AS data_cons_prev, r.Prezzo, r.Sc1, r.Sc2, r.Sc3
    FROM OrdiniFor_r r LEFT JOIN OrdiniFor o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc
    WHERE r.TipoDoc = 'F' ORDER BY r.Dt, r.NumDoc;
-- The jobs with their customer, as the job fields and the job look-up list them; a job without a state reads "".
CREATE VIEW ZCommesse AS
    SELECT c.NumDoc, c.RifInt, k.RagSoc1 AS ragsoc1, COALESCE(c.Stato, '') AS stato, c.Cliente AS cliente
    FROM Commesse c LEFT JOIN Clienti k ON k.Cod = c.Cliente ORDER BY c.NumDoc;
CREATE VIEW zcommesse_r AS
    SELECT r.num, r.NumDoc, r.Posi, r.Dt, r.Cliente, r.CodiceRiga, r.Descrizione, r.um, r.Quantita, r.Prezzo, r.Ut,
    r.CFP FROM Commesse_R r ORDER BY r.Dt, r.NumDoc;
-- The load rows of the documents with what has been unloaded from each so far (the unload rows that carry the load's
-- Progr), and those of them that still have goods to unload: the item window's lists of delivery notes.
CREATE VIEW documenticaricati AS
    SELECT c.CodiceRiga AS codiceriga, c.Dt AS data, c.TipoDoc AS TIPODOC, c.NumDoc AS NUMDOC, c.Anno AS anno,
    c.Posi AS posi, c.CliFor AS clifor, c.CFP AS cfp, c.Mag AS mag, c.Descrizione AS descrizione, c.Lotto AS lotto,
    c.NumDocCarico AS NDocCar, c.DtDocCarico AS Datacar, c.Quantita AS Carichi,
    COALESCE((SELECT SUM(s.Quantita) FROM FattureCli_r s WHERE s.CS = 'S' AND s.Progr = c.Progr AND c.Progr <> 0), 0)
    AS Scarichi, c.Progr AS Progr
    FROM FattureCli_r c WHERE c.CS = 'C' AND c.CodiceRiga <> '';
CREATE VIEW documentidascaricare AS
    SELECT * FROM documenticaricati WHERE Carichi > Scarichi;
-- A customer's delivery addresses as the document's destination field lists them.
CREATE VIEW ZDESTINAZIONI_R AS
    SELECT Cod AS COD, Posi AS POSI, CodDest, RagSoc1Dest_R, RagSoc2Dest_R, IndirizzoDest_R, CapDest_R,
    LocalitaDest_R, ProvDest_R FROM Destinazioni_R ORDER BY Cod, Posi;
-- The stored documents of each kind with their party's name, as the document window's number fields list them:
-- delivery notes, invoices (accompanying ones too), and stock movements with the receipts that unload stock.
CREATE VIEW Zbollecli AS
    SELECT f.NumDoc AS NUMDOC, f.Dt AS Dt, f.CFP AS CFP, f.CliFor AS CliFor,
    COALESCE(CASE f.CFP WHEN 'F' THEN (SELECT p.RagSoc1 FROM Fornitori p WHERE p.Cod = f.CliFor)
                        ELSE (SELECT p.RagSoc1 FROM Clienti p WHERE p.Cod = f.CliFor) END, '') AS RAGSOC,
    f.Anno AS anno, f.TipoDoc AS tipodoc
    FROM FattureCli f JOIN TipiFattureCli t ON t.Cod = f.TipoDoc WHERE t.TipoStampa = 'BOLLA' ORDER BY f.NumDoc;
CREATE VIEW Zfatturecli AS
    SELECT f.NumDoc AS NUMDOC, f.Dt AS Dt, f.CFP AS CFP, f.CliFor AS CliFor,
    COALESCE(CASE f.CFP WHEN 'F' THEN (SELECT p.RagSoc1 FROM Fornitori p WHERE p.Cod = f.CliFor)
                        ELSE (SELECT p.RagSoc1 FROM Clienti p WHERE p.Cod = f.CliFor) END, '') AS RAGSOC,
    f.Anno AS anno, f.TipoDoc AS tipodoc
    FROM FattureCli f JOIN TipiFattureCli t ON t.Cod = f.TipoDoc WHERE t.TipoStampa IN ('FATTURA', 'FATTACC')
    ORDER BY f.NumDoc;
CREATE VIEW Zmovimentimag AS
    SELECT f.NumDoc AS NUMDOC, f.Dt AS Dt, f.CFP AS CFP, f.CliFor AS CliFor,
    COALESCE(CASE f.CFP WHEN 'F' THEN (SELECT p.RagSoc1 FROM Fornitori p WHERE p.Cod = f.CliFor)
                        ELSE (SELECT p.RagSoc1 FROM Clienti p WHERE p.Cod = f.CliFor) END, '') AS RAGSOC,
    f.Anno AS anno, f.TipoDoc AS tipodoc
    FROM FattureCli f JOIN TipiFattureCli t ON t.Cod = f.TipoDoc
    WHERE t.TipoStampa IN ('MOVIMENTO', 'SCONTRINOSCARICO') ORDER BY f.NumDoc;
