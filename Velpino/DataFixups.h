#pragma once
// Data that older releases left behind, fixed after a company's accounting database has the current structure:
// the year row and its archive version, the fields later releases gave a meaning, the summary accounts of plain
// journal entries. Tables this release does not have are passed over; a second run changes nothing further.

#include <QString>

namespace velpino {

class UpgradeSession;

class DataFixups {
public:
    explicit DataFixups(UpgradeSession& session) : s_(session) {}

    // True when the fix-ups were made; false when they failed (nothing of them stays) or when an old database's
    // journal spans more than one year. The year's archive version is written last, in the same transaction.
    bool AggiornaCampiVari(const QString& NomeDbCont);
    bool AggiornaDiversi(const QString& NomeDbDest);
    // Each invoiced delivery note gets the type and year of the invoice that took it, where one invoice only of its
    // customer carries that number in the note's year; the others keep their mark alone.
    bool CollegaBolleFatture(const QString& NomeDbCont);
    // A day that earlier releases stored with a midnight time ("2026-12-27 00:00:00") in a date-time column is
    // stored as the day alone, as the programs now write it, so that a range ending on that day still meets it.
    bool DateSenzaOra(const QString& NomeDb);

    // The year a database without year rows takes; tests fix it.
    int currentYear = 0;

private:
    UpgradeSession& s_;
};

} // namespace velpino
