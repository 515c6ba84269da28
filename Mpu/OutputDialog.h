#pragma once
// The choice of where a print goes. The output dialog window installs itself here; until one is installed a job
// goes to the printer.

#include <QString>

namespace tamrisk {

struct OutputRequest {
    bool printerEnabled = true; // false while another job holds the printer
    bool showPrinter = true;
    bool showScreen = true;
    bool showPdf = false;      // offered only when the job has the global services object
    QString nomePdf;           // proposed file, with "save as" ticked when not empty
    QString cartellaPdf;       // folder proposed for a new PDF
    bool inviaEmail = false;   // the job has a mail recipient
    bool emailProposta = true; // with a recipient, "Invia tramite e-mail" starts ticked
};

struct OutputChoice {
    // 2 cancelled, 6 screen preview, 7 printer, 8 PDF
    int scelta = 2;
    QString nomePdf;
    bool email = false;
    bool orizzontale = false;
    QString stampante; // printer chosen for a paper print; empty keeps the job's printer
};

class OutputDialog {
public:
    virtual ~OutputDialog() = default;
    virtual OutputChoice choose(const OutputRequest& request) = 0;
};

// The caller keeps ownership and installs nullptr before destroying it.
void installOutputDialog(OutputDialog* dialog);
OutputDialog* outputDialog();

} // namespace tamrisk
