/*
 * Writes a list of closing balances into a target archive as opening entries, one entry against
 * the counter account for each balance carried. A run goes through controlla, which needs no
 * database, then apre, which fills db_, then verifica and esegue, which both work on db_ and so
 * need an apre that succeeded. In each step an empty Esito means go on, and one holding a Rifiuto
 * stops the run. The removal of earlier opening entries and the writing of the new ones share the
 * single block of esegue, so a refusal there leaves the target as it was.
 */
#include "Contabilita/yearend/TrasportoSaldi.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/yearend/Giroconto.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/CompanyArchives.h"
#include "platform/Letterale.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace yearend {

namespace {

using platform::s;

// Deletes the entries of `anno` that hold a line of `causale`, headers and every line.
void eliminaAperture(Mdb& db, int anno, const QString& causale) {
    // DISTINCT because an opening entry carries the causal on both of its lines, and its number
    // must come out once.
    auto rs = db.OpenRecordSet(s("SELECT DISTINCT NumDoc FROM Movimenti WHERE Anno = ? AND Causale = ?"),
                               QVariantList{anno, causale}, true);
    // The numbers are gathered and the record set is closed before anything is deleted, so no
    // query is being read while its rows disappear.
    QVariantList numeri;
    for (; !rs->Eof(); rs->MoveNext())
        numeri << rs->value(s("NumDoc"));
    rs->mClose();
    for (const QVariant& n : numeri)
        ledger::Scrittura::Di(db).Elimina(anno, n.toInt());
}

// Both causals are created whichever kind of run asks for them. One that already exists is left
// alone, so a description changed by the user stays.
void creaCausaliApertura(Globale& ge, Mdb& db) {
    const std::pair<QString, QString> causali[] = {
        {kCausaleApertura, s("Riporto Saldi Apertura")},
        {kCausaleAperturaProvvisoria, s("Saldi Apertura Provvisori")},
    };
    for (const auto& [cod, descrizione] : causali)
        if (!ge.Esiste(db, s("CAUSALI"), s("Cod"), cod))
            db.Execute(s("INSERT INTO Causali (Cod, Descrizione, Ripete, Conto) VALUES (?, ?, 0, '')"),
                       {cod, descrizione});
}

} // namespace

std::variant<quendal::Rifiuto, QString> archivioDaIni(Globale& ge, const QString& iniDitta) {
    const QString v = ge.readinifile(s("archivi"), s("CONTABILITA"), iniDitta);
    const platform::CompanyArchives a =
        platform::companyArchives(iniDitta, v, {}, ge.DirDitta, QFileInfo(ge.DirIni).path());
    // The variant holds either the refusal or the path, so the caller must test which one it got
    // before reading the path.
    if (!a.ok())
        return quendal::Rifiuto{a.refusal};
    return a.accounting;
}

// Takes the path as it will be opened and checks it against the folder above DirIni, the same root
// that archivioDaIni passes.
quendal::Esito archivioAmmesso(Globale& ge, const QString& iniDitta, const QString& percorso) {
    if (const QString r = platform::companyArchivesRefusal(iniDitta, percorso, {}, QFileInfo(ge.DirIni).path());
        !r.isEmpty())
        return quendal::Rifiuto{r};
    return {};
}

TrasportoSaldi::TrasportoSaldi(Globale& ge, Trasporto t) : ge_(ge), t_(std::move(t)) {}

// db_ is empty until apre succeeds, so an object dropped after a refusal has nothing to close.
TrasportoSaldi::~TrasportoSaldi() {
    if (db_)
        db_->mClose();
}

quendal::Esito TrasportoSaldi::controlla() const {
    // The date Dt010180 stands for no date and is refused like an invalid one.
    if (t_.contropartita.isEmpty() || !t_.dt.isValid() || t_.dt == Globale::Dt010180())
        return quendal::Rifiuto{s("manca contropartita o data")};
    if (t_.righe.empty())
        return quendal::Rifiuto{s("i saldi sono tutti a zero")};
    if (t_.percorso.isEmpty())
        return quendal::Rifiuto{s("manca nome db")};
    return {};
}

QString TrasportoSaldi::domanda(const QString& origine) const {
    return s("CONFERMA TRASPORTO SALDI APERTURA \nDA ") + origine + s("\nSU ") + t_.percorso + s(" ?\n\n") +
           (t_.definitivo ? s("E'stato impostato 'trasporto DEFINITIVO saldi' (causale APE) ")
                          : s("(è stato impostato 'trasporto NON DEFINITIVO saldi' (causale APEX) : le registrazioni "
                              "non verranno prese in considerazione nella stampa del giornale)"));
}

quendal::Esito TrasportoSaldi::apre() {
    // The resolved path is the one checked and opened, while the messages quote t_.percorso as it
    // was given.
    const QString percorso = platform::findPath(t_.percorso);
    if (auto r = archivioAmmesso(ge_, t_.ini, percorso))
        return r;
    // A missing file is told before OpenDatabase is tried, in the layout of the catch below:
    // number, new line, description.
    if (!QFileInfo(percorso).isFile())
        return quendal::Rifiuto{s("errore su apertura database nuovo esercizio:\n3024\nIl file ") + t_.percorso +
                                s(" non esiste")};
    try {
        db_ = ge_.E().OpenDatabase(percorso, &ge_);
    } catch (const corvasto::DbError& e) {
        return quendal::Rifiuto{s("errore su apertura database nuovo esercizio:\n") + QString::number(e.number()) +
                                u'\n' + e.description()};
    }
    return {};
}

quendal::Esito TrasportoSaldi::verifica() {
    const auto nonCreato = [&] {
        return quendal::Rifiuto{s("L'esercizio anno ") + QString::number(t_.anno) + s(" sull'archivio ") + t_.percorso +
                                s(" non è stato creato")};
    };
    QVariant euro;
    // A missing year row and a database error while looking for it end in the same refusal.
    try {
        if (!ge_.Esiste(*db_, s("ANNI"), s("ANNO"), t_.anno))
            return nonCreato();
        euro = ge_.RicTabN(*db_, s("ANNI"), s("ANNO"), t_.anno, s("EURO"));
    } catch (const corvasto::DbError&) {
        return nonCreato(); // no company archive: the triage has shown the error
    }
    // Amounts are carried as they are: only between archives of the same currency.
    if (ge_.Euro && !euro.toBool())
        return quendal::Rifiuto{s("Non si possono trasportare saldi da una contabilità in EURO ad una in LIRE")};
    if (!ge_.Euro && euro.toBool())
        return quendal::Rifiuto{s("Non si possono trasportare saldi da una contabilità in LIRE ad una in EURO: "
                                  "convertire prima la contabilità in euro")};
    // A definitive run passes here even over definitive entries: esegue decides on those by
    // `sostituisce`.
    if (!t_.definitivo && haDefinitive())
        return quendal::Rifiuto{s("sull'anno ") + QString::number(t_.anno) +
                                s(" ci sono già registrazioni di apertura definitive: il trasporto provvisorio "
                                  "non è possibile")};
    return {};
}

// One line of the causal in the target year is enough. verifica asks this first, and esegue asks
// again inside its block.
bool TrasportoSaldi::haDefinitive() const {
    return ge_.Esiste(*db_, s("MOVIMENTI"), s("causale"), kCausaleApertura, false, s("ANNO"), t_.anno);
}

bool TrasportoSaldi::haProvvisorie() const {
    return ge_.Esiste(*db_, s("MOVIMENTI"), s("causale"), kCausaleAperturaProvvisoria, false, s("ANNO"), t_.anno);
}

QString TrasportoSaldi::domandaSostituzione(int anno) {
    return s("sull'anno ") + QString::number(anno) +
           s(" ci sono già registrazioni di apertura definitive\nLe registrazioni di apertura definitive (causale "
             "APE) verranno eliminate e sostituite dal nuovo trasporto: proseguo?");
}

QString TrasportoSaldi::avvisoProvvisorie() {
    return s("Le registrazioni della precedente apertura provvisoria (causale=APEX) verranno eliminate");
}

quendal::Esito TrasportoSaldi::esegue(bool sostituisce, Numeri& numeri, QStringList& avvisi) {
    numeri = {};
    avvisi.clear();
    // Numbers and notices are collected in locals and handed over after success, so a refused run
    // gives back zero numbers and no notices.
    Numeri scritti;
    QStringList mancanti;
    const QString causale = t_.definitivo ? kCausaleApertura : kCausaleAperturaProvvisoria;
    const auto esito = sottoBlocco(ge_, *db_, [&]() -> quendal::Esito {
        // Asked again inside the block, since definitive entries may have been written after
        // verifica or after the user's answer.
        if (haDefinitive()) {
            if (!sostituisce || !t_.definitivo)
                return quendal::Rifiuto{
                    s("sull'anno ") + QString::number(t_.anno) +
                    s(" ci sono già registrazioni di apertura definitive: nessuna registrazione è stata scritta")};
            eliminaAperture(*db_, t_.anno, kCausaleApertura);
        }
        // Provisional entries go in either kind of run, which is how a definitive run takes the
        // place of a provisional one.
        eliminaAperture(*db_, t_.anno, kCausaleAperturaProvvisoria);
        creaCausaliApertura(ge_, *db_);
        for (const Saldo& r : t_.righe) {
            // A zero balance needs no entry, and the counter account cannot be booked against
            // itself. Its code is compared without regard to case.
            if (r.saldo.isZero() ||
                (r.cfp == ledger::kLatoConto && r.cod.compare(t_.contropartita, Qt::CaseInsensitive) == 0))
                continue;
            // An account unknown to the target does not stop the run: it is noted for `avvisi` and
            // the next balance is taken.
            if (!ge_.Esiste(*db_, s("ContiClientiFornitori"), s("COD"), r.cod, false, s("cfp"), r.cfp)) {
                mancanti << s("Attenzione : non esiste il conto ") + r.cfp + u' ' + r.cod;
                continue;
            }
            // A positive balance is a debit. The amount is passed without sign and `dare` tells
            // the side: supplier F001 at -600 gives dare false and 600, so F001 is credited and
            // the counter account debited.
            const bool dare = r.saldo > Money();
            scritti.aggiunge(scriveGiroconto(ge_, *db_,
                                             {t_.anno,
                                              t_.dt,
                                              causale,
                                              {},
                                              r.cfp,
                                              r.cod,
                                              t_.contropartita,
                                              dare,
                                              dare ? r.saldo : -r.saldo,
                                              ledger::kAperturaSaldi}));
        }
        return {};
    });
    // An empty Esito is success, so the results are copied exactly when the block has gone
    // through.
    if (!esito) {
        numeri = scritti;
        avvisi = mancanti;
    }
    return esito;
}

QString TrasportoSaldi::messaggioFinale(const Numeri& numeri) const {
    return s("Create registrazioni apertura anno ") + QString::number(t_.anno) + s(" da n.articolo ") +
           QString::number(numeri.primo) + s(" a n.") + QString::number(numeri.ultimo);
}

} // namespace yearend
