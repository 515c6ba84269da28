SCONTRINOSCARICO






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



indirizzo
indirizzo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 66
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Localita
Localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 71
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



nazione
nazione
$$$$$$$$$$$$$$$$$$$$
 112
 76
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



telefono1
telefono1
$$$$$$$$$$$$$$$$$$$$
 112
 81
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
telefono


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



R_CodIva
R_CodIva
$$$
 187
 118
Courier New
 8
 0
$$$



SCRITTA1
SCRITTA1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 258
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



SCRITTA2
SCRITTA2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 262
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



TotaleFattura
TotaleFattura
##.###.###,###
 130
 270
Courier New
 9
-1
##.###.###,###
totale


Varie1
Varie1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 287
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie2
Varie2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 104
 287
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie3
Varie3
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 290
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie4
Varie4
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 104
 290
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$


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

tCodIva
iva
 186
 112
Arial
 7
 0

 0
 0
0
 0
 0

tTotaleFattura
totale documento
 157.67168
 270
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
