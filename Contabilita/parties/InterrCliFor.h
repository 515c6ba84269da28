#pragma once
// The history window of a customer or supplier (InterrCliFor, "Cerca movimenti e documenti per cliente o
// fornitore"): one tree of what the company holds for the party (StoricoCliFor). A double click on an entry runs the
// matching report for the party. Only reads.

#include "Globale/FinestraFiglia.h"

#include <functional>
#include <memory>

class Mdb;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;
class Rt;

namespace parties {

class InterrCliFor final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit InterrCliFor(Globale& ge, QWidget* parent = nullptr);
    ~InterrCliFor() override;

    // Rebuilds the tree for the side in CFP and the code in CliFor.
    Q_INVOKABLE void Cerca();
    void TV1_DblClick();

    QTreeWidget* TV1() const { return tv1_; }
    // The key of the node's image: "documento" an entry, "piena" a branch with entries, "vuota" one without.
    static QString immagine(const QTreeWidgetItem* nodo);
    static QString chiave(const QTreeWidgetItem* nodo);

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void CFP_Trovato();
    // Runs the print of `finestra` for this party: `imposta` fills its fields, then `procedura` runs.
    // `diritti`: the level the menu asks for the same window.
    void stampaReport(const QString& finestra, const std::function<void(QWidget*)>& imposta, const char* procedura,
                      int diritti = 0);

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<Mdb> scad_;
    Rt* cfp_;
    Rt* cliFor_;
    QGroupBox* frame1_;
    QTreeWidget* tv1_;
};

} // namespace parties
