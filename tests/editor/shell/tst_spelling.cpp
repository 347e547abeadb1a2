// Spelling in the word processor with the bundled dictionary, from the start
// of the program: the marks of a document named on the command line once the
// word list has loaded, a word added to the dictionary from the context menu,
// and the menu's suggestions for the word right-clicked.
#include "findandreplacedialog.h"
#include "mainwindow.h"
#include "sqlcipherdriver.h"
#include "suggestions.h"
#include "tabwidget.h"
#include "unicodekaeditor.h"
#include "utils.h"

#include "messageboxwatcher.h"
#include "testenv.h"
#include "underlined.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using ZuvoTest::MessageBoxWatcher;
using ZuvoTest::TempEnv;

namespace {

QString prose()
{
    QFile f(QStringLiteral(PROSE_TEXT));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", PROSE_TEXT);
    return QString::fromUtf8(f.readAll());
}

// The words of the first blocks that the word list rejects, in order: what
// the highlighter should mark there.
QStringList expectedMarks(const QTextDocument *doc, const Utils *utils, int blocks)
{
    QStringList out;
    QTextBlock b = doc->firstBlock();
    for (int n = 0; n < blocks && b.isValid(); ++n, b = b.next()) {
        const QString text = b.text();
        for (const auto &[start, end] : Utils::wordRuns(text)) {
            const QString w = text.mid(start, end - start);
            if (w.size() >= 2 && Utils::isSpellingWord(w) && utils->isMisSpelled(w))
                out << w;
        }
    }
    return out;
}

QStringList firstBlocksUnderlined(const QTextDocument *doc, int blocks)
{
    QStringList out;
    QTextBlock b = doc->firstBlock();
    for (int n = 0; n < blocks && b.isValid(); ++n, b = b.next()) {
        for (const Highlighter::Misspelling &m : Highlighter::misspellings(b))
            out << b.text().mid(m.start, m.length);
    }
    return out;
}

// Right-clicks the word's first occurrence in the given block and triggers
// the menu entry; the cursor is elsewhere, as left by the last click.
void rightClickWord(UnicodeKaEditor *editor, int block, const QString &word, const QString &entry,
                    QStringList *entries = nullptr)
{
    const QTextBlock b = editor->document()->findBlockByNumber(block);
    const int at = int(b.text().indexOf(word));
    QVERIFY(at >= 0);
    QTextCursor inWord(b);
    inWord.setPosition(b.position() + at + 1);
    editor->ensureCursorVisible();
    const QPoint pos = editor->cursorRect(inWord).center();
    bool triggered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        for (QAction *action : menu->actions()) {
            if (entries)
                *entries << action->text();
            if (action->text() == entry && !triggered) {
                triggered = true;
                action->trigger();
            }
        }
        menu->close();
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, editor->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(editor->viewport(), &event);
    QVERIFY2(triggered, qPrintable(entry));
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings(QStringLiteral("Tessavrim"), QStringLiteral("Zuvo")).clear();
        env = new TempEnv;
    }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    void startUpMarksAgreeWithTheList();
    void addedWordUnmarkedEverywhere();
    void rightClickOffersSuggestions();

private:
    // Starts the window with the files on the command line and waits for
    // the word list, which loads after the window is up.
    UnicodeKaEditor *start(MainWindow &window, const QStringList &files)
    {
        QStringList args { QStringLiteral("editor") };
        for (const QString &f : files)
            args << env->filePath(f);
        window.initLoad(args);
        UnicodeKaEditor *editor = window.tabController()->currentEditor();
        if (editor && QTest::qWaitFor([editor] { return editor->completer() != nullptr; }))
            return editor;
        return nullptr;
    }
    TempEnv *env = nullptr;
};

// The document is checked once before the word list exists, with every word
// marked; when the list arrives the marks follow it without any edit.
void TestSpelling::startUpMarksAgreeWithTheList()
{
    QVERIFY(env->writeFile(QStringLiteral("prose.txt"), prose().toUtf8()));
    MainWindow window;
    UnicodeKaEditor *editor = start(window, { QStringLiteral("prose.txt") });
    QVERIFY(editor);
    Utils *utils = window.tabController()->utils();
    QVERIFY(!utils->isMisSpelled(QStringLiteral("ಮತ್ತು")));
    const int blocks = 5; // the heading and the first paragraphs
    const QStringList expected = expectedMarks(editor->document(), utils, blocks);
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE(firstBlocksUnderlined(editor->document(), blocks), expected);
}

// Added from the context menu of one paragraph, a word is unmarked in the
// other paragraphs of the document and in the other tab.
void TestSpelling::addedWordUnmarkedEverywhere()
{
    const QString word = QStringLiteral("ಕೆಂಪೇಗೌಡನಗರದ");
    const QString first = word + QStringLiteral(" ನಿವಾಸಿಗಳು ಸಭೆ ಸೇರಿದರು.\n\n") +
        QStringLiteral("ರಸ್ತೆಗಳು ದುರಸ್ತಿ ಆಗಬೇಕು ಎಂದು ") + word + QStringLiteral(" ಜನರು ಹೇಳಿದರು.\n");
    QVERIFY(env->writeFile(QStringLiteral("one.txt"), first.toUtf8()));
    QVERIFY(env->writeFile(QStringLiteral("two.txt"),
                           (QStringLiteral("ಮತ್ತೆ ") + word + QStringLiteral(" ಸಭೆ.\n")).toUtf8()));
    MainWindow window;
    UnicodeKaEditor *editor =
        start(window, { QStringLiteral("two.txt"), QStringLiteral("one.txt") });
    QVERIFY(editor);
    QCOMPARE(editor->fileName(), env->filePath(QStringLiteral("one.txt")));
    const QList<UnicodeKaEditor *> editors = window.tabController()->editors();
    QCOMPARE(editors.size(), 2);
    UnicodeKaEditor *other = editors.first() == editor ? editors.last() : editors.first();
    QTRY_COMPARE(underlined(editor->document()), (QStringList { word, word }));
    QTRY_COMPARE(underlined(other->document()), QStringList { word });

    MessageBoxWatcher watcher;
    editor->moveCursor(QTextCursor::End);
    rightClickWord(editor, 0, word, QStringLiteral("Add To Dictionary"));
    QTRY_COMPARE(watcher.texts(), QStringList { QStringLiteral("Word added to dictionary") });
    QTRY_COMPARE(underlined(editor->document()), QStringList());
    QTRY_COMPARE(underlined(other->document()), QStringList());
    QVERIFY(Utils::wordsFromUnicodeFile(QStringLiteral("usr.dct")).contains(word));
}

// A right-click on a marked word away from the cursor: the menu is for that
// word, and its suggestions hold the word meant.
void TestSpelling::rightClickOffersSuggestions()
{
    const QString typo = QStringLiteral("ಹೆಳಿದರು"); // a long vowel typed short
    const QString text =
        prose() + QStringLiteral("\nಸಭೆಯಲ್ಲಿ ಅವರು ಹೀಗೆ ") + typo + QStringLiteral(".\n");
    QVERIFY(env->writeFile(QStringLiteral("prose.txt"), text.toUtf8()));
    MainWindow window;
    UnicodeKaEditor *editor = start(window, { QStringLiteral("prose.txt") });
    QVERIFY(editor);
    editor->moveCursor(QTextCursor::Start);
    const int block = editor->document()->blockCount() - 2;
    QTRY_VERIFY(firstBlocksUnderlined(editor->document(), block + 1).contains(typo));

    QStringList entries;
    rightClickWord(editor, block, typo, QStringLiteral("Suggestions..."), &entries);
    QVERIFY2(entries.contains(QStringLiteral("Add To Dictionary")), qPrintable(entries.join(u'|')));
    Suggestions *popup = nullptr;
    QTRY_VERIFY((popup = editor->findChild<Suggestions *>()) != nullptr);
    auto *list = popup->findChild<QListWidget *>();
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->item(i)->text();
    QVERIFY2(offered.contains(QStringLiteral("ಹೇಳಿದರು")), qPrintable(offered.join(u' ')));
    popup->close();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerSqlCipherDriver();
    TestSpelling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spelling.moc"
