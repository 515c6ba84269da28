#pragma once
// The fields of one due date, shared by the archive and the due-date editor: the due date itself, the references of
// the registration that made it (FrameDocumento), its payment (FramePagamento) and its Ri.Ba. presentation
// (FrameRiba). Each field is named after its column of Scadenze. The window decides which frames show.

#include <QWidget>

class IDati;
class QGroupBox;
class QGridLayout;
class Rt;

namespace duedates {

struct Scadenza;

class CampiScadenza final : public QWidget {
    Q_OBJECT
public:
    explicit CampiScadenza(QWidget* parent = nullptr);

    // Look-ups on the two databases; the lire amounts with the decimals of the working year's currency, shown only
    // in a company that keeps lire.
    void ImpostaArchivi(const QString& contabilita, const QString& scadenzario, bool euro, bool conLire);
    // The party field looks up customers ("C") or suppliers ("F").
    void ImpostaLato(const QString& cfp);
    void Carica(const Scadenza& s);
    // `base` with what the fields hold.
    Scadenza Digitata(const Scadenza& base) const;
    // The description the party field found.
    QString RagioneSociale() const;

    IDati* Numero;
    Rt* CFP;
    Rt* Conto;
    IDati* Dt;
    IDati* ImportoE;
    IDati* Importo;
    IDati* ImportoPagato;
    IDati* Descrizione;
    Rt* Tipo;
    Rt* Stato;
    Rt* Pagamento;
    IDati* Anticipo;
    IDati* RegContEffettuata;
    IDati* Banca;
    IDati* Abi;
    IDati* CAB;
    QGroupBox* FrameDocumento;
    IDati* NFat;
    IDati* DtFat;
    IDati* PrimaScad;
    IDati* Ultimascad;
    IDati* NProt;
    Rt* Riva;
    IDati* Articolo;
    IDati* Anno;
    Rt* TipoDoc;
    QGridLayout* LayoutDocumento;
    QGroupBox* FramePagamento;
    IDati* ImportoPagatoE;
    IDati* DtPag;
    QGridLayout* LayoutPagamento;
    QGroupBox* FrameRiba;
    Rt* BancaPresentaz;
    IDati* DtPres;
    IDati* Ndistinta;
};

} // namespace duedates
