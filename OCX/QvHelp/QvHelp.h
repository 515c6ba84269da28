#pragma once
// The help icon: a click shows the pages of the help PDF of its key in the help window. The key is the icon's Tag,
// else "<window>-<icon>"; the description kept in the help database has the key "<window>/<icon>". The services
// object and the window are the properties "ge" and "Frm", set by whoever opens the window (ApreForm,
// SettaControlliHelp).

#include "OCX/common/GeRef.h"

#include <QLabel>
#include <QPointer>

namespace brelano {

struct ChiaviHelp {
    QString fileKey;   // names the help PDF
    QString tableKey;  // names the description in table QvHelp
    QString pdf;       // <program folder>/QvHelpPdf/<fileKey>.pdf
    QString word;      // <program folder>/QvHelpWord/<fileKey>.doc, its editable source
    bool tagMancante = false; // no services object and no Tag: the key was made from the names
};

ChiaviHelp chiaviHelp(const QString& cartellaProgramma, const QString& tag, const QString& finestra,
                      const QString& icona, bool conGe);

// Maintenance of help descriptions and files, for the suite's authors: a setting, off for users.
bool manutenzioneHelp();

class QvHelp : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QObject* ge READ geObject WRITE setGe)
    Q_PROPERTY(QObject* Frm READ frmObject WRITE setFrm)
public:
    enum Tipi { Medio = 0, Piccolo = 1, Grande = 2 };

    explicit QvHelp(QWidget* parent = nullptr);

    GeRef ge;
    QPointer<QWidget> Frm;
    QString Tag;

    QObject* geObject() const { return ge.object(); }
    void setGe(QObject* g) { ge = GeRef(g); }
    QObject* frmObject() const { return Frm.data(); }
    void setFrm(QObject* f) { Frm = qobject_cast<QWidget*>(f); }

    Tipi Tipo() const { return tipo_; }
    void setTipo(int t); // outside 0..2 the icon stays as it is

    // The keys and files a click uses now.
    ChiaviHelp chiavi() const;
    // The program folder holding QvHelpPdf and QvHelpWord (the running program's, unless set).
    static void setCartellaProgramma(const QString& cartella);
    static QString cartellaProgramma();

    void Image1_Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Tipi tipo_ = Medio;
};

} // namespace brelano
