#pragma once
// The stored columns of a document row (FattureCli_r) with their members, and what each copy of rows into a document
// carries. A new column goes into `perColonna` and, for every copy below, among the columns it carries or those it
// leaves out, with why; the copies' test fails on a column of the table that a copy neither carries nor leaves out.

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace documents {

struct RigaDocumento;

// Each stored column of a row with its member (all but ID, the row's key), walked by the row's record and by the
// copies.
template <class Riga = RigaDocumento, class F> void perColonna(F&& f) {
    f("NumDoc", &Riga::NumDoc);
    f("TipoDoc", &Riga::TipoDoc);
    f("Anno", &Riga::Anno);
    f("Posi", &Riga::Posi);
    f("Dt", &Riga::Dt);
    f("CliFor", &Riga::CliFor);
    f("CFP", &Riga::CFP);
    f("CausaleMag", &Riga::CausaleMag);
    f("CS", &Riga::CS);
    f("Mag", &Riga::Mag);
    f("NumDocCarico", &Riga::NumDocCarico);
    f("DtDocCarico", &Riga::DtDocCarico);
    f("CodiceRiga", &Riga::CodiceRiga);
    f("CodPrCli", &Riga::CodPrCli);
    f("Descrizione", &Riga::Descrizione);
    f("UM", &Riga::UM);
    f("Quantita", &Riga::Quantita);
    f("Prezzo", &Riga::Prezzo);
    f("Sc1", &Riga::Sc1);
    f("Sc2", &Riga::Sc2);
    f("Sc3", &Riga::Sc3);
    f("Importo", &Riga::Importo);
    f("Costo", &Riga::Costo);
    f("Prov", &Riga::Prov);
    f("CodIva", &Riga::CodIva);
    f("Conto", &Riga::Conto);
    f("Omaggio", &Riga::Omaggio);
    f("Campo1", &Riga::Campo1);
    f("Campo2", &Riga::Campo2);
    f("QuantitaA", &Riga::QuantitaA);
    f("PrezzoA", &Riga::PrezzoA);
    f("Lotto", &Riga::Lotto);
    f("DtScad", &Riga::DtScad);
    f("NL1", &Riga::NL1);
    f("NL2", &Riga::NL2);
    f("NL3", &Riga::NL3);
    f("Progr", &Riga::Progr);
    f("Scaricato", &Riga::Scaricato);
    f("Ordine", &Riga::Ordine);
    f("PosiOrdine", &Riga::PosiOrdine);
    f("OrdineSaldato", &Riga::OrdineSaldato);
    f("Commessa", &Riga::Commessa);
    f("PosiCommessa", &Riga::PosiCommessa);
    f("Ut", &Riga::Ut);
    f("Cliente", &Riga::Cliente);
    f("Matricola", &Riga::Matricola);
}

// What one copy does with each column of the rows table it writes: the columns it carries, taken from the source
// row as they stand, and the columns it leaves out, never the source's (the copy sets them or leaves them empty),
// in groups that say why.
struct CopiaRighe {
    struct Lasciate {
        std::vector<const char*> colonne;
        const char* perche;
    };
    std::vector<const char*> portate;
    std::vector<Lasciate> lasciate;
};

// A delivery note's row into the invoice (deferred::BolleInFattura).
inline const CopiaRighe kCopiaBollaInFattura{
    {"CodiceRiga", "CodPrCli", "Descrizione", "UM", "Quantita", "Prezzo", "Sc1", "Sc2", "Sc3", "Conto", "CodIva",
     "Costo", "Prov", "Campo1", "Campo2"},
    {
        {{"ID", "TipoDoc", "NumDoc", "Anno", "Dt", "CliFor", "CFP", "CausaleMag", "CS", "Mag"}, "the invoice's own"},
        {{"Posi"}, "after the invoice's last row"},
        {{"Importo"}, "computed again from quantity, price and discounts"},
        {{"Omaggio"}, "read for the reversal of the gifts' taxable amount only"},
        {{"DtScad", "NL1", "NL2", "NL3", "Lotto"}, "the note moved the goods: the invoice moves no lot"},
        {{"Ordine", "PosiOrdine", "OrdineSaldato"}, "the note delivered the order: the invoice settles nothing again"},
        {{"QuantitaA", "PrezzoA", "Scaricato", "NumDocCarico", "DtDocCarico", "Progr", "Cliente", "Matricola"},
         "of the note's stock movement"},
        {{"Commessa", "PosiCommessa", "Ut"}, "the note used the job's material"},
    }};

// The merge of an invoice's rows that agree in all the carried columns (deferred::BolleInFattura::raggruppaRighe).
inline const CopiaRighe kCopiaRaggruppamento{
    {"CodiceRiga", "Descrizione", "UM", "Prezzo", "Sc1", "Sc2", "Sc3", "Prov", "Conto", "CodIva", "Ordine",
     "PosiOrdine", "QuantitaA", "PrezzoA", "OrdineSaldato", "Costo"},
    {
        {{"ID", "TipoDoc", "NumDoc", "Anno", "Dt", "CliFor", "CFP", "CausaleMag", "CS", "Mag"}, "the invoice's own"},
        {{"Posi"}, "the merged rows are written again from the first position"},
        {{"Quantita"}, "the sum of the merged rows'"},
        {{"Importo"}, "computed again on the summed quantity"},
        {{"CodPrCli", "Lotto", "Campo1", "Campo2"}, "may differ between the notes: not kept on a merged row"},
        {{"Omaggio", "DtScad", "NL1", "NL2", "NL3", "Scaricato", "NumDocCarico", "DtDocCarico", "Progr", "Commessa",
          "PosiCommessa", "Ut", "Cliente", "Matricola"},
         "never on the rows a note brings"},
    }};

// A new document's rows copied from a stored document (deferred::Sdoppia).
inline const CopiaRighe kCopiaDuplicazione{
    {"Posi", "CodiceRiga", "Descrizione", "UM", "Quantita", "Prezzo", "Sc1", "Sc2", "Sc3", "Importo", "Costo", "CodIva",
     "Conto", "Prov"},
    {
        {{"ID", "TipoDoc", "NumDoc", "Anno", "Dt", "CliFor", "CFP", "CausaleMag", "CS", "Mag"},
         "the new document's own"},
        {{"Ordine", "PosiOrdine", "OrdineSaldato"}, "the copy delivers no order row again"},
        {{"Commessa", "PosiCommessa", "Ut"}, "nor uses the job's material again"},
        {{"NL1", "NL2", "NL3", "Lotto", "DtScad"}, "lot rows are left out whole; the others start with no lot"},
        {{"Progr", "NumDocCarico", "DtDocCarico", "QuantitaA", "PrezzoA", "Scaricato", "Cliente", "Matricola"},
         "of the source's stock movement"},
        {{"CodPrCli", "Omaggio", "Campo1", "Campo2"}, "start empty, as on a new row"},
    }};

// A document imported whole from another company's archive (deferred::ImportaDocumenti).
inline const CopiaRighe kCopiaImportazione{
    {"Anno",       "TipoDoc", "NumDoc",     "Posi",        "Dt",    "CliFor",   "CFP",    "DtDocCarico",
     "CausaleMag", "CS",      "CodiceRiga", "Descrizione", "UM",    "Quantita", "Prezzo", "Sc1",
     "Sc2",        "Sc3",     "Importo",    "Costo",       "Conto", "CodIva",   "Prov",   "QuantitaA",
     "PrezzoA",    "Cliente", "Scaricato",  "Matricola",   "Lotto", "DtScad"},
    {
        {{"ID"}, "given by the database"},
        {{"NL1"}, "the company's next row identities"},
        {{"NL2", "NL3"}, "lot links of the other company's rows: cleared"},
        {{"Ordine", "PosiOrdine", "OrdineSaldato", "Progr"}, "the other company's orders and loads: cleared"},
        {{"Mag", "NumDocCarico", "CodPrCli", "Omaggio", "Campo1", "Campo2", "Commessa", "PosiCommessa", "Ut"},
         "not read from the other archive: they arrive empty"},
    }};

// A picked order row into the document (orders::PrelievoOrdini). The description takes the order's reference and
// the lot after its own text; a customer row carries its customer code and commission, a supplier row the job the
// goods were ordered for, each side's row holding only its own.
inline const CopiaRighe kCopiaPrelievoOrdine{
    {"CodiceRiga", "UM", "Descrizione", "CodPrCli", "Prov", "Commessa", "PosiCommessa"},
    {
        {{"ID", "TipoDoc", "NumDoc", "Anno", "Dt", "CliFor", "CFP", "CausaleMag", "CS", "Mag"}, "the document's own"},
        {{"Posi"}, "after the document's last row"},
        {{"Quantita", "Prezzo", "Sc1", "Sc2", "Sc3"}, "proposed from the order row, as the user leaves them"},
        {{"QuantitaA", "PrezzoA"}, "the supplier's unit, converted from the user's"},
        {{"Importo"}, "computed from quantity, price and discounts"},
        {{"Conto", "CodIva"}, "the row's, else the item's, else the document type's"},
        {{"Ordine", "PosiOrdine", "OrdineSaldato"}, "the link to the order row and its balance"},
        {{"NL2", "Lotto", "DtScad"}, "the lot chosen in the pick-up"},
        {{"NL1", "NL3", "Progr", "NumDocCarico", "DtDocCarico", "Scaricato", "Omaggio", "Campo1", "Campo2", "Costo",
          "Ut", "Cliente", "Matricola"},
         "not taken from an order row: they start empty, as on a new row"},
    }};

// A job's plan row into the document (jobs::PrelievoCommessa through jobs::DestinazioneDocumento). The description
// takes the job's text after its own.
inline const CopiaRighe kCopiaPrelievoCommessa{
    {"CodiceRiga", "Descrizione", "UM"},
    {
        {{"ID", "TipoDoc", "NumDoc", "Anno", "Dt", "CliFor", "CFP", "CausaleMag", "CS", "Mag"}, "the document's own"},
        {{"Posi"}, "after the document's last row"},
        {{"Quantita", "Prezzo", "Ut"}, "what is left to order, arrive or use, the planned cost, all used"},
        {{"Commessa", "PosiCommessa"}, "the link to the plan row"},
        {{"Importo"}, "computed from quantity and price"},
        {{"CodPrCli",   "Sc1",           "Sc2",          "Sc3",         "Costo",     "Prov",      "CodIva",
          "Conto",      "Omaggio",       "Campo1",       "Campo2",      "QuantitaA", "PrezzoA",   "Lotto",
          "DtScad",     "NL1",           "NL2",          "NL3",         "Progr",     "Scaricato", "Ordine",
          "PosiOrdine", "OrdineSaldato", "NumDocCarico", "DtDocCarico", "Cliente",   "Matricola"},
         "not on a plan row: they start empty, as on a new row"},
    }};

// The columns `nomi` of a row, resolved once: a copy walks them for every row it writes.
template <class Riga = RigaDocumento> class ColonneScelte {
public:
    explicit ColonneScelte(const std::vector<const char*>& nomi) {
        perColonna<Riga>([&](const char* colonna, auto membro) {
            if (std::none_of(nomi.begin(), nomi.end(), [&](const char* n) { return std::strcmp(n, colonna) == 0; }))
                return;
            porta_.push_back([membro](const Riga& da, Riga& a) { a.*membro = da.*membro; });
            uguali_.push_back([membro](const Riga& x, const Riga& y) { return x.*membro == y.*membro; });
        });
    }
    // `a` takes these columns of `da`; its other members stay.
    void porta(const Riga& da, Riga& a) const {
        for (const auto& p : porta_)
            p(da, a);
    }
    bool uguali(const Riga& x, const Riga& y) const {
        return std::all_of(uguali_.begin(), uguali_.end(), [&](const auto& u) { return u(x, y); });
    }

private:
    std::vector<std::function<void(const Riga&, Riga&)>> porta_;
    std::vector<std::function<bool(const Riga&, const Riga&)>> uguali_;
};

} // namespace documents
