/*
 * Links named window fields to the company's INI settings and to the dialogs of a print run.
 * Fields are found by object name and read or set through their "Value" property, so both field
 * classes are handled alike. Saving is driven by the LostFocus signal, while loading is a single
 * pass over fixed keys that double as field names.
 */
#include "Contabilita/vatregisters/CampiIni.h"

#include "Contabilita/ledger/Creamov.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Money.h"

namespace vatregisters {

QWidget* campoFinestra(const QWidget* finestra, const QString& nome) {
    // The search goes down through nested frames; if both classes had a field of that name, the
    // IDati one would win.
    for (IDati* f : finestra->findChildren<IDati*>())
        if (f->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    for (Rt* f : finestra->findChildren<Rt*>())
        if (f->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// The name must exist in the window: the lookup result is used without a null test.
QVariant valoreCampo(const QWidget* finestra, const char* nome) {
    return campoFinestra(finestra, QLatin1String(nome))->property("Value");
}

void impostaCampo(const QWidget* finestra, const char* nome, const QVariant& v) {
    campoFinestra(finestra, QLatin1String(nome))->setProperty("Value", v);
}

void salvaInIni(Globale& ge, QWidget* campo, const QString& chiave) {
    // Runs at each LostFocus, so ge must outlive the field; the key is held by copy.
    auto scrive = [&ge, campo, chiave] {
        const QVariant v = campo->property("Value");
        QString t = v.typeId() == QMetaType::Bool ? QString::number(v.toBool() ? 1 : 0) : v.toString();
        if (v.typeId() == qMetaTypeId<Money>())
            t = v.value<Money>().toString(2);
        ge.WritePrivateProfileStringx(QStringLiteral("config"), chiave, t, ge.dbx);
    };
    if (auto* r = qobject_cast<Rt*>(campo))
        QObject::connect(r, &Rt::LostFocus, campo, scrive);
    else if (auto* d = qobject_cast<IDati*>(campo))
        QObject::connect(d, &IDati::LostFocus, campo, scrive);
}

void leggeRegistrazioniIni(Globale& ge, Mdb& db, const QWidget* finestra) {
    auto ini = [&](const char* k) { return ge.readinifile(QStringLiteral("config"), QLatin1String(k), ge.dbx); };
    const std::pair<const char*, const char*> codici[] = {
        {"CausaleErario", "Causali"}, {"ContoIvaErario", "Conti"}, {"ContoInteressiErario", "Conti"}};
    for (const auto& [k, tabella] : codici) {
        const QString v = ini(k);
        // A code that is empty or no longer in its table leaves the field as it was.
        if (!v.isEmpty() && ge.Esiste(db, QLatin1String(tabella), QStringLiteral("COD"), v))
            campoFinestra(finestra, QLatin1String(k))->setProperty("Value", v);
    }
    // A missing or non-numeric key converts to 0 and clears the box.
    for (const char* k : {"RegistrazioneContabileGiro", "RegistrazioneContabileErario"})
        campoFinestra(finestra, QLatin1String(k))->setProperty("Value", ini(k).toInt() != 0);
}

Interlocutore interlocutoreFinestra(Globale& ge, Mdb& db) {
    Interlocutore chi;
    chi.avvisa = [](const QString& t) { platform::dialogs().message(t); };
    chi.chiede = [&ge](const QString& t) {
        return platform::dialogs().message(t, ge.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                           1) == platform::Answer::Yes;
    };
    chi.dataAmmessa = [&ge, &db](const QDate& d) {
        ledger::Creamov cm(ge);
        // Both calls return true for an objection, and the second is skipped once the first
        // objects.
        return !cm.ControlloAnnoData(d, true, ge.Anno) && !cm.DataAntecedenteLibroGiornale(db, d);
    };
    return chi;
}

} // namespace vatregisters
