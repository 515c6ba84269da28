SITUAZIONE ORDINI






 44 
 282 
 5 
 0 

 0 







































DITTA
ditta
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 5
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ditta


DATASTAMPA
01/01/2026
$$$$$$$$$$
 150
 5
Courier New
 8
 0
$$$$$$$$$$
data di stampa


Pag
1
####,
 184
 5
Courier New
 8
 0
$$$$
numero pagina


ANNO
2026
####,
 150
 8.5
Courier New
 8
 0
$$$$
anno


TITOLO
titolo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 12
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
titolo


descrizione1
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 18
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
numeri


descrizione2
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 22
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
date


descrizione3
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 26
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ordinamento


descrizione4
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 18
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
chiave


descrizione5
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 22
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
saldati


descrizione6
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 26
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
dettaglio


descrizione7
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 30
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
prodotti


consprev
dt.cons.prev.
$$$$$$$$$$$$$
 173
 37
Courier New
 7
-1
$$$$$$$$$$$$$
titolo colonna data


R_ORDN
Ord. N.1 del 01/01/2026
$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 44
Courier New
 8
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
documento


R_CLIFOR
C1 cliente
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 50
 44
Courier New
 8
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
parte


R_CODICERIGA
codice
$$$$$$$$$$
 .2
 44
Courier New
 7
 0
$$$$$$$$$$
prodotto


R_DESCRIZIONE
descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 16
 44
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione


R_SALDATO
*
$
 67
 44
Courier New
 7
 0
$
saldato


R_OCS
ordinato
$$$$$$$$$$$$$
 69
 44
Courier New
 7
 0
$$$$$$$$$$$$$
ordinato, consegnato, da consegnare


R_QUANTITA
10
$$$$$$$$$$$$$
 89
 44
Courier New
 7
 0
$$$$$$$$$$$$$
quantita ordinata


R_CONSEGNATO
10
$$$$$$$$$$$$$
 89
 44
Courier New
 7
 0
$$$$$$$$$$$$$
quantita consegnata


R_DACONSEGNARE
10
$$$$$$$$$$$$$
 89
 44
Courier New
 7
 0
$$$$$$$$$$$$$
quantita da consegnare


R_PREZZO
1
$$$$$$$$$$$$$
 109
 44
Courier New
 7
 0
$$$$$$$$$$$$$
prezzo


R_SCONTI
10+5
$$$$$$$$$$$$$$$$
 129
 44
Courier New
 7
 0
$$$$$$$$$$$$$$$$
sconti


R_IMPORTO
10
$$$$$$$$$$$$$$
 153
 44
Courier New
 7
 0
$$$$$$$$$$$$$$
importo


R_DTCONS
01/01/2026
$$$$$$$$$$
 174.5
 44
Courier New
 7
 0
$$$$$$$$$$
data consegna prevista

FINECAMPI

col1
codice
 0
 37
Courier New
 7
-1
col1
 0
 0
0
 0
 0

col2
descrizione
 16
 37
Courier New
 7
-1
col2
 0
 0
0
 0
 0

col3
quantita
 89
 37
Courier New
 7
-1
col3
 0
 0
0
 0
 0

col4
prezzo
 109
 37
Courier New
 7
-1
col4
 0
 0
0
 0
 0

col5
sconti
 129
 37
Courier New
 7
-1
col5
 0
 0
0
 0
 0

col6
importo
 153
 37
Courier New
 7
-1
col6
 0
 0
0
 0
 0

riga

 0
 41.3
Courier New
 7
 0
riga
 0
 190
2.2
 0
 0
FINECORNICI
FINEIMMAGINI
