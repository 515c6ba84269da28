#include "Velpino/SettingsDefaults.h"

#include "Velpino/InstallFiles.h"
#include "Velpino/UpgradeSession.h"

#include <QFileInfo>
#include <utility>

namespace velpino {

namespace {
const QString Config = QStringLiteral("Config");

// Identity and ledger settings of the demo company, in the order written.
const std::pair<const char*, const char*> DemoSettings[] = {
    {"RagSoc1", "DITTA DI PROVA"},
    {"RagSoc2", "di Mario Bianchi"},
    {"Indirizzo", "VIA ROMA 3"},
    {"Localita", "MILANO"},
    {"Piva", "12345678903"},
    {"CodFisc", "DDDGGG99H11U999K"},
    {"LogoOrdini", "logo.jpg"},
    {"ScrittaOrd", "Ord."},
    {"ScrittaCommessa", "Ns.Commessa"},
    {"CausaleErario", "038"},
    {"ContoIvaErario", "170.010"},
    {"ContoInteressiErario", "550.030"},
    {"RegistrazioneContabileGiro", "1"},
    {"RegistrazioneContabileErario", "1"},
    {"C_ProfittiPerdite", "800.010"},
    {"Cau_ProfittiPerdite", "C90"},
    {"C_UtilePerdita", "300.010"},
    {"Cau_UtilePerdita", "C80"},
    {"C_Chiusura", "810.900"},
    {"Cau_Chiusura", "C91"},
    {"ContropartitaApertura", "810.010"},
    {"CausalePagScad1C", "010"},
    {"ContropartitaPagScad1C", "100.010"},
    {"ContoArrotondamentiPagScad1C", "540.080"},
    {"CausalePagScad2C", "010"},
    {"ContropartitaPagScad2C", "100.010"},
    {"ContoArrotondamentiPagScad2C", "710.030"},
    {"RegistrazioneContabilePagScad2C", "1"},
    {"CausalePagScad1F", "020"},
    {"ContropartitaPagScad1F", "100.010"},
    {"ContoArrotondamentiPagScad1F", "710.030"},
    {"CausalePagScad2F", "020"},
    {"ContropartitaPagScad2F", "100.010"},
    {"ContoArrotondamentiPagScad2F", "710.030"},
    {"RegistrazioneContabilePagScad2F", "1"},
    {"CausalePagScad3C", "024"},
    {"ContropartitaPagScad3C", "100.010"},
    {"RegistrazioneContabilePagScad3C", "1"},
    {"CausalePagScad3F", "024"},
    {"ContropartitaPagScad3F", "100.010"},
    {"RegistrazioneContabilePagScad3F", "1"},
    {"CausalePagScad4C", "073"},
    {"ContropartitaPagScad4C", "100.040"},
    {"RegistrazioneContabilePagScad4C", "1"},
    {"CausaleRiBa", "070"},
    {"ContropartitaRiBa", "120.040"},
    {"RegistrazioneContabileRiBa", "1"},
    {"CodficaCliFor", "1"},
    {"InvertoDAinNoteCredito", "1"},
};
} // namespace

bool SettingsDefaults::isDemoIni(const QString& NomeFileIni) {
    return QFileInfo(NomeFileIni).fileName().compare(QStringLiteral("DittaEsempio.ini"), Qt::CaseInsensitive) == 0;
}

bool SettingsDefaults::write(const QString& section, const QString& key, const QString& value, const QString& file) {
    return f_.writeinifile(section, key, value, file);
}

bool SettingsDefaults::report(const QString& funz, const QString& files) {
    s_.MemLog(QStringLiteral("75 file non scrivibile\nfunz. ") + funz + QStringLiteral(" \n") + files, true);
    return false;
}

bool SettingsDefaults::CreaFileIni(const QString& NomeFileIni) {
    s_.step();
    if (!write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QStringLiteral("Cont32.Mdb"), NomeFileIni) ||
        !write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), QStringLiteral("Scad32.Mdb"), NomeFileIni))
        return report(QStringLiteral("CreaFileIni"), NomeFileIni);
    return ModificaFileIni(NomeFileIni);
}

bool SettingsDefaults::ModificaFileIni(const QString& NomeFileIni) {
    s_.step();
    bool ok = true;
    auto ensure = [&](const char* key, const QString& value) {
        if (f_.readinifile(Config, QString::fromLatin1(key), NomeFileIni).isEmpty())
            ok = write(Config, QString::fromLatin1(key), value, NomeFileIni) && ok;
    };
    for (const char* key : {"NuovoCliente", "NuovoFornitore", "RegAutoIntraCee", "RegAutoBolleDoganali"})
        if (f_.readinifile(Config, QString::fromLatin1(key), NomeFileIni) != u"NO")
            ok = write(Config, QString::fromLatin1(key), QStringLiteral("Si"), NomeFileIni) && ok;
    ensure("DirectoryRiba", documents_ + QLatin1Char('/'));
    ensure("DecP", QStringLiteral("###"));
    ensure("DecQ", QStringLiteral("####"));
    ensure("ArrotImporto", QStringLiteral("0"));
    if (isDemoIni(NomeFileIni))
        for (const auto& [key, value] : DemoSettings)
            ok = write(QStringLiteral("config"), QString::fromLatin1(key), QString::fromUtf8(value), NomeFileIni) && ok;
    return ok ? true : report(QStringLiteral("ModificaFileIni"), NomeFileIni);
}

bool SettingsDefaults::ImmaginiXProdotti(const QString& NomeDbDest, const QString& NomeFileIni) {
    const QFileInfo db(NomeDbDest);
    if (db.fileName().compare(QStringLiteral("Cont32.mdb"), Qt::CaseInsensitive) != 0)
        return report(QStringLiteral("ImmaginiXProdotti"), NomeFileIni + QLatin1Char('\n') + NomeDbDest);
    // The same folder names that a company made by the main program gets.
    const QString folder = db.absolutePath();
    const QString images = folder + QStringLiteral("/Immagini");
    const QString documents = folder + QStringLiteral("/Documenti");
    if (f_.CreaCartella(images, false) && f_.CreaCartella(documents, false)) {
        const QString picture = shipped_ + QStringLiteral("/stampante.jpg");
        if (QFileInfo(resolve(picture)).isFile())
            f_.CopiaFile(picture, images + QStringLiteral("/stampante.jpg"));
        const QString description = shipped_ + QStringLiteral("/stampante.doc");
        if (QFileInfo(resolve(description)).isFile())
            f_.CopiaFile(description, documents + QStringLiteral("/stampante.doc"));
    }
    bool ok = true;
    if (f_.readinifile(Config, QStringLiteral("DirectoryImm"), NomeFileIni).isEmpty())
        ok = write(Config, QStringLiteral("DirectoryImm"), QStringLiteral("Immagini"), NomeFileIni) && ok;
    if (f_.readinifile(Config, QStringLiteral("DirectoryDoc"), NomeFileIni).isEmpty())
        ok = write(Config, QStringLiteral("DirectoryDoc"), QStringLiteral("Documenti"), NomeFileIni) && ok;
    return ok ? true : report(QStringLiteral("ImmaginiXProdotti"), NomeFileIni + QLatin1Char('\n') + NomeDbDest);
}

bool SettingsDefaults::ModificaFileIniPuntoIni(const QString& NomeFileIni) {
    s_.step();
    bool ok = true;
    // The lock wait is the user's setting: given a value only when it has none.
    if (f_.readinifile(QStringLiteral("Tempo"), QStringLiteral("Secondi"), NomeFileIni).isEmpty())
        ok = write(QStringLiteral("Tempo"), QStringLiteral("Secondi"), QStringLiteral("0"), NomeFileIni);
    ok = write(QStringLiteral("Ver"), QStringLiteral("Condiz"), QStringLiteral("Si"), NomeFileIni) && ok;
    ok = write(QStringLiteral("Ver"), QStringLiteral("Pwd"), QStringLiteral("SI"), NomeFileIni) && ok;
    return ok ? true : report(QStringLiteral("ModificaFileIniPuntoIni"), NomeFileIni);
}

bool SettingsDefaults::stampVersion(const QString& NomeFileIni, bool revisione) {
    if (write(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"), s_.versione, NomeFileIni) &&
        write(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"), revisione ? s_.revisione : QString(),
              NomeFileIni))
        return true;
    return report(QStringLiteral("ModificaFileIniPuntoIni"), NomeFileIni);
}

} // namespace velpino
