BILANCIO






 53 
 264 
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


INTESTAZIONE
INTESTAZIONE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 3
 27
Courier New
 12
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
sezione


NOTE1
NOTE1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 3
 39
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
nota aperture


NOTE2
NOTE2
$$$$$$$$$$$$$$$$$$$$$$$$$$
 100
 39
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$
legenda rettifiche


TITOLODARE
TITOLODARE
$$$$$$$$
 114
 46
Courier New
 8
-1
$$$$$$$$
prima colonna


TITOLOAVERE
TITOLOAVERE
$$$$$$$$
 142
 46
Courier New
 8
-1
$$$$$$$$
seconda colonna


R_conto
R_conto
$$$$$$$$$$$
 .2
 53
Courier New
 8
 0
$$$$$$$$$$$
codice


R_descrizione
R_descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 20
 53
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione conto


R_descrmastro
R_descrmastro
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 20
 53
Courier New
 8
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione mastro


R_DARE
R_DARE
###.###.###,###
 98
 53
Courier New
 8
 0
###.###.###,###
prima colonna


R_AVERE
R_AVERE
###.###.###,###
 126
 53
Courier New
 8
 0
###.###.###,###
seconda colonna


TDAL
TDAL
###.###.###,###
 97.4
 272
Courier New
 9
-1
###.###.###,###
totale prima colonna


TAAL
TAAL
###.###.###,###
 126
 272
Courier New
 9
-1
###.###.###,###
totale seconda colonna


SCRITTAFINALE
SCRITTAFINALE
$$$$$$$$$$$$$$$$$$$$$$$$$
 20
 278
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$
utile, perdita, eccedenza


SALDO
SALDO
###.###.###,###
 98
 278
Courier New
 10
-1
###.###.###,###
risultato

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

 18
 176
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
 176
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
 21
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
