#pragma once
// The printed slip that goes with a bank file: heading, one block per due date written, the total of what was
// written, the closing lines of a final slip with its ledger entry, and the listing of the file record by record.
// With "Stampo Record" the field listing of each record comes out between the slip's own lines.

#include "Contabilita/bankfiles/FileCbi.h"
#include "Contabilita/bankfiles/RegoleDistinta.h"

#include <QString>

class Mpu;

namespace bankfiles {

// What the heading needs beyond the slip itself.
struct IntestazioneDistinta {
    TipoDistinta Tipo = TipoDistinta::Riba;
    int Numero = 0;
    QString Telefono;        // the company's
    QString AgenziaBanca;    // the presenting bank's branch
    QString CausaleBonifici; // transfers: the causal as the list shows it
};

// Heading, blocks and total on an opened job.
void StampaDistinta(Mpu& st, const cbi::DistintaCbi& d, const cbi::RecordCbi& r, const IntestazioneDistinta& i);
// The three closing lines of a final slip whose ledger entry is `articolo`.
void StampaChiusura(Mpu& st, TipoDistinta tipo, qint32 articolo, const QString& file);
// The file as it was written, a record a line under a 120-column ruler, headed by `nome` (the file's own path when
// empty). False, with `errore` set, when it cannot be read; nothing is printed then.
bool StampaFile(Mpu& st, const QString& file, QString& errore, const QString& nome = {});

} // namespace bankfiles
