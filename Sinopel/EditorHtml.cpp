/*
 * Extends QTextEdit with numbered editing commands, HTML loading and pasting, and its own reading
 * of images and other resources. ExecCommand asks QueryStatus whether a command is available, then
 * changes the text through a cursor, leaving lists, indents and tables to helpers. HTML that is
 * set or pasted passes through togliCollegamenti once it is in the document, so links with a
 * scheme off the list become plain text. Pictures are inserted only as file URLs, which
 * loadResource later resolves and reads through the platform functions.
 */
#include "EditorHtml.h"

#include "platform/Dialogs.h"
#include "platform/RegularFile.h"

#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QUrl>
#include <utility>
#include <vector>

namespace sinopel {

namespace {

// "name=value" pairs of an attribute text; values may be quoted.
QMap<QString, QString> attributi(const QString& testo) {
    // Groups 2, 3 and 4 hold a double-quoted, single-quoted or bare value; at most one of them is
    // filled, which is why they are tried in turn below.
    static const QRegularExpression re(QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"']+)))re"));
    QMap<QString, QString> out;
    auto it = re.globalMatch(testo);
    while (it.hasNext()) {
        const auto m = it.next();
        QString v = m.captured(2);
        if (v.isEmpty())
            v = m.captured(3);
        if (v.isEmpty())
            v = m.captured(4);
        out.insert(m.captured(1).toLower(), v);
    }
    return out;
}

// "50%" gives a percentage of 50 and "200" a fixed 200 pixels; other text gives a default
// QTextLength, which sets no constraint.
QTextLength lunghezza(const QString& v) {
    if (v.endsWith(u'%'))
        return QTextLength(QTextLength::PercentageLength, v.chopped(1).toDouble());
    bool ok = false;
    const double px = v.toDouble(&ok);
    return ok ? QTextLength(QTextLength::FixedLength, px) : QTextLength();
}

Qt::Alignment allineamento(const QString& v) {
    const QString a = v.toLower();
    if (a == u"center")
        return Qt::AlignHCenter;
    if (a == u"right")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

EditorHtml::EditorHtml(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(true);
}

// Maps the HTML font sizes 1 to 7 to points: 3 gives 12. Values outside are clamped, so 0 (also
// what a non-numeric argument turns into) gives 8 and 9 gives 36.
int EditorHtml::puntiDaDimensione(int dimensione) {
    static const int punti[] = {8, 10, 12, 14, 18, 24, 36};
    return punti[qBound(1, dimensione, 7) - 1];
}

bool EditorHtml::collegamentoAmmesso(const QString& indirizzo) {
    const QUrl url(indirizzo.trimmed());
    if (url.scheme().isEmpty())
        return true; // a place in the document, or a path relative to it
    // A list of what is allowed: a scheme not named here, such as "javascript", is refused. The
    // comparison ignores case.
    static const QStringList ammessi = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                        QStringLiteral("ftp")};
    return url.isValid() && ammessi.contains(url.scheme().toLower());
}

// Turns the refused links into ordinary text, keeping their words, and returns whether there were
// any.
bool EditorHtml::togliCollegamenti(QTextDocument& documento) {
    // Gathered first: changing a format merges and splits the fragments being walked.
    std::vector<std::pair<int, int>> tratti;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isAnchor() && !collegamentoAmmesso(f.charFormat().anchorHref()))
                tratti.emplace_back(f.position(), f.length());
        }
    // Changing a format neither adds nor removes characters, so the gathered positions stay valid
    // through the whole loop.
    for (const auto& [inizio, lunghezza] : tratti) {
        QTextCursor c(&documento);
        c.setPosition(inizio);
        c.setPosition(inizio + lunghezza, QTextCursor::KeepAnchor);
        // The whole format is read, stripped and set back, because merging can add or change
        // properties but cannot remove them. A fragment has a single format, so the one read at
        // its end holds for all of it.
        QTextCharFormat testo = c.charFormat();
        testo.setAnchor(false);
        testo.clearProperty(QTextFormat::AnchorHref);
        testo.clearProperty(QTextFormat::AnchorName);
        c.setCharFormat(testo);
    }
    return !tratti.empty();
}

// The text makes a round trip through a QTextDocument, so the result is Qt's own rewriting of the
// HTML even when no link was removed.
QString EditorHtml::htmlPulito(const QString& html) {
    QTextDocument documento;
    documento.setHtml(html);
    togliCollegamenti(documento);
    return documento.toHtml();
}

QString EditorHtml::DocumentHTML() const {
    return toHtml();
}

void EditorHtml::insertFromMimeData(const QMimeData* source) {
    // The content is inserted first and the whole document checked afterwards, so pasted and
    // dropped links follow the same rule as loaded ones.
    QTextEdit::insertFromMimeData(source);
    togliCollegamenti(*document());
}

QVariant EditorHtml::loadResource(int type, const QUrl& name) {
    // "foto.png" is resolved against the document's base address if it has one. Names that end up
    // local or without a scheme are read here; other schemes are left to QTextEdit.
    QUrl url = name;
    if (url.isRelative() && !document()->baseUrl().isEmpty())
        url = document()->baseUrl().resolved(name);
    if (!url.isLocalFile() && !url.scheme().isEmpty())
        return QTextEdit::loadResource(type, name);
    const QString file = url.isLocalFile() ? url.toLocalFile() : url.path();
    // Never an empty variant: the text document would then open the file itself.
    if (type == QTextDocument::ImageResource) {
        platform::FileRead letto;
        const QImage immagine = platform::readPicture(file, &letto);
        if (letto.refused)
            platform::tellRefusal(letto.error);
        // A variant holding a null QImage is still a valid variant, so a picture that could not be
        // read ends the search here.
        return QVariant(immagine);
    }
    const platform::FileRead letto = platform::readFile(file, platform::cap::Text);
    if (letto.refused)
        platform::tellRefusal(letto.error);
    return QVariant(letto.bytes);
}

void EditorHtml::setDocumentHTML(const QString& html) {
    setHtml(html);
    togliCollegamenti(*document());
    // The text document loads at once; completion is reported from the event loop, as a loader would.
    QTimer::singleShot(0, this, &EditorHtml::DocumentComplete);
}

int EditorHtml::QueryStatus(int comando) const {
    const QTextCursor c = textCursor();
    QTextTable* t = c.currentTable();
    switch (comando) {
    case InserisciRiga:
    case InserisciColonna:
    case EliminaRighe:
    case EliminaColonne:
        return t ? Abilitato : Disabilitato;
    case UnisciCelle:
        // Merging needs a selection that spans cells; a caret or a selection inside one cell is
        // not enough.
        return t && c.hasComplexSelection() ? Abilitato : Disabilitato;
    case DividiCella: {
        if (!t)
            return Disabilitato;
        // Only a cell covering more than one row or column can be divided.
        const QTextTableCell cell = t->cellAt(c);
        return cell.rowSpan() > 1 || cell.columnSpan() > 1 ? Abilitato : Disabilitato;
    }
    case Grassetto:
    case Corsivo:
    case Sottolineato:
    case ColoreTesto:
    case NomeCarattere:
    case DimensioneCarattere:
    case ElencoNumerato:
    case ElencoPuntato:
    case AumentaRientro:
    case RiduciRientro:
    case AllineaSinistra:
    case Centra:
    case AllineaDestra:
    case InserisciTabella:
    case InserisciImmagine:
    case InserisciCollegamento:
    case SelezionaTutto:
        // In a read-only document these commands are off, except selecting everything, which
        // changes nothing.
        return isReadOnly() && comando != SelezionaTutto ? Disabilitato : Abilitato;
    default:
        return NonSupportato;
    }
}

// Character formats only fill `f` and break out of the switch to be applied together at the end;
// the other commands do their work and return inside their case. False means that nothing was
// changed.
bool EditorHtml::ExecCommand(int comando, int opzione, const QVariant& argomento) {
    if (QueryStatus(comando) <= 2)
        return false;
    QTextCursor c = textCursor();
    QTextCharFormat f;
    switch (comando) {
    case Grassetto:
        // `f` carries just the property being changed, so the merge keeps the rest. The toggle
        // looks at the format at the cursor: a selection of mixed weights becomes uniform, not
        // inverted piece by piece.
        f.setFontWeight(c.charFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Corsivo:
        f.setFontItalic(!c.charFormat().fontItalic());
        break;
    case Sottolineato:
        f.setFontUnderline(!c.charFormat().fontUnderline());
        break;
    case ColoreTesto: {
        const QColor colore(argomento.toString());
        if (!colore.isValid())
            return false;
        f.setForeground(colore);
        break;
    }
    case NomeCarattere:
        if (argomento.toString().isEmpty())
            return false;
        f.setFontFamilies({argomento.toString()});
        break;
    case DimensioneCarattere:
        f.setFontPointSize(puntiDaDimensione(argomento.toInt()));
        break;
    case ElencoNumerato:
        elenco(QTextListFormat::ListDecimal);
        return true;
    case ElencoPuntato:
        elenco(QTextListFormat::ListDisc);
        return true;
    case AumentaRientro:
        cambiaRientro(1);
        return true;
    case RiduciRientro:
        cambiaRientro(-1);
        return true;
    case AllineaSinistra:
        // Without AlignAbsolute, Qt takes left as the leading side and would mirror it in
        // right-to-left paragraphs.
        setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        return true;
    case Centra:
        setAlignment(Qt::AlignHCenter);
        return true;
    case AllineaDestra:
        setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        return true;
    case SelezionaTutto:
        selectAll();
        return true;
    case InserisciTabella:
        // An argument that is no ParametriTabella gives a table with the structure's default
        // values.
        inserisciTabella(argomento.canConvert<ParametriTabella>() ? argomento.value<ParametriTabella>()
                                                                  : ParametriTabella{});
        return true;
    case InserisciImmagine: {
        QString file = argomento.toString();
        // The dialog opens only with the default option and no path given; with another option an
        // empty path makes the command fail.
        if (opzione == OpzionePredefinita && file.isEmpty()) {
            const auto scelto = platform::dialogs().openFile(
                {QStringLiteral("Inserisci immagine"),
                 {},
                 {},
                 QStringLiteral("Immagini (*.png *.jpg *.jpeg *.gif *.bmp);;Tutti i file (*)")});
            if (!scelto)
                return false;
            file = *scelto;
        }
        if (file.isEmpty())
            return false;
        QTextImageFormat img;
        // Written as a file URL so that loadResource recognises the name as local, whatever the
        // document's base address.
        img.setName(QUrl::fromLocalFile(file).toString());
        c.insertImage(img);
        return true;
    }
    case InserisciCollegamento: {
        QString indirizzo = argomento.toString();
        if (opzione == OpzionePredefinita && indirizzo.isEmpty()) {
            const auto scritto = platform::dialogs().input(QStringLiteral("Indirizzo del collegamento:"),
                                                           QStringLiteral("Collegamento"), QStringLiteral("https://"));
            if (!scritto)
                return false;
            indirizzo = scritto->trimmed();
        }
        const QUrl url(indirizzo);
        // Stricter than collegamentoAmmesso alone: a scheme is required, so "pagina.html" is
        // refused here although it is kept in loaded HTML.
        if (!url.isValid() || url.scheme().isEmpty() || !collegamentoAmmesso(indirizzo))
            return false;
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(url.toString());
        link.setFontUnderline(true);
        link.setForeground(QColor(Qt::blue));
        // Selected text keeps its words and becomes the link; with no selection the address itself
        // is written as the link's text.
        if (c.hasSelection())
            c.mergeCharFormat(link);
        else
            c.insertText(indirizzo, link);
        return true;
    }
    default:
        return comandoTabella(comando);
    }
    c.mergeCharFormat(f);
    // Acts on the editor's own cursor, so that with nothing selected the text typed next takes the
    // new format.
    mergeCurrentCharFormat(f);
    return true;
}

void EditorHtml::elenco(int stile) {
    QTextCursor c = textCursor();
    // The edit block makes the whole change a single undo step.
    c.beginEditBlock();
    // Only a list of the same style is undone; from a list of the other style, or from plain
    // paragraphs, a new list is made.
    if (QTextList* l = c.currentList(); l && l->format().style() == stile) {
        // The same command again takes the paragraphs out of the list.
        const QTextBlock primo = c.document()->findBlock(c.selectionStart());
        const QTextBlock ultimo = c.document()->findBlock(c.selectionEnd());
        for (QTextBlock b = primo; b.isValid(); b = b.next()) {
            if (QTextList* bl = b.textList())
                bl->remove(b);
            QTextCursor bc(b);
            // Read after the removal: a format taken earlier would still refer to the list. Qt
            // passes the list's indent on to the paragraph it releases, so the indent is set to 0
            // to bring it back to the margin.
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
            // The paragraph where the selection ends is included, then the walk stops; otherwise
            // it would go on to the end of the document.
            if (b == ultimo)
                break;
        }
    } else {
        QTextListFormat lf;
        lf.setStyle(static_cast<QTextListFormat::Style>(stile));
        lf.setIndent(c.blockFormat().indent() + 1);
        c.createList(lf);
    }
    c.endEditBlock();
}

void EditorHtml::cambiaRientro(int passo) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (QTextList* l = c.currentList()) {
        QTextListFormat lf = l->format();
        // A list stays at 1 or more, a plain paragraph at 0 or more. The list's format belongs to
        // all its items, so they move together even when the cursor is in just one.
        lf.setIndent(qMax(1, lf.indent() + passo));
        l->setFormat(lf);
    } else {
        QTextBlockFormat bf = c.blockFormat();
        bf.setIndent(qMax(0, bf.indent() + passo));
        c.setBlockFormat(bf);
    }
    c.endEditBlock();
}

void EditorHtml::inserisciTabella(const ParametriTabella& p) {
    QTextCursor c = textCursor();
    const auto ta = attributi(p.TableAttrs);
    const auto ca = attributi(p.CellAttrs);
    QTextTableFormat tf;
    // Attributes not given fall back to a border of 1, a padding of 2 and no spacing; width,
    // background and alignment are set only when present.
    tf.setBorder(ta.value(QStringLiteral("border"), QStringLiteral("1")).toDouble());
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellPadding(ta.value(QStringLiteral("cellpadding"), QStringLiteral("2")).toDouble());
    tf.setCellSpacing(ta.value(QStringLiteral("cellspacing"), QStringLiteral("0")).toDouble());
    if (ta.contains(QStringLiteral("width")))
        tf.setWidth(lunghezza(ta.value(QStringLiteral("width"))));
    if (ta.contains(QStringLiteral("bgcolor")))
        tf.setBackground(QColor(ta.value(QStringLiteral("bgcolor"))));
    if (ta.contains(QStringLiteral("align")))
        tf.setAlignment(allineamento(ta.value(QStringLiteral("align"))));

    c.beginEditBlock();
    if (!p.Caption.isEmpty()) {
        // The text document has no table caption: a centred paragraph above the table stands for it.
        if (c.block().length() > 1)
            c.insertBlock();
        QTextBlockFormat centrato;
        centrato.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(centrato);
        c.insertText(p.Caption);
        c.insertBlock();
        // The new paragraph inherits the centring of the caption, so its format is reset before
        // the table is inserted.
        c.setBlockFormat(QTextBlockFormat());
    }
    // Zero or negative counts give one row or column, so cell (0, 0) exists for the cursor below.
    QTextTable* t = c.insertTable(qMax(1, p.NumRows), qMax(1, p.NumCols), tf);
    if (ca.contains(QStringLiteral("bgcolor")) || ca.contains(QStringLiteral("valign"))) {
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                QTextTableCell cell = t->cellAt(r, k);
                // format() returns a copy, so it is changed and then handed back with setFormat.
                // An unknown "valign" leaves the vertical alignment as it was.
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                if (ca.contains(QStringLiteral("bgcolor")))
                    cf.setBackground(QColor(ca.value(QStringLiteral("bgcolor"))));
                const QString v = ca.value(QStringLiteral("valign")).toLower();
                if (v == u"top")
                    cf.setVerticalAlignment(QTextCharFormat::AlignTop);
                else if (v == u"bottom")
                    cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
                else if (v == u"middle")
                    cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                cell.setFormat(cf);
            }
    }
    c.endEditBlock();
    setTextCursor(t->cellAt(0, 0).firstCursorPosition());
}

// Works out the area of cells concerned, either the selected cells or the current cell with its
// spans, and applies the command to it. Returns false outside a table.
bool EditorHtml::comandoTabella(int comando) {
    QTextCursor c = textCursor();
    QTextTable* t = c.currentTable();
    if (!t)
        return false;
    int riga0 = 0, righe = 0, col0 = 0, colonne = 0;
    if (c.hasComplexSelection()) {
        c.selectedTableCells(&riga0, &righe, &col0, &colonne);
    } else {
        const QTextTableCell cell = t->cellAt(c);
        riga0 = cell.row();
        col0 = cell.column();
        righe = cell.rowSpan();
        colonne = cell.columnSpan();
    }
    switch (comando) {
    case InserisciRiga:
        // Inserts below the area: a cell at row 1 spanning 2 rows puts the new row at index 3.
        // Columns are likewise added to the right, at `col0 + colonne`.
        t->insertRows(riga0 + righe, 1);
        return true;
    case InserisciColonna:
        t->insertColumns(col0 + colonne, 1);
        return true;
    case EliminaRighe:
        if (righe >= t->rows())
            t->removeRows(0, t->rows()); // the table goes with its last row
        else
            t->removeRows(riga0, righe);
        return true;
    case EliminaColonne:
        // As with rows, an area as wide as the table takes the whole table away.
        if (colonne >= t->columns())
            t->removeColumns(0, t->columns());
        else
            t->removeColumns(col0, colonne);
        return true;
    case UnisciCelle:
        t->mergeCells(c);
        return true;
    case DividiCella:
        // 1 and 1 are the rows and columns the cell keeps, so a cell merged from 2 by 2 becomes
        // four cells again.
        t->splitCell(riga0, col0, 1, 1);
        return true;
    default:
        return false;
    }
}

} // namespace sinopel
