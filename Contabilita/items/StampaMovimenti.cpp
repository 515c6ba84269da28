#include "Contabilita/items/StampaMovimenti.h"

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

QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

class Stampa {
public:
    Stampa(Mpu& st, Globale& ge, ElencoMovimenti elenco, const IntestazioneMovimenti& i)
        : st_(st), ge_(ge), storico_(elenco == ElencoMovimenti::Storico), i_(i) {}

    void intestazione() {
        ++pagina_;
        st_.Modello_StCampo(QStringLiteral("Pag"), QString::number(pagina_));
        st_.Modello_StImmaginiCornici(false);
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
            if (!i_.SoloMag.isEmpty())
                campo("VARIE1", QStringLiteral("Solo magazzino/deposito ") + i_.SoloMag);
            if (!i_.SoloTipoDoc.isEmpty())
                campo("VARIE2", QStringLiteral("Solo tipo documento ") + i_.SoloTipoDoc);
            campo("SCRITTAESISTENZA", QStringLiteral("Esistenza"));
        }
        campo("PREZZOCOSTO", QStringLiteral("Prezzo/Costo"));
    }

    // A new page when the row at y would pass the template's rows area.
    void controllaPagina() {
        if (st_.R_yFine() - st_.R_Interlinea() >= y_)
            return;
        st_.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), QStringLiteral("segue su pagina successiva"), y_);
        st_.NewPage();
        intestazione();
        y_ = st_.R_yInizio();
    }

    // Each further line of a description goes half a row lower and may start a new page.
    void descrizione(const QString& testo) {
        const QStringList righe = Mpu::RigheMultiText(testo);
        y_ = st_.Modello_StCampo(QStringLiteral("R_Descrizione"), righe.value(0), y_);
        for (qsizetype k = 1; k < righe.size(); ++k) {
            y_ += st_.R_Interlinea() / 2;
            controllaPagina();
            st_.Modello_StCampo(QStringLiteral("R_Descrizione"), righe[k], y_);
        }
    }

    void riga(mRecordSet& rs, const Maschere& m) {
        controllaPagina();
        descrizione(rs.value(QStringLiteral("Descrizione")).toString());
        const auto cifra = [&](const char* nome, const char* colonna, const QString& maschera) {
            st_.Modello_StCampo(QString::fromLatin1(nome), rs.value(QString::fromLatin1(colonna)), y_, false, maschera);
        };
        if (storico_)
            campo("R_mag", rs.value(QStringLiteral("Mag")).toString(), y_);
        campo("R_DT", data(dataDi(rs.value(QStringLiteral("Dt")))), y_);
        campo("R_TIPO", rs.value(QStringLiteral("TipoDoc")).toString(), y_);
        campo("R_NUMDOC", QString::number(rs.value(QStringLiteral("NumDoc")).toInt()), y_);
        if (storico_) {
            cifra("R_CARICHI", "Q1", m.Quantita);
            cifra("R_SCARICHI", "Q2", m.Quantita);
            cifra("R_esistenza", "Q3", m.Quantita);
            if (i_.AnchePrezzi)
                cifra("R_PREZZO", "Prezzo", m.Prezzo);
        } else {
            cifra("R_quantita", "Q3", m.Quantita);
            cifra("R_PREZZO", "Prezzo", m.Prezzo);
        }
        y_ += st_.R_Interlinea();
    }

private:
    void campo(const char* nome, const QString& valore, double y = 0) {
        st_.Modello_StCampo(QString::fromLatin1(nome), valore, y);
    }

    Mpu& st_;
    Globale& ge_;
    bool storico_;
    const IntestazioneMovimenti& i_;
    int pagina_ = 0;
    // 0 before the first row: the row fields then print at their own template position.
    double y_ = 0;
};

} // namespace

bool StampaMovimenti(Mpu& st, Globale& ge, Mdb& locale, ElencoMovimenti elenco, const IntestazioneMovimenti& i,
                     const Maschere& maschere) {
    platform::WaitCursor attesa;
    const bool storico = elenco == ElencoMovimenti::Storico;
    if (!st.Modello_LeggeFileTxt(
            ge.DirIni + (storico ? QStringLiteral("/Ini/KjXProd.mod") : QStringLiteral("/Ini/KjXProdNoMoivim.mod"))))
        return false;
    st.setNumerazionePagine(false);
    st.Apri(10, 0);
    st.setMargineInferiore(0);
    st.PdfIndice(storico ? QStringLiteral("Movimentazione magazzino")
                         : QStringLiteral("Fatture/ddt/movimenti senza mov.mag."),
                 true);
    Stampa s(st, ge, elenco, i);
    s.intestazione();
    auto rs = locale.OpenRecordSet(QStringLiteral("SELECT * FROM tmpmovmag ORDER BY Num"), true);
    for (; !rs->Eof(); rs->MoveNext())
        s.riga(*rs, maschere);
    rs->mClose();
    st.EndDoc();
    return true;
}

} // namespace items
