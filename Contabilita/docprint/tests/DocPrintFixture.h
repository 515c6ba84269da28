#pragma once
// A company with the document types of every print kind, the shipped layout templates in its Ini folder, and stored
// documents built row by row; prints go to a PDF and are read back with the outside readers.
#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/documents/tests/DittaDocumenti.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>

namespace docprint_test {

using documents_test::m;

class DittaStampe : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
        esegui({"INSERT INTO Clienti (Cod, RagSoc1, Indirizzo, Cap, Localita, Prov, Piva, Email) VALUES "
                "('C1', 'Rossi srl', 'via Roma 1', '10100', 'Torino', 'TO', '01234567890', 'rossi@example.com'), "
                "('C2', 'Bianchi spa', 'corso Italia 2', '20100', 'Milano', 'MI', '09876543210', "
                "'bianchi@example.com')",
                "UPDATE CodiciIva SET Descrizione = 'Iva ' || Perc || '%' WHERE Perc IS NOT NULL"});
    }

    struct Riga {
        const char* descrizione;
        const char* quantita;
        const char* prezzo;
        const char* codIva;
    };
    // A stored document: header fields by column beyond the key, rows in order.
    void documento(const char* tipo, qint32 numero, const char* cliFor, const std::vector<Riga>& righe,
                   const QVariantMap& campi = {}) {
        QStringList colonne{QStringLiteral("Anno"), QStringLiteral("NumDoc"), QStringLiteral("TipoDoc"),
                            QStringLiteral("Dt"),   QStringLiteral("CFP"),    QStringLiteral("CliFor")};
        QVariantList valori{
            anno, numero, QLatin1String(tipo), QDate(anno, 5, 10), QStringLiteral("C"), QLatin1String(cliFor)};
        for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
            colonne << it.key();
            valori << it.value();
        }
        db->Execute(QStringLiteral("INSERT INTO FattureCli (") + colonne.join(u',') + QStringLiteral(") VALUES (") +
                        QStringList(colonne.size(), QStringLiteral("?")).join(u',') + u')',
                    valori);
        qint32 posi = 0;
        for (const Riga& r : righe) {
            const Money q = m(r.quantita), p = m(r.prezzo);
            db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, "
                                       "Descrizione, UM, Quantita, Prezzo, Importo, CodIva) VALUES "
                                       "(?, ?, ?, ?, 'ART', ?, 'pz', ?, ?, ?, ?)"),
                        {anno, numero, QLatin1String(tipo), posi += 10, QString::fromUtf8(r.descrizione),
                         QVariant::fromValue(q), QVariant::fromValue(p), QVariant::fromValue(q.times(p)),
                         QLatin1String(r.codIva)});
        }
    }

    // Prints one document into its own job, written to `pdf`.
    quendal::Esito stampa(docprint::RichiestaStampa& r, const QString& pdf) {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        docprint::StampaDocumento sd(ge, *db, modello().interlocutore());
        return sd.stampa(r, nullptr);
    }
    QString pdf(const char* nome) { return QDir(company.workDir()).filePath(QString::fromLatin1(nome)); }
    // The pages of a PDF with single blanks between words.
    static QStringList pagine(const QString& pdf) {
        QStringList p = mpu_test::pdfPages(pdf, 4);
        for (QString& t : p)
            t = t.simplified();
        return p;
    }
};

} // namespace docprint_test
