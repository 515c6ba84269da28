#pragma once
// The image browser: drives (mounted volumes), folders and every file of a folder; OK gives back the file chosen,
// Chiudi or the close box the file it was opened on.

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace fostrig {

class Sfoglia : public QDialog {
    Q_OBJECT
public:
    explicit Sfoglia(const QString& fileEntrata, QWidget* parent = nullptr);
    QString fileScelto() const { return confermato_ ? scelto_ : entrata_; }
    void apriCartella(const QString& cartella);

private:
    QString entrata_;
    QString scelto_;
    QString cartella_;
    bool confermato_ = false;
    QComboBox* drive_;
    QFileSystemModel* cartelle_;
    QTreeView* dir_;
    QListWidget* file_;
};

} // namespace fostrig
