#pragma once
// What a print job needs of the program's global services object. The program hands its Globale (or an adapter of
// it) to ConfermaStampa; the print engine depends on nothing else of it.

#include <QString>

class PrintHost {
public:
    virtual ~PrintHost() = default;
    virtual QString DirDitta() const = 0;        // company data folder
    virtual QString DirIni() const = 0;          // the program's data folder
    virtual QString GetDirDocumenti() const = 0; // the user's documents folder
    // True from a printer choice to that job's end; shared by all jobs of the program.
    virtual bool StampaInCorso() const = 0;
    virtual void setStampaInCorso(bool value) = 0;
};
