// The editing commands of the tab editor: character formats, alignment,
// lists, pictures, tables, hyperlinks, the context menu and printing.

#include "unicodekaeditor.h"

#include "documentsave.h"
#include "highlighter.h"
#include "suggestions.h"
#include "utils.h"

#include <QAction>
#include <QColorDialog>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

void UnicodeKaEditor::mergeFormatOnWordOrSelection(const QTextCharFormat &format)
{
    // textCursor() hands back a copy, so selecting the word on it changes what the format reaches
    // without moving the selection the user sees.
    QTextCursor tc = textCursor();
    // With no selection the word under the cursor gets the format; between two spaces that
    // selection is empty and only the typing format below changes.
    if (!tc.hasSelection())
        tc.select(QTextCursor::WordUnderCursor);
    tc.mergeCharFormat(format);
    // Merging into the editor's own cursor format as well makes the next typed characters carry
    // the format too, even when nothing was selected.
    mergeCurrentCharFormat(format);
}

void UnicodeKaEditor::slotTextBold(bool on)
{
    QTextCharFormat format;
    // Bold off is the normal weight: a weight below the scale would make the
    // text thin.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(format);
}

void UnicodeKaEditor::slotTextItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeFormatOnWordOrSelection(format);
}

void UnicodeKaEditor::slotTextUnderline(bool on)
{
    QTextCharFormat format;
    format.setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeFormatOnWordOrSelection(format);
}

void UnicodeKaEditor::slotTextFontFamily(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList { family });
    mergeFormatOnWordOrSelection(format);
    // The family is kept in m_fontName whether or not any text took it.
    m_fontName = family;
}

void UnicodeKaEditor::slotTextSize(const QString &text)
{
    bool ok = false;
    const float size = text.toFloat(&ok);
    // Written as !(size > 0) so that zero, negative sizes and a parsed NaN (for which every
    // comparison is false) all leave the text as it is.
    if (!ok || !(size > 0))
        return;
    QTextCharFormat format;
    format.setFontPointSize(double(size));
    mergeFormatOnWordOrSelection(format);
}

void UnicodeKaEditor::slotTextColor()
{
    // The dialog starts at the current text colour; a cancelled dialog returns an invalid colour
    // and nothing changes.
    const QColor color = QColorDialog::getColor(textColor(), this);
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    mergeFormatOnWordOrSelection(format);
}

void UnicodeKaEditor::slotBackgroundColor()
{
    // Unlike the text colour, the background dialog always starts at white rather than the current
    // background.
    const QColor color = QColorDialog::getColor(Qt::white, this);
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setBackground(QBrush(color));
    mergeFormatOnWordOrSelection(format);
}

void UnicodeKaEditor::slotTextAlign(Qt::Alignment alignment)
{
    // The first matching bit wins, in the order left, centre, right, justify; a value with none of
    // them changes nothing. Left and right are made absolute so that they keep their side in
    // right-to-left text.
    if (alignment & Qt::AlignLeft)
        setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (alignment & Qt::AlignHCenter)
        setAlignment(Qt::AlignHCenter);
    else if (alignment & Qt::AlignRight)
        setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (alignment & Qt::AlignJustify)
        setAlignment(Qt::AlignJustify);
}

void UnicodeKaEditor::slotTextStyle(int styleIndex)
{
    // List styles are negative numbers, so an index of either sign picks the same style: 4 and -4
    // both become -4, the decimal style.
    const int style = -qAbs(styleIndex);
    QTextCursor tc = textCursor();
    // The block and list changes form one undo step, closed at the end of the method.
    tc.beginEditBlock();
    QTextBlockFormat blockFormat = tc.blockFormat();
    QTextListFormat listFormat;
    if (QTextList *list = tc.currentList()) {
        listFormat = list->format();
        // Inside a list the existing list format is reused, and only style 0 takes the block's
        // indent.
        if (style == 0)
            listFormat.setIndent(blockFormat.indent());
    } else {
        // Outside a list the paragraph's own indent moves into the list one level deeper and is
        // cleared on the block, so it is not indented twice: block indent 1 becomes list indent 2
        // and block indent 0.
        listFormat.setIndent(blockFormat.indent() + 1);
        blockFormat.setIndent(0);
        tc.setBlockFormat(blockFormat);
    }
    listFormat.setStyle(QTextListFormat::Style(style));
    // createList always starts a new list whose first item is the current paragraph, also when the
    // cursor was already in a list.
    tc.createList(listFormat);
    tc.endEditBlock();
    // The edited copy is handed back so that the editor's cursor reflects the new list.
    setTextCursor(tc);
}

void UnicodeKaEditor::slotInsertPicture()
{
    const QString file = QFileDialog::getOpenFileName(this, Utils::appName(), QDir::homePath(),
                                                      tr("Images (*.png *.xpm *.jpg);;All (*.*)"));
    if (file.isEmpty())
        return;
    // QImage loads the file at once; an unreadable or unsupported file gives a null image and the
    // message below.
    const QImage image(file);
    if (image.isNull()) {
        QMessageBox::information(this, Utils::appName(), tr("Invalid image"), QMessageBox::Ok);
        return;
    }
    // The file path becomes the image's name in the document, so the picture is referred to by
    // that path.
    textCursor().insertImage(image, file);
}

void UnicodeKaEditor::slotInsertTable()
{
    int rows = 2;
    int columns = 2;
    // The callback gets 2 by 2 as the starting size; with no callback, a refusal, or fewer than
    // one row or column, nothing is inserted.
    if (!askTableSize || !askTableSize(&rows, &columns) || rows < 1 || columns < 1)
        return;
    QTextTableFormat format;
    format.setCellPadding(6);
    // As wide as the page, in columns of equal shares of it: left to their
    // contents, the empty columns would be laid out a few pixels wide, and
    // the table would look otherwise once saved and opened again.
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Every column gets the same share: with 3 columns each is 33.33 percent of the table width.
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    QTextCursor tc = textCursor();
    // insertTable leaves the cursor at the start of the first cell, and setting it back puts the
    // editor there for typing.
    tc.insertTable(rows, columns, format);
    setTextCursor(tc);
}

bool UnicodeKaEditor::askCount(const QString &label, int initial, int minimum, int maximum,
                               int *value)
{
    bool ok = false;
    // getInt keeps the number between minimum and maximum in steps of 1; on Cancel the method
    // returns false and *value keeps what the caller put there.
    const int n =
        QInputDialog::getInt(this, Utils::appName(), label, initial, minimum, maximum, 1, &ok);
    if (!ok)
        return false;
    *value = n;
    return true;
}

void UnicodeKaEditor::slotAppendRow()
{
    // currentTable() is null outside a table, and then no dialog is shown at all.
    QTextTable *table = textCursor().currentTable();
    int n = 0;
    if (table && askCount(tr("Enter number of rows:"), 1, 1, 999, &n))
        table->appendRows(n);
}

void UnicodeKaEditor::slotAppendColumn()
{
    QTextTable *table = textCursor().currentTable();
    int n = 0;
    if (table && askCount(tr("Enter number of columns:"), 1, 1, 999, &n))
        table->appendColumns(n);
}

void UnicodeKaEditor::slotInsertRow()
{
    QTextTable *table = textCursor().currentTable();
    int n = 0;
    // New rows go below the cursor's row: with the cursor in row 0 and n = 2, the new rows are 1
    // and 2.
    if (table && askCount(tr("Enter number of rows:"), 1, 1, 999, &n))
        table->insertRows(table->cellAt(textCursor()).row() + 1, n);
}

void UnicodeKaEditor::slotInsertCol()
{
    QTextTable *table = textCursor().currentTable();
    int n = 0;
    // New columns go right of the cursor's column, at its index plus one.
    if (table && askCount(tr("Enter number of columns:"), 1, 1, 999, &n))
        table->insertColumns(table->cellAt(textCursor()).column() + 1, n);
}

void UnicodeKaEditor::slotInsertRowBefore()
{
    QTextTable *table = textCursor().currentTable();
    int n = 0;
    // Inserting at the cursor's own row index pushes that row and those below it down by n.
    if (table && askCount(tr("Enter number of rows:"), 1, 1, 999, &n))
        table->insertRows(table->cellAt(textCursor()).row(), n);
}

void UnicodeKaEditor::slotInsertColBefore()
{
    QTextTable *table = textCursor().currentTable();
    int n = 0;
    // Inserting at the cursor's own column index pushes that column and those right of it over by
    // n.
    if (table && askCount(tr("Enter number of columns:"), 1, 1, 999, &n))
        table->insertColumns(table->cellAt(textCursor()).column(), n);
}

void UnicodeKaEditor::slotSplitCells()
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return;
    int rows = 0;
    int columns = 0;
    // Both counts start and end at 2 to 99; cancelling either question leaves the cell as it is.
    if (!askCount(tr("Number of rows to split into:"), 2, 2, 99, &rows))
        return;
    if (!askCount(tr("Number of columns to split into:"), 2, 2, 99, &columns))
        return;
    const QTextTableCell cell = table->cellAt(textCursor());
    table->splitCell(cell.row(), cell.column(), rows, columns);
}

void UnicodeKaEditor::slotRemoveRow()
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return;
    int firstRow = -1, numRows = 0, firstColumn = -1, numColumns = 0;
    // The values come back as -1 when no cells are selected, so a bare cursor inside a cell
    // removes no row; only a selection across cells does.
    textCursor().selectedTableCells(&firstRow, &numRows, &firstColumn, &numColumns);
    if (firstRow >= 0 && numRows > 0)
        table->removeRows(firstRow, numRows);
}

void UnicodeKaEditor::slotRemoveColumn()
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return;
    int firstRow = -1, numRows = 0, firstColumn = -1, numColumns = 0;
    textCursor().selectedTableCells(&firstRow, &numRows, &firstColumn, &numColumns);
    // Column removal follows the same rule: only selected columns go.
    if (firstColumn >= 0 && numColumns > 0)
        table->removeColumns(firstColumn, numColumns);
}

void UnicodeKaEditor::slotMergeCells()
{
    // mergeCells takes the cursor's cell selection; without one the table stays as it is.
    if (QTextTable *table = textCursor().currentTable())
        table->mergeCells(textCursor());
}

void UnicodeKaEditor::slotUpdateImageSize()
{
    // Only the image's name goes to the debug output; no size or format changes here.
    const QTextCharFormat format = currentCharFormat();
    if (format.isImageFormat())
        qDebug() << format.toImageFormat().name();
}

void UnicodeKaEditor::slotEditImageWidth(int delta)
{
    const QTextCharFormat format = currentCharFormat();
    if (!format.isImageFormat())
        return;
    QTextImageFormat image = format.toImageFormat();
    // The delta is added to the stored width, which reads 0 when none was set: an unset width and
    // a delta of 10 give 10.
    image.setWidth(image.width() + delta);
    // The new image format is applied through the same word-or-selection path as text formats.
    mergeFormatOnWordOrSelection(image);
}

void UnicodeKaEditor::slotEditImageHeight(int delta)
{
    const QTextCharFormat format = currentCharFormat();
    if (!format.isImageFormat())
        return;
    QTextImageFormat image = format.toImageFormat();
    // The height grows or shrinks by the delta the same way as the width.
    image.setHeight(image.height() + delta);
    mergeFormatOnWordOrSelection(image);
}

void UnicodeKaEditor::slotInsertHyperLink()
{
    QTextCursor tc = textCursor();
    const QTextCharFormat format = tc.charFormat();
    // The cursor on an existing link starts the question with that link's address; otherwise it
    // starts empty.
    QString url = format.isAnchor() ? format.anchorHref() : QString();
    // With no callback set, or the question refused, nothing changes.
    if (!askLinkUrl || !askLinkUrl(&url))
        return;
    // A link looks as one the toolkit reads from HTML.
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(url);
    link.setFontUnderline(true);
    link.setForeground(palette().link());
    // Whichever branch runs, the change is one undo step.
    tc.beginEditBlock();
    if (tc.hasSelection()) {
        // The selection becomes the link as it stands: its pictures,
        // paragraphs and formats stay.
        tc.mergeCharFormat(link);
    } else {
        // Without a selection the address itself is inserted as the link text, in the cursor's
        // current format with the link properties laid over it.
        QTextCharFormat linked = format;
        linked.merge(link);
        tc.insertText(url, linked);
    }
    tc.endEditBlock();
    setTextCursor(tc);
}

QMenu *UnicodeKaEditor::tableMenu()
{
    // The submenu is built once and kept; its parent is the editor, which owns it.
    if (m_tableSubMenu)
        return m_tableSubMenu;
    m_tableSubMenu = new QMenu(tr("Table Properties"), this);
    // The labels are only marked for translation here and translated when the actions are made
    // below.
    const struct
    {
        const char *label;
        void (UnicodeKaEditor::*slot)();
    } entries[] = {
        { QT_TR_NOOP("Append row(s)"), &UnicodeKaEditor::slotAppendRow },
        { QT_TR_NOOP("Append column(s)"), &UnicodeKaEditor::slotAppendColumn },
        { QT_TR_NOOP("Remove row(s)"), &UnicodeKaEditor::slotRemoveRow },
        { QT_TR_NOOP("Remove column(s)"), &UnicodeKaEditor::slotRemoveColumn },
        { QT_TR_NOOP("Insert row(s)"), &UnicodeKaEditor::slotInsertRow },
        { QT_TR_NOOP("Insert column(s)"), &UnicodeKaEditor::slotInsertCol },
        { QT_TR_NOOP("Insert row(s) before"), &UnicodeKaEditor::slotInsertRowBefore },
        { QT_TR_NOOP("Insert column(s) before"), &UnicodeKaEditor::slotInsertColBefore },
        { QT_TR_NOOP("Merge cell(s)"), &UnicodeKaEditor::slotMergeCells },
        { QT_TR_NOOP("Split cell"), &UnicodeKaEditor::slotSplitCells },
    };
    for (const auto &entry : entries) {
        QAction *action = m_tableSubMenu->addAction(tr(entry.label));
        // Queued, so the slot runs once control is back in the event loop, after the context menu
        // has closed and its exec call has returned.
        connect(action, &QAction::triggered, this, entry.slot, Qt::QueuedConnection);
    }
    return m_tableSubMenu;
}

QTextCursor UnicodeKaEditor::spellingWordAtCursor() const
{
    QTextCursor tc = textCursor();
    const QTextBlock block = tc.block();
    const QString text = block.text();
    // The cursor's offset inside its paragraph; the word is looked for in that paragraph only.
    const int at = tc.position() - block.position();
    // Word characters are all in the Basic Multilingual Plane but for a few
    // scripts no word list holds; a surrogate ends the word.
    const auto isWord = [&text](int i) { return Utils::isWordChar(text.at(i).unicode()); };
    int start = at;
    // For "ab cd" with the cursor at offset 4, start moves back to 3 and end forward to 5,
    // selecting "cd"; a cursor between two non-word characters gives an empty selection.
    while (start > 0 && isWord(start - 1))
        --start;
    int end = at;
    while (end < text.size() && isWord(end))
        ++end;
    tc.setPosition(block.position() + start);
    // The anchor stays at the start and the position moves to the end, so the returned cursor
    // selects the word.
    tc.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    return tc;
}

void UnicodeKaEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // A right-click on text outside the selection puts the cursor there
    // first, so that the spelling and dictionary entries are for the word
    // clicked, as in every word processor. A click inside the selection keeps
    // it for the standard entries (Copy, Cut).
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QTextCursor clicked = cursorForPosition(event->pos());
        const QTextCursor current = textCursor();
        // A click exactly on either end of the selection counts as inside it.
        if (!current.hasSelection() || clicked.position() < current.selectionStart() ||
            clicked.position() > current.selectionEnd())
            setTextCursor(clicked);
    }
    // The guard turns null if the menu is destroyed while it runs, which the check after exec
    // relies on.
    QPointer<QMenu> menu = createStandardContextMenu(event->pos());
    if (!menu) {
        QTextEdit::contextMenuEvent(event);
        return;
    }
    // The format at the cursor picks at most one group of extra entries: image first, then table,
    // then word.
    const QTextCharFormat format = currentCharFormat();
    if (format.isImageFormat()) {
        menu->addSeparator();
        QAction *action = menu->addAction(tr("Image Properties"));
        connect(action, &QAction::triggered, this, &UnicodeKaEditor::slotUpdateImageSize,
                Qt::QueuedConnection);
    } else if (textCursor().currentTable() || format.objectType() == QTextFormat::TableCellObject ||
               format.objectType() == QTextFormat::TableObject) {
        menu->addSeparator();
        menu->addMenu(tableMenu());
    } else if (format.isCharFormat()) {
        const QString word = spellingWordAtCursor().selectedText();
        if (!word.isEmpty()) {
            menu->addSeparator();
            // "Add To Dictionary" appears only for a misspelt spelling word, whereas the
            // suggestions and meaning entries appear for any non-empty word.
            if (m_utils && Utils::isSpellingWord(word) && m_utils->isMisSpelled(word)) {
                QAction *add = menu->addAction(tr("Add To Dictionary"));
                connect(add, &QAction::triggered, this, &UnicodeKaEditor::slotAddDictionary,
                        Qt::QueuedConnection);
            }
            QAction *suggest = menu->addAction(tr("Suggestions..."));
            connect(suggest, &QAction::triggered, this, &UnicodeKaEditor::slotDisplaySuggestions,
                    Qt::QueuedConnection);
            menu->addSeparator();
            QAction *zavi = menu->addAction(tr("ZaviDodaz Meaning..."));
            connect(zavi, &QAction::triggered, this, &UnicodeKaEditor::searchInZaviDodaz,
                    Qt::QueuedConnection);
            QAction *wiki = menu->addAction(tr("Wiktionary Meaning (Online)..."));
            connect(wiki, &QAction::triggered, this, &UnicodeKaEditor::slotSearchString,
                    Qt::QueuedConnection);
        }
    }
    // exec blocks until the menu closes; the queued slots run after it returns.
    menu->exec(event->globalPos());
    if (menu) {
        // The table submenu belongs to the editor and is kept for the next menu.
        if (m_tableSubMenu)
            menu->removeAction(m_tableSubMenu->menuAction());
        // The menu is deleted later rather than at once, since the event loop may still hold
        // events for it.
        menu->deleteLater();
    }
}

void UnicodeKaEditor::slotAddDictionary()
{
    // The word is found again from the cursor, which the right-click already moved onto it.
    const QString word = spellingWordAtCursor().selectedText();
    if (word.isEmpty() || !m_utils)
        return;
    QString reason;
    // On failure addToDictionary may fill reason; an empty reason gets the short warning below.
    if (m_utils->addToDictionary(word, m_completer, &reason)) {
        QMessageBox::information(this, Utils::appName(), tr("Word added to dictionary"),
                                 QMessageBox::Ok);
        // Every editor checks its document again once the word joined the
        // word list; before the list has loaded the word waits in the file.
        if (m_highlighter)
            m_highlighter->rehighlightBlock(textCursor().block());
    } else if (reason.isEmpty()) {
        QMessageBox::warning(this, Utils::appName(), tr("Failed to add the word"));
    } else {
        QMessageBox::warning(this, Utils::appName(),
                             tr("Failed to add the word: the user word file \"%1\" cannot be "
                                "written.\n\n%2")
                                 .arg(QStringLiteral("usr.dct"), reason));
    }
}

void UnicodeKaEditor::slotDisplaySuggestions()
{
    if (!m_completer || !m_utils)
        return;
    // The misspelt word is the one the list was made for; the cursor kept
    // here follows the edits made while the list is open.
    QTextCursor word = spellingWordAtCursor();
    const QString misspelt = word.selectedText();
    // The list is computed once for the word as it reads now, and the popup is a child of the
    // editor.
    auto *popup = new Suggestions(m_utils->suggestions(misspelt), this);
    // The popup is placed at the bottom-left of the cursor's rectangle, in screen coordinates.
    popup->move(mapToGlobal(cursorRect().bottomLeft()));
    // The word cursor is captured by value and the lambda is mutable, since inserting text changes
    // that captured cursor.
    connect(popup, &Suggestions::wordSelected, this,
            [this, word, misspelt](const QString &replacement) mutable {
                // A word changed in the meantime is not the user's choice to
                // replace any more.
                if (replacement.isEmpty() || word.selectedText() != misspelt || misspelt.isEmpty())
                    return;
                // In the format of the word's first letter, as one undo step.
                QTextCursor first(document());
                // A cursor's character format is that of the character before it, so the position
                // one past the word's start reads the first letter's format: for a word at 10 to
                // 14, position 11 reads character 10.
                first.setPosition(word.selectionStart() + 1);
                const QTextCharFormat format = first.charFormat();
                word.beginEditBlock();
                // insertText replaces the selected word with the choice.
                word.insertText(replacement, format);
                word.endEditBlock();
                setTextCursor(word);
            });
}

void UnicodeKaEditor::slotSearchString()
{
    // The emitted text comes from textUnderCursor(), not from the spelling-word scan above.
    emit searchString(textUnderCursor());
}

bool UnicodeKaEditor::canInsertFromMimeData(const QMimeData *source) const
{
    // Image data alone is accepted for pasting besides what the base class takes.
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void UnicodeKaEditor::insertFromMimeData(const QMimeData *source)
{
    // Paste reaches here also when the editor takes no typing (while its
    // document is still being opened, nothing may go into it).
    if (isReadOnly())
        return;
    // Image data alone would insert nothing through the standard insertion.
    if (source->hasImage() && !source->hasText() && !source->hasHtml()) {
        // The image arrives inside a QVariant; a failed conversion gives a null image and the
        // standard insertion runs instead.
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull()) {
            // A pasted image gets no file name, unlike one inserted from a file.
            textCursor().insertImage(image);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData *UnicodeKaEditor::createMimeDataFromSelection() const
{
    // The rich formats keep the pictures; other programs get the words of
    // the plain text without a placeholder for each.
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    // Only the plain-text part is rewritten; the rich formats in the same data stay as the base
    // class made them.
    if (data && data->hasText())
        data->setText(withoutObjects(data->text()));
    return data;
}

QString UnicodeKaEditor::withoutObjects(QString text)
{
    // The object stripping is the document layer's, so copies and saved files drop the same
    // characters.
    return DocumentSave::withoutObjects(std::move(text));
}

void UnicodeKaEditor::slotPrint(QPrinter *printer)
{
    // With no printer nothing is printed; otherwise the whole document goes to it.
    if (printer)
        document()->print(printer);
}
