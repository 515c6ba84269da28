#pragma once
// The rules of a document type, without any window: the checks a type must pass before it is saved (each refusal
// and each warning with the user's text, in the order they are met), what may change once documents of the type
// exist, and the predefined type "EI" that stays as it is shipped. The save and the deletion run under the table's
// lock in one transaction (windows::RegoleCodici).

#include "Contabilita/items/DocumentiProdotto.h"
#include "Contabilita/windows/RegoleCodici.h"

#include <QStringList>

namespace doctypes {

using windows::Esito;
using windows::Rifiuto;
using windows::Scheda;

class RegoleTipiDocumento final : public windows::RegoleCodici {
public:
    RegoleTipiDocumento(Globale& ge, Mdb& db);

    // The five kinds, in the order the kind list offers them.
    static const QStringList& Tipi();
    // The printed title a type of that kind gets when none is typed ("" for MOVIMENTO).
    static QString TitoloPredefinito(const QString& tipoStampa);

    struct Verifica {
        QStringList avvisi; // shown in turn before the refusal, if any
        Esito rifiuto;
        QString campo;               // the field that takes the focus after the refusal
        bool schedaGenerale = false; // the refusal sends the user back to the general tab
        bool chiediCopie = false;    // no copies to print: the user must agree
    };
    // The checks of the typed values alone, stopping at the first refusal.
    Verifica verifica(const Scheda& digitata);

    bool solaLettura(const QString& codice) const override;
    Esito eliminabile(const Scheda& memorizzata) override;

protected:
    Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaEliminazione(const Scheda& memorizzata) override;

private:
    QString caricoScarico(const QString& causale);
};

// The mail text file `nome` of a type, to be handed to the desktop's editor: confined to the company folder as an
// item's documents are to theirs, and only a plain text file that is no link, so that the stored name opens nothing
// else. A full path into the company folder (typed, not yet saved) counts as the name inside it.
items::FileDaAprire FileTestoEmail(const QString& dirDitta, const QString& nome);

} // namespace doctypes
