BILANCIO






 53 
 280 
 4 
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


RagSoc1_2
RagSoc1_2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 11
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


Indirizzo_localita
Indirizzo_localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 15
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
indirizzo e localita


PIVA
PIVA
$$$$$$$$$$$$$$$$$$$$
 .2
 19
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
partita iva


CODFISC
CODFISC
$$$$$$$$$$$$$$$$$$$$
 45
 19
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
codice fiscale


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


DAMASTRO
DAMASTRO
$$$$$$$$$$
 75
 34
Courier New
 9
 0
$$$$$$$$$$
dal mastro


AAMASTRO
AAMASTRO
$$$$$$$$$$
 115
 34
Courier New
 9
 0
$$$$$$$$$$
al mastro


INTESTAZ
INTESTAZ
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 3
 27
Courier New
 12
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
titolo stampa


note
note
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 3
 38
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
nota aperture


R_conto
R_conto
$$$$$$$$$$
 .2
 53
Courier New
 8
 0
$$$$$$$$$$
codice


R_descrizione
R_descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 18
 53
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione conto


R_descrmastro
R_descrmastro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 18
 53
Courier New
 8
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione mastro


R_SALDOINIZIALE
R_SALDOINIZIALE
###.###.###,###
 80
 53
Courier New
 8
 0
###.###.###,###
saldo iniziale


R_DARE
R_DARE
###.###.###,###
 106
 53
Courier New
 8
 0
###.###.###,###
dare


R_AVERE
R_AVERE
###.###.###,###
 132
 53
Courier New
 8
 0
###.###.###,###
avere


R_SALDO
R_SALDO
###.###.###,###
 158
 53
Courier New
 8
-1
###.###.###,###
saldo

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

l_damastro
da mastro
 55
 34
Courier New
 9
 0

 0
 0
0
 0
 0

l_aamastro
a mastro
 96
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

 17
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

col_codice
Codice
 1
 46
Courier New
 8
-1

 0
 0
0
 0
 0

col_descr
Descrizione
 19
 46
Courier New
 8
-1

 0
 0
0
 0
 0

col_saldoini
Saldo iniziale
 82
 46
Courier New
 8
-1

 0
 0
0
 0
 0

col_dare
Dare
 124
 46
Courier New
 8
-1

 0
 0
0
 0
 0

col_avere
Avere
 148
 46
Courier New
 8
-1

 0
 0
0
 0
 0

col_saldo
Saldo
 174
 46
Courier New
 8
-1

 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
