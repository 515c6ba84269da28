#include "Globale/Login.h"

#include "Globale/Globale.h"
#include "Globale/Start.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendal {

Login::Login(Globale& ge, Tipo tipo, Verifica verifica, QWidget* parent)
    : QDialog(parent), ge_(ge), verifica_(std::move(verifica)), utente_(new QLineEdit(this)),
      password_(new QLineEdit(this)) {
    setObjectName(tipo == Tipo::Programma ? QStringLiteral("Login") : QStringLiteral("LoginDitta"));
    setWindowTitle(QStringLiteral("Vorelta"));
    utente_->setObjectName(QStringLiteral("Utente"));
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("utente"), utente_);
    form->addRow(QStringLiteral("password"), password_);

    auto* entra = new QPushButton(QStringLiteral("Entra"), this);
    entra->setObjectName(QStringLiteral("Entra"));
    entra->setDefault(true);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    connect(entra, &QPushButton::clicked, this, &Login::entra);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(entra);
    bottoni->addWidget(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(bottoni);

    if (tipo == Tipo::Programma) {
        auto* strumenti = new QHBoxLayout;
        for (const char* nome : {"Update", "Dunmare", "Velpino", "Orlevant"}) {
            auto* b = new QPushButton(QString::fromLatin1(nome), this);
            b->setObjectName(QString::fromLatin1(nome));
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this,
                    [this, programma = QString::fromLatin1(nome)] { AvviaProgramma(ge_, programma); });
            strumenti->addWidget(b);
        }
        layout->addLayout(strumenti);
    }
}

QString Login::utente() const {
    return utente_->text().trimmed();
}

void Login::entra() {
    const QString password = password_->text();
    password_->clear();
    if (verifica_ && verifica_(utente(), password)) {
        accept();
        return;
    }
    platform::dialogs().message(QStringLiteral("utente o password errata"), windowTitle());
    password_->setFocus();
}

std::optional<DirittiMenu> MostraLogin(Globale& ge) {
    const QString cartella = CartellaUtenti(ge);
    const bool nessunUtente = UtentiMenu(cartella).isEmpty();
    DirittiMenu diritti;
    Login dlg(ge, Login::Tipo::Programma, [&](const QString& utente, const QString& password) {
        if (nessunUtente)
            return true;
        std::optional<DirittiMenu> d = VerificaDirittiMenu(cartella, utente, password);
        if (!d)
            return false;
        diritti = *d;
        return true;
    });
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    if (nessunUtente)
        diritti.utente = dlg.utente();
    ge.UtenteVorelta = diritti.utente;
    // The installation file records that a login went through.
    ge.WritePrivateProfileStringx(QStringLiteral("Ver"), QStringLiteral("Condiz"), QStringLiteral("No"),
                                  ge.DirIni + QStringLiteral("/Ini/Ini.ini"));
    return diritti;
}

} // namespace quendal
