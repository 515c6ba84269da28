#pragma once
// The editing component of the HTML editor: a rich-text editor that takes the editing commands by number, as the
// control and its hosts send them. It runs no scripts and loads nothing from the network (the text document shows
// pictures from local files only).

#include <QTextEdit>
#include <QVariant>

namespace sinopel {

// Editing commands understood by ExecCommand.
enum Comando : int {
    Grassetto = 5000,
    EliminaColonne = 5006,
    EliminaRighe = 5007,
    AumentaRientro = 5018,
    InserisciCollegamento = 5016,
    InserisciImmagine = 5017,
    InserisciColonna = 5020,
    InserisciRiga = 5021,
    InserisciTabella = 5022,
    Corsivo = 5023,
    Centra = 5024,
    AllineaSinistra = 5025,
    AllineaDestra = 5026,
    UnisciCelle = 5029,
    ElencoNumerato = 5030,
    RiduciRientro = 5031,
    SelezionaTutto = 5035,
    NomeCarattere = 5044,
    DimensioneCarattere = 5045,
    ColoreTesto = 5046,
    DividiCella = 5047,
    Sottolineato = 5048,
    ElencoPuntato = 5051,
};

// Execution options of ExecCommand.
enum Opzione : int {
    OpzionePredefinita = 0, // the command may ask the user (picture file, link address)
    SenzaDomande = 2,
};

// Status of a command: greater than 2 means it can run now.
enum Stato : int {
    NonSupportato = 0,
    Disabilitato = 1,
    Abilitato = 3,
};

// Argument of InserisciTabella. A new one carries the editor's defaults.
struct ParametriTabella {
    int NumRows = 2;
    int NumCols = 2;
    QString TableAttrs = QStringLiteral("border=1 cellpadding=2 cellspacing=0 width=100%");
    QString CellAttrs;
    QString Caption;
};

class EditorHtml : public QTextEdit {
    Q_OBJECT
public:
    explicit EditorHtml(QWidget* parent = nullptr);

    // Applies a command to the selection or the caret; false when it cannot run now.
    bool ExecCommand(int comando, int opzione = SenzaDomande, const QVariant& argomento = {});
    int QueryStatus(int comando) const;

    QString DocumentHTML() const;
    // Replaces the document; `DocumentComplete` follows once it is loaded.
    void setDocumentHTML(const QString& html);

    // Font sizes 1 to 7 as points.
    static int puntiDaDimensione(int dimensione);

    // Whether a link may stay in a document that is mailed: web, mail and file-transfer addresses, and addresses
    // within the document; never a script or data address.
    static bool collegamentoAmmesso(const QString& indirizzo);
    // Turns every link that may not stay into plain text; true when there was one.
    static bool togliCollegamenti(QTextDocument& documento);
    // The HTML as the editor would give it back, with those links removed.
    static QString htmlPulito(const QString& html);

signals:
    void DocumentComplete();

protected:
    void insertFromMimeData(const QMimeData* source) override;
    // Local files (pictures, style sheets) are read through the platform's door: a picture naming a FIFO, a link or
    // a device is refused and told, never opened.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void inserisciTabella(const ParametriTabella& p);
    void cambiaRientro(int passo);
    void elenco(int stile);
    bool comandoTabella(int comando);
};

} // namespace sinopel

Q_DECLARE_METATYPE(sinopel::ParametriTabella)
