#pragma once
// The list of the uses of an item code, shown before an item in use is deleted or saved under a new code: the
// user reads and may print where the code stands, then confirms the operation or closes the window. The window
// only confirms; the item window then clears or renames the code in every archive and writes the item in one
// transaction (RegoleProdotti).

#include <QDialog>
#include <QStringList>

class Globale;
class Mdb;
class QLabel;
class QListWidget;
class QPushButton;

namespace items {

// Prints the list of uses: the company and today's date, the item, then the list's lines (tabs as blanks to the
// next multiple of eight).
void StampaUtilizziProdotto(Globale& ge, const QString& codice, const QString& descrizione, const QStringList& lista);

class EliminazioneProdotto final : public QDialog {
    Q_OBJECT
public:
    enum class Operazione { Elimina, Modifica };

    EliminazioneProdotto(Globale& ge, Mdb& db, const QString& codice, Operazione operazione,
                         const QString& nuovoCodice = {}, QWidget* parent = nullptr);

    // True once the user confirmed the operation (the window is then closed).
    bool confermato() const { return confermato_; }
    bool haDistintaBase() const { return haDistintaBase_; }
    QListWidget* List1() const { return lista_; }

    void CercaUtilizziProdotto();
    void Command2_Click(); // print
    void Elimina_Click();
    void Modifica_Click();

private:
    bool chiede(const QString& domanda);
    QStringList righe() const;

    Globale& ge_;
    Mdb& db_;
    QString codice_;
    QString descrizione_;
    QListWidget* lista_;
    QPushButton* elimina_;
    QPushButton* modifica_;
    bool haDistintaBase_ = false;
    bool confermato_ = false;
};

} // namespace items
