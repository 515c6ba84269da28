#pragma once
// The search in the rows of every document ("Ricerca fatturecli"): rows whose description holds one or two texts,
// optionally of the working year and of one type, newest first. A chosen row names its document for the document
// window, which opens it.

#include "platform/Money.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Rt;

namespace doclists {

struct FiltroRighe {
    QString Testo1, Testo2; // both must be in the description, case apart; empty: no filter
    std::optional<int> Anno; // only this year
    QString TipoDoc;         // only this type; empty: every type
};

struct RigaTrovata {
    qint32 NumDoc = 0;
    QDate Dt;
    QString CodiceRiga, CodPrCli, Descrizione, UM;
    Money Quantita, Prezzo;
    QString CliFor; // the party's code and name; with every type, the type's code and name on a second line
    QString NumDocCarico, Conto, CodIva, TipoDoc;
    int Anno = 0;
    qint32 Posi = 0;
    QString CFP;
};

// Newest year first, then by type, by number from the highest and by position. The texts are matched literally:
// '%' and '_' typed by the user are not wildcards.
std::vector<RigaTrovata> CercaRighe(Mdb& db, const FiltroRighe& f);

class VisFatt final : public QDialog {
    Q_OBJECT
public:
    struct Scelta {
        QString TipoDoc;
        qint32 NumDoc = 0;
    };

    // `tipoDoc`: the type of the document window, the first type filter.
    VisFatt(Globale& ge, Mdb& db, const QString& tipoDoc, QWidget* parent = nullptr);

    const std::optional<Scelta>& scelta() const { return scelta_; }
    const std::vector<RigaTrovata>& righe() const { return righe_; }

    QLineEdit* FiltroDescr() const { return testo1_; }
    QLineEdit* FiltroDescr1() const { return testo2_; }
    QCheckBox* SoloAnno() const { return soloAnno_; }
    Rt* TipoDoc() const { return tipo_; }
    QTableWidget* Grid1() const { return griglia_; }

    void CaricaGrigliaRighe();
    void Command2_Click(); // "Rimuovi filtro"
    void Grid1_Trovato(int riga);

private:
    Globale& ge_;
    Mdb& db_;
    std::vector<RigaTrovata> righe_;
    std::optional<Scelta> scelta_;
    QLineEdit *testo1_, *testo2_;
    QCheckBox* soloAnno_;
    Rt* tipo_;
    QPushButton *filtra_, *cerca_;
    QTableWidget* griglia_;
};

} // namespace doclists
