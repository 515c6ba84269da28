ORDCLI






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



ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 56
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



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



NAZIONE
NAZIONE
$$$$$$$$$$$$$$$$$$$$
 112
 76
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



ORDINEOFFERTA
ORDINEOFFERTA
$$$$$$$$$$$$$$$$$$$$
 12
 50
Arial
 14
-1
$$$$$$$$$$$$$$$$$$$$
ordine o offerta


NumDoc
NumDoc
$$$$$$$$$$$$
 12
 64
Courier New
 9
 0
$$$$$$$$$$$$



Dt
Dt
$$$$$$$$$$
 40
 64
Courier New
 9
 0
$$$$$$$$$$



Pag
Pag
####
 80
 64
Courier New
 9
 0
####



Pagamento
Pagamento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 78
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Banca
Banca
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 92
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Agenzia
Agenzia
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 96
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



CinInt
CinInt
$$$$
 12
 100
Courier New
 9
 0
$$$$
cin internazionale


Cin
Cin
$
 21
 100
Courier New
 9
 0
$



Abi
Abi
$$$$$
 28
 100
Courier New
 9
 0
$$$$$



Cab
Cab
$$$$$
 40
 100
Courier New
 9
 0
$$$$$



ContoBanca
ContoBanca
$$$$$$$$$$$$
 52
 100
Courier New
 9
 0
$$$$$$$$$$$$



Agente
Agente
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 104
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ATTENZ
ATTENZ
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 82
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
all'attenzione di


RIFERIM
RIFERIM
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 88
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
riferimento


NoteIntestazione
NoteIntestazione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 93
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note di testata


DATACONS
DATACONS
$$$$$$$$$$
 179
 112.4
Courier New
 7
 0
$$$$$$$$$$
consegna


PREVISTA
PREVISTA
$$$$$$$$$$
 179
 115
Courier New
 7
 0
$$$$$$$$$$



R_CodiceRiga
R_CodiceRiga
$$$$$$$$$$$
 11
 118
Courier New
 8
 0
$$$$$$$$$$$



R_CodPrCli
R_CodPrCli
$$$$$$$$$$$
 30
 118
Courier New
 8
 0
$$$$$$$$$$$
codice prodotto del cliente


R_Descrizione
R_Descrizione
$$$$$$$$$$$$$$$$$$
 50
 118
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$



R_UM
R_UM
$$$
 82
 118
Courier New
 8
 0
$$$



R_Quantita
R_Quantita
########,####
 88
 118
Courier New
 8
 0
########,####



R_Prezzo
R_Prezzo
###.###,#####
 111
 118
Courier New
 8
 0
###.###,#####



R_Sconti
R_Sconti
$$$$$$$$
 134
 118
Courier New
 8
 0
$$$$$$$$



R_Importo
R_Importo
##.###.###,###
 148
 118
Courier New
 8
 0
##.###.###,###



R_CodIva
R_CodIva
$$$
 174
 118
Courier New
 8
 0
$$$



R_DTCONS
R_DTCONS
$$$$$$$$$$
 180
 118
Courier New
 8
 0
$$$$$$$$$$



Z1_Imponibile
Z1_Imponibile
##.###.###,###
 12
 258
Courier New
 9
 0
##.###.###,###



Z1_CodIva
Z1_CodIva
$$$
 44
 258
Courier New
 9
 0
$$$



Z1_Aliquota
Z1_Aliquota
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 52
 258
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Z1_ImportoIva
Z1_ImportoIva
##.###.###,###
 99
 258
Courier New
 9
 0
##.###.###,###



Z2_Imponibile
Z2_Imponibile
##.###.###,###
 12
 262
Courier New
 9
 0
##.###.###,###



Z2_CodIva
Z2_CodIva
$$$
 44
 262
Courier New
 9
 0
$$$



Z2_Aliquota
Z2_Aliquota
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 52
 262
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Z2_ImportoIva
Z2_ImportoIva
##.###.###,###
 99
 262
Courier New
 9
 0
##.###.###,###



Z3_Imponibile
Z3_Imponibile
##.###.###,###
 12
 266
Courier New
 9
 0
##.###.###,###



Z3_CodIva
Z3_CodIva
$$$
 44
 266
Courier New
 9
 0
$$$



Z3_Aliquota
Z3_Aliquota
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 52
 266
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Z3_ImportoIva
Z3_ImportoIva
##.###.###,###
 99
 266
Courier New
 9
 0
##.###.###,###



Z4_Imponibile
Z4_Imponibile
##.###.###,###
 12
 270
Courier New
 9
 0
##.###.###,###



Z4_CodIva
Z4_CodIva
$$$
 44
 270
Courier New
 9
 0
$$$



Z4_Aliquota
Z4_Aliquota
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 52
 270
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Z4_ImportoIva
Z4_ImportoIva
##.###.###,###
 99
 270
Courier New
 9
 0
##.###.###,###



TotImponibile
TotImponibile
##.###.###,###
 130
 258
Courier New
 9
 0
##.###.###,###



TotIva
TotIva
##.###.###,###
 130
 264
Courier New
 9
 0
##.###.###,###



TotaleFattura
TotaleFattura
##.###.###,###
 130
 270
Courier New
 9
-1
##.###.###,###
totale ordine


Consegna
Consegna
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 276
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



NoteFinali
NoteFinali
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 282
Courier New
 9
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
codice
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

tCodPrCli
vs. codice
 29
 112
Arial
 7
 0

 0
 0
0
 0
 0

tUM
um
 81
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
 87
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
 110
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
 133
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
 147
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
 173
 112
Arial
 7
 0

 0
 0
0
 0
 0

tZImponibile
imponibile
 11
 254
Arial
 7
 0

 0
 0
0
 0
 0

tZCodIva
codice
 43
 254
Arial
 7
 0

 0
 0
0
 0
 0

tZAliquota
aliquota
 51
 254
Arial
 7
 0

 0
 0
0
 0
 0

tZImportoIva
imposta
 98
 254
Arial
 7
 0

 0
 0
0
 0
 0

tTotImponibile
totale imponibile
 157.67168
 258
Arial
 7
 0

 0
 0
0
 0
 0

tTotIva
totale iva
 157.67168
 264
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

tDescrizione
descrizione
 49
 112
Arial
 7
 0
descrizione
 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
