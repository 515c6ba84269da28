ORDCLI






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



ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 44
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 49
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



indirizzo
indirizzo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 54
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Localita
Localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 59
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



NAZIONE
NAZIONE
$$$$$$$$$$$$$$$$$$$$
 112
 64
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



ORDINEOFFERTA
ORDINEOFFERTA
$$$$$$$$$$$$$$$$$$$$
 12
 38
Arial
 14
-1
$$$$$$$$$$$$$$$$$$$$
ordine o offerta


NumDoc
NumDoc
$$$$$
 12
 52
Courier New
 9
 0
$$$$$



Dt
Dt
$$$$$$$$
 40
 52
Courier New
 9
 0
$$$$$$$$



Pag
Pag
####
 80
 52
Courier New
 9
 0
####



Pagamento
Pagamento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 66
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Banca
Banca
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 80
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Agenzia
Agenzia
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 84
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Cin
Cin
$
 12
 88
Courier New
 9
 0
$



Abi
Abi
$$$$$
 16
 88
Courier New
 9
 0
$$$$$



Cab
Cab
$$$$$
 28
 88
Courier New
 9
 0
$$$$$



ContoBanca
ContoBanca
$$$$$$$$$$$$
 40
 88
Courier New
 9
 0
$$$$$$$$$$$$



Agente
Agente
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 92
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ATTENZ
ATTENZ
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 70
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
all'attenzione di


RIFERIM
RIFERIM
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 76
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
riferimento


DATACONS
DATACONS
$$$$$$$$$$$$$$$$$$$$
 112
 82
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
consegna


PREVISTA
PREVISTA
$$$$$$$$$$$$$$$$$$$$
 112
 86
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



R_CodiceRiga
R_CodiceRiga
$$$$$$$$$$$
 12
 112
Courier New
 9
 0
$$$$$$$$$$$



R_CodPrCli
R_CodPrCli
$$$$$$$$$$$
 36
 112
Courier New
 9
 0
$$$$$$$$$$$
codice prodotto del cliente


R_Descrizione
R_Descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 60
 112
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$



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



R_CodIva
R_CodIva
$$$
 194
 112
Courier New
 9
 0
$$$



R_DTCONS
R_DTCONS
$$$$$$$$
 200
 112
Courier New
 9
 0
$$$$$$$$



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
$$$$$$$$$$$$$$$$$$$$
 52
 258
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



Z1_ImportoIva
Z1_ImportoIva
##.###.###,###
 96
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
$$$$$$$$$$$$$$$$$$$$
 52
 262
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



Z2_ImportoIva
Z2_ImportoIva
##.###.###,###
 96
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
$$$$$$$$$$$$$$$$$$$$
 52
 266
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



Z3_ImportoIva
Z3_ImportoIva
##.###.###,###
 96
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
$$$$$$$$$$$$$$$$$$$$
 52
 270
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$



Z4_ImportoIva
Z4_ImportoIva
##.###.###,###
 96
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
