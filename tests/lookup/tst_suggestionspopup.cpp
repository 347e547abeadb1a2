/*
 * Tests the Suggestions popup, which is built over an editor widget from a list of words, is
 * visible from construction, deletes itself when closed and reports a chosen word through its
 * wordSelected signal. Each test parents the popup to a stack QWidget, finds its QListWidget,
 * drives it with QTest mouse or key events, and then checks the signal spy and whether a QPointer
 * to the popup has become null. A double-click, Return or keypad Enter chooses the current row and
 * closes the popup, and Escape closes it without choosing. An empty word list shows one
 * placeholder row that cannot be chosen.
 */
#include "suggestions.h"

#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class TestSuggestionsPopup : public QObject
{
    Q_OBJECT

private slots:
    void shownAtOnce_data();
    void shownAtOnce();
    void doubleClickChoosesAndCloses();
    void escapeClosesWithoutChoosing();
    void returnChoosesTheCurrentWord_data();
    void returnChoosesTheCurrentWord();
    void noWordsSaysSo();
};

void TestSuggestionsPopup::shownAtOnce_data()
{
    QTest::addColumn<QStringList>("words");
    // The last word sorts first by code point (U+0C85 before U+0C95), so a popup that sorted its
    // words would fail the comparison below.
    QTest::newRow("kannada, in order") << QStringList { "ಕನ್ನಡ", "ಕಮಲ", "ಅಕ್ಷರ" };
}

void TestSuggestionsPopup::shownAtOnce()
{
    QFETCH(QStringList, words);
    QWidget editor;
    // The editor owns the popup, so a popup that is still alive is deleted with the editor when
    // the test returns.
    auto *popup = new Suggestions(words, &editor);
    // This is checked straight after construction with no event loop turn, so the constructor
    // itself must show the popup.
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowType(), Qt::Popup);
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
    auto *list = popup->findChild<QListWidget *>();
    QVERIFY(list);
    QCOMPARE(list->font().family(), QStringLiteral("Tunga"));
    QCOMPARE(list->font().pointSize(), 11);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    QCOMPARE(shown, words);

    // updateList replaces the rows rather than appending to them: three rows become one.
    popup->updateList({ QStringLiteral("x") });
    QCOMPARE(list->count(), 1);
    // With WA_DeleteOnClose set, close() deletes the popup, so popup is not used after this line.
    popup->close();
}

void TestSuggestionsPopup::doubleClickChoosesAndCloses()
{
    QWidget editor;
    // The QPointer becomes null once the popup is deleted, which is how the QTRY_VERIFY below
    // detects that it closed.
    QPointer<Suggestions> popup = new Suggestions({ "ಒಂದು", "ಎರಡು", "ಮೂರು" }, &editor);
    // visualItemRect gives usable coordinates only once the view is laid out and exposed on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QSignalSpy spy(popup.data(), &Suggestions::wordSelected);
    auto *list = popup->findChild<QListWidget *>();
    const QRect rect = list->visualItemRect(list->item(1));
    // A double-click as the window system delivers it: a click, then the
    // double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // The click and the double-click together give exactly one emission, so a single click must
    // not choose a word.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ಎರಡು"));
    // QTRY_VERIFY keeps the event loop running until its timeout, which lets a deferred deletion
    // take place.
    QTRY_VERIFY(popup.isNull());
}

void TestSuggestionsPopup::escapeClosesWithoutChoosing()
{
    QWidget editor;
    QPointer<Suggestions> popup = new Suggestions({ "ಒಂದು" }, &editor);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QSignalSpy spy(popup.data(), &Suggestions::wordSelected);
    auto *list = popup->findChild<QListWidget *>();
    // Making row 0 current shows that Escape emits nothing even when there is a word it could
    // choose.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(spy.count(), 0);
}

void TestSuggestionsPopup::returnChoosesTheCurrentWord_data()
{
    QTest::addColumn<int>("down"); // Down keys before Return
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    // No keys are pressed, so the popup must make row 0 current by itself.
    QTest::newRow("the first word, current at once") << 0 << int(Qt::Key_Return) << "ಒಂದು";
    // From row 0, two Down presses reach row 2.
    QTest::newRow("the word moved to") << 2 << int(Qt::Key_Return) << "ಮೂರು";
    QTest::newRow("Enter of the keypad") << 1 << int(Qt::Key_Enter) << "ಎರಡು";
}

void TestSuggestionsPopup::returnChoosesTheCurrentWord()
{
    QFETCH(int, down);
    QFETCH(int, key);
    QFETCH(QString, chosen);
    QWidget editor;
    QPointer<Suggestions> popup = new Suggestions({ "ಒಂದು", "ಎರಡು", "ಮೂರು" }, &editor);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QSignalSpy spy(popup.data(), &Suggestions::wordSelected);
    auto *list = popup->findChild<QListWidget *>();
    // keyClick sends events straight to the list, but this check requires the popup to give the
    // list focus on its own.
    QTRY_VERIFY(list->hasFocus());
    for (int i = 0; i < down; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), chosen);
    QTRY_VERIFY(popup.isNull());
}

// An empty list says there is nothing to offer; nothing can be chosen.
void TestSuggestionsPopup::noWordsSaysSo()
{
    QWidget editor;
    QPointer<Suggestions> popup = new Suggestions({}, &editor);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QSignalSpy spy(popup.data(), &Suggestions::wordSelected);
    auto *list = popup->findChild<QListWidget *>();
    // With no words the list still holds one row, the placeholder.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("No suggestions"));
    QTest::keyClick(list, Qt::Key_Return);
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(spy.count(), 0);
    // Neither Return nor a double-click on the placeholder closes the popup.
    QVERIFY(!popup.isNull());
    // Nothing else closes it, so it is closed here before the editor goes out of scope.
    popup->close();
}

QTEST_MAIN(TestSuggestionsPopup)
#include "tst_suggestionspopup.moc"
