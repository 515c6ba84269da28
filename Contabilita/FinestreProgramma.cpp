/*
 * Connects the window names used by the menu and by ApreForm to the code that builds each window,
 * and lends some windows the access rights of others. RegistraFinestre first passes the rights
 * table to Globale, then hands the shell one factory for each name; VisPdc, VisCodiciRiga, VisComm
 * and VisCliFor register themselves through Globale instead. Where a window needs work from
 * another subsystem, its factory also supplies callbacks, so that the subsystems meet here. The
 * factories refer to the one Globale, which must outlive them.
 */
#include "Contabilita/FinestreProgramma.h"

#include "Contabilita/assets/Cespiti.h"
#include "Contabilita/bankfiles/FinestraDistinta.h"
#include "Contabilita/bankfiles/FinestraInsoluti.h"
#include "Contabilita/bankfiles/FinestreRaggruppamento.h"
#include "Contabilita/bom/DistintaBase.h"
#include "Contabilita/codetables/FinestraCodici.h"
#include "Contabilita/codetables/TabelleCodici.h"
#include "Contabilita/company/Utility.h"
#include "Contabilita/deferred/BolleInFattura.h"
#include "Contabilita/deferred/Duplicazione.h"
#include "Contabilita/deferred/ImportazioneDocumenti.h"
#include "Contabilita/deferred/PannelloFatturazione.h"
#include "Contabilita/doclists/CreaFilConad.h"
#include "Contabilita/doclists/StMovxCliFor.h"
#include "Contabilita/doclists/StMovxTipo.h"
#include "Contabilita/doclists/StProdotti.h"
#include "Contabilita/doclists/VisFatt.h"
#include "Contabilita/docprint/LogoWiz.h"
#include "Contabilita/docprint/StInBloccoDocumenti.h"
#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/doctypes/TipiFattureCli.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FattureCli.h"
#include "Contabilita/duedates/AccontiPrimaDiFattura.h"
#include "Contabilita/duedates/ArchivioScadenze.h"
#include "Contabilita/duedates/PagamentiDaScadenzario.h"
#include "Contabilita/duedates/STEstrattoConto.h"
#include "Contabilita/duedates/STScadenzePerConto.h"
#include "Contabilita/duedates/STScadenzePerData.h"
#include "Contabilita/items/CodiciRiga.h"
#include "Contabilita/items/Listini.h"
#include "Contabilita/items/VisCodiciRiga.h"
#include "Contabilita/jobs/Commesse.h"
#include "Contabilita/jobs/ScaricoCommesse.h"
#include "Contabilita/jobs/VisComm.h"
#include "Contabilita/journal/Causali.h"
#include "Contabilita/journal/Movimenti.h"
#include "Contabilita/journal/StGiornale.h"
#include "Contabilita/labels/Etichette.h"
#include "Contabilita/labels/EtichetteCliFor.h"
#include "Contabilita/ledger/FinestreConti.h"
#include "Contabilita/ledger/FinestreRiclassificazione.h"
#include "Contabilita/ledger/VisPdc.h"
#include "Contabilita/ledgerprints/FinestraRicercaMovimenti.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/ledgerprints/STArticoli.h"
#include "Contabilita/ledgerprints/STBilancioRiclassificato.h"
#include "Contabilita/ledgerprints/STBilancioVerifica.h"
#include "Contabilita/ledgerprints/STMovimentiPerConto.h"
#include "Contabilita/lots/StLotti.h"
#include "Contabilita/lots/Trac_Rintrac.h"
#include "Contabilita/orders/OrdiniCliFor.h"
#include "Contabilita/orders/ScaricoOrdini.h"
#include "Contabilita/parties/Banche.h"
#include "Contabilita/parties/CliFor.h"
#include "Contabilita/parties/InterrCliFor.h"
#include "Contabilita/parties/STCliFor.h"
#include "Contabilita/parties/VisCliFor.h"
#include "Contabilita/paymentterms/CodiciPagamento.h"
#include "Contabilita/production/ScaricoDbLotti.h"
#include "Contabilita/shell/General.h"
#include "Contabilita/shell/Ut.h"
#include "Contabilita/statistics/StProvvigioniAgenti.h"
#include "Contabilita/statistics/StStatistiche.h"
#include "Contabilita/status/StOrd.h"
#include "Contabilita/vatcodes/CodiciIva.h"
#include "Contabilita/vatcodes/Righi.h"
#include "Contabilita/vatcodes/StElenchiCliFor.h"
#include "Contabilita/vatcodes/StElenchiFatture.h"
#include "Contabilita/vatinvoices/Fatture.h"
#include "Contabilita/vatregisters/FattureSospIva.h"
#include "Contabilita/vatregisters/RegistriIva.h"
#include "Contabilita/vatregisters/STRegistroIvaUnico.h"
#include "Contabilita/vatregisters/StRegistriIva.h"
#include "Contabilita/yearend/ChiusureAperture.h"
#include "Contabilita/yearend/NuovoEsercizio.h"
#include "Contabilita/yearend/TrasportoEsistenze.h"
#include "Globale/Globale.h"

namespace {

// The windows that no menu entry opens, with the windows whose data they show or change: each is allowed to a user
// who may open one of those, whichever way it is reached.
struct DirittiPresi {
    // The window that receives the rights. It is tied to its registraFinestra call below by
    // nothing but the text, so a spelling slip compiles without complaint and the rights go to a
    // name that no window has.
    const char* finestra;
    std::initializer_list<const char*> da;
};
// A user allowed just Commesse can, for instance, reach both InterrCliFor and LogoWiz, because one
// match in the list is enough. The names in the lists are registration names as well: whoever
// renames a registration below has to change it here too.
const DirittiPresi kDirittiPresi[] = {
    // The party's due dates, movements and balance, documents, orders, offers and jobs: each branch of its tree
    // is shown only to whom its own window is allowed.
    {"InterrCliFor", {"STScadenzePerConto", "STMovimentiPerConto", "FattureCli", "OrdiniCli", "OrdiniFor", "Commesse"}},
    {"StInBloccoDocumenti", {"FattureCli"}},
    {"ImportazioneDocumenti", {"FattureCli"}},
    // Opened from the print settings of documents, orders and jobs; the document types' letterhead it writes only
    // for whom may edit the types.
    {"LogoWiz", {"TipiFattureCli", "FattureCli", "OrdiniCli", "OrdiniFor", "Commesse"}},
    {"Trac_Rintrac", {"StLotti"}},
};

} // namespace

// Several names may share one class, told apart by a constructor argument, so the name and not the
// class identifies a window. Each factory call makes a new object and nothing here keeps a pointer
// to it.
void RegistraFinestre(shell::General& general, Globale& ge) {
    for (const DirittiPresi& d : kDirittiPresi) {
        // Built afresh for each row, so that the windows granting rights to one entry do not pile
        // up on the next.
        QStringList da;
        // The table holds plain C strings and becomes Qt text here. QLatin1String is right while
        // the names stay within Latin-1, as window names that are also class names or identifiers
        // do.
        for (const char* f : d.da)
            da << QLatin1String(f);
        ge.RegistraDirittiDa(QLatin1String(d.finestra), da);
    }
    // The lambda keeps a reference to ge, not a copy, as do the other factories of this function:
    // it runs when the window is wanted, long after this function has returned.
    general.registraFinestra(QStringLiteral("Ut"), [&ge] { return new shell::Ut(ge); });
    general.registraFinestra(QStringLiteral("StInBloccoDocumenti"),
                             [&ge] { return new docprint::StInBloccoDocumenti(ge); });
    general.registraFinestra(QStringLiteral("LogoWiz"), [&ge] { return new docprint::LogoWiz(ge); });
    general.registraFinestra(QStringLiteral("ImportazioneDocumenti"),
                             [&ge] { return new deferred::ImportazioneDocumenti(ge); });
    general.registraFinestra(QStringLiteral("Utility"), [&ge] { return new company::Utility(ge); });
    general.registraFinestra(QStringLiteral("ChiusureAperture"), [&ge] { return new yearend::ChiusureAperture(ge); });
    general.registraFinestra(QStringLiteral("NuovoEsercizio"), [&ge] { return new yearend::NuovoEsercizio(ge); });
    general.registraFinestra(QStringLiteral("TrasportoEsistenze"),
                             [&ge] { return new yearend::TrasportoEsistenze(ge); });
    // One window class serves all the code tables, and the table description decides which one it
    // shows. The factory captures t by reference, so tabelleCodici() must give access to a
    // container that lives as long as the registrations; if it returned a temporary list, each
    // factory would be left pointing at a destroyed element.
    for (const codetables::TabellaCodici& t : codetables::tabelleCodici())
        general.registraFinestra(t.finestra, [&ge, &t] { return new codetables::FinestraCodici(ge, t); });
    general.registraFinestra(QStringLiteral("Mastri"), [&ge] { return new ledger::Mastri(ge); });
    // The accounts window receives two actions that belong to other subsystems: opening the
    // closing and reopening of the year, and printing an account's movements. They are passed by
    // position, so their order here must follow the order of the members in the structure that
    // Conti expects.
    general.registraFinestra(QStringLiteral("Conti"), [&ge] {
        return new ledger::Conti(
            ge, {[](Globale& g, QWidget* chiamante) { yearend::ChiusureAperture::apreDa(g, chiamante); },
                 [](Globale& g, const QString& conto) {
                     // Only the account comes from the window; the other arguments are fixed for
                     // this way of reaching the print.
                     ledgerprints::StampaMovimentiDi(g, QStringLiteral("P"), conto, false);
                 }});
    });
    general.registraFinestra(QStringLiteral("TipiRiclassificazione"),
                             [&ge] { return new ledger::TipiRiclassificazione(ge); });
    general.registraFinestra(QStringLiteral("Riclassificazione"), [&ge] { return new ledger::Riclassificazione(ge); });
    general.registraFinestra(QStringLiteral("Causali"), [&ge] { return new journal::Causali(ge); });
    general.registraFinestra(QStringLiteral("RegistriIva"), [&ge] { return new vatregisters::RegistriIva(ge); });
    general.registraFinestra(QStringLiteral("STRegistroIvaUnico"),
                             [&ge] { return new vatregisters::STRegistroIvaUnico(ge); });
    general.registraFinestra(QStringLiteral("StRegistriIva"), [&ge] { return new vatregisters::StRegistriIva(ge); });
    general.registraFinestra(QStringLiteral("FattureSospIva"), [&ge] { return new vatregisters::FattureSospIva(ge); });
    general.registraFinestra(QStringLiteral("StGiornale"), [&ge] { return new journal::StGiornale(ge); });
    general.registraFinestra(QStringLiteral("Movimenti"), [&ge] { return new journal::Movimenti(ge); });
    // This window is registered by its own static function, which receives ge and not general. It
    // therefore has no factory here, and its registered name has to be looked for in its class.
    ledger::VisPdc::Registra(ge);
    general.registraFinestra(QStringLiteral("STBilancioVerifica"),
                             [&ge] { return new ledgerprints::STBilancioVerifica(ge); });
    general.registraFinestra(QStringLiteral("RicercaMovimenti"),
                             [&ge] { return new ledgerprints::RicercaMovimenti(ge); });
    general.registraFinestra(QStringLiteral("STBilancioRiclassificato"),
                             [&ge] { return new ledgerprints::STBilancioRiclassificato(ge); });
    general.registraFinestra(QStringLiteral("STArticoli"), [&ge] { return new ledgerprints::STArticoli(ge); });
    general.registraFinestra(QStringLiteral("STMovimentiPerConto"),
                             [&ge] { return new ledgerprints::STMovimentiPerConto(ge); });
    general.registraFinestra(QStringLiteral("CodiciPagamento"),
                             [&ge] { return new paymentterms::CodiciPagamento(ge); });
    general.registraFinestra(QStringLiteral("CodiciRiga"), [&ge] { return new items::CodiciRiga(ge); });
    items::VisCodiciRiga::Registra(ge);
    jobs::VisComm::Registra(ge);
    general.registraFinestra(QStringLiteral("Scadenze"), [&ge] { return new duedates::ArchivioScadenze(ge); });
    // The same class is registered twice: false here and true under the next name. The two entries
    // can therefore carry different rights and menu items while sharing their code.
    general.registraFinestra(QStringLiteral("PagamentiDaScadenzario"),
                             [&ge] { return new duedates::PagamentiDaScadenzario(ge, false); });
    general.registraFinestra(QStringLiteral("PagamentiDaScadenzario1Cli"),
                             [&ge] { return new duedates::PagamentiDaScadenzario(ge, true); });
    general.registraFinestra(QStringLiteral("AccontiPrimaDiFattura"),
                             [&ge] { return new duedates::AccontiPrimaDiFattura(ge); });
    general.registraFinestra(QStringLiteral("STScadenzePerData"),
                             [&ge] { return new duedates::STScadenzePerData(ge); });
    general.registraFinestra(QStringLiteral("STScadenzePerConto"),
                             [&ge] { return new duedates::STScadenzePerConto(ge); });
    general.registraFinestra(QStringLiteral("STEstrattoConto"), [&ge] { return new duedates::STEstrattoConto(ge); });
    parties::VisCliFor::Registra(ge);
    // Customers and suppliers share one class: true selects the customer side and false the
    // supplier side. STClienti and STFornitori below follow the same convention, so a change to
    // either class has to be tried under both of its names.
    general.registraFinestra(QStringLiteral("Clienti"), [&ge] { return new parties::CliFor(ge, true); });
    general.registraFinestra(QStringLiteral("Fornitori"), [&ge] { return new parties::CliFor(ge, false); });
    general.registraFinestra(QStringLiteral("Listini"), [&ge] { return new items::Listini(ge); });
    general.registraFinestra(QStringLiteral("Banche"), [&ge] { return new parties::Banche(ge); });
    // Collection slips and transfers share one window class, and TipoDistinta chooses between
    // them. Their grouping windows, registered further on, are instead two separate classes.
    general.registraFinestra(QStringLiteral("RiBa"),
                             [&ge] { return new bankfiles::FinestraDistinta(ge, bankfiles::TipoDistinta::Riba); });
    general.registraFinestra(QStringLiteral("Bonifici"),
                             [&ge] { return new bankfiles::FinestraDistinta(ge, bankfiles::TipoDistinta::Bonifici); });
    general.registraFinestra(QStringLiteral("InsolutiRiba"), [&ge] { return new bankfiles::FinestraInsoluti(ge); });
    general.registraFinestra(QStringLiteral("RiBaRaggruppamento"),
                             [&ge] { return new bankfiles::FinestraRaggruppamentoRiba(ge); });
    general.registraFinestra(QStringLiteral("BonificiRaggruppamento"),
                             [&ge] { return new bankfiles::FinestraRaggruppamentoBonifici(ge); });
    general.registraFinestra(QStringLiteral("Fatture"), [&ge] { return new vatinvoices::Fatture(ge); });
    general.registraFinestra(QStringLiteral("CodiciIva"), [&ge] { return new vatcodes::CodiciIva(ge); });
    general.registraFinestra(QStringLiteral("DistintaBase"), [&ge] { return new bom::DistintaBase(ge); });
    general.registraFinestra(QStringLiteral("ScaricoDbLotti"), [&ge] { return new production::ScaricoDbLotti(ge); });
    general.registraFinestra(QStringLiteral("Etichette"), [&ge] { return new labels::Etichette(ge); });
    general.registraFinestra(QStringLiteral("StElenchiFatture"), [&ge] { return new vatcodes::StElenchiFatture(ge); });
    general.registraFinestra(QStringLiteral("StElenchiCliFor"), [&ge] { return new vatcodes::StElenchiCliFor(ge); });
    general.registraFinestra(QStringLiteral("Righi"), [&ge] { return new vatcodes::Righi(ge); });
    general.registraFinestra(QStringLiteral("STClienti"), [&ge] { return new parties::STCliFor(ge, true); });
    general.registraFinestra(QStringLiteral("STFornitori"), [&ge] { return new parties::STCliFor(ge, false); });
    // No menu entry opens this window: access to it comes from the rights table above, which lists
    // it under this same name.
    general.registraFinestra(QStringLiteral("InterrCliFor"), [&ge] { return new parties::InterrCliFor(ge); });
    general.registraFinestra(QStringLiteral("TipiFattureCli"), [&ge] { return new doctypes::TipiFattureCli(ge); });
    // The document window reaches orders, jobs, deferred invoicing, document lists and printing
    // through the callbacks gathered in fonti. A new set is built for each window. The callbacks
    // capture nothing and receive Globale, the archive and the document as arguments, so they hold
    // no reference that could go stale while the window is open.
    general.registraFinestra(QStringLiteral("FattureCli"), [&ge] {
        documents::FontiDocumento fonti;
        // The document is passed by reference, and the dialog works on it directly while exec()
        // blocks. Its result is not examined: whatever the dialog did to the document stands when
        // the call returns.
        fonti.scaricaOrdini = [](Globale& g, documents::Documento& doc, bool noLotti, QWidget* parent) {
            orders::ScaricoOrdini w(g, doc, noLotti, parent);
            w.exec();
        };
        fonti.scaricaCommesse = [](Globale& g, Mdb& db, documents::Documento& doc, QWidget* parent) {
            // The way of withdrawing from jobs follows from the CS field of the open document, so
            // that field has to be set before the callback is used.
            const auto modo = jobs::modoPrelievo(doc.campo(QStringLiteral("CS")).toString());
            // A document with no withdrawal mode opens no dialog. False tells the caller that the
            // function does not apply to this document, which is different from a user who opens
            // the dialog and cancels.
            if (!modo)
                return false;
            // The dialog writes through this adapter, which lets the same ScaricoCommesse serve
            // documents here and supplier orders further on. It is declared before the dialog
            // because the dialog refers to it and must be destroyed first.
            jobs::DestinazioneDocumento dest(doc);
            jobs::ScaricoCommesse w(g, db, *modo, dest, parent);
            w.exec();
            // True means that the dialog was shown, not that something was withdrawn: closing it
            // without a choice gives the same answer.
            return true;
        };
        // This function, like Sdoppia and Sfattura below, already has the signature the callback
        // needs and is assigned as it is. Changing its parameters breaks the build here.
        fonti.controllaTipo = deferred::ControlloTipoDocumento;
        fonti.sdoppia = deferred::Sdoppia;
        fonti.scegliBolla = [](Globale& g, Mdb& db, documents::Documento& doc,
                               const documents::BollaDaFatturare& bolla) {
            // The BolleInFattura object lives for this single choice, so nothing it holds is
            // carried from one delivery note to the next.
            return deferred::BolleInFattura(g, db, doc).scegliBolla(bolla);
        };
        fonti.sfattura = deferred::Sfattura;
        fonti.cercaDocumento = [](Globale& g, Mdb& db, const QString& tipo,
                                  QWidget* parent) -> std::optional<documents::DocumentoScelto> {
            // The search is limited to the document type passed in, and the dialog is a local
            // object that ends with this call.
            doclists::VisFatt w(g, db, tipo, parent);
            // Two conditions are needed: the user may cancel, or may accept with no document
            // selected. Both give nullopt, and testing scelta() here is what makes the dereference
            // below valid.
            if (w.exec() != QDialog::Accepted || !w.scelta())
                return std::nullopt;
            // Type and number are copied out before the dialog is destroyed, so the result does
            // not depend on it.
            return documents::DocumentoScelto{w.scelta()->TipoDoc, w.scelta()->NumDoc};
        };
        fonti.stampa = [](Globale& g, Mdb& db, const rows::Interlocutore& chi, const QString& tipo, qint32 numero,
                          int anno, int& copie) {
            // The number of copies goes in with the request and comes back through it, because
            // printing may change it.
            docprint::RichiestaStampa r{.tipo = tipo, .numero = numero, .anno = anno, .copie = copie};
            const quendal::Esito rifiuto = docprint::StampaDocumento(g, db, chi).stampa(r);
            // Copied back before the outcome is returned, hence on a refusal too: the caller's
            // count always follows the request, whether or not the print went through.
            copie = r.copie;
            return rifiuto;
        };
        fonti.pannelloFatturazione = [](Globale& g, QWidget* parent) {
            // Unlike the dialogs above, the panel outlives the call, so it is created on the heap.
            // With a parent given, Qt's parent and child rule deletes it together with that
            // parent.
            return new deferred::PannelloFatturazione(g, parent);
        };
        // The callbacks are moved into the window, and fonti is not to be used after this point.
        return new documents::FattureCli(ge, std::move(fonti));
    });
    // The customer side passes no callback for jobs. Only the supplier registration further on
    // supplies one, so code in OrdiniCliFor has to cope with its absence.
    general.registraFinestra(QStringLiteral("OrdiniCli"),
                             [&ge] { return new orders::OrdiniCliFor(ge, orders::kLatoCliente); });
    general.registraFinestra(QStringLiteral("Commesse"), [&ge] {
        // The callback opens the status window by its registered name rather than building it, so
        // it goes through ApreForm like other requests for a window by name. If ApreForm gives
        // null or a window of another class, qobject_cast yields null and nothing is shown;
        // otherwise the job and its two dates are passed on.
        return new jobs::Commesse(ge, [](Globale& g, int commessa, const QDate& da, const QDate& a) {
            // The job shown and its dates are carried over.
            if (auto* w = qobject_cast<status::StOrd*>(g.ApreForm(QStringLiteral("StOrd"), 188, {}, 30)))
                w->mostraCommessa(commessa, da, a);
        });
    });
    general.registraFinestra(QStringLiteral("OrdiniFor"), [&ge] {
        // The third argument lets a supplier order draw from jobs. Here the mode is fixed to
        // Ordine, whereas the document window works it out from the document and may find none.
        return new orders::OrdiniCliFor(
            ge, orders::kLatoFornitore, [](Globale& g, Mdb& db, orders::OrdineFornitore& ordine, QWidget* parent) {
                // As with documents, the adapter has to outlive the dialog that writes through it,
                // which the order of these two declarations ensures.
                jobs::DestinazioneOrdineFornitore dest(ordine);
                jobs::ScaricoCommesse w(g, db, jobs::ModoPrelievo::Ordine, dest, parent);
                w.exec();
            });
    });
    general.registraFinestra(QStringLiteral("StProdotti"), [&ge] { return new doclists::StProdotti(ge); });
    general.registraFinestra(QStringLiteral("EtichetteCliFor"), [&ge] { return new labels::EtichetteCliFor(ge); });
    general.registraFinestra(QStringLiteral("CreaFilConad"), [&ge] { return new doclists::CreaFilConad(ge); });
    general.registraFinestra(QStringLiteral("StMovxTipo"), [&ge] { return new doclists::StMovxTipo(ge); });
    general.registraFinestra(QStringLiteral("StMovxCliFor"), [&ge] { return new doclists::StMovxCliFor(ge); });
    general.registraFinestra(QStringLiteral("Cespiti"), [&ge] { return new assets::Cespiti(ge); });
    general.registraFinestra(QStringLiteral("StStatistiche"), [&ge] { return new statistics::StStatistiche(ge); });
    general.registraFinestra(QStringLiteral("StProvvigioniAgenti"),
                             [&ge] { return new statistics::StProvvigioniAgenti(ge); });
    general.registraFinestra(QStringLiteral("StLotti"), [&ge] { return new lots::StLotti(ge); });
    // Reached with the rights of StLotti, the window registered just above, as the rights table
    // states.
    general.registraFinestra(QStringLiteral("Trac_Rintrac"), [&ge] { return new lots::Trac_Rintrac(ge); });
    // Commesse asks for this name and casts the result to status::StOrd: a change of name or class
    // here would make its callback silently do nothing.
    general.registraFinestra(QStringLiteral("StOrd"), [&ge] { return new status::StOrd(ge); });
}
