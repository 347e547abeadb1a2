// The tab controller's keys as X11 delivers them: Ctrl+W closes the current
// tab, Ctrl+Z after an import has nothing to take back, keys typed while a
// document is being opened wait for it, the word being typed ends when the
// user goes to another tab or window.
#include "messageboxwatcher.h"
#include "sqlcipherdriver.h"
#include "tabsession.h"
#include "testenv.h"
#include "unicodekaeditor.h"
#include "zuvoscriptconverter.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest/QTest>

using ZuvoTest::Session;
using ZuvoTest::TempEnv;

class TestTabWidgetKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ctrlWClosesTheTab();
    void ctrlZAfterImport();
    void typingWhileTheDocumentIsOpened();
    void leavingTheTabEndsTheWord_data();
    void leavingTheTabEndsTheWord();
};

void TestTabWidgetKeys::initTestCase()
{
    QVERIFY(registerSqlCipherDriver());
    // A key bound twice is reported so, and then does nothing.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
}

void TestTabWidgetKeys::ctrlWClosesTheTab()
{
    TempEnv env;
    ZuvoTest::MessageBoxWatcher watcher;
    Session s;
    s.tabs->slotNew();
    s.tabs->slotNew();
    QCOMPARE(s.tabs->count(), 3);
    QVERIFY(ZuvoTest::showActive(&s.window));
    UnicodeKaEditor *editor = s.editor(2);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(s.tabs->count(), 2);
    QCOMPARE(s.tabs->tabText(1), QStringLiteral("untitled-1"));
    QVERIFY(watcher.seen().isEmpty());
}

void TestTabWidgetKeys::ctrlZAfterImport()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("c.odt"), ZuvoTest::tabFixture("document.odt")));
    Session s({ env.filePath(QStringLiteral("c.odt")) });
    QVERIFY(ZuvoTest::importsDone(s.tabs));
    QVERIFY(ZuvoTest::showActive(&s.window));
    UnicodeKaEditor *editor = s.editor(0);
    const QString text = editor->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Opening words")));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->toPlainText(), text);
    QVERIFY(!editor->document()->isModified());
}

// The keys reach the tab before the document is shown (nothing lets the
// import's end through meanwhile): the tab takes none of them, and shows that
// it is busy; once the document is there, typing goes into it.
void TestTabWidgetKeys::typingWhileTheDocumentIsOpened()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("c.odt"), ZuvoTest::tabFixture("document.odt")));
    ZuvoTest::MessageBoxWatcher watcher;
    Session s;
    QVERIFY(ZuvoTest::showActive(&s.window));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    s.tabs->editFile(env.filePath(QStringLiteral("c.odt")));
    UnicodeKaEditor *editor = s.editor(1);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("typed early"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(editor->document()->isEmpty());
    QVERIFY(!editor->document()->isModified());
    QCOMPARE(editor->viewport()->cursor().shape(), Qt::BusyCursor);

    QVERIFY(ZuvoTest::importsDone(s.tabs));
    const QString text = editor->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Opening words of the letter")), qPrintable(text));
    QVERIFY(!editor->document()->isModified());
    QCOMPARE(editor->viewport()->cursor().shape(), Qt::IBeamCursor);

    // Switched to English, the keys type as they are.
    s.tabs->slotChangeLanguage(9);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(" later"));
    QVERIFY2(editor->toPlainText().endsWith(QStringLiteral(" later")),
             qPrintable(editor->toPlainText()));
    QVERIFY(editor->document()->isModified());
    QVERIFY(watcher.seen().isEmpty());
}

void TestTabWidgetKeys::leavingTheTabEndsTheWord_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+Tab there and back") << "ctrl+tab";
    QTest::newRow("the tab bar there and back") << "tab bar";
    QTest::newRow("another tab closed") << "close";
    QTest::newRow("another window and back") << "window";
}

// "ka" typed, then the user goes away and comes back to the same place: the
// "i" typed then starts a word of its own instead of joining the one left.
void TestTabWidgetKeys::leavingTheTabEndsTheWord()
{
    QFETCH(QString, way);
    TempEnv env;
    ZuvoTest::MessageBoxWatcher watcher;
    Session s;
    s.tabs->slotNew();
    QVERIFY(ZuvoTest::showActive(&s.window));
    QTabBar *bar = s.tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(s.tabs->currentIndex(), 0);
    UnicodeKaEditor *editor = s.editor(0);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("ka"));
    ZuvoScriptConverter converter;
    QCOMPARE(editor->toPlainText(), converter.ansiToUnicode(QStringLiteral("ka"), 0, 0));

    if (way == QLatin1String("ctrl+tab")) {
        for (int tab : { 1, 0 }) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QTRY_COMPARE(s.tabs->currentIndex(), tab);
        }
    } else if (way == QLatin1String("tab bar")) {
        for (int tab : { 1, 0 }) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            QTRY_COMPARE(s.tabs->currentIndex(), tab);
        }
    } else if (way == QLatin1String("close")) {
        QWidget *close = bar->tabButton(1, QTabBar::RightSide);
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(s.tabs->count(), 1);
    } else {
        QWidget other;
        QVERIFY(ZuvoTest::showActive(&other));
        QTRY_VERIFY(!editor->hasFocus());
        QVERIFY(ZuvoTest::showActive(&s.window));
    }
    // Back where the word was typed, with the cursor where it was.
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->textCursor().position(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("i"));
    QCOMPARE(editor->toPlainText(),
             converter.ansiToUnicode(QStringLiteral("ka"), 0, 0) +
                 converter.ansiToUnicode(QStringLiteral("i"), 0, 0));
    QVERIFY(watcher.seen().isEmpty());
    editor->document()->setModified(false);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestTabWidgetKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabwidgetkeys.moc"
