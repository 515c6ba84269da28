COMM






 112 
 282 
 4 
 0 

 4 







































NumDoc
NumDoc
$$$$$$$$
 12
 52
Courier New
 10
-1
$$$$$$$$
numero commessa


Dt
Dt
$$$$$$$$$$
 42
 52
Courier New
 9
 0
$$$$$$$$$$
data


Stato
Stato
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 70
 52
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
stato


Dtstampa
Dtstampa
$$$$$$$$$$
 150
 52
Courier New
 9
 0
$$$$$$$$$$
data di stampa


Pag
Pag
$$$$
 188
 52
Courier New
 9
 0
####
pagina


RIFINT
RIFINT
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 60
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ns.riferimento


SNMOD
SNMOD
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 64
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
matricola/modello


DTCONS
DTCONS
$$$$$$$$$$
 12
 68
Courier New
 9
 0
$$$$$$$$$$
data consegna


RIFERIM
RIFERIM
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 72
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
riferimento cliente


Q
Q
##.###.###,###
 12
 76
Courier New
 9
 0
##.###.###,###
quantità


PREZZO
PREZZO
##.###.###,###
 42
 76
Courier New
 9
 0
##.###.###,###
prezzo


CLIENTE
CLIENTE
$$$$$$$$$$
 112
 60
Courier New
 9
 0
$$$$$$$$$$
cliente


ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 64
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 68
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



indirizzo
indirizzo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 72
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



Localita
Localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 76
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



DESCRINT
DESCRINT
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 82
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione interna


NOTE
NOTE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 112
 82
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note


DESCRFATT
DESCRFATT
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 94
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione in fattura


movimentazione
movimentazione
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 12
 104
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



R_POSI
R_POSI
$$$$$
 2
 112
Courier New
 7
 0
$$$$$



R_CodiceRiga
R_CodiceRiga
$$$$$$$$$$$$
 10
 112
Courier New
 7
 0
$$$$$$$$$$$$



R_DESCRIZIONE
R_DESCRIZIONE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 28.5
 112
Courier New
 6
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$



R_TIPO
R_TIPO
$$$$$$$$$
 113
 112
Courier New
 7
 0
$$$$$$$$$



R_UM
R_UM
$$$
 127
 112
Courier New
 7
 0
$$$



R_Quantita
R_Quantita
#######,####
 132
 112
Courier New
 7
 0
#######,####



R_Prezzo
R_Prezzo
###.###,#####
 152.5
 112
Courier New
 7
 0
###.###,#####



R_Importo
R_Importo
##.###.###,###
 173.5
 112
Courier New
 7
 0
##.###.###,###


FINECAMPI

commessa
Commessa n.  /  del  /  stato
 10
 47
Arial
 7
 0

 10
 130
1
 0
 0

stampa
stampata il  /  pag.
 145
 47
Arial
 7
 0

 10
 55
1
 0
 0

dati
dati della commessa
 10
 57
Arial
 7
 0

 45
 98
1
 0
 0

cliente
cliente
 110
 57
Arial
 7
 0

 23
 90
1
 0
 0

righe
pos. / codice / descrizione / tipo / um / quantità / prezzo / importo
 1
 108
Arial
 7
 0

 176
 198
1
 0
 0
FINECORNICI
FINEIMMAGINI
