CONFRONTO






 53 
 280 
 4 
 0 

 0 







































DITTA
DITTA
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 .2
 5
Courier New
 11
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
ditta


ANNO
ANNO
$$$$
 158
 5
Courier New
 9
-1
$$$$
anno


DATASTAMPA
DATASTAMPA
$$$$$$$$$$$$$$
 158
 10
Courier New
 9
 0
$$$$$$$$$$$$$$
data stampa


Pag
Pag
$$$$
 158
 15
Courier New
 9
 0
$$$$
pagina


DAMASTRO
DAMASTRO
$$$$$$$$$$
 75
 40
Courier New
 9
 0
$$$$$$$$$$
dal mastro


AAMASTRO
AAMASTRO
$$$$$$$$$$
 115
 40
Courier New
 9
 0
$$$$$$$$$$
al mastro


titolo1
titolo1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 3
 30
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
periodo A


titolo2
titolo2
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 3
 35
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
periodo B


NOTE1
NOTE1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
 100
 30
Courier New
 9
-1
$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$
nota aperture


NOTE2
NOTE2
$$$$$$$$$$$$$$$$$$$$$$$$$$
 100
 35
Courier New
 9
 0
$$$$$$$$$$$$$$$$$$$$$$$$$$
legenda rettifiche


R_conto
R_conto
$$$$$$$$$$
 .2
 53
Courier New
 7
 0
$$$$$$$$$$
codice


R_descrizione
R_descrizione
$$$$$$$$$$$$$$$$$$$$$$$$
 15
 53
Courier New
 7
 0
$$$$$$$$$$$$$$$$$$$$$$$$
descrizione conto


R_descrmastro
R_descrmastro
$$$$$$$$$$$$$$$$$$$$$$$$
 15
 53
Courier New
 7
-1
$$$$$$$$$$$$$$$$$$$$$$$$
descrizione mastro


R_DARE
R_DARE
##.###.###,###
 51
 53
Courier New
 7
 0
##.###.###,###
costi periodo A


R_AVERE
R_AVERE
##.###.###,###
 72
 53
Courier New
 7
 0
##.###.###,###
ricavi periodo A


R_DAREap
R_DAREap
##.###.###,###
 94
 53
Courier New
 7
 0
##.###.###,###
costi periodo B


R_AVEREap
R_AVEREap
##.###.###,###
 115
 53
Courier New
 7
 0
##.###.###,###
ricavi periodo B


R_DIFF
R_DIFF
##.###.###,###
 137
 53
Courier New
 7
-1
##.###.###,###
differenza


R_PERC
R_PERC
######,###
 160
 53
Courier New
 7
 0
######,###
percentuale di scostamento

FINECAMPI

l_anno
Anno
 132
 5
Courier New
 9
 0

 0
 0
0
 0
 0

l_data
Data stampa
 132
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
Pag.
 132
 15
Courier New
 9
 0

 0
 0
0
 0
 0

l_damastro
da mastro
 55
 40
Courier New
 9
 0

 0
 0
0
 0
 0

l_aamastro
a mastro
 96
 40
Courier New
 9
 0

 0
 0
0
 0
 0

titolo

 0
 25
Courier New
 0
 0

 19
 182
1.1
 0
 0

l_titolo
CONFRONTO COSTI E RICAVI
 3
 25.5
Courier New
 10
-1

 0
 0
0
 0
 0

colonne

 0
 45
Courier New
 0
 0

 5
 182
1.1
 0
 0

col_codice
Codice
 1
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_descr
Descrizione
 15
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_ca
costi A
 61
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_ra
ricavi A
 81
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_cb
costi B
 104
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_rb
ricavi B
 124
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_diff
differenza
 142
 46
Courier New
 7
-1

 0
 0
0
 0
 0

col_perc
% scost.
 162
 46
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
