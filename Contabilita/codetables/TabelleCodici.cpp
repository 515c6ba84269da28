/*
 * Builds the list of code tables once, on first use, and lends it out by reference or pointer. The
 * helpers at the top make fields and a standard table with one Descrizione field; costruisce()
 * overrides what differs in a local copy and then appends it. Changes to that local after
 * push_back would be lost, because the vector holds its own copy. The order of `campi` is the
 * order of the fields on the window.
 */
#include "Contabilita/codetables/TabelleCodici.h"

#include "platform/Letterale.h"

namespace codetables {

namespace {

using platform::s;

// Leaves `tipo` at its default of 12 and `sorgente` empty, so the window makes a plain text entry
// of it.
CampoCodici testo(const char* nome, const char* caption) {
    CampoCodici c;
    c.nome = s(nome);
    c.caption = s(caption);
    return c;
}

CampoCodici numero(const char* nome, const char* caption, int tipo) {
    CampoCodici c = testo(nome, caption);
    c.tipo = tipo;
    return c;
}

// The non-empty `sorgente` is what makes codice() true and turns the field into a look-up; an
// empty one would silently give a typed field.
CampoCodici codice(const char* nome, const char* caption, const char* sorgente, const char* archivio,
                   const char* tooltip) {
    CampoCodici c = testo(nome, caption);
    c.sorgente = s(sorgente);
    c.archivio = s(archivio);
    c.tooltipArchivio = s(tooltip);
    return c;
}

// The first five arguments are all plain strings, so swapping two compiles without complaint.
// `prefisso` must end with a space, since the code follows directly: "gruppo " and G1 give "gruppo
// G1".
TabellaCodici descritta(const char* finestra, const char* caption, const char* tabella, const char* nuovo,
                        const char* prefisso, int diritti, bool help) {
    TabellaCodici t;
    t.finestra = s(finestra);
    t.caption = s(caption);
    t.tabella = s(tabella);
    // The default suits tables with a Descrizione column. A table that replaces `campi` without
    // keeping that column must also set descr1 and descr2, as Vettori, Agenti and CategorieCespiti
    // do below.
    t.campi = {testo("Descrizione", "Descrizione")};
    t.descr1 = t.descr2 = QStringLiteral("Descrizione");
    t.nuovo = s(nuovo);
    t.prefisso = s(prefisso);
    t.diritti = diritti;
    t.help = help;
    return t;
}

// `finestra` has to be unique whatever its case, because tabellaCodici() returns the first match.
// It may differ from the table name: window CodiciAspetto works on table Aspetto, CodiciPorto on
// Porto.
std::vector<TabellaCodici> costruisce() {
    std::vector<TabellaCodici> v;
    v.push_back(descritta("GruppiMag2", "Archivio Gruppi 2 per prodotti di magazzino", "GruppiMag2", "nuovo gruppo",
                          "gruppo ", 30, false));
    v.push_back(descritta("GruppiMag", "Archivio Gruppi prodotti di magazzino", "GruppiMag", "nuovo gruppo", "gruppo ",
                          30, false));
    v.push_back(descritta("CategorieMag", "Archivio Categorie per prodotti di magazzino", "CategorieMag",
                          "nuova categoria", "categoria ", 30, true));
    v.push_back(descritta("CategorieMag2", "Archivio Categorie 2 per prodotti di magazzino", "CategorieMag2",
                          "nuova categoria", "categoria ", 30, true));
    TabellaCodici magazzini =
        descritta("Magazzini", "Archivio Magazzini e Depositi", "Magazzini", "nuova magazzino", "magazzino ", 99, true);
    magazzini.regole = Regole::Magazzini;
    v.push_back(magazzini);
    v.push_back(descritta("CodiciAspetto", "Archivio codici aspetto esteriore dei beni  per emissione ddt", "Aspetto",
                          "nuova cau.trasp.", "cau.trasp. ", 30, false));
    v.push_back(descritta("CodiciCausaliTrasporto", "Archivio Causali Trasporto (per emissione ddt)",
                          "CodiciCausaliTrasporto", "nuova cau.trasp.", "cau.trasp. ", 30, true));
    v.push_back(descritta("CodiciPorto", "Archivio codici Porto (franco, assegnato, ecc per emissione ddt)", "Porto",
                          "nuova cau.trasp.", "cau.trasp. ", 30, false));

    TabellaCodici vettori =
        descritta("Vettori", "Archivio Vettori (per emissione ddt)", "Vettori", "nuovo vettore", "vettore ", 50, true);
    vettori.campi = {testo("Riga1", "Riga1"), testo("Riga2", "Riga2"), testo("Riga3", "Riga3"),
                     testo("Riga4", "Riga4")};
    // This table has no Descrizione column, so the look-up describes a carrier with its first two
    // lines.
    vettori.descr1 = QStringLiteral("Riga1");
    vettori.descr2 = QStringLiteral("Riga2");
    vettori.nota = s("Impostare la ragione sociale del vettore, e, se necessario, indirizzo, recapito tel. o email, "
                     "partita iva e n. iscr.albo trasportatori");
    v.push_back(vettori);

    TabellaCodici ritenute = descritta("Ritenute", "Tipi di ritenuta per fatture emesse", "Ritenute", "nuova categoria",
                                       "categoria ", 99, true);
    // The filter decides which accounts the field accepts: one with CFP 'P' is found, one with 'C'
    // shows as not existing.
    CampoCodici conto = codice("Conto", "Conto", "SELECT * FROM zConti WHERE CFP='P'", "Conti", "Archivio conti");
    conto.cercaConti = true;
    // The causal filter compares text: '1A' sorts between '1' and '9' and is left out, while 'RIT'
    // sorts after '9' and is offered. Descrizione stays in the list, so descr1 and descr2 keep
    // their defaults.
    ritenute.campi = {
        testo("Descrizione", "Descrizione"), numero("Perc", "Percentuale ritenuta", 2),
        codice("Causale", "Causale", "select * from Causali where (cod<'1' or cod>'9')", "Causali", "archivio causali"),
        conto};
    ritenute.helpDati = true;
    ritenute.cornice = s("Dati per registrazione automatica contabile giro 'ritenute a cliente'");
    v.push_back(ritenute);

    TabellaCodici agenti = descritta("Agenti", "Archivio Agenti", "Agenti", "nuovo agente", "agente ", 99, true);
    // Type 2 keeps two decimals, so 2,5 is stored as 2.50.
    agenti.campi = {testo("Nome", "Nome"), numero("Prov", "%Provvigione", 2)};
    agenti.descr1 = agenti.descr2 = QStringLiteral("Nome");
    // Filled by position: link text, window name, help number, rights level. The last two are both
    // integers and easily swapped.
    agenti.correlata = {s("Stampa fatturato e provvigioni"), QStringLiteral("StProvvigioniAgenti"), 54, 99};
    v.push_back(agenti);

    TabellaCodici categorie =
        descritta("Categorie", "Archivio Categorie per ripartizione fatture e movimenti contabili", "Categorie",
                  "nuova categoria", "categoria ", 99, true);
    categorie.regole = Regole::Categorie;
    v.push_back(categorie);

    TabellaCodici causali = descritta("CausaliMag", "Archivio Causali movimentazione magazzino", "CausaliMag",
                                      "nuova causale movimentazione", "causale movimentazione ", 99, true);
    CampoCodici cs = testo("CS", "Carico=C Scarico=S");
    // The rules accept only capital C or S, so this flag is what lets a user type the letter in
    // lower case.
    cs.maiuscolo = true;
    causali.campi = {testo("Descrizione", "Descrizione"), cs};
    causali.regole = Regole::CausaliMag;
    causali.helpDati = true;
    v.push_back(causali);

    // The rates the fixed-asset register depreciates each category at: ordinary, and the year of entry into service.
    TabellaCodici cespiti = descritta("CategorieCespiti", "Categorie Cespiti", "CategorieCespiti", "nuova categoria",
                                      "categoria ", 99, true);
    // Type 4 keeps four decimals, where type 2 would keep two: a rate of 6,2525 is stored whole.
    cespiti.campi = {testo("DescrCat", "Descr."), numero("Perc", "% ammort. ordinario", 4),
                     numero("Perc1", "% ammort.primo anno", 4)};
    cespiti.descr1 = cespiti.descr2 = QStringLiteral("DescrCat");
    v.push_back(cespiti);
    return v;
}

} // namespace

// Built at the first call and then constant until the program ends. Windows keep references to its
// elements, so the vector must not be changed or rebuilt while the program runs.
const std::vector<TabellaCodici>& tabelleCodici() {
    static const std::vector<TabellaCodici> v = costruisce();
    return v;
}

// The pointer leads into the shared list: the caller does not own it and may keep it.
const TabellaCodici* tabellaCodici(const QString& finestra) {
    for (const TabellaCodici& t : tabelleCodici())
        if (t.finestra.compare(finestra, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace codetables
