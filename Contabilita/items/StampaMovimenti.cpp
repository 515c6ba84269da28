/*
 * Prints the rows of the scratch table tmpmovmag on one of two page templates; the kind of list
 * decides the template, the title and the fields that are filled. StampaMovimenti builds a Stampa,
 * has it open the template, feeds it the records one by one and then ends the job. The page helper
 * holds a callback to testata, so the heading is filled from the company and the heading data,
 * while the rows take their fields from the record and the two number masks.
 */
#include "Contabilita/items/StampaMovimenti.h"

#include "Contabilita/items/PaginaProdotti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Money.h"
#include "platform/WaitCursor.h"

namespace items {

namespace {

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A date-time is cut to its day; other types go through QVariant's own conversion. A null column
// gives an invalid date, which data() turns into an empty text.
QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// Keeps references to the job, the company and the heading data, so they must outlive it.
// StampaMovimenti uses it as a local for a single print.
class Stampa {
public:
    // The callback captures this, and p_ is the last member, so what testata reads is already set
    // when p_ is built.
    Stampa(Mpu& st, Globale& ge, ElencoMovimenti elenco, const IntestazioneMovimenti& i)
        : st_(st), ge_(ge), storico_(elenco == ElencoMovimenti::Storico), i_(i), p_(st, [this] { testata(); }) {}

    bool apri() {
        return storico_ ? p_.apri(ge_, QStringLiteral("KjXProd.mod"), QStringLiteral("Movimentazione magazzino"))
                        : p_.apri(ge_, QStringLiteral("KjXProdNoMoivim.mod"),
                                  QStringLiteral("Fatture/ddt/movimenti senza mov.mag."));
    }

    // The page check comes before the first field and the advance after the last one, so the
    // fields of a row stay together.
    void riga(mRecordSet& rs, const Maschere& m) {
        p_.controllaPagina();
        p_.descrizione(Mpu::RigheMultiText(rs.value(QStringLiteral("Descrizione")).toString()));
        const auto cifra = [&](const char* nome, const char* colonna, const QString& maschera) {
            p_.cifra(nome, rs.value(QString::fromLatin1(colonna)), maschera);
        };
        if (storico_)
            p_.campo("R_mag", rs.value(QStringLiteral("Mag")).toString());
        p_.campo("R_DT", data(dataDi(rs.value(QStringLiteral("Dt")))));
        p_.campo("R_TIPO", rs.value(QStringLiteral("TipoDoc")).toString());
        p_.campo("R_NUMDOC", QString::number(rs.value(QStringLiteral("NumDoc")).toInt()));
        if (storico_) {
            // In the history Q1, Q2 and Q3 are loads, unloads and stock; in the other list Q3 is
            // the quantity of the document row.
            cifra("R_CARICHI", "Q1", m.Quantita);
            cifra("R_SCARICHI", "Q2", m.Quantita);
            cifra("R_esistenza", "Q3", m.Quantita);
            if (i_.AnchePrezzi)
                cifra("R_PREZZO", "Prezzo", m.Prezzo);
        } else {
            cifra("R_quantita", "Q3", m.Quantita);
            cifra("R_PREZZO", "Prezzo", m.Prezzo);
        }
        p_.avanza();
    }

private:
    void testata() {
        st_.PdfIndice((storico_ ? QStringLiteral("Movimentaz.magazzino ")
                                : QStringLiteral("Documenti senza movimentazione magazzino ")) +
                      i_.CodiceRiga);
        campo("DITTA", ge_.DittaCorrente);
        campo("ANNO", QString::number(ge_.Anno));
        campo("DATASTAMPA", data(QDate::currentDate()));
        campo("TITOLO", storico_ ? QStringLiteral("Movimentazione magazzino per prodotto")
                                 : QStringLiteral("Documenti senza movimentazione magazzino"));
        campo("CODICERIGA", i_.CodiceRiga);
        campo("DESCRIZIONEPRODOTTO", i_.Descrizione);
        campo("UM", i_.UM);
        campo("DADT", data(i_.DaDt));
        campo("AADT", data(i_.AaDt));
        if (storico_) {
            // A filter that is not set leaves its heading field unwritten.
            if (!i_.SoloMag.isEmpty())
                campo("VARIE1", QStringLiteral("Solo magazzino/deposito ") + i_.SoloMag);
            if (!i_.SoloTipoDoc.isEmpty())
                campo("VARIE2", QStringLiteral("Solo tipo documento ") + i_.SoloTipoDoc);
            campo("SCRITTAESISTENZA", QStringLiteral("Esistenza"));
        }
        campo("PREZZOCOSTO", QStringLiteral("Prezzo/Costo"));
    }
    void campo(const char* nome, const QString& valore) { p_.campoFisso(nome, valore); }

    Mpu& st_;
    Globale& ge_;
    bool storico_;
    const IntestazioneMovimenti& i_;
    PaginaProdotti p_;
};

} // namespace

bool StampaMovimenti(Mpu& st, Globale& ge, Mdb& locale, ElencoMovimenti elenco, const IntestazioneMovimenti& i,
                     const Maschere& maschere) {
    platform::WaitCursor attesa;
    Stampa s(st, ge, elenco, i);
    if (!s.apri())
        return false;
    // Num alone gives the order of the print, so the rows must be numbered before this call.
    auto rs = locale.OpenRecordSet(QStringLiteral("SELECT * FROM tmpmovmag ORDER BY Num"), true);
    for (; !rs->Eof(); rs->MoveNext())
        s.riga(*rs, maschere);
    rs->mClose();
    st.EndDoc();
    return true;
}

} // namespace items
