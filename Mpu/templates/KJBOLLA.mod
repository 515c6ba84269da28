BOLLA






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


CodDest
CodDest
$$$$$$$$$$
 112
 89.5
Courier New
 9
 0
$$$$$$$$$$
codice destinazione


RagSoc1Dest
RagSoc1Dest
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 93
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
destinazione merce


ragsoc2Dest
ragsoc2Dest
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 96.5
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



indirizzodest
indirizzodest
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 100
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



LocalitaDest
LocalitaDest
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 103.5
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



CausaleTrasporto
CausaleTrasporto
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 108
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
causale del trasporto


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



Trasporto
Trasporto
$$$$$$$$$$$$$$$$$$$$
 12
 254
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
trasporto a cura


DataOraMD
DataOraMD
$$$$$$$$$$$$$$$$
 60
 254
Courier New
 9
 0
$$$$$$$$$$$$$$$$
data e ora ritiro


Vettore1
Vettore1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 259
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
vettore


Vettore2
Vettore2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 263
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Vettore3
Vettore3
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 267
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Vettore4
Vettore4
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 271
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



DataOraV
DataOraV
$$$$$$$$$$$$$$$$
 112
 259
Courier New
 9
 0
$$$$$$$$$$$$$$$$
data e ora ritiro vettore


Aspetto
Aspetto
$$$$$$$$$$$$$$$$$$$$
 112
 264
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
aspetto dei beni


Colli
Colli
#####
 160
 264
Courier New
 9
 0
#####
colli


Peso
Peso
$$$$$$$$$$
 176
 264
Courier New
 9
 0
$$$$$$$$$$
peso


Porto
Porto
$$$$$$$$$$$$$$$$$$$$
 112
 269
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$
porto


CopiaMDV
CopiaMDV
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 274
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie1
Varie1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 282
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Varie2
Varie2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 286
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

destinazione
Destinazione merce
 110
 86
Arial
 7
 0

 26
 90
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
FINECORNICI
FINEIMMAGINI
