ORDFOR






 112 
 250 
 5 
 0 

 0 







































FORNITORE
FORNITORE
$$$$$$$$
 112
 38
Courier New
 10
 0
$$$$$$$$
codice fornitore


ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 44
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 49
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



indirizzo
indirizzo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 54
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Localita
Localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 59
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



NAZIONE
NAZIONE
$$$$$$$$$$$$$$$$$$$$
 112
 64
Courier New
 10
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
 10
 0
$$$$$



Dt
Dt
$$$$$$$$
 40
 52
Courier New
 10
 0
$$$$$$$$
data


Pag
Pag
####
 80
 52
Courier New
 10
 0
####
pagina


Pagamento
Pagamento
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 66
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Banca
Banca
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 80
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Abi
Abi
$$$$$
 12
 88
Courier New
 10
 0
$$$$$



Cab
Cab
$$$$$
 30
 88
Courier New
 10
 0
$$$$$



Cin
Cin
$
 48
 88
Courier New
 10
 0
$



Agenzia
Agenzia
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 60
 80
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ContoBanca
ContoBanca
$$$$$$$$$$$$
 60
 88
Courier New
 10
 0
$$$$$$$$$$$$



NoteIntestazione
NoteIntestazione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 72
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note di testata


RIFERIM
RIFERIM
$$$$$$$$$$$$$$$$$$$$
 12
 96
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$



CHIAVE
CHIAVE
$$$$$$$$$$$$$$$$$$$$
 60
 96
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$



ATTENZ
ATTENZ
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 96
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



DATACONS
DATACONS
$$$$$$$$$$
 178
 104
Courier New
 10
 0
$$$$$$$$$$



PREVISTA
PREVISTA
$$$$$$$$$$
 178
 108
Courier New
 10
 0
$$$$$$$$$$



R_CodiceRiga
R_CodiceRiga
$$$$$$$$$$$$$$$
 12
 112
Courier New
 10
 0
$$$$$$$$$$$$$$$



R_Descrizione
R_Descrizione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 45
 112
Courier New
 10
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



R_UM
R_UM
$$$
 118
 112
Courier New
 10
 0
$$$



R_Quantita
R_Quantita
###.###,###
 126
 112
Courier New
 10
 0
###.###,###



R_Prezzo
R_Prezzo
#.###.###,###
 146
 112
Courier New
 10
 0
#.###.###,###



R_Sconti
R_Sconti
$$$$$$$$
 168
 112
Courier New
 10
 0
$$$$$$$$



R_DTCONS
R_DTCONS
$$$$$$$$
 184
 112
Courier New
 10
 0
$$$$$$$$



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
 34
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
Pagina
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

pagamento
Pagamento
 10
 61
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
 75
Arial
 7
 0

 18
 88
1
 0
 0

riferimenti
Riferimento / Chiave / Alla c.a. di
 10
 93
Arial
 7
 0

 8
 190
1
 0
 0

righe
Codice            Descrizione                              UM   Quantita      Prezzo   Sconti   Consegna
 10
 102
Arial
 7
 0

 150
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
FINECORNICI
FINEIMMAGINI
