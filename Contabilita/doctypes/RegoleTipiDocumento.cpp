/*
 * Holds the rules for editing a document type, stored in TipiFattureCli, and for opening the text
 * file of its e-mails. verifica judges the typed record by itself, field against field, and
 * gathers warnings along the way; controllaTabella compares it with the stored record and protects
 * what existing documents depend on. Deletion has its own pair of checks, one for the predefined
 * type and one for types in use. Refusals are returned as values, and an empty Esito means that
 * the step may go on.
 */
#include "Contabilita/doctypes/RegoleTipiDocumento.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace doctypes {

namespace {

const QString kBolla = QStringLiteral("BOLLA");
const QString kFattura = QStringLiteral("FATTURA");
const QString kFattAcc = QStringLiteral("FATTACC");
const QString kMovimento = QStringLiteral("MOVIMENTO");
const QString kScontrino = QStringLiteral("SCONTRINOSCARICO");

QString testo(const Scheda& s, const char* campo) {
    return s.value(QLatin1String(campo)).toString().trimmed();
}

bool vero(const Scheda& s, const char* campo) {
    return s.value(QLatin1String(campo)).toBool();
}

double numero(const Scheda& s, const char* campo) {
    const QVariant v = s.value(QLatin1String(campo));
    return v.isNull() ? 0.0 : v.toDouble();
}

// Values as the record holds them: a missing value is empty, as the database library writes it.
QString comeTesto(const QVariant& v) {
    // Null, empty and blank all become the same empty text, so controllaTabella does not take a
    // null that the form returns as "" for a change.
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

RegoleTipiDocumento::RegoleTipiDocumento(Globale& ge, Mdb& db)
    : RegoleCodici(ge, db, QStringLiteral("TipiFattureCli")) {}

const QStringList& RegoleTipiDocumento::Tipi() {
    static const QStringList tipi{kBolla, kScontrino, kFattAcc, kFattura, kMovimento};
    return tipi;
}

QString RegoleTipiDocumento::TitoloPredefinito(const QString& tipoStampa) {
    if (tipoStampa == kFattura || tipoStampa == kFattAcc)
        return QStringLiteral("Fattura");
    if (tipoStampa == kBolla)
        return QStringLiteral("Documento di trasporto D.D.T.");
    if (tipoStampa == kScontrino)
        return QStringLiteral("Scontr.scarico");
    return {};
}

QString RegoleTipiDocumento::caricoScarico(const QString& causale) {
    if (causale.isEmpty())
        return {};
    return comeTesto(
        ge_.RicTabN(db_, QStringLiteral("CausaliMag"), QStringLiteral("Cod"), causale, QStringLiteral("CS")));
}

// The checks run in order and the first refusal ends them, so the user sees one error at a time.
// Warnings pile up in `avvisi` without stopping anything, and those gathered before a refusal are
// returned with it.
RegoleTipiDocumento::Verifica RegoleTipiDocumento::verifica(const Scheda& d) {
    Verifica v;
    // `campo` and `generale` tell the caller which field, and whether the general page, the
    // refusal concerns; most refusals leave them at their defaults.
    auto rifiuta = [&v](const QString& messaggio, const QString& campo = {}, bool generale = false) {
        v.rifiuto = Rifiuto{messaggio};
        v.campo = campo;
        v.schedaGenerale = generale;
        return v;
    };
    const QString tipo = testo(d, "TipoStampa");
    const QString cfp = testo(d, "CFP");
    const QString causale = testo(d, "CausaleMag");

    if (codiceDi(d).trimmed().isEmpty())
        return rifiuta(QStringLiteral("inserire un codice nel campo 'tipo documento' (p.es. 01,02,03...)"),
                       QStringLiteral("Cod"), true);
    // A type with its own layout skips the alignment checks. Otherwise 9 passes with the warning,
    // 9.5 is refused and 0 passes silently.
    if (!vero(d, "TracciatoPersonal")) {
        if (numero(d, "xtar") > 9 || numero(d, "yTar") > 9)
            return rifiuta(QStringLiteral("allineamento x e y : valore max ammesso 9 mm"));
        if (numero(d, "xtar") > 0 || numero(d, "yTar") > 0)
            v.avvisi << QStringLiteral("allineamento x e y : se diverso da 0 verificare la stampa di un documento (se "
                                       "supera l'area stampabile non verrà eseguita correttamente)");
    }
    // From here on `tipo` is one of the five known values, spelled exactly so, since the
    // comparison respects case. The later conditions rely on this and have no branch for an
    // unknown type.
    if (!Tipi().contains(tipo))
        return rifiuta(QStringLiteral("inserire 'Tipo Stampa' (BOLLA,FATTURA,FATTACC,MOVIMENTO,SCONTRINOSCARICO)"));
    if (cfp.isEmpty())
        return rifiuta(QStringLiteral("è necessario inserire clienti/fornitori"));
    if (tipo == kBolla && vero(d, "Fatturo") && cfp != ledger::kLatoCliente)
        return rifiuta(
            QStringLiteral("con tipostampa='BOLLA' e la spunta su 'FATTURO' inserire cliente/fornitore='C'"));
    if ((tipo == kFattura || tipo == kFattAcc || tipo == kScontrino) && cfp != ledger::kLatoCliente)
        return rifiuta(QStringLiteral("con tipostampa='fattura','fattacc','scontrino' inserire cliente/fornitore='C'"),
                       QStringLiteral("CFP"));
    if (tipo != kScontrino && !testo(d, "mfTipo").isEmpty())
        return rifiuta(QStringLiteral("il tipo misuratore fiscale si può impostare solo sui tipi documento 'scontrino "
                                      "scarico"));
    if (!causale.isEmpty()) {
        if (tipo == kFattura)
            v.avvisi << QStringLiteral("si tratta di fattura con scarico magazzino: se si utilizza questo tipo "
                                       "documento per la fatturazione differita sul tipo ddt non deve essere impostata "
                                       "la causale movimentazione");
        else if (tipo == kFattAcc || tipo == kScontrino) {
            const QString cs = caricoScarico(causale);
            // A reason whose direction is not stated passes here, and only a direction other than
            // unloading is refused. The check on 'TipoDocScaricoDB' further down is stricter and
            // refuses an empty direction as well.
            if (!cs.isEmpty() && cs != ledger::kScarico)
                return rifiuta(QStringLiteral("la causale di movimentazione magazzino deve essere di SCARICO"));
        }
    } else if (!testo(d, "Mag").isEmpty()) {
        return rifiuta(QStringLiteral("Se si imposta il magazzino da movimentare bosogna anche impostare la causale "
                                      "movimentazione"));
    }
    if (!testo(d, "Riva").isEmpty() && tipo != kFattura && tipo != kFattAcc)
        return rifiuta(QStringLiteral("è stato impostato 'registro iva' con un tipo stampa che non è 'fattura' o "
                                      "'fattacc'"));
    if (testo(d, "Riva").isEmpty() && (tipo == kFattura || tipo == kFattAcc))
        v.avvisi << QStringLiteral("Non è stato impostato 'registro iva': significa che non si desidera contabilizzare "
                                   "le fatture");
    if (vero(d, "PrezziIvati")) {
        if (cfp != ledger::kLatoCliente)
            return rifiuta(QStringLiteral("impostando 'fattura con prezzi ivati' bisogna inserire C=clienti"));
        if (tipo != kFattura && tipo != kFattAcc && tipo != kBolla)
            return rifiuta(QStringLiteral("è stato impostato 'fattura con prezzi ivati' con un tipo stampa che non è "
                                          "'fattura', 'fattacc' o 'bolla'"));
    }
    if (const QString scaricoDb = testo(d, "TipoDocScaricoDB"); !scaricoDb.isEmpty()) {
        // Looks at the type's own stock reason: a type that already unloads stock should not
        // normally name a second one to unload the components. This is a warning, so the record
        // can still be saved.
        if (caricoScarico(causale) == ledger::kScarico)
            v.avvisi << QStringLiteral("La casella 'Scarico distinta base automatico: tipo documento'\r\ndovrebbe "
                                       "essere in bianco essendo uno scarico di magazzino");
        // The type named must unload stock: one that does not exist, or moves nothing, unloads nothing either.
        const QString causaleScarico =
            comeTesto(ge_.RicTabN(db_, tabella(), QStringLiteral("Cod"), scaricoDb, QStringLiteral("CausaleMag")));
        // Two lookups lead here: the named type gives its stock reason, and the reason gives its
        // direction. A break anywhere in that chain yields an empty text, which differs from
        // kScarico and is refused.
        if (caricoScarico(causaleScarico) != ledger::kScarico)
            return rifiuta(QStringLiteral("Nella casella 'Scarico distinta base automatico: tipo documento'\r\nsi deve "
                                          "impostare un tipo documento di scarico'"));
    }
    // A number of copies that is null or 0 means that none is fixed, and the flag reports it. It
    // is set only when nothing was refused, so read `rifiuto` first.
    const QVariant copie = d.value(QStringLiteral("Copie"));
    v.chiediCopie = copie.isNull() || copie.toInt() == 0;
    return v;
}

// Passes on the refusal alone. A caller that needs the warnings, the field to return to or
// `chiediCopie` has to call verifica itself.
Esito RegoleTipiDocumento::controllaCampi(const Scheda&, const Scheda& digitata) {
    return verifica(digitata).rifiuto;
}

Esito RegoleTipiDocumento::controllaTabella(const Scheda& memorizzata, const Scheda& digitata) {
    const QString stored = codiceDi(memorizzata);
    // These checks matter only when the code changes: the new one must be free, and the old one
    // must not be referred to by other types or by documents, which would be left pointing at a
    // code that no longer exists.
    if (codiceCambiato(memorizzata, digitata)) {
        if (codicePreso(codiceDi(digitata)))
            return Rifiuto{QStringLiteral("è stato inserito un codice nel 'tipo documento' già esistente")};
        // A record not yet stored has an empty code; searching for that could match the types that
        // leave 'TipoDocScaricoDB' empty.
        if (!stored.isEmpty() && ge_.Esiste(db_, tabella(), QStringLiteral("TipoDocScaricoDB"), stored))
            return Rifiuto{QStringLiteral("Non si può variare il codice del tipo documento perchè esiste un altro tipo "
                                          "che lo utilizza nella casella 'tipo per scarico db'")};
        if (QString messaggio; inUso(stored, &messaggio))
            return Rifiuto{messaggio};
    }
    // The fields that shape the documents already made: with documents of the type they keep their stored value.
    const struct {
        const char* campo;
        const char* messaggio;
    } fissi[] = {
        {"TipoStampa", "non si può variare 'tipostampa' in quanto ci sono già dei documenti di questo tipo"},
        {"Riva", "non si può variare 'registro iva' in quanto ci sono già dei documenti di questo tipo"},
        {"PrezziIvati", "non si può variare la casella 'fattura con prezzi ivati e scorporo' in quanto ci sono già dei "
                        "documenti di questo tipo"},
        {"CFP", "cliente/fornitore magazzino non si può variare perchè esistono già documenti di questo tipo"},
        {"CausaleMag", "la causale movimentazione magazzino non si può variare perchè esistono già movimenti "
                       "magazzino di questo tipo"},
    };
    for (const auto& f : fissi) {
        const QString campo = QLatin1String(f.campo);
        const QVariant prima = memorizzata.value(campo), dopo = digitata.value(campo);
        // The check box is compared as a boolean, so null and false count as equal; as text, ""
        // against "false" would look like a change. The other fields are compared as trimmed text.
        const bool cambiato = campo == QLatin1String("PrezziIvati") ? prima.toBool() != dopo.toBool()
                                                                    : comeTesto(prima) != comeTesto(dopo);
        // The use of the type is looked up only for a field that did change. The refusal carries
        // the field's name with its stored value `prima`, so that the caller can put it back.
        if (cambiato && inUso(stored))
            return Rifiuto{QString::fromUtf8(f.messaggio), {{campo, prima}}};
    }
    return {};
}

// Case is ignored, so the predefined code is recognised however it was typed. eliminabile relies
// on this same test.
bool RegoleTipiDocumento::solaLettura(const QString& codice) const {
    return codice.compare(ledger::kEsistenzeIniziali, Qt::CaseInsensitive) == 0;
}

Esito RegoleTipiDocumento::eliminabile(const Scheda& memorizzata) {
    if (solaLettura(codiceDi(memorizzata)))
        return Rifiuto{QStringLiteral("EI è un tipo documento predefinito (per inserire l'esistenza iniziale di "
                                      "magazzino) e non si può eliminare")};
    return {};
}

// Covers the types that eliminabile lets through: one that is in use is refused, with the message
// that inUso fills in.
Esito RegoleTipiDocumento::controllaEliminazione(const Scheda& memorizzata) {
    if (QString messaggio; inUso(codiceDi(memorizzata), &messaggio))
        return Rifiuto{messaggio};
    return {};
}

items::FileDaAprire FileTestoEmail(const QString& dirDitta, const QString& nome) {
    const auto rifiuto = [&nome](const QString& perche) {
        return items::FileDaAprire{{}, QStringLiteral("il file ") + nome.trimmed() + perche};
    };
    const QString nonTesto = QStringLiteral(" non è un file di testo: non viene aperto");
    QString n = platform::nativePath(nome.trimmed());
    // An absolute name is rewritten relative to the company folder, the form FileProdotto is
    // given. With folder "/dati/d1", "/dati/d1/testi/a.txt" becomes "testi/a.txt" and
    // "/dati/x.txt" becomes "../x.txt".
    if (QDir::isAbsolutePath(n) && !dirDitta.isEmpty())
        n = QDir(platform::nativePath(dirDitta)).relativeFilePath(n); // outside the folder it starts with ".."
    const QString nominato = platform::findPath(platform::nativePath(dirDitta) + u'/' + n);
    const QFileInfo f(nominato);
    // Looked at before anything reads the file: a link or a pipe is refused as it stands, never followed or opened.
    // What lies outside is left to the folder's own refusal.
    const bool dentro = platform::isInside(nominato, dirDitta);
    if (dentro && f.isSymLink())
        return rifiuto(QStringLiteral(" è un collegamento ad un altro file: non viene aperto"));
    // Catches what exists but is neither a folder nor a regular file. Folders and missing names go
    // on to FileProdotto, which is called next.
    if (dentro && f.exists() && !f.isDir() && !f.isFile())
        return rifiuto(nonTesto);
    items::FileDaAprire d = items::FileProdotto(dirDitta, n);
    // A refusal from FileProdotto is returned with its own wording, before the file type is looked
    // at.
    if (!d.rifiuto.isEmpty())
        return d;
    // As the desktop tells it, by its name first: a plain text file goes to the text editor.
    if (n.isEmpty() || QMimeDatabase().mimeTypeForFile(d.percorso).name() != QLatin1String("text/plain"))
        return rifiuto(nonTesto);
    return d;
}

} // namespace doctypes
