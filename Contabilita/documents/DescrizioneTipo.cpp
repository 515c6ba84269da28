#include "Contabilita/documents/DescrizioneTipo.h"

#include "Contabilita/documents/Documento.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <QStringList>

namespace documents {

QString AggiungeRigaTesto(const QString& testo, const QString& riga) {
    return testo.isEmpty() ? riga : testo + QStringLiteral("\r\n") + riga;
}

QString vistaDocumenti(const QString& tipoStampa) {
    if (tipoStampa == kBolla)
        return QStringLiteral("Zbollecli");
    if (tipoStampa == kFattura || tipoStampa == kFattAcc)
        return QStringLiteral("Zfatturecli");
    if (tipoStampa == kMovimento || tipoStampa == kScontrinoScarico)
        return QStringLiteral("Zmovimentimag");
    return {};
}

// The print kinds each view lists.
QStringList stampeDellaVista(const QString& vista) {
    if (vista.compare(QLatin1String("Zbollecli"), Qt::CaseInsensitive) == 0)
        return {kBolla};
    if (vista.compare(QLatin1String("Zfatturecli"), Qt::CaseInsensitive) == 0)
        return {kFattura, kFattAcc};
    if (vista.compare(QLatin1String("Zmovimentimag"), Qt::CaseInsensitive) == 0)
        return {kMovimento, kScontrinoScarico};
    return {};
}

Sorgente sorgenteDocumenti(const QString& vista, int anno, const QString& tipo) {
    const QStringList stampe = stampeDellaVista(vista);
    if (stampe.isEmpty())
        return {QStringLiteral("SELECT * FROM ") + vista + QStringLiteral(" WHERE anno = ? AND tipodoc = ?"),
                {anno, tipo}};
    // The view's rows read from the documents' table itself, the type's kind checked once for the statement (the
    // type is bound, so the check depends on no row): a list over it reads its rows back by their rowid a page at a
    // time and counts and orders them on the index of a type's documents in the year, where one over the view (a
    // join) would keep every row it has stepped over and count by reading them all. The year's condition is marked
    // as true of half the rows: SQLite then reads a page by its rowids rather than walking the whole year through
    // the index for each page.
    QStringList nomi; // the program's own names of kinds, no user's text
    for (const QString& s : stampe)
        nomi << QLatin1Char('\'') + s + QLatin1Char('\'');
    return {
        QStringLiteral("SELECT f.NumDoc AS NUMDOC, f.Dt AS Dt, f.CFP AS CFP, f.CliFor AS CliFor, "
                       "COALESCE(CASE f.CFP WHEN 'F' THEN (SELECT p.RagSoc1 FROM Fornitori p WHERE p.Cod = f.CliFor) "
                       "ELSE (SELECT p.RagSoc1 FROM Clienti p WHERE p.Cod = f.CliFor) END, '') AS RAGSOC, "
                       "f.Anno AS anno, f.TipoDoc AS tipodoc FROM FattureCli f WHERE likelihood(f.Anno = ?, 0.5) AND "
                       "f.TipoDoc = ? AND "
                       "EXISTS (SELECT 1 FROM TipiFattureCli t WHERE t.Cod = ? AND t.TipoStampa IN (%1))")
            .arg(nomi.join(QStringLiteral(", "))),
        {anno, tipo, tipo}};
}

Sorgente sorgenteTipiDuplicazione(const QString& tipoStampa, const QString& cfp) {
    return {QStringLiteral("SELECT * FROM TipiFattureCli WHERE tipostampa = ? AND cfp = ? ORDER BY Cod"),
            {tipoStampa, cfp}};
}

DescrizioneTipo descriveTipo(Globale& ge, Mdb& db, const QString& cod, int anno) {
    DescrizioneTipo d;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM TipiFattureCli WHERE Cod = ?"), {cod}, true);
    if (rs->Eof()) {
        rs->mClose();
        return d;
    }
    const auto testo = [&rs](const char* campo) { return rs->value(QString::fromLatin1(campo)).toString(); };
    d.esiste = true;
    d.TipoStampa = testo("TipoStampa");
    d.CFP = testo("CFP");
    d.Descrizione = testo("Descrizione");
    const QString riva = testo("Riva");
    const QString causale = testo("CausaleMag");
    const QString mag = testo("Mag");
    const QString scaricoDB = testo("TipoDocScaricoDB");
    const QString modulo = testo("Modulo");
    const QString mfTipo = testo("mfTipo");
    const bool prezziIvati = rs->value(QStringLiteral("PrezziIvati")).toBool();
    const bool personal = rs->value(QStringLiteral("TracciatoPersonal")).toBool();
    rs->mClose();

    const auto descrizione = [&](const QString& tabella, const QVariant& codice) {
        return ge.RicTabN(db, tabella, QStringLiteral("cod"), codice, QStringLiteral("descrizione")).toString();
    };
    const auto riga = [&d](const QString& r) { d.Testo = AggiungeRigaTesto(d.Testo, r); };
    const QString causali = QStringLiteral("CausaliMag");
    const QString magazzini = QStringLiteral("Magazzini");
    const QString tipi = QStringLiteral("TipiFattureCli");

    if (prezziIvati)
        riga(QStringLiteral("- con esposizione dei prezzi ivati e scorporo"));
    if (!riva.isEmpty())
        riga(QStringLiteral("- fatture contabilizzate sul registro iva ") + riva);
    if (!causale.isEmpty())
        riga(QStringLiteral("- causale movim. magazzino ") + causale + u' ' + descrizione(causali, causale));
    else
        riga(QStringLiteral("- nessuna movimentazione magazzino"));
    if (!mag.isEmpty())
        riga(QStringLiteral("- magazzino ") + mag + u' ' + descrizione(magazzini, mag));
    if (!scaricoDB.isEmpty()) {
        riga(QStringLiteral("Questo tipo documento scarica automaticamente la distinta base:"));
        riga(QStringLiteral("tipodoc ") + scaricoDB + u' ' + descrizione(tipi, scaricoDB));
        const QVariant causaleScarico =
            ge.RicTabN(db, tipi, QStringLiteral("cod"), scaricoDB, QStringLiteral("CAUSALEMAG"));
        riga(QStringLiteral(" causale movim. magazzino ") + descrizione(causali, causaleScarico));
        const QString magScarico =
            ge.RicTabN(db, tipi, QStringLiteral("cod"), scaricoDB, QStringLiteral("MAG")).toString();
        if (!magScarico.isEmpty())
            riga(QStringLiteral("- magazzino ") + magScarico + u' ' + descrizione(magazzini, magScarico));
    }
    if (personal)
        riga(QStringLiteral("- modello stampa personalizzato: ") + modulo);
    if (!riva.isEmpty()) {
        auto altri = db.OpenRecordSet(QStringLiteral("SELECT TipoDoc FROM FattureCli WHERE TipoDoc <> ? AND Riva = ? "
                                                     "AND Anno = ? GROUP BY TipoDoc"),
                                      {cod, riva, anno}, true);
        if (!altri->Eof())
            riga(QStringLiteral("- Altri tipi documento che contabilizzano le fatture sul registro iva ") + riva +
                 QStringLiteral(" :"));
        for (; !altri->Eof(); altri->MoveNext()) {
            const QString tipo = altri->value(QStringLiteral("TipoDoc")).toString();
            riga(tipo + u' ' + descrizione(tipi, tipo));
        }
        altri->mClose();
    }
    if (!mfTipo.isEmpty())
        riga(QStringLiteral("- funzione opzionale in versione BETA x collegare misuratore fiscale"));

    d.vista = vistaDocumenti(d.TipoStampa);
    d.fatturazioneAutomatica = d.TipoStampa == kFattura;
    d.statistiche = d.TipoStampa == kFattura || d.TipoStampa == kFattAcc || d.TipoStampa == kScontrinoScarico;
    d.clienti = d.TipoStampa == kFattura || d.TipoStampa == kFattAcc;
    d.captionImpostazioni = QStringLiteral("modifica impostazioni tipo documento:\r\n") + d.Descrizione;
    return d;
}

} // namespace documents
