#pragma once
// The headings of the pages of the VAT registers and of the general journal, printed in advance on blank paper:
// one page per page number, with the four heading lines, the year and the page number between two rules.

#include <QString>

class Globale;

namespace company {

struct IntestazioneRegistri {
    int daPagina = 0, aPagina = 0;
    int anno = 0;
    QString righe[4];
};

// The heading lines the company's settings give: name, address, VAT number, and the line the user types over.
IntestazioneRegistri intestazioneDitta(Globale& ge);

// Asks for the output, then prints one page per number from daPagina to aPagina (none when daPagina is above it).
void StampaIntestazioneRegistri(Globale& ge, const IntestazioneRegistri& d);

} // namespace company
