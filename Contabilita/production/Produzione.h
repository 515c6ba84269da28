#pragma once
// A production run without any window: a quantity of a finished item is loaded into stock under a new lot and the
// components of its bill of materials are unloaded lot by lot. The run holds its requirement rows and the lots of
// every component in memory; the confirmation writes two warehouse documents through the document model, the load of
// the item and the unload of the lots drawn, in one transaction under the FATTURECLI lock.
//
// The produced row and its component rows are linked in FattureCli_r: the load row carries the lot identity NL1 of
// the produced lot, every unload row names that identity in NL3 and the lot it draws from in NL2.
//
//     production::Produzione run(ge, db);
//     run.TipoDoc = "PR"; run.CliFor = "F1";
//     run.nuovo();                              // the "Nuovo" button
//     run.Prodotto = "P"; run.Quantita = ...;   // the product tab
//     run.passaAiComponenti();                  // requirement list and lots
//     run.scaricoAutomatico();                  // or confermaLotto per lot
//     run.conferma();                           // checks, then both documents

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/Lotti.h"
#include "Corvasto/WriteMark.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Globale;
class Mdb;

namespace production {

// One component to unload: from a bill row, or added by hand (Quantita 0).
struct RigaFabbisogno {
    qint32 Num = 0;
    qint32 Posi = 0;
    QString CodiceRiga, Descrizione, UM;
    Money Quantita; // per unit of the product
    QString Note;
    Money Fabbisogno;   // what the run needs
    Money NuovoScarico; // chosen over the component's lots
};

// One lot of a component: a stored load row with what is left of it when the list was read.
struct RigaLotto : documents::SaldoLotto {
    qint32 Num = 0;
    Money NuovoScarico;
};

// The passage to the component tab: refused, or asked and not confirmed, it says which tab to show.
struct Passaggio {
    quendal::Esito esito;
    bool schedaProdotto = false; // show the product tab; otherwise the tab stays as it is
};

// What a written run left: the two documents and the produced lot.
struct DocumentiProduzione {
    QString TipoCarico, TipoScarico;
    qint32 NumCarico = 0, NumScarico = 0;
    qint32 NL1 = 0;
};

// The first production type in code order (a type that names an unload type), empty when there is none.
QString TipoPreselezionato(Mdb& db);

// The summary of a production type that the type page shows (one line per feature), and the supplier and
// warehouses the type presets. MagScar is set only when the type has an unload type.
struct RiepilogoTipo {
    QString Descrizione, Testo;
    QString CliFor, MagCar;
    std::optional<QString> MagScar;
};
RiepilogoTipo RiepilogaTipo(Globale& ge, Mdb& db, const QString& tipo);

// A lot number from the date and hour and a draw of 0..999: ddMyy.Hnnn, month and hour as letters. `caso` gives a
// whole number below 1000. A number some stored row already bears is never given: the draw is retried a few times,
// then the free numbers of the hour are taken in order; none when all thousand are used.
std::optional<QString> GeneraNumeroLotto(Mdb& db, const QDateTime& adesso, const std::function<int()>& caso);

inline const QString kStampaNonRiuscita =
    QStringLiteral("la produzione è stata registrata, ma la stampa dei documenti non è riuscita");

class Produzione {
public:
    Produzione(Globale& ge, Mdb& db);

    void setInterlocutore(rows::Interlocutore i) { chi_ = std::move(i); }

    // ---- the window's inputs
    QString TipoDoc, CliFor;
    QDate Dt = QDate::currentDate();
    QString Prodotto;
    Money Quantita;
    QString Lotto;
    QDate DtScad = QDate(1980, 1, 1);
    QString MagCar, MagScar, NumDocCarico;
    bool Valorizzo = false;  // "Valorizzo il prodotto da caricare"
    bool CostoMedio = false; // "Medio" chosen; otherwise "Ultimo"
    bool LottoDtScad = false;

    // ---- the run
    // "Nuovo": the type and supplier checks, then an empty run (product, quantity, lot and expiry cleared).
    quendal::Esito nuovo();
    bool inCorso() const { return inCorso_; }
    // Checks the product tab, then builds the requirement list and reads the lots of each component. Once built,
    // the list stays until the next "Nuovo".
    Passaggio passaAiComponenti();
    bool elencoCostruito() const { return costruito_; }
    const std::vector<RigaFabbisogno>& componenti() const { return componenti_; }
    const std::vector<RigaLotto>& lotti() const { return lotti_; }
    // The lots of a component as the lot grid lists them (exhausted ones only when asked).
    std::vector<RigaLotto> lottiDi(const QString& componente, bool ancheEsauriti) const;

    // A component the bill does not name, for `fabbisogno`; the position follows the last.
    quendal::Esito aggiungiComponente(const QString& codice, Money fabbisogno);

    // The quantity proposed when a lot of a component is chosen.
    Money propostaLotto(qint32 numComponente, qint32 numLotto) const;
    // The lot's new unload, then the component's total over all its lots; the warnings do not stop it.
    quendal::Esito confermaLotto(qint32 numComponente, qint32 numLotto, Money quantita);
    // Every component with nothing chosen takes its requirement from its lots, those expiring first first, then
    // the oldest loads.
    void scaricoAutomatico();

    // "Genera numero lotto": a new lot number into Lotto; false (and a notice) when none is free.
    bool generaNumeroLotto(const QDateTime& adesso, const std::function<int()>& caso);

    // The expiry proposed from the product's shelf life, when the user accepts it.
    std::optional<QDate> propostaScadenza();

    // "Conferma": the checks and questions, then both documents. Refused (or not confirmed), nothing is written and
    // the run stays open; the refusal says why.
    quendal::Esito conferma();
    const DocumentiProduzione& documenti() const { return documenti_; }
    // The print of the two written documents, once the run is written and closed; a failure is told, the run stays
    // written.
    std::function<void(const DocumentiProduzione&)> stampa;

private:
    quendal::Esito registra();
    // The steps of the save, in the order it takes them.
    quendal::Esito controllaLotti(const std::vector<RigaLotto>& prima);
    documents::RigheDocumento righeDaScaricare(Money& valore);
    quendal::Esito apreDocumento(documents::Documento& d, const QString& tipo, const QString& mag,
                                 const rows::Interlocutore& raccoglie, duedates::Scadenzario& scadenze);
    documents::RigaDocumento rigaProdotto(Money valore) const;
    void leggeLotti(const QStringList& componenti);
    // What is left of the lots listed, read again, and the lots loaded since listed too; nothing to read when
    // nothing was written to the file since they were read.
    void rileggeLotti();
    // What is left of the lots drawn on, read again in one statement.
    void rileggeScaricati();
    RigaLotto rigaLotto(const QString& componente, const documents::SaldoLotto& l);
    RigaFabbisogno* componente(qint32 num);
    RigaLotto* lotto(qint32 num);
    void avvisa(const QString& t) const;
    bool chiede(const QString& d) const;

    Globale& ge_;
    Mdb& db_;
    rows::Interlocutore chi_;
    bool inCorso_ = false;
    bool costruito_ = false;
    std::vector<RigaFabbisogno> componenti_;
    std::vector<RigaLotto> lotti_;
    corvasto::WriteMark lottiLetti_; // the file as it was before the lots listed were read
    qint32 ultimoNum_ = 0;
    QString lottoGenerato_; // the last number generated: checked again at the save
    DocumentiProduzione documenti_;
};

} // namespace production
