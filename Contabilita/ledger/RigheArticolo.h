#pragma once
// The records of a journal entry as they are stored: a line of Movimenti and the header of Articoli, every column
// given, and the year's next entry number. The writers that post entries (documents, payments, advances, bank
// slips) all store them through these.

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
};

struct Testata {
    int Anno = 0;
    qint32 NumDoc = 0;
    QDate Dt;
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
};

void Scrive(Mdb& db, const Movimento& m);
void Scrive(Mdb& db, const Testata& t);
// The year's highest entry number plus one; only unique under the "ARTICOLI" lock.
qint32 NuovoNumeroArticolo(Globale& ge, Mdb& db, int anno);

} // namespace ledger
