#include "OCX/Grid/Grid.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/CampoPosizione.h"
#include "OCX/Grid/GridModel.h"
#include "OCX/Grid/MisuraTesto.h"
#include "OCX/QvHelp/QvHelp.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

Grid::Tempi& tempiGriglia() {
    static Grid::Tempi t;
    return t;
}

QToolButton* pulsante(QWidget* parent, const QString& name, Qt::ArrowType freccia, const QString& testo = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    if (testo.isEmpty())
        b->setArrowType(freccia);
    else
        b->setText(testo);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

// Runs what the user asked for. An engine error has been shown already by the library's triage; the grid stays as
// it was and the event loop goes on.
template <class F> void daUtente(F&& f) {
    try {
        f();
    } catch (const corvasto::DbError&) {
    }
}

bool invio(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// The column titles are field names, one line each: the header's height is measured once per font and style, where
// Qt would measure every title again after each reset of the rows and each column resized.
class Intestazione final : public QHeaderView {
public:
    explicit Intestazione(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override {
        if (count() == 0)
            return QHeaderView::sizeHint();
        if (misura_.isEmpty() || misurataCon_ != font() || stile_ != style()) {
            misura_ = QHeaderView::sizeHint();
            misurataCon_ = font();
            stile_ = style();
        }
        return misura_;
    }

private:
    mutable QSize misura_;
    mutable QFont misurataCon_;
    mutable const QStyle* stile_ = nullptr;
};

// Draws a cell's text with one layout of it, where the style lays it out several times over to size, place and
// elide it. Texts of several lines (the extended memo view) are left to the style.
class Celle final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        if (o.text.contains(QChar::LineSeparator) || (o.features & QStyleOptionViewItem::WrapText)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QWidget* w = o.widget;
        QStyle* stile = w ? w->style() : QApplication::style();
        // The background and the selection as the style draws them, then the text, then the focus over it.
        const QString testo = std::exchange(o.text, QString());
        o.features &= ~QStyleOptionViewItem::HasDisplay;
        const bool fuoco = o.state & QStyle::State_HasFocus;
        o.state &= ~QStyle::State_HasFocus;
        stile->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const bool attiva = o.state & QStyle::State_Enabled;
        const bool scelta = o.state & QStyle::State_Selected;
        if (!testo.isEmpty()) {
            const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
            // One pixel less high: the style centres a text between the rectangle's top and bottom pixels.
            const QRect r = o.rect.adjusted(margine, 0, -margine, -1);
            QPalette::ColorGroup gruppo = attiva ? QPalette::Normal : QPalette::Disabled;
            if (gruppo == QPalette::Normal && !(o.state & QStyle::State_Active))
                gruppo = QPalette::Inactive;
            p->save();
            p->setPen(o.palette.color(gruppo, scelta ? QPalette::HighlightedText : QPalette::Text));
            p->setFont(o.font);
            const bool entra = MisuraTesto(o.font).larghezza(testo) <= r.width();
            p->drawText(r, Qt::TextSingleLine | QStyle::visualAlignment(o.direction, o.displayAlignment),
                        entra ? testo : QFontMetrics(o.font).elidedText(testo, o.textElideMode, r.width()));
            p->restore();
        }
        if (fuoco) {
            QStyleOptionFocusRect f;
            f.QStyleOption::operator=(o);
            f.rect = stile->subElementRect(QStyle::SE_ItemViewItemFocusRect, &o, w);
            f.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            f.backgroundColor = o.palette.color(attiva ? QPalette::Normal : QPalette::Disabled,
                                                scelta ? QPalette::Highlight : QPalette::Window);
            stile->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
        }
    }
};

} // namespace

void Grid::setTempi(const Tempi& t) {
    tempiGriglia() = t;
}

Grid::Grid(QWidget* parent, const QString& name) : QWidget(parent), model_(new GridModel(this)) {
    setObjectName(name.isEmpty() ? QStringLiteral("Grid") : name);
    costruisce();
    impostaAltezzaRighe();
    aggiornaFormato();
}

Grid::~Grid() {
    // The view lets go of the model's rows before the record set under them closes.
    model_->imposta(nullptr, 0);
    if (rs_)
        rs_->mClose();
    rs_.reset();
    if (db_)
        db_->mClose();
}

void Grid::costruisce() {
    creaVista();
    creaScorrimento();
    creaRicerca();
    creaDettaglio();
    creaMenu();
    disponeGriglia();
    collegaVista();
}

void Grid::creaVista() {
    gr_ = new QTableView(this);
    gr_->setObjectName(QStringLiteral("Gr"));
    gr_->setHorizontalHeader(new Intestazione(gr_));
    gr_->setItemDelegate(new Celle(gr_));
    gr_->setModel(model_);
    gr_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gr_->setSelectionMode(QAbstractItemView::SingleSelection);
    gr_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gr_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    gr_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The view holds only the window of rows: the grid's own track scrolls the records.
    gr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    model_->setRigheFinestra(ampiezza_ + 1);
    gr_->setWordWrap(false);
    gr_->verticalHeader()->hide();
    gr_->verticalHeader()->setMinimumSectionSize(1);
    // Row heights and column widths come from the rows read, never from asking the model for all of them.
    gr_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gr_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gr_->horizontalHeader()->setSectionsClickable(true);
    gr_->horizontalHeader()->setHighlightSections(false);
    gr_->setContextMenuPolicy(Qt::DefaultContextMenu);
    gr_->installEventFilter(this);
    gr_->viewport()->installEventFilter(this);
    QPalette pal = gr_->palette();
    pal.setColor(QPalette::Highlight, QColor(0xE4, 0xEF, 0xEE));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    gr_->setPalette(pal);
}

void Grid::creaScorrimento() {
    primo_ = pulsante(this, QStringLiteral("Primo"), Qt::NoArrow, QStringLiteral("⤒"));
    su_ = pulsante(this, QStringLiteral("Su"), Qt::UpArrow);
    giu_ = pulsante(this, QStringLiteral("Giu"), Qt::DownArrow);
    ultimo_ = pulsante(this, QStringLiteral("Ultimo"), Qt::NoArrow, QStringLiteral("⤓"));
    sx_ = pulsante(this, QStringLiteral("Sx"), Qt::LeftArrow);
    dx_ = pulsante(this, QStringLiteral("Dx"), Qt::RightArrow);
    for (QToolButton* b : {su_, giu_}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(tempiGriglia().ripetizioneMs);
        b->setAutoRepeatInterval(tempiGriglia().ripetizioneMs);
    }
    vert_ = new QScrollBar(Qt::Vertical, this);
    vert_->setObjectName(QStringLiteral("VertScroll"));
    vert_->setFocusPolicy(Qt::NoFocus);
    vert_->setRange(0, 0);
    // Dragging the thumb, or a click on the track or its arrows, makes the record under the thumb current.
    connect(vert_, &QScrollBar::actionTriggered, this, [this] {
        if (numeroRecord_ == 0)
            return;
        posizione_ = vert_->sliderPosition() + 1;
        MostraPosizione();
    });
    recUnoDi_ = new CampoPosizione(this);
    recUnoDi_->setObjectName(QStringLiteral("RecUnoDi"));
    recUnoDi_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000 di 0000000")));

    connect(primo_, &QToolButton::clicked, this, [this] {
        posizione_ = 1;
        VaiAPosizione();
    });
    connect(ultimo_, &QToolButton::clicked, this, [this] {
        posizione_ = numeroRecord_;
        VaiAPosizione();
    });
    connect(su_, &QToolButton::clicked, this, [this] { MuoviDi(-1); });
    connect(giu_, &QToolButton::clicked, this, [this] { MuoviDi(+1); });
    connect(sx_, &QToolButton::clicked, this, [this] { ScorreColonne(-1); });
    connect(dx_, &QToolButton::clicked, this, [this] { ScorreColonne(+1); });
}

void Grid::creaRicerca() {
    // The search bar.
    frameRicerca_ = new QFrame(this);
    frameRicerca_->setObjectName(QStringLiteral("FrameRicerca"));
    auto* barra = new QVBoxLayout(frameRicerca_);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(2);
    auto* label5 = new QLabel(QStringLiteral("ordinamento"), frameRicerca_);
    comboSort_ = new QComboBox(frameRicerca_);
    comboSort_->setObjectName(QStringLiteral("ComboSortX"));
    // The field names only: a list of texts, where the default model makes an item object of each.
    comboSort_->setModel(new QStringListModel(comboSort_));
    label5->setBuddy(comboSort_);
    desc_ = new QCheckBox(QStringLiteral("discend."), frameRicerca_);
    desc_->setObjectName(QStringLiteral("CheckOrdinamDesc"));
    auto* label11 = new QLabel(QStringLiteral("ricerca: impostare inizali"), frameRicerca_);
    daCercare_ = new QLineEdit(frameRicerca_);
    daCercare_->setObjectName(QStringLiteral("TextDaCercare"));
    daCercare_->setToolTip(QStringLiteral("stringa da cercare"));
    label11->setBuddy(daCercare_);
    auto* label4 = new QLabel(QStringLiteral("filtra testo contenuto"), frameRicerca_);
    text2_ = new QLineEdit(frameRicerca_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setToolTip(QStringLiteral("stringa da filtrare"));
    label4->setBuddy(text2_);
    tuttiCampi_ = new QCheckBox(QStringLiteral("in tutti i campi"), frameRicerca_);
    tuttiCampi_->setObjectName(QStringLiteral("CheckFiltraInTuttiCampi"));
    tuttiCampi_->setChecked(true);
    filtraBtn_ = new QPushButton(QStringLiteral("filtra"), frameRicerca_);
    filtraBtn_->setObjectName(QStringLiteral("CommandFiltra"));
    adattaMemo_ = new QCheckBox(QStringLiteral("visualizzaz.estesa campi memo"), frameRicerca_);
    adattaMemo_->setObjectName(QStringLiteral("CheckAdattaMemo"));
    auto* help = new brelano::QvHelp(frameRicerca_);
    help->setObjectName(QStringLiteral("QvHelp1"));
    help->Tag = QStringLiteral("Grid-QvHelp1");
    // Two lines: sort and search, then filter and the memo view.
    auto* riga1 = new QHBoxLayout;
    auto* riga2 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{label5, comboSort_, desc_, label11})
        riga1->addWidget(w);
    riga1->addWidget(daCercare_, 1);
    riga2->addWidget(label4);
    riga2->addWidget(text2_, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{tuttiCampi_, filtraBtn_, adattaMemo_, help})
        riga2->addWidget(w);
    barra->addLayout(riga1);
    barra->addLayout(riga2);
    for (QWidget* w : std::initializer_list<QWidget*>{daCercare_, text2_})
        w->installEventFilter(this);

    connect(comboSort_, &QComboBox::currentIndexChanged, this, [this] { daUtente([this] { sceltaOrdinamento(); }); });
    connect(desc_, &QCheckBox::toggled, this, [this] { daUtente([this] { Refresh(false); }); });
    connect(daCercare_, &QLineEdit::textChanged, this, [this] { daUtente([this] { Cerca(); }); });
    connect(filtraBtn_, &QPushButton::clicked, this, [this] { daUtente([this] { filtra(); }); });
    connect(tuttiCampi_, &QCheckBox::clicked, this, [this] { daUtente([this] { filtra(); }); });
    connect(adattaMemo_, &QCheckBox::clicked, this, [this](bool on) { setVistaEstesaMemo(on); });
}

void Grid::creaDettaglio() {
    // The row's detail, shown while the left button is held on a row.
    p2_ = new QFrame(this);
    p2_->setObjectName(QStringLiteral("P2"));
    p2_->setFrameShape(QFrame::Box);
    p1_ = new QTextEdit(p2_);
    p1_->setObjectName(QStringLiteral("P1"));
    p1_->setReadOnly(true);
    p1_->setLineWrapMode(QTextEdit::NoWrap);
    p1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p1_->document()->setDocumentMargin(2);
    p1_->setStyleSheet(QStringLiteral("background: #C0FFFF;"));
    p1_->setFont(QFont(QStringLiteral("Verdana"), 8));
    p1_->setTabStopDistance(QFontMetricsF(p1_->font()).horizontalAdvance(QLatin1Char('x')) * 14);
    auto* l2 = new QVBoxLayout(p2_);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->addWidget(p1_);
    p2_->hide();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, [this] { MostraDettaglioRiga(); });
}

void Grid::creaMenu() {
    // The context menu.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menu"));
    menuOrdinamento_ = menu_->addMenu(QStringLiteral("Ordinamento"));
    // One entry per field of the sort list, made when the menu opens rather than at every load.
    connect(menuOrdinamento_, &QMenu::aboutToShow, this, [this] {
        menuOrdinamento_->clear();
        for (int i = 0; i < comboSort_->count(); ++i) {
            const QString nome = comboSort_->itemText(i);
            menuOrdinamento_->addAction(nome, this, [this, nome] {
                ordinamentoAvanzato_.clear();
                const int i = comboSort_->findText(nome, Qt::MatchFixedString);
                if (i == comboSort_->currentIndex())
                    daUtente([this] { sceltaOrdinamento(); });
                else
                    comboSort_->setCurrentIndex(i);
            });
        }
    });
    menu_->addAction(QStringLiteral("Stampa Griglia"), this, [this] { daUtente([this] { Stampa(); }); });
    voceMemo_ = menu_->addAction(QStringLiteral("Visualiz.estesa campi memo"));
    voceMemo_->setCheckable(true);
    connect(voceMemo_, &QAction::triggered, this, [this](bool on) { setVistaEstesaMemo(on); });
}

void Grid::disponeGriglia() {
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(0);
    auto* destra = new QVBoxLayout;
    destra->setSpacing(0);
    destra->addWidget(primo_);
    destra->addWidget(su_);
    destra->addWidget(vert_, 1);
    destra->addWidget(giu_);
    destra->addWidget(ultimo_);
    auto* sotto = new QHBoxLayout;
    sotto->setSpacing(0);
    sotto->addWidget(recUnoDi_);
    sotto->addWidget(sx_);
    sotto->addWidget(dx_);
    sotto->addStretch(1);
    griglia->addWidget(gr_, 0, 0);
    griglia->addLayout(destra, 0, 1);
    griglia->addLayout(sotto, 1, 0, 1, 2);
    griglia->addWidget(frameRicerca_, 2, 0, 1, 2);
    griglia->setRowStretch(0, 1);
}

void Grid::collegaVista() {
    // Rows read while the view paints widen the columns once it has painted; rows read by the grid's own pass over
    // the rows on screen have been measured already.
    connect(model_, &GridModel::righeLette, this, [this](int first, int last) {
        if (!misurando_)
            QMetaObject::invokeMethod(
                this, [this, first, last] { allargaColonne(first - model_->primaRiga(), last - model_->primaRiga()); },
                Qt::QueuedConnection);
    });
    // A click on a field's header sorts by it; a second click on the same one turns the order round.
    connect(gr_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        const int campo = c - GridModel::PrimaColonnaCampo;
        if (campo < 0 || campo >= model_->campi().size())
            return;
        const int i = comboSort_->findText(model_->campi()[campo], Qt::MatchFixedString);
        if (i < 0)
            return;
        ordinamentoAvanzato_.clear();
        if (i == comboSort_->currentIndex())
            desc_->toggle();
        else
            comboSort_->setCurrentIndex(i);
    });
    // A row clicked becomes the current record.
    connect(gr_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (!spostando_ && cur.isValid() && numeroRecord_ > 0) {
            posizione_ = model_->posizioneDi(cur.row()) + 1;
            VaiAPosizione();
        }
    });
}

// ---- properties

void Grid::setRs(std::unique_ptr<mRecordSet> rs) {
    model_->imposta(nullptr, 0);
    if (rs_ && rs_.get() != rs.get())
        rs_->mClose();
    rs_ = std::move(rs);
}

void Grid::setRecordSource(const QString& s, const QVariantList& parametri) {
    recordSource_ = s;
    parametri_ = parametri;
}

void Grid::setFormattazione(bool on) {
    formattazione_ = on;
    aggiornaFormato();
}

void Grid::setRicerca(bool on) {
    ricerca_ = on;
    frameRicerca_->setVisible(on);
}

void Grid::setDataOra(bool on) {
    dataOra_ = on;
    aggiornaFormato();
}

void Grid::setAdattaColonne(bool on) {
    adattaColonne_ = on;
}

void Grid::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        impostaAltezzaRighe();
}

// Every row back to the default height: one line, in the extended memo view one extended line, so that only rows
// of several lines are sized one by one (each costs the view a pass over its rows).
void Grid::impostaAltezzaRighe() {
    const int riga = QFontMetrics(font()).height() + 4;
    const int altezza =
        model_->VistaEstesaMemo() ? std::max(riga, gr_->horizontalHeader()->fontMetrics().height() + 6) : riga;
    QHeaderView* v = gr_->verticalHeader();
    if (v->defaultSectionSize() != altezza) {
        // Signalled row by row, the new height would cost the view a pass for each row.
        const QSignalBlocker b(v);
        v->setDefaultSectionSize(altezza);
    }
    v->reset();
    misuraFinestra(); // the rows on screen may be more or fewer now
}

void Grid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A low grid keeps only the one-step buttons; a very low one loses the bar under the rows.
    const bool barraInferiore = height() >= 60;
    for (QWidget* w : std::initializer_list<QWidget*>{recUnoDi_, sx_, dx_})
        w->setVisible(barraInferiore);
    const bool alta = gr_->height() > 100;
    primo_->setVisible(alta);
    ultimo_->setVisible(alta);
    // Either property starts the grid in the extended memo view once it is laid out.
    if (!vistaIniziale_ && (adattaColonne_ || formattazione_))
        setVistaEstesaMemo(true);
    vistaIniziale_ = true;
}

void Grid::setDecimaliCurrency(int n) {
    decimaliCurrency_ = n;
    aggiornaFormato();
}

void Grid::setDecimaliCampo(const QString& campo, int decimali) {
    auto& campi = formato_.decimaliCampi;
    const auto c = std::find_if(campi.begin(), campi.end(),
                                [&](const auto& e) { return e.first.compare(campo, Qt::CaseInsensitive) == 0; });
    if (c != campi.end() && c->second == decimali)
        return;
    if (c != campi.end())
        c->second = decimali;
    else
        campi.emplace_back(campo, decimali);
    model_->setFormato(formato_);
}

void Grid::aggiornaFormato() {
    const auto f = griglia::FormatoValuta(decimaliCurrency_);
    if (f)
        formato_.decimaliValuta = *f;
    else
        messaggio(QStringLiteral("griglia: ") + objectName() + QStringLiteral("DecimaliCurrency ") +
                  QString::number(decimaliCurrency_) + QStringLiteral(" errato"));
    formato_.Formattazione = formattazione_;
    formato_.DataOra = dataOra_;
    model_->setFormato(formato_);
}

bool Grid::VistaEstesaMemo() const {
    return model_->VistaEstesaMemo();
}

void Grid::setVistaEstesaMemo(bool on) {
    model_->setVistaEstesaMemo(on);
    adattaMemo_->setChecked(on);
    voceMemo_->setChecked(on);
    impostaAltezzaRighe();
    allargaVisibili();
}

QString Grid::nomeVisibile() const {
    return objectName();
}

void Grid::messaggio(const QString& testo) const {
    platform::dialogs().message(testo);
}

// ---- loading

void Grid::ChiudeDb() {
    model_->imposta(nullptr, 0);
    if (rs_ && rs_->isOpen())
        rs_->mClose();
    rs_.reset();
    if (db_ && db_->isOpen())
        db_->mClose();
    db_.reset();
}

void Grid::apre(bool ricostruisce) {
    if (!motore_)
        motore_ = std::make_unique<MEngine>();
    if (!db_ || !db_->isOpen())
        db_ = motore_->OpenDatabase(databaseName_);
    // The sort list and the sort come from the fields, known before the rows are read: they are read once, sorted.
    rs_ = db_->OpenRecordSetSorted(recordSource_, parametri_, [this, ricostruisce](mRecordSet& rs) {
        // The rows the window shows first, not a page more, and in the same reading the count of them all.
        rs.setFirstRows(model_->righeAllApertura(), true);
        if (ricostruisce)
            ricostruisceOrdinamento(rs);
        return testoOrdinamento(campiDi(rs));
    });
}

bool Grid::ricordaOrdinamento() const {
    return ricerca_ && !recordSource_.contains(QLatin1String("ricercamovimenti"));
}

void Grid::ricostruisceOrdinamento(mRecordSet& rs) {
    const QString ricordato =
        ricordaOrdinamento()
            ? platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Grid"), recordSource_.left(50))
            : QString();
    inCaricamento_ = true;
    QStringList nomi;
    for (int i = 0; i < rs.mFields().Count(); ++i) {
        const QString nome = rs.mFields().Item(i).Name();
        if (rs.TypeF(nome) == 2)
            continue;
        nomi << nome;
        if (!ricordato.isEmpty() && nome == ricordato)
            campoIngresso_ = nome;
    }
    // Made anew only for other fields: the same source opened again keeps its list and selection as they are. The
    // "Ordinamento" menu takes the same entries when it opens.
    auto* lista = static_cast<QStringListModel*>(comboSort_->model());
    if (lista->stringList() != nomi)
        lista->setStringList(nomi);
    if (campoIngresso_.isEmpty() && rs.mFields().Count() > 0)
        campoIngresso_ = rs.mFields().Item(0).Name();
    const int i = comboSort_->findText(campoIngresso_, Qt::MatchFixedString);
    if (i >= 0)
        comboSort_->setCurrentIndex(i);
    else
        messaggio(QStringLiteral("CampoIngresso ") + campoIngresso_ + QStringLiteral(" errato"));
    inCaricamento_ = false;
}

QString Grid::testoOrdinamento(const QStringList& campi) const {
    if (!ordinamentoAvanzato_.isEmpty())
        // A host's own sort text: its names are quoted when they are fields of the source.
        return griglia::TestoOrdinamento(ordinamentoAvanzato_, campi).value_or(ordinamentoAvanzato_);
    if (comboSort_->currentIndex() < 0)
        return {};
    return corvasto::quoteIdent(comboSort_->currentText()) + (desc_->isChecked() ? QStringLiteral(" DESC") : QString());
}

void Grid::applicaOrdinamentoEConta() {
    rs_->setSort(testoOrdinamento(campiRs()));
    rs_->ReQuery();
    conta();
}

void Grid::conta() {
    if (rs_->Eof()) {
        numeroRecord_ = 0;
        posizione_ = 0;
    } else {
        // Counted by the database: the keys are read only as far as the rows shown.
        numeroRecord_ = rs_->StoredCount();
        posizione_ = 1;
    }
    recordCount_ = numeroRecord_;
}

void Grid::Refresh(bool ReQuery, bool) {
    if (databaseName_.isEmpty() || recordSource_.isEmpty())
        return;
    platform::WaitCursor attesa;
    if (campoIngresso_.isEmpty())
        messaggio(nomeVisibile() + QStringLiteral("\n manca CampoIngresso"));
    // The rows stay as they are, unread, until the record set is shown again: one reset of the view, not two.
    model_->stacca();
    try {
        const bool ricostruisce = comboSort_->count() == 0 || ReQuery;
        if (!rs_ || !rs_->isOpen() || ReQuery) {
            if (rs_ && rs_->isOpen())
                rs_->mClose();
            rs_.reset();
            apre(ricostruisce);
            conta();
        } else {
            if (ricostruisce)
                ricostruisceOrdinamento(*rs_);
            applicaOrdinamentoEConta();
        }
    } catch (...) {
        model_->imposta(nullptr, 0);
        throw;
    }
    model_->setSpunteAttive(check_);
    mostraRighe();
    if (!daCercare_->text().isEmpty()) {
        const QSignalBlocker b(daCercare_);
        daCercare_->clear();
    }
}

QStringList Grid::campiRs() const {
    return rs_ ? campiDi(*rs_) : QStringList();
}

QStringList Grid::campiDi(mRecordSet& rs) {
    QStringList campi;
    for (int i = 0; i < rs.mFields().Count(); ++i)
        campi << rs.mFields().Item(i).Name();
    return campi;
}

// Shows the record set from the window starting at position `prima`, on the current record.
void Grid::mostraRighe(int prima) {
    const QStringList campi = campiRs();
    {
        // The view lays itself out again after the reset anyway: the header's new count of columns need not make
        // it do so a first time now.
        const QSignalBlocker b(gr_->horizontalHeader());
        model_->imposta(rs_.get(), numeroRecord_,
                        griglia::OrdinamentoInverso(testoOrdinamento(campi), campi).value_or(QString()));
    }
    model_->setSpunteAttive(check_);
    ultimaPosizione_ = 0;
    const int colonne = model_->columnCount();
    QHeaderView* h = gr_->horizontalHeader();
    const int minima = MisuraTesto(font()).larghezza(QStringLiteral("XX"));
    MisuraTesto titoli(h->font());
    for (int c = 0; c < colonne; ++c) {
        const QString titolo = model_->headerData(c, Qt::Horizontal).toString();
        const bool nascosta = (c == GridModel::ColonnaSpunta && !check_) || c == GridModel::ColonnaPosizione ||
                              (c >= GridModel::PrimaColonnaCampo && titolo.toUpper() == QLatin1String("NUM"));
        if (gr_->isColumnHidden(c) != nascosta)
            gr_->setColumnHidden(c, nascosta);
        if (!nascosta)
            h->resizeSection(c, std::max(minima, titoli.larghezza(titolo) + 16));
    }
    primaColonna_ = 0;
    gr_->horizontalScrollBar()->setValue(0);
    aggiornaTraccia();
    if (numeroRecord_ == 0) {
        recUnoDi_->clear();
        return;
    }
    if (prima > 1)
        CaricaFinestra(prima);
    VaiAPosizione();
    // The rows on screen are read now, so that they are first painted in columns that fit them.
    allargaVisibili();
}

// The window's rows from the first on screen to the last (partly) on screen; last < first with no rows.
std::pair<int, int> Grid::righeVisibili() const {
    const int n = model_->rowCount();
    if (n == 0)
        return {0, -1};
    const int prima = std::max(0, gr_->rowAt(0));
    const int ultima = gr_->rowAt(gr_->viewport()->height() - 1);
    return {prima, ultima < 0 ? n - 1 : ultima};
}

void Grid::allargaVisibili() {
    const auto [prima, ultima] = righeVisibili();
    allargaColonne(prima, ultima);
}

// Widens the columns to the texts of window rows first..last that are on screen, and gives them their height.
void Grid::allargaColonne(int first, int last) {
    if (model_->rowCount() == 0)
        return;
    // Only rows on screen: rows read for any other reason do not size the columns.
    const auto [primaVisibile, ultimaVisibile] = righeVisibili();
    first = std::max(first, primaVisibile);
    last = std::min(last, ultimaVisibile);
    MisuraTesto misura(gr_->font());
    QHeaderView* h = gr_->horizontalHeader();
    const bool estesa = model_->VistaEstesaMemo();
    const bool era = std::exchange(misurando_, true);
    struct Fine {
        bool& b;
        bool era;
        ~Fine() { b = era; }
    } fine{misurando_, era};
    // The widths the shown fields need, widened row by row; the header is touched once per column that grows.
    struct Colonna {
        int campo;
        int tipo;
        int era;       // the section's width now
        int larghezza; // the width the rows need, at least era
    };
    std::vector<Colonna> colonne;
    for (int campo = 0; campo < model_->campi().size(); ++campo) {
        const int c = GridModel::PrimaColonnaCampo + campo;
        if (!gr_->isColumnHidden(c))
            colonne.push_back({campo, model_->tipo(campo), h->sectionSize(c), h->sectionSize(c)});
    }
    const int altezzaRiga = h->fontMetrics().height() + 6;
    const int predefinita = gr_->verticalHeader()->defaultSectionSize();
    for (int r = first; r <= last; ++r) {
        const int p = model_->posizioneDi(r);
        int righe = 1;
        for (Colonna& col : colonne) {
            const QString t = model_->testo(p, col.campo);
            const bool memo = col.tipo == 1 || col.tipo == 2;
            int larghezza = 0;
            if (memo && estesa && t.contains(QLatin1Char('\n'))) {
                const QStringList linee = t.split(QLatin1Char('\n'));
                righe = std::max(righe, static_cast<int>(linee.size()));
                for (const QString& l : linee) // a line of CR LF ends with the CR, which is not drawn
                    larghezza = std::max(larghezza, misura.larghezza(l.endsWith(QLatin1Char('\r')) ? l.chopped(1) : l));
            } else {
                larghezza = misura.larghezza(memo ? griglia::primaRiga(t) : t);
            }
            col.larghezza = std::max(col.larghezza, larghezza + 12);
        }
        const int altezza = estesa ? std::max(predefinita, righe * altezzaRiga) : predefinita;
        if (gr_->rowHeight(r) != altezza)
            gr_->setRowHeight(r, altezza);
    }
    for (const Colonna& col : colonne)
        if (col.larghezza != col.era)
            h->resizeSection(GridModel::PrimaColonnaCampo + col.campo, col.larghezza);
}

// ---- position

int Grid::posizioneVista() const {
    const QModelIndex i = gr_->currentIndex();
    return i.isValid() ? model_->posizioneDi(i.row()) : -1;
}

// The window holds at least AmpiezzaFinestra + 1 records, and more when the rows on screen would not fill it.
void Grid::misuraFinestra() {
    const int riga = std::max(1, gr_->verticalHeader()->defaultSectionSize());
    const int ampiezza = std::max(AmpiezzaFinestra, gr_->viewport()->height() / riga + 1);
    if (ampiezza == ampiezza_)
        return;
    ampiezza_ = ampiezza;
    model_->setRigheFinestra(ampiezza_ + 1);
    if (numeroRecord_ == 0)
        return;
    const int p = posizione_ - 1;
    CaricaFinestra(model_->rigaDi(p) < 0 ? posizione_ - ampiezza_ : model_->primaRiga() + 1);
    MostraPosizione();
}

// Loads the window from position `inizio` (from 1).
void Grid::CaricaFinestra(int inizio) {
    const bool era = spostando_;
    spostando_ = true;
    model_->caricaFinestra(inizio - 1);
    spostando_ = era;
}

void Grid::SelezionaRiga(int riga) {
    const QModelIndex attuale = gr_->currentIndex();
    if (attuale.isValid() && attuale.row() == riga && gr_->selectionModel()->isRowSelected(riga))
        return;
    int colonna = attuale.isValid() ? attuale.column() : -1;
    if (colonna < 0 || gr_->isColumnHidden(colonna))
        colonna = GridModel::PrimaColonnaCampo;
    const bool era = spostando_;
    spostando_ = true;
    gr_->selectionModel()->setCurrentIndex(model_->index(riga, colonna),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    spostando_ = era;
}

// Brings position p (from 1) into the window and on screen. Moving up past the window's first row makes p its first
// row; any other move out of the window makes p its last row. With `inizio` the window is loaded from there.
void Grid::portaInVista(int p, int inizio) {
    const int primaVisibile = gr_->rowAt(0);
    const int primaCaricata = model_->primaRiga() + 1;
    bool ricaricata = false;
    if (inizio > 0) {
        CaricaFinestra(inizio);
        ricaricata = true;
    } else if (model_->rigaDi(p - 1) < 0) {
        const bool su = ultimaPosizione_ > p;
        CaricaFinestra(su && p < primaCaricata ? p : p - ampiezza_);
        ricaricata = true;
    }
    ultimaPosizione_ = p;
    {
        // Every row of a window loaded again is painted anew: nothing of the old picture is worth moving.
        QWidget* vp = gr_->viewport();
        const bool aggiorna = vp->updatesEnabled();
        if (ricaricata && aggiorna)
            vp->setUpdatesEnabled(false);
        gr_->scrollTo(model_->index(model_->rigaDi(p - 1), std::max(0, gr_->columnAt(0))));
        if (ricaricata && aggiorna)
            vp->setUpdatesEnabled(true);
    }
    if (ricaricata || gr_->rowAt(0) != primaVisibile)
        allargaVisibili();
}

void Grid::aggiornaTraccia() {
    const QSignalBlocker b(vert_);
    vert_->setRange(0, std::max(0, numeroRecord_ - 1));
    const auto [prima, ultima] = righeVisibili();
    vert_->setPageStep(std::max(1, ultima - prima));
    vert_->setValue(std::max(0, posizione_ - 1));
}

void Grid::VaiAPosizione() {
    if (posizione_ > numeroRecord_)
        posizione_ = numeroRecord_;
    if (posizione_ < 1)
        posizione_ = 1;
    MostraPosizione();
}

void Grid::MostraPosizione() {
    if (numeroRecord_ == 0)
        return;
    recUnoDi_->setText(QString::number(posizione_) + QStringLiteral(" di ") + QString::number(numeroRecord_));
    portaInVista(posizione_);
    SelezionaRiga(model_->rigaDi(posizione_ - 1));
    const QSignalBlocker b(vert_);
    vert_->setValue(posizione_ - 1);
}

void Grid::MuoviDi(int passo) {
    const int n = posizione_ + passo;
    if (n > 0 && n <= numeroRecord_) {
        posizione_ = n;
        MostraPosizione();
    }
    gr_->setFocus(Qt::OtherFocusReason);
}

// Moves to position p, taken within the records.
void Grid::muoviA(int p) {
    if (numeroRecord_ == 0)
        return;
    posizione_ = std::clamp(p, 1, numeroRecord_);
    MostraPosizione();
}

// Page Up (-1) and Page Down (+1): by the rows on screen but one.
void Grid::pagina(int verso) {
    const auto [prima, ultima] = righeVisibili();
    muoviA(posizione_ + verso * std::max(1, ultima - prima));
}

void Grid::ScorreColonne(int passo) {
    const int colonne = model_->columnCount();
    primaColonna_ += passo;
    if (primaColonna_ < 0)
        primaColonna_ = 0;
    if (primaColonna_ > colonne - 1)
        primaColonna_ = std::max(0, colonne - 1);
    gr_->horizontalScrollBar()->setValue(gr_->horizontalHeader()->sectionPosition(primaColonna_));
}

void Grid::MostraDettaglioRiga() {
    const int p = posizioneVista();
    if (p < 0 || numeroRecord_ == 0)
        return;
    const int r = model_->rigaDi(p);
    QStringList righe;
    for (int campo = 0; campo < model_->campi().size(); ++campo) {
        const QString t = model_->testo(p, campo);
        const QStringList linee = t.split(QLatin1Char('\n'));
        for (int i = 0; i < linee.size(); ++i) {
            QString l = linee[i];
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            righe << (i == 0 ? model_->campi()[campo] : QString()) + QLatin1Char('\t') + l;
        }
    }
    p1_->setPlainText(righe.join(QLatin1Char('\n')));
    // Six lines high, as wide as the widest line; longer details scroll.
    const int cornice = 2 * p2_->frameWidth() + 2 * p1_->frameWidth();
    const int linea = QFontMetrics(p1_->font()).lineSpacing();
    const int larga = static_cast<int>(p1_->document()->idealWidth()) + p1_->verticalScrollBar()->sizeHint().width();
    p2_->resize(std::min(width(), larga + cornice + 4),
                linea * 6 + static_cast<int>(2 * p1_->document()->documentMargin()) + cornice);
    const QRect riga = gr_->visualRect(model_->index(r, GridModel::PrimaColonnaCampo));
    const QPoint in =
        gr_->viewport()->mapTo(this, QPoint(gr_->columnWidth(GridModel::PrimaColonnaCampo) + 6, riga.top() + 6));
    p2_->move(std::min(in.x(), std::max(0, width() - p2_->width())),
              std::min(in.y(), std::max(0, height() - p2_->height())));
    p2_->raise();
    p2_->show();
}

// ---- choice

void Grid::scelta() {
    if (numeroRecord_ == 0)
        return;
    if (const int p = posizioneVista(); p >= 0)
        posizione_ = p + 1;
    if (check_) {
        model_->InverteSpunta(posizione_ - 1);
        gr_->setFocus(Qt::OtherFocusReason);
        return;
    }
    VaiAPosizione();
    rs_->setAbsolutePosition(posizione_ - 1);
    GeneraTrovato();
}

void Grid::GeneraTrovato() {
    QVariant valore;
    try {
        valore = rs_->mFields().Item(campoRitorno_).Value();
    } catch (const corvasto::DbError& e) {
        messaggio(nomeVisibile() + QStringLiteral("\ncamporitorno=") + campoRitorno_ + QLatin1Char('\n') +
                  e.description() + QLatin1Char('(') + recordSource_ + QLatin1Char(')'));
        return;
    }
    emit Trovato(valore, rs_->AbsolutePosition());
}

void Grid::CheckTrue() {
    if (numeroRecord_ == 0 || !rs_)
        return;
    const std::set<int> spunte = model_->spunte();
    for (int i : spunte) {
        posizione_ = i + 1;
        VaiAPosizione();
        rs_->setAbsolutePosition(i);
        GeneraTrovato();
    }
}

void Grid::DblClickAuto(int Position) {
    if (!rs_)
        return;
    rs_->setAbsolutePosition(Position);
    GeneraTrovato();
}

int Grid::UltPosi() {
    if (!rs_)
        return 0;
    auto copia = rs_->Clone();
    struct Chiude {
        mRecordSet& rs;
        ~Chiude() { rs.mClose(); }
    } chiude{*copia};
    copia->setSort(corvasto::quoteIdent(QStringLiteral("Posi")) + QStringLiteral(" DESC"));
    copia->ReQuery();
    return copia->Eof() ? 0 : copia->value(QStringLiteral("Posi")).toInt();
}

// ---- search, filter, sort

void Grid::Cerca() {
    if (!rs_ || numeroRecord_ == 0 || comboSort_->currentIndex() < 0)
        return;
    const QString campo = comboSort_->currentText();
    const int k = rs_->TypeF(campo);
    const auto v = griglia::ValoreRicerca(daCercare_->text(), k);
    if (!v) {
        messaggio(QStringLiteral("griglia: ") + objectName() + QStringLiteral("Tipo campo ") + QString::number(k) +
                  QStringLiteral(" non previsto (funz.cerca)"));
        messaggio(QStringLiteral("tipo non previsto su creawhere"));
        return;
    }
    const bool discendente = desc_->isChecked() && ordinamentoAvanzato_.isEmpty();
    std::optional<int> trovata;
    const int indice = model_->campi().indexOf(campo);
    int ancorata = -2;
    if (ordinamentoAvanzato_.isEmpty() && indice >= 0 && rs_->Reached() < numeroRecord_) {
        // The rows are in the order of the searched field and the record set has not read their keys: the
        // database counts the rows from the first meeting the condition on, and the grid shows them (and those
        // before) through copies of the record set holding only them.
        // Nulls come first ascending and last descending: they meet neither condition, and the rows counted are
        // those at the other end, so that SQLite counts a range of an index.
        const auto da = griglia::CreaWhere(campo, discendente ? QStringLiteral("<") : QStringLiteral(">="), *v);
        const auto prima = griglia::CreaWhere(campo, discendente ? QStringLiteral(">=") : QStringLiteral("<"), *v);
        ancorata = model_->ancora(da, prima, discendente);
        // Descending, the record shown is the one before the first meeting the condition.
        if (ancorata >= 0)
            model_->allineaPagine(discendente ? ancorata - 1 : ancorata);
        if (ancorata >= 0 && !model_->valore(ancorata, indice).isNull())
            trovata = ancorata;
    }
    if (ancorata != -2) {
        // found (or not) by the count
    } else if (ordinamentoAvanzato_.isEmpty() && indice >= 0) {
        // The rows are in the order of the searched field: halving finds the first that meets the condition,
        // reading a few rows instead of every row before it.
        trovata = griglia::primaPosizione(numeroRecord_, *v, k, discendente, [&](int i) {
            rs_->setAbsolutePosition(i);
            return rs_->mFields().Item(indice).Value();
        });
    } else {
        const auto cond = griglia::CreaWhere(campo, discendente ? QStringLiteral("<") : QStringLiteral(">="), *v);
        if (!rs_->FindFirst(cond.sql, false, false, cond.params))
            trovata = rs_->AbsolutePosition();
    }
    int p;
    if (discendente)
        p = trovata ? *trovata : 0;
    else
        p = trovata ? *trovata + 1 : numeroRecord_;
    // The record found leads the window, the records after it below it.
    posizione_ = std::clamp(p, 1, numeroRecord_);
    portaInVista(posizione_, posizione_);
    MostraPosizione();
}

void Grid::filtra() {
    if (!rs_)
        return;
    QStringList campi;
    if (tuttiCampi_->isChecked()) {
        for (int i = 0; i < rs_->mFields().Count(); ++i)
            campi << rs_->mFields().Item(i).Name();
    } else if (comboSort_->currentIndex() >= 0) {
        campi << comboSort_->currentText();
    }
    if (campi.isEmpty())
        return;
    const auto cond = griglia::CondizioneFiltro(campi, text2_->text());
    rs_->setFilter(cond.sql, cond.params);
    Refresh(false);
}

void Grid::sceltaOrdinamento() {
    if (inCaricamento_ || !rs_)
        return;
    if (!text2_->text().isEmpty()) {
        if (platform::dialogs().message(QStringLiteral("Rimuovo filtro"), {}, platform::Buttons::YesNo,
                                        platform::Icon::Question, 1) == platform::Answer::Yes) {
            text2_->clear();
            rs_->setFilter({});
        }
    }
    if (ricordaOrdinamento())
        platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Grid"), recordSource_.left(50),
                                 comboSort_->currentText());
    Refresh(false);
}

void Grid::SettaText1DaRt(const QVariant& Valore) {
    if (campoRitorno_.compare(campoIngresso_, Qt::CaseInsensitive) == 0)
        daCercare_->setText(Valore.toString());
}

void Grid::SettaText2(const QVariant& Valore) {
    text2_->setText(Valore.toString());
    filtra();
}

void Grid::SortAvanzato(const QString& sq) {
    ordinamentoAvanzato_ = sq;
    Refresh(false);
}

void Grid::SettaText1(const QVariant& Valore) {
    int indice = -1;
    for (int i = 0; i < model_->campi().size(); ++i)
        if (model_->campi()[i].compare(campoIngresso_, Qt::CaseInsensitive) == 0)
            indice = i;
    if (!rs_ || indice < 0 || comboSort_->currentText().compare(campoIngresso_, Qt::CaseInsensitive) != 0) {
        Refresh(true);
        return;
    }
    const QString cercato = Valore.toString();
    int trovata = -1;
    const auto [prima, ultima] = righeVisibili();
    for (int r = prima; r <= ultima; ++r)
        if (model_->testo(model_->posizioneDi(r), indice) == cercato) {
            trovata = model_->posizioneDi(r);
            break;
        }
    if (trovata < 0) {
        Refresh(true);
        daCercare_->setText(cercato);
        return;
    }
    const int numeroPrima = numeroRecord_;
    const int finestra = model_->primaRiga() + 1;
    model_->imposta(nullptr, 0);
    applicaOrdinamentoEConta();
    if (numeroRecord_ == 0 || numeroRecord_ != numeroPrima) {
        Refresh(true);
        return;
    }
    // The same window, the record in its row.
    posizione_ = trovata + 1;
    mostraRighe(finestra);
}

// ---- print

void Grid::Stampa(const QString& Titolo, const QString& Maschera) {
    if (!rs_ || !rs_->isOpen())
        return;
    const QString titolo = Titolo.isEmpty() ? window()->windowTitle() : Titolo;
    Mpu job;
    job.setSaltoPagina(false);
    if (!job.ConfermaStampa(false, nullptr, false, false, false))
        return;
    platform::WaitCursor attesa;
    job.LpFont(17);
    job.Apri();
    job.MPUVP(QString(130, QLatin1Char('=')));
    job.ValoreCampo(1, QStringLiteral("stampa griglia"));
    job.ValoreCampo(2, titolo);
    job.MPUVP(QLatin1Char(' ') + QString(18, QLatin1Char('$')) + QLatin1Char(' ') + QString(79, QLatin1Char('$')));
    job.MPUVP(QString(130, QLatin1Char('-')));

    // The printed columns: those of the fields shown, at most as many as a picture holds.
    struct Colonna {
        int campo;
        int tipo;
    };
    std::vector<Colonna> colonne;
    std::vector<griglia::ColonnaStampa> misure;
    const int x = std::max(1, QFontMetrics(gr_->font()).horizontalAdvance(QLatin1Char('X')));
    for (int campo = 0; campo < model_->campi().size() && colonne.size() < 49; ++campo) {
        const QString intestazione = model_->campi()[campo];
        if (intestazione.isEmpty())
            continue;
        const int c = GridModel::PrimaColonnaCampo + campo;
        const int larghezza = gr_->isColumnHidden(c) ? 1 : gr_->columnWidth(c) / x + 1;
        colonne.push_back({campo, model_->tipo(campo)});
        misure.push_back({intestazione, model_->tipo(campo), larghezza});
    }
    QString maschera = Maschera;
    QString intestazioni;
    if (maschera.isEmpty()) {
        const auto m = griglia::MaschereStampa(misure);
        maschera = m.valori;
        intestazioni = m.intestazioni;
        for (size_t n = 0; n < misure.size(); ++n)
            job.ValoreCampo(static_cast<int>(n) + 1, misure[n].intestazione);
    }
    job.MPUVP(intestazioni);
    const int era = rs_->AbsolutePosition();
    for (int p = 0; p < numeroRecord_; ++p) {
        rs_->setAbsolutePosition(p);
        for (size_t n = 0; n < colonne.size(); ++n)
            job.ValoreCampo(static_cast<int>(n) + 1,
                            griglia::ValoreStampa(rs_->mFields().Item(colonne[n].campo).Value(), colonne[n].tipo));
        job.MPUVP(maschera);
    }
    if (era >= 0)
        rs_->setAbsolutePosition(era);
    job.MPUVP(QString(130, QLatin1Char('=')));
    job.EndDoc();
}

// ---- keys and mouse

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        p2_->hide();
        if (watched == text2_) {
            if (invio(k)) {
                daUtente([this] { filtra(); });
                return true;
            }
            return false;
        }
        if (invio(k)) {
            daUtente([this] { scelta(); });
            return true;
        }
        if (watched == gr_) {
            const bool ctrl = k->modifiers() & Qt::ControlModifier;
            switch (k->key()) {
            case Qt::Key_Up:
                MuoviDi(-1);
                return true;
            case Qt::Key_Down:
                MuoviDi(+1);
                return true;
            case Qt::Key_PageUp:
                pagina(-1);
                return true;
            case Qt::Key_PageDown:
                pagina(+1);
                return true;
            case Qt::Key_Home:
            case Qt::Key_End:
                if (!ctrl)
                    break;
                muoviA(k->key() == Qt::Key_Home ? 1 : numeroRecord_);
                return true;
            case Qt::Key_Left:
                ScorreColonne(-1);
                return true;
            case Qt::Key_Right:
                ScorreColonne(+1);
                return true;
            case Qt::Key_Space:
                if (check_ && !ricerca_) {
                    daUtente([this] { scelta(); });
                    return true;
                }
                break;
            default:
                break;
            }
            // Typing on the rows types into the search text. The view's own type-ahead would read every row.
            const bool carattere = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                                   !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (carattere) {
                if (ricerca_) {
                    daCercare_->setFocus(Qt::OtherFocusReason);
                    daCercare_->insert(k->text());
                }
                return true;
            }
            return false;
        }
        if (watched == daCercare_ && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
                                      k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)) {
            // The search text hands the moves to the rows, so that the user goes on from what was found.
            QKeyEvent copia(k->type(), k->key(), k->modifiers());
            QApplication::sendEvent(gr_, &copia);
            return true;
        }
        return false;
    }
    if (watched == gr_->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            misuraFinestra();
            aggiornaTraccia();
            break;
        case QEvent::Wheel: {
            // The wheel moves the current record, a notch as many records as the system's wheel lines; a sideways
            // turn scrolls the columns as the view does.
            const QPoint giro = static_cast<QWheelEvent*>(event)->angleDelta();
            if (giro.y() == 0)
                break;
            rotella_ += giro.y();
            const int scatti = rotella_ / QWheelEvent::DefaultDeltasPerStep;
            rotella_ -= scatti * QWheelEvent::DefaultDeltasPerStep;
            if (scatti != 0)
                muoviA(posizione_ - scatti * QApplication::wheelScrollLines());
            return true;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                p2_->hide();
                timer1_->start(tempiGriglia().dettaglioMs);
            }
            break;
        case QEvent::MouseButtonRelease:
            timer1_->stop();
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                const QModelIndex i = gr_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                if (i.isValid())
                    gr_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
                daUtente([this] { scelta(); });
                return true;
            }
            break;
        case QEvent::ContextMenu:
            menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            break;
        }
    }
    return false;
}
