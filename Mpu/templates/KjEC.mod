EC






 103 
 250 
 5 
 0 

 0 







































DTemiss
DTemiss
$$$$$$$$$$
 150
 50
Courier New
 9
 0
$$$$$$$$$$
data emissione


Pag
Pag
###,
 185
 50
Courier New
 9
 0
###,
pagina


Varie1
Varie1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 51
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
scritte di intestazione


CLIENTE
CLIENTE
$$$$$$$$$$
 105
 58
Courier New
 9
 0
$$$$$$$$$$
codice cliente


ragsoc1
ragsoc1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 63
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale


ragsoc2
ragsoc2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 68
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ragione sociale 2


indirizzo
indirizzo
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 73
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
indirizzo


Localita
Localita
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 105
 78
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
cap, localita e provincia


Varie2
Varie2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 70
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note di intestazione


GGritardo
GGritardo
$$$$$$$$$$
 184
 95
Courier New
 7
-1
$$$$$$$$$$
intestazione giorni di ritardo


R_Nfat
R_Nfat
######,
 1
 102
Courier New
 8
 0
######,
numero fattura


R_dtfat
R_dtfat
$$$$$$$$$$
 14
 102
Courier New
 8
 0
$$$$$$$$$$
data fattura


R_codpag
R_codpag
$$$$$$$$$$
 33
 102
Courier New
 8
 0
$$$$$$$$$$
codice pagamento


R_pagamento
R_pagamento
$$$$$$$$$$$$$$$$$$$$$$$$$$
 50
 102
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione pagamento


R_dtscad
R_dtscad
$$$$$$$$$$
 95
 102
Courier New
 8
 0
$$$$$$$$$$
data scadenza


R_importoscad
R_importoscad
###.###.###,###
 112
 102
Courier New
 8
 0
###.###.###,###
importo scadenza


R_importopagato
R_importopagato
###.###.###,###
 137.6
 102
Courier New
 8
 0
###.###.###,###
importo pagato


R_importo
R_importo
###.###.###,###
 163.2
 102
Courier New
 8
 0
###.###.###,###
importo residuo


R_ggRITARDO
R_ggRITARDO
#####,
 188.8
 102
Courier New
 8
 0
#####,
giorni di ritardo


totale
totale
###.###.###,###
 161
 256
Courier New
 9
-1
###.###.###,###
totale residuo


Varie3
Varie3
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 262
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
note finali


Varie4
Varie4
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 275
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
scritte finali

FINECAMPI

titolo
ESTRATTO CONTO
 0
 45
Courier New
 12
-1

 0
 0
0
 0
 0

l_data
data
 140
 50
Courier New
 9
 0

 0
 0
0
 0
 0

l_pag
pag.
 176
 50
Courier New
 9
 0

 0
 0
0
 0
 0

intestazione

 0
 93
Courier New
 0
 0

 7
 200
0.3
 0
 0

c_nfat
n.fatt.
 1
 95
Courier New
 7
-1

 0
 0
0
 0
 0

c_dtfat
data fatt.
 14
 95
Courier New
 7
-1

 0
 0
0
 0
 0

c_pag
pagamento
 33
 95
Courier New
 7
-1

 0
 0
0
 0
 0

c_dtscad
scadenza
 95
 95
Courier New
 7
-1

 0
 0
0
 0
 0

c_importo
importo
 125
 95
Courier New
 7
-1

 0
 0
0
 0
 0

c_pagato
pagato
 151
 95
Courier New
 7
-1

 0
 0
0
 0
 0

c_residuo
residuo
 171.5
 95
Courier New
 7
-1

 0
 0
0
 0
 0

righe

 0
 100
Courier New
 0
 0

 154
 200
0.1
 0
 0
FINECORNICI
FINEIMMAGINI
