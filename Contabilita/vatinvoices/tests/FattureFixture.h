/*
 * Lets a test build a VAT registration in memory, push it through the registration rules and read
 * back what was stored. The line builder feeds the registration builder, the confirm helper hands
 * the result to the rules on the fixture's own database, and small counting helpers then query
 * headers and due dates. The builders and the due-date and header queries are tied to the year
 * 2024, so a registration of another year would be missed by those queries.
 */
#pragma once
// The posting company with the parties, registers of every kind and VAT codes the registration tests use.

#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Contabilita/vatinvoices/RegoleFatture.h"

namespace vatinvoices_test {

using ledger_test::M;
using ledger_test::Riga;
using vatinvoices::RegistrazioneIva;
using vatinvoices::RigaIva;

// The VAT amount is given by the caller and not worked out from the code: 100.00 at code 22 needs
// "22.00" passed in, which also lets a test build a line whose VAT does not match its rate.
inline RigaIva riga(qint32 posi, const char* conto, const char* imponibile, const char* iva, const char* codIva = "22",
                    const char* ivaInd = "0") {
    RigaIva r;
    r.Posi = posi;
    r.Conto = QString::fromLatin1(conto);
    r.CodIva = QString::fromLatin1(codIva);
    // The position goes into the text, so posi 100 gives "riga 100" and lines can be told apart
    // after saving.
    r.Descrizione = QStringLiteral("riga ") + QString::number(posi);
    r.Imponibile = M(imponibile);
    r.Iva = M(iva);
    r.IvaInd = M(ivaInd);
    return r;
}

// A new registration of 2024 on the register, with the party and lines given.
inline RegistrazioneIva nuova(const char* riva, const char* cfp, const char* conto, std::vector<RigaIva> righe) {
    // NumDoc is not set here; callers read it from the same object after a successful save.
    RegistrazioneIva r;
    r.Anno = 2024;
    r.Dt = QDate(2024, 3, 10);
    r.Riva = QString::fromLatin1(riva);
    r.CFP = QString::fromLatin1(cfp);
    r.Conto = QString::fromLatin1(conto);
    r.NFat = 123;
    r.DtFat = QDate(2024, 3, 5);
    r.Descrizione = QStringLiteral("FATT.123 Del 05/03/24");
    r.Righe = std::move(righe);
    return r;
}

class FattureFixture : public ledger_test::LedgerFixture {
protected:
    void SetUp() override {
        // The base must run first, because the inserts below go through its db.
        LedgerFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto, ContropFatture, CodIva, Categoria, Pagamento) VALUES "
                 "('F1', 'Fornitore uno', '400', 'COSTI', '22', 'K1', 'RD'), ('F2', 'Senza riepilogo', '', '', '', "
                 "'', ''), ('FI', 'Fornitore estero', '400', 'COSTIX', '22', '', '')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, ContropFatture, CodIva, Categoria, Pagamento) VALUES "
                 "('C1', 'Cliente uno', '200', 'RICAVI', '22', 'K2', 'RD')",
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, ContoCassa, ContoRicaviCorrisp, CodIva, "
                 "RegMensileCorrisp) VALUES ('RC', 'Reverse charge', '04', 'IVARC', '', '', '', 0), ('RI', 'Acquisti "
                 "intra', '05', 'IVARI', '', '', '', 0), ('CV', 'Ventilati', '07', 'IVACV', 'CASSA', 'CORR', '', 0), "
                 "('C9', 'Corrispettivi', '09', 'IVA9', 'CASSA', 'CORR', '10', 1), ('NC', 'Senza conto', '03', '', "
                 "'', '', '', 0)",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), ('10', "
                 "'Iva 10%', 10, 0), ('73', 'Compensazione 7,3%', 7.3, 0), ('IND', 'Iva 22% indetraibile 40%', 22, "
                 "40), ('ZERO', 'Esente', 0, 0)",
             })
            db->Execute(QString::fromLatin1(sql));
    }

    // Each call returns a new rules object bound to the fixture's ge and db.
    vatinvoices::RegoleFatture regole() { return vatinvoices::RegoleFatture(ge, *db); }

    // Checks and saves as the confirm button does; the refusal's text, empty when saved.
    QString conferma(RegistrazioneIva& r, vatinvoices::EsitoSalvataggio* esito = nullptr) {
        // One rules object does both steps, and Salva is reached only when Controlla raises
        // nothing.
        auto rg = regole();
        if (auto e = rg.Controlla(r))
            return e->messaggio;
        vatinvoices::EsitoSalvataggio s;
        if (auto e = rg.Salva(r, s))
            return e->messaggio;
        // The outcome is copied out only after a successful save; on a refusal the caller's object
        // keeps its old content.
        if (esito)
            *esito = s;
        return {};
    }

    // The condition is pasted into the statement as it stands, so it must be complete SQL; the
    // default counts the whole table.
    int articoli(const QString& where = QStringLiteral("1 = 1")) {
        return valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE ") + where).toInt();
    }
    // Due dates are read through scad, a different connection from the db that holds the
    // registrations.
    int scadenze(qint32 articolo) {
        return valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Anno = 2024 AND Articolo = ?"),
                      {articolo})
            .toInt();
    }
    // The column name is joined into the text because a placeholder can stand only for a value;
    // the entry number is bound.
    QVariant testata(qint32 numDoc, const char* campo) {
        return valore(*db,
                      QStringLiteral("SELECT ") + QLatin1String(campo) +
                          QStringLiteral(" FROM Articoli WHERE Anno = 2024 AND NumDoc = ?"),
                      {numDoc});
    }
};

} // namespace vatinvoices_test
