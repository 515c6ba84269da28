#pragma once
// The automatic-invoicing panel the document window shows below its related functions. The deferred invoicing,
// a folder above this one, makes it; the window registry hands the maker to the window (`FontiDocumento`).

#include <QGroupBox>
#include <functional>

class Mdb;

namespace rows {
struct Interlocutore;
}
namespace documents {

class PannelloFatturazioneAutomatica : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // The company file, who answers and the invoice type chosen in the window; set once the window has opened it.
    virtual void imposta(Mdb* db, rows::Interlocutore chi, std::function<QString()> tipo) = 0;
    // Shown on its first field.
    virtual void apri() = 0;
    // "Stampo destinazione dei ddt": the notes picked by hand into an invoice bring their destination rows too.
    virtual bool stampaDestinazione() const = 0;

signals:
    // The run has ended: the window clears its document.
    void terminata();
    // The panel was shown or hidden (`visibile`: it is not hidden itself): the window makes room for it.
    void mostrato(bool visibile);
};

} // namespace documents
