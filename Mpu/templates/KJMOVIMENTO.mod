MOVIMENTO






 112 
 250 
 5 
 0 

 0 







































CLIENTE
CLIENTE
$$$$$$$$
 112
 38
Courier New
 9
 0
$$$$$$$$
codice cliente/fornitore


ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 44
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 49
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



TipoDocumento
TipoDocumento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 38
Arial
 14
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
tipo documento


NumDoc
NumDoc
$$$$$$$$$$
 12
 52
Courier New
 9
 0
$$$$$$$$$$
numero


Dt
Dt
$$$$$$$$$$
 40
 52
Courier New
 9
 0
$$$$$$$$$$
data


Pag
Pag
####
 80
 52
Courier New
 9
 0
####
pagina


Agente
Agente
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 92
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



LABEL7
LABEL7
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 30
Arial
 11
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



DITTA
DITTA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 24
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ANNO
ANNO
####
 70
 52
Courier New
 9
 0
####



DATASTAMPA
DATASTAMPA
$$$$$$$$$$
 160
 24
Courier New
 9
 0
$$$$$$$$$$
data di stampa


DTDOCCARICO
DTDOCCARICO
$$$$$$$$$$
 112
 60
Courier New
 9
 0
$$$$$$$$$$
data documento di carico


NUMDOCCARICO
NUMDOCCARICO
$$$$$$$$$$$$$$$
 140
 60
Courier New
 9
 0
$$$$$$$$$$$$$$$
numero documento di carico


R_CodiceRiga
R_CodiceRiga
$$$$$$$$$$$
 12
 112
Courier New
 9
 0
$$$$$$$$$$$



R_Descrizione
R_Descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 36
 112
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



R_UM
R_UM
$$
 118
 112
Courier New
 9
 0
$$



R_Quantita
R_Quantita
###.###,###
 124
 112
Courier New
 9
 0
###.###,###



R_Prezzo
R_Prezzo
###.###.###,####
 140
 112
Courier New
 9
 0
###.###.###,####



R_Sconti
R_Sconti
$$$$$$$$$$
 160
 112
Courier New
 9
 0
$$$$$$$$$$



R_Importo
R_Importo
##.###.###,###
 168
 112
Courier New
 9
 0
##.###.###,###


FINECAMPI

cliente
Spett.le
 110
 34
Arial
 7
 0

 40
 90
1
 0
 0

numero
Numero
 10
 47
Arial
 7
 0

 10
 26
1
 0
 0

data
Data
 38
 47
Arial
 7
 0

 10
 38
1
 0
 0

pagina
Pag.
 78
 47
Arial
 7
 0

 10
 20
1
 0
 0

righe
codice / descrizione / um / quantità
 10
 106
Arial
 7
 0

 146
 190
1
 0
 0
FINECORNICI
FINEIMMAGINI
