#pragma once
// Rows that the suite ships and every company needs, added to each company's databases without touching the rows
// the company added or changed: transport reasons, means of transport, fixed categories, withholding-tax kinds, the
// causals of each VAT register, the operation kinds, the declaration lines' link kinds, the predefined document
// types, and the demo company's banks.
// Each routine reports its own failure and gives false.

#include <QString>

namespace velpino {

class UpgradeSession;

class FixedTables {
public:
    explicit FixedTables(UpgradeSession& session) : s_(session) {}

    bool CopiaDatiCodiciCausaliTrasporto(const QString& NomeDbOrig, const QString& NomeDbDest);
    bool CopiaDatiTrasporto(const QString& NomeDbOrig, const QString& NomeDbDest);
    bool CopiaDatiCategorieFisse(const QString& NomeDbOrig, const QString& NomeDbDest);
    bool CopiaDatiRitenute(const QString& NomeDbOrig, const QString& NomeDbDest);
    // Adds the causals a VAT register is missing and brings their descriptions up to date; the company's own
    // settings of those causals stay.
    bool ModificaCausaliFisse(const QString& NomeDbOrig, const QString& NomeDbDest);
    // The operation kinds of the annual list of operations: the missing ones added, the shipped ones' descriptions
    // brought up to date (a kind is a fixed code of the list's file, its description the template's).
    bool CopiaDatiTipiOperazioni(const QString& NomeDbOrig, const QString& NomeDbDest);
    // The link kinds of the declaration lines.
    bool CopiaDatiRighiCollegamento(const QString& NomeDbOrig, const QString& NomeDbDest);
    // The predefined document types and the warehouse causals they name ("EI", the opening stock).
    bool CopiaDatiTipiDocumento(const QString& NomeDbOrig, const QString& NomeDbDest);
    // The demo company's banks; a real company's banks are never touched.
    bool CopiaDatiBanche(const QString& NomeDbOrig, const QString& NomeDbDest);

private:
    // Reads what it needs of the template with `read`, closes it, then runs `write` on the company's database in
    // one transaction.
    template <class R, class W>
    bool withDatabases(const char* funz, const QString& orig, const QString& dest, R&& read, W&& write);
    UpgradeSession& s_;
};

// The description of the causals of a VAT register of that kind.
QString causaleRegistro(const QString& tipo);

} // namespace velpino
