REGISTRO IVA UNICO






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
indirizzo e localita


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


AnnoPag
AnnoPag
$$$$$$$$$$$$
 155
 5
Courier New
 10
-1
$$$$$$$$$$$$
anno/pagina


TITOLO
TITOLO
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 60
 28
Courier New
 12
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
titolo


PERIODO
PERIODO
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 60
 34
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
periodo


DescrPagina
DescrPagina
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 41
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione pagina


R_dt
R_dt
$$$$$$$$$$
 .2
 50
Courier New
 8
 0
$$$$$$$$$$
data registrazione


R_Nprot
R_Nprot
#######
 .2
 50
Courier New
 8
-1
#######
numero protocollo


R_DESCRIZIONE
R_DESCRIZIONE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 18
 50
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione


R_DESCRIVA
R_DESCRIVA
$$$$$$$$$$$$$$$$$$$$$$
 69
 50
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$
codice iva


R_IMPONIBILE
R_IMPONIBILE
##.###.###,###
 102
 50
Courier New
 7
 0
##.###.###,###
imponibile


R_IVA
R_IVA
##.###.###,###
 123
 50
Courier New
 7
 0
##.###.###,###
iva


R_IVAIND
R_IVAIND
##.###.###,###
 144
 50
Courier New
 7
 0
##.###.###,###
iva indetraibile


R_TOT
R_TOT
##.###.###,###
 165
 50
Courier New
 7
 0
##.###.###,###
totale


R_SCRITTA
R_SCRITTA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 18
 50
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note

FINECAMPI

colonne

 0
 45
Courier New
 0
 0

 5
 186
0.3
 0
 0

col_data
Data/Prot.
 1
 46
Courier New
 8
 0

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
 0

 0
 0
0
 0
 0

col_iva
Cod.Iva
 70
 46
Courier New
 8
 0

 0
 0
0
 0
 0

col_imp
Imponibile
 106
 46
Courier New
 8
 0

 0
 0
0
 0
 0

col_ivaimp
Iva
 139
 46
Courier New
 8
 0

 0
 0
0
 0
 0

col_ind
Iva ind.
 149
 46
Courier New
 8
 0

 0
 0
0
 0
 0

col_tot
Totale
 174
 46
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
