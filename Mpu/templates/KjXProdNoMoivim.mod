DOCUMENTI SENZA MOVIMENTO






 48 
 282 
 4 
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
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 12
Courier New
 12
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
titolo


CODICERIGA
codice
$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 20
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
codice prodotto


DESCRIZIONEPRODOTTO
descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 55
 20
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione prodotto


UM
PZ
$$$$
 184
 20
Courier New
 9
 0
$$$$
unita di misura


DADT
01/01/2026
$$$$$$$$$$
 8
 26
Courier New
 9
 0
$$$$$$$$$$
dalla data


AADT
31/12/2026
$$$$$$$$$$
 40
 26
Courier New
 9
 0
$$$$$$$$$$
alla data


PREZZOCOSTO
Prezzo/Costo
$$$$$$$$$$$$$
 159
 42
Courier New
 7
-1
$$$$$$$$$$$$$
intestazione colonna prezzo


R_DESCRIZIONE
descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 1
 48
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione del documento


R_DT
01/01/2026
$$$$$$$$$$
 64
 48
Courier New
 7
 0
$$$$$$$$$$
data


R_TIPO
FA
$$$$$
 80
 48
Courier New
 7
 0
$$$$$
tipo documento


R_NUMDOC
123
$$$$$$$
 88
 48
Courier New
 7
 0
$$$$$$$
numero documento


R_quantita
0
#########,###
 119
 48
Courier New
 7
 0
#########,###
quantita


R_PREZZO
0
#########,###
 159
 48
Courier New
 7
 0
#########,###
prezzo

FINECAMPI

lbl_pag
pag.
 176
 5
Courier New
 8
 0

 0
 0
0
 0
 0

lbl_dal
dal
 0
 26
Courier New
 9
 0

 0
 0
0
 0
 0

lbl_al
al
 33
 26
Courier New
 9
 0

 0
 0
0
 0
 0

intestazione

 0
 40
Courier New
 0
 0

 6
 180
0.2
 0
 0

col_descrizione
Descrizione movimento
 1
 42
Courier New
 7
-1

 0
 0
0
 0
 0

col_data
Data
 64
 42
Courier New
 7
-1

 0
 0
0
 0
 0

col_tipo
Tipo
 80
 42
Courier New
 7
-1

 0
 0
0
 0
 0

col_numdoc
N.doc
 88
 42
Courier New
 7
-1

 0
 0
0
 0
 0

col_quantita
Quantita
 119
 42
Courier New
 7
-1

 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
