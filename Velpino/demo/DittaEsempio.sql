-- Data of the demo company, loaded into its copy of the accounting template at every upgrade run.

INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES
    ('100', 'Disponibilità liquide', 1),
    ('110', 'Crediti verso clienti', 1),
    ('120', 'Crediti diversi', 1),
    ('170', 'Erario', 1),
    ('200', 'Debiti verso fornitori', 1),
    ('300', 'Patrimonio netto', 1),
    ('540', 'Proventi diversi', 0),
    ('550', 'Oneri finanziari', 0),
    ('600', 'Ricavi', 0),
    ('700', 'Costi di acquisto', 0),
    ('710', 'Oneri diversi di gestione', 0),
    ('800', 'Conto economico', 0),
    ('810', 'Stato patrimoniale', 1);

INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon, ImportoSitAziendale, Cespite) VALUES
    ('100.010', 'Cassa', 'P', 1, 0, 0),
    ('100.040', 'Banca Popolare c/c', 'P', 1, 0, 0),
    ('110.010', 'Clienti Italia', 'C', 1, 0, 0),
    ('120.040', 'Effetti all''incasso', 'P', 1, 0, 0),
    ('170.010', 'Erario c/IVA', 'P', 1, 0, 0),
    ('170.020', 'IVA su acquisti', 'P', 1, 0, 0),
    ('170.030', 'IVA su vendite', 'P', 1, 0, 0),
    ('170.040', 'IVA in sospensione', 'P', 1, 0, 0),
    ('170.050', 'Erario c/ritenute da versare', 'P', 1, 0, 0),
    ('200.010', 'Fornitori Italia', 'F', 1, 0, 0),
    ('300.010', 'Utile (perdita) d''esercizio', 'P', 1, 0, 0),
    ('300.020', 'Capitale sociale', 'P', 1, 0, 0),
    ('540.080', 'Arrotondamenti attivi', 'P', 0, 0, 0),
    ('550.030', 'Interessi passivi verso Erario', 'P', 0, 0, 0),
    ('600.010', 'Ricavi vendite merci', 'P', 0, 0, 0),
    ('600.020', 'Ricavi prestazioni di servizi', 'P', 0, 0, 0),
    ('700.010', 'Acquisti merci', 'P', 0, 0, 0),
    ('700.020', 'Attrezzature', 'P', 0, 0, 1),
    ('710.030', 'Arrotondamenti passivi', 'P', 0, 0, 0),
    ('800.010', 'Profitti e perdite', 'P', 0, 0, 0),
    ('810.010', 'Bilancio di apertura', 'P', 1, 0, 0),
    ('810.900', 'Bilancio di chiusura', 'P', 1, 0, 0);

INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd, Scorporo, Ventilazione, Note, CampoElenco) VALUES
    ('22', 'Aliquota ordinaria 22 per cento', 22, 0, '', 0, '', 1),
    ('10', 'Aliquota ridotta 10 per cento', 10, 0, '', 0, '', 1),
    ('5', 'Aliquota ridotta 5 per cento', 5, 0, '', 0, '', 1),
    ('4', 'Aliquota minima 4 per cento', 4, 0, '', 0, '', 1),
    ('22I', 'Aliquota 22% indetraibile', 22, 100, '', 0, 'IVA non detraibile (spese di rappresentanza)', 1),
    ('E10', 'Esente art.10 DPR 633/72', 0, 0, '', 0, '', 3),
    ('NI8', 'Non imponibile art.8 DPR 633/72', 0, 0, '', 0, '', 2),
    ('NI41', 'Non imponibile art.41 DL 331/93', 0, 0, '', 0, '', 2),
    ('FC15', 'Escluso art.15 DPR 633/72', 0, 0, '', 0, '', 0),
    ('C73', 'Compensazione agricola', 7.3, 0, '', 0, 'Regime speciale agricolo', 1);

INSERT INTO Clienti (Cod, RagSoc1, RagSoc2, Indirizzo, Cap, Localita, Prov, Nazione, Piva, CodFisc, Elenco, Privacy,
                     Conto, ContropFatture, CodIva, EMail, Telefono1, Prezzi123, Sc1, Sc2, Sc3, ScCassa, Fido,
                     ConsumatoreFin, EscludoFatAuto, RaggrRigheDdt, EP)
VALUES
    ('C001', 'Ferramenta Colombo s.n.c.', 'di Colombo Luigi & C.', 'Via Garibaldi 12', '20121', 'Milano', 'MI',
     'Italia', '02345670893', '02345670893', 1, 1, '110.010', '600.010', '22', 'info@ferramentacolombo.example',
     '02 5550101', 1, 0, 0, 0, 0, 5000, 0, 0, 0, 0),
    ('C002', 'Edilnord S.r.l.', '', 'Corso Europa 45', '24121', 'Bergamo', 'BG', 'Italia', '04561230980',
     '04561230980', 1, 1, '110.010', '600.010', '22', 'amministrazione@edilnord.example', '035 5550202', 2, 5, 0, 0,
     0, 15000, 0, 0, 1, 0),
    ('C003', 'Rossi Anna', '', 'Via Manzoni 8', '22100', 'Como', 'CO', 'Italia', '', 'RSSNNA80A41C933X', 1, 1,
     '110.010', '600.020', '22', 'anna.rossi@example.it', '031 5550303', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);

INSERT INTO Fornitori (Cod, RagSoc1, RagSoc2, Indirizzo, Cap, Localita, Prov, Nazione, Piva, CodFisc, Elenco, Privacy,
                       Conto, ContropFatture, CodIva, EMail, Telefono1, CertificazioneCompensi)
VALUES
    ('F001', 'Utensileria Lombarda S.p.A.', '', 'Via dell''Industria 3', '25125', 'Brescia', 'BS', 'Italia',
     '01987654322', '01987654322', 1, 1, '200.010', '700.010', '22', 'ordini@utensilerialombarda.example',
     '030 5550404', 0),
    ('F002', 'Trasporti Veloci s.a.s.', '', 'Via Emilia 150', '26900', 'Lodi', 'LO', 'Italia', '03124578968',
     '03124578968', 1, 1, '200.010', '700.010', '22', 'info@trasportiveloci.example', '0371 5550505', 0),
    ('F003', 'Cartoleria Moderna s.r.l.', '', 'Piazza Duomo 1', '20122', 'Milano', 'MI', 'Italia', '05678123497',
     '05678123497', 1, 1, '200.010', '700.010', '22', 'vendite@cartoleriamoderna.example', '02 5550606', 0);

INSERT INTO Destinazioni_R (Cod, Posi, RagSoc1Dest_R, RagSoc2Dest_R, IndirizzoDest_R, CapDest_R, LocalitaDest_R,
                            ProvDest_R, CodDest)
VALUES
    ('C002', 1, 'Edilnord S.r.l.', 'Cantiere Treviglio', 'Via Roma 80', '24047', 'Treviglio', 'BG', 'TRV'),
    ('C002', 2, 'Edilnord S.r.l.', 'Magazzino Seriate', 'Via Nazionale 5', '24068', 'Seriate', 'BG', 'SER');

INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2) VALUES
    ('C001', 'C', 'Ferramenta Colombo s.n.c.', 'di Colombo Luigi & C.'),
    ('C002', 'C', 'Edilnord S.r.l.', ''),
    ('C003', 'C', 'Rossi Anna', ''),
    ('F001', 'F', 'Utensileria Lombarda S.p.A.', ''),
    ('F002', 'F', 'Trasporti Veloci s.a.s.', ''),
    ('F003', 'F', 'Cartoleria Moderna s.r.l.', '');
-- Every account too: journals and prints name accounts through this table.
INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2)
SELECT Cod, 'P', Descrizione, '' FROM Conti;

INSERT INTO CodiciRiga (Cod, Descrizione, UM, Barcode, Prezzo, Prezzo2, Prezzo3, PrezzoIva, Ricarico, Sc, Sc2, Sc3,
                        Prov, CodIva, Conto, CostoDigitato, UmA, ConversioneA, Scorta, QMinRiordino, ggScad,
                        FileImmagine, FileDescrizione)
VALUES
    ('TRAP-18V', 'Trapano avvitatore 18V
con due batterie e valigetta', 'PZ', '8000000000017', 89.9, 85, 80, 109.678, 40, 0, 0, 0, 5, '22', '600.010',
     55, 'PZ', 1, 5, 10, 0, '', ''),
    ('VITI-4X40', 'Viti per legno 4x40 (conf. 200 pz)', 'CF', '8000000000024', 6.5, 6, 5.5, 7.93, 50, 0, 0, 0, 5,
     '22', '600.010', 3.2, 'CF', 1, 20, 50, 0, '', ''),
    ('STAMP-LAS', 'Stampante laser monocromatica', 'PZ', '8000000000031', 149, 140, 135, 181.78, 30, 0, 0, 0, 5,
     '22', '600.010', 98, 'PZ', 1, 2, 2, 0, 'stampante.jpg', 'stampante.doc'),
    ('CARTA-A4', 'Carta per fotocopie A4 80 g (risma 500 fogli)', 'RS', '8000000000048', 4.9, 4.5, 4.2, 5.978, 45,
     0, 0, 0, 3, '22', '600.010', 2.9, 'CT', 5, 50, 20, 0, '', ''),
    ('MANUT-ORA', 'Manutenzione e assistenza tecnica (ora)', 'H', '', 45, 42, 40, 54.9, 0, 0, 0, 0, 10, '22',
     '600.020', 0, 'H', 1, 0, 0, 0, '', '');

INSERT INTO Magazzini (Cod, Descrizione) VALUES
    ('SEDE', 'Magazzino della sede'),
    ('DEP1', 'Deposito di Pontedera');

INSERT INTO CategorieMag (Cod, Descrizione) VALUES
    ('UTE', 'Utensili elettrici'),
    ('FER', 'Ferramenta');

INSERT INTO CategorieMag2 (Cod, Descrizione) VALUES
    ('PRO', 'Linea professionale'),
    ('HOB', 'Linea hobbistica');

INSERT INTO GruppiMag (Cod, Descrizione) VALUES
    ('A', 'Articoli a scorta'),
    ('B', 'Articoli su ordinazione');

INSERT INTO GruppiMag2 (Cod, Descrizione) VALUES
    ('NAZ', 'Fornitori nazionali'),
    ('EST', 'Fornitori esteri');

INSERT INTO Aspetto (Cod, Descrizione) VALUES
    ('SC', 'Scatole'),
    ('AV', 'A vista'),
    ('PB', 'Pallet');

INSERT INTO Porto (Cod, Descrizione) VALUES
    ('F', 'Franco'),
    ('A', 'Assegnato');

INSERT INTO Vettori (Cod, Riga1, Riga2, Riga3, Riga4) VALUES
    ('TRA', 'Trasporti Rapidi srl', 'Via dell''Industria 12, 56025 Pontedera (PI)', 'tel. 0587 000000',
     'P.IVA 00000000000 - albo PI/1234');

INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES
    ('1V', 'Imponibile fatture vendita', 0),
    ('2V', 'Iva fatture vendita', 0),
    ('3V', 'Cliente fatture vendita', 0),
    ('1A', 'Imponibile fatture acquisto', 0),
    ('2A', 'Iva fatture acquisto', 0),
    ('3A', 'Fornitore fatture acquisto', 0),
    ('1C', 'Ricavi corrispettivi', 0),
    ('2C', 'Iva corrispettivi', 0),
    ('3C', 'Incasso corrispettivi', 0),
    ('RIT', 'Ritenuta subita da cliente', 0),
    ('GC', 'Giroconto', 1),
    ('VER', 'Versamento in banca', 1),
    ('SPB', 'Spese bancarie', 1),
    ('INT', 'Interessi passivi', 1),
    ('010', 'Incasso da clienti', 0),
    ('020', 'Pagamento a fornitori', 0),
    ('024', 'Anticipo su fatture da emettere/ricevere', 0);

-- A few journal entries without VAT, to try the journal windows.
INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, CfpA, ContoA, CREATOINAUTOMATICO, Duplicabile,
                      DescrArtDupl) VALUES
    (2026, 1, '2026-01-15', '', 0, 'P', '100.040', 'P', '100.010', 0, 1, 'Versamento contanti in banca'),
    (2026, 2, '2026-01-31', '', 0, 'P', '710.030', 'P', '100.040', 0, 0, ''),
    (2026, 3, '2026-02-16', '', 0, 'P', '550.030', 'P', '100.040', 0, 0, '');
INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, ImpoAvere, CFPControp,
                       ContoControp, DiversiControp, TIPORIGA, Commessa) VALUES
    (2026, 1, 100, '1980-01-01', 'VER', 'Versamento contanti', 'P', '100.040', 1500, 0, 'P', '100.010', 0, 0, 0),
    (2026, 1, 200, '1980-01-01', 'VER', 'Versamento contanti', 'P', '100.010', 0, 1500, 'P', '100.040', 0, 0, 0),
    (2026, 2, 100, '1980-01-01', 'SPB', 'Spese tenuta conto gennaio', 'P', '710.030', 12.5, 0, 'P', '100.040', 0, 0,
     0),
    (2026, 2, 200, '1980-01-01', 'SPB', 'Spese tenuta conto gennaio', 'P', '100.040', 0, 12.5, 'P', '710.030', 0, 0,
     0),
    (2026, 3, 100, '1980-01-01', 'INT', 'Interessi su ravvedimento', 'P', '550.030', 3.27, 0, 'P', '100.040', 0, 0, 0),
    (2026, 3, 200, '1980-01-01', 'INT', 'Interessi su ravvedimento', 'P', '100.040', 0, 3.27, 'P', '550.030', 0, 0, 0);

-- VAT registers and two registrations, to try the VAT registration window.
INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, RegMensileCorrisp, ContoCassa, ContoRicaviCorrisp, CodIva)
    VALUES
    ('V', 'Registro fatture vendita', '01', '170.030', 0, '', '', ''),
    ('A', 'Registro fatture acquisto', '03', '170.020', 0, '', '', ''),
    ('C', 'Registro corrispettivi', '02', '170.030', 0, '100.010', '600.010', '22');
INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, CfpA, ContoA, DtFat, NFat, Ep, DtIncasso, Pagamento,
                      CREATOINAUTOMATICO, Contr3000, TipoOp, Programma, NVarAnPrec, Duplicabile, DescrArtDupl,
                      ArticoloPagamento, ArticoloOrigine) VALUES
    (2026, 4, '2026-02-20', 'A', 1, 'F', 'F001', '', '', '2026-02-18', 315, 0, '1980-01-01', 'RD', 0, 0, 0, '', 0, 0,
     '', 0, 0),
    (2026, 5, '2026-02-27', 'V', 1, 'C', 'C001', '', '', '2026-02-27', 1, 0, '1980-01-01', 'RD', 0, 0, 0, '', 0, 0,
     '', 0, 0);
INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, ImpoAvere, CFPControp,
                       ContoControp, DiversiControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa, Categoria)
    VALUES
    (2026, 4, 100, '1980-01-01', '1A', 'Utensili', 'P', '700.010', 1000, 0, 'F', 'F001', 0, 3, '22', 1000, 220, 0, 0,
     ''),
    (2026, 4, 9998, '1980-01-01', '2A', 'FATT.315 Del 18/02/26', 'P', '170.020', 220, 0, 'F', 'F001', 0, 4, '', 0, 0,
     0, 0, ''),
    (2026, 4, 9999, '1980-01-01', '3A', 'FATT.315 Del 18/02/26', 'F', 'F001', 0, 1220, 'P', '700.010', 0, 5, '', 0, 0,
     0, 0, ''),
    (2026, 5, 100, '1980-01-01', '1V', 'Vendita merci', 'P', '600.010', 0, 500, 'C', 'C001', 0, 3, '22', 500, 110, 0,
     0, ''),
    (2026, 5, 9998, '1980-01-01', '2V', 'FATT.1 Del 27/02/26', 'P', '170.030', 0, 110, 'C', 'C001', 0, 4, '', 0, 0, 0,
     0, ''),
    (2026, 5, 9999, '1980-01-01', '3V', 'FATT.1 Del 27/02/26', 'C', 'C001', 610, 0, 'P', '600.010', 0, 5, '', 0, 0, 0,
     0, '');

-- March 2026 for the single VAT register and the settlement: a sale, a purchase, the month's takings and a sale with
-- deferred VAT collected in April (so the deferred register has a page in April). The settlement's Erario entry
-- uses causal 038 and the receipts' VAT transfer the register's causal GC, as the company's settings say.
INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, RegMensileCorrisp, ContoCassa, ContoRicaviCorrisp, CodIva)
    VALUES ('D', 'Vendite ad esigibilità differita', '08', '170.030', 0, '', '', '');
UPDATE RegistriIva SET CauGiroCorrisp = 'GC' WHERE Cod = 'C';
INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES
    ('038', 'Giroconto IVA c/Erario', 0),
    ('1D', 'Imponibile vendite iva differita', 0),
    ('2D', 'Iva vendite iva differita', 0),
    ('3D', 'Cliente vendite iva differita', 0);
INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, CfpA, ContoA, DtFat, NFat, Ep, DtIncasso, Pagamento,
                      CREATOINAUTOMATICO, Contr3000, TipoOp, Programma, NVarAnPrec, Duplicabile, DescrArtDupl,
                      ArticoloPagamento, ArticoloOrigine) VALUES
    (2026, 20, '2026-03-05', 'V', 2, 'C', 'C001', '', '', '2026-03-05', 2, 0, '1980-01-01', 'RD', 0, 0, 0, '', 0, 0,
     '', 0, 0),
    (2026, 21, '2026-03-10', 'A', 2, 'F', 'F001', '', '', '2026-03-09', 402, 0, '1980-01-01', 'RD', 0, 0, 0, '', 0, 0,
     '', 0, 0),
    (2026, 22, '2026-03-12', 'V', 3, 'C', 'C001', '', '', '2026-03-12', 3, 1, '2026-04-15', 'RD', 0, 0, 0, '', 0, 0,
     '', 0, 0),
    (2026, 23, '2026-03-31', 'C', 1, 'P', '100.010', '', '', '2026-03-31', 0, 0, '1980-01-01', '', 0, 0, 0, '', 0, 0,
     '', 0, 0);
INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, ImpoAvere, CFPControp,
                       ContoControp, DiversiControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa, Categoria)
    VALUES
    (2026, 20, 100, '1980-01-01', '1V', 'Vendita merci', 'P', '600.010', 0, 2000, 'C', 'C001', 0, 3, '22', 2000, 440,
     0, 0, ''),
    (2026, 20, 9998, '1980-01-01', '2V', 'FATT.2 Del 05/03/26', 'P', '170.030', 0, 440, 'C', 'C001', 0, 4, '', 0, 0,
     0, 0, ''),
    (2026, 20, 9999, '1980-01-01', '3V', 'FATT.2 Del 05/03/26', 'C', 'C001', 2440, 0, 'P', '600.010', 0, 5, '', 0, 0,
     0, 0, ''),
    (2026, 21, 100, '1980-01-01', '1A', 'Merce per rivendita', 'P', '700.010', 800, 0, 'F', 'F001', 0, 3, '22', 800,
     176, 0, 0, ''),
    (2026, 21, 9998, '1980-01-01', '2A', 'FATT.402 Del 09/03/26', 'P', '170.020', 176, 0, 'F', 'F001', 0, 4, '', 0, 0,
     0, 0, ''),
    (2026, 21, 9999, '1980-01-01', '3A', 'FATT.402 Del 09/03/26', 'F', 'F001', 0, 976, 'P', '700.010', 0, 5, '', 0, 0,
     0, 0, ''),
    (2026, 22, 100, '1980-01-01', '1V', 'Lavori su ordinazione', 'P', '600.020', 0, 1500, 'C', 'C001', 0, 3, '22',
     1500, 330, 0, 0, ''),
    (2026, 22, 9998, '1980-01-01', '2V', 'FATT.3 Del 12/03/26', 'P', '170.030', 0, 330, 'C', 'C001', 0, 4, '', 0, 0,
     0, 0, ''),
    (2026, 22, 9999, '1980-01-01', '3V', 'FATT.3 Del 12/03/26', 'C', 'C001', 1830, 0, 'P', '600.020', 0, 5, '', 0, 0,
     0, 0, ''),
    (2026, 23, 100, '1980-01-01', '1C', 'Corrispettivi di marzo', 'P', '600.010', 0, 1220, 'P', '100.010', 0, 3, '22',
     1220, 0, 0, 0, ''),
    (2026, 23, 9999, '1980-01-01', '3C', 'Corrispettivi di marzo', 'P', '100.010', 1220, 0, 'P', '600.010', 0, 5, '',
     0, 0, 0, 0, '');

INSERT INTO Ritenute (Cod, Descrizione, Perc, Causale, Conto) VALUES
    ('R4', 'Ritenuta 4% su appalti', 4, 'RIT', '120.040');

INSERT INTO Agenti (Cod, Nome, Prov) VALUES
    ('AG1', 'Marco Bellandi', 5),
    ('AG2', 'Lucia Ferretti', 3);

INSERT INTO Categorie (Cod, Descrizione, NonModif) VALUES
    ('GEN', 'Spese generali', 0),
    ('COM', 'Spese commerciali', 0);

INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES
    ('CA', 'Carico da acquisto', 'C'),
    ('VE', 'Scarico per vendita', 'S'),
    ('TS', 'Trasferimento: uscita', 'S'),
    ('TC', 'Trasferimento: entrata', 'C');

INSERT INTO TipiRiclassificazione (Cod, Descrizione) VALUES
    ('1', 'Bilancio riclassificato sintetico');

INSERT INTO Riclassificazione1 (Cod, Tipo, Descrizione, PatrEcon, Saldo, DA) VALUES
    ('A.1', '1', 'Disponibilità liquide', 1, 0, ''),
    ('A.2', '1', 'Crediti', 1, 0, ''),
    ('A/', '1', 'Totale attivo', 1, 0, ''),
    ('P.1', '1', 'Debiti', 1, 0, ''),
    ('P.2', '1', 'Patrimonio netto', 1, 0, ''),
    ('E.1', '1', 'Ricavi', 0, 0, ''),
    ('E.2', '1', 'Costi', 0, 0, '');

INSERT INTO Riclassificazione_R1 (Cod, Tipo, Conto, DA, Posi) VALUES
    ('A.1', '1', '100.010', '', 100),
    ('A.1', '1', '100.040', 'D', 200),
    ('A.2', '1', '110.010', '', 100),
    ('A.2', '1', '120.040', '', 200),
    ('A.2', '1', '170.010', 'D', 300),
    ('P.1', '1', '200.010', '', 100),
    ('P.1', '1', '100.040', 'A', 200),
    ('P.1', '1', '170.010', 'A', 300),
    ('P.2', '1', '300.010', '', 100),
    ('P.2', '1', '300.020', '', 200),
    ('E.1', '1', '600.010', '', 100),
    ('E.1', '1', '600.020', '', 200),
    ('E.1', '1', '540.080', '', 300),
    ('E.2', '1', '700.010', '', 100),
    ('E.2', '1', '710.030', '', 200),
    ('E.2', '1', '550.030', '', 300);

INSERT INTO Pagamento (Cod, Descrizione, DescrizioneEstesa, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc,
                       GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES
    ('RD', 'RIMESSA DIRETTA', 'Rimessa diretta DATA FATT. ', '01', 1, 1, 0, 0, 0, 0, '', '', ''),
    ('RB30', 'RI.BA. 30 GG FINE MESE', 'Ri.Ba.30GG FINE MESE ', '03', 1, 1, 0, 0, 0, 0, '', '', ''),
    ('RB60', 'RI.BA. 60 GG FINE MESE', 'Ri.Ba.60GG FINE MESE ', '03', 1, 1, 0, 0, 0, 0, '', '', ''),
    ('RB3060', 'RI.BA. 30/60 GG FINE MESE', '50% Ri.Ba.30GG FINE MESE ' || char(13, 10) ||
        '50% Ri.Ba.60GG FINE MESE ', '03', 1, 1, 0, 0, 0, 0, '', '', ''),
    ('RB306090', 'RI.BA. 30/60/90 GG FINE MESE', '33% Ri.Ba.30GG FINE MESE ' || char(13, 10) ||
        '33% Ri.Ba.60GG FINE MESE ' || char(13, 10) || '33% Ri.Ba.90GG FINE MESE ', '03', 1, 1, 0, 0, 0, 0, '', '',
        ''),
    ('BB30', 'BONIFICO 30 GG FINE MESE', 'Bonifico30GG FINE MESE ', '04', 1, 1, 0, 0, 0, 0, '', '', '');

INSERT INTO Pagamento_r (Cod, Rata, PercImporto, Tipo, DopoMesi, DopoGiorni, FineMese, DataFattura, GiornoFisso,
                         GGFisso, ggSpost, DaMM, DaGG, AaMM, AaGG, ggSpost2, DaMM2, DaGG2, AaMM2, AaGG2,
                         Descrizione) VALUES
    ('RD', 1, 100, '01', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Rimessa diretta DATA FATT. '),
    ('RB30', 1, 100, '03', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Ri.Ba.30GG FINE MESE '),
    ('RB60', 1, 100, '03', 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Ri.Ba.60GG FINE MESE '),
    ('RB3060', 1, 50, '03', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '50% Ri.Ba.30GG FINE MESE '),
    ('RB3060', 2, 50, '03', 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '50% Ri.Ba.60GG FINE MESE '),
    ('RB306090', 1, 33.3333, '03', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '33% Ri.Ba.30GG FINE MESE '),
    ('RB306090', 2, 33.3333, '03', 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '33% Ri.Ba.60GG FINE MESE '),
    ('RB306090', 3, 33.3334, '03', 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '33% Ri.Ba.90GG FINE MESE '),
    ('BB30', 1, 100, '04', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Bonifico30GG FINE MESE ');

INSERT INTO Listini (Cod, Descrizione) VALUES ('RIV', 'Rivenditori');
INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli, Dt) VALUES
    ('RIV', 10, 'TRAP-18V', 79.9, 5, 0, 0, 3, 'EN-TR18', '2024-01-15'),
    ('RIV', 20, 'VITI-4X40', 5.8, 0, 0, 0, 3, '', '2024-01-15'),
    ('RIV', 30, 'CARTA-A4', 3.95, 10, 5, 0, 2, 'EN-CA4', '2024-01-15');
UPDATE Clienti SET Listino = 'RIV', Prezzi123 = 0 WHERE Cod = 'C002';

-- Bank coordinates of the parties: the customers' banks for Ri.Ba., the suppliers' IBAN parts for transfers.
UPDATE Clienti SET Banca = 'Banca Popolare di Sondrio', Agenzia = 'Ag. Milano 1', Abi = '05696', Cab = '01600'
    WHERE Cod = 'C001';
UPDATE Clienti SET Banca = 'Credito Bergamasco', Agenzia = 'Sede', Abi = '03336', Cab = '11100' WHERE Cod = 'C002';
UPDATE Fornitori SET Banca = 'Intesa Sanpaolo', Agenzia = 'Fil. Brescia', CinInt = 'IT33', Cin = 'Q', Abi = '03069',
    Cab = '05000', ContoBanca = '000000004321' WHERE Cod = 'F001';
UPDATE Fornitori SET Banca = 'UniCredit', Agenzia = 'Lodi centro', CinInt = 'IT17', Cin = 'L', Abi = '02008',
    Cab = '01600', ContoBanca = '000012345678' WHERE Cod = 'F002';

-- Documents, orders, an offer and a job of the parties, to try the history window of a customer or supplier.
-- The document types of a small firm: delivery notes invoiced later, deferred and immediate invoices, credit notes,
-- receipts that unload stock, supplier loads, transfers between the two warehouses and the opening stock. They print
-- on the built-in layout with the firm's letterhead; customer documents are posted on the sales register.
INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, TipoDefault, PrezziIvati, CodIva, Conto, Riva,
                            Aspetto, Porto, CodiceCausaleTrasporto, Trasporto, Fatturo, NDdt, Copie, NonRiempioDiZeri,
                            NonStTipo, Scritta1, Scritta2, Campo1, Campo2, TracciatoPersonal, Modulo, Logo, xtar, yTar,
                            OggettoEmail, FileTestoEmail, CausaleMag, Mag, TipoDocScaricoDB, CliFor, NoCosti, mfTipo,
                            mfCodFisc, mfDettaglio, MfRep, mfCart) VALUES
    ('DT', 'Documento di trasporto', 'Documento di trasporto D.D.T.', 'BOLLA', 'C', 0, 0, '22', '600.010', '',
     'Scatole', 'F', 'VEN', 'M', 1, 'DDT n.', 2, 0, 0, '', '', '', '', 0, '', 'logo.jpg', 0, 0,
     'Documento di trasporto', '', 'VE', 'SEDE', '', '', 0, '', 0, 0, '', ''),
    ('FT', 'Fattura differita', 'Fattura', 'FATTURA', 'C', 1, 0, '22', '600.010', 'V', '', '', '', '', 0, '', 1, 0, 0,
     'Contributo CONAI assolto ove dovuto', '', '', '', 0, '', 'logo.jpg', 0, 0, 'Invio fattura', '', '', '', '', '',
     0, '', 0, 0, '', ''),
    ('FI', 'Fattura immediata accompagnatoria', 'Fattura', 'FATTACC', 'C', 0, 0, '22', '600.010', 'V', 'Scatole',
     'F', 'VEN', 'V', 0, '', 3, 0, 0, 'Contributo CONAI assolto ove dovuto', '', '', '', 0, '', 'logo.jpg', 0, 0,
     'Invio fattura', '', 'VE', 'SEDE', '', '', 0, '', 0, 0, '', ''),
    ('NC', 'Nota di credito', 'Nota di credito', 'FATTURA', 'C', 0, 0, '22', '600.010', 'V', '', '', '', '', 0, '',
     1, 0, 0, '', '', '', '', 0, '', 'logo.jpg', 0, 0, 'Invio nota di credito', '', '', '', '', '', 0, '', 0, 0, '',
     ''),
    ('SC', 'Scontrino con scarico', 'Scontr.scarico', 'SCONTRINOSCARICO', 'C', 0, 0, '22', '600.010', '', '', '',
     '', '', 0, '', 1, 0, 0, '', '', '', '', 0, '', 'logo.jpg', 0, 0, '', '', 'VE', 'SEDE', '', '', 0, '', 0, 0, '1',
     ''),
    ('CF', 'Carico da fornitore', '', 'MOVIMENTO', 'F', 0, 0, '', '', '', '', '', '', '', 0, '', 1, 0, 0, '', '', '',
     '', 0, '', '', 0, 0, '', '', 'CA', 'SEDE', '', '', 0, '', 0, 0, '', ''),
    ('TS', 'Trasferimento: uscita dalla sede', 'Documento di trasporto D.D.T.', 'BOLLA', 'F', 0, 0, '', '', '',
     'Pallet', 'F', 'TRA', 'M', 0, '', 2, 0, 0, '', '', '', '', 0, '', 'logo.jpg', 0, 0, '', '', 'TS', 'SEDE', '',
     '', 0, '', 0, 0, '', ''),
    ('TC', 'Trasferimento: entrata nel deposito', '', 'MOVIMENTO', 'F', 0, 0, '', '', '', '', '', '', '', 0, '', 1,
     0, 0, '', '', '', '', 0, '', '', 0, 0, '', '', 'TC', 'DEP1', '', '', 1, '', 0, 0, '', '');
INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, NumDocCarico, DtDocCarico, Chiave) VALUES
    (2026, 1, 'DT', '2026-02-20', 'C', 'C001', '', '1980-01-01', ''),
    (2026, 1, 'FT', '2026-02-27', 'C', 'C001', '', '1980-01-01', 'viti'),
    (2026, 2, 'DT', '2026-03-02', 'C', 'C002', '', '1980-01-01', ''),
    (2026, 1, 'CF', '2026-02-18', 'F', 'F001', '315', '2026-02-18', '');
INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Riferim, Chiave, Pagamento, Agente, Attenz, Consegna,
                       NoteIntestazione, NoteFinali, Stato) VALUES
    ('O', 1, '2026-02-10', 'C001', 'vs. ordine 45 del 09/02/2026', '', 'RB30', 'AG1', 'Luigi Colombo',
     'consegna entro fine febbraio', '', 'Grazie per averci scelto.', ''),
    ('O', 2, '2026-03-04', 'C002', 'ordine telefonico', 'CARTA', 'RD', '', '', 'franco magazzino', '', '', ''),
    ('F', 1, '2026-01-28', 'C002', 'offerta carta A4', '', 'RD', 'AG2', 'ufficio acquisti', '',
     'Come da Vostra richiesta vi proponiamo:', 'Offerta valida 60 giorni.', '');
INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor, Riferim, Chiave, Pagamento, Attenz, Consegna, NoteIntestazione,
                       NoteFinali) VALUES
    ('O', 1, '2026-02-05', 'F001', 'riassortimento utensili', '', 'RB30', 'ufficio vendite',
     'consegna presso il nostro magazzino', '', 'Inviare conferma d''ordine.'),
    ('F', 1, '2026-03-02', 'F001', '', 'CANTIERE', 'RD', 'ufficio vendite', '',
     'Vi chiediamo la migliore offerta per:', 'Attendiamo la Vostra offerta entro 10 giorni.');
INSERT INTO Commesse (NumDoc, Dt, Cliente, RifInt, Chiave, Stato, DtCons, DescrInt, Q, Prezzo) VALUES
    (1, '2026-01-12', 'C001', 'allestimento negozio', '', '10', '2026-03-31', '', 1, 0),
    (2, '2026-02-03', 'C002', 'cantiere via Roma', '', '00', '2026-05-15', 'Ristrutturazione uffici piano terra', 1,
     4800),
    (3, '2026-02-20', 'C002', 'impianto magazzino', '', '30', '2026-03-20', 'Scaffalature e impianto elettrico', 1,
     2500),
    (4, '2025-11-15', 'C003', 'riparazione cancello', '', '90', '2025-11-30', '', 1, 0);

-- The year's stock movements of two items: opening stock, a supplier's load, deliveries to customers (the first of
-- them drawing on that load through its Progr), and an invoice row that moves no stock.
-- The opening stock type "EI" comes with every company; here it loads the head office.
UPDATE TipiFattureCli SET Mag = 'SEDE' WHERE Cod = 'EI';
INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, Sc2, Sc3,
                          CS, Mag, CausaleMag, CliFor, CFP, NumDocCarico, DtDocCarico, Lotto, Progr) VALUES
    ('EI', 1, 2026, '2026-01-02', 10, 'TRAP-18V', 'Trapano avvitatore 18V', 6, 52, 0, 0, 0, 'C', 'SEDE', 'EI', '',
     '', '', '1980-01-01', '', 0),
    ('EI', 1, 2026, '2026-01-02', 20, 'VITI-4X40', 'Viti per legno 4x40', 40, 3, 0, 0, 0, 'C', 'SEDE', 'EI', '', '',
     '', '1980-01-01', '', 0),
    ('CF', 1, 2026, '2026-02-18', 10, 'TRAP-18V', 'Trapano avvitatore 18V', 10, 55, 5, 0, 0, 'C', 'SEDE', 'CA',
     'F001', 'F', '315', '2026-02-18', '', 1),
    ('CF', 1, 2026, '2026-02-18', 20, 'VITI-4X40', 'Viti per legno 4x40', 100, 3.2, 0, 0, 0, 'C', 'DEP1', 'CA',
     'F001', 'F', '315', '2026-02-18', '', 0),
    ('DT', 1, 2026, '2026-02-20', 10, 'TRAP-18V', 'Trapano avvitatore 18V', 3, 89.9, 0, 0, 0, 'S', 'SEDE', 'VE',
     'C001', 'C', '', '1980-01-01', '', 1),
    ('DT', 1, 2026, '2026-02-20', 20, 'VITI-4X40', 'Viti per legno 4x40', 10, 6.5, 0, 0, 0, 'S', 'DEP1', 'VE',
     'C001', 'C', '', '1980-01-01', '', 0),
    ('DT', 2, 2026, '2026-03-02', 10, 'TRAP-18V', 'Trapano avvitatore 18V', 2, 89.9, 10, 0, 0, 'S', 'SEDE', 'VE',
     'C002', 'C', '', '1980-01-01', '', 0),
    ('FT', 1, 2026, '2026-02-27', 10, 'VITI-4X40', 'Viti per legno 4x40 (ddt 1)', 10, 6.5, 0, 0, 0, '', '', '',
     'C001', 'C', '', '1980-01-01', '', 0);
-- The supplier's load also brought two lots of bits, which the production of a set of bits draws on.
INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, Sc2, Sc3,
                          CS, Mag, CausaleMag, CliFor, CFP, NumDocCarico, DtDocCarico, Lotto, DtScad, NL1, Progr) VALUES
    ('CF', 1, 2026, '2026-02-18', 30, 'PUNTA-6', 'Punta per legno 6 mm', 60, 0.9, 0, 0, 0, 'C', 'SEDE', 'CA', 'F001',
     'F', '315', '2026-02-18', 'P6-2602', '2029-02-28', 1, 0),
    ('CF', 1, 2026, '2026-02-18', 40, 'PUNTA-8', 'Punta per legno 8 mm', 40, 1.1, 0, 0, 0, 'C', 'SEDE', 'CA', 'F001',
     'F', '315', '2026-02-18', 'P8-2602', '1980-01-01', 2, 0);
-- Production: PR loads a finished item into the head office and names SP, which unloads its components.
INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES
    ('CP', 'Carico da produzione', 'C'),
    ('SP', 'Scarico componenti per produzione', 'S');
INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, TipoDefault, PrezziIvati, Fatturo, Copie,
                            NonRiempioDiZeri, NonStTipo, TracciatoPersonal, xtar, yTar, CausaleMag, Mag, NoCosti,
                            mfCodFisc, mfDettaglio, TipoDocScaricoDB, CliFor) VALUES
    ('PR', 'Carico da produzione', '', 'MOVIMENTO', 'F', 0, 0, 0, 1, 0, 0, 0, 0, 0, 'CP', 'SEDE', 0, 0, 0, 'SP',
     'F001'),
    ('SP', 'Scarico componenti per produzione', '', 'MOVIMENTO', 'F', 0, 0, 0, 1, 0, 0, 0, 0, 0, 'SP', 'SEDE', 0, 0,
     0, '', '');

-- The documents as the document window opens them: the delivery notes unload the head office and the first went into
-- the invoice, which is posted on the sales register; the supplier's load fills the head office. Row amounts and the
-- invoice row's VAT code and account are those its window would have written.
UPDATE FattureCli SET CausaleMag = 'VE', CS = 'S', Mag = 'SEDE', Fatturo = 1, Fattura = 0, Riva = '', Articolo = 0,
    Pagamento = '', Agente = '', ScontoCassa = 0 WHERE TipoDoc = 'DT';
UPDATE FattureCli SET Fattura = 1 WHERE TipoDoc = 'DT' AND NumDoc = 1;
UPDATE FattureCli SET Riva = 'V', Articolo = 5, Pagamento = 'RD', Fatturo = 0, Fattura = 0, CausaleMag = '', CS = ''
    WHERE TipoDoc = 'FT';
UPDATE FattureCli SET CausaleMag = 'CA', CS = 'C', Mag = 'SEDE', Fatturo = 0, Fattura = 0, Riva = '', Articolo = 0
    WHERE TipoDoc = 'CF';
UPDATE FattureCli_r SET Importo = ROUND(Quantita * Prezzo * (100 - Sc1) / 100 * (100 - Sc2) / 100 * (100 - Sc3) / 100, 2);
UPDATE FattureCli_r SET CodIva = '22', Conto = '600.010' WHERE TipoDoc = 'FT';
-- The invoice is agent AG1's, at 5 % on its row: the agent's commission print has something to show.
UPDATE FattureCli SET Agente = 'AG1' WHERE TipoDoc = 'FT';
UPDATE FattureCli_r SET Prov = 5 WHERE TipoDoc = 'FT';
-- What the item window shows beside an item: its suppliers, a second list without every item, a bill of materials
-- (the drill sold with a box of screws) and the rows of the orders, the offer and the job
-- above that name the items.
INSERT INTO Listini (Cod, Descrizione) VALUES ('DET', 'Dettaglio');
INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli, Dt) VALUES
    ('DET', 10, 'TRAP-18V', 89.9, 0, 0, 0, 5, '', '2024-01-15');
INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Codprfor, Descrizione, Prezzo, Sc1, Sc2, Sc3) VALUES
    ('TRAP-18V', 10, 'F001', 'UL-AV18', 'Avvitatore 18V 2 batterie', 58, 5, 0, 0),
    ('VITI-4X40', 10, 'F001', 'UL-V440', '', 3.4, 5, 2, 0),
    ('STAMP-LAS', 10, 'F003', 'CM-LASER1', 'Stampante laser mono', 105, 7, 0, 0),
    ('CARTA-A4', 10, 'F003', 'CM-A480', '', 3.1, 0, 0, 0);
INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita, Note) VALUES ('TRAP-18V', 10, 'VITI-4X40', 1, '');
-- A workshop kit built on three levels: the kit holds the drill, a tool case and screws; the case holds a set of
-- bits and screws; the set holds the single bits. The screws enter every level.
INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo, CodIva, Conto, CostoDigitato, PosMag) VALUES
    ('KIT-LAB', 'Kit laboratorio (trapano, valigetta e viti)', 'PZ', 149, '22', '600.010', 0, ''),
    ('VALIG-ATT', 'Valigetta attrezzi con punte', 'PZ', 39, '22', '600.010', 0, 'A3'),
    ('PUNTE-SET', 'Serie punte per legno', 'PZ', 12, '22', '600.010', 0, 'A4'),
    ('PUNTA-6', 'Punta per legno 6 mm', 'PZ', 2.5, '22', '600.010', 0.9, 'B1'),
    ('PUNTA-8', 'Punta per legno 8 mm', 'PZ', 2.9, '22', '600.010', 1.1, 'B1');
INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita, Note) VALUES
    ('KIT-LAB', 10, 'TRAP-18V', 1, ''),
    ('KIT-LAB', 20, 'VALIG-ATT', 1, ''),
    ('KIT-LAB', 30, 'VITI-4X40', 2, 'una confezione di scorta'),
    ('VALIG-ATT', 10, 'PUNTE-SET', 1, ''),
    ('VALIG-ATT', 20, 'VITI-4X40', 1, ''),
    ('PUNTE-SET', 10, 'PUNTA-6', 3, ''),
    ('PUNTE-SET', 20, 'PUNTA-8', 2, '');
INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, Sc2, Sc3,
                         DataConsPrev, OrdineSaldato, UM, CodIva, Importo, Prov) VALUES
    ('O', 1, 10, '2026-02-10', 'TRAP-18V', 'Trapano avvitatore 18V', 4, 79.9, 5, 0, 0, '2026-02-25', 0, 'nr', '22',
     303.62, 5),
    ('O', 1, 20, '2026-02-10', 'VITI-4X40', 'Viti per legno 4x40', 20, 5.8, 0, 0, 0, '2026-02-25', 0, 'cf', '22',
     116, 5),
    ('O', 2, 10, '2026-03-04', 'CARTA-A4', 'Carta per fotocopie A4', 100, 4.2, 0, 0, 0, '2026-03-11', 0, 'rs', '22',
     420, 0),
    ('F', 1, 10, '2026-01-28', 'CARTA-A4', 'Carta per fotocopie A4', 50, 4.5, 0, 0, 0, '2026-03-31', 0, 'rs', '22',
     225, 3);
INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, Sc2, Sc3,
                         DataConsPrev, OrdineSaldato, UM, UMA, QuantitaA, PrezzoA, Commessa, PosiCommessa) VALUES
    ('O', 1, 10, '2026-02-05', 'TRAP-18V', 'Avvitatore 18V 2 batterie', 6, 58, 5, 0, 0, '2026-02-20', 0, 'PZ', 'PZ', 6,
     58, 0, 0),
    ('O', 1, 20, '2026-02-05', 'VITI-4X40', 'Viti per legno 4x40', 50, 3.2, 0, 0, 0, '2026-02-20', 0, 'CF', 'CF', 50,
     3.2, 0, 0),
    ('F', 1, 10, '2026-03-02', 'TRAP-18V', 'Avvitatore 18V 2 batterie', 20, 0, 0, 0, 0, '2026-03-31', 0, 'PZ', 'PZ',
     20, 0, 0, 0),
    ('F', 1, 20, '2026-03-02', '', 'Consegna in cantiere, via Roma', 0, 0, 0, 0, 0, '1980-01-01', 0, '', '', 0, 0, 0,
     0);
INSERT INTO Commesse_R (NumDoc, Posi, Dt, Cliente, CodiceRiga, Descrizione, um, Quantita, Prezzo, Ut, CFP) VALUES
    (1, 10, '2026-01-12', 'C001', 'CARTA-A4', 'Carta per fotocopie A4', 'RS', 10, 2.8, 0, 'C'),
    (2, 10, '2026-02-03', 'C002', 'TRAP-18V', 'Trapano avvitatore 18V', 'PZ', 2, 55, 0, 'C'),
    (2, 20, '2026-02-03', 'C002', 'VITI-4X40', 'Viti per legno 4x40 (conf. 200 pz)', 'CF', 10, 3.2, 0, 'C'),
    (2, 30, '2026-02-03', 'C002', '', 'MANODOPERA', 'ORE', 40, 28, 0, 'C'),
    (3, 10, '2026-02-20', 'C002', 'VITI-4X40', 'Viti per legno 4x40 (conf. 200 pz)', 'CF', 25, 3.2, 1, 'C'),
    (3, 20, '2026-02-20', 'C002', '', 'ALTRI COSTI', '', 1, 350, 0, 'C');
-- Four assets in two categories: a drill and a van still depreciating, a workbench sold in 2025, and the van's alarm
-- (its reference asset is the van) written off in its first year.
INSERT INTO CategorieCespiti (Cod, DescrCat, Perc, Perc1) VALUES
    ('ATT', 'Attrezzature', 15, 7.5),
    ('AUT', 'Autoveicoli', 25, 12.5);
INSERT INTO Cespiti (NCesp, Codice, Descrizione, Cat, Dal, Usato, sn, Ubicaz, CespCorr, Anno, AmmCompl, Dismesso) VALUES
    (1, 'TR-COL', 'Trapano a colonna', 'ATT', '2024-03-01', 0, 'TC-55871', 'Magazzino', 0, 2025, 0, 0),
    (2, 'FURG-1', 'Furgone', 'AUT', '2023-06-15', 0, 'ZFA25000001234567', 'Sede', 0, 2025, 0, 0),
    (3, 'BANCO', 'Banco da lavoro', 'ATT', '2023-02-01', 1, '', 'Magazzino', 0, 2025, 1, 1),
    (4, 'ANTIF', 'Antifurto furgone', 'AUT', '2024-05-10', 0, 'AF-301', 'Sede', 2, 2024, 1, 0);
INSERT INTO MovCesp_r (NCesp, Posi, Anno, Cau, Estremi, Importo, StornoFondoDismParz, Note, P, Cat, CespCorr) VALUES
    (1, 10, 2024, '100', 'fatt. 118 del 01/03/2024', 2400, 0, '', 0, 'ATT', 0),
    (1, 20, 2024, '400', '7,5% primo anno', 180, 0, '', 7.5, 'ATT', 0),
    (1, 30, 2025, '400', '15% ordinario', 360, 0, '', 15, 'ATT', 0),
    (2, 10, 2023, '100', 'fatt. 2231 del 15/06/2023', 28000, 0, '', 0, 'AUT', 0),
    (2, 20, 2023, '400', '12,5% primo anno', 3500, 0, '', 12.5, 'AUT', 0),
    (2, 30, 2024, '400', '25% ordinario', 7000, 0, '', 25, 'AUT', 0),
    (2, 40, 2025, '400', '25% ordinario', 7000, 0, '', 25, 'AUT', 0),
    (3, 10, 2023, '100', 'fatt. 45 del 01/02/2023', 800, 0, '', 0, 'ATT', 0),
    (3, 20, 2023, '400', '7,5% primo anno', 60, 0, '', 7.5, 'ATT', 0),
    (3, 30, 2024, '400', '15% ordinario', 120, 0, '', 15, 'ATT', 0),
    (3, 40, 2025, '500', 'fatt. 12 del 20/05/2025', 300, 0, 'venduto a terzi', 0, 'ATT', 0),
    (4, 10, 2024, '100', 'fatt. 77 del 10/05/2024', 480, 0, '', 0, 'AUT', 2),
    (4, 20, 2024, '400', '100% bene < €516.46', 480, 0, '', 100, 'AUT', 2);

-- Declaration lines linked to the VAT codes, and income links of a few accounts, as examples.
INSERT INTO Righi (Cod, Descrizione, Modello, VendAcq, Collegamento) VALUES
    ('VE22', 'Operazioni imponibili aliquota 22%', 'IVA', 'V', 'CodiciIva'),
    ('VE10', 'Operazioni imponibili aliquota 10%', 'IVA', 'V', 'CodiciIva'),
    ('VF22', 'Acquisti imponibili aliquota 22%', 'IVA', 'A', 'CodiciIva'),
    ('VL', 'Liquidazioni periodiche', 'IVA', '', 'LIQ');
INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES
    ('VE22', 10, '22'),
    ('VE10', 10, '10'),
    ('VF22', 10, '22'),
    ('VF22', 20, '22I');
UPDATE Conti SET PersFis_RG_Sempl = 'RG2', SocPers_RG_Sempl = 'RG2', SocCap_DatiBil = 'A1' WHERE Cod = '600.010';
UPDATE Conti SET PersFis_RG_Sempl = 'RG2', SocPers_RG_Sempl = 'RG2', SocCap_DatiBil = 'A5' WHERE Cod = '600.020';
UPDATE Conti SET PersFis_RG_Sempl = 'RG10', SocPers_RG_Sempl = 'RG10', SocCap_DatiBil = 'B6' WHERE Cod = '700.010';
-- Deliveries and job movements for the order and job situation: the first delivery note delivers part of customer
-- order 1; the second unloads two drills on plan row 10 of job 2, for which supplier order 1 placed its drills.
UPDATE FattureCli_r SET Ordine = 1, PosiOrdine = Posi, OrdineSaldato = 0 WHERE TipoDoc = 'DT' AND NumDoc = 1;
UPDATE FattureCli_r SET Commessa = 2, PosiCommessa = 10 WHERE TipoDoc = 'DT' AND NumDoc = 2 AND Posi = 10;
UPDATE OrdiniFor_r SET Commessa = 2, PosiCommessa = 10 WHERE TipoDoc = 'O' AND NumDoc = 1 AND Posi = 10;

-- A shelf-label sheet of 3 x 8 labels: the item's code and description, and its EAN barcode.
INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, PassoVert, PassoOriz, MargSup,
                       MargLat, StampoCornice) VALUES
    ('SCAFFALE', 'Etichette scaffale 70 x 37', '02', 8, 3, 37, 70, 1, 1, 0);
INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta, FontName, FontSize, FontBold, Left, Top, Width, Height, Sp,
                         tipobarcode, Maschera, FileImm) VALUES
    ('SCAFFALE', '02', 10, '01', 'codice', 'Arial', 12, 1, 3, 2, 0, 0, 0, 0, '', ''),
    ('SCAFFALE', '02', 20, '02', 'descrizione', 'Arial', 8, 0, 3, 8, 0, 0, 0, 0, '', ''),
    ('SCAFFALE', '02', 30, '05', '', 'Arial', 10, 0, 3, 20, 40, 14, 0, 1, '', '');

-- Product-label layouts of the other types: movement labels with the item's barcode and lot, address labels of the
-- delivery notes and free labels with the company logo.
INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, PassoVert, PassoOriz, MargSup,
                       MargLat, StampoCornice) VALUES
    ('MOVIMENTI', 'Movimenti con lotto (3 x 8)', '01', 8, 3, 37, 70, 1, 1, 0),
    ('DDT', 'Indirizzo destinatario ddt (2 x 4)', '03', 4, 2, 70, 105, 1, 1, 0),
    ('FRAGILE', 'Fragile (2 x 4)', '90', 4, 2, 70, 105, 1, 1, 1);
INSERT INTO Etichette_r (Cod, Tipo, Posi, NumCampo, Campo, Scritta, FontName, FontSize, FontBold, Left, Top, Width,
                         Height, Sp, tipobarcode, Maschera, FileImm) VALUES
    ('MOVIMENTI', '01', 10, 1, '03', 'descrizione prodotto', 'Arial', 9, 1, 2, 2, 0, 0, 0, 0, '', ''),
    ('MOVIMENTI', '01', 20, 2, '09', 'LOTTO', 'Arial', 9, 0, 2, 8, 0, 0, 0, 0, '', ''),
    ('MOVIMENTI', '01', 30, 3, '06', '8001234567897', 'Arial', 10, 0, 2, 14, 50, 14, 0, 1, '', ''),
    ('MOVIMENTI', '01', 40, 4, '12', 'estremi', 'Arial', 7, 0, 2, 31, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 10, 1, '01', 'ragione sociale', 'Arial', 11, 1, 5, 5, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 20, 2, '03', 'indirizzo', 'Arial', 10, 0, 5, 13, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 30, 3, '04', 'cap', 'Arial', 10, 0, 5, 19, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 40, 4, '05', 'località', 'Arial', 10, 0, 20, 19, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 50, 5, '06', 'pr', 'Arial', 10, 0, 80, 19, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 60, 6, '00', 'DDT n.', 'Arial', 8, 0, 5, 30, 0, 0, 0, 0, '', ''),
    ('DDT', '03', 70, 7, '09', '1', 'Arial', 8, 0, 17, 30, 0, 0, 0, 0, '#########', ''),
    ('FRAGILE', '90', 10, 1, 'IM', '', 'Arial', 6, 0, 3, 3, 30, 15, 0, 0, '', 'logo.jpg'),
    ('FRAGILE', '90', 20, 2, '00', 'FRAGILE', 'Arial', 28, 1, 10, 25, 0, 0, 0, 0, '', ''),
    ('FRAGILE', '90', 30, 3, '00', 'maneggiare con cura', 'Arial', 12, 0, 10, 45, 0, 0, 0, 0, '', '');

-- A sale of April 2026 under suspended VAT (register 6), paid later: the window of the paid suspended-VAT invoices
-- moves it to register 7 with its payment, and closes its due date.
INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, RegMensileCorrisp, ContoCassa, ContoRicaviCorrisp, CodIva)
    VALUES
    ('6', 'Fatture in sospensione IVA', '06', '170.040', 0, '', '', ''),
    ('7', 'Fatture in sospensione IVA pagate', '01', '170.030', 0, '', '', '');
INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES
    ('16', 'Imponibile fatture sospensione iva', 0),
    ('26', 'Iva fatture sospensione iva', 0),
    ('36', 'Cliente fatture sospensione iva', 0),
    ('17', 'Imponibile fatture sospensione iva pagate', 0),
    ('27', 'Iva fatture sospensione iva pagate', 0),
    ('37', 'Cliente fatture sospensione iva pagate', 0);
INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, CfpA, ContoA, DtFat, NFat, Ep, DtIncasso, Pagamento,
                      CREATOINAUTOMATICO, Contr3000, TipoOp, Programma, NVarAnPrec, Duplicabile, DescrArtDupl,
                      ArticoloPagamento, ArticoloOrigine, ArticoloGiroIva) VALUES
    (2026, 30, '2026-04-10', '6', 1, 'C', 'C001', '', '', '2026-04-10', 4, 0, '1980-01-01', 'RD', 0, 0, 0, '', 0, 0,
     '', 0, 0, 0);
INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, ImpoAvere, CFPControp,
                       ContoControp, DiversiControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa, Categoria)
    VALUES
    (2026, 30, 100, '1980-01-01', '16', 'Fornitura al Comune', 'P', '600.010', 0, 1000, 'C', 'C001', 0, 3, '22', 1000,
     220, 0, 0, ''),
    (2026, 30, 9998, '1980-01-01', '26', 'FATT.4 Del 10/04/26', 'P', '170.040', 0, 220, 'C', 'C001', 0, 4, '', 0, 0,
     0, 0, ''),
    (2026, 30, 9999, '1980-01-01', '36', 'FATT.4 Del 10/04/26', 'C', 'C001', 1220, 0, 'P', '600.010', 0, 5, '', 0, 0,
     0, 0, '');

-- Withholding on a professional's invoice: the causal of its transfer entry and the shipped 20% kind, pointing at
-- the account the withheld tax waits on until it is paid to the tax office.
INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES
    ('RIF', 'Ritenuta d''acconto a fornitore', 0);
UPDATE Ritenute SET Causale = 'RIF', Conto = '170.050' WHERE Cod = '20';
