#pragma once
// What every ledger print shares: the period a year proposes, the graphic-print box with its left offset kept per
// window in the company settings (the screen always gets the text print), the sums of one period read once per
// print, and dates printed as dd/MM/yy whatever the locale.

#include "Contabilita/ledger/Bas_Generico.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class Globale;
class IDati;
class Mdb;
class Mpu;
class QCheckBox;
class QGroupBox;
class QLayout;
class QRadioButton;
class QWidget;
class Rt;

namespace ledgerprints {

QString dataBreve(const QDate& d);
QString dataOraStampa();

// First and last entry date of the year; the empty date (01/01/1980) for both when the year has no entry.
struct Periodo {
    QDate da, aa;
};
Periodo periodoAnno(Globale& ge, Mdb& db, int anno);
// A date field's value, the empty date read as no bound.
QDate dataCampo(const QDate& d);

// Opening balance, debit and credit of an account, customer or supplier over a period.
struct Somme {
    Money apertura, dare, avere;
    Money saldo() const { return apertura + dare - avere; }
    bool nulle() const { return apertura == Money() && dare == Money() && avere == Money(); }
    Somme& operator+=(const Somme& o) {
        apertura += o.apertura;
        dare += o.dare;
        avere += o.avere;
        return *this;
    }
};

// The period a print reads: year, dates (null: open), the causal left out of debit and credit (never out of the
// opening balance). With `annoObbligatorio` a year of 0 selects nothing.
struct SelezionePeriodo {
    int anno = 0;
    QDate da, aa;
    QString causaleEsclusa;
    bool annoObbligatorio = false;
};

// The sums of every account of one period, computed once and owned by one print: nothing of it outlives the print
// nor reaches another.
class SommePeriodo {
public:
    SommePeriodo(Globale& ge, Mdb& db, SelezionePeriodo p);
    Somme leggi(const QString& cfp, const QString& conto);

private:
    ledger::Bas_Generico bg_;
    Mdb& db_;
    SelezionePeriodo p_;
};

// The opening-entries note of a print, asked once: when both kinds of opening exist the warning shows once per print.
QString notaApertura(Globale& ge, Mdb& db);

// An option button named `nome`, added to `l`.
QRadioButton* nuovaOpzione(QWidget* parent, QLayout* l, const char* nome, const QString& caption);
// The description a look-up field shows beside its code.
QString descrizioneCampo(const Rt* campo);

// A print on a layout template of the Ini folder: the row position, the page counter and the page header that
// every new page repeats.
class PaginaModello {
public:
    PaginaModello(Globale& ge, Mpu& job) : mpu(job), ge_(ge) {}
    // Loads Kj<nome>.mod and opens the job `margine` mm plus the window's offset from the left; false when the
    // template cannot be read (the engine has said why), with nothing printed.
    bool apri(const QString& nome, int xTar, double margine = 10);
    // The common part of a page header: frames and images, DITTA, ANNO, DATASTAMPA, Pag after raising the page
    // counter and, with `identita`, the company's identity block from the settings.
    void intestazioneComune(const QString& ditta, int anno, bool identita);
    // The company's name, address, VAT number and tax code at their fields.
    void identita();
    // A new page under the header.
    void nuovaPagina();
    // Before a row: below the last row line less one spacing the row goes to a new page, after
    // "segue su pagina successiva" at the description field unless `scritta` is false.
    void controllaSeguePagina(bool scritta = true);
    // A value at its field on the current row; at the field's own place in the template.
    void campo(const QString& nome, const QVariant& valore);
    void campoFisso(const QString& nome, const QVariant& valore);
    // A horizontal rule `spessore` mm thick on line `yLinea`.
    void regola(double x1, double yLinea, double x2, double spessore);
    double passo() const;

    Mpu& mpu;
    // Prints the page header and puts y on the first row line.
    std::function<void()> intestazione;
    double y = 0;
    int pagina = 0;

private:
    Globale& ge_;
};

// The box "Stampa in formato grafico" with the left offset, both kept under the window's name in section config of
// the company settings, written only when the user changes them.
class CorniceGrafica {
public:
    CorniceGrafica(Globale& ge, QWidget* finestra);
    void Carica();
    bool grafico() const;
    int xTar() const;
    // The form and offset the company chose for `finestra`, for a print run without its window: a company that
    // never chose gets the graphic print.
    static bool scelta(Globale& ge, const QString& finestra);
    static int margine(Globale& ge, const QString& finestra);

    QGroupBox* FrameStGrafico;
    QCheckBox* StGrafico;
    IDati* XTar;

private:
    Globale& ge_;
    QString chiave_;
};

} // namespace ledgerprints
