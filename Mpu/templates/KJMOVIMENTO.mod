MOVIMENTO






 118 
 250 
 5 
 0 

 0 







































CLIENTE
CLIENTE
$$$$$$$$
 112
 50
Courier New
 9
 0
$$$$$$$$
codice cliente/fornitore


ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 56
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 61
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



TipoDocumento
TipoDocumento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 50
Arial
 14
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
tipo documento


NumDoc
NumDoc
$$$$$$$$$$$$
 12
 64
Courier New
 9
 0
$$$$$$$$$$$$
numero


Dt
Dt
$$$$$$$$$$
 40
 64
Courier New
 9
 0
$$$$$$$$$$
data


Pag
Pag
####
 80
 64
Courier New
 9
 0
####
pagina


Agente
Agente
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 104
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
$$$$
 64
 64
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
 72
Courier New
 9
 0
$$$$$$$$$$
data documento di carico


NUMDOCCARICO
NUMDOCCARICO
$$$$$$$$$$$$$$$
 140
 72
Courier New
 9
 0
$$$$$$$$$$$$$$$
numero documento di carico


R_CodiceRiga
R_CodiceRiga
$$$$$$$$$$$
 11
 118
Courier New
 8
 0
$$$$$$$$$$$



R_Descrizione
R_Descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 30
 118
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



R_UM
R_UM
$$$
 95
 118
Courier New
 8
 0
$$$



R_Quantita
R_Quantita
########,####
 101
 118
Courier New
 8
 0
########,####



R_Prezzo
R_Prezzo
###.###,#####
 124
 118
Courier New
 8
 0
###.###,#####



R_Sconti
R_Sconti
$$$$$$$$
 147
 118
Courier New
 8
 0
$$$$$$$$



R_Importo
R_Importo
##.###.###,###
 161
 118
Courier New
 8
 0
##.###.###,###


FINECAMPI

cliente
Spett.le
 110
 46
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
 59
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
 59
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
 59
Arial
 7
 0

 10
 20
1
 0
 0

righe
codice / descrizione
 10
 112
Arial
 7
 0

 140
 190
1
 0
 0

tUM
um
 94
 112
Arial
 7
 0

 0
 0
0
 0
 0

tQuantita
quantità
 100
 112
Arial
 7
 0

 0
 0
0
 0
 0

tPrezzo
prezzo
 123
 112
Arial
 7
 0

 0
 0
0
 0
 0

tSconti
sconti
 146
 112
Arial
 7
 0

 0
 0
0
 0
 0

tImporto
importo
 160
 112
Arial
 7
 0

 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
