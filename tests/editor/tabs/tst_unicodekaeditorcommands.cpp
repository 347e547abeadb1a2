// Editing commands of the tab editor: character formats, lists, tables,
// hyperlinks, pictures and the context menu.

#include "unicodekaeditor.h"

#include "editorfixture.h"
#include "messageboxwatcher.h"
#include "sqlcipherdriver.h"
#include "suggestions.h"
#include "testenv.h"
#include "utils.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringListModel>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Types the absolute path into the chooser and accepts it: selectFile()
// resolves against a folder that the chooser may still be loading.
void chooseFile(QFileDialog *chooser, const QString &path)
{
    // The chooser's file name field is found by its object name; when it is absent, QVERIFY
    // records the failure and returns from this helper only, so the dialog handler that called it
    // carries on.
    auto *edit = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(path);
    // accept() is called through the meta-object, so only a QFileDialog pointer is needed; the
    // QVERIFY fails the test if the call cannot be made.
    QVERIFY(QMetaObject::invokeMethod(chooser, "accept"));
}

} // namespace

// Each private slot is one Qt Test function, and each slot ending in _data supplies its rows. The
// editor fixture supplies setUpEditors and tearDownEditors along with the utils, window and env
// objects used below.
class TestUnicodeKaEditorCommands : public QObject, ZuvoTest::EditorFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function and before every data row, so each row starts
    // from freshly set-up editors and word lists.
    void init();
    void cleanup();

    void boldAndSize_data();
    void boldAndSize();
    void formatWithoutSelectionTakesTheWord();
    void alignment_data();
    void alignment();
    void bulletNone();
    void insertTable();
    void tableCommands_data();
    void tableCommands();
    void removeWithoutSelectionRemovesNothing();
    void hyperlink();
    void hyperlinkPrefillsTheAddress();
    void invalidPicture();
    void contextMenu_data();
    void contextMenu();
    void contextMenuCommands();
    void addToDictionary();
    void suggestionReplacesTheWord_data();
    void suggestionReplacesTheWord();
    void imageData();
    void programDialogs();

private:
    // Each editor is parented to the fixture's window, which owns it. The tests create editors and
    // never delete them.
    UnicodeKaEditor *makeEditor(const QString &text);
    // The texts of the context menu's entries (submenus by their titles), with
    // "-" for separators, for the editor's cursor position.
    QStringList menuEntries(UnicodeKaEditor *editor, const QString &trigger = QString());
};

void TestUnicodeKaEditorCommands::init()
{
    // Both words go into the string model after the full list loads. The "correct word" row of
    // contextMenu and the contextMenuCommands test depend on them being known words.
    setUpEditors();
    utils->loadUnicodeWords();
    utils->updateStringModel(QStringLiteral("correct"));
    utils->updateStringModel(QStringLiteral("ಸರಿಯಾದ"));
}

void TestUnicodeKaEditorCommands::cleanup()
{
    tearDownEditors();
}

UnicodeKaEditor *TestUnicodeKaEditorCommands::makeEditor(const QString &text)
{
    // The window takes ownership of the editor, so editors made in one test are torn down with the
    // fixture rather than here.
    auto *editor = new UnicodeKaEditor(utils, 9, 0, window);
    editor->setPlainText(text);
    // A fixed size gives the viewport room, so cursorRect() in menuEntries falls inside it.
    editor->resize(400, 300);
    window->show();
    return editor;
}

QStringList TestUnicodeKaEditorCommands::menuEntries(UnicodeKaEditor *editor,
                                                     const QString &trigger)
{
    // This collects the menu only because sendEvent does not return while the menu is open. The
    // timer's slot runs inside the menu's own event loop, which is why the test checks that the
    // baseline list is not empty.
    QStringList entries;
    QTimer poll;
    // The timer polls every 5 ms until a popup is both active and visible; before then the slot
    // returns and waits for the next tick.
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopping the timer first means the menu is read and closed once, even if further ticks
        // come before it closes.
        poll.stop();
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries << QStringLiteral("-");
            else
                entries << action->text();
            // A submenu adds its title and then the text of its first action. The table row
            // therefore expects "Table Properties" followed by "Append row(s)".
            if (action->menu())
                entries << action->menu()->actions().first()->text();
            // The matching action is triggered while the menu is still open, so its slot runs
            // before the menu closes.
            if (!trigger.isEmpty() && action->text() == trigger)
                action->trigger();
        }
        // Closing the menu ends its event loop, which lets sendEvent below return with the
        // collected entries.
        menu->close();
    });
    poll.start();
    // A right click where the cursor is reaches the editor through its
    // viewport.
    const QPoint at = editor->cursorRect().center();
    // The local and global positions both come from the cursor rectangle, so the menu is asked for
    // at the word under the cursor.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &event);
    return entries;
}

void TestUnicodeKaEditorCommands::boldAndSize_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value"); // invalid: property not set

    // Each row gives the command, its text argument, the QTextFormat property to inspect, and the
    // expected value.
    QTest::newRow("bold on") << "bold"
                             << "1" << int(QTextFormat::FontWeight) << QVariant(int(QFont::Bold));
    // The test always turns bold on first, then passes !argument.isEmpty(). For this row the empty
    // argument gives false, and the weight must return to Normal.
    QTest::newRow("bold off") << "bold"
                              << "" << int(QTextFormat::FontWeight) << QVariant(int(QFont::Normal));
    QTest::newRow("italic") << "italic"
                            << "1" << int(QTextFormat::FontItalic) << QVariant(true);
    // The value 1 is QTextCharFormat::SingleUnderline.
    QTest::newRow("underline") << "underline"
                               << "1" << int(QTextFormat::TextUnderlineStyle) << QVariant(1);
    // The size argument arrives as text. The double 14.5 is compared through toString() as "14.5".
    QTest::newRow("size") << "size"
                          << "14.5" << int(QTextFormat::FontPointSize) << QVariant(14.5);
    // A zero, non-numeric or negative size must leave FontPointSize unset, which the invalid
    // QVariant stands for.
    QTest::newRow("size zero") << "size"
                               << "0" << int(QTextFormat::FontPointSize) << QVariant();
    QTest::newRow("size text") << "size"
                               << "large" << int(QTextFormat::FontPointSize) << QVariant();
    QTest::newRow("size negative") << "size"
                                   << "-3" << int(QTextFormat::FontPointSize) << QVariant();
}

void TestUnicodeKaEditorCommands::boldAndSize()
{
    QFETCH(QString, command);
    QFETCH(QString, argument);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("word"));
    editor->selectAll();
    // Every row not named bold, italic or underline falls through to the size slot with its text
    // argument.
    if (command == QLatin1String("bold")) {
        editor->slotTextBold(true);
        editor->slotTextBold(!argument.isEmpty());
    } else if (command == QLatin1String("italic")) {
        editor->slotTextItalic(true);
    } else if (command == QLatin1String("underline")) {
        editor->slotTextUnderline(true);
    } else {
        editor->slotTextSize(argument);
    }
    QTextCursor tc(editor->document());
    // charFormat() reports the character before the cursor. Position 2 therefore reads the 'o' of
    // "word", which lies inside the selection that was formatted.
    tc.setPosition(2);
    const QTextCharFormat format = tc.charFormat();
    if (!value.isValid()) {
        QVERIFY(!format.hasProperty(property));
    } else {
        // Comparing string forms lets int weights, bools, style numbers and doubles share one
        // QVariant column.
        QCOMPARE(format.property(property).toString(), value.toString());
    }
}

// The cursor sits inside a word with no selection, so the format commands are expected to cover
// exactly that word.
void TestUnicodeKaEditorCommands::formatWithoutSelectionTakesTheWord()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("one two three"));
    QTextCursor tc = editor->textCursor();
    // In "one two three", 't' is index 4, so position 5 lies between 't' and 'w', inside "two".
    tc.setPosition(5); // inside "two"
    editor->setTextCursor(tc);
    editor->slotTextBold(true);
    editor->slotTextFontFamily(QStringLiteral("Tunga"));
    // The editor reports the family just applied through fontName().
    QCOMPARE(editor->fontName(), QStringLiteral("Tunga"));
    // This helper reads the format of the character just before pos.
    const auto weightAt = [editor](int pos) {
        QTextCursor c(editor->document());
        c.setPosition(pos);
        return c.charFormat().fontWeight();
    };
    // Worked example for "one two three": position 2 reads 'n' (Normal), 5 reads 't' (Bold), 7
    // reads the last 'o' of "two" (Bold), and 10 reads the 'r' of "three" (Normal).
    QCOMPARE(weightAt(2), int(QFont::Normal));
    QCOMPARE(weightAt(5), int(QFont::Bold));
    QCOMPARE(weightAt(7), int(QFont::Bold));
    QCOMPARE(weightAt(10), int(QFont::Normal));
    // The text typed next carries the format too.
    QTest::keyClicks(editor, QStringLiteral("x"));
    // Position 6 reads index 5, a character inside the bold word after the typing.
    QCOMPARE(weightAt(6), int(QFont::Bold));
    // The cursor's current format must carry the new family too, so the following text is typed in
    // it.
    QCOMPARE(editor->currentCharFormat().fontFamilies().toStringList(),
             QStringList { QStringLiteral("Tunga") });
}

void TestUnicodeKaEditorCommands::alignment_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("result");
    // Left and right requests come back with AlignAbsolute added; center and justify come back
    // unchanged.
    QTest::newRow("left") << int(Qt::AlignLeft) << int(Qt::AlignLeft | Qt::AlignAbsolute);
    QTest::newRow("center") << int(Qt::AlignHCenter) << int(Qt::AlignHCenter);
    QTest::newRow("right") << int(Qt::AlignRight) << int(Qt::AlignRight | Qt::AlignAbsolute);
    QTest::newRow("justify") << int(Qt::AlignJustify) << int(Qt::AlignJustify);
    // A purely vertical request must leave the horizontal alignment as it was. Each row starts
    // from AlignHCenter.
    QTest::newRow("vertical only") << int(Qt::AlignTop) << int(Qt::AlignHCenter);
}

void TestUnicodeKaEditorCommands::alignment()
{
    QFETCH(int, requested);
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("text"));
    // Starting from center makes an ignored request visible: the alignment stays AlignHCenter.
    editor->setAlignment(Qt::AlignHCenter);
    editor->slotTextAlign(Qt::Alignment(requested));
    // QTEST fetches the "result" column of the current row and compares it with the alignment read
    // here.
    QTEST(int(editor->alignment()), "result");
}

void TestUnicodeKaEditorCommands::bulletNone()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("plain"));
    // Style 0 on a plain paragraph is expected to make a list with no marker at indent 1, leaving
    // the block's own indent at 0.
    editor->slotTextStyle(0);
    QTextList *list = editor->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), 0);
    QCOMPARE(list->format().indent(), 1);
    QCOMPARE(editor->textCursor().blockFormat().indent(), 0);

    // On a list item: a new marker-less list at the block's indent.
    editor->setPlainText(QStringLiteral("item"));
    // Per the comment on this line, a negative style is taken by its size. The test expects style
    // 4 to give ListDecimal.
    editor->slotTextStyle(-4); // same as 4
    QTextList *decimal = editor->textCursor().currentList();
    QVERIFY(decimal);
    QCOMPARE(decimal->format().style(), QTextListFormat::ListDecimal);
    QTextBlockFormat block = editor->textCursor().blockFormat();
    block.setIndent(2);
    // textCursor() returns a copy, but the copy edits the same document, so the block's indent
    // does change.
    editor->textCursor().setBlockFormat(block);
    // Applied on a list item with block indent 2, style 0 must give a new marker-less list that
    // takes that indent.
    editor->slotTextStyle(0);
    QTextList *none = editor->textCursor().currentList();
    QVERIFY(none);
    QCOMPARE(int(none->format().style()), 0);
    QCOMPARE(none->format().indent(), 2);
}

void TestUnicodeKaEditorCommands::insertTable()
{
    UnicodeKaEditor *editor = makeEditor(QString());
    // With no size hook, the slot is expected to insert nothing.
    editor->askTableSize = nullptr;
    editor->slotInsertTable(); // no dialog: nothing
    bool accept = false;
    // The hook captures accept by reference, so the same hook first declines and then accepts.
    // Both times it reports 3 rows and 4 columns.
    editor->askTableSize = [&](int *rows, int *columns) {
        *rows = 3;
        *columns = 4;
        return accept;
    };
    editor->slotInsertTable();
    // A declined request must insert no table, even though the hook filled in the sizes.
    QVERIFY(!editor->textCursor().currentTable());
    accept = true;
    editor->slotInsertTable();
    QTextTable *table = editor->textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 4);
    // Inserted tables are expected to carry a cell padding of 6.
    QCOMPARE(table->format().cellPadding(), 6.0);
}

void TestUnicodeKaEditorCommands::tableCommands_data()
{
    QTest::addColumn<QString>("slot");
    // The answer goes into the integer input dialog; 0 makes the handler reject it instead.
    QTest::addColumn<int>("answer"); // 0: cancel
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // Cell "d" starts at row 1, column 1. Its expected place shows where the new rows or columns
    // went.
    QTest::addColumn<QString>("cell"); // where the cell of the cursor went, "row,column"

    QTest::newRow("append rows") << "slotAppendRow" << 2 << 4 << 2 << "1,1";
    QTest::newRow("append rows cancelled") << "slotAppendRow" << 0 << 2 << 2 << "1,1";
    QTest::newRow("append columns") << "slotAppendColumn" << 3 << 2 << 5 << "1,1";
    QTest::newRow("insert rows after") << "slotInsertRow" << 2 << 4 << 2 << "1,1";
    // One row inserted before row 1 pushes "d" down to row 2. The table becomes 3 by 2.
    QTest::newRow("insert row before") << "slotInsertRowBefore" << 1 << 3 << 2 << "2,1";
    QTest::newRow("insert column after") << "slotInsertCol" << 1 << 2 << 3 << "1,1";
    // Two columns inserted before column 1 push "d" to column 3. The table becomes 2 by 4.
    QTest::newRow("insert columns before") << "slotInsertColBefore" << 2 << 2 << 4 << "1,3";
}

void TestUnicodeKaEditorCommands::tableCommands()
{
    QFETCH(QString, slot);
    QFETCH(int, answer);
    UnicodeKaEditor *editor = makeEditor(QString());
    QTextCursor tc = editor->textCursor();
    QTextTable *table = tc.insertTable(2, 2);
    const QStringList texts { "a", "b", "c", "d" };
    // i / 2 and i % 2 fill the cells row by row: "a" "b" on row 0 and "c" "d" on row 1.
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(texts.at(i));
    // The cursor is placed in the cell of "d", the cell every command acts on.
    editor->setTextCursor(table->cellAt(1, 1).firstCursorPosition());

    ZuvoTest::MessageBoxWatcher watcher;
    QStringList labels;
    // The handler records each dialog's label so the test can count the questions. It accepts the
    // row's answer or rejects when the answer is 0.
    watcher.setDialogHandler([&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        labels << input->labelText();
        if (answer > 0) {
            input->setIntValue(answer);
            input->accept();
        } else {
            input->reject();
        }
    });
    // The slot is called by name from the data row; invokeMethod returns false if the editor has
    // no such invokable slot.
    QVERIFY(QMetaObject::invokeMethod(editor, slot.toLatin1().constData()));
    QCOMPARE(labels.size(), 1);
    // Exactly one dialog must have been shown, and it must carry the application name as its
    // title.
    QCOMPARE(watcher.titles(), QStringList { Utils::appName() });
    QTEST(table->rows(), "rows");
    QTEST(table->columns(), "columns");
    QString cell;
    // The whole table is scanned for the cell whose first block reads "d". Its position is written
    // as "row,column".
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            if (table->cellAt(r, c).firstCursorPosition().block().text() == QLatin1String("d"))
                cell = QStringLiteral("%1,%2").arg(r).arg(c);
        }
    }
    QTEST(cell, "cell");
    // The new rows or columns come at the cell's side the command names.
    if (slot == QLatin1String("slotInsertRow"))
        QCOMPARE(table->cellAt(2, 1).firstCursorPosition().block().text(), QString());

    // Outside a table the command asks nothing and changes nothing.
    labels.clear();
    // The end of the document lies after the table, so the cursor leaves it.
    editor->moveCursor(QTextCursor::End);
    QVERIFY(!editor->textCursor().currentTable());
    // An HTML snapshot catches any change to structure or formatting, not only to text.
    const QString html = editor->toHtml();
    QVERIFY(QMetaObject::invokeMethod(editor, slot.toLatin1().constData()));
    QVERIFY(labels.isEmpty());
    QCOMPARE(editor->toHtml(), html);
}

void TestUnicodeKaEditorCommands::removeWithoutSelectionRemovesNothing()
{
    UnicodeKaEditor *editor = makeEditor(QString());
    QTextTable *table = editor->textCursor().insertTable(3, 3);
    editor->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    // A plain cursor inside a cell with no selection must leave the 3 by 3 table untouched for
    // both commands.
    QVERIFY(QMetaObject::invokeMethod(editor, "slotRemoveRow"));
    QVERIFY(QMetaObject::invokeMethod(editor, "slotRemoveColumn"));
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);

    // With cells of two rows selected, both rows go.
    QTextCursor tc = table->cellAt(0, 0).firstCursorPosition();
    // The selection runs from the start of cell (0,0) to the start of cell (1,0), so it covers
    // cells of rows 0 and 1. The 3 rows drop to 1.
    tc.setPosition(table->cellAt(1, 0).firstPosition(), QTextCursor::KeepAnchor);
    editor->setTextCursor(tc);
    QVERIFY(QMetaObject::invokeMethod(editor, "slotRemoveRow"));
    QCOMPARE(table->rows(), 1);

    // Merge, then split back.
    tc = table->cellAt(0, 0).firstCursorPosition();
    // Selecting from cell (0,0) to cell (0,1) marks two cells of the single remaining row for
    // merging.
    tc.setPosition(table->cellAt(0, 1).firstPosition(), QTextCursor::KeepAnchor);
    editor->setTextCursor(tc);
    QVERIFY(QMetaObject::invokeMethod(editor, "slotMergeCells"));
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    ZuvoTest::MessageBoxWatcher watcher;
    // The handler hands out the answers in the order the dialogs appear: rows first, then columns.
    QList<int> answers { 1, 2 }; // rows, columns
    watcher.setDialogHandler([&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        input->setIntValue(answers.takeFirst());
        input->accept();
    });
    editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    QVERIFY(QMetaObject::invokeMethod(editor, "slotSplitCells"));
    // The rows answer is held at the minimum 2, more than the merged cell
    // spans: nothing is split.
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
}

void TestUnicodeKaEditorCommands::hyperlink()
{
    UnicodeKaEditor *editor = makeEditor(QString());
    QString shown;
    // The hook records the address offered as a prefill, replaces it, and accepts.
    editor->askLinkUrl = [&](QString *url) {
        shown = *url;
        *url = QStringLiteral("http://example.org/a?b=1&c=\"2\"");
        return true;
    };
    editor->slotInsertHyperLink();
    // In an empty document no link is under the cursor, so the prefill is empty.
    QVERIFY(shown.isEmpty());
    // With no selection, the address itself becomes the link's text. Its quotes and ampersand are
    // kept as plain characters.
    QCOMPARE(editor->toPlainText(), QStringLiteral("http://example.org/a?b=1&c=\"2\""));
    QTextCursor tc(editor->document());
    // Position 3 reads a character inside the inserted address, which must be an anchor pointing
    // at it.
    tc.setPosition(3);
    QVERIFY(tc.charFormat().isAnchor());
    QCOMPARE(tc.charFormat().anchorHref(), QStringLiteral("http://example.org/a?b=1&c=\"2\""));

    // Selected text stays the link's text, markup characters included.
    editor->setPlainText(QStringLiteral("see a<b> here"));
    tc = editor->textCursor();
    // "see " takes positions 0 to 3, so 4 to 8 selects "a<b>". These are the characters that must
    // survive as text rather than markup.
    tc.setPosition(4);
    tc.setPosition(8, QTextCursor::KeepAnchor);
    editor->setTextCursor(tc);
    editor->slotInsertHyperLink();
    QCOMPARE(editor->toPlainText(), QStringLiteral("see a<b> here"));

    // A selection of two paragraphs with a picture and a bold word becomes
    // the link as it stands.
    editor->setPlainText(QString());
    QTextCursor at(editor->document());
    at.insertText(QStringLiteral("one "));
    QTextImageFormat picture;
    // The picture's name is a resource path; the test checks only its format, not its pixels.
    picture.setName(QStringLiteral(":/resources/ts_new_32.png"));
    at.insertImage(picture);
    at.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    at.insertText(QStringLiteral("two"), bold);
    editor->selectAll();
    editor->slotInsertHyperLink();
    // Linking across the block boundary must keep both paragraphs. It must not merge or add any.
    QCOMPARE(editor->document()->blockCount(), 2);
    QCOMPARE(editor->toPlainText(),
             QStringLiteral("one ") + QChar(QChar::ObjectReplacementCharacter) +
                 QStringLiteral("\ntwo"));
    // Position 5 reads index 4, the object replacement character of the picture, which must be
    // both an image and an anchor.
    at.setPosition(5);
    QVERIFY(at.charFormat().isImageFormat());
    QVERIFY(at.charFormat().isAnchor());
    // The end reads the last character of the bold "two", so bold weight and the link must both
    // survive.
    at.movePosition(QTextCursor::End);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(at.charFormat().anchorHref(), QStringLiteral("http://example.org/a?b=1&c=\"2\""));

    // A cancelled dialog changes nothing.
    editor->askLinkUrl = [](QString *) { return false; };
    editor->selectAll();
    const QString html = editor->toHtml();
    editor->slotInsertHyperLink();
    QCOMPARE(editor->toHtml(), html);
}

void TestUnicodeKaEditorCommands::hyperlinkPrefillsTheAddress()
{
    UnicodeKaEditor *editor = makeEditor(QString());
    editor->insertHtml(QStringLiteral("<a href=\"http://kannada.example/\">link</a>"));
    QTextCursor tc = editor->textCursor();
    // Position 2 lies inside the text "link", so the dialog is expected to be prefilled with the
    // existing href.
    tc.setPosition(2);
    editor->setTextCursor(tc);
    QString shown;
    editor->askLinkUrl = [&](QString *url) {
        shown = *url;
        return false;
    };
    editor->slotInsertHyperLink();
    QCOMPARE(shown, QStringLiteral("http://kannada.example/"));
}

void TestUnicodeKaEditorCommands::invalidPicture()
{
    // The file has a .png name but holds plain bytes, so it must be refused as an image.
    QVERIFY(env->writeFile(QStringLiteral("broken.png"), QByteArray("not an image")));
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("x"));
    ZuvoTest::MessageBoxWatcher watcher;
    QString file = env->filePath(QStringLiteral("broken.png"));
    // Each dialog is expected to be a file chooser titled with the application name; the handler
    // picks the current value of file.
    watcher.setDialogHandler([&](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), Utils::appName());
        // file is captured by reference, so the second insertion below picks the red image through
        // the same handler.
        chooseFile(chooser, file);
    });
    editor->slotInsertPicture();
    // The refusal is reported in a message box, and the text stays "x".
    QCOMPARE(watcher.texts().last(), QStringLiteral("Invalid image"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("x"));

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    file = env->filePath(QStringLiteral("red.png"));
    QVERIFY(image.save(file));
    editor->moveCursor(QTextCursor::End);
    // The cursor is at the end of "x", so the image lands at index 1. Position 2 reads it, and its
    // name must be the chosen path.
    editor->slotInsertPicture();
    QTextCursor tc(editor->document());
    tc.setPosition(2);
    QVERIFY(tc.charFormat().isImageFormat());
    QCOMPARE(tc.charFormat().toImageFormat().name(), file);
}

void TestUnicodeKaEditorCommands::contextMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("inTable");
    // Position is the cursor's offset within the inserted text; the table row puts the text in a
    // single cell.
    QTest::addColumn<QStringList>("added"); // entries after the standard ones

    const QStringList spelling { "-", "Suggestions...", "-", "ZaviDodaz Meaning...",
                                 "Wiktionary Meaning (Online)..." };
    QStringList misspelled = spelling;
    // A misspelled word gets "Add To Dictionary" right after the first separator, ahead of the
    // suggestion entries.
    misspelled.insert(1, QStringLiteral("Add To Dictionary"));
    const QStringList table { "-", "Table Properties", "Append row(s)" };
    QTest::newRow("correct word") << "ಸರಿಯಾದ" << 3 << false << spelling;
    QTest::newRow("misspelled word") << "ಸರಿಯದ" << 3 << false << misspelled;
    // Blank text must add no entries at all.
    QTest::newRow("blank") << "   " << 1 << false << QStringList {};
    // A number is no misspelling: there is nothing to add.
    QTest::newRow("number") << "2016" << 2 << false << spelling;
    QTest::newRow("kannada number") << "೨೦೨೪" << 2 << false << spelling;
    QTest::newRow("number with a Kannada ending") << "೨೦೨೧ರಲ್ಲಿ" << 2 << false << spelling;
    // Only Kannada words are judged against the Kannada word list.
    QTest::newRow("English word") << "wrongg" << 3 << false << spelling;
    QTest::newRow("letters and digits") << "ಸರಿ12" << 2 << false << misspelled;
    // Inside a table, the table entries replace the spelling entries, even for a misspelled word.
    QTest::newRow("misspelled in a table") << "ಸರಿಯದ" << 3 << true << table;
}

void TestUnicodeKaEditorCommands::contextMenu()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, inTable);
    QFETCH(QStringList, added);
    UnicodeKaEditor *editor = makeEditor(QString());
    // The empty editor's menu serves as the baseline. Each row checks that it comes first and then
    // compares only what follows.
    const QStringList standard = menuEntries(editor);
    QVERIFY(!standard.isEmpty());
    QTextCursor tc = editor->textCursor();
    if (inTable) {
        QTextTable *table = tc.insertTable(1, 1);
        tc = table->cellAt(0, 0).firstCursorPosition();
    }
    tc.insertText(text);
    // insertText leaves the cursor after the text. Subtracting its length and adding position
    // moves it back; for "2016" with position 2, it lands between "20" and "16".
    tc.setPosition(tc.position() - text.size() + position);
    editor->setTextCursor(tc);
    const QStringList entries = menuEntries(editor);
    QCOMPARE(entries.mid(0, standard.size()), standard);
    QCOMPARE(entries.mid(standard.size()), added);
    // The table submenu is made once and kept.
    if (inTable) {
        const auto submenus = [editor]() {
            QList<QMenu *> found;
            for (QMenu *menu : editor->findChildren<QMenu *>()) {
                if (menu->title() == QLatin1String("Table Properties"))
                    found << menu;
            }
            return found;
        };
        const QList<QMenu *> first = submenus();
        QCOMPARE(first.size(), 1);
        menuEntries(editor);
        // Deferred deletes are flushed so a menu scheduled with deleteLater is gone before the
        // recount.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The same single menu pointer after a second opening shows it was kept, not rebuilt.
        QCOMPARE(submenus(), first);
    }
}

void TestUnicodeKaEditorCommands::contextMenuCommands()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("correct"));
    QSignalSpy search(editor, &UnicodeKaEditor::searchString);
    QSignalSpy zavi(editor, &UnicodeKaEditor::searchInZaviDodaz);
    // Each call opens the menu on "correct" and triggers the named action before closing it.
    menuEntries(editor, QStringLiteral("Wiktionary Meaning (Online)..."));
    menuEntries(editor, QStringLiteral("ZaviDodaz Meaning..."));
    // QTRY_COMPARE keeps processing events until the timeout, so a signal emitted later from the
    // event loop still counts.
    QTRY_COMPARE(search.size(), 1);
    QCOMPARE(search.at(0).at(0).toString(), QStringLiteral("correct"));
    QTRY_COMPARE(zavi.size(), 1);
}

void TestUnicodeKaEditorCommands::addToDictionary()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("newword"));
    // With the completer, an added word also counts at once in this run.
    QCompleter completer(utils->wordModel());
    editor->setCompleter(&completer);
    ZuvoTest::MessageBoxWatcher watcher;
    QVERIFY(QMetaObject::invokeMethod(editor, "slotAddDictionary"));
    QCOMPARE(watcher.texts(), QStringList { QStringLiteral("Word added to dictionary") });
    // The user word file is read from the current directory, which at this point is the test
    // environment's folder.
    QVERIFY(
        Utils::wordsFromUnicodeFile(QStringLiteral("usr.dct")).contains(QStringLiteral("newword")));
    QVERIFY(!utils->isMisSpelled(QStringLiteral("newword")));

    // A word file that cannot be written: the failure is reported.
    watcher.clear();
    // The relative paths assume the current directory is env->path(). The line below restores that
    // directory afterwards.
    QVERIFY(QDir().mkpath(QStringLiteral("blocked")));
    QVERIFY(QDir::setCurrent(env->filePath(QStringLiteral("blocked"))));
    // A directory named usr.dct sits where the word file would be written, so writing it must
    // fail.
    QVERIFY(QDir().mkdir(QStringLiteral("usr.dct"))); // a folder in the file's place
    editor->setPlainText(QStringLiteral("another"));
    QVERIFY(QMetaObject::invokeMethod(editor, "slotAddDictionary"));
    // The directory is restored before the checks, so a failing QVERIFY below cannot leave later
    // tests in the blocked folder.
    QVERIFY(QDir::setCurrent(env->path()));
    QCOMPARE(watcher.texts().size(), 1);
    // Only the start of the message is fixed. QVERIFY2 prints the whole message on failure.
    QVERIFY2(watcher.texts().first().startsWith(
                 QStringLiteral("Failed to add the word: the user word file \"usr.dct\" cannot "
                                "be written.\n\n")),
             qPrintable(watcher.texts().first()));
    // Not added is not added: the word stays marked, as it will be after
    // the next start.
    QVERIFY(utils->isMisSpelled(QStringLiteral("another")));
}

void TestUnicodeKaEditorCommands::suggestionReplacesTheWord_data()
{
    // The misspelt word is three code units long, so offsets 0, 1 and 3 put the cursor at its
    // start, inside it and at its end.
    QTest::addColumn<int>("offset"); // of the cursor in the misspelt word
    QTest::addColumn<bool>("editedMeanwhile");
    QTest::newRow("cursor after the word") << 3 << false;
    QTest::newRow("cursor inside the word") << 1 << false;
    QTest::newRow("cursor before the word") << 0 << false;
    QTest::newRow("word changed while the list was open") << 3 << true;
}

void TestUnicodeKaEditorCommands::suggestionReplacesTheWord()
{
    QFETCH(int, offset);
    QFETCH(bool, editedMeanwhile);
    const QString misspelt = QStringLiteral("\u0CA4\u0CAA\u0CC1"); // tapu
    const QString chosen = QStringLiteral("\u0CA4\u0CAA\u0CCD\u0CAA\u0CC1"); // tappu
    const QString before = QStringLiteral("\u0C85\u0CA6\u0CC1 "); // adu
    const QString after = QStringLiteral(" \u0C87\u0CA6\u0CC6"); // ide
    UnicodeKaEditor *editor = makeEditor(before + misspelt + after);
    // An empty completer is set; the test drives the suggestion popup directly instead.
    QCompleter completer(QStringList {});
    editor->setCompleter(&completer);
    // The misspelt word is bold and of its own family.
    QTextCursor word(editor->document());
    word.setPosition(int(before.size()));
    word.setPosition(int(before.size() + misspelt.size()), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontFamilies({ QStringLiteral("tunga") });
    // Merging bold and a family onto the word lets the test check that the replacement keeps its
    // format.
    word.mergeCharFormat(format);
    QTextCursor tc = editor->textCursor();
    tc.setPosition(int(before.size()) + offset);
    editor->setTextCursor(tc);

    editor->slotDisplaySuggestions();
    // The suggestion popup is expected as a child of the editor once suggestions are shown.
    auto *popup = editor->findChild<Suggestions *>();
    QVERIFY(popup);
    if (editedMeanwhile) {
        QTextCursor other(editor->document());
        // A character inserted inside the word after the list opens changes the word the list was
        // made for.
        other.setPosition(int(before.size()) + 1);
        other.insertText(QStringLiteral("\u0C95"));
    }
    const QString shown = editor->toPlainText();
    // Emitting the signal directly stands in for the user choosing the entry.
    emit popup->wordSelected(chosen);
    // The popup is deleted by hand so no later test finds it among the editor's children.
    delete popup;
    if (editedMeanwhile) {
        // The list was for a word that is no longer there.
        QCOMPARE(editor->toPlainText(), shown);
        return;
    }
    QCOMPARE(editor->toPlainText(), before + chosen + after);
    QTextCursor inWord(editor->document());
    // Position before.size() + 2 reads a character inside the replacement, which must carry the
    // old bold and family.
    inWord.setPosition(int(before.size()) + 2);
    QCOMPARE(inWord.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(inWord.charFormat().fontFamilies().toStringList(), QStringList { "tunga" });
    // The cursor ends just after the replacement, whatever the offset it started from.
    QCOMPARE(editor->textCursor().position(), int(before.size() + chosen.size()));
    // One undo step brings the misspelt word back.
    editor->undo();
    QCOMPARE(editor->toPlainText(), before + misspelt + after);
}

void TestUnicodeKaEditorCommands::imageData()
{
    // Image data alone, pasted: the image is inserted.
    UnicodeKaEditor *editor = makeEditor(QString());
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // QClipboard takes ownership of the mime data, so it is not deleted here.
    auto *clip = new QMimeData;
    clip->setImageData(image);
    QApplication::clipboard()->setMimeData(clip);
    QVERIFY(editor->canPaste());
    editor->paste();
    QTextCursor tc(editor->document());
    // Position 1 reads index 0, where the pasted image must be.
    tc.setPosition(1);
    QVERIFY(tc.charFormat().isImageFormat());
}

void TestUnicodeKaEditorCommands::programDialogs()
{
    UnicodeKaEditor *editor = makeEditor(QString());
    ZuvoTest::MessageBoxWatcher watcher;
    QStringList classes;
    // The handler records each dialog's class and fills in the fields it knows. It chooses a file
    // for file dialogs and accepts any other dialog.
    watcher.setDialogHandler([&](QDialog *dialog) {
        classes << QString::fromLatin1(dialog->metaObject()->className());
        // Only the row count is set; the test expects the dialog's own column count to be 2.
        if (auto *rows = dialog->findChild<QSpinBox *>(QStringLiteral("rowsSpinBox")))
            rows->setValue(3);
        if (auto *url = dialog->findChild<QLineEdit *>(QStringLiteral("urlLineEdit")))
            url->setText(QStringLiteral("http://a.example/"));
        if (auto *chooser = qobject_cast<QFileDialog *>(dialog)) {
            chooseFile(chooser, env->filePath(QStringLiteral("saved.html")));
            return;
        }
        dialog->accept();
    });
    // No table or link hook is set here, so the editor's own dialogs are expected to appear and be
    // answered by the handler.
    editor->slotInsertTable();
    QTextTable *table = editor->textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 2);
    editor->moveCursor(QTextCursor::End);
    editor->slotInsertHyperLink();
    // The link text is expected at the very end, where the cursor was moved after the table.
    QVERIFY(editor->toPlainText().endsWith(QStringLiteral("http://a.example/")));
    QVERIFY(editor->onSaveFile(false));
    // The dialogs must appear in this order, one per command: table, link, then file chooser.
    QCOMPARE(classes, (QStringList { "InsertTableDialog", "InsertLinkDialog", "ZuvoDialog" }));
    QCOMPARE(editor->fileName(), env->filePath(QStringLiteral("saved.html")));
    // The saved file must contain the link as HTML, not only as plain text.
    QVERIFY(env->readFile(QStringLiteral("saved.html")).contains("<a href=\"http://a.example/\""));
}

int main(int argc, char **argv)
{
    // A QApplication is needed because the tests create widgets, menus and the clipboard.
    QApplication app(argc, argv);
    // The driver is registered before any test runs, since the fixture's setup may need it.
    registerSqlCipherDriver();
    TestUnicodeKaEditorCommands test;
    // qExec runs every private slot in order and returns the number of failures as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unicodekaeditorcommands.moc"
