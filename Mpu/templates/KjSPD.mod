SPD






 56 
 255 
 5 
 0 

 0 







































DITTA
DITTA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 10
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ditta


ANNO
ANNO
####,
 120
 10
Courier New
 9
 0
####,
anno


DATASTAMPA
DATASTAMPA
$$$$$$$$$$
 150
 10
Courier New
 9
 0
$$$$$$$$$$
data stampa


Pag
Pag
###,
 185
 10
Courier New
 9
 0
###,
pagina


DESCRIZIONE0
DESCRIZIONE0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 43
 16
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
periodo


DESCRIZIONE1
DESCRIZIONE1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 23
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
clienti o fornitori e codici


DESCRIZIONE2
DESCRIZIONE2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 100
 23
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
agente


DESCRIZIONE3
DESCRIZIONE3
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 29
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
codici pagamento


AnchePagate
AnchePagate
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 35
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
nota sulle scadenze pagate


R_NUM
R_NUM
######,
 .2
 55
Courier New
 8
 0
######,
numero scadenza


R_DT
R_DT
$$$$$$$$$$
 12
 55
Courier New
 8
 0
$$$$$$$$$$
data scadenza


R_DESCRIZIONE
R_DESCRIZIONE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 30
 55
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
conto e ragione sociale, descrizione scadenza


R_NFAT
R_NFAT
######,
 90
 55
Courier New
 8
 0
######,
numero fattura


R_DTFAT
R_DTFAT
$$$$$$$$$$
 103
 55
Courier New
 8
 0
$$$$$$$$$$
data fattura


R_pagamento
R_pagamento
$$$$
 121
 55
Courier New
 8
 0
$$$$
codice pagamento


R_IMPORTORB
R_IMPORTORB
###.###.###,###
 129
 55
Courier New
 8
 0
###.###.###,###
importo Ri.Ba.


R_IMPORTOALTRI
R_IMPORTOALTRI
###.###.###,###
 155
 55
Courier New
 8
 0
###.###.###,###
importo altri tipi


R_PAGATA
R_PAGATA
$
 180.6
 55
Courier New
 8
-1
$
segno scadenza pagata


R_TIPO
R_TIPO
$$
 183
 55
Courier New
 8
 0
$$
tipo


R_STATO
R_STATO
$$
 187
 55
Courier New
 8
 0
$$
stato


R_DESCRIZIONE1
R_DESCRIZIONE1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 30
 55
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
rata e pagamento


TOTALERB
TOTALERB
###.###.###,###
 129
 262
Courier New
 8
-1
###.###.###,###
totale Ri.Ba.


TOTALEALTRI
TOTALEALTRI
###.###.###,###
 155
 262
Courier New
 8
-1
###.###.###,###
totale altri tipi

FINECAMPI

l_anno
anno
 110
 10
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
 10
Courier New
 9
 0

 0
 0
0
 0
 0

titolo
SCADENZE PER DATA
 0
 16
Courier New
 11
-1

 0
 0
0
 0
 0

intestazione

 0
 39
Courier New
 0
 0

 7
 191
0.3
 0
 0

c_num
num.
 1
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_dt
data scad.
 12
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_descr
cliente/fornitore - descrizione
 30
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_nfat
n.fatt.
 90
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_dtfat
dt.fatt.
 103
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_pag
pag.
 121
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_rb
importo R.B.
 135
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_altri
importo altri
 160
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_tipo
ti
 183
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_stato
st
 187
 41
Courier New
 7
-1

 0
 0
0
 0
 0

l_totali
totali
 105
 262
Courier New
 8
-1

 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
