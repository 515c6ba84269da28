#pragma once
// The carry-over of the closing balances of the working year into the next year's archive as opening entries:
// provisional (causal APEX, replaced by every later run) or definitive (APE). The earlier provisional entries, and
// on request the earlier definitive ones, go in the same transaction that writes the new ones, so the new year
// never holds both sets nor none.
//
//     TrasportoSaldi t(ge, {percorso, 2026, dt, contropartita, definitivo, righe});
//     controlla(), then the question; apre(); verifica(); the replacement question when haDefinitive();
//     esegue(sostituisce, numeri);
//
// The target is a company archive chosen through a company INI file (by default the current company's own).

#include "Contabilita/yearend/Chiusure.h"

#include <memory>
#include <variant>

namespace yearend {

// The accounting database a company INI file names: a bare file name lies in the current company's folder. Refused,
// naming the files, when the company's opening would refuse it (outside the working folder).
std::variant<quendal::Rifiuto, QString> archivioDaIni(Globale& ge, const QString& iniDitta);
// The same rule at the moment the target is opened: a folder on its way may have become a link since it was chosen.
quendal::Esito archivioAmmesso(Globale& ge, const QString& iniDitta, const QString& percorso);

struct Trasporto {
    QString percorso; // target database
    int anno = 0;     // target year
    QDate dt;
    QString contropartita;
    bool definitivo = false;
    std::vector<Saldo> righe;
    QString ini; // the company INI file that names the target
};

class TrasportoSaldi {
public:
    TrasportoSaldi(Globale& ge, Trasporto t);
    ~TrasportoSaldi();

    // Before anything is opened: the fields and the list.
    quendal::Esito controlla() const;
    QString domanda(const QString& origine) const;
    // Opens the target database.
    quendal::Esito apre();
    // The target holds the target year, in the same currency as the working year; a provisional run is refused
    // over definitive opening entries.
    quendal::Esito verifica();
    bool haDefinitive() const;
    bool haProvvisorie() const;
    static QString domandaSostituzione(int anno);
    static QString avvisoProvvisorie();

    // Writes the entries; `sostituisce` removes the target year's definitive opening entries first. Lines whose
    // account or party the target does not know are skipped and told in `avvisi`.
    quendal::Esito esegue(bool sostituisce, Numeri& numeri, QStringList& avvisi);
    QString messaggioFinale(const Numeri& numeri) const;

private:
    Globale& ge_;
    Trasporto t_;
    std::unique_ptr<Mdb> db_;
};

} // namespace yearend
