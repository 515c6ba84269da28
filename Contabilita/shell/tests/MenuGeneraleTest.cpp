// The menu table: the main window builds its menu from it in one pass, so every parent must be known by then.
#include "Contabilita/shell/MenuGenerale.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Walks the headings in table order and looks each parent up among the names met so far. A parent
// that stands further down the table therefore fails here, although it exists, because the
// one-pass build would not have it yet.
TEST(MenuGenerale, EveryHeadingHangsUnderAHeadingDeclaredBeforeIt) {
    QSet<QString> declared;
    // The set grows as the loop runs, so its content at each step is exactly what a one-pass build
    // would already have made. Filling it before the loop would lose the order check.
    for (const shell::MenuGenerale::Intestazione& h : shell::MenuGenerale::intestazioni()) {
        // The EXPECT checks below do not stop the loop, so one run can report several bad
        // headings. The trace adds the heading's name to each failure, which would otherwise show
        // only the line.
        SCOPED_TRACE(h.nome.toStdString());
        // An empty parent marks a heading of the top level, which has nothing to look up.
        if (!h.sotto.isEmpty()) {
            // Names are compared in upper case on both sides, so a parent written "MENU0" finds a
            // heading declared as "menu0".
            EXPECT_TRUE(declared.contains(h.sotto.toUpper())) << "parent " << h.sotto.toStdString();
        }
        // Both checks must come before the insert. After it, each heading would find itself and
        // count as declared twice, and a heading that names itself as its parent would pass.
        EXPECT_FALSE(declared.contains(h.nome.toUpper())) << "declared twice";
        declared.insert(h.nome.toUpper());
    }
}

// Ties the second table to the first. All headings are collected before any entry is looked at, so
// unlike the test above this one asks only that the parent exists, not where it stands in the
// table.
TEST(MenuGenerale, EveryEntryHangsUnderAHeadingAndHasAUniqueName) {
    QSet<QString> headings;
    for (const shell::MenuGenerale::Intestazione& h : shell::MenuGenerale::intestazioni())
        headings.insert(h.nome.toUpper());
    QSet<QString> names;
    // With an empty table the loop below would run zero times and the test would pass without
    // checking anything, so it stops here instead.
    ASSERT_FALSE(shell::MenuGenerale::voci().empty());
    for (const shell::MenuGenerale::Voce& v : shell::MenuGenerale::voci()) {
        SCOPED_TRACE(v.nome.toStdString());
        EXPECT_TRUE(headings.contains(v.sotto.toUpper())) << "parent " << v.sotto.toStdString();
        // Upper case makes names that differ only in case count as duplicates: "apreCategorieMag"
        // and "ApreCategorieMag" would clash, while "ApreCategorieMag2" is a different name.
        EXPECT_FALSE(names.contains(v.nome.toUpper())) << "two entries of that name";
        names.insert(v.nome.toUpper());
    }
}

// Holds a full second copy of the entry table and compares it row by row. Order is part of the
// check, so a new, moved or renamed entry needs the same change at the same position here. Rows
// are not grouped by parent: "ApreAgenti" returns to "MagazzinoArchivi" after the four rows of
// "Categorie_e_Gruppi", and "menu5" resumes after the "xmagazzino" rows.
TEST(MenuGenerale, EveryEntryInMenuOrderWithItsCaptionShortcutHelpAndRights) {
    const struct {
        const char* sotto;
        const char* nome;
        const char* caption;
        // An empty text stands for an entry without a shortcut. QString compares null and empty
        // texts as equal, so it does not matter which of the two the table holds.
        const char* scorciatoia;
        int help;
        // The rows use four values: 0, 30, 50 and 99. They are compared exactly, so moving an
        // entry to another level must be done here too.
        int diritti;
    } attese[] = {
        {"XClienti", "ApreClienti", "Archivio", "Ctrl+F1", 8, 30},
        {"XClienti", "ApreStClienti", "Stampa anagrafica e contabile", "", 24, 99},
        {"XClienti", "ApreEtichetteCli", "Stampa etichette e buste", "", 24, 99},
        {"XFornitori", "ApreFornitori", "Archivio", "Ctrl+F2", 8, 0},
        {"XFornitori", "ApreStFornitori", "Stampa anagrafica e contabile", "", 24, 99},
        {"XFornitori", "ApreEtichetteFor", "Stampa etichette e buste", "", 24, 99},
        {"XPianodeiConti", "ApreMastri", "Mastri", "Ctrl+F3", 11, 99},
        {"XPianodeiConti", "ApreConti", "Conti", "Ctrl+F4", 11, 99},
        {"XPianodeiConti", "ApreTipiRiclassificazione", "Tipi Riclassificazione", "", 15, 99},
        {"XPianodeiConti", "ApreRiclassificazione", "Codici Riclassificazione", "", 15, 99},
        {"ContabilitaArchivi", "ApreCausali", "Causali", "Ctrl+F5", 12, 99},
        {"ContabilitaArchivi", "ApreCodiciIva", "Codici Iva", "Ctrl+F6", 14, 99},
        {"ContabilitaArchivi", "ApreRegistriIva", "Registri Iva", "", 13, 99},
        {"ContabilitaArchivi", "ApreCategorie", "Categorie ripartiz. acq.", "", 16, 99},
        {"ContabilitaArchivi", "ApreRitenute", "Tipi ritenuta per fatture emesse", "", 0, 99},
        {"MagazzinoArchivi", "ApreCodiciRiga", "Prodotti", "", 47, 30},
        {"MagazzinoArchivi", "ApreListini", "Listini", "", 0, 50},
        {"MagazzinoArchivi", "ApreDistintaBase", "Distinta Base", "", 56, 0},
        {"Categorie_e_Gruppi", "apreCategorieMag", "Categorie prodotti", "", 48, 30},
        {"Categorie_e_Gruppi", "apreCategorieMag2", "Categorie 2  prodotti", "", 48, 30},
        {"Categorie_e_Gruppi", "ApreGruppiMag", "Gruppi prodotti", "", 48, 30},
        {"Categorie_e_Gruppi", "ApreGruppiMag2", "Gruppi 2 prodotti", "", 48, 30},
        {"MagazzinoArchivi", "ApreAgenti", "Agenti", "", 55, 99},
        {"menu0", "ApreCodiciPagamento", "Codici Pagamento", "", 45, 99},
        {"menu1", "ApreFattureCli", "Emissione Fatture ddt e movimenti magazzino", "", 50, 0},
        {"menu1", "ApreOrdiniCli", "Ordini Clienti/Offerte/Preventivi ", "", 59, 50},
        {"menu1", "ApreOrdiniFor", "Ordini Fornitori e richieste offerta", "", 61, 30},
        {"menu1", "ApreCommesse", "Commesse,Cantieri,Impianti,Riparazioni", "", 188, 50},
        {"menu1", "ApreScaricoDbLotti", "Carico Produzione e scarico componenti e Lotti", "", 176, 30},
        {"xstampemagord", "ApreStProdotti", "Elenco prodotti, esistenze, lotti e funzioni varie", "", 0, 30},
        {"xstampemagord", "ApreStMovxCliFor", "Movimenti e fatturato per cliente/fornitore", "", 0, 99},
        {"xstampemagord", "ApreStMovxTipo", "Elenco documenti per tipo", "", 0, 99},
        {"xstampemagord", "ApreStStatistiche", "Statistiche Fatturato per cliente e prodotto", "", 54, 99},
        {"xstampemagord", "ApreStProvvigioniAgenti", "Calcolo provvigioni e fatturato agenti", "", 54, 99},
        {"xstampemagord", "ApreCreaFilConad", "Creazione FilConad", "", 0, 0},
        {"xstampemagord", "ApreStOrd2", "Situazione commesse", "", 212, 30},
        {"xstampemagord", "ApreStOrd0", "Situazione Ordini Clienti", "", 60, 50},
        {"xstampemagord", "ApreStOrd1", "Situazione Ordini Fornitori", "", 62, 30},
        {"xstampemagord", "ApriStDistintaBase", "Calcolo fabbisogni da distinta base", "", 0, 0},
        {"xstampemagord", "ApreStLotti", "Situazione Lotti e tracciabilità/rintracciabilità", "", 180, 30},
        {"xstampemagord", "ApreEtichette", "Stampa ETICHETTE articoli di magazzino", "", 47, 30},
        {"XRegistrazioni", "ApreMovimenti", "Movimenti Non Iva - Primanota", "Ctrl+F8", 19, 99},
        {"XRegistrazioni", "ApreFatture", "Fatture e registrazioni IVA", "Ctrl+F9", 17, 99}, // accounting: level 99,
        {"XRegistrazioni", "ApreFattureSospIva", "Fatture in sospensione iva pagate", "", 0, 0},
        {"XRegistrazioni", "ApreRitenuteAcconto", "Ritenute Acconto", "", 0, 0},
        {"XStamope", "ApreSTBilancioVerifica", "Bilancio di Verifica", "", 25, 99},
        {"XStamope", "ApreStArticoli", "Movimenti per articolo", "", 26, 99},
        {"XStamope", "ApreStMovimentiPerConto", "Movimenti per conto", "", 27, 99},
        {"XStamope", "ApreConfrCostiRicavi", "Comparazione dei costi e ricavi per periodo", "", 186, 99},
        {"XStamope", "ApreSTPatrimoniale", "Stampa Patrimoniale e Utile/Perdita esercizio", "", 28, 99},
        {"XStamope", "ApreStElenchiCliFor", "Elenchi per comunicazione operazioni 3000€ ", "", 208, 99},
        {"XStamope", "ApreStElenchiFatture", "Elenchi fatture", "", 30, 99},
        {"XStamope", "apreRicercaMovimenti", "Ricerca movimenti", "", 32, 99},
        {"XStamope", "ApreSTBilancioRiclassificato", "Stampa Bilancio riclassificato", "", 29, 99},
        {"XRegistriBollati", "ApreSTRegistroIvaUnico", "Registro iva unico", "", 34, 99},
        {"XRegistriBollati", "ApreStRegistriIva", "Registri Iva", "", 34, 99},
        {"XRegistriBollati", "ApreStGiornale", "Giornale", "", 39, 99},
        {"xDichiarazioni", "ApreRighi", "Dichiarazioni Iva e Redditi", "", 0, 99},
        {"menu3", "ApreScadenze", "Archivio Scadenze", "", 64, 99},
        {"menu3", "AprePagamentiDaScadenzario", "Registrazione Pagamenti", "", 65, 99},
        {"menu3", "AprePagamentiDaScadenzario1Cli", "Registr.pagamenti singolo cliente/fornitore", "", 66, 99},
        {"menu3", "ApreAccontiPrimaDiFattura", "Registr.anticipi su fatture da emettere/ricevere", "", 0, 99},
        {"menu3", "ApreStScadenzePerConto", "Stampa scadenze per cliente/fornitore", "", 67, 99},
        {"menu3", "ApreSTScadenzePerData", "Stampa scadenze per data", "", 67, 99},
        {"menu3", "ApreSTEstrattoConto", "Stampa Estratto Conto ", "", 166, 99},
        {"menu3", "ApreBanche", "Archivio Banche", "", 68, 99},
        {"menu3", "ApreRibaRaggruppamento", "Raggruppamento Ri.Ba.", "", 68, 99},
        {"menu3", "ApreRiba", "Tuskelo - Creazione disposizioni di incasso Ri.Ba.", "", 68, 99},
        {"menu3", "ApreInsolutiRiBa", "Registrazione Insoluti RiBa", "", 0, 99},
        {"menu3", "ApreBonificiRaggruppamento", "Raggruppamento bonifici", "", 68, 99},
        {"menu3", "ApreBonifici", "Distinta telematica bonifici", "", 68, 99},
        {"menu4", "ApreCespiti", "Archivio Cespiti", "", 184, 99},
        {"menu4", "ApreCategorieCespiti", "Categorie cespiti", "", 184, 99},
        {"menu5", "apreselezioneanno", "Selezione Archivi", "", 0, 0},
        {"menu5", "ApreUtility0", "Creazione Nuova ditta", "", 70, 99},
        {"menu5", "ApreUtility1", "Ditta: modifica impostazioni, eliminazione, password, ecc. ", "", 71, 99},
        {"menu5", "ApreNuovoEsercizio1", "Apertura nuovo Anno", "", 74, 99},
        {"xmagazzino", "ApreTipiFattureCli", "Tipi Documento per movimenti mag.,fatture e ddt", "", 42, 99},
        {"xmagazzino", "ApreCausaliMag", "Causali movimentazione magazzino", "", 46, 99},
        {"xmagazzino", "ApreMagazzini", "Magazzini e depositi", "", 0, 99},
        {"xmagazzino", "ApreTrasportoEsistenze", "Trasporto Esistenze Magazzino", "", 78, 99},
        {"xmagazzino", "ApreCausaliTrasporto", "Causali trasporto  per emissione ddt", "", 0, 30},
        {"xmagazzino", "ApreVettori", "Vettori per emissione ddt", "", 0, 50},
        {"xmagazzino", "AprePorto", "Porto (franco, assegnato, ..., per ddt)", "", 0, 30},
        {"xmagazzino", "ApreAspetto", "Aspetto dei beni (scatole, a vista, ..., per ddt)", "", 0, 30},
        {"menu5", "ApreChiusureAperture", "Contabilità: chiusure e aperture ", "", 76, 99},
        {"menu5", "ApreUtility2", "Compattamento database ed utilità", "", 72, 99},
        {"menu5", "ApreUtility3", "Intestazione pagine registri iva e giornale", "", 71, 99},
        {"menu5", "ApreNuovoEsercizio0", "Eliminazione Registrazioni o Anno", "", 75, 99},
        {"menu5", "apreabutenti", "Abilitazione password", "", 0, 0},
        {"menu5", "ApreUT", "Impostazione utenti e diritti", "", 0, 0},
    };
    const std::vector<shell::MenuGenerale::Voce>& voci = shell::MenuGenerale::voci();
    // The sizes must agree before the loop, which runs over voci but indexes attese with the same
    // i. With one entry more in voci, the last step would read past the end of the array, so a
    // mismatch ends the test here.
    ASSERT_EQ(voci.size(), std::size(attese));
    for (size_t i = 0; i < voci.size(); ++i) {
        const auto& a = attese[i];
        const shell::MenuGenerale::Voce& v = voci[i];
        // Names the expected row, not the one found. After a swap of two entries, the trace tells
        // which entry belonged at this position.
        SCOPED_TRACE(a.nome);
        EXPECT_EQ(v.nome, QString::fromUtf8(a.nome));
        EXPECT_EQ(v.sotto, QString::fromUtf8(a.sotto));
        // Some captions hold characters outside ASCII, such as "tracciabilità" and "3000€", so the
        // bytes must be decoded as UTF-8. The comparison is exact: the double space in "Categorie
        // 2  prodotti" and the blank at the end of "Stampa Estratto Conto " count.
        EXPECT_EQ(v.caption, QString::fromUtf8(a.caption));
        EXPECT_EQ(v.scorciatoia, QString::fromUtf8(a.scorciatoia));
        EXPECT_EQ(v.help, a.help);
        EXPECT_EQ(v.diritti, a.diritti);
    }
}

// The cases fix the order of choice: the first free word start, then a free letter inside a word,
// then no key at all. "Stampa etichette" finds S taken by the caption before it and moves to the e
// of its second word. "Causali" has one word and its C is taken by "Conti", so it gets the a.
TEST(MenuGenerale, AltLettersAreWordStartsFirstAndNeverTwiceInOneMenu) {
    // Captions in one case belong to one menu and are served from first to last, so their order
    // decides who gets a letter. Of three captions "ab", the first takes a, the second b and the
    // third stays without a key.
    const struct {
        QStringList captions;
        // One result per caption, in the same order, also where no key is given. An ampersand that
        // belongs to the text comes back doubled, because Qt reads a single one as the mark of the
        // Alt key: "Prova & co" becomes "Prova && &co", its P being taken by "Porto". A digit can
        // serve as the key, as in "&2 prodotti".
        QStringList attese;
    } cases[] = {
        {{"Archivio", "Stampa anagrafica", "Stampa etichette"},
         {"&Archivio", "&Stampa anagrafica", "Stampa &etichette"}},
        {{"Conti", "Causali", "Codici Iva"}, {"&Conti", "C&ausali", "Codici &Iva"}},
        {{"Porto (franco, ...)", "Prova & co"}, {"&Porto (franco, ...)", "Prova && &co"}},
        {{"àè", "2 prodotti"}, {"àè", "&2 prodotti"}}, // letters that Alt cannot type are skipped
        {{"ab", "ab", "ab"}, {"&ab", "a&b", "ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char('|')).toStdString());
        // Compares the whole list at once, since each choice depends on the letters the earlier
        // captions took.
        EXPECT_EQ(shell::MenuGenerale::conTastiAlt(c.captions), c.attese);
    }
}

} // namespace
