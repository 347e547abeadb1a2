// A disk that fills up while a file is saved over: each way the program
// writes a user's file (File > Save in every format, the PDF export, a word
// added to the user word file) reports the failure with the file's name and
// the system's reason, and leaves the earlier file as it was. The full disk
// is a file size limit of this process (with the signal that would end it
// ignored), lowered only while the command runs.
#include "findchild.h"
#include "messageboxwatcher.h"
#include "openpdfdialog.h"
#include "printersettingsdialog.h"
#include "tabsession.h"
#include "testenv.h"
#include "unicodekaeditor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextCursor>
#include <QTimer>
#include <QtTest/QTest>

#include <csignal>
#include <sys/resource.h>

using ZuvoTest::MessageBoxWatcher;
using ZuvoTest::Session;
using ZuvoTest::TempEnv;

namespace {

const QString mark = QStringLiteral(" - (*)");
// Far below any of the files written here, far above what a settings file
// written meanwhile needs.
constexpr rlim_t Limit = 2048;

// While it lives, no file of this process grows beyond Limit bytes: a write
// past it fails with EFBIG, as a write to a full disk fails with ENOSPC.
class FileSizeLimit
{
public:
    FileSizeLimit()
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_set = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit lowered = m_old;
        lowered.rlim_cur = Limit;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_old {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

QAction *action(const Session &s, const char *name)
{
    return ZuvoTest::child<QAction>(&s.window, name);
}

// Prose of a few kilobytes in every format: Kannada with joiners and
// numbers with case endings, English with figures.
QString chapters()
{
    const QString kannada =
        QStringLiteral("ಬೆಂಗಳೂರಿನ ಹಳೆಯ ಪೇಟೆಯಲ್ಲಿ ೧೮೯೨ರಲ್ಲಿ ಆರಂಭವಾದ ಮುದ್ರಣಾಲಯವು ಇಂದಿಗೂ ಕೆಲಸ "
                       "ಮಾಡುತ್ತಿದೆ. ಅದರ ಮಾಲೀಕರಾದ ಶ್ರೀನಿವಾಸರು ೩ನೇ ತಲೆಮಾರಿನವರು; ಅವರ ಅಜ್ಜ ಕೈಯಿಂದ "
                       "ಅಕ್ಷರಗಳನ್ನು ಜೋಡಿಸುತ್ತಿದ್ದರು. ರಾಜ್\u200Cಕುಮಾರ್ ಅವರ ೧೯೫೪ರ ಚಿತ್ರದ ಭಿತ್ತಿಪತ್ರಗಳೂ "
                       "ಇಲ್ಲೇ ಅಚ್ಚಾದವು. ಈಗ ಯಂತ್ರಗಳು ಬಂದಿವೆ, ಆದರೆ ಒತ್ತಕ್ಷರಗಳನ್ನು ಸರಿಯಾಗಿ "
                       "ಮೂಡಿಸುವುದು ಇನ್ನೂ ಸವಾಲೇ.");
    const QString english = QStringLiteral(
        "The press on Avenue Road printed its first almanac in %1; by the 1920s it set type "
        "for three weekly papers and a school reader, and its ledgers still list 412 "
        "customers by name.");
    QString text;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        text += QStringLiteral("\nಅಧ್ಯಾಯ %1\n").arg(chapter) + kannada + QLatin1Char('\n') +
            english.arg(1890 + chapter * 3);
    }
    return text;
}

void typeAtEnd(UnicodeKaEditor *editor, const QString &text)
{
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// The message boxes the watcher answered, by their texts.
QStringList messages(const MessageBoxWatcher &watcher)
{
    QStringList out;
    for (const MessageBoxWatcher::Seen &seen : watcher.seen())
        if (seen.className == QLatin1String("QMessageBox"))
            out << seen.text;
    return out;
}

// Right-clicks the word under the editor's cursor and chooses Add To
// Dictionary from its menu.
void addWordThroughTheMenu(UnicodeKaEditor *editor)
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        for (QAction *entry : menu->actions())
            if (entry->text() == QLatin1String("Add To Dictionary"))
                entry->trigger();
        menu->close();
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            editor->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor->viewport(), &event);
}

} // namespace

class TestSaveFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void saveOverAFile_data();
    void saveOverAFile();
    void wordFileStaysWhole();
};

void TestSaveFullDisk::saveOverAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("old"); // the file saved over
    QTest::addColumn<bool>("pdf"); // exported to, not saved

    QTest::newRow("txt") << "letter.txt"
                         << QByteArray("Dear Shrinivas,\nthe proofs of the almanac reached us on "
                                       "the 14th.\n\xE0\xB2\x95\xE0\xB2\xA8\xE0\xB3\x8D\xE0\xB2"
                                       "\xA8\xE0\xB2\xA1 \xE0\xB2\xAA\xE0\xB3\x81\xE0\xB2\x9F"
                                       "\n")
                         << false;
    QTest::newRow("html") << "document.html" << ZuvoTest::tabFixture("document.html") << false;
    QTest::newRow("rtf") << "document.rtf" << ZuvoTest::tabFixture("document.rtf") << false;
    QTest::newRow("odt") << "document.odt" << ZuvoTest::tabFixture("document.odt") << false;
    QTest::newRow("pdf export") << "letter.pdf"
                                << QByteArray("%PDF-1.4 the earlier export\n%%EOF\n") << true;
}

void TestSaveFullDisk::saveOverAFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, old);
    QFETCH(bool, pdf);
    TempEnv env;
    const QString path = env.filePath(name);
    QVERIFY(env.writeFile(name, old));
    const QString opened = pdf ? env.filePath(QStringLiteral("letter.txt")) : path;
    if (pdf)
        QVERIFY(env.writeFile(QStringLiteral("letter.txt"), "Dear Shrinivas,\n"));
    Session s({ opened });
    QVERIFY(ZuvoTest::importsDone(s.tabs));
    QCOMPARE(s.tabs->count(), 1);
    UnicodeKaEditor *editor = s.editor(0);
    QCOMPARE(editor->fileName(), opened);
    typeAtEnd(editor, chapters());
    QTRY_VERIFY(s.tabs->tabText(0).endsWith(mark));

    MessageBoxWatcher watcher;
    // Whatever a format cannot keep is given up: the question is not the test.
    watcher.setAnswer(QMessageBox::Yes);
    bool offered = false;
    watcher.setDialogHandler([&](QDialog *dialog) {
        if (auto *settings = qobject_cast<PrinterSettingsDialog *>(dialog)) {
            settings->setFilename(path);
            settings->accept();
        } else if (qobject_cast<OpenPdfDialog *>(dialog)) {
            offered = true;
            dialog->accept();
        }
    });
    const QStringList recent = s.tabs->recentFiles();
    {
        FileSizeLimit full;
        QVERIFY(full.isSet());
        action(s, pdf ? "actionPDF" : "actionSave")->trigger();
    }

    // Reported, with the file and the reason.
    const QStringList shown = messages(watcher);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(path), qPrintable(shown.first()));
    QVERIFY2(shown.first().contains(QLatin1String("File too large")), qPrintable(shown.first()));
    QVERIFY(!offered);
    // The earlier file as it was, and nothing left beside it.
    QCOMPARE(env.readFile(name), old);
    QCOMPARE(
        QDir(env.path()).entryList({ name + QStringLiteral(".*") }, QDir::Files | QDir::Hidden),
        QStringList());
    // The document is still to be saved, under its name.
    QVERIFY(editor->document()->isModified());
    QVERIFY(s.tabs->tabText(0).endsWith(mark));
    QCOMPARE(editor->fileName(), opened);
    QCOMPARE(s.tabs->recentFiles(), recent);

    // With room again the same command writes it, more than the limit took.
    watcher.clear();
    action(s, pdf ? "actionPDF" : "actionSave")->trigger();
    QVERIFY2(messages(watcher).isEmpty(), qPrintable(messages(watcher).join(QLatin1Char('\n'))));
    QVERIFY(QFileInfo(path).size() > qint64(Limit));
    QCOMPARE(editor->document()->isModified(), pdf);
}

// The word file is written again whole when a word is added: a full disk
// leaves it as it was, never with a word cut short at its end.
void TestSaveFullDisk::wordFileStaysWhole()
{
    TempEnv env;
    // Just under the limit: the new word would pass it half way.
    QByteArray words("\xEF\xBB\xBF");
    for (int i = 0; words.size() < int(Limit) - 12; ++i)
        words += "ಪದ" + QByteArray::number(i) + '\n';
    QVERIFY(env.writeFile(QStringLiteral("usr.dct"), words));
    Session s;
    UnicodeKaEditor *editor = s.editor(0);
    s.window.show();
    typeAtEnd(editor, QStringLiteral("ಶ್ರೀನಿವಾಸಪುರ"));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(3);
    editor->setTextCursor(cursor);

    MessageBoxWatcher watcher;
    {
        FileSizeLimit full;
        QVERIFY(full.isSet());
        addWordThroughTheMenu(editor);
        QTRY_COMPARE(messages(watcher).size(), 1);
    }
    const QString shown = messages(watcher).first();
    QVERIFY2(shown.contains(QLatin1String("usr.dct")) &&
                 shown.contains(QLatin1String("File too large")),
             qPrintable(shown));
    QCOMPARE(env.readFile(QStringLiteral("usr.dct")), words);
    QVERIFY(editor->document()->isModified());

    watcher.clear();
    addWordThroughTheMenu(editor);
    QTRY_COMPARE(messages(watcher), QStringList { QStringLiteral("Word added to dictionary") });
    QCOMPARE(env.readFile(QStringLiteral("usr.dct")),
             words + QStringLiteral("ಶ್ರೀನಿವಾಸಪುರ\n").toUtf8());
}

QTEST_MAIN(TestSaveFullDisk)
#include "tst_savefulldisk.moc"
