#pragma once
// The records of a journal entry as they are stored: a line of Movimenti and the header of Articoli, every column
// given, and the year's next entry number. Writers store them through the journal's gate (ledger/Scrittura.h); the
// free functions below are the gate's own, still called directly only by the writers not yet moved onto it.

#include "platform/Money.h"

#include <QDate>
#include <QString>

class Globale;
class Mdb;

namespace ledger {

struct Movimento {
    int Anno = 0;
    qint32 NumDoc = 0;
    qint32 Posi = 0;
    QString Causale;
    QString Descrizione;
    QString CFP;
    QString Conto;
    Money ImpoDare;
    Money ImpoAvere;
    QString CFPControp;
    QString ContoControp;
    int TIPORIGA = 0;
    QString CodIva;
    Money Imponibile;
    Money Iva;
    Money IvaInd;
    qint32 Commessa = 0;
    QString Categoria;
    bool DiversiControp = false;
};

struct Testata {
    int Anno = 0;
    qint32 NumDoc = 0;
    QDate Dt;
    QString Causale;
    QString Descrizione;
    QString Riva;
    qint32 NProt = 0;
    QString CFP;
    QString Conto;
    QString CfpA;
    QString ContoA;
    QDate DtFat;
    qint32 NFat = 0;
    bool Ep = false;
    QDate DtIncasso;
    QString Pagamento;
    int CREATOINAUTOMATICO = 0;
    bool Contr3000 = false;
    int TipoOp = 0;
    QString Programma;
    bool NVarAnPrec = false;
    qint32 ArticoloPagamento = 0;
    qint32 ArticoloOrigine = 0; // the VAT registration that wrote this entry beside itself
    bool Duplicabile = false;
    QString DescrArtDupl;
};

void Scrive(Mdb& db, const Movimento& m);
void Scrive(Mdb& db, const Testata& t);
// The year's highest entry number plus one; only unique under the "ARTICOLI" lock.
qint32 NuovoNumeroArticolo(Globale& ge, Mdb& db, int anno);

} // namespace ledger
