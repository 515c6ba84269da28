/*
 * Searches the rows of customer documents by description, year and document type, and lets the
 * user pick the document a row belongs to. CercaRighe turns a filter into one query plus a check
 * in memory for accented text. The dialog runs it once when it is built and again whenever a
 * filter is applied, keeping the result in righe_ in the same order as the table. A chosen row is
 * accepted only if it belongs to the working year, and its type and number are then left in
 * scelta_. The connection is borrowed from the caller and has to outlive the dialog.
 */
#include "Contabilita/doclists/VisFatt.h"

#include "Contabilita/documents/Lotti.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace doclists {

namespace {

// A LIKE pattern that finds `testo` anywhere, its own '%', '_' and '\' taken literally.
QString contiene(const QString& testo) {
    // The backslash has to be doubled first, or the ones added for '%' and '_' would be doubled in
    // turn. For example 5%_a becomes %5\%\_a%.
    QString t = testo;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// A date column can arrive as a date with time or in another form. Both end up as a plain day, and
// a value that cannot be read as a date gives an invalid QDate.
QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

// Empty filters are left out, so a filter with nothing set returns the rows of every year and
// type. The values travel as parameters, and their order in the list has to follow the order of
// the question marks.
std::vector<RigaTrovata> CercaRighe(Mdb& db, const FiltroRighe& f) {
    // The left joins keep rows whose party or type is not in the archive, and COALESCE stops one
    // null from blanking the whole joined text. The party is matched on Cod and CFP together. The
    // condition 1 = 1 lets each filter below be added with AND.
    QString sql = QStringLiteral(
        "SELECT r.NumDoc, r.Dt, r.CodiceRiga, r.CodPrCli, r.Descrizione, r.UM, r.Quantita, r.Prezzo, "
        "SUBSTR(COALESCE(c.Cod, ''), 1, 40) || ' ' || COALESCE(c.Descrizione, '') AS Parte, "
        "SUBSTR(COALESCE(r.TipoDoc, ''), 1, 40) || ' ' || COALESCE(t.Descrizione, '') AS Tipo, r.NumDocCarico, "
        "r.Conto, r.CodIva, r.TipoDoc, r.Anno, r.Posi, r.CFP FROM FattureCli_r r LEFT JOIN ContiClientiFornitori c "
        "ON c.Cod = r.CliFor AND c.CFP = r.CFP LEFT JOIN TipiFattureCli t ON t.Cod = r.TipoDoc WHERE 1 = 1");
    QVariantList parametri;
    if (f.Anno) {
        sql += QStringLiteral(" AND r.Anno = ?");
        parametri << *f.Anno;
    }
    if (!f.TipoDoc.isEmpty()) {
        sql += QStringLiteral(" AND r.TipoDoc = ?");
        parametri << f.TipoDoc;
    }
    // The database folds case for plain letters only: a text with accented letters is matched here, on the rows
    // read, without regard to case either.
    QStringList accentati;
    // With both texts given, a description has to contain both, in either order. One text may go
    // to the database and the other be checked in memory.
    for (const QString& t : {f.Testo1, f.Testo2}) {
        if (t.isEmpty())
            continue;
        // A single character from 0x80 up moves the whole text to the check in memory: "vite" goes
        // into the query, "caffè" into accentati.
        const bool ascii = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii) {
            accentati << t;
            continue;
        }
        sql += QStringLiteral(" AND r.Descrizione LIKE ? ESCAPE '\\'");
        parametri << contiene(t);
    }
    // The latest year comes first, and within a type the highest number. The rows of one document
    // stay together in their own order.
    sql += QStringLiteral(" ORDER BY r.Anno DESC, r.TipoDoc, r.NumDoc DESC, r.Posi");
    std::vector<RigaTrovata> righe;
    auto rs = db.OpenRecordSet(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto v = [&](const char* nome) { return rs->value(QString::fromLatin1(nome)); };
        RigaTrovata r;
        r.NumDoc = v("NumDoc").toInt();
        r.Dt = dataDi(v("Dt"));
        r.CodiceRiga = v("CodiceRiga").toString();
        r.CodPrCli = v("CodPrCli").toString();
        r.Descrizione = v("Descrizione").toString();
        // With no accented text the list is empty and all_of is true, so every row read is kept.
        // The continue still advances the recordset, because MoveNext is in the loop header.
        if (!std::all_of(accentati.cbegin(), accentati.cend(),
                         [&](const QString& t) { return r.Descrizione.contains(t, Qt::CaseInsensitive); }))
            continue;
        r.UM = v("UM").toString();
        r.Quantita = ledger::ValoreImporto(v("Quantita"));
        r.Prezzo = ledger::ValoreImporto(v("Prezzo"));
        r.CliFor = v("Parte").toString();
        // Without a type filter the rows mix several types, so the type goes on a second line of
        // the party cell. CaricaGrigliaRighe changes the column title on the same condition.
        if (f.TipoDoc.isEmpty())
            r.CliFor += QStringLiteral("\r\n") + v("Tipo").toString();
        r.NumDocCarico = v("NumDocCarico").toString();
        r.Conto = v("Conto").toString();
        r.CodIva = v("CodIva").toString();
        r.TipoDoc = v("TipoDoc").toString();
        r.Anno = v("Anno").toInt();
        r.Posi = v("Posi").toInt();
        r.CFP = v("CFP").toString();
        righe.push_back(std::move(r));
    }
    rs->mClose();
    return righe;
}

// Opens with the caller's document type and the current year as filters and already shows the
// result. The first search comes last because it reads the filter fields and fills the table, so
// those must exist by then.
VisFatt::VisFatt(Globale& ge, Mdb& db, const QString& tipoDoc, QWidget* parent) : QDialog(parent), ge_(ge), db_(db) {
    setObjectName(QStringLiteral("VisFatt"));
    setWindowTitle(QStringLiteral("Ricerca fatturecli"));
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    testo1_ = new QLineEdit(this);
    testo1_->setObjectName(QStringLiteral("FiltroDescr"));
    testo2_ = new QLineEdit(this);
    testo2_->setObjectName(QStringLiteral("FiltroDescr1"));
    filtra_ = shell::nuovoPulsante(this, QStringLiteral("Command1"), QStringLiteral("Filtra"));
    auto* rimuovi = shell::nuovoPulsante(this, QStringLiteral("Command2"), QStringLiteral("Rimuovi filtro"));
    filtri->addWidget(new QLabel(QStringLiteral("Filtra testo contenuto nella descrizione"), this), 0, 0);
    filtri->addWidget(testo1_, 0, 1);
    filtri->addWidget(new QLabel(QStringLiteral("e"), this), 0, 2);
    filtri->addWidget(testo2_, 0, 3);
    filtri->addWidget(filtra_, 0, 4);
    filtri->addWidget(rimuovi, 0, 5);
    soloAnno_ = new QCheckBox(QStringLiteral("Solo anno corrente"), this);
    soloAnno_->setObjectName(QStringLiteral("SoloAnno"));
    soloAnno_->setChecked(true);
    tipo_ = shell::nuovaRicerca(this, QStringLiteral("TipoDoc"), QStringLiteral("solo tipo documento (null=tutti)"),
                                QStringLiteral("TipiFattureCli"), {.ancheNonEsistente = true});
    cerca_ = shell::nuovoPulsante(this, QStringLiteral("Cerca"), QStringLiteral("Cerca"));
    filtri->addWidget(soloAnno_, 1, 0);
    filtri->addWidget(tipo_, 1, 1, 1, 3);
    filtri->addWidget(cerca_, 1, 4);
    layout->addLayout(filtri);
    layout->addWidget(new QLabel(QStringLiteral("doppio click per selezionare un documento"), this));
    griglia_ = new QTableWidget(0, 17, this);
    griglia_->setObjectName(QStringLiteral("Grid1"));
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(griglia_, 1);

    // The database path is given before the value, so the field can look up the type it receives.
    tipo_->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));
    tipo_->setValue(tipoDoc);
    for (QPushButton* b : {filtra_, cerca_})
        connect(b, &QPushButton::clicked, this, &VisFatt::CaricaGrigliaRighe);
    connect(rimuovi, &QPushButton::clicked, this, &VisFatt::Command2_Click);
    // The clicked signal answers to the user alone, so ticking the box from code does not start a
    // search.
    connect(soloAnno_, &QCheckBox::clicked, this, &VisFatt::CaricaGrigliaRighe);
    for (QLineEdit* e : {testo1_, testo2_})
        connect(e, &QLineEdit::returnPressed, this, &VisFatt::CaricaGrigliaRighe);
    // While the type is being changed the table would show rows of the old one, so it is hidden
    // and Enter is pointed at the search button. CaricaGrigliaRighe shows it again.
    connect(tipo_, &Rt::GotFocus, this, [this] {
        griglia_->hide();
        cerca_->setDefault(true);
    });
    connect(griglia_, &QTableWidget::cellActivated, this, [this](int riga, int) { Grid1_Trovato(riga); });
    CaricaGrigliaRighe();
}

// Every way of searching ends here, so the filter is always read afresh from the fields.
void VisFatt::CaricaGrigliaRighe() {
    const platform::WaitCursor attesa;
    griglia_->show();
    FiltroRighe f;
    f.Testo1 = testo1_->text();
    f.Testo2 = testo2_->text();
    if (soloAnno_->isChecked())
        f.Anno = ge_.Anno;
    f.TipoDoc = tipo_->Value().toString();
    // Row i of the table is righe_[i], and Grid1_Trovato relies on it. Sorting the table by itself
    // would make it open the wrong document.
    righe_ = CercaRighe(db_, f);
    // The titles are set again at each search because the ninth depends on the type filter. Their
    // number has to match the 17 columns and the values below.
    griglia_->setHorizontalHeaderLabels(
        {QStringLiteral("ndoc"), QStringLiteral("data"), QStringLiteral("codice"), QStringLiteral("rif cli"),
         QStringLiteral("descrizione"), QStringLiteral("um"), QStringLiteral("quant"), QStringLiteral("prezzo"),
         f.TipoDoc.isEmpty() ? QStringLiteral("cli/for - tipo documento") : QStringLiteral("cli/for"),
         QStringLiteral("ddt_car"), QStringLiteral("Conto"), QStringLiteral("CodIva"), QStringLiteral("tipoDoc"),
         QStringLiteral("anno"), QStringLiteral("numdoc"), QStringLiteral("posi"), QStringLiteral("cfp")});
    griglia_->setRowCount(static_cast<int>(righe_.size()));
    for (int i = 0; i < griglia_->rowCount(); ++i) {
        const RigaTrovata& r = righe_[static_cast<size_t>(i)];
        const QStringList valori{QString::number(r.NumDoc),
                                 r.Dt.toString(QStringLiteral("dd/MM/yyyy")),
                                 r.CodiceRiga,
                                 r.CodPrCli,
                                 r.Descrizione,
                                 r.UM,
                                 r.Quantita.toItalian(4),
                                 r.Prezzo.toItalian(4),
                                 r.CliFor,
                                 r.NumDocCarico,
                                 r.Conto,
                                 r.CodIva,
                                 r.TipoDoc,
                                 QString::number(r.Anno),
                                 QString::number(r.NumDoc),
                                 QString::number(r.Posi),
                                 r.CFP};
        for (int c = 0; c < valori.size(); ++c)
            griglia_->setItem(i, c, new QTableWidgetItem(valori[c]));
    }
}

// Clears the two texts but leaves the year and the type as they are. Clearing a field does not
// start a search, so the rows are read once.
void VisFatt::Command2_Click() {
    testo1_->clear();
    testo2_->clear();
    CaricaGrigliaRighe();
}

// Takes the document of the activated row. An index outside righe_ is ignored.
void VisFatt::Grid1_Trovato(int riga) {
    if (riga < 0 || riga >= static_cast<int>(righe_.size()))
        return;
    const RigaTrovata& r = righe_[static_cast<size_t>(riga)];
    // A document of another year is refused with a message naming the year to switch to. The
    // dialog stays open and scelta_ is not set, so another row can be picked.
    if (r.Anno != ge_.Anno) {
        platform::dialogs().message(QStringLiteral("il documento selezionato è relativo ad un anno diverso da ") +
                                        QString::number(ge_.Anno) +
                                        QStringLiteral("\r\nper aprirlo bisogna andare sul ") + QString::number(r.Anno),
                                    ge_.captionPrincipale());
        return;
    }
    // Stored before accept() ends the dialog, so the choice is ready when the caller resumes. The
    // year is not needed, as it has just been found equal to the working one.
    scelta_ = Scelta{r.TipoDoc, r.NumDoc};
    accept();
}

} // namespace doclists
