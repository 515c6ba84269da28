MOVCONTO






 53 
 262 
 5 
 0 

 0 







































DITTA
DITTA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 5
Courier New
 11
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ditta


ANNO
ANNO
$$$$
 158
 5
Courier New
 9
-1
$$$$
anno


DATASTAMPA
DATASTAMPA
$$$$$$$$$$$$$$
 158
 10
Courier New
 9
 0
$$$$$$$$$$$$$$
data stampa


Pag
Pag
$$$$
 158
 15
Courier New
 9
 0
$$$$
pagina


DADT
DADT
$$$$$$$$
 11
 34
Courier New
 9
 0
$$$$$$$$
dalla data


AADT
AADT
$$$$$$$$
 37
 34
Courier New
 9
 0
$$$$$$$$
alla data


CONTO
CONTO
$$$$$$$$$$$$
 3
 27
Courier New
 11
-1
$$$$$$$$$$$$
conto


DESCRIZIONECONTO
DESCRIZIONECONTO
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 35
 27
Courier New
 11
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione conto


CATEGORIA
CATEGORIA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 60
 34
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
categoria


TOTALIPREC
TOTALIPREC
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 14
 39
Courier New
 7
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
totali periodo precedente


TDPREC
TDPREC
##.###.###,###
 73
 39
Courier New
 7
 0
##.###.###,###
dare precedente


TAPREC
TAPREC
##.###.###,###
 95
 39
Courier New
 7
 0
##.###.###,###
avere precedente


SALDOPREC
SALDOPREC
##.###.###,###
 117
 39
Courier New
 7
-1
##.###.###,###
saldo precedente


R_dt
R_dt
$$$$$$$$
 .2
 53
Courier New
 7
 0
$$$$$$$$
data e numero articolo


R_descrizione
R_descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 14
 53
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
causale e descrizione


R_nprot
R_nprot
$$$$$$$$
 60
 53
Courier New
 7
 0
$$$$$$$$
protocollo e fattura


R_dare
R_dare
##.###.###,###
 73
 53
Courier New
 7
 0
##.###.###,###
dare


R_avere
R_avere
##.###.###,###
 95
 53
Courier New
 7
 0
##.###.###,###
avere


R_saldo
R_saldo
##.###.###,###
 117
 53
Courier New
 7
-1
##.###.###,###
saldo progressivo


R_controp
R_controp
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 140
 53
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
contropartita


TOTALIP
TOTALIP
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 14
 268
Courier New
 7
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
totali periodo


TDP
TDP
##.###.###,###
 73
 268
Courier New
 7
-1
##.###.###,###
dare periodo


TAP
TAP
##.###.###,###
 95
 268
Courier New
 7
-1
##.###.###,###
avere periodo


SALDOP
SALDOP
##.###.###,###
 117
 268
Courier New
 7
-1
##.###.###,###
saldo periodo


TOTALIAL
TOTALIAL
$$$$$$$$$$$$$$$$$$
 14
 274
Courier New
 7
-1
$$$$$$$$$$$$$$$$$$
totali al


TDAL
TDAL
##.###.###,###
 73
 274
Courier New
 7
-1
##.###.###,###
dare alla data


TAAL
TAAL
##.###.###,###
 95
 274
Courier New
 7
-1
##.###.###,###
avere alla data


SALDOAL
SALDOAL
##.###.###,###
 117
 274
Courier New
 7
-1
##.###.###,###
saldo alla data

FINECAMPI

l_anno
Anno
 132
 5
Courier New
 9
 0

 0
 0
0
 0
 0

l_data
Data stampa
 132
 10
Courier New
 9
 0

 0
 0
0
 0
 0

l_pag
Pag.
 132
 15
Courier New
 9
 0

 0
 0
0
 0
 0

l_dal
dal
 3
 34
Courier New
 9
 0

 0
 0
0
 0
 0

l_al
al
 31
 34
Courier New
 9
 0

 0
 0
0
 0
 0

titolo

 0
 25
Courier New
 0
 0

 19
 184
1.1
 0
 0

colonne

 0
 45
Courier New
 0
 0

 5
 184
1.1
 0
 0

col_dt
Data/N.art
 .5
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_descr
Causale e descrizione
 16
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_prot
Prot/Fat
 60
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_dare
Dare
 87
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_avere
Avere
 108
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_saldo
Saldo
 131
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_controp
Contropartita
 141
 46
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
