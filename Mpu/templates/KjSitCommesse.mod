SITUAZIONE COMMESSE






 46 
 282 
 5 
 0 

 0 







































DITTA
ditta
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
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
$$$$
 184
 5
Courier New
 8
 0
$$$$
numero pagina


ANNO
2026
$$$$
 150
 10
Courier New
 8
 0
$$$$
anno


TITOLO
titolo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 12
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
titolo


descrizione1
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 18
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
commesse e date


descrizione2
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 22
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
consegna prevista


descrizione3
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 26
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
movimentazione


descrizione4
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 30
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
prodotti


descrizione10
filtro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 34
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
categorie e gruppi


descrizione5
sezione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 125
 18
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
previsioni


descrizione6
sezione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 125
 21
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
arrivato


descrizione7
sezione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 125
 24
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
utilizzato


descrizione8
sezione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 125
 27
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
registrazioni


descrizione9
sezione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 125
 30
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
fatture


R_COMMESSA
1 01/01/2026 C1 cliente
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 0
 46
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
commessa


R_SCRITTA
etichetta
$$$$$$$$$$$$$$$$$$$$
 0
 46
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$
etichetta


R_DESCRIZIONE
valore
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 30
 46
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
valore


R_CODICERIGA
codice
$$$$$$$$$$$$
 0
 46
Courier New
 7
 0
$$$$$$$$$$$$
codice


R_DESCRIZIONE1
descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 19
 46
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione


R_TIPO
Prev
$$$$$$$
 94
 46
Courier New
 7
 0
$$$$$$$
tipo riga


R_QUANTITA
1
$$$$$$$$$$$$$
 106
 46
Courier New
 7
 0
$$$$$$$$$$$$$
quantita


R_PREZZO
1
$$$$$$$$$$$$$
 126
 46
Courier New
 7
 0
$$$$$$$$$$$$$
prezzo


R_IMPORTO
1
#####.###,###
 146
 46
Courier New
 7
 0
#####.###,###
importo

FINECAMPI

col1
codice
 0
 41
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
 19
 41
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
tipo
 94
 41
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
quantita
 106
 41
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
prezzo
 126
 41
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
 146
 41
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
 43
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
