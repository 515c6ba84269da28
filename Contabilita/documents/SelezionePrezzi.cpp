#include "Contabilita/documents/SelezionePrezzi.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

namespace {

QVariant denaro(Money m) {
    return QVariant::fromValue(m);
}

QDate dataDi(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : Globale::Dt010180();
}

// The first row of a read-only query by column name; empty when there is none.
QVariantMap primaRiga(Mdb& db, const QString& sql, const QVariantList& parametri) {
    auto rs = db.OpenRecordSet(sql, parametri, true);
    QVariantMap riga;
    if (!rs->Eof()) {
        mFields& f = rs->mFields();
        for (int i = 0; i < f.Count(); ++i)
            riga.insert(f.Item(i).Name(), f.Item(i).Value());
    }
    rs->mClose();
    return riga;
}

QString figura(const QString& forma, const QVariantList& valori) {
    tamrisk::FieldValues v;
    int i = 1;
    for (const QVariant& x : valori)
        v.set(i++, x);
    return tamrisk::formatPicture(forma, v);
}

const QString kSeparatore = QStringLiteral("   ") + QString(73, QLatin1Char('-'));
const QString kCoda0(21, QLatin1Char(' '));
const QString kCoda16 = QStringLiteral(" $$$$$$$$$$$$$$$$    ");
const QString kCoda16P = QStringLiteral(" $$$$$$$$$$$$$$$$ ###,");
const QString kFiguraSconti(16, QLatin1Char('$'));

QString sconti(Money a, Money b = {}, Money c = {}) {
    return Bas_Generico::StingaSconti(a, b, c, kFiguraSconti);
}

class Costruttore {
public:
    Costruttore(ElencoPrezzi& e, const QString& mPrezzo) : e_(e), mPrezzo_(mPrezzo) {}

    void testo(const QString& t) { e_.righe.push_back({t, std::nullopt}); }
    void separatore() { testo(kSeparatore); }
    // A lettered line; preselected when `applica`, a later one replacing it.
    void lettera(QChar l, const QString& testa, const QVariantList& valoriTesta, Money prezzo, const QString& coda,
                 const QVariantList& valoriCoda, PrezzoScelto scelta, bool applica) {
        QVariantList valori = valoriTesta;
        valori << denaro(prezzo) << valoriCoda;
        scelta.Scritta = QStringLiteral("prezzo ") + l;
        e_.righe.push_back({figura(testa + mPrezzo_ + coda, valori), scelta});
        if (applica)
            e_.preselezionata = static_cast<int>(e_.righe.size()) - 1;
    }

private:
    ElencoPrezzi& e_;
    QString mPrezzo_;
};

} // namespace

ElencoPrezzi ElencaPrezzi(Globale& ge, Mdb& db, const RichiestaPrezzi& r) {
    ElencoPrezzi e;
    const items::Maschere maschere = items::SettaMaschere(ge);
    Costruttore c(e, maschere.Prezzo);
    const QDate dataDoc = r.DataDoc;

    const QVariantMap cli =
        primaRiga(db, QStringLiteral("SELECT RagSoc1, Prezzi123, Listino FROM Clienti WHERE Cod = ?"), {r.Cliente});
    const QVariantMap art = primaRiga(db, QStringLiteral("SELECT * FROM CodiciRiga WHERE Cod = ?"), {r.CodiceRiga});
    e.RagioneSociale = cli.value(QStringLiteral("RagSoc1")).toString();
    e.DescrizioneProdotto = art.value(QStringLiteral("Descrizione")).toString();
    auto campo = [&](const char* nome) { return ValoreImporto(art.value(QString::fromLatin1(nome))); };
    const Money ricarico = campo("Ricarico"), prezzo1 = campo("Prezzo"), sc1 = campo("Sc"), prezzo2 = campo("Prezzo2"),
                sc2 = campo("Sc2"), prezzo3 = campo("Prezzo3"), sc3 = campo("Sc3"), prezzoIva = campo("PrezzoIva"),
                campagna = campo("PrezzoCampagna"), scCampagna = campo("ScCampagna"), prov = campo("Prov"),
                costoDigitato = campo("CostoDigitato");
    const QDate validDal = dataDi(art.value(QStringLiteral("ValidDal")));
    const QDate validAl = dataDi(art.value(QStringLiteral("ValidAl")));

    Money costoUltimo, prezzoA;
    if (!ricarico.isZero() || r.AncheCosti) {
        costoUltimo = items::CostiProdotto(db, ge.Anno).Calcola(r.CodiceRiga).CostoUltimo;
        QString fonte;
        prezzoA = doctypes::PrezzoCostoRicarico(ge, db, r.CodiceRiga, fonte);
    }
    auto dallArticolo = [&](Money p, Money s = {}, bool conIva = false) {
        return PrezzoScelto{p, s, {}, {}, prov, {}, conIva, {}};
    };

    c.testo(QString(48, QLatin1Char(' ')) + QStringLiteral("prezzi   sconti       provv."));
    if (!prov.isZero())
        c.testo(figura(QStringLiteral("   provvigione agente sui prezzi A,B,C,D,E,F,H                    ###,      "),
                       {denaro(prov)}));
    c.separatore();
    c.testo(QStringLiteral("   prezzi indicati sul prodotto                                             "));
    c.lettera(u'A', QStringLiteral("A)    (costo + ricarico ###,% ) prezzo 5  "), {denaro(ricarico)}, prezzoA, kCoda0,
              {}, dallArticolo(prezzoA), !prezzoA.isZero());
    c.lettera(u'B', QStringLiteral("B)                        prezzo 4 c/iva  "), {}, prezzoIva, kCoda0, {},
              dallArticolo(prezzoIva, {}, true), !prezzoIva.isZero());
    c.lettera(u'C', QStringLiteral("C)                              prezzo 3  "), {}, prezzo3, kCoda16, {sconti(sc3)},
              dallArticolo(prezzo3, sc3), !prezzo3.isZero());
    c.lettera(u'D', QStringLiteral("D)                              prezzo 2  "), {}, prezzo2, kCoda16, {sconti(sc2)},
              dallArticolo(prezzo2, sc2), !prezzo2.isZero());
    c.lettera(u'E', QStringLiteral("E)                              prezzo 1  "), {}, prezzo1, kCoda16, {sconti(sc1)},
              dallArticolo(prezzo1, sc1), !prezzo1.isZero());

    const int numeroPrezzo = cli.value(QStringLiteral("Prezzi123")).toInt();
    if (numeroPrezzo != 0) {
        c.separatore();
        Money prezzoF, scontoF;
        switch (numeroPrezzo) {
        case 1:
            prezzoF = prezzo1, scontoF = sc1;
            break;
        case 2:
            prezzoF = prezzo2, scontoF = sc2;
            break;
        case 3:
            prezzoF = prezzo3, scontoF = sc3;
            break;
        case 4:
            prezzoF = prezzoIva;
            break;
        case 5:
            prezzoF = prezzoA;
            break;
        default:
            break;
        }
        const doctypes::Sconti s = doctypes::UnisceScontiCliente(ge, db, r.Cliente, scontoF);
        if (!s.avviso.isEmpty())
            e.avvisi << s.avviso;
        c.lettera(u'F', QStringLiteral("F) sul cliente è indicato il prezzo n. #, "), {numeroPrezzo}, prezzoF, kCoda16,
                  {sconti(s.Sc1, s.Sc2, s.Sc3)}, PrezzoScelto{prezzoF, s.Sc1, s.Sc2, s.Sc3, prov, {}, false, {}},
                  !prezzoF.isZero());
    }

    // The customer's latest offer ("F") or order ("O") row of the item.
    auto ultimo = [&](const char* tipo) {
        return primaRiga(db,
                         QStringLiteral("SELECT r.NumDoc, r.Dt, r.Prezzo, r.Sc1, r.Sc2, r.Sc3, r.Prov, r.Quantita, "
                                        "r.DataConsPrev FROM OrdiniCli_R r JOIN OrdiniCli o ON o.NumDoc = r.NumDoc "
                                        "AND o.TipoDoc = r.TipoDoc WHERE r.TipoDoc = ? AND o.CliFor = ? AND "
                                        "r.CodiceRiga = ? ORDER BY r.Dt DESC, r.num DESC LIMIT 1"),
                         {QLatin1String(tipo), r.Cliente, r.CodiceRiga});
    };
    auto sceltaRiga = [](const QVariantMap& x) {
        return PrezzoScelto{ValoreImporto(x.value(QStringLiteral("Prezzo"))),
                            ValoreImporto(x.value(QStringLiteral("Sc1"))),
                            ValoreImporto(x.value(QStringLiteral("Sc2"))),
                            ValoreImporto(x.value(QStringLiteral("Sc3"))),
                            ValoreImporto(x.value(QStringLiteral("Prov"))),
                            ValoreImporto(x.value(QStringLiteral("Quantita"))),
                            false,
                            {}};
    };
    // A sourced line: its info line, then the lettered line with quantity, price, discounts and commission; only
    // `assente` when the source has no row.
    auto rigaDa = [&](QChar l, const QVariantMap& x, const QString& assente, const QString& info, const QString& testa,
                      const QVariantList& valoriTesta, bool applica) {
        if (x.isEmpty()) {
            c.testo(assente);
            return;
        }
        const PrezzoScelto s = sceltaRiga(x);
        c.testo(figura(info, {x.value(QStringLiteral("NumDoc")).toLongLong(), dataDi(x.value(QStringLiteral("Dt")))}));
        c.lettera(l, testa, QVariantList(valoriTesta) << denaro(s.Quantita), s.Prezzo, kCoda16P,
                  {sconti(s.Sc1, s.Sc2, s.Sc3), denaro(s.Prov)}, s, applica && !s.Prezzo.isZero());
    };

    c.separatore();
    const QVariantMap offerta = ultimo("F");
    const QDate valida = dataDi(offerta.value(QStringLiteral("DataConsPrev")));
    const bool haValidita = valida != Globale::Dt010180();
    rigaDa(u'G', offerta,
           QStringLiteral("G) non ci sono offerte per questo cliente                                   "),
           QStringLiteral("   ultima offerta n. #####, del $$$$$$$$                                    "),
           QStringLiteral("G) $$$$$$$$$$$$$$$ quantità ######,#####  "),
           {haValidita ? figura(QStringLiteral("valid. $$$$$$$$"), {valida}) : QString()},
           haValidita && dataDoc <= valida);

    c.separatore();
    const bool campagnaValida = validDal <= dataDoc && dataDoc <= validAl;
    c.lettera(u'H', QStringLiteral("H) campagna dal $$$$$$$$ al $$$$$$$$      "), {validDal, validAl}, campagna,
              QStringLiteral(" $$$$$$$$$$$$$$$     "), {sconti(scCampagna)}, dallArticolo(campagna, scCampagna),
              !campagna.isZero() && campagnaValida);

    c.separatore();
    rigaDa(u'I', ultimo("O"),
           QStringLiteral("I) non ci sono Ordini per questo cliente                                    "),
           QStringLiteral("   ultimo ordine n. #####, del $$$$$$$$                                     "),
           QStringLiteral("I)                 quantità ######,#####  "), {}, true);

    c.separatore();
    const QVariantMap documento =
        primaRiga(db,
                  QStringLiteral("SELECT NumDoc, Dt, Prezzo, Sc1, Sc2, Sc3, Prov, Quantita FROM FattureCli_r WHERE "
                                 "CFP = 'C' AND CliFor = ? AND CodiceRiga = ? ORDER BY Dt DESC, ID DESC LIMIT 1"),
                  {r.Cliente, r.CodiceRiga});
    rigaDa(u'L', documento,
           QStringLiteral("L) non ci sono Fatture per questo cliente                                   "),
           QStringLiteral("    ultima fattura n. #####, del $$$$$$$$                                   "),
           QStringLiteral("L)                 quantità ######,#####  "), {}, true);

    c.separatore();
    const QString listino = cli.value(QStringLiteral("Listino")).toString();
    if (listino.isEmpty()) {
        c.testo(QStringLiteral("   questo cliente non è associato ad alcun listino"));
    } else {
        const QVariantMap riga = primaRiga(db,
                                           QStringLiteral("SELECT Prezzo, Sc1, Sc2, Sc3, Prov FROM Listini_R WHERE "
                                                          "Cod = ? AND CodiceRiga = ? ORDER BY Posi LIMIT 1"),
                                           {listino, r.CodiceRiga});
        if (riga.isEmpty()) {
            c.testo(
                figura(QStringLiteral("   listino assgnato al cliente $$$$$$$$ : prodotto non presente nel listino "),
                       {listino}));
        } else {
            PrezzoScelto s = sceltaRiga(riga);
            s.Quantita = {};
            c.lettera(u'M', QStringLiteral("M) listino assgnato al cliente $$$$$$$$   "), {listino}, s.Prezzo, kCoda16P,
                      {sconti(s.Sc1, s.Sc2, s.Sc3), denaro(s.Prov)}, s, !s.Prezzo.isZero());
        }
    }

    if (r.AncheCosti) {
        c.separatore();
        c.testo(figura(QStringLiteral("                          costo ultimo    ") + maschere.Prezzo + kCoda0,
                       {denaro(costoUltimo)}));
        c.testo(figura(QStringLiteral("        costo digitato (o calcolato da DB)") + maschere.Prezzo + kCoda0,
                       {denaro(costoDigitato)}));
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT p.Fornitore, f.RagSoc1, p.Prezzo, p.Sc1, p.Sc2, p.Sc3 FROM "
                                                  "Prodottifor_R p LEFT JOIN Fornitori f ON f.Cod = p.Fornitore "
                                                  "WHERE p.Cod = ? ORDER BY p.Posi"),
                                   {r.CodiceRiga}, true);
        if (!rs->Eof())
            c.testo(QStringLiteral("   fornitore                                     costo  sconti              "));
        for (; !rs->Eof(); rs->MoveNext()) {
            mFields& f = rs->mFields();
            c.testo(figura(QStringLiteral("   $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$ ") + maschere.Prezzo + kCoda16,
                           {f.Item(0).Value().toString(), f.Item(1).Value().toString(),
                            denaro(ValoreImporto(f.Item(2).Value())),
                            sconti(ValoreImporto(f.Item(3).Value()), ValoreImporto(f.Item(4).Value()),
                                   ValoreImporto(f.Item(5).Value()))}));
        }
        rs->mClose();
        c.separatore();
    }

    if (r.AncheEsistenza) {
        const items::Situazione s = items::SituazioneMagazzinoProdotto(db, ge.Anno).Calcola(r.CodiceRiga);
        c.separatore();
        const std::pair<const char*, Money> righe[] = {{"                  esistenza ", s.Esistenza},
                                                       {"             ordinato forn. ", s.OrdinatoFornitori},
                                                       {"             impegnato cli. ", s.Impegnato},
                                                       {"                disponibile ", s.Disponibile},
                                                       {"                 disp.reale ", s.DisponibileReale}};
        for (const auto& [testa, valore] : righe)
            c.testo(figura(QString::fromUtf8(testa) + maschere.Quantita, {denaro(valore)}));
        c.separatore();
    }
    return e;
}

// ---- the window

SelezionePrezzi::SelezionePrezzi(Globale& ge, Mdb& db, const RichiestaPrezzi& richiesta, QWidget* parent)
    : QDialog(parent), ge_(ge), db_(db), richiesta_(richiesta) {
    setObjectName(QStringLiteral("SelezionePrezzi"));
    setWindowTitle(QStringLiteral("Selezione Prezzi (e situazione magazzino e costi)"));
    auto* layout = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    ragSoc_ = new QLabel(this);
    ragSoc_->setObjectName(QStringLiteral("Label3"));
    descrizione_ = new QLabel(this);
    descrizione_->setObjectName(QStringLiteral("Label4"));
    testa->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    testa->addWidget(new QLabel(richiesta.Cliente, this), 0, 1);
    testa->addWidget(ragSoc_, 0, 2);
    testa->addWidget(new QLabel(QStringLiteral("Prodotto"), this), 1, 0);
    testa->addWidget(new QLabel(richiesta.CodiceRiga, this), 1, 1);
    testa->addWidget(descrizione_, 1, 2);
    testa->addWidget(new QLabel(richiesta.DataDoc.toString(QStringLiteral("dd/MM/yyyy")), this), 0, 3);
    testa->setColumnStretch(2, 1);
    layout->addLayout(testa);

    auto* comandi = new QHBoxLayout;
    costi_ = new QCheckBox(QStringLiteral("Visualizzo Costi"), this);
    costi_->setObjectName(QStringLiteral("AncheCosti"));
    costi_->setChecked(richiesta.AncheCosti);
    esistenza_ = new QCheckBox(QStringLiteral("Visualizzo Esistenza Ordinato Impegnato Disponibile"), this);
    esistenza_->setObjectName(QStringLiteral("AncheEsistenza"));
    esistenza_->setChecked(richiesta.AncheEsistenza);
    auto* aggiorna = new QPushButton(QStringLiteral("Aggiorna videata"), this);
    aggiorna->setObjectName(QStringLiteral("Command1"));
    aggiorna->setAutoDefault(false);
    auto* stampa = new QPushButton(QStringLiteral("stampa"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setAutoDefault(false);
    comandi->addWidget(costi_);
    comandi->addWidget(esistenza_);
    comandi->addStretch(1);
    comandi->addWidget(aggiorna);
    comandi->addWidget(stampa);
    layout->addLayout(comandi);

    layout->addWidget(
        new QLabel(QStringLiteral("doppio click sulla riga A) B) C)... del prezzo che si desidera selezionare"), this));
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("List1"));
    lista_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setMinimumWidth(lista_->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('M'))));
    layout->addWidget(lista_, 1);

    connect(aggiorna, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    // A double click and the Enter key both choose the current line.
    connect(lista_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { List1_DblClick(lista_->row(item)); });
    Command1_Click();
}

void SelezionePrezzi::Command1_Click() {
    const platform::WaitCursor attesa;
    richiesta_.AncheCosti = costi_->isChecked();
    richiesta_.AncheEsistenza = esistenza_->isChecked();
    elenco_ = ElencaPrezzi(ge_, db_, richiesta_);
    ragSoc_->setText(elenco_.RagioneSociale);
    descrizione_->setText(elenco_.DescrizioneProdotto);
    lista_->clear();
    for (const RigaPrezzi& r : elenco_.righe)
        lista_->addItem(r.testo);
    lista_->setCurrentRow(elenco_.preselezionata);
    for (const QString& a : elenco_.avvisi)
        platform::dialogs().message(a, ge_.captionPrincipale());
}

void SelezionePrezzi::List1_DblClick(int riga) {
    if (riga < 0 || riga >= static_cast<int>(elenco_.righe.size()) || !elenco_.righe[static_cast<size_t>(riga)].scelta)
        return;
    scelta_ = elenco_.righe[static_cast<size_t>(riga)].scelta;
    accept();
}

void SelezionePrezzi::Stampa_Click() {
    shell::stampa(ge_, {.chiude = true}, [&](Mpu& stampa) {
        stampa.LpFont(12);
        stampa.Apri(0, 0);
        auto riga = [&](const QString& forma, const QVariantList& valori) {
            int i = 1;
            for (const QVariant& v : valori)
                stampa.ValoreCampo(i++, v);
            stampa.MPUVP(forma);
        };
        riga(QString(51, QLatin1Char(' ')) + QString(30, QLatin1Char('$')) + QLatin1Char(' ') +
                 QString(8, QLatin1Char('$')) + QStringLiteral("  "),
             {ge_.DittaCorrente, QDate::currentDate()});
        riga(QString(18, QLatin1Char('$')) + QLatin1Char(' ') + QString(40, QLatin1Char('$')) + QStringLiteral("    ") +
                 QString(8, QLatin1Char('$')) + QStringLiteral(" ####,"),
             {richiesta_.CodiceRiga, elenco_.DescrizioneProdotto, richiesta_.DataDoc, ge_.Anno});
        riga(QString(18, QLatin1Char('$')) + QLatin1Char(' ') + QString(35, QLatin1Char('$')) + QStringLiteral("    "),
             {richiesta_.Cliente, elenco_.RagioneSociale});
        for (const RigaPrezzi& r : elenco_.righe)
            stampa.MPUVP(r.testo);
    });
}

} // namespace documents
