// What the document window shows for each kind of document, party side, stock direction and type setting.
#include "Contabilita/documents/LayoutDocumento.h"

#include <gtest/gtest.h>

namespace {

using documents::DatiLayout;
using documents::layoutDocumento;
using documents::LayoutDocumento;

DatiLayout dati(const char* ts, const char* cfp = "C", bool fatturo = false, const char* cs = "") {
    DatiLayout d;
    d.TipoStampa = QString::fromLatin1(ts);
    d.TipoDoc = QStringLiteral("XX");
    d.CFP = QString::fromLatin1(cfp);
    d.Fatturo = fatturo;
    d.CS = QString::fromLatin1(cs);
    return d;
}

// The frames and tabs of one layout as letters, so a table row reads at a glance:
// E Ep, B notes to invoice, R withholding, L lists, D DDT-to-invoice, P payment, S due-date box, 7 row accounts,
// O gift, T totals, 2 tab "Dati DDT", 3 tab "Altri Dati", F job to invoice, M sender's reference, W custom figures,
// Q customer's reference, X destination, C cash discount.
std::string frames(const LayoutDocumento& l) {
    std::string s;
    const std::pair<bool, char> v[] = {{l.FrameEp, 'E'},
                                       {l.FrameBolla, 'B'},
                                       {l.FrameRa, 'R'},
                                       {l.FrameElenchi, 'L'},
                                       {l.FrameDDTDaFatt, 'D'},
                                       {l.FramePagamento, 'P'},
                                       {l.ScadenzePagamento, 'S'},
                                       {l.Frame7, '7'},
                                       {l.Omaggio, 'O'},
                                       {l.FrameTotali, 'T'},
                                       {l.TabDatiDDT, '2'},
                                       {l.TabAltriDati, '3'},
                                       {l.PNuovaRigaSelCommessaFat, 'F'},
                                       {l.FrameRiferimMittente, 'M'},
                                       {l.FramePesoRighe, 'W'},
                                       {l.CodPrCli, 'Q'},
                                       {l.FrameDestinazione, 'X'},
                                       {l.ScontoCassa, 'C'}};
    for (const auto& [on, c] : v)
        if (on)
            s += c;
    return s;
}

TEST(LayoutDocumento, EachKindOfDocumentShowsItsOwnFrames) {
    const struct {
        DatiLayout d;
        const char* atteso;
    } casi[] = {
        {dati("FATTURA"), "BRLPS7T3FWQXC"},
        {dati("FATTACC"), "BRLPS7T23FWQXC"},
        {dati("BOLLA", "C", true), "DP7OT23WQXC"},
        {dati("BOLLA", "C", false), "D23WQXC"},
        {dati("SCONTRINOSCARICO"), "3FWQXC"},
        {dati("MOVIMENTO"), "MXC"},
        // A supplier never sees payment, row accounts, gift, destination or the customer's reference.
        {dati("BOLLA", "F", true), "DT23WC"},
        {dati("FATTURA", "F"), "BRLT3FWC"},
        {dati("MOVIMENTO", "F"), "MC"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(frames(layoutDocumento(c.d)), c.atteso)
            << c.d.TipoStampa.toStdString() << c.d.CFP.toStdString() << c.d.Fatturo;
}

TEST(LayoutDocumento, TabsWithoutUseLoseTheirCaption) {
    const LayoutDocumento fattura = layoutDocumento(dati("FATTURA"));
    EXPECT_EQ(fattura.CaptionDatiDDT, QString());
    EXPECT_EQ(fattura.CaptionAltriDati, QStringLiteral("Altri Dati"));
    const LayoutDocumento movimento = layoutDocumento(dati("MOVIMENTO"));
    EXPECT_EQ(movimento.CaptionDatiDDT, QString());
    EXPECT_EQ(movimento.CaptionAltriDati, QString());
    EXPECT_EQ(layoutDocumento(dati("BOLLA")).CaptionDatiDDT, QStringLiteral("Dati DDT"));
}

TEST(LayoutDocumento, OnlySalesRegistersShowDeferredVat) {
    for (const auto& [registro, visibile] : {std::pair{"01", true}, {"02", false}, {"", false}}) {
        DatiLayout d = dati("FATTURA");
        d.TipoRegistro = QString::fromLatin1(registro);
        EXPECT_EQ(layoutDocumento(d).FrameEp, visibile) << registro;
    }
}

TEST(LayoutDocumento, TheStockDirectionDecidesWarehouseLotsAndSources) {
    const struct {
        DatiLayout d;
        const char* tipo;
        bool mag, lotto, esistenza, selCarico, commesseMov, ordini;
        const char* caption;
    } casi[] = {
        {dati("BOLLA", "C", false, "S"), "DT", true, false, true, true, true, true, "Magazzino da scaricare"},
        {dati("MOVIMENTO", "F", false, "C"), "CA", true, true, false, false, true, true, "Magazzino da caricare"},
        // Opening stock loads without lots.
        {dati("MOVIMENTO", "F", false, "C"), "EI", true, false, false, false, true, true, "Magazzino da caricare"},
        {dati("SCONTRINOSCARICO", "C", false, "S"), "SC", true, false, true, true, false, true,
         "Magazzino da scaricare"},
        // A customer load and a supplier unload take no rows from orders.
        {dati("MOVIMENTO", "C", false, "C"), "RE", true, true, false, false, true, false, "Magazzino da caricare"},
        {dati("MOVIMENTO", "F", false, "S"), "RS", true, false, true, true, true, false, "Magazzino da scaricare"},
        // No stock moved: nothing of the warehouse.
        {dati("FATTURA"), "FT", false, false, false, false, false, true, ""},
    };
    for (const auto& c : casi) {
        DatiLayout d = c.d;
        d.TipoDoc = QString::fromLatin1(c.tipo);
        SCOPED_TRACE(c.tipo);
        const LayoutDocumento l = layoutDocumento(d);
        EXPECT_EQ(l.Mag, c.mag);
        EXPECT_EQ(l.Lotto, c.lotto);
        EXPECT_EQ(l.EsistenzaNegativa, c.esistenza);
        EXPECT_EQ(l.PNuovaRigaSelCarico, c.selCarico);
        EXPECT_EQ(l.PNuovaRigaSelLotto, c.selCarico);
        EXPECT_EQ(l.PScaricoCommesse, c.commesseMov);
        EXPECT_EQ(l.PNuovaRigaSelCommessaMov, c.commesseMov);
        EXPECT_EQ(l.PScaricoOrdine, c.ordini);
        EXPECT_EQ(l.CaptionMag, QString::fromLatin1(c.caption));
    }
}

TEST(LayoutDocumento, CustomFiguresAndCashDiscountFollowTheType) {
    DatiLayout d = dati("BOLLA");
    d.Campo1 = QStringLiteral("Peso kg");
    d.PrezziIvati = true;
    const LayoutDocumento l = layoutDocumento(d);
    EXPECT_TRUE(l.Campo1);
    EXPECT_EQ(l.LabelCampo1, QStringLiteral("Peso kg"));
    EXPECT_FALSE(l.Campo2);
    EXPECT_EQ(l.LabelCampo2, QStringLiteral("campo2"));
    EXPECT_FALSE(l.ScontoCassa);
}

} // namespace
