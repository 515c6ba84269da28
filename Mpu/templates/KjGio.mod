GIORNALE






 50 
 280 
 4 
 0 

 0 







































DITTA
DITTA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 5
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ditta e anno


RagSoc1_2
RagSoc1_2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 11
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


Indirizzo_localita
Indirizzo_localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 16
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
indirizzo e località


PIVA
PIVA
$$$$$$$$$$$$$$$$$$$$
 .2
 21
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
partita iva


CODFISC
CODFISC
$$$$$$$$$$$$$$$$$$$$
 50
 21
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
codice fiscale


ScrittaAnnoPag
ScrittaAnnoPag
$$$$$$$$$$
 140
 5
Courier New
 10
 0
$$$$$$$$$$



AnnoPag
AnnoPag
$$$$$$$$$$$$
 160
 5
Courier New
 10
-1
$$$$$$$$$$$$
anno/pagina


TITOLO
TITOLO
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 45
 31
Courier New
 12
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
titolo


TITOLO2
TITOLO2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 45
 37
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
periodo


R_Dt
R_Dt
$$$$$$$$$$
 .2
 50
Courier New
 8
 0
$$$$$$$$$$
data registrazione


R_nart
R_nart
$$$$$$$$$$$$
 20
 50
Courier New
 8
 0
$$$$$$$$$$$$
numero articolo


R_DESCRIZIONE
R_DESCRIZIONE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 50
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
causale / descrizione


R_conto
R_conto
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 72
 50
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
conto / protocollo iva


R_DARE
R_DARE
##.###.###,###
 140.5
 50
Courier New
 8
 0
##.###.###,###
dare


R_AVERE
R_AVERE
##.###.###,###
 164.5
 50
Courier New
 8
 0
##.###.###,###
avere


R_DESCRARTICOLO
R_DESCRARTICOLO
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 50
Courier New
 8
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
articolo, protocollo e registro iva

FINECAMPI

titolo

 0
 28
Courier New
 0
 0

 14
 183
1.1
 0
 0

colonne

 0
 43
Courier New
 0
 0

 5
 183
1.1
 0
 0

col_data
Data / Causale / Descrizione
 1
 44
Courier New
 8
 0

 0
 0
0
 0
 0

col_conto
Conto
 73
 44
Courier New
 8
 0

 0
 0
0
 0
 0

col_dare
Dare
 150
 44
Courier New
 8
 0

 0
 0
0
 0
 0

col_avere
Avere
 172
 44
Courier New
 8
 0

 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
