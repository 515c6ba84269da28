#pragma once
// The chart of accounts as the account look-up window shows it, without the window: each ledger group in code order
// followed by its accounts (codes starting with the group's code and a point), and the text search over the nodes.

#include <QString>
#include <vector>

class Mdb;

namespace ledger {

struct NodoConto {
    QString codice;
    QString testo;       // code, a blank, the description, and the summary mark of a customers/suppliers account
    bool mastro = false; // a ledger group node
    bool patrimoniale = false;
    QString cfp;    // accounts only
    int padre = -1; // index of the group node; -1 for a group
};

class AlberoConti {
public:
    static std::vector<NodoConto> carica(Mdb& db);
    // The first node after `dopo` (-1: from the top) whose text contains `testo`, without regard to case; -1 none.
    static int cerca(const std::vector<NodoConto>& nodi, const QString& testo, int dopo);
    // The index of the account node with that code; -1 none.
    static int conto(const std::vector<NodoConto>& nodi, const QString& codice);
    static QString msgRiepilogativo();
    static QString msgFineElenco(const QString& testo);
};

} // namespace ledger
