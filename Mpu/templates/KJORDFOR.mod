ORDFOR






 118 
 250 
 5 
 0 

 0 







































FORNITORE
FORNITORE
$$$$$$$$
 112
 50
Courier New
 10
 0
$$$$$$$$
codice fornitore


ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 56
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 61
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



indirizzo
indirizzo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 66
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Localita
Localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 71
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



NAZIONE
NAZIONE
$$$$$$$$$$$$$$$$$$$$
 112
 76
Courier New
 10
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
 10
 0
$$$$$$$$$$
data


Pag
Pag
####
 80
 64
Courier New
 10
 0
####
pagina


Pagamento
Pagamento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 78
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Banca
Banca
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 92
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Abi
Abi
$$$$$
 25
 99
Courier New
 10
 0
$$$$$



Cab
Cab
$$$$$
 37
 99
Courier New
 10
 0
$$$$$



CinInt
CinInt
$$$$
 12
 99
Courier New
 10
 0
$$$$
cin internazionale


Cin
Cin
$
 21.5
 99
Courier New
 10
 0
$



Agenzia
Agenzia
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 96
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ContoBanca
ContoBanca
$$$$$$$$$$$$
 49
 99
Courier New
 10
 0
$$$$$$$$$$$$



NoteIntestazione
NoteIntestazione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 111
 84
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note di testata


RIFERIM
RIFERIM
$$$$$$$$$$$$$$$$$$$$
 12
 107.5
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$



CHIAVE
CHIAVE
$$$$$$$$$$$$$$$$$$$$
 60
 107.5
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$



ATTENZ
ATTENZ
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 107.5
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



DATACONS
DATACONS
$$$$$$$$$$
 179
 112.4
Courier New
 7
 0
$$$$$$$$$$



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



R_Descrizione
R_Descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 30
 118
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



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



R_DTCONS
R_DTCONS
$$$$$$$$$$
 180
 118
Courier New
 8
 0
$$$$$$$$$$



TotaleFattura
TotaleFattura
###.###.###,###
 160
 258
Courier New
 10
-1
###.###.###,###
totale ordine


Consegna
Consegna
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 258
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



NoteFinali
NoteFinali
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 270
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$


FINECAMPI

fornitore
Spett.le
 110
 46
Arial
 7
 0

 36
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
Pagina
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

pagamento
Pagamento
 10
 73
Arial
 7
 0

 10
 88
1
 0
 0

banca
Banca d'appoggio
 10
 87
Arial
 7
 0

 17
 88
1
 0
 0

riferimenti
Riferimento / Chiave / Alla c.a. di
 10
 104
Arial
 7
 0

 8
 190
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
1.2
 0
 0

totale
Totale
 150
 254
Arial
 7
 0

 10
 50
1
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
FINECORNICI
FINEIMMAGINI
