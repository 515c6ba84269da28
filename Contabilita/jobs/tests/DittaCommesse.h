#pragma once
// A company of 2024 with two customers, three items (one with a typed cost and a load at a last cost), and a job
// model on it whose questions are answered as `risposte` says (No once it runs out) and notices recorded.
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/jobs/Commessa.h"

#include <QStringList>
#include <deque>

namespace jobs_test {

inline Money M(const char* testo) {
    return *Money::parse(QString::fromLatin1(testo));
}

class DittaCommesse : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        ge.Euro = true;
        esegui({
            "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Bianchi srl'), ('C2', 'Verdi spa')",
            "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Ferramenta Neri')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, CostoDigitato) VALUES ('TUBO', 'tubo rame 12', 'm', 4.5), "
            "('VITE', 'vite 4x40', 'pz', 0.2), ('CAVO', 'cavo 3x1.5', 'm', 0)",
            // The last cost of TUBO: 6.25 a metre.
            "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, CS, CliFor, CodiceRiga, Quantita, Prezzo, "
            "Importo, Dt) VALUES (2024, 1, 'CF', 10, 'F', 'C', 'F1', 'TUBO', 8, 6.25, 50, '2024-02-01')",
        });
    }
    void TearDown() override {
        commessa_.reset(); // lets a held header go before the archives close
        DittaAperta::TearDown();
    }
    void config(const char* chiave, const char* valore) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave),
                                                  QLatin1String(valore), ge.dbx));
    }
    jobs::Commessa& commessa() {
        if (!commessa_) {
            commessa_ = std::make_unique<jobs::Commessa>(ge, *db);
            commessa_->setInterlocutore({[this](const QString& d) {
                                             domande << d;
                                             if (risposte.empty())
                                                 return false;
                                             const bool r = risposte.front();
                                             risposte.pop_front();
                                             return r;
                                         },
                                         [this](const QString& t) { avvisi << t; }});
        }
        return *commessa_;
    }
    // A new row typed in full and confirmed.
    void riga(const char* codice, const char* quantita, const char* costo) {
        jobs::Commessa& c = commessa();
        c.nuovaRiga();
        c.impostaProdotto(QString::fromLatin1(codice));
        c.rigaAperta().Quantita = M(quantita);
        c.rigaAperta().Prezzo = M(costo);
        ASSERT_FALSE(c.confermaRiga().has_value());
    }
    // A saved job of customer C1 with the given rows; its number.
    qint32 salvata(std::initializer_list<std::tuple<const char*, const char*, const char*>> righe) {
        jobs::Commessa& c = commessa();
        c.nuova(false);
        c.testata()[QStringLiteral("Cliente")] = QStringLiteral("C1");
        for (const auto& [codice, q, costo] : righe)
            riga(codice, q, costo);
        EXPECT_FALSE(c.registra().has_value());
        return c.numeroSalvato();
    }
    int conta(const QString& sql, const QVariantList& params = {}) { return primo(sql, params).toInt(); }

    QStringList domande, avvisi;
    std::deque<bool> risposte;
    std::unique_ptr<jobs::Commessa> commessa_;
};

} // namespace jobs_test
