/*
 * Flattens the two-level chart into one vector: carica reads the groups and runs a second query
 * per group, so a group's accounts directly follow it and point back to it by index. cerca and
 * conto scan that vector in order and return positions, which hold good just for the vector they
 * were given.
 */
#include "Contabilita/ledger/AlberoConti.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"

namespace ledger {

std::vector<NodoConto> AlberoConti::carica(Mdb& db) {
    std::vector<NodoConto> nodi;
    auto mastri = db.OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione, PatrEcon FROM Mastri ORDER BY Cod"), true);
    for (; !mastri->Eof(); mastri->MoveNext()) {
        NodoConto m;
        m.codice = mastri->value(QStringLiteral("Cod")).toString();
        m.testo = m.codice + u' ' + mastri->value(QStringLiteral("Descrizione")).toString();
        m.mastro = true;
        m.patrimoniale = mastri->value(QStringLiteral("PatrEcon")).toBool();
        // Taken before the push, so it is the index the group is about to receive: with 5 nodes
        // present, the group lands at 5.
        const int padre = static_cast<int>(nodi.size());
        nodi.push_back(m);
        // The group's code is a bound value: wildcard characters in it are plain text.
        const QString prefisso = m.codice + u'.';
        // For group "10" the prefix is "10.", three characters long, so "10.01" matches and
        // "100.1" does not.
        auto conti = db.OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione, CFP FROM Conti WHERE substr(Cod, 1, ?) "
                                                     "= ? COLLATE NOCASE ORDER BY Cod"),
                                      {prefisso.size(), prefisso}, true);
        for (; !conti->Eof(); conti->MoveNext()) {
            NodoConto c;
            c.codice = conti->value(QStringLiteral("Cod")).toString();
            // Capitals here let the comparison with the side letters below succeed for a stored
            // "c" or "f".
            c.cfp = conti->value(QStringLiteral("CFP")).toString().toUpper();
            c.testo = c.codice + u' ' + conti->value(QStringLiteral("Descrizione")).toString();
            if (c.cfp == ledger::kLatoCliente)
                c.testo += QStringLiteral(" (riepilogativo Clienti)");
            else if (c.cfp == ledger::kLatoFornitore)
                c.testo += QStringLiteral(" (riepilogativo Fornitori)");
            // The account row has no such flag of its own in this query; it takes the group's.
            c.patrimoniale = m.patrimoniale;
            c.padre = padre;
            nodi.push_back(c);
        }
        conti->mClose();
    }
    mastri->mClose();
    return nodi;
}

int AlberoConti::cerca(const std::vector<NodoConto>& nodi, const QString& testo, int dopo) {
    // Passing the last hit continues after it; an empty text matches the first node visited.
    for (int i = std::max(dopo + 1, 0); i < static_cast<int>(nodi.size()); ++i)
        if (nodi[i].testo.contains(testo, Qt::CaseInsensitive))
            return i;
    return -1;
}

int AlberoConti::conto(const std::vector<NodoConto>& nodi, const QString& codice) {
    for (int i = 0; i < static_cast<int>(nodi.size()); ++i)
        if (!nodi[i].mastro && nodi[i].codice.compare(codice, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString AlberoConti::msgRiepilogativo() {
    return QStringLiteral("Non si può selezionare un conto riepilogativo clienti o fornitori");
}

QString AlberoConti::msgFineElenco(const QString& testo) {
    return QStringLiteral("cerca testo ") + testo + QStringLiteral(":  raggiunta la fine dell'elenco");
}

} // namespace ledger
