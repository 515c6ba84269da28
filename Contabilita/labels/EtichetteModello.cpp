/*
 * Holds one label layout in memory and moves it between that work copy and the tables Etichette
 * and Etichette_r. apri, nuova and sdoppia fill the header and the element list; salva and elimina
 * write under the table lock and then close the layout. In between, the panel methods edit
 * aperto_, a separate copy of one element that reaches elementi_ only through confermaCampo.
 * inserimento_ tells whether that copy is new or replaces the element with the same NumCampo. A
 * stored layout is addressed by codiceMemorizzato_, because the code in testata_ may have been
 * changed since opening.
 */
#include "Contabilita/labels/EtichetteModello.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "platform/Letterale.h"

#include <algorithm>
#include <cmath>

namespace labels {

namespace {

using platform::s;

const char* const kTabella = "Etichette";

// The seventeen names match the placeholders and the value list in salva one for one, so a column
// added here must be added there at the same place. Left is an SQL keyword, hence the quotes.
const char* const kColonneRighe = "Cod, Tipo, Posi, NumCampo, Campo, Scritta, FontName, FontSize, FontBold, \"Left\", "
                                  "\"Top\", Width, Height, Sp, tipobarcode, Maschera, FileImm";

TestataModello testataDa(mRecordSet& rs) {
    TestataModello t;
    t.Cod = rs.value(s("Cod")).toString();
    t.Descrizione = rs.value(s("Descrizione")).toString();
    t.Tipo = rs.value(s("Tipo")).toString();
    t.NumEtichetteVert = rs.value(s("NumEtichetteVert")).toInt();
    t.NumEtichetteOriz = rs.value(s("NumEtichetteOriz")).toInt();
    t.PassoVert = rs.value(s("PassoVert")).toDouble();
    t.PassoOriz = rs.value(s("PassoOriz")).toDouble();
    t.MargSup = rs.value(s("MargSup")).toDouble();
    t.MargLat = rs.value(s("MargLat")).toDouble();
    t.StampoCornice = rs.value(s("StampoCornice")).toBool();
    return t;
}

QVariantList valoriTestata(const TestataModello& t) {
    // The order is shared by both statements in salva: the INSERT puts Cod in front of these nine
    // values, the UPDATE appends the new and the stored code.
    return {t.Descrizione, t.Tipo,    t.NumEtichetteVert, t.NumEtichetteOriz, t.PassoVert,
            t.PassoOriz,   t.MargSup, t.MargLat,          t.StampoCornice};
}

double arrotonda4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

} // namespace

bool ElementoModello::immagine() const {
    return Campo.compare(QLatin1String(kImmagine), Qt::CaseInsensitive) == 0;
}

bool ElementoModello::cornice() const {
    return Campo.compare(QLatin1String(kCornice), Qt::CaseInsensitive) == 0;
}

bool ElementoModello::testuale() const {
    return !immagine() && !cornice();
}

std::optional<CampoTipo> LeggiCampoTipo(Mdb& db, const QString& tipo, const QString& campo) {
    auto rs = db.OpenRecordSet(
        s("SELECT campo, nomecampo, TIPOcampo, Maschera FROM EtichetteCampi WHERE tipo = ? AND campo = ?"),
        QVariantList{tipo, campo}, true);
    std::optional<CampoTipo> c;
    if (!rs->Eof()) {
        c = CampoTipo{rs->value(s("campo")).toString(), rs->value(s("nomecampo")).toString(),
                      rs->value(s("TIPOcampo")).toInt(), rs->value(s("Maschera")).toString()};
    }
    rs->mClose();
    return c;
}

// ---- the layout

ModelloEtichetta::ModelloEtichetta(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

ModelloEtichetta::~ModelloEtichetta() {
    rilascia();
}

void ModelloEtichetta::rilascia() {
    if (tenuta_) {
        tenuta_->mClose(); // drops the edit: the layout is free for other workstations
        tenuta_.reset();
    }
}

void ModelloEtichetta::chiude() {
    rilascia();
    aperta_ = false;
    nuova_ = false;
    codiceMemorizzato_.clear();
    testata_ = {};
    elementi_.clear();
    aperto_.reset();
    inserimento_ = false;
}

quendal::Esito ModelloEtichetta::nuova(const QString& tipo) {
    // Closing first puts the default sheet back into testata_, so only type and description are
    // set below. An unknown type therefore leaves no layout open, not the previous one.
    chiude();
    auto rs = db_.OpenRecordSet(s("SELECT cod, Descrizione FROM EtichetteTipi WHERE cod = ?"), {tipo}, true);
    const bool manca = rs->Eof();
    const QString descrizione = manca ? QString() : rs->value(s("Descrizione")).toString();
    const QString cod = manca ? QString() : rs->value(s("cod")).toString();
    rs->mClose();
    if (manca)
        return quendal::Rifiuto{s("tipo etichetta inesistente: ") + tipo};
    testata_.Tipo = cod;
    testata_.Descrizione = descrizione;
    nuova_ = true;
    aperta_ = true;
    return std::nullopt;
}

quendal::Esito ModelloEtichetta::apri(const QString& cod) {
    chiude();
    if (cod.trimmed().isEmpty())
        return quendal::Rifiuto{};
    std::unique_ptr<mRecordSet> rs = TieneRecord(db_, s("SELECT * FROM Etichette WHERE Cod = ?"), s("Cod = ?"), {cod});
    if (!rs)
        return quendal::Rifiuto{};
    // The header is read while rs still owns the record; the move then keeps the record in
    // tenuta_, and with it the hold, until rilascia.
    testata_ = testataDa(*rs);
    tenuta_ = std::move(rs);
    codiceMemorizzato_ = testata_.Cod;
    nuova_ = false;
    aperta_ = true;
    leggiElementi(testata_.Cod);
    return std::nullopt;
}

quendal::Esito ModelloEtichetta::sdoppia(const QString& cod) {
    if (quendal::Esito e = apri(cod))
        return e;
    rilascia(); // the source is read, not edited
    // With no stored code and nuova_ set, salva treats the copy as an insertion. testata_.Cod
    // still has the source's code, so saving without changing it runs into the Esiste check.
    codiceMemorizzato_.clear();
    nuova_ = true;
    return std::nullopt;
}

void ModelloEtichetta::leggiElementi(const QString& cod) {
    // Every row of the code whatever its type: the layout is opened, and saved, under its own stored type.
    auto rs = db_.OpenRecordSet(s("SELECT * FROM Etichette_r WHERE Cod = ? ORDER BY Posi, rowid"), {cod}, true);
    int letti = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Rows past the limit are still counted, because the total decides whether the notice is
        // given. With 152 rows, 150 are kept and letti ends at 152.
        if (++letti > kMaxCampi)
            continue;
        ElementoModello e;
        e.Posi = rs->value(s("Posi")).toInt();
        e.Campo = rs->value(s("Campo")).toString();
        e.Scritta = rs->value(s("Scritta")).toString();
        e.FontName = rs->value(s("FontName")).toString();
        e.FontSize = rs->value(s("FontSize")).toDouble();
        e.FontBold = rs->value(s("FontBold")).toBool();
        e.Left = rs->value(s("Left")).toDouble();
        e.Top = rs->value(s("Top")).toDouble();
        e.Width = rs->value(s("Width")).toDouble();
        e.Height = rs->value(s("Height")).toDouble();
        e.Sp = rs->value(s("Sp")).toDouble();
        e.tipobarcode = rs->value(s("tipobarcode")).toInt();
        e.Maschera = rs->value(s("Maschera")).toString();
        e.FileImm = rs->value(s("FileImm")).toString();
        elementi_.push_back(e);
    }
    rs->mClose();
    if (letti > kMaxCampi)
        avvisi_ << s("sull'etichetta ci sono più di 150 campi\n"
                     "si apriranno i primi 150: gli altri non verranno memorizzati");
    // The stored NumCampo is not read: numbers follow the reading order, so elements stored with
    // gaps come out as 1, 2, 3.
    rinumera();
}

void ModelloEtichetta::rinumera() {
    qint32 n = 0;
    for (ElementoModello& e : elementi_)
        e.NumCampo = ++n;
}

quendal::Esito ModelloEtichetta::salva() {
    if (!aperta_)
        return quendal::Rifiuto{};
    // An element still open in the panel is discarded, not stored, even if the save is then
    // refused.
    chiudiCampo();
    const QString cod = testata_.Cod.trimmed().toUpper();
    if (cod.isEmpty())
        return quendal::Rifiuto{s("inserire un codice")};
    quendal::TableLock lock(ge_, db_, s(kTabella));
    if (!lock.held())
        return quendal::Rifiuto{};
    // Case is ignored, so a layout stored as "abc" and now saved as "ABC" is not a change;
    // otherwise Esiste could find the layout itself and refuse it.
    const bool cambiato = nuova_ || cod.compare(codiceMemorizzato_, Qt::CaseInsensitive) != 0;
    if (cambiato) {
        if (ge_.Esiste(db_, s(kTabella), s("Cod"), cod))
            return quendal::Rifiuto{Globale::MsgGiaEsistente()};
        QString messaggio;
        // Renaming a stored layout is refused when HaRighe returns true for the old code, with the
        // text it supplies; a new layout has no old code to test.
        if (!nuova_ &&
            ge_.HaRighe(s("CONTABILITA"), s(kTabella), codiceMemorizzato_, {}, {}, false, nullptr, &messaggio))
            return quendal::Rifiuto{messaggio};
    }
    // The delete uses the old code and comes before the inserts; with an unchanged code the
    // reverse order would remove the rows just written. Rows beyond the first 150 go here too,
    // since they are not in elementi_.
    if (!nuova_)
        db_.Execute(s("DELETE FROM Etichette_r WHERE Cod = ?"), {codiceMemorizzato_});
    const QString inserisciRiga = s("INSERT INTO Etichette_r (") + s(kColonneRighe) +
                                  s(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const ElementoModello& e : elementi_)
        db_.Execute(inserisciRiga,
                    {cod, testata_.Tipo, e.Posi, e.NumCampo, e.Campo, e.Scritta, e.FontName, e.FontSize, e.FontBold,
                     e.Left, e.Top, e.Width, e.Height, e.Sp, e.tipobarcode, e.Maschera, e.FileImm});
    QVariantList valori = valoriTestata(testata_);
    if (nuova_) {
        valori.prepend(cod);
        db_.Execute(s("INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, PassoVert, "
                      "PassoOriz, MargSup, MargLat, StampoCornice) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    valori);
    } else {
        // Eleven values for eleven placeholders: the nine of valoriTestata, then the new code for
        // SET and the old one for WHERE.
        valori << cod << codiceMemorizzato_;
        db_.Execute(s("UPDATE Etichette SET Descrizione = ?, Tipo = ?, NumEtichetteVert = ?, NumEtichetteOriz = ?, "
                      "PassoVert = ?, PassoOriz = ?, MargSup = ?, MargLat = ?, StampoCornice = ?, Cod = ? "
                      "WHERE Cod = ?"),
                    valori);
    }
    // Commit comes before chiude, which clears the codes and elements. After a successful save no
    // layout is open and the record is released.
    lock.commit();
    testata_.Cod = cod;
    chiude();
    return std::nullopt;
}

quendal::Esito ModelloEtichetta::elimina() {
    if (!aperta_)
        return quendal::Rifiuto{};
    if (nuova_) {
        chiude();
        return std::nullopt;
    }
    quendal::TableLock lock(ge_, db_, s(kTabella));
    if (!lock.held())
        return quendal::Rifiuto{};
    QString messaggio;
    if (ge_.HaRighe(s("CONTABILITA"), s(kTabella), codiceMemorizzato_, {}, {}, false, nullptr, &messaggio))
        return quendal::Rifiuto{messaggio};
    db_.Execute(s("DELETE FROM Etichette_r WHERE Cod = ?"), {codiceMemorizzato_});
    db_.Execute(s("DELETE FROM Etichette WHERE Cod = ?"), {codiceMemorizzato_});
    lock.commit();
    chiude();
    return std::nullopt;
}

const ElementoModello* ModelloEtichetta::elemento(int numCampo) const {
    // The pointer leads into elementi_; adding or removing an element can make it dangle, so it
    // must not be kept across such calls.
    const auto it = std::find_if(elementi_.begin(), elementi_.end(),
                                 [numCampo](const ElementoModello& e) { return e.NumCampo == numCampo; });
    return it == elementi_.end() ? nullptr : &*it;
}

qint32 ModelloEtichetta::ultimaPosi() const {
    qint32 massima = 0;
    for (const ElementoModello& e : elementi_)
        massima = std::max(massima, e.Posi);
    return massima;
}

// ---- the element panel

quendal::Esito ModelloEtichetta::aggiungi(TipoElemento tipo) {
    if (!aperta_)
        return quendal::Rifiuto{};
    if (aperto_)
        return quendal::Rifiuto{s("confermare o chiudere prima il campo aperto")};
    if (numCampi() >= kMaxCampi)
        return quendal::Rifiuto{s("MAX 150 campi")};
    if (tipo == TipoElemento::Campo && testata_.Tipo == QLatin1String(kTipoLibere))
        return quendal::Rifiuto{};
    // The element lives only in aperto_ until confermaCampo appends it, so dropping it needs no
    // renumbering. With positions 10, 20 and 35 in the list it gets NumCampo 4 and Posi 45.
    ElementoModello e;
    e.NumCampo = numCampi() + 1;
    e.Posi = ultimaPosi() + 10;
    e.FontName = s("Arial");
    switch (tipo) {
    case TipoElemento::Testo:
        e.Campo = s(kTestoFisso);
        e.Scritta = s("nuovo testo");
        break;
    case TipoElemento::Campo:
        // Campo stays empty here; impostaCampo has to fill it before confermaCampo accepts the
        // element.
        e.Scritta = s("nuovo campo");
        e.FontBold = true;
        break;
    case TipoElemento::Immagine:
        e.Campo = s(kImmagine);
        e.Scritta = s("immagine");
        e.Width = 18;
        e.Height = 5;
        e.FontSize = 6;
        break;
    case TipoElemento::Cornice:
        e.Campo = s(kCornice);
        e.Scritta = s("scritta x cornice");
        e.Width = 25;
        e.Height = 5;
        e.Sp = 0.1;
        break;
    }
    e.Left = 1;
    aperto_ = e;
    inserimento_ = true;
    return std::nullopt;
}

quendal::Esito ModelloEtichetta::apreCampo(int numCampo) {
    if (aperto_)
        return quendal::Rifiuto{s("confermare o chiudere prima il campo aperto")};
    const ElementoModello* e = elemento(numCampo);
    if (!e)
        return quendal::Rifiuto{s("manca riga numcampo =") + QString::number(numCampo)};
    aperto_ = *e;
    inserimento_ = false;
    return std::nullopt;
}

quendal::Esito ModelloEtichetta::confermaCampo(double larghezza, double altezza) {
    if (!aperto_)
        return quendal::Rifiuto{};
    // A refusal leaves the panel open with its changes. The empty code is tested first, because
    // testuale() is also true for it.
    ElementoModello& e = *aperto_;
    if (e.Campo.isEmpty())
        return quendal::Rifiuto{s("selezionare un campo")};
    if (e.testuale() && e.Scritta.isEmpty())
        return quendal::Rifiuto{s("inserire una scritta")};
    if (e.immagine() && e.FileImm.isEmpty())
        return quendal::Rifiuto{s("selezionare un immagine")};
    e.Width = larghezza;
    e.Height = altezza;
    if (inserimento_) {
        elementi_.push_back(e);
    } else {
        for (ElementoModello& x : elementi_)
            if (x.NumCampo == e.NumCampo)
                x = e;
    }
    aperto_.reset();
    inserimento_ = false;
    return std::nullopt;
}

void ModelloEtichetta::eliminaCampo() {
    if (!aperto_)
        return;
    // A new element is not in elementi_ yet, so nothing is erased. Removing 2 from 1 to 4 turns 3
    // into 2 and 4 into 3, which keeps the numbering without gaps; Posi is left alone.
    if (!inserimento_) {
        const int m = aperto_->NumCampo;
        elementi_.erase(std::remove_if(elementi_.begin(), elementi_.end(),
                                       [m](const ElementoModello& e) { return e.NumCampo == m; }),
                        elementi_.end());
        for (ElementoModello& e : elementi_)
            if (e.NumCampo > m)
                --e.NumCampo;
    }
    aperto_.reset();
    inserimento_ = false;
}

void ModelloEtichetta::chiudiCampo() {
    aperto_.reset();
    inserimento_ = false;
}

void ModelloEtichetta::aggiornaElemento(const ElementoModello& e) {
    for (ElementoModello& x : elementi_)
        if (x.NumCampo == e.NumCampo)
            x = e;
}

quendal::Esito ModelloEtichetta::impostaCampo(const QString& codice) {
    if (!aperto_ || !inserimento_)
        return quendal::Rifiuto{};
    for (const char* k : {kTestoFisso, kImmagine, kCornice})
        if (codice.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return quendal::Rifiuto{
                s("non si può selezionare il testo fisso, immagine o cornice ma bisogna selezionare un campo")};
    const std::optional<CampoTipo> c = LeggiCampoTipo(db_, testata_.Tipo, codice);
    if (!c)
        return quendal::Rifiuto{};
    aperto_->Campo = c->campo;
    aperto_->Scritta = c->nomecampo;
    aperto_->Maschera = c->Maschera;
    return std::nullopt;
}

QString ModelloEtichetta::impostaScritta(const QString& testo) {
    if (!aperto_)
        return testo;
    // An EAN text is stored only at 8 or 13 digits: "8001A" returns "8001" for display while
    // Scritta keeps its earlier text.
    const QString filtrato = FiltraScritta(testo, aperto_->tipobarcode);
    if (aperto_->tipobarcode == 1 && filtrato.size() != 8 && filtrato.size() != 13)
        return filtrato;
    aperto_->Scritta = filtrato;
    return filtrato;
}

void ModelloEtichetta::impostaTipoBarcode(int tipo) {
    if (!aperto_)
        return;
    // The type must be set before impostaScritta, which filters by it. The sample for EAN has 8
    // digits and so passes the length check. Type 0 leaves text and box as they are.
    aperto_->tipobarcode = tipo;
    if (tipo == 0)
        return;
    impostaScritta(ScrittaBarcode(tipo));
    aperto_->Height = std::max(aperto_->Height, 5.0);
    aperto_->Width = std::max(aperto_->Width, 5.0);
}

QString ModelloEtichetta::ripristinaMascheraDefault() {
    if (!aperto_)
        return {};
    QString maschera;
    // No code gives an empty mask; the fallback serves a code without a row in EtichetteCampi or
    // with an empty mask there.
    if (!aperto_->Campo.isEmpty()) {
        if (const std::optional<CampoTipo> c = LeggiCampoTipo(db_, testata_.Tipo, aperto_->Campo))
            maschera = c->Maschera;
        if (maschera.isEmpty())
            maschera = s("########,");
    }
    aperto_->Maschera = maschera;
    return maschera;
}

double ModelloEtichetta::impostaX(double x) {
    // The lower bound is applied last, so it wins on a tiny label: with a pitch of 100, 98.5
    // becomes 97; with a pitch of 2, any value becomes 0. The clamped value is returned even with
    // no element open.
    x = std::max(std::min(x, testata_.PassoOriz - 3), 0.0);
    if (aperto_)
        aperto_->Left = x;
    return x;
}

double ModelloEtichetta::impostaY(double y) {
    y = std::max(std::min(y, testata_.PassoVert - 3), 0.0);
    if (aperto_)
        aperto_->Top = y;
    return y;
}

// ---- helpers

QString FiltraScritta(const QString& testo, int tipobarcode) {
    QString ammessi;
    switch (tipobarcode) {
    case 1:
    case 3:
        ammessi = s("0123456789");
        break;
    case 2:
        ammessi = s("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
        break;
    default:
        return testo;
    }
    // Upper-casing comes before the filter, which lists capitals only: for Code 39 "ab_1" becomes
    // "AB1".
    const QString t = tipobarcode == 2 ? testo.toUpper() : testo;
    QString out;
    for (QChar c : t)
        if (ammessi.contains(c))
            out += c;
    return out;
}

QString ScrittaBarcode(int tipobarcode) {
    switch (tipobarcode) {
    case 1:
        return s("12345678");
    case 2:
        return s("ABC123");
    case 3:
        return s("12345");
    default:
        return {};
    }
}

void PosizionaNuovo(ElementoModello& e, const std::vector<Riquadro>& visibili, const AreaVisibile& area,
                    double passoOriz, double passoVert) {
    // v is the first free line: a box at Top 10 with Height 5 gives 16, one millimetre of gap
    // included. With nothing visible it stays 0.
    double v = 0;
    for (const Riquadro& b : visibili)
        if (b.Top + b.Height > v)
            v = arrotonda4(b.Top + b.Height + 1);
    double top = v;
    // The order of these limits sets their priority. The label's limit is repeated because raising
    // top to the area's upper edge can push it past the label: pitch 50 and an area starting at 46
    // give 46, then 44.
    if (top > passoVert - 6)
        top = passoVert - 6;
    if (top > area.alto + area.altezza - 6)
        top = area.alto + area.altezza - 6;
    if (top < area.alto)
        top = area.alto;
    if (top > passoVert - 6)
        top = passoVert - 6;
    double left = e.Left;
    if (left > area.sinistra + area.larghezza - 6)
        left = area.sinistra + area.larghezza - 6;
    if (left < area.sinistra)
        left = area.sinistra;
    if (left > passoOriz - 6)
        left = passoOriz - 6;
    e.Top = top;
    e.Left = left;
}

} // namespace labels
