/*
 * Shows a volume box and a folder tree that both lead to apriCartella, which lists the files of
 * one folder. The current row of that list sets scelto_ as a full path, and confermato_ records
 * whether the user accepted it. The caller reads fileScelto() after the dialog ends; without a
 * confirmed choice it returns the file passed in.
 */
#include "Fostrig/Sfoglia.h"

#include "platform/Dialogs.h"
#include "platform/RegularFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace fostrig {

Sfoglia::Sfoglia(const QString& fileEntrata, QWidget* parent) : QDialog(parent), entrata_(fileEntrata) {
    setWindowTitle(QStringLiteral("Sfoglia"));
    drive_ = new QComboBox;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            drive_->addItem(v.rootPath());
    cartelle_ = new QFileSystemModel(this);
    cartelle_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    cartelle_->setRootPath(QDir::rootPath());
    dir_ = new QTreeView;
    dir_->setModel(cartelle_);
    // Column 0 is the name; the size, type and date columns are hidden.
    for (int c = 1; c < cartelle_->columnCount(); ++c)
        dir_->hideColumn(c);
    dir_->setHeaderHidden(true);
    file_ = new QListWidget;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(drive_);
    sinistra->addWidget(dir_, 1);
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(ok);
    bottoni->addWidget(chiudi);
    bottoni->addStretch();
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(sinistra, 1);
    lay->addWidget(file_, 1);
    lay->addLayout(bottoni);

    // textActivated comes from the user's choice alone, so filling the box opens no folder.
    connect(drive_, &QComboBox::textActivated, this, [this](const QString& root) {
        if (!QFileInfo(root).isReadable()) {
            platform::dialogs().message(QStringLiteral("drive non disponibile"));
            return;
        }
        apriCartella(root);
    });
    connect(dir_, &QTreeView::activated, this, [this](const QModelIndex& i) { apriCartella(cartelle_->filePath(i)); });
    connect(dir_, &QTreeView::clicked, this, [this](const QModelIndex& i) { apriCartella(cartelle_->filePath(i)); });
    // Clearing the list gives an empty name, which also drops the choice made in the previous
    // folder.
    connect(file_, &QListWidget::currentTextChanged, this,
            [this](const QString& nome) { scelto_ = nome.isEmpty() ? QString() : QDir(cartella_).filePath(nome); });
    connect(file_, &QListWidget::itemDoubleClicked, this, [this] {
        confermato_ = true;
        accept();
    });
    // OK without a selected file still closes the dialog, but leaves the entry file as the result.
    connect(ok, &QPushButton::clicked, this, [this] {
        confermato_ = !scelto_.isEmpty();
        accept();
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    const QFileInfo fi(fileEntrata);
    apriCartella(fileEntrata.isEmpty() ? QDir::homePath() : fi.absolutePath());
    // MatchFixedString ignores letter case here: "Logo.PNG" finds "logo.png".
    const auto trovati = file_->findItems(fi.fileName(), Qt::MatchFixedString);
    if (!fileEntrata.isEmpty() && !trovati.isEmpty())
        file_->setCurrentItem(trovati.first());
}

// cartella_ is set before the list is refilled, since a selected name is completed with it. Moving
// the tree's current index emits neither activated nor clicked, so this does not call itself
// again.
void Sfoglia::apriCartella(const QString& cartella) {
    cartella_ = cartella;
    dir_->setCurrentIndex(cartelle_->index(cartella));
    file_->clear();
    QStringList nomi = platform::listFiles(cartella);
    nomi.sort(Qt::CaseInsensitive);
    file_->addItems(nomi);
}

} // namespace fostrig
