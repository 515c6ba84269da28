/*
 * Collects the prices of one item for one customer from the item card, the customer card, the last
 * offer, order and invoice, the campaign and the price list, and turns them into fixed-width text
 * lines. Elencatore loads both cards in its constructor, then esegue runs the sources in turn;
 * they append to one shared ElencoPrezzi through Costruttore. The order of those calls matters
 * twice: it is the display order, and a later applicable price takes the preselection from an
 * earlier one. SelezionePrezzi keeps the finished list, shows one widget row per entry and finds
 * the choice again by row index.
 */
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

// A QVariantList takes no custom type implicitly, so a Money goes in through fromValue.
QVariant denaro(Money m) {
    return QVariant::fromValue(m);
}

// A null or unreadable date becomes Globale::Dt010180(), which so doubles as the mark for "no
// date": offerta compares against it to tell whether an offer has a validity.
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
        // The keys are the column names as the recordset reports them, and QVariantMap compares
        // them with case, so lookups must spell them the same way. A name the query does not
        // select gives an invalid QVariant, not an error.
        for (int i = 0; i < f.Count(); ++i)
            riga.insert(f.Item(i).Name(), f.Item(i).Value());
    }
    rs->mClose();
    return riga;
}

// Fills the picture's fields by position, numbered from 1, so the list must hold the values in the
// order in which the fields stand in the picture.
QString figura(const QString& forma, const QVariantList& valori) {
    tamrisk::FieldValues v;
    int i = 1;
    for (const QVariant& x : valori)
        v.set(i++, x);
    return tamrisk::formatPicture(forma, v);
}

const QString kSeparatore = QStringLiteral("   ") + QString(73, QLatin1Char('-'));
// Tails that follow the price: blank, discounts, or discounts and commission. The tail passed to
// lettera must have as many fields as valoriCoda has values: none, one or two.
const QString kCoda0(21, QLatin1Char(' '));
const QString kCoda16 = QStringLiteral(" $$$$$$$$$$$$$$$$    ");
const QString kCoda16P = QStringLiteral(" $$$$$$$$$$$$$$$$ ###,");
const QString kFiguraSconti(16, QLatin1Char('$'));

// Up to three discounts become one string, since the tails give them a single field; an omitted
// one counts as zero.
QString sconti(Money a, Money b = {}, Money c = {}) {
    return ledger::Bas_Generico::StingaSconti(a, b, c, kFiguraSconti);
}

// Appends lines to a list it does not own, which must outlive it. A line from testo or separatore
// has no scelta and cannot be chosen; one from lettera carries its own.
class Costruttore {
public:
    Costruttore(ElencoPrezzi& e, const QString& mPrezzo) : e_(e), mPrezzo_(mPrezzo) {}

    void testo(const QString& t) { e_.righe.push_back({t, std::nullopt}); }
    void separatore() { testo(kSeparatore); }
    // A lettered line; preselected when `applica`, a later one replacing it.
    void lettera(QChar l, const QString& testa, const QVariantList& valoriTesta, Money prezzo, const QString& coda,
                 const QVariantList& valoriCoda, PrezzoScelto scelta, bool applica) {
        // The values must follow the picture built below: head fields, price, tail fields. Line G,
        // for example, passes validity text and quantity, then the price, then discounts and
        // commission: five values for five fields.
        QVariantList valori = valoriTesta;
        valori << denaro(prezzo) << valoriCoda;
        scelta.Scritta = QStringLiteral("prezzo ") + l;
        e_.righe.push_back({figura(testa + mPrezzo_ + coda, valori), scelta});
        // Only the preselection depends on applica, not whether the line can be chosen. The index
        // is that of the line just added: after the tenth push_back it is 9.
        if (applica)
            e_.preselezionata = static_cast<int>(e_.righe.size()) - 1;
    }

private:
    ElencoPrezzi& e_;
    QString mPrezzo_;
};

// The price choices of one item for one customer, source by source, each under a separator.
class Elencatore {
public:
    Elencatore(Globale& ge, Mdb& db, const RichiestaPrezzi& r);
    ElencoPrezzi esegue();

private:
    // A choice priced from the item card: at most one discount, the item's own commission and no
    // quantity. The braces fill PrezzoScelto by position, so reordering that struct's fields would
    // silently misplace amounts here.
    PrezzoScelto dallArticolo(Money p, Money s = {}, bool conIva = false) const {
        return PrezzoScelto{p, s, {}, {}, prov_, {}, conIva, {}};
    }
    static PrezzoScelto sceltaRiga(const QVariantMap& x);
    QVariantMap ultimo(const char* tipo) const;
    void rigaDa(QChar l, const QVariantMap& x, const QString& assente, const QString& info, const QString& testa,
                const QVariantList& valoriTesta, bool applica);
    void prezziProdotto();
    void prezzoCliente();
    void offerta();
    void campagna();
    void ordineFattura();
    void listino();
    void costi();
    void esistenza();

    Globale& ge_;
    Mdb& db_;
    // Held by reference: the request must live until esegue returns.
    const RichiestaPrezzi& r_;
    ElencoPrezzi e_;
    const items::Maschere maschere_;
    // Declared after e_ and maschere_ because it is built from both, and members are constructed
    // in declaration order. It refers to this object's e_, so a copied Elencatore would still
    // write into the first one's list.
    Costruttore c_;
    QVariantMap cli_;
    Money ricarico_, prezzo1_, sc1_, prezzo2_, sc2_, prezzo3_, sc3_, prezzoIva_, campagna_, scCampagna_, prov_,
        costoDigitato_;
    QDate validDal_, validAl_;
    // prezzoA_ serves both line A and the customer's price number 5; costoUltimo_ is read only by
    // costi.
    Money costoUltimo_, prezzoA_;
};

Elencatore::Elencatore(Globale& ge, Mdb& db, const RichiestaPrezzi& r)
    : ge_(ge), db_(db), r_(r), maschere_(items::SettaMaschere(ge)), c_(e_, maschere_.Prezzo) {
    cli_ = primaRiga(db, QStringLiteral("SELECT RagSoc1, Prezzi123, Listino FROM Clienti WHERE Cod = ?"), {r.Cliente});
    // An unknown item gives an empty map: the description stays empty and the steps of esegue
    // still run.
    const QVariantMap art = primaRiga(db, QStringLiteral("SELECT * FROM CodiciRiga WHERE Cod = ?"), {r.CodiceRiga});
    e_.RagioneSociale = cli_.value(QStringLiteral("RagSoc1")).toString();
    e_.DescrizioneProdotto = art.value(QStringLiteral("Descrizione")).toString();
    auto campo = [&](const char* nome) { return ledger::ValoreImporto(art.value(QString::fromLatin1(nome))); };
    ricarico_ = campo("Ricarico"), prezzo1_ = campo("Prezzo"), sc1_ = campo("Sc"), prezzo2_ = campo("Prezzo2"),
    sc2_ = campo("Sc2"), prezzo3_ = campo("Prezzo3"), sc3_ = campo("Sc3"), prezzoIva_ = campo("PrezzoIva"),
    campagna_ = campo("PrezzoCampagna"), scCampagna_ = campo("ScCampagna"), prov_ = campo("Prov"),
    costoDigitato_ = campo("CostoDigitato");
    validDal_ = dataDi(art.value(QStringLiteral("ValidDal")));
    validAl_ = dataDi(art.value(QStringLiteral("ValidAl")));

    // The cost calculations run only for an item with a markup or when costs are requested.
    // Otherwise prezzoA_ stays 0, so line A shows 0 and is not preselected.
    if (!ricarico_.isZero() || r.AncheCosti) {
        costoUltimo_ = items::CostiProdotto(db, ge.Anno).Calcola(r.CodiceRiga).CostoUltimo;
        QString fonte;
        prezzoA_ = doctypes::PrezzoCostoRicarico(ge, db, r.CodiceRiga, fonte);
    }
}

ElencoPrezzi Elencatore::esegue() {
    prezziProdotto();
    prezzoCliente();
    offerta();
    campagna();
    ordineFattura();
    listino();
    if (r_.AncheCosti)
        costi();
    if (r_.AncheEsistenza)
        esistenza();
    return e_;
}

PrezzoScelto Elencatore::sceltaRiga(const QVariantMap& x) {
    // Reads the columns shared by the offer, order, invoice and price-list queries. Scritta stays
    // blank because lettera writes it from the line's letter.
    return PrezzoScelto{ledger::ValoreImporto(x.value(QStringLiteral("Prezzo"))),
                        ledger::ValoreImporto(x.value(QStringLiteral("Sc1"))),
                        ledger::ValoreImporto(x.value(QStringLiteral("Sc2"))),
                        ledger::ValoreImporto(x.value(QStringLiteral("Sc3"))),
                        ledger::ValoreImporto(x.value(QStringLiteral("Prov"))),
                        ledger::ValoreImporto(x.value(QStringLiteral("Quantita"))),
                        false,
                        {}};
}

// The customer's latest offer ("F") or order ("O") row of the item.
QVariantMap Elencatore::ultimo(const char* tipo) const {
    // The customer is matched on OrdiniCli, so a row is joined to its heading by number and type
    // together. Among rows of the same date the highest num wins.
    return primaRiga(db_,
                     QStringLiteral("SELECT r.NumDoc, r.Dt, r.Prezzo, r.Sc1, r.Sc2, r.Sc3, r.Prov, r.Quantita, "
                                    "r.DataConsPrev FROM OrdiniCli_R r JOIN OrdiniCli o ON o.NumDoc = r.NumDoc "
                                    "AND o.TipoDoc = r.TipoDoc WHERE r.TipoDoc = ? AND o.CliFor = ? AND "
                                    "r.CodiceRiga = ? ORDER BY r.Dt DESC, r.num DESC LIMIT 1"),
                     {QLatin1String(tipo), r_.Cliente, r_.CodiceRiga});
}

// A sourced line: its info line, then the lettered line with quantity, price, discounts and commission; only
// `assente` when the source has no row.
void Elencatore::rigaDa(QChar l, const QVariantMap& x, const QString& assente, const QString& info,
                        const QString& testa, const QVariantList& valoriTesta, bool applica) {
    if (x.isEmpty()) {
        c_.testo(assente);
        return;
    }
    const PrezzoScelto s = sceltaRiga(x);
    c_.testo(figura(info, {x.value(QStringLiteral("NumDoc")).toLongLong(), dataDi(x.value(QStringLiteral("Dt")))}));
    // The head picture must end with a quantity field, because Quantita is appended after the
    // caller's own values. A row with price 0 is still listed but does not take the preselection,
    // whatever applica says.
    c_.lettera(l, testa, QVariantList(valoriTesta) << denaro(s.Quantita), s.Prezzo, kCoda16P,
               {sconti(s.Sc1, s.Sc2, s.Sc3), denaro(s.Prov)}, s, applica && !s.Prezzo.isZero());
}

void Elencatore::prezziProdotto() {
    c_.testo(QString(48, QLatin1Char(' ')) + QStringLiteral("prezzi   sconti       provv."));
    // The item's commission is shown once here, since the lines it applies to have no commission
    // field of their own; at zero the line is left out.
    if (!prov_.isZero())
        c_.testo(figura(QStringLiteral("   provvigione agente sui prezzi A,B,C,D,E,F,H                    ###,      "),
                        {denaro(prov_)}));
    c_.separatore();
    c_.testo(QStringLiteral("   prezzi indicati sul prodotto                                             "));
    // Within this block the line furthest down wins the preselection: for an item with prices 3
    // and 1 both filled, C takes it first, then E, and E keeps it.
    c_.lettera(u'A', QStringLiteral("A)    (costo + ricarico ###,% ) prezzo 5  "), {denaro(ricarico_)}, prezzoA_,
               kCoda0, {}, dallArticolo(prezzoA_), !prezzoA_.isZero());
    // The true in this choice tells the caller that the amount includes VAT.
    c_.lettera(u'B', QStringLiteral("B)                        prezzo 4 c/iva  "), {}, prezzoIva_, kCoda0, {},
               dallArticolo(prezzoIva_, {}, true), !prezzoIva_.isZero());
    c_.lettera(u'C', QStringLiteral("C)                              prezzo 3  "), {}, prezzo3_, kCoda16,
               {sconti(sc3_)}, dallArticolo(prezzo3_, sc3_), !prezzo3_.isZero());
    c_.lettera(u'D', QStringLiteral("D)                              prezzo 2  "), {}, prezzo2_, kCoda16,
               {sconti(sc2_)}, dallArticolo(prezzo2_, sc2_), !prezzo2_.isZero());
    c_.lettera(u'E', QStringLiteral("E)                              prezzo 1  "), {}, prezzo1_, kCoda16,
               {sconti(sc1_)}, dallArticolo(prezzo1_, sc1_), !prezzo1_.isZero());
}

// The price the customer's card names, with the customer's discounts.
void Elencatore::prezzoCliente() {
    // 0, which toInt also gives for an unknown customer or a value that is no number, leaves the
    // whole section out, separator included.
    const int numeroPrezzo = cli_.value(QStringLiteral("Prezzi123")).toInt();
    if (numeroPrezzo != 0) {
        c_.separatore();
        Money prezzoF, scontoF;
        // The numbers run against the letters: 1 is the price of line E, 2 of D, 3 of C, 4 of B, 5
        // of A. Prices 4 and 5 bring no item discount. A number outside 1 to 5 leaves prezzoF at
        // 0, so F is listed but not preselected.
        switch (numeroPrezzo) {
        case 1:
            prezzoF = prezzo1_, scontoF = sc1_;
            break;
        case 2:
            prezzoF = prezzo2_, scontoF = sc2_;
            break;
        case 3:
            prezzoF = prezzo3_, scontoF = sc3_;
            break;
        case 4:
            prezzoF = prezzoIva_;
            break;
        case 5:
            prezzoF = prezzoA_;
            break;
        default:
            break;
        }
        // The discount belonging to the chosen price goes in, and up to three come back. A notice
        // is only queued, because the list can be built without a window; Command1_Click shows it.
        const doctypes::Sconti s = doctypes::UnisceScontiCliente(ge_, db_, r_.Cliente, scontoF);
        if (!s.avviso.isEmpty())
            e_.avvisi << s.avviso;
        c_.lettera(u'F', QStringLiteral("F) sul cliente è indicato il prezzo n. #, "), {numeroPrezzo}, prezzoF, kCoda16,
                   {sconti(s.Sc1, s.Sc2, s.Sc3)}, PrezzoScelto{prezzoF, s.Sc1, s.Sc2, s.Sc3, prov_, {}, false, {}},
                   !prezzoF.isZero());
    }
}

void Elencatore::offerta() {
    c_.separatore();
    const QVariantMap riga = ultimo("F");
    // DataConsPrev of an offer row is read as its last valid day. With no offer the map is empty,
    // valida becomes the "no date" mark, and rigaDa prints just the absence text.
    const QDate valida = dataDi(riga.value(QStringLiteral("DataConsPrev")));
    // An offer without a validity date is listed with that field blank and never preselected.
    // Otherwise the last day counts: an offer valid to 31 March applies to a document of 31 March,
    // not to one of 1 April.
    const bool haValidita = valida != Globale::Dt010180();
    rigaDa(u'G', riga, QStringLiteral("G) non ci sono offerte per questo cliente                                   "),
           QStringLiteral("   ultima offerta n. #####, del $$$$$$$$                                    "),
           QStringLiteral("G) $$$$$$$$$$$$$$$ quantità ######,#####  "),
           {haValidita ? figura(QStringLiteral("valid. $$$$$$$$"), {valida}) : QString()},
           haValidita && r_.DataDoc <= valida);
}

void Elencatore::campagna() {
    c_.separatore();
    // Both ends are included. A missing end date was replaced by Dt010180 in the constructor, so a
    // document dated later fails the test; a missing start date sets no limit for documents from
    // that date on.
    const bool campagnaValida = validDal_ <= r_.DataDoc && r_.DataDoc <= validAl_;
    // Outside its period the campaign is still listed and can be chosen by hand; it just does not
    // take the preselection.
    c_.lettera(u'H', QStringLiteral("H) campagna dal $$$$$$$$ al $$$$$$$$      "), {validDal_, validAl_}, campagna_,
               QStringLiteral(" $$$$$$$$$$$$$$$     "), {sconti(scCampagna_)}, dallArticolo(campagna_, scCampagna_),
               !campagna_.isZero() && campagnaValida);
}

void Elencatore::ordineFattura() {
    c_.separatore();
    // An order has no expiry test: a nonzero price here takes the preselection from the lines
    // above, however old the order is.
    rigaDa(u'I', ultimo("O"),
           QStringLiteral("I) non ci sono Ordini per questo cliente                                    "),
           QStringLiteral("   ultimo ordine n. #####, del $$$$$$$$                                     "),
           QStringLiteral("I)                 quantità ######,#####  "), {}, true);

    c_.separatore();
    // FattureCli_r holds the customer itself, so no join is needed. The highest ID decides between
    // rows of the same date, and a nonzero price replaces the order's preselection in turn.
    const QVariantMap documento =
        primaRiga(db_,
                  QStringLiteral("SELECT NumDoc, Dt, Prezzo, Sc1, Sc2, Sc3, Prov, Quantita FROM FattureCli_r WHERE "
                                 "CFP = 'C' AND CliFor = ? AND CodiceRiga = ? ORDER BY Dt DESC, ID DESC LIMIT 1"),
                  {r_.Cliente, r_.CodiceRiga});
    rigaDa(u'L', documento,
           QStringLiteral("L) non ci sono Fatture per questo cliente                                   "),
           QStringLiteral("    ultima fattura n. #####, del $$$$$$$$                                   "),
           QStringLiteral("L)                 quantità ######,#####  "), {}, true);
}

void Elencatore::listino() {
    c_.separatore();
    const QString codice = cli_.value(QStringLiteral("Listino")).toString();
    // An unknown customer has an empty map and ends here too.
    if (codice.isEmpty()) {
        c_.testo(QStringLiteral("   questo cliente non è associato ad alcun listino"));
    } else {
        // If the price list holds the item more than once, the row with the lowest Posi is used.
        const QVariantMap riga = primaRiga(db_,
                                           QStringLiteral("SELECT Prezzo, Sc1, Sc2, Sc3, Prov FROM Listini_R WHERE "
                                                          "Cod = ? AND CodiceRiga = ? ORDER BY Posi LIMIT 1"),
                                           {codice, r_.CodiceRiga});
        if (riga.isEmpty()) {
            c_.testo(
                figura(QStringLiteral("   listino assgnato al cliente $$$$$$$$ : prodotto non presente nel listino "),
                       {codice}));
        } else {
            // The query selects no quantity, so Quantita is set to 0 explicitly and the document
            // row keeps its own. As the last lettered line, M holds the preselection whenever its
            // price is not 0.
            PrezzoScelto s = sceltaRiga(riga);
            s.Quantita = {};
            c_.lettera(u'M', QStringLiteral("M) listino assgnato al cliente $$$$$$$$   "), {codice}, s.Prezzo, kCoda16P,
                       {sconti(s.Sc1, s.Sc2, s.Sc3), denaro(s.Prov)}, s, !s.Prezzo.isZero());
        }
    }
}

// Adds text lines only: costs and supplier prices can be read here but not chosen.
void Elencatore::costi() {
    c_.separatore();
    c_.testo(figura(QStringLiteral("                          costo ultimo    ") + maschere_.Prezzo + kCoda0,
                    {denaro(costoUltimo_)}));
    c_.testo(figura(QStringLiteral("        costo digitato (o calcolato da DB)") + maschere_.Prezzo + kCoda0,
                    {denaro(costoDigitato_)}));
    // The LEFT JOIN keeps prices whose supplier is not in Fornitori; the name is then null. The
    // loop reads fields by index, so the order of the selected columns must stay in step with
    // Item(0) to Item(5).
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT p.Fornitore, f.RagSoc1, p.Prezzo, p.Sc1, p.Sc2, p.Sc3 FROM "
                                               "Prodottifor_R p LEFT JOIN Fornitori f ON f.Cod = p.Fornitore "
                                               "WHERE p.Cod = ? ORDER BY p.Posi"),
                                {r_.CodiceRiga}, true);
    if (!rs->Eof())
        c_.testo(QStringLiteral("   fornitore                                     costo  sconti              "));
    for (; !rs->Eof(); rs->MoveNext()) {
        mFields& f = rs->mFields();
        c_.testo(figura(QStringLiteral("   $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$ ") + maschere_.Prezzo + kCoda16,
                        {f.Item(0).Value().toString(), f.Item(1).Value().toString(),
                         denaro(ledger::ValoreImporto(f.Item(2).Value())),
                         sconti(ledger::ValoreImporto(f.Item(3).Value()), ledger::ValoreImporto(f.Item(4).Value()),
                                ledger::ValoreImporto(f.Item(5).Value()))}));
    }
    rs->mClose();
    c_.separatore();
}

void Elencatore::esistenza() {
    // The figures depend on the year ge_.Anno and the item; the document's date plays no part.
    const items::Situazione s = items::SituazioneMagazzinoProdotto(db_, ge_.Anno).Calcola(r_.CodiceRiga);
    c_.separatore();
    // The labels are padded to the same 28 characters, which keeps the quantities in one column.
    const std::pair<const char*, Money> righe[] = {{"                  esistenza ", s.Esistenza},
                                                   {"             ordinato forn. ", s.OrdinatoFornitori},
                                                   {"             impegnato cli. ", s.Impegnato},
                                                   {"                disponibile ", s.Disponibile},
                                                   {"                 disp.reale ", s.DisponibileReale}};
    for (const auto& [testa, valore] : righe)
        c_.testo(figura(QString::fromUtf8(testa) + maschere_.Quantita, {denaro(valore)}));
    c_.separatore();
}

} // namespace

// The Elencatore lives for this one expression, so its reference to r stays valid, and the list is
// copied out before it is destroyed.
ElencoPrezzi ElencaPrezzi(Globale& ge, Mdb& db, const RichiestaPrezzi& r) {
    return Elencatore(ge, db, r).esegue();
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
    // The request sets only the starting state; from then on Command1_Click copies both boxes back
    // into richiesta_.
    costi_->setChecked(richiesta.AncheCosti);
    esistenza_ = new QCheckBox(QStringLiteral("Visualizzo Esistenza Ordinato Impegnato Disponibile"), this);
    esistenza_->setObjectName(QStringLiteral("AncheEsistenza"));
    esistenza_->setChecked(richiesta.AncheEsistenza);
    auto* aggiorna = new QPushButton(QStringLiteral("Aggiorna videata"), this);
    aggiorna->setObjectName(QStringLiteral("Command1"));
    // QDialog presses an auto-default button on Enter. Both buttons give that up, so Enter in the
    // list chooses a line without also refreshing or printing.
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
    // The lines align by character position, so a proportional font would break the columns. The
    // font must be set before the minimum width of 80 characters is measured from it.
    lista_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setMinimumWidth(lista_->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('M'))));
    layout->addWidget(lista_, 1);

    connect(aggiorna, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    // A double click and the Enter key both choose the current line.
    connect(lista_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { List1_DblClick(lista_->row(item)); });
    // Must come last: it reads both check boxes and fills the labels and the list created above.
    Command1_Click();
}

void SelezionePrezzi::Command1_Click() {
    const platform::WaitCursor attesa;
    richiesta_.AncheCosti = costi_->isChecked();
    richiesta_.AncheEsistenza = esistenza_->isChecked();
    // All sources are queried again and the widget is refilled in the same order, so widget row n
    // is elenco_.righe[n]. List1_DblClick depends on that match.
    elenco_ = ElencaPrezzi(ge_, db_, richiesta_);
    ragSoc_->setText(elenco_.RagioneSociale);
    descrizione_->setText(elenco_.DescrizioneProdotto);
    lista_->clear();
    for (const RigaPrezzi& r : elenco_.righe)
        lista_->addItem(r.testo);
    // With -1 no line is current.
    lista_->setCurrentRow(elenco_.preselezionata);
    // The notices are collected anew by each refresh, so the same one can appear again.
    for (const QString& a : elenco_.avvisi)
        platform::dialogs().message(a, ge_.captionPrincipale());
}

void SelezionePrezzi::List1_DblClick(int riga) {
    // The range test must come first, as it guards the indexing. Separators, headings and notes
    // have no scelta, so activating one leaves the window open.
    if (riga < 0 || riga >= static_cast<int>(elenco_.righe.size()) || !elenco_.righe[static_cast<size_t>(riga)].scelta)
        return;
    // Stored before accept, so the caller finds it once exec returns.
    scelta_ = elenco_.righe[static_cast<size_t>(riga)].scelta;
    accept();
}

// Prints elenco_ as last built: a check box changed without a refresh does not alter the page.
void SelezionePrezzi::Stampa_Click() {
    windows::stampa(ge_, {.chiude = true}, [&](Mpu& stampa) {
        stampa.LpFont(12);
        stampa.Apri(0, 0);
        // Works like figura: the fields are numbered from 1 and must be set before MPUVP prints
        // the picture that uses them.
        auto riga = [&](const QString& forma, const QVariantList& valori) {
            int i = 1;
            for (const QVariant& v : valori)
                stampa.ValoreCampo(i++, v);
            stampa.MPUVP(forma);
        };
        // The first heading line carries the day of printing, the second the document's date,
        // against which offer and campaign were judged.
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
