#pragma once
// The designer's start window: the program folders of the working folder, the templates of the chosen one, and
// the new template made from a base template or as a copy of an existing one.

#include "Fostrig/Stato.h"

#include <QWidget>

class QButtonGroup;
class QListWidget;

namespace fostrig {

class SelezioneArchivifrm : public QWidget {
    Q_OBJECT
public:
    // `w` is the working folder; the caller has checked that it is set.
    SelezioneArchivifrm(Stato& s, const QString& w, QWidget* parent = nullptr);
    void sceltaCartella(int riga);
    void apri();
    void nuovo();
    QListWidget* cartelle() const { return list1_; }
    QListWidget* modelli() const { return list2_; }
    QButtonGroup* opzioni() const { return opzioni_; }

signals:
    // The template to open: s.DirModelli + s.NomeModello.
    void apriModello();

private:
    Stato& s_;
    QListWidget* list1_;
    QListWidget* list2_;
    QButtonGroup* opzioni_;
};

} // namespace fostrig
