#pragma once
// The fields both due-date print windows select with (side, parties, dates, payment codes, agent, paid ones) and the
// graphic-print box with its left offset, both kept in the company INI under the window's name; the databases they
// read. Each window lays the fields out its own way and adds its own.

#include <QString>
#include <memory>

class Globale;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QWidget;
class Rt;

namespace duedates {

struct SelezioneScadenze;

class CampiSelezione {
public:
    // The selection fields, in the order Tab walks them, children of `finestra`, whose name keys the settings.
    CampiSelezione(Globale& ge, QWidget* finestra, const QString& captionDaDt, const QString& captionAaDt);
    ~CampiSelezione();
    // The graphic-print box and left offset, made when the window reaches their place in its Tab order.
    QGroupBox* CreaFrameGrafico(QWidget* finestra);

    // On loading: the databases, side "C" with its proposals, every payment code, the kept settings.
    void Carica();
    void Chiude();
    // A new side: its parties and the period of its open due dates; the agent only for customers.
    void CFP_Trovato();
    void Leggi(SelezioneScadenze& s) const;
    Mdb& Contabilita() const { return *contabilita_; }
    Mdb& Scadenzario() const { return *scadenzario_; }
    bool Caricati() const { return contabilita_ != nullptr; }

    Rt* CFP;
    Rt* DaConto;
    Rt* AaConto;
    IDati* DaDt;
    IDati* AaDt;
    Rt* DaPagamento;
    Rt* AaPagamento;
    Rt* SoloAgente;
    IDati* AnchePagate;
    QGroupBox* FrameStGrafico = nullptr;
    QCheckBox* StGrafico = nullptr;
    IDati* XTar = nullptr;

private:
    Globale& ge_;
    QString finestra_;
    std::unique_ptr<Mdb> contabilita_;
    std::unique_ptr<Mdb> scadenzario_;
};

} // namespace duedates
