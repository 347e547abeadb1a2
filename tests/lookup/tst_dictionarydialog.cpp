/*
 * These tests drive the dictionary lookup dialog the way a user would, through its child widgets
 * found by object name. Before each test, init writes a small dictionary database into a temporary
 * environment, points the dictionary folder at it and builds a fresh dialog for language 0. Each
 * test types a word and clicks search, then checks the browser's document blocks and anchors, the
 * status label and the enabled state of the back and forward buttons. Together they cover the
 * form's setup, a language without a database, found and missing words, near-by word links,
 * history, status timers and saved geometry.
 */
#include "dctfixture.h"
#include "dictionary.h"
#include "findchild.h"
#include "messageboxwatcher.h"
#include "sqlcipherdriver.h"
#include "testenv.h"
#include "ts.h"
#include "unicodelineedit.h"
#include "utils.h"
#include "zavidodazdialog.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Mane = QStringLiteral("ಮನೆ");
const QString Kadu = QStringLiteral("ಕಾಡು");
const QString Ane = QStringLiteral("ಆನೆ");
// The status text expected for language 0, both right after construction and after each focus
// change of the word box.
const QString Hint = QStringLiteral("Use \" F11\" key to toggle between Kannada & English");

// Every headword starting with "zz" shares that prefix. A lookup of "zz" therefore misses and
// lists them as near-by links, and clickedHeadwordLink relies on this.
ZuvoTest::DctEntries entries()
{
    return {
        { Mane, QStringLiteral("<p>house <b>noun</b></p>") },
        { QStringLiteral("ಮನೆಗೆ"), QStringLiteral("<p>to the house</p>") },
        { QStringLiteral("ಹೊಸಮನೆ"), QStringLiteral("<p>new house</p>") },
        { Kadu, QStringLiteral("<p>forest</p>") },
        { Ane, QStringLiteral("<p>elephant</p>") },
        { QStringLiteral("ಹಾಲು"), QStringLiteral("<p>milk</p>") },
        // Headwords with the characters a link address treats specially.
        { QStringLiteral("zzA"), QStringLiteral("<p>a</p>") },
        { QStringLiteral("zz%41"), QStringLiteral("<p>percent</p>") },
        { QStringLiteral("zz a"), QStringLiteral("<p>blank</p>") },
        { QStringLiteral("zz#7"), QStringLiteral("<p>number sign</p>") },
        { QStringLiteral("zz&q"), QStringLiteral("<p>ampersand</p>") },
        { QStringLiteral("zz?x=1"), QStringLiteral("<p>query</p>") },
        { QStringLiteral("zz+"), QStringLiteral("<p>plus</p>") },
        { QStringLiteral("zzಕ\u200Dಮ"), QStringLiteral("<p>joiner</p>") },
    };
}

// The paragraphs the browser shows.
QStringList paragraphs(const QTextBrowser *browser)
{
    QStringList out;
    for (QTextBlock b = browser->document()->firstBlock(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Collects the href of each anchor fragment in document order, so missingWord can compare it
// against the near-by list in the same order.
QStringList links(const QTextBrowser *browser)
{
    QStringList out;
    for (QTextBlock b = browser->document()->firstBlock(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                out << it.fragment().charFormat().anchorHref();
        }
    }
    return out;
}

} // namespace

class TestDictionaryDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void noDictionary();
    void foundWord();
    void missingWord();
    void wordLink_data();
    void wordLink();
    void clickedHeadwordLink_data();
    void clickedHeadwordLink();
    void history();
    void sameWordTwice();
    void emptyWordBox();
    void blankWord();
    void searchMe_data();
    void searchMe();
    void hintOnFocusChange();
    void statusTimers();
    void closeKeepsHistory();
    void geometry();

private:
    template<typename T> T *child(const char *name) { return ZuvoTest::child<T>(dialog, name); }
    QTextBrowser *browser() { return child<QTextBrowser>("textBrowser"); }
    UnicodeLineEdit *wordBox() { return child<UnicodeLineEdit>("wordLineEdit"); }
    QString status() { return child<QLabel>("statusBar")->text(); }
    bool backEnabled() { return child<QToolButton>("backwardButton")->isEnabled(); }
    bool forwardEnabled() { return child<QToolButton>("forwardButton")->isEnabled(); }
    void back() { child<QToolButton>("backwardButton")->click(); }
    void forward() { child<QToolButton>("forwardButton")->click(); }
    // Goes through the word box and the search button, so the dialog's own click handling runs
    // rather than a direct call.
    void lookUp(const QString &word)
    {
        wordBox()->setText(word);
        child<QToolButton>("searchButton")->click();
    }
    // The headword the browser shows (found words) or the word in red.
    QString shown()
    {
        const QStringList p = paragraphs(browser());
        // Removes no-break spaces (U+00A0) and trims, so the heading compares equal to the bare
        // word. An empty document gives a null string.
        return p.isEmpty() ? QString() : QString(p.first()).remove(QChar(0xa0)).trimmed();
    }

    // Both are rebuilt by init for every test and freed by cleanup, so history and status never
    // carry over between tests.
    ZuvoTest::TempEnv *env = nullptr;
    ZaviDodazDialog *dialog = nullptr;
};

void TestDictionaryDialog::initTestCase()
{
    // Registered once for the whole run, before any test writes or opens a dictionary file.
    QVERIFY(registerSqlCipherDriver());
}

void TestDictionaryDialog::init()
{
    env = new ZuvoTest::TempEnv;
    QVERIFY(ZuvoTest::writeDct(env->filePath(QStringLiteral("dct/kn.dct")), entries()));
    Dictionary::setDictFolder(env->filePath(QStringLiteral("dct")) + u'/');
    dialog = new ZaviDodazDialog;
    // Language 0 is the only language the written database holds. noDictionary shows that language
    // 1 finds none.
    dialog->setLanguageAndKeyboard(0, 0);
}

void TestDictionaryDialog::cleanup()
{
    // The dialog is deleted before the folder is reset and the environment is freed. Its
    // destruction writes geometry settings, as the geometry test checks.
    delete dialog;
    dialog = nullptr;
    Dictionary::setDictFolder(QString());
    delete env;
}

void TestDictionaryDialog::form()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("ZaviDodazDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ZaviDodaz"));
    QVERIFY(dialog->isSizeGripEnabled());
    QVERIFY(dialog->windowFlags().testFlag(Qt::Tool));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!browser()->openLinks());
    QCOMPARE(child<QToolButton>("searchButton")->toolTip(), QStringLiteral("search"));
    for (const char *button : { "searchButton", "backwardButton", "forwardButton" }) {
        QToolButton *b = child<QToolButton>(button);
        QCOMPARE(b->iconSize(), QSize(22, 22));
        // The button's name is the failure message, so a missing icon reports which button lacks
        // it.
        QVERIFY2(!b->icon().pixmap(22, 22).isNull(), button);
    }
    QCOMPARE(child<QPushButton>("pushButton")->text(), QStringLiteral("Close"));
    QCOMPARE(wordBox()->minimumHeight(), 28);
    QCOMPARE(wordBox()->maximumHeight(), 28);
    QVERIFY(wordBox()->tabChangesFocus());
    QVERIFY(!backEnabled());
    QVERIFY(!forwardEnabled());
    QVERIFY(wordBox()->isEnabled());
    QVERIFY(browser()->isEnabled());
    QCOMPARE(status(), Hint);
}

void TestDictionaryDialog::noDictionary()
{
    ZuvoTest::MessageBoxWatcher watcher;
    // Language 1 disables both the word box and the browser and raises exactly one message box,
    // which the watcher records.
    dialog->setLanguageAndKeyboard(1, 0); // no database holds this language
    QCOMPARE(watcher.titles(), QStringList { QStringLiteral("ZaviDodaz") });
    QVERIFY(watcher.texts().first().startsWith(
        QStringLiteral("Dictionary is not found for <b>%1</b>! <br/>Check here => <a href=")
            .arg(Utils::languageName(1))));
    QVERIFY(!wordBox()->isEnabled());
    QVERIFY(!browser()->isEnabled());
    QCOMPARE(status(),
             QStringLiteral("Use \" F11\" key to toggle between %1 & English")
                 .arg(Utils::languageName(1)));

    // A language that has one enables the lookup again.
    dialog->setLanguageAndKeyboard(0, 2);
    // Switching back to a language that has a database raises no second box.
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(wordBox()->isEnabled());
    QVERIFY(browser()->isEnabled());
    QCOMPARE(wordBox()->keyboard(), 2);
    // The browser font is reset to language 0's default family at 11 points.
    QCOMPARE(browser()->font().family(), Utils::languageDefaultFont(0));
    QCOMPARE(browser()->font().pointSize(), 11);
}

void TestDictionaryDialog::foundWord()
{
    lookUp(Mane);
    QTextDocument *doc = browser()->document();
    const QTextBlock heading = doc->firstBlock();
    // A found word is shown as a level-2 heading in dark blue, followed by its definition.
    QCOMPARE(heading.blockFormat().headingLevel(), 2);
    QCOMPARE(shown(), Mane);
    QCOMPARE(heading.begin().fragment().charFormat().foreground().color(), QColor("darkblue"));
    // The rest of the line is rendered as HTML.
    QCOMPARE(paragraphs(browser()).mid(1), QStringList { QStringLiteral("house noun") });
    // The definition's <b> survives as a font-weight style, not as escaped text.
    QVERIFY(browser()->toHtml().contains(QStringLiteral("font-weight")));
    QVERIFY(status() != QStringLiteral("Word not found. Sorry!"));
}

void TestDictionaryDialog::missingWord()
{
    lookUp(QStringLiteral("ಮನ"));
    QCOMPARE(status(), QStringLiteral("Word not found. Sorry!"));
    const QTextBlock first = browser()->document()->firstBlock();
    QCOMPARE(shown(), QStringLiteral("ಮನ"));
    const QTextCharFormat red = first.begin().fragment().charFormat();
    QCOMPARE(red.foreground().color(), QColor(Qt::red));
    QVERIFY(red.fontItalic());
    QCOMPARE(red.fontWeight(), int(QFont::Bold));
    // A separate Dictionary computes the same near-by list the dialog shows. Each link is
    // "kosha-word:" plus the percent-encoded word, so "zz a" becomes "kosha-word:zz%20a". There is
    // one paragraph per link after the red heading.
    Dictionary dictionary;
    QVERIFY(dictionary.isDictAvailable(0));
    const QStringList near = dictionary.nearByWords(QStringLiteral("ಮನ"));
    QVERIFY(!near.isEmpty());
    QStringList expected;
    for (const QString &w : near)
        expected << QStringLiteral("kosha-word:") + QString::fromLatin1(QUrl::toPercentEncoding(w));
    QCOMPARE(links(browser()), expected);
    QCOMPARE(paragraphs(browser()).size(), near.size() + 1);

    // A word that looks like mark-up is shown as typed.
    lookUp(QStringLiteral("<b>x</b>"));
    // Mark-up in a missing word is shown as typed text, not interpreted.
    QCOMPARE(shown(), QStringLiteral("<b>x</b>"));
}

// clang-format off
void TestDictionaryDialog::wordLink_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected"); // shown word, or empty when nothing happens
    // Rows: a bare prefix, a URL whose Kannada word is percent-encoded by toEncoded and must be
    // decoded back, a link with another scheme, and the prefix appearing somewhere other than at
    // the start. The last two must be ignored.
    QTest::newRow("word link") << QStringLiteral("kosha-word:") + Mane << Mane;
    QTest::newRow("percent-encoded") << QString::fromLatin1(QUrl(QStringLiteral("kosha-word:") + Kadu).toEncoded()) << Kadu;
    QTest::newRow("other scheme") << QStringLiteral("https://example.org/") << QString();
    QTest::newRow("prefix inside") << QStringLiteral("https://example.org/kosha-word:") + Mane << QString();
}
// clang-format on

void TestDictionaryDialog::wordLink()
{
    QFETCH(QString, url);
    QFETCH(QString, expected);
    lookUp(Ane);
    // The signal is emitted directly, so no mouse handling is involved.
    emit browser()->anchorClicked(QUrl(url));
    // An empty expected value means the page must still show Ane and no history entry may be
    // added.
    if (expected.isEmpty()) {
        QCOMPARE(shown(), Ane);
        QVERIFY(!backEnabled());
    } else {
        QCOMPARE(shown(), expected);
        QCOMPARE(wordBox()->text(), expected);
        QVERIFY(backEnabled()); // recorded after Ane
    }
}

void TestDictionaryDialog::clickedHeadwordLink_data()
{
    QTest::addColumn<QString>("headword");
    for (const char *w : { "zz%41", "zz a", "zz#7", "zz&q", "zz?x=1", "zz+", "zzA" })
        QTest::newRow(w) << QString::fromUtf8(w);
    QTest::newRow("joiner") << QStringLiteral("zzಕ\u200Dಮ");
}

void TestDictionaryDialog::clickedHeadwordLink()
{
    // A near-by headword clicked with the mouse looks up exactly that word.
    QFETCH(QString, headword);
    // The dialog must be shown and active for a real mouse click to reach laid-out text.
    QVERIFY(ZuvoTest::showActive(dialog));
    lookUp(QStringLiteral("zz"));
    QCOMPARE(status(), QStringLiteral("Word not found. Sorry!"));
    QTextFragment link;
    for (QTextBlock b = browser()->document()->firstBlock(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor() && it.fragment().text() == headword)
                link = it.fragment();
        }
    }
    QVERIFY(link.isValid());
    QTextCursor c(browser()->document());
    // One character into the fragment, the cursor rectangle's centre lies over the link's glyphs
    // rather than at its boundary with the preceding text.
    c.setPosition(link.position() + 1);
    // A real click goes through the browser's anchor handling. The href built for '%', ' ', '#',
    // '&', '?', '+' or a joiner must decode back to exactly the headword.
    QTest::mouseClick(browser()->viewport(), Qt::LeftButton, {}, browser()->cursorRect(c).center());
    QCOMPARE(wordBox()->text(), headword);
    QCOMPARE(shown(), headword);
    QVERIFY(backEnabled()); // recorded after "zz"
}

void TestDictionaryDialog::history()
{
    // c is a missing word, yet it is still recorded in history like the found ones.
    const QString a = Mane, b = Kadu, c = QStringLiteral("ಮನ"), d = Ane;
    lookUp(a);
    QVERIFY(!backEnabled());
    lookUp(b);
    lookUp(c);
    QVERIFY(backEnabled());
    QVERIFY(!forwardEnabled());

    back();
    QCOMPARE(shown(), b);
    QCOMPARE(wordBox()->text(), b);
    QVERIFY(backEnabled());
    QVERIFY(forwardEnabled());
    back();
    QCOMPARE(shown(), a);
    QVERIFY(!backEnabled());
    QVERIFY(forwardEnabled());
    forward();
    QCOMPARE(shown(), b);
    forward();
    QCOMPARE(shown(), c);
    QVERIFY(!forwardEnabled());

    // Going back then looking up appends at the end: back steps from there.
    back();
    back();
    lookUp(d);
    QVERIFY(backEnabled());
    back();
    QCOMPARE(shown(), c);
    back();
    QCOMPARE(shown(), b);
}

void TestDictionaryDialog::sameWordTwice()
{
    // Looking up the word already shown adds no entry. The history is Mane, Kadu, so one back
    // reaches the start.
    lookUp(Mane);
    lookUp(Mane);
    QVERIFY(!backEnabled());
    lookUp(Kadu);
    back();
    QCOMPARE(shown(), Mane);
    QVERIFY(!backEnabled());
}

void TestDictionaryDialog::emptyWordBox()
{
    lookUp(Mane);
    lookUp(Kadu);
    const QString html = browser()->toHtml();
    // An empty word only sets the status: the page and the history are left as they were.
    lookUp(QString());
    QCOMPARE(status(), QStringLiteral("You have not entered any word!"));
    QCOMPARE(browser()->toHtml(), html);
    back();
    QCOMPARE(shown(), Mane); // the history still ends with Kadu
}

void TestDictionaryDialog::blankWord()
{
    lookUp(Mane);
    // Unlike emptyWordBox, blank text is searched and recorded, so back returns to Mane.
    wordBox()->setPlainText(QStringLiteral("   "));
    child<QToolButton>("searchButton")->click();
    // Looked up as the empty word, which is no headword (and is part of every
    // one, so the near-by links are simply the first headwords).
    QCOMPARE(status(), QStringLiteral("Word not found. Sorry!"));
    QCOMPARE(shown(), QString());
    // The previous definition is gone from the page.
    QVERIFY(!browser()->toPlainText().contains(Mane + QStringLiteral("house")));
    back();
    QCOMPARE(shown(), Mane);
}

void TestDictionaryDialog::searchMe_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("word") << Mane << Mane;
    // searchMe trims its argument, and a blank argument leaves the box and the page empty. The
    // status stays the hint, unlike a lookup through the button.
    QTest::newRow("padded") << QStringLiteral("  %1 \n").arg(Kadu) << Kadu;
    QTest::newRow("blank") << QStringLiteral(" \t ") << QString();
}

void TestDictionaryDialog::searchMe()
{
    QFETCH(QString, word);
    QFETCH(QString, expected);
    dialog->searchMe(word);
    QCOMPARE(wordBox()->text(), expected);
    QCOMPARE(shown(), expected);
    QCOMPARE(status(), Hint);
}

void TestDictionaryDialog::hintOnFocusChange()
{
    // An empty lookup replaces the hint. A focus change in either direction brings it back.
    lookUp(QString());
    QVERIFY(status() != Hint);
    emit wordBox()->focusChanged(true);
    QCOMPARE(status(), Hint);
    lookUp(QString());
    emit wordBox()->focusChanged(false);
    QCOMPARE(status(), Hint);
}

void TestDictionaryDialog::statusTimers()
{
    // Every message starts a timer of its own; none is stopped, so the first
    // one's clears a message that came later, long before that message's
    // own would.
    QTRY_VERIFY_WITH_TIMEOUT(status().isEmpty(), 7000); // the hint of construction, 6 s
    // The empty-word message arms a 500 ms timer and the miss arms a one-hour one. The status
    // still clears within 10 s, because the 500 ms timer blanks the later message.
    dialog->setStatusMessageTimeout(500);
    lookUp(QString());
    dialog->setStatusMessageTimeout(3600 * 1000);
    lookUp(QStringLiteral("ಮನ"));
    QCOMPARE(status(), QStringLiteral("Word not found. Sorry!"));
    QTRY_VERIFY_WITH_TIMEOUT(status().isEmpty(), 10000);
}

void TestDictionaryDialog::closeKeepsHistory()
{
    dialog->show();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), wordBox());
    lookUp(Mane);
    lookUp(Kadu);
    // Close accepts and hides the dialog without deleting it, so its history is still there when
    // it is shown again.
    child<QPushButton>("pushButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    dialog->show();
    back();
    QCOMPARE(shown(), Mane);
}

void TestDictionaryDialog::geometry()
{
    {
        // The scope ends the QSettings object before the dialog reads or writes the same keys.
        QSettings settings(Ts::ORG_NAME, Ts::DCT_NAME);
        QVERIFY(!settings.contains(QStringLiteral("Geometry/size")));
    }
    // With no saved keys, the dialog opens at 400×300 at (200, 200).
    QCOMPARE(dialog->size(), QSize(400, 300));
    QCOMPARE(dialog->pos(), QPoint(200, 200));
    dialog->resize(450, 320);
    dialog->move(30, 40);
    // Deleting the dialog writes its current size and position under Geometry/size and
    // Geometry/pos.
    delete dialog;
    dialog = nullptr;
    {
        QSettings settings(Ts::ORG_NAME, Ts::DCT_NAME);
        QCOMPARE(settings.value(QStringLiteral("Geometry/size")).toSize(), QSize(450, 320));
        QCOMPARE(settings.value(QStringLiteral("Geometry/pos")).toPoint(), QPoint(30, 40));
        // The stand-alone dictionary program writes the same keys.
        settings.setValue(QStringLiteral("Geometry/size"), QSize(420, 310));
    }
    // A new dialog reads both keys back, including a size written by other code.
    dialog = new ZaviDodazDialog;
    QCOMPARE(dialog->size(), QSize(420, 310));
    QCOMPARE(dialog->pos(), QPoint(30, 40));
}

QTEST_MAIN(TestDictionaryDialog)
#include "tst_dictionarydialog.moc"
