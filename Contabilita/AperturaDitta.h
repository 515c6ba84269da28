#pragma once
// What the program puts right each time a company is opened, once both its archives are open: the bank files of
// final slips that an ended program left under their pending name (RiparaFileDistinte), and the suspended-VAT moves
// from another company's archive whose mark there an ended program left to complete (CompletaGiri). Each text is told
// through the interaction service. Wired by the program itself, beside its windows: it reaches the subsystems that
// put those files right, which the main window's folder does not.

class Globale;
class QObject;

// Runs AperturaDitta at every Globale::dittaAperta while `contesto` lives.
void CollegaAperturaDitta(Globale& ge, QObject* contesto);
void AperturaDitta(Globale& ge);
