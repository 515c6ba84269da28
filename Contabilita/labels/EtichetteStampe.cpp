/*
 * Checks a label print request, chooses the query that supplies its data and runs the print job.
 * StampaEtichette ties the steps together: ControllaStampa first, then the job's confirmation,
 * then the query from RecordDaStampare, whose record set goes to StampaFoglioEtichette. The source
 * in RichiestaStampa decides which fields are required and which query is used. Only a failed
 * opening check is returned as a refusal; a record not found is shown in a dialog.
 */
#include "Contabilita/labels/EtichetteStampe.h"

#include "Contabilita/labels/StampaFoglioEtichette.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"

#include <cmath>
#include <limits>

namespace labels {

namespace {

using platform::s;

// The label-sheet printer counts labels in 16 bits.
constexpr int kMassimoCopie = std::numeric_limits<qint16>::max();

bool vuoto(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

QString TipoFonte(FonteEtichette f) {
    switch (f) {
    case FonteEtichette::Movimenti:
        return s("01");
    case FonteEtichette::Prodotti:
        return s("02");
    case FonteEtichette::Ddt:
        return s("03");
    case FonteEtichette::Libere:
        return s("90");
    }
    return {};
}

quendal::Esito ControllaStampa(const RichiestaStampa& r) {
    // Text that is not a number converts to 0, so it counts as no copies, like a null, a blank or
    // a zero.
    const bool senzaCopie = vuoto(r.copie) || r.copie.toDouble() == 0;
    const quendal::Rifiuto copie{s("impostare n.copie da stampare")};
    const quendal::Rifiuto prodotto{s("impostare codice prodotto")};
    // The first missing item decides the message, and the order differs by source: a movement asks
    // for copies first, a document asks for label, type and number before them.
    switch (r.fonte) {
    case FonteEtichette::Movimenti:
    case FonteEtichette::Prodotti:
        if (senzaCopie)
            return copie;
        if (r.codiceRiga.trimmed().isEmpty())
            return prodotto;
        if (r.etichetta.trimmed().isEmpty())
            return quendal::Rifiuto{s("impostare un etichetta")};
        break;
    case FonteEtichette::Ddt:
        if (r.etichetta.trimmed().isEmpty())
            return quendal::Rifiuto{s("impostare una etichetta")};
        if (r.tipoDoc.trimmed().isEmpty())
            return quendal::Rifiuto{s("impostare un tipo documento")};
        if (r.numDoc == 0)
            return quendal::Rifiuto{s("selezionare un numero documento")};
        if (senzaCopie)
            return copie;
        break;
    case FonteEtichette::Libere:
        if (senzaCopie)
            return copie;
        if (r.etichetta.trimmed().isEmpty())
            return quendal::Rifiuto{s("impostare un etichetta")};
        break;
    }
    // The sign is ignored, so the limit holds both ways: 32767 passes, 32768 and -32768 are
    // refused.
    if (std::abs(r.copie.toDouble()) > kMassimoCopie)
        return quendal::Rifiuto{s("il numero di copie da stampare non può superare ") + QString::number(kMassimoCopie)};
    return std::nullopt;
}

RecordStampa RecordDaStampare(const RichiestaStampa& r) {
    switch (r.fonte) {
    case FonteEtichette::Movimenti:
        // The parameters must follow the question marks in order, here NumDoc, Anno, TipoDoc,
        // Posi, while the Ddt query takes TipoDoc first. The CASE parts put a space before a
        // number that is not negative, so 2024, FT, 15, 10 gives " 2024 / FT /  15 /  10". The
        // LEFT JOIN keeps the row when its product code has no entry.
        return {s("SELECT FattureCli.*, FattureCli_r.*, CodiciRiga.Barcode AS barcode, "
                  "CodiciRiga.Descrizione AS descrizioneprodotto, "
                  "CodiciRiga.Descrizione1 AS descrizione1prodotto, "
                  "CodiciRiga.Descrizione2 AS descrizione2prodotto, "
                  "(CASE WHEN FattureCli_r.Anno >= 0 THEN ' ' ELSE '' END) || "
                  "FattureCli_r.Anno || ' / ' || "
                  "FattureCli_r.TipoDoc || ' / ' || "
                  "(CASE WHEN FattureCli_r.NumDoc >= 0 THEN ' ' ELSE '' END) || "
                  "FattureCli_r.NumDoc || ' / ' || "
                  "(CASE WHEN FattureCli_r.Posi >= 0 THEN ' ' ELSE '' END) || "
                  "FattureCli_r.Posi AS estremi "
                  "FROM FattureCli_r LEFT JOIN CodiciRiga ON FattureCli_r.CodiceRiga = "
                  "CodiciRiga.Cod "
                  "LEFT JOIN FattureCli ON FattureCli.NumDoc = FattureCli_r.NumDoc AND "
                  "FattureCli.Anno = FattureCli_r.Anno AND FattureCli.TipoDoc = "
                  "FattureCli_r.TipoDoc "
                  "WHERE FattureCli_r.NumDoc = ? AND FattureCli_r.Anno = ? AND "
                  "FattureCli_r.TipoDoc = ? AND "
                  "FattureCli_r.Posi = ?"),
                {r.numDoc, r.anno, r.tipoDoc, r.posi},
                s("Movimento non eistente")};
    case FonteEtichette::Prodotti:
        return {s("SELECT * FROM CodiciRiga WHERE Cod = ?"), {r.codiceRiga}, s("prodotto non eistente")};
    case FonteEtichette::Ddt:
        return {s("SELECT FattureCli.*, Clienti.RagSoc1, Clienti.RagSoc2, "
                  "Clienti.Indirizzo, Clienti.Cap, "
                  "Clienti.Localita, Clienti.Prov, Clienti.Nazione, Clienti.PIva "
                  "FROM FattureCli "
                  "LEFT JOIN Clienti ON FattureCli.CliFor = Clienti.Cod "
                  "WHERE FattureCli.TipoDoc = ? AND FattureCli.Anno = ? AND "
                  "FattureCli.NumDoc = ?"),
                {r.tipoDoc, r.anno, r.numDoc},
                s("DOCUMENTO non eistente")};
    case FonteEtichette::Libere:
        // Free labels have no data fields; this fixed row only provides a record, without which
        // StampaEtichette would report nothing found and print no label.
        return {s("SELECT * FROM EtichetteTipi WHERE cod = ?"), {s("01")}, s("prodotto non eistente")};
    }
    return {};
}

quendal::Esito StampaEtichette(Globale& ge, Mdb& db, const RichiestaStampa& r) {
    if (quendal::Esito e = ControllaStampa(r))
        return e;
    windows::LavoroStampa lavoro(ge);
    Mpu& stampa = lavoro.job();
    // A false answer ends the method without a refusal, since nullopt is also the result of a
    // finished print.
    if (!lavoro.conferma({.noVideo = true}))
        return std::nullopt;

    stampa.setNumerazionePagine(false);
    stampa.Apri(0, 0);
    stampa.setMargineInferiore(0);
    const RecordStampa record = RecordDaStampare(r);
    auto rs = db.OpenRecordSet(record.sql, record.parametri, true);
    if (rs->Eof()) {
        // A missing record still goes on to mClose and EndDoc, so the job is ended on both paths.
        platform::dialogs().message(record.nonTrovato);
    } else {
        PosizioneEtichetta pos;
        StampaFoglioEtichette(ge, r.etichetta, pos, r.copie.toInt(), *rs, stampa, db);
    }
    rs->mClose();
    stampa.EndDoc();
    return std::nullopt;
}

qint64 CopieDaMovimento(double carichi, double scarichi) {
    // Rounds down, not towards zero: 2.5 and 1.2 give 3, while -0.5 and 0 give -1.
    return static_cast<qint64>(std::floor(carichi + scarichi));
}

} // namespace labels
