/*
 * Sets up a company ready for document tests and gives direct access to its stored data. SetUp
 * runs the base company's own set-up first, then fills the lookup tables by SQL. documento()
 * writes headers and rows straight to the tables without going through the model, so a test can
 * state exactly what is stored. modello() then works over the same open database and leaves its
 * questions and notices in two lists the test can read. The model has to be released before the
 * base class shuts down.
 */
#pragma once
// A company with the document types of every print kind, VAT codes, parties and a model over it whose notices are
// recorded.
#include "Contabilita/documents/Documento.h"
#include "Contabilita/items/tests/DittaAperta.h"

namespace documents_test {

// testo must be text that Money::parse accepts, since the result is dereferenced directly; amounts
// are given as text so that tests never pass through floating point.
inline Money m(const char* testo) {
    return *Money::parse(QString::fromLatin1(testo));
}

class DittaDocumenti : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        ge.Euro = true;
        // The types differ mainly by the columns under test: FI is FT with PrezziIvati at 1, and
        // FF and DF are on the F side where the others are on C. NP is inserted without a Perc,
        // unlike ES, whose rate is an explicit 0.
        esegui({
            "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('VEN', 'vendita', 'S'), ('ACQ', 'acquisto', 'C')",
            "INSERT INTO CodiciIva (Cod, Perc) VALUES ('22', 22), ('10', 10), ('20', 20), ('ES', 0)",
            "INSERT INTO CodiciIva (Cod) VALUES ('NP')",
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Riva, CausaleMag, Mag, Fatturo, "
            "PrezziIvati, CodiceCausaleTrasporto, Trasporto, Aspetto, Porto, Copie) VALUES "
            "('FT', 'fattura', 'FATTURA', 'C', 'V', '', '', 0, 0, '', '', '', '', 1), "
            "('FA', 'fattura accompagnatoria', 'FATTACC', 'C', 'V', 'VEN', 'M1', 0, 0, 'V', 'M', 'scatole', 'F', 2), "
            "('FI', 'fattura prezzi ivati', 'FATTURA', 'C', 'V', '', '', 0, 1, '', '', '', '', 1), "
            "('DT', 'ddt', 'BOLLA', 'C', '', 'VEN', 'M1', 1, 0, 'V', 'M', 'scatole', 'F', 1), "
            "('SC', 'scontrino', 'SCONTRINOSCARICO', 'C', '', 'VEN', 'M1', 0, 0, '', '', '', '', 1), "
            "('MV', 'movimento', 'MOVIMENTO', 'C', '', 'VEN', 'M1', 0, 0, '', '', '', '', 1), "
            "('FF', 'fattura fornitore', 'FATTURA', 'F', 'A', '', '', 0, 0, '', '', '', '', 1), "
            "('DF', 'ddt fornitore', 'BOLLA', 'F', '', 'ACQ', 'M1', 0, 0, '', '', '', '', 1)",
            "INSERT INTO CodiciCausaliTrasporto (Cod, Descrizione) VALUES ('V', 'vendita')",
            "INSERT INTO Vettori (Cod, Riga1, Riga2, Riga3, Riga4) VALUES ('V1', 'Rapidi srl', 'via Po 1', 'Torino', "
            "'TO')",
            "INSERT INTO Ritenute (Cod, Descrizione, Perc) VALUES ('R4', 'ritenuta 4%', 4), ('R05', 'mezzo', 0.5)",
        });
    }

    // A stored document of `tipo` with one row per (amount, VAT code[, account]).
    struct Riga {
        const char* importo;
        const char* codIva;
        const char* conto = "";
        qint32 ordine = 0;
    };
    // tipo must be one of the codes inserted in SetUp, because the header's Riva is read from that
    // type's row: FT stores V, DT an empty text. The document is dated 10 May of the company's
    // year.
    void documento(const char* tipo, qint32 numero, std::initializer_list<Riga> righe, const char* cfp = "C",
                   const char* cliFor = "C1", const char* scontoCassa = "0", bool fatturo = false) {
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, ScontoCassa, "
                                   "Fatturo, Riva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, (SELECT Riva FROM TipiFattureCli "
                                   "WHERE Cod = ?))"),
                    {anno, numero, QLatin1String(tipo), QDate(anno, 5, 10), QLatin1String(cfp), QLatin1String(cliFor),
                     QVariant::fromValue(m(scontoCassa)), fatturo, QLatin1String(tipo)});
        // Raised by 100 before each insert, so the first row is stored at Posi 100, the second at
        // 200.
        qint32 posi = 0;
        for (const Riga& r : righe)
            db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, Importo, CodIva, "
                                       "Conto, Ordine) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {anno, numero, QLatin1String(tipo), posi += 100, QVariant::fromValue(m(r.importo)),
                         QLatin1String(r.codIva), QLatin1String(r.conto), r.ordine});
    }

    // Each question is recorded and answered No, so an operation that needs a Yes stops here.
    void SetUpModello() {
        doc = std::make_unique<documents::Documento>(ge, *db);
        doc->setInterlocutore({[this](const QString& d) {
                                   domande << d;
                                   return false;
                               },
                               [this](const QString& t) { avvisi << t; }});
    }
    // Built at the first call, which lets a test store documents and settings beforehand; later
    // calls return the same model with its state.
    documents::Documento& modello() {
        if (!doc)
            SetUpModello();
        return *doc;
    }
    void TearDown() override {
        doc.reset(); // lets a held header go before the archives close
        DittaAperta::TearDown();
    }

    std::unique_ptr<documents::Documento> doc;
    QStringList domande, avvisi;
};

} // namespace documents_test
