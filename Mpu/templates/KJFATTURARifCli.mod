FATTURA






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



PartitaIva
PartitaIva
$$$$$$$$$$$$$$$$
 12
 72
Courier New
 9
 0
$$$$$$$$$$$$$$$$
partita iva


CodFisc
CodFisc
$$$$$$$$$$$$$$$$
 50
 72
Courier New
 9
 0
$$$$$$$$$$$$$$$$
codice fiscale


Pagamento
Pagamento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 80
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
pagamento


Banca
Banca
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 88
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
banca d'appoggio


Agenzia
Agenzia
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 92
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



CinInt
CinInt
$$$$
 12
 96
Courier New
 9
 0
$$$$



Cin
Cin
$
 20
 96
Courier New
 9
 0
$



Abi
Abi
$$$$$
 24
 96
Courier New
 9
 0
$$$$$



Cab
Cab
$$$$$
 36
 96
Courier New
 9
 0
$$$$$



ContoBanca
ContoBanca
$$$$$$$$$$$$
 48
 96
Courier New
 9
 0
$$$$$$$$$$$$



BIC
BIC
$$$$$$$$$$$$$$$$
 76
 96
Courier New
 9
 0
$$$$$$$$$$$$$$$$



CodForn
CodForn
$$$$$$$$$$$$$$$$
 12
 100
Courier New
 9
 0
$$$$$$$$$$$$$$$$
nostro codice presso il cliente


ragsoc1SD
ragsoc1SD
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 86
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
invio documenti


ragsoc2SD
ragsoc2SD
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 90
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



indirizzoSD
indirizzoSD
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 94
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



LocalitaSD
LocalitaSD
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 98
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
$$$$$$$$$$$$$$$$$$$$$$$$$$
 50
 118
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$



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
totale imponibile


TotIva
TotIva
##.###.###,###
 130
 264
Courier New
 9
 0
##.###.###,###
totale iva


TotaleFattura
TotaleFattura
##.###.###,###
 130
 270
Courier New
 9
-1
##.###.###,###
totale documento


scadpag
scadpag
$$$$$$$$$$$$$$$$$$$$
 12
 276
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



descrscadpag1
descrscadpag1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 280
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie1
Varie1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 284
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie2
Varie2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 104
 284
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie3
Varie3
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 287
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie4
Varie4
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 104
 287
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



SCRITTA1
SCRITTA1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 290
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
scritta 1 del tipo documento


SCRITTA2
SCRITTA2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 104
 290
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
scritta 2 del tipo documento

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
totale fattura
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
