SPC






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


CONTO
CONTO
$$$$$$$$$$
 .2
 22
Courier New
 10
-1
$$$$$$$$$$
codice conto


DESCRIZIONECONTO
DESCRIZIONECONTO
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 22
 22
Courier New
 10
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione conto


DADT
DADT
$$$$$$$$$$
 25
 29
Courier New
 9
 0
$$$$$$$$$$
dalla data


AADT
AADT
$$$$$$$$$$
 55
 29
Courier New
 9
 0
$$$$$$$$$$
alla data


DApagamento
DApagamento
$$$$
 131.5
 29
Courier New
 9
 0
$$$$
dal pagamento


Apagamento
Apagamento
$$$$
 150
 29
Courier New
 9
 0
$$$$
al pagamento


ANCHEPAGATE
ANCHEPAGATE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 35
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
nota sulle scadenze pagate


TOTALIPREC
TOTALIPREC
$$$$$$$$$$$$$$$$$$$$
 60
 48
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$
scritta periodo precedente


importoPREC
importoPREC
###.###.###,###
 150
 48
Courier New
 8
-1
###.###.###,###
importo periodo precedente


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
 13
 55
Courier New
 8
 0
$$$$$$$$$$
data scadenza


R_NFAT
R_NFAT
######,
 31
 55
Courier New
 8
 0
######,
numero fattura


R_DTFAT
R_DTFAT
$$$$$$$$$$
 44
 55
Courier New
 8
 0
$$$$$$$$$$
data fattura


R_NPROT
R_NPROT
######,
 62
 55
Courier New
 8
 0
######,
protocollo


R_DESCRIZIONE
R_DESCRIZIONE
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 75
 55
Courier New
 8
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
descrizione scadenza


R_PAGATA
R_PAGATA
$
 146
 55
Courier New
 8
-1
$
segno scadenza pagata


R_IMPORTO
R_IMPORTO
###.###.###,###
 150
 55
Courier New
 8
 0
###.###.###,###
importo


R_TIPO
R_TIPO
$$
 177
 55
Courier New
 8
 0
$$
tipo


R_STATO
R_STATO
$$
 186
 55
Courier New
 8
 0
$$
stato


R_DESCRIZIONE1
R_DESCRIZIONE1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 13
 55
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
rata e pagamento


TOTALIP
TOTALIP
$$$$$$$$$$$$$$$$$$$$
 60
 262
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$
scritta totale periodo


TOTALEPERIODO
TOTALEPERIODO
###.###.###,###
 150
 262
Courier New
 9
-1
###.###.###,###
totale periodo


TOTALIAL
TOTALIAL
$$$$$$$$$$$$$$$$$$$$
 60
 268
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$
scritta totale al


TOTALEAL
TOTALEAL
###.###.###,###
 150
 268
Courier New
 9
-1
###.###.###,###
totale alla data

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
SCADENZE PER CLIENTE/FORNITORE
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

l_dal
dal
 17
 29
Courier New
 9
 0

 0
 0
0
 0
 0

l_al
al
 48
 29
Courier New
 9
 0

 0
 0
0
 0
 0

l_pagam
cod.pagam. da
 105
 29
Courier New
 9
 0

 0
 0
0
 0
 0

l_a
a
 145
 29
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
 39
Courier New
 0
 0

 7
 196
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
 13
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
 31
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
 44
 41
Courier New
 7
-1

 0
 0
0
 0
 0

c_nprot
n.prot.
 62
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
descrizione scadenza
 75
 41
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
tipo
 177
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
stato
 186
 41
Courier New
 7
-1

 0
 0
0
 0
 0
FINECORNICI
FINEIMMAGINI
