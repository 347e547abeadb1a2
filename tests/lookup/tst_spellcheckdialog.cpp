/*
 * Tests the spell-check dialog against a plain QTextEdit. Each test gets a fresh temporary
 * environment with a user word file holding Known, a Utils loaded from it, an editor, and a dialog
 * parented to that editor. A test begins a walk with setEditor and restart, then presses the
 * dialog's buttons by object name. It checks the shown word, the editor's selection, the
 * spell-check marks collected by marked(), and the document's text, formats and undo state.
 * BoxCatcher answers the message boxes a failing action opens, and cleanup deletes the editor,
 * which takes the dialog with it.
 */
#include "findchild.h"
#include "spellcheckdialog.h"
#include "testenv.h"
#include "unicodelineedit.h"
#include "utils.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Written one per line to the user word file in init and loaded by Utils, so these are the words
// every walk treats as correct; init confirms the first one is not misspelt.
const QStringList Known { QStringLiteral("ಜಙಠಠಣ"),
                          QStringLiteral("ಬಣದಠಘ"),
                          QStringLiteral("ನಜಙ"),
                          QStringLiteral("ಥಥ"),
                          QStringLiteral("ಕನ್ನಡ"),
                          QStringLiteral("ನಮಸ್ಕಾರ"),
                          QStringLiteral("ಕರ್‍ಮ"),
                          QStringLiteral("ಪದ") };

// The text the spell-check underline is drawn over: the mark over the
// editor's text, and any the document itself would carry.
QStringList marked(const QTextEdit *edit)
{
    // Marks are looked for in both places, so a test fails whether a mark is left drawn over the
    // text or written into the document.
    QStringList out;
    // Only extra selections with the spell-check underline style count; others, such as the yellow
    // highlight in the last test, are skipped.
    for (const QTextEdit::ExtraSelection &s : edit->extraSelections()) {
        if (s.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            out << s.cursor.selectedText();
    }
    // The second pass looks at the character formats stored in the document, where a mark would
    // change the text's own formats.
    const QTextDocument *doc = edit->document();
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        // Fragments are runs of one character format, so a word whose letters carry different
        // formats comes back in several pieces; formatsKept joins them for that reason.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                out << f.text();
        }
    }
    // Empty when nothing is marked; entries from extra selections come before those from the
    // document.
    return out;
}

// Answers the message boxes that open while it lives and records them. The
// shared watcher answers every modal dialog, and the spell-check dialog is
// window-modal itself.
class BoxCatcher : public QObject
{
public:
    // Polling on a 10 ms timer lets the catcher answer a box that opens inside a call such as a
    // button click, as long as an event loop runs while the box is shown.
    BoxCatcher()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            // Every top-level widget is scanned on each tick; hidden boxes are skipped so an
            // answered box is not recorded again.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                // Title and text are joined with a bar so a test compares both in one string.
                seen << box->windowTitle() + QLatin1Char('|') + box->text();
                icons << box->icon();
                // A box with an Ok button is accepted with it; any other box is rejected.
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            }
        });
        // Started here, so boxes are answered only while the catcher exists; the timer is a member
        // and stops with it.
        timer.start(10);
    }
    // One entry per answered box, in the order answered; icons has the matching entry at the same
    // index.
    QStringList seen;
    QList<QMessageBox::Icon> icons;

private:
    QTimer timer;
};

} // namespace

// Every slot runs between init and cleanup, so each test starts with its own word file, Utils,
// editor and dialog.
class TestSpellCheckDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void withoutEditor();
    void walk_data();
    void walk();
    void shownWord();
    void noSuggestions();
    void change_data();
    void change();
    void changeAll_data();
    void changeAll();
    void changeAllIsOneUndoStep();
    void ignoreLastsAcrossWalks();
    void addToDictionary();
    void beforeWordModel_data();
    void beforeWordModel();
    void addWhenWordFileCannotBeWritten_data();
    void addWhenWordFileCannotBeWritten();
    void closing_data();
    void closing();
    void formatsKept_data();
    void formatsKept();
    void longRunOfCorrectWords();
    void walkInAnotherEditorTakesTheMarkAlong();

private:
    // Looks a child of the dialog up by type and object name; callers use the pointer at once.
    template<typename T> T *child(const char *name) { return ZuvoTest::child<T>(dialog, name); }
    // Clicks the named push button in code, so no window has to be shown or focused.
    void click(const char *name) { child<QPushButton>(name)->click(); }
    // The word the dialog currently stands on; the walk test expects it to be empty once a walk is
    // over.
    QString misspelt() { return child<QLineEdit>("misSpelledLineEdit")->text(); }
    // Binds the dialog to the shared editor with 0 for both the language and the keyboard. form
    // shows these two numbers reaching the change-to box. restart then begins the walk, and the
    // tests expect the dialog to be visible only while a misspelt word is shown.
    void start(const QString &text)
    {
        edit->setPlainText(text);
        dialog->setEditor(edit, 0, 0);
        dialog->restart();
    }

    ZuvoTest::TempEnv *env = nullptr;
    Utils *utils = nullptr;
    QTextEdit *edit = nullptr;
    SpellCheckDialog *dialog = nullptr;
};

// The word file must be written before loadUnicodeWords reads it, and the QVERIFY confirms that
// the load took effect.
void TestSpellCheckDialog::init()
{
    env = new ZuvoTest::TempEnv;
    QVERIFY(env->writeFile(QStringLiteral("usr.dct"), Known.join(u'\n').toUtf8()));
    utils = new Utils;
    utils->loadUnicodeWords();
    QVERIFY(!utils->isMisSpelled(QStringLiteral("ಜಙಠಠಣ")));
    edit = new QTextEdit;
    // The editor is the dialog's parent, which is why cleanup deletes only the editor.
    dialog = new SpellCheckDialog(utils, edit);
}

// The pointers are not reset here because init assigns each of them again before the next test.
void TestSpellCheckDialog::cleanup()
{
    delete edit; // and the dialog with it
    delete utils;
    delete env;
}

void TestSpellCheckDialog::form()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("SpellCheckDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Spell Check..."));
    QVERIFY(dialog->windowFlags().testFlag(Qt::Tool));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // A fixed maximum size of 600 by 231 is part of the expected form.
    QCOMPARE(dialog->maximumSize(), QSize(600, 231));
    QVERIFY(child<QLineEdit>("misSpelledLineEdit")->isReadOnly());
    QVERIFY(child<UnicodeLineEdit>("changeToLineEdit"));
    QPushButton *autoText = child<QPushButton>("pushButton");
    QCOMPARE(autoText->text(), QStringLiteral("AutoText"));
    QCOMPARE(autoText->toolTip(), QStringLiteral("Not Available"));
    QVERIFY(!autoText->isEnabled());
    const QStringList buttons { "ignorePushButton", "ignoreAllPushButton", "addToDictionary",
                                "changePushButton", "changeAllPushButton", "closePushButton" };
    const QStringList texts { "Ignore Once", "Ignore All", "Add To Dictionary",
                              "Change",      "Change All", "Close" };
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(child<QPushButton>(buttons.at(i).toLatin1().constData())->text(), texts.at(i));

    // A language change sets every text again.
    dialog->setWindowTitle(QString());
    autoText->setToolTip(QString());
    child<QPushButton>("closePushButton")->setText(QString());
    // The event is sent directly, so the dialog has set its texts again before the checks below
    // run.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(dialog, &change);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Spell Check..."));
    QCOMPARE(autoText->toolTip(), QStringLiteral("Not Available"));
    QCOMPARE(child<QPushButton>("closePushButton")->text(), QStringLiteral("Close"));

    // The change-to box types in the editor's language and keyboard.
    dialog->setEditor(edit, 3, 2);
    QCOMPARE(child<UnicodeLineEdit>("changeToLineEdit")->language(), 3);
    QCOMPARE(child<UnicodeLineEdit>("changeToLineEdit")->keyboard(), 2);
}

// With no editor set, restart leaves the dialog hidden, and each action button must leave it
// hidden as well.
void TestSpellCheckDialog::withoutEditor()
{
    dialog->restart();
    QVERIFY(!dialog->isVisible());
    click("changePushButton");
    click("changeAllPushButton");
    click("ignorePushButton");
    click("addToDictionary");
    QVERIFY(!dialog->isVisible());
}

// clang-format off
void TestSpellCheckDialog::walk_data()
{
    // stops lists, in order, the words a walk stands on when Ignore Once is pressed at every stop.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("stops");

    QTest::newRow("all known") << "ಜಙಠಠಣ ಬಣದಠಘ\n\nನಜಙ  ಥಥ" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("only spaces and marks") << "   ,.;  !\n  \n" << QStringList();
    QTest::newRow("first word") << "ಜಙಠಣ ಬಣದಠಘ" << QStringList { "ಜಙಠಣ" };
    QTest::newRow("leading space") << "  ಜಙಠಣ ಬಣದಠಘ ಬದಠಘ" << QStringList { "ಜಙಠಣ", "ಬದಠಘ" };
    QTest::newRow("punctuation") << "ಜಙಠಠಣ, ಬದಠಘ. ನಙಜ! ನಜಙ" << QStringList { "ಬದಠಘ", "ನಙಜ" };
    QTest::newRow("blocks") << "ಜಙಠಠಣ\nಕಖ\n\nಗಘ ಙಚ\n" << QStringList { "ಕಖ", "ಗಘ", "ಙಚ" };
    QTest::newRow("last word") << "ಜಙಠಠಣ ಬಣದಠಘ ಭಭ" << QStringList { "ಭಭ" };
    QTest::newRow("kannada") << "ಕನ್ನಡ ಕನ್ಡ ನಮಸ್ಕಾರ ನಮಸ್ಕರ" << QStringList { "ಕನ್ಡ", "ನಮಸ್ಕರ" };
    QTest::newRow("joiners") << "ಕರ್‍ಮ ಕರ್‍ಮಾ" << QStringList { "ಕರ್‍ಮಾ" };
    QTest::newRow("zwnj inside the word") << "ಕನ್ನಡ ಕನ\u200Cಡ" << QStringList { "ಕನ\u200Cಡ" };
    // Ignore Once at each stop still keeps a word that was already shown in this walk from
    // stopping it again.
    QTest::newRow("repeats") << "ಕಖ ಕಖ ಗಘ ಕಖ" << QStringList { "ಕಖ", "ಗಘ" };
    QTest::newRow("brackets and straight quotes") << "ಜಙಠಠಣ \"ಬದಠಘ\" (ಕನಡ) [ಖಘಕ] ಬಣದಠಘ" << QStringList { "ಬದಠಘ", "ಕನಡ", "ಖಘಕ" };
    QTest::newRow("curly quotes") << "“ಬದಠಘ” ‘ನಙಜ’ “ಜಙಠಠಣ”" << QStringList { "ಬದಠಘ", "ನಙಜ" };
    QTest::newRow("danda") << "ಪದ। ಕನಡ॥ ಪದ" << QStringList { "ಕನಡ" };
    // Punctuation with no space after it still ends a word, so each of the three words is a stop.
    QTest::newRow("word right after a rejected one") << "ಬದಠಘ,ನಙಜ.ಖಘಕ" << QStringList { "ಬದಠಘ", "ನಙಜ", "ಖಘಕ" };
    QTest::newRow("lone punctuation") << "ಜಙಠಠಣ - ಬದಠಘ ... — ! ? ಬಣದಠಘ" << QStringList { "ಬದಠಘ" };
    // An underscore keeps letters together as one word, while a bare number is not a stop.
    QTest::newRow("underscore and digits") << "ಜಙಠಠಣ_ಭ 42 ಥಥ" << QStringList { "ಜಙಠಠಣ_ಭ" };
    // Numbers are no misspellings, in any script and with separators; words
    // of letters and digits are tested.
    QTest::newRow("numbers") << "2016 ೨೦೨೪ १९४७ 1,000.50 ೧,೨೦೦.೫ 12_000" << QStringList();
    // Only Kannada words are judged: a word with no Kannada letter, and a
    // number with a Kannada ending, are passed over.
    QTest::newRow("letters and digits") << "3rd 2016 v2 ಕಖ2 ೨೦೨೪ರ 1990ರಲ್ಲಿ" << QStringList { "ಕಖ2" };
    QTest::newRow("other scripts") << "hello wrld Привет ہیلو తెలుగు ಕಖ" << QStringList { "ಕಖ" };
    // A word ending in a vowel sign or a virama is still one whole word, and it is judged as such.
    QTest::newRow("vowel sign and virama inside") << "ಕನ್ನಡ ಕನ್ನಡಾ ಕನ್" << QStringList { "ಕನ್ನಡಾ", "ಕನ್" };
}
// clang-format on

void TestSpellCheckDialog::walk()
{
    QFETCH(QString, text);
    QFETCH(QStringList, stops);

    start(text);
    QStringList seen;
    // The bound allows at most one stop more than expected, so a walk that never ends makes the
    // compare fail instead of hanging the test.
    while (dialog->isVisible() && seen.size() <= stops.size()) {
        seen << misspelt();
        // At each stop the editor's cursor selects exactly the shown word, and that word is the
        // only marked text.
        QCOMPARE(edit->textCursor().selectedText(), seen.last());
        QCOMPARE(marked(edit), QStringList { seen.last() });
        click("ignorePushButton");
    }
    QCOMPARE(seen, stops);
    QVERIFY(!dialog->isVisible());
    // After the walk both boxes and the list are cleared, the text is unchanged and no mark is
    // left.
    QVERIFY(misspelt().isEmpty());
    QVERIFY(child<UnicodeLineEdit>("changeToLineEdit")->text().isEmpty());
    QCOMPARE(child<QListWidget>("suggestionsList")->count(), 0);
    QCOMPARE(edit->toPlainText(), text);
    QVERIFY(marked(edit).isEmpty());
}

void TestSpellCheckDialog::shownWord()
{
    // "hell" is no word; the known words that contain it are suggested.
    start(QStringLiteral("ಬಣದಠಘ ಜಙಠಠ"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(misspelt(), QStringLiteral("ಜಙಠಠ"));
    QListWidget *list = child<QListWidget>("suggestionsList");
    // The list shows exactly what Utils suggests for the word, its first row is current, and that
    // row's text is copied into the change-to box.
    QCOMPARE(list->count(), utils->suggestions(QStringLiteral("ಜಙಠಠ")).size());
    QVERIFY(list->count() > 0);
    QCOMPARE(list->currentRow(), 0);
    UnicodeLineEdit *changeTo = child<UnicodeLineEdit>("changeToLineEdit");
    QCOMPARE(changeTo->text(), list->item(0)->text());

    // The mark is drawn over the text in red, not made in the document.
    const QList<QTextEdit::ExtraSelection> marks = edit->extraSelections();
    // Exactly one extra selection, with a red underline; the document stays unmodified with
    // nothing to undo, so the mark is no edit.
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().cursor.selectedText(), misspelt());
    QCOMPARE(marks.first().format.underlineColor(), QColor(Qt::red));
    QVERIFY(!edit->document()->isModified());
    QVERIFY(!edit->document()->isUndoAvailable());
}

void TestSpellCheckDialog::noSuggestions()
{
    // With no suggestions the change-to box stays empty and takes the focus.
    start(QStringLiteral("ಜಙಠಠಣ ಯಥಭಬ"));
    QCOMPARE(misspelt(), QStringLiteral("ಯಥಭಬ"));
    QCOMPARE(child<QListWidget>("suggestionsList")->count(), 0);
    UnicodeLineEdit *changeTo = child<UnicodeLineEdit>("changeToLineEdit");
    QVERIFY(changeTo->text().isEmpty());
    QCOMPARE(dialog->focusWidget(), changeTo);
}

// clang-format off
void TestSpellCheckDialog::change_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("how"); // 0 button, 1 Return in the box, 2 double-click
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("nextStop");

    QTest::newRow("button") << "ಜಙಠಣ ಬಣದಠಘ ಬದಠಘ" << "ಜಙಠಠಣ" << 0 << "ಜಙಠಠಣ ಬಣದಠಘ ಬದಠಘ" << "ಬದಠಘ";
    QTest::newRow("return") << "ಜಙಠಣ ಬಣದಠಘ" << "ಜಙಠಠಣ" << 1 << "ಜಙಠಠಣ ಬಣದಠಘ" << "";
    // The replacement column is empty here because the double-clicked suggestion's own text is
    // what goes into the document.
    QTest::newRow("double-click") << "ಜಙಠಠ ಬಣದಠಘ" << "" << 2 << "ಜಙಠಠಣ ಬಣದಠಘ" << "";
    // An empty replacement removes only the word, so the two spaces around it remain.
    QTest::newRow("empty deletes") << "ಜಙಠಠಣ ಭಭ ಬಣದಠಘ" << "" << 0 << "ಜಙಠಠಣ  ಬಣದಠಘ" << "";
    QTest::newRow("walk goes on after the change")
            << "ಭಭ ಬಣದಠಘ ಯಯ" << "ಮಮ" << 0 << "ಮಮ ಬಣದಠಘ ಯಯ" << "ಯಯ";
    QTest::newRow("danda kept") << "ಮನ। ಜಙಠಠಣ" << "ಮನೆ" << 0 << "ಮನೆ। ಜಙಠಠಣ" << "";
    QTest::newRow("quotes kept") << "“ಬದಠಘ” ಜಙಠಠಣ" << "ಬಣದಠಘ" << 0 << "“ಬಣದಠಘ” ಜಙಠಠಣ" << "";
    QTest::newRow("brackets kept") << "(ಬದಠಘ) ನಙಜ" << "ಬಣದಠಘ" << 0 << "(ಬಣದಠಘ) ನಙಜ" << "ನಙಜ";
}
// clang-format on

void TestSpellCheckDialog::change()
{
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(int, how);
    QFETCH(QString, expected);
    QFETCH(QString, nextStop);

    start(text);
    QVERIFY(dialog->isVisible());
    UnicodeLineEdit *changeTo = child<UnicodeLineEdit>("changeToLineEdit");
    if (how == 2) {
        QListWidget *list = child<QListWidget>("suggestionsList");
        const QList<QListWidgetItem *> items =
            list->findItems(QStringLiteral("ಜಙಠಠಣ"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // The signal is emitted directly on the one exact match instead of simulating a mouse; the
        // size check makes sure the match is unique.
        emit list->itemDoubleClicked(items.first());
    } else {
        changeTo->setText(replacement);
        if (how == 1) {
            changeTo->setFocus();
            // Return in the change-to box is expected to act like the Change button.
            QTest::keyClick(changeTo, Qt::Key_Return);
        } else {
            click("changePushButton");
        }
    }
    QCOMPARE(edit->toPlainText(), expected);
    // An empty nextStop means no misspelt word follows, so the walk must have ended and left no
    // mark.
    if (nextStop.isEmpty()) {
        QVERIFY(!dialog->isVisible());
        QVERIFY(marked(edit).isEmpty());
    } else {
        QVERIFY(dialog->isVisible());
        QCOMPARE(misspelt(), nextStop);
        QCOMPARE(marked(edit), QStringList { nextStop });
    }
}

// clang-format off
void TestSpellCheckDialog::changeAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ignored"); // Ignore clicks before Change All
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("nextStop");

    QTest::newRow("virama and zwnj end no word")
            << "ಕನ ಕನ್ನಡ ಕನ\u200Cಡ ಕನ" << 0 << "ಕನ" << "ಪದ"
            << "ಪದ ಕನ್ನಡ ಕನ\u200Cಡ ಪದ" << "ಕನ\u200Cಡ";
    QTest::newRow("vowel sign ends no word")
            << "ಮನ ಮನೆ ಮನ" << 0 << "ಮನ" << "ಪದ" << "ಪದ ಮನೆ ಪದ" << "ಮನೆ";
    QTest::newRow("underscore ends no word")
            << "ನಙಜ ನಙಜ_ಭ" << 0 << "ನಙಜ" << "ನಜಙ" << "ನಜಙ ನಙಜ_ಭ" << "ನಙಜ_ಭ";
    // One Ignore moves the walk to the second occurrence. Change All replaces it and every later
    // one in any case, but not the earlier capitalised one. The longer word that starts with it
    // becomes the next stop.
    QTest::newRow("any case, later occurrences only")
            << "Tಎh ಥಥ tಎh tಎhx TಎH, tಎh" << 1 << "tಎh" << "ನಜಙ"
            << "Tಎh ಥಥ ನಜಙ tಎhx ನಜಙ, ನಜಙ" << "tಎhx";
    QTest::newRow("punctuation around kept")
            << "ಮನ। (ಮನ) “ಮನ”" << 0 << "ಮನ" << "ಮನೆ" << "ಮನೆ। (ಮನೆ) “ಮನೆ”" << "ಮನೆ";
    // The inserted copies are not scanned for another replacement, so each original gives one
    // copy; the walk then stops again on the still-misspelt word.
    QTest::newRow("replacement holding the word is not replaced again")
            << "ಕಖ ಬಣದಠಘ ಕಖ" << 0 << "ಕಖ" << "ಕಖ ಕಖ" << "ಕಖ ಕಖ ಬಣದಠಘ ಕಖ ಕಖ" << "ಕಖ";
}
// clang-format on

void TestSpellCheckDialog::changeAll()
{
    QFETCH(QString, text);
    QFETCH(int, ignored);
    QFETCH(QString, word);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(QString, nextStop);

    start(text);
    // The Ignore clicks carry the walk forward to the occurrence that Change All should start
    // from.
    for (int i = 0; i < ignored; ++i)
        click("ignorePushButton");
    QCOMPARE(misspelt(), word);
    child<UnicodeLineEdit>("changeToLineEdit")->setText(replacement);
    click("changeAllPushButton");
    QCOMPARE(edit->toPlainText(), expected);
    QCOMPARE(misspelt(), nextStop);
    QCOMPARE(marked(edit), QStringList { nextStop });
}

void TestSpellCheckDialog::changeAllIsOneUndoStep()
{
    // Each occurrence keeps its own format; one undo takes the whole change
    // back.
    edit->setPlainText(QStringLiteral("ನಙಜ ಬಣದಠಘ ನಙಜ ಜಙಠಠಣ ನಙಜ"));
    // Code units 0 to 2 are the first word, 4 to 8 the second, and 10 to 12 the second occurrence,
    // so 10 to 13 makes just that occurrence bold.
    QTextCursor c(edit->document());
    c.setPosition(10);
    c.setPosition(13, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    const QString before = edit->document()->toHtml();
    // Clearing the stacks keeps the bold change from being an undo step, so the single undo below
    // must take back the Change All alone.
    edit->document()->clearUndoRedoStacks();

    dialog->setEditor(edit, 0, 0);
    dialog->restart();
    QCOMPARE(misspelt(), QStringLiteral("ನಙಜ"));
    child<UnicodeLineEdit>("changeToLineEdit")->setText(QStringLiteral("ನಜಙ"));
    click("changeAllPushButton");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(edit->toPlainText(), QStringLiteral("ನಜಙ ಬಣದಠಘ ನಜಙ ಜಙಠಠಣ ನಜಙ"));
    // Position 11 lies inside the replaced bold occurrence. Position 21 lies inside the third one,
    // at 20 to 22, which stays normal.
    c.setPosition(11);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    c.setPosition(21);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));

    edit->document()->undo();
    QCOMPARE(edit->toPlainText(), QStringLiteral("ನಙಜ ಬಣದಠಘ ನಙಜ ಜಙಠಠಣ ನಙಜ"));
    QCOMPARE(edit->document()->toHtml(), before);
    // Nothing is left to undo, so Change All was recorded as one step.
    QVERIFY(!edit->document()->isUndoAvailable());
}

void TestSpellCheckDialog::ignoreLastsAcrossWalks()
{
    start(QStringLiteral("ಕಖ ಗಘ ಕಖ"));
    QCOMPARE(misspelt(), QStringLiteral("ಕಖ"));
    click("ignoreAllPushButton");
    QCOMPARE(misspelt(), QStringLiteral("ಗಘ"));
    click("closePushButton");
    QVERIFY(!dialog->isVisible());
    // Ignore All is kept in Utils, so the next walk passes over both occurrences and stops only on
    // the other word.
    QVERIFY(utils->isIgnoredMissSpellWord(QStringLiteral("ಕಖ")));

    dialog->restart();
    QCOMPARE(misspelt(), QStringLiteral("ಗಘ"));
    click("ignorePushButton");
    QVERIFY(!dialog->isVisible());
}

void TestSpellCheckDialog::addToDictionary()
{
    start(QStringLiteral("ಯಪಫಣ ಬಣದಠಘ ಯಪಫಣ"));
    QCOMPARE(misspelt(), QStringLiteral("ಯಪಫಣ"));
    click("addToDictionary");
    QVERIFY(!dialog->isVisible());
    // The added word is no longer misspelt, is not merely ignored, and is in the word file. Its
    // second occurrence is then no stop, so the walk ends.
    QVERIFY(!utils->isMisSpelled(QStringLiteral("ಯಪಫಣ")));
    QVERIFY(!utils->isIgnoredMissSpellWord(QStringLiteral("ಯಪಫಣ")));
    QVERIFY(Utils::wordsFromUnicodeFile(env->filePath(QStringLiteral("usr.dct")))
                .contains(QStringLiteral("ಯಪಫಣ")));
    QVERIFY(marked(edit).isEmpty());
}

void TestSpellCheckDialog::beforeWordModel_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("ignore") << "ignorePushButton";
    QTest::newRow("add") << "addToDictionary";
}

void TestSpellCheckDialog::beforeWordModel()
{
    // Before a word model exists every word is misspelt; a word the user
    // added or ignored still counts at once, within this walk.
    QFETCH(QString, action);
    // This Utils never loads the word file, so it has no word model yet.
    Utils bare;
    QVERIFY(!bare.wordModel());
    auto *early = new SpellCheckDialog(&bare, edit);
    edit->setPlainText(QStringLiteral("ಕಖ ಗಘ ಕಖ ಗಘ"));
    early->setEditor(edit, 0, 0);
    early->restart();
    QStringList seen;
    // Four words with two distinct ones; the bound of four stops a walk that repeats.
    while (early->isVisible() && seen.size() < 4) {
        seen << ZuvoTest::child<QLineEdit>(early, "misSpelledLineEdit")->text();
        ZuvoTest::child<QPushButton>(early, action.toLatin1().constData())->click();
    }
    QCOMPARE(seen, (QStringList { "ಕಖ", "ಗಘ" }));
    QVERIFY(bare.wordModel());
    QVERIFY(!bare.isMisSpelled(QStringLiteral("ಕಖ")));
    // The model made by the action accepts the handled word, while an unrelated word is still
    // misspelt.
    QVERIFY(bare.isMisSpelled(QStringLiteral("ಙಚ")));
    delete early;

    // The word file still loads into the model made meanwhile.
    QVERIFY(env->writeFile(QStringLiteral("usr.dct"), "ಙಚ\n"));
    // Loading the word file now adds its words while keeping the one added or ignored during the
    // walk.
    bare.loadUnicodeWords();
    QVERIFY(!bare.isMisSpelled(QStringLiteral("ಙಚ")));
    QVERIFY(!bare.isMisSpelled(QStringLiteral("ಕಖ")));
}

void TestSpellCheckDialog::addWhenWordFileCannotBeWritten_data()
{
    QTest::addColumn<bool>("withModel");
    QTest::newRow("with a word model") << true;
    QTest::newRow("before a word model") << false;
}

void TestSpellCheckDialog::addWhenWordFileCannotBeWritten()
{
    QFETCH(bool, withModel);
    Utils bare;
    // The checker is either the loaded Utils, which has a word model, or the bare one, which has
    // none.
    Utils *checker = withModel ? utils : &bare;
    auto *checking = new SpellCheckDialog(checker, edit);
    // A folder where the word file should be: it cannot be written, even by root.
    QVERIFY(QFile::remove(QStringLiteral("usr.dct")));
    QVERIFY(QDir().mkdir(QStringLiteral("usr.dct")));
    // Snapshot of the model, so the failed add can be shown to leave it untouched.
    const QStringList modelBefore = withModel ? checker->wordModel()->stringList() : QStringList();

    edit->setPlainText(QStringLiteral("ಯಪಫಣ ಬಣದಠಘ"));
    checking->setEditor(edit, 0, 0);
    checking->restart();
    // Made just before the click, so only the box opened by this add is caught.
    BoxCatcher boxes;
    ZuvoTest::child<QPushButton>(checking, "addToDictionary")->click();
    QCOMPARE(boxes.seen,
             QStringList { "Zuvo Software|Failed to add the word \"ಯಪಫಣ\": the user word file "
                           "\"usr.dct\" cannot be written." });
    // Exactly one box is expected, and it carries the Warning icon.
    QCOMPARE(boxes.icons, QList<QMessageBox::Icon> { QMessageBox::Warning });

    // Nothing changed: the word is still misspelt, shown and marked.
    QVERIFY(checking->isVisible());
    QCOMPARE(ZuvoTest::child<QLineEdit>(checking, "misSpelledLineEdit")->text(),
             QStringLiteral("ಯಪಫಣ"));
    QCOMPARE(marked(edit), QStringList { "ಯಪಫಣ" });
    QVERIFY(checker->isMisSpelled(QStringLiteral("ಯಪಫಣ")));
    if (withModel)
        QCOMPARE(checker->wordModel()->stringList(), modelBefore);
    else
        QVERIFY(!checker->wordModel());
    delete checking;
}

void TestSpellCheckDialog::closing_data()
{
    QTest::addColumn<int>("how"); // 0 Close button, 1 window close, 2 Escape
    QTest::newRow("close button") << 0;
    QTest::newRow("window close") << 1;
    QTest::newRow("escape") << 2;
}

void TestSpellCheckDialog::closing()
{
    QFETCH(int, how);
    start(QStringLiteral("ಜಙಠಠಣ ಕಖ ಗಘ"));
    QCOMPARE(marked(edit), QStringList { QStringLiteral("ಕಖ") });
    // Each of the three ways of closing must emit rejected exactly once.
    QSignalSpy rejected(dialog, &QDialog::rejected);
    if (how == 0)
        click("closePushButton");
    else if (how == 1)
        dialog->close();
    else
        QTest::keyClick(child<QPushButton>("ignorePushButton"), Qt::Key_Escape);
    // An Escape sent to a button inside the dialog reaches the dialog like the other two ways, and
    // it ends the same way: hidden, unmarked and with the text unchanged.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(rejected.size(), 1);
    QVERIFY(marked(edit).isEmpty());
    QCOMPARE(edit->toPlainText(), QStringLiteral("ಜಙಠಠಣ ಕಖ ಗಘ"));
    // A walk that changed nothing leaves the document as it was.
    QVERIFY(!edit->document()->isModified());
    QVERIFY(!edit->document()->isUndoAvailable());
}

void TestSpellCheckDialog::formatsKept_data()
{
    QTest::addColumn<int>("how"); // 0 Ignore Once, 1 Ignore All, 2 Add, 3 Close
    QTest::newRow("ignore once") << 0;
    QTest::newRow("ignore all") << 1;
    QTest::newRow("add to dictionary") << 2;
    QTest::newRow("close") << 3;
}

void TestSpellCheckDialog::formatsKept()
{
    // "abcd": a bold letter, an italic underlined one, a coloured one and a
    // plain one. Each keeps its own format once the mark is gone.
    QFETCH(int, how);
    edit->setPlainText(QStringLiteral("ಜಙಠಠಣ ಕಖಗಘ ಬಣದಠಘ"));
    // The misspelt word takes positions 6 to 9, so the formats set at 6, 7 and 8 fall on its first
    // three letters.
    QTextCursor c(edit->document());
    const auto format = [&](int at, const QTextCharFormat &f) {
        c.setPosition(at);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        c.mergeCharFormat(f);
    };
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    format(6, bold);
    QTextCharFormat italicUnderlined;
    italicUnderlined.setFontItalic(true);
    italicUnderlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    format(7, italicUnderlined);
    QTextCharFormat coloured;
    coloured.setForeground(Qt::blue);
    format(8, coloured);
    const QString before = edit->document()->toHtml();
    QList<QTextCharFormat> formats;
    // A cursor's format at a position is that of the character before it, so positions 7 to 10
    // read the word's four letters.
    for (int pos = 7; pos <= 10; ++pos) {
        c.setPosition(pos);
        formats << c.charFormat();
    }

    dialog->setEditor(edit, 0, 0);
    dialog->restart();
    QCOMPARE(misspelt(), QStringLiteral("ಕಖಗಘ"));
    QCOMPARE(marked(edit).join(QString()), QStringLiteral("ಕಖಗಘ"));
    const char *buttons[] = { "ignorePushButton", "ignoreAllPushButton", "addToDictionary",
                              "closePushButton" };
    click(buttons[how]);
    QVERIFY(!dialog->isVisible());

    for (int pos = 7; pos <= 10; ++pos) {
        c.setPosition(pos);
        // The failing position is passed as the message, so a failure names the letter whose
        // format changed.
        QVERIFY2(c.charFormat() == formats.at(pos - 7), qPrintable(QString::number(pos)));
    }
    // The whole HTML must also match, so no format outside the word changed either.
    QCOMPARE(edit->document()->toHtml(), before);
}

void TestSpellCheckDialog::longRunOfCorrectWords()
{
    QString text;
    // Every fifth piece ends a line, which gives 8000 lines and 40000 correct words before the
    // single misspelt one at the end.
    for (int i = 0; i < 40000; ++i)
        text += (i % 5 == 4) ? QStringLiteral("ಬಣದಠಘ\n") : QStringLiteral("ಜಙಠಠಣ ");
    text += QStringLiteral("ಬದಠಘ");
    start(text);
    QCOMPARE(misspelt(), QStringLiteral("ಬದಠಘ"));
}

// The tab changed between two walks: the word marked in the first editor is
// unmarked there, and a selection drawn there by others stays.
void TestSpellCheckDialog::walkInAnotherEditorTakesTheMarkAlong()
{
    start(QStringLiteral("ಜಙಠಠಣ ಕಖ"));
    QCOMPARE(marked(edit), QStringList { QStringLiteral("ಕಖ") });
    // The yellow selection stands for one drawn by other code. It has no spell-check underline, so
    // marked() ignores it.
    QTextEdit::ExtraSelection found;
    found.cursor = QTextCursor(edit->document());
    found.cursor.setPosition(0);
    found.cursor.setPosition(2, QTextCursor::KeepAnchor);
    found.format.setBackground(Qt::yellow);
    edit->setExtraSelections(edit->extraSelections() << found);

    // The second editor lives on the stack for this test only, while the dialog stays parented to
    // the first.
    QTextEdit second;
    second.setPlainText(QStringLiteral("ಗಘ ಜಙಠಠಣ"));
    dialog->setEditor(&second, 0, 0);
    dialog->restart();
    QCOMPARE(misspelt(), QStringLiteral("ಗಘ"));
    QCOMPARE(marked(&second), QStringList { QStringLiteral("ಗಘ") });
    QCOMPARE(marked(edit), QStringList());
    // Only the yellow selection is left in the first editor after the walk moved to the second.
    QCOMPARE(edit->extraSelections().size(), 1);
    click("closePushButton");
    // Closing removes the mark from the editor the walk is in now.
    QCOMPARE(marked(&second), QStringList());
}

// QTEST_MAIN provides the main function that runs every private slot above as a test.
QTEST_MAIN(TestSpellCheckDialog)
#include "tst_spellcheckdialog.moc"
