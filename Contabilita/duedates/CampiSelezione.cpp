/*
 * Gives a print window its selection of due dates: side, account, date and payment ranges, agent,
 * and the graphic print options. The fields are children of the window, while this object holds
 * pointers to them and the two databases it opens. The order is constructor, CreaFrameGrafico,
 * Carica, then Leggi as often as needed, and Chiude at the end; Carica and Leggi use the widgets
 * that CreaFrameGrafico makes. A change of side runs CFP_Trovato, which resets the ranges to that
 * side's proposals.
 */
#include "Contabilita/duedates/CampiSelezione.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace duedates {

using shell::nuovaRicerca;
using shell::nuovoCampo;

namespace {

// The match is exact, and whatever is not the supplier side gets the customers' view.
QString vistaLato(const QString& cfp) {
    return cfp == ledger::kLatoFornitore ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti");
}

QString descrizione(const Rt* f) {
    return f->Descrizione() ? f->Descrizione()->text() : QString();
}

} // namespace

// The window's object name is copied here and later serves as its key in the configuration, so it
// must be set before this object is built. The fields are created in the window but not laid out.
CampiSelezione::CampiSelezione(Globale& ge, QWidget* finestra, const QString& captionDaDt, const QString& captionAaDt)
    : ge_(ge), finestra_(finestra->objectName()) {
    CFP = nuovaRicerca(finestra, "CFP", QStringLiteral("Clienti/Fornitori"),
                       QStringLiteral("select * from CFP where cod<>'P'"));
    // The ranges compare codes as text: a code that does not exist is accepted.
    const shell::OpzioniRicerca conto{
        .campoIngresso = QStringLiteral("RAGSOC1"), .descr1 = QStringLiteral("RAGSOC1"), .ancheNonEsistente = true};
    DaConto = nuovaRicerca(finestra, "DaConto", QStringLiteral("Dal Conto"), vistaLato(QStringLiteral("C")), conto);
    AaConto = nuovaRicerca(finestra, "AaConto", QStringLiteral("Al Conto"), vistaLato(QStringLiteral("C")), conto);
    DaDt = nuovoCampo(finestra, "DaDt", captionDaDt, 11);
    AaDt = nuovoCampo(finestra, "AaDt", captionAaDt, 11);
    DaPagamento = nuovaRicerca(finestra, "DaPagamento", QStringLiteral("Da cod Pagam."), QStringLiteral("zPagamento"),
                               {.ancheNonEsistente = true});
    AaPagamento = nuovaRicerca(finestra, "AaPagamento", QStringLiteral("A cod.Pagam."), QStringLiteral("zPagamento"),
                               {.ancheNonEsistente = true});
    SoloAgente = nuovaRicerca(finestra, "SoloAgente", QStringLiteral("solo clienti dell'agente"),
                              QStringLiteral("Agenti"), {.descr1 = QStringLiteral("NOME"), .ancheNonEsistente = true});
    AnchePagate = nuovoCampo(finestra, "AnchePagate", QStringLiteral("Anche scadenze Pagate"), 16);
    // The window is the context of the connection, which ends with it; the lambda uses this
    // object, so it must live as long as the window can still emit.
    QObject::connect(CFP, &Rt::Trovato, finestra, [this] { CFP_Trovato(); });
}

CampiSelezione::~CampiSelezione() = default;

QGroupBox* CampiSelezione::CreaFrameGrafico(QWidget* finestra) {
    FrameStGrafico = new QGroupBox(finestra);
    FrameStGrafico->setObjectName(QStringLiteral("FrameStGrafico"));
    StGrafico = new QCheckBox(QStringLiteral("Stampa in formato grafico"), FrameStGrafico);
    StGrafico->setObjectName(QStringLiteral("StGrafico"));
    XTar = nuovoCampo(FrameStGrafico, "XTar", QStringLiteral("margine sx"), 13);
    auto* fl = new QHBoxLayout(FrameStGrafico);
    fl->addWidget(StGrafico);
    fl->addWidget(XTar);
    // toggled also fires when Carica ticks the box from the kept setting, which simply writes the
    // same "1" back.
    QObject::connect(StGrafico, &QCheckBox::toggled, finestra, [this](bool on) {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), finestra_,
                                       on ? QStringLiteral("1") : QStringLiteral("0"), ge_.dbx);
    });
    // Saved when the field loses focus, under the window's name plus a suffix: a window named
    // "Stampa" uses the keys "Stampa" and "Stampa_XTar". An empty margin is stored as "0".
    QObject::connect(XTar, &IDati::LostFocus, finestra, [this] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), finestra_ + QStringLiteral("_XTar"),
                                       QString::number(XTar->Value().toInt()), ge_.dbx);
    });
    return FrameStGrafico;
}

// Both databases must be open before CFP_Trovato runs, because without them it leaves the ranges
// empty instead of asking for the proposals.
void CampiSelezione::Carica() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    contabilita_ = ge_.E().OpenDatabase(percorso, &ge_);
    scadenzario_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    for (Rt* c : {CFP, DaConto, AaConto, DaPagamento, AaPagamento, SoloAgente})
        c->setDatabaseName(percorso);
    CFP->setValue(QStringLiteral("C"));
    CFP_Trovato();
    DaPagamento->setValue(QString());
    // The payment range is proposed once, for the customers; CFP_Trovato does not touch it, so it
    // stays as it is when the side changes.
    AaPagamento->setValue(
        StampaScadenzePerData(ge_, *contabilita_, *scadenzario_).Proposta(QStringLiteral("C")).AaPagamento);
    // Read as kept; an empty key is stored as "1" by the reading itself.
    StGrafico->setChecked(ledger::Creamov(ge_).LeggeFlagConfig(finestra_) == 1);
    XTar->setValue(ge_.readinifile(QStringLiteral("config"), finestra_ + QStringLiteral("_XTar"), ge_.dbx).toInt());
}

// Resetting the pointers makes a second call harmless and lets CFP_Trovato see that there is no
// database left to ask.
void CampiSelezione::Chiude() {
    for (auto* db : {&contabilita_, &scadenzario_}) {
        if (*db)
            (*db)->mClose();
        db->reset();
    }
}

// The old accounts are cleared before the view changes, since a customer's code means nothing
// among the suppliers.
void CampiSelezione::CFP_Trovato() {
    const QString cfp = CFP->Value().toString();
    for (Rt* c : {DaConto, AaConto}) {
        c->setValue(QString());
        c->setRecordSource(vistaLato(cfp));
    }
    SoloAgente->setVisible(cfp == ledger::kLatoCliente);
    if (!contabilita_)
        return;
    const auto p = StampaScadenzePerData(ge_, *contabilita_, *scadenzario_).Proposta(cfp);
    DaConto->setValue(p.DaConto);
    AaConto->setValue(p.AaConto);
    DaDt->setValue(p.DaDt);
    AaDt->setValue(p.AaDt);
}

// Overwrites the members named here and leaves any others in `s` as the caller set them.
void CampiSelezione::Leggi(SelezioneScadenze& s) const {
    s.CFP = CFP->Value().toString();
    s.DescrizioneLato = descrizione(CFP);
    s.DaConto = DaConto->Value().toString();
    s.AaConto = AaConto->Value().toString();
    s.DaDt = DaDt->Value().toDate();
    s.AaDt = AaDt->Value().toDate();
    s.DaPagamento = DaPagamento->Value().toString();
    s.AaPagamento = AaPagamento->Value().toString();
    // The agent applies to customers alone. Its field is hidden for suppliers but may still hold a
    // code: after choosing agent "12" and switching side, the selection must carry no agent.
    s.SoloAgente.clear();
    s.DescrizioneAgente.clear();
    if (s.CFP == ledger::kLatoCliente) {
        s.SoloAgente = SoloAgente->Value().toString();
        s.DescrizioneAgente = descrizione(SoloAgente);
    }
    s.AnchePagate = AnchePagate->Value().toBool();
    s.StGrafico = StGrafico->isChecked();
    s.XTar = XTar->Value().toInt();
}

} // namespace duedates
