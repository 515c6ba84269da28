#pragma once
// The window that writes the retail chain's delivery file ("Creazione del file FILCONAD ..."): the invoices of one
// type to one customer in a period, the folder and name of the file, and the report of what went into it.
// FilConad holds the records.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class Rt;

namespace doclists {

class CreaFilConad final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit CreaFilConad(Globale& ge, QWidget* parent = nullptr);
    ~CreaFilConad() override;

    void Conferma_Click();
    void Sfoglia_Click();
    void Command1_Click(); // saves the folder
    void Command2_Click(); // prints the report

    Rt* yTipoDoc() const { return tipo_; }
    Rt* Cliente() const { return cliente_; }
    IDati* DaDt() const { return daDt_; }
    IDati* AaDt() const { return aaDt_; }
    QLineEdit* FileFilConad() const { return file_; }
    QLineEdit* CartellaFilConad() const { return cartella_; }
    QCheckBox* AllDXCodArtFilConad() const { return allDxArt_; }
    QCheckBox* AllDXPuntoConsFilConad() const { return allDxPunto_; }
    QListWidget* List1() const { return lista_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void yTipoDoc_Trovato();

    std::unique_ptr<Mdb> db_;
    Rt* tipo_;
    Rt* cliente_;
    IDati *daDt_, *aaDt_;
    QLineEdit *file_, *cartella_;
    QCheckBox *allDxArt_, *allDxPunto_;
    QListWidget* lista_;
    QPushButton* stampa_;
};

} // namespace doclists
