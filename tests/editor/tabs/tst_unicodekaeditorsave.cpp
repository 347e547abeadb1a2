// Saving in the tab editor: the format its name and encoding give, the
// questions asked, and failures that must keep the previous file and the
// changes. How each format and encoding is written is the document layer's
// (tst_documentsave).

#include "unicodekaeditor.h"

#include "editorfixture.h"
#include "messageboxwatcher.h"
#include "sqlcipherdriver.h"
#include "testenv.h"
#include "utils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest/QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The one message of a failed save: it names the file (and, where the
// system gave one, the reason after it).
bool failureNamed(const ZuvoTest::MessageBoxWatcher &watcher, const QString &path)
{
    // Passes only when the watcher saw exactly one message. That message must be the sentence
    // ending in the path, or that sentence followed by a blank line and then anything else. For a
    // path /d/a.txt, both "Couldn't save the file /d/a.txt" and "Couldn't save the file
    // /d/a.txt\n\nNo space left" match. "Couldn't save the file /d/a.txtx" does not.
    const QStringList texts = watcher.texts();
    const QString named = QStringLiteral("Couldn't save the file ") + path;
    return texts.size() == 1 &&
        (texts.first() == named || texts.first().startsWith(named + QStringLiteral("\n\n")));
}

// Mixes letters outside Latin-1 with plain ASCII. It therefore fails under encoding 0, and in
// UTF-8 it gives bytes that differ from the source characters.
const QString kannada = QStringLiteral("\u0C95\u0CA8\u0CCD\u0CA8\u0CA1 text");

// The whole text of the refusal under encoding 0. Tests compare against it exactly, so any change
// to the wording breaks them.
const QString ansiRefusal = QStringLiteral(
    "Couldn't save the file: the text holds characters that Windows-1252 (ANSI) cannot store, "
    "and they would be lost.\n\nChoose UTF-8 in the Encoding menu to save them.");

// Runs a program to its end; its exit code, or -1 when it did not run.
int run(const QString &program, const QStringList &args)
{
    QProcess process;
    // Forwarding the child's output to this test's own output means nothing has to be read from
    // the pipes for the process to finish.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    // A timeout after 30 s or a crash both give -1. Callers compare against 0, so either case
    // counts as "did not run".
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

// The fixture supplies env, utils and window and the editor set-up used here. Each private slot is
// a test function, and a slot named X_data supplies the rows for X.
class TestUnicodeKaEditorSave : public QObject, ZuvoTest::EditorFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formats_data();
    void formats();
    void addedSuffixAsksBeforeReplacing_data();
    void addedSuffixAsksBeforeReplacing();
    void rtfAsksAboutTablesAndPictures_data();
    void rtfAsksAboutTablesAndPictures();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
    void odtThatCannotBeWrittenKeepsThePreviousFile_data();
    void odtThatCannotBeWrittenKeepsThePreviousFile();
    void longOdtSaveLetsTheWindowRepaint();
    void saveAsWithoutSuffixWritesText();
    void unwritablePathKeepsNameAndChanges();
    void unencodableTextKeepsThePreviousFile();
    void unmodifiedDocumentIsNotWritten();
    void askBeforeSaving_data();
    void askBeforeSaving();
    void newDocumentAsksForAName();
    void resourceDocuments();
    void workingDirectory();

private:
    UnicodeKaEditor *makeEditor(const QString &text);
};

void TestUnicodeKaEditorSave::init()
{
    // QtTest calls init before, and cleanup after, every test function and every data row. Each
    // row therefore starts with editors set up again by the fixture.
    setUpEditors();
}

void TestUnicodeKaEditorSave::cleanup()
{
    tearDownEditors();
}

UnicodeKaEditor *TestUnicodeKaEditorSave::makeEditor(const QString &text)
{
    // The editor gets its text through setPlainText and nothing else.
    auto *editor = new UnicodeKaEditor(utils, 0, 0, window);
    editor->setPlainText(text);
    // Marked modified so that save() has changes to write. An unmodified document is left
    // unwritten by onSaveFile, as unmodifiedDocumentIsNotWritten shows.
    editor->document()->setModified(true);
    return editor;
}

void TestUnicodeKaEditorSave::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("start"); // the file's first bytes
    QTest::addColumn<QByteArray>("contains"); // bytes found somewhere in it

    // The raw UTF-8 bytes of the sample text. The text formats must contain them unchanged.
    const QByteArray utf8 = kannada.toUtf8();
    // Encoding 1 starts the file with the UTF-8 byte-order mark EF BB BF, followed by the text.
    QTest::newRow("txt utf-8") << "a.txt" << 1 << QByteArray("\xEF\xBB\xBF") + utf8 << utf8;
    // An unknown suffix is saved as plain text, and encoding 6 also writes the byte-order mark
    // first.
    QTest::newRow("no known suffix") << "a.notes" << 6 << QByteArray("\xEF\xBB\xBF") + utf8 << utf8;
    // The suffix is matched without regard to case. The HTML writer starts with the byte-order
    // mark and contains an <html tag.
    QTest::newRow("html in capitals")
        << "page.HTML" << 1 << QByteArray("\xEF\xBB\xBF") << QByteArray("<html") + QByteArray("");
    QTest::newRow("htm") << "page.htm" << 1 << QByteArray("\xEF\xBB\xBF<!DOCTYPE") << utf8;
    QTest::newRow("rtf") << "doc.rtf" << 1 << QByteArray("{\\rtf") << QByteArray("\\u3221?");
    // An OpenDocument file is a zip container: it starts with PK, and its entry names, such as
    // content.xml, appear in the clear.
    QTest::newRow("odt") << "doc.odt" << 1 << QByteArray("PK") << QByteArray("content.xml");
    // A capitalised .ODF is written as OpenDocument as well.
    QTest::newRow("odf") << "doc.ODF" << 1 << QByteArray("PK") << QByteArray("content.xml");
}

void TestUnicodeKaEditorSave::formats()
{
    QFETCH(QString, name);
    QFETCH(int, encoding);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, contains);
    UnicodeKaEditor *editor = makeEditor(kannada);
    editor->setTextEncodingIndex(encoding);
    editor->setFileName(env->filePath(name));
    ZuvoTest::MessageBoxWatcher watcher;
    QVERIFY(editor->save());
    // A successful save in any of these formats asks nothing and reports nothing.
    QVERIFY(watcher.seen().isEmpty());
    QVERIFY(!editor->document()->isModified());
    const QByteArray bytes = env->readFile(name);
    // On failure this shows the first 16 bytes in hex, because the byte-order mark and the zip
    // header do not print.
    QVERIFY2(bytes.startsWith(start), bytes.left(16).toHex().constData());
    QVERIFY2(bytes.contains(contains), bytes.left(600).constData());
}

// The window repaints while a long document is written: events posted
// before the save are delivered before it ends.
void TestUnicodeKaEditorSave::longOdtSaveLetsTheWindowRepaint()
{
    QString text;
    // 20000 numbered lines make the OpenDocument save long enough that the event loop must run
    // during it.
    for (int i = 0; i < 20000; ++i)
        text += kannada + QStringLiteral(" %1\n").arg(i);
    UnicodeKaEditor *editor = makeEditor(text);
    editor->setFileName(env->filePath(QStringLiteral("long.odt")));
    bool delivered = false;
    // With a zero timeout the lambda runs only when events are processed. No event loop runs
    // between here and the check except inside save(), so delivered becomes true only if save()
    // processes events.
    QTimer::singleShot(0, this, [&delivered] { delivered = true; });
    QVERIFY(editor->save());
    QVERIFY(delivered);
    QVERIFY(!editor->document()->isModified());
}

void TestUnicodeKaEditorSave::saveAsWithoutSuffixWritesText()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("plain words"));
    // Encoding 0 writes no byte-order mark, so the file can be compared byte for byte.
    editor->setTextEncodingIndex(0);
    QStringList titles;
    // This hook stands in for the file chooser. It records each title it is given and answers a
    // name without a suffix.
    editor->askSaveFileName = [&](const QString &title) {
        titles << title;
        return env->filePath(QStringLiteral("notes"));
    };
    QVERIFY(editor->onSaveFileAs());
    QCOMPARE(titles, QStringList { QStringLiteral("Save File As") });
    // ".txt" is added to a name without a suffix, and the editor takes on the new name.
    QCOMPARE(editor->fileName(), env->filePath(QStringLiteral("notes.txt")));
    // Encoding 0 has no byte-order mark.
    QCOMPARE(env->readFile(QStringLiteral("notes.txt")), QByteArray("plain words"));
    // The name without a suffix is never created alongside the .txt file.
    QVERIFY(!QFile::exists(env->filePath(QStringLiteral("notes"))));
}

void TestUnicodeKaEditorSave::unwritablePathKeepsNameAndChanges()
{
    UnicodeKaEditor *editor = makeEditor(kannada);
    editor->setFileName(env->filePath(QStringLiteral("old.txt")));
    // The parent folders do not exist, so opening the file for writing fails.
    const QString missing = env->filePath(QStringLiteral("missing/dir/new.rtf"));
    editor->askSaveFileName = [&](const QString &) { return missing; };
    ZuvoTest::MessageBoxWatcher watcher;
    // A failed Save As returns false, keeps the old name and keeps the document modified.
    QVERIFY(!editor->onSaveFileAs());
    QCOMPARE(watcher.titles(), QStringList { QStringLiteral("Zuvo") });
    QVERIFY2(failureNamed(watcher, missing), qPrintable(watcher.texts().join(u'\n')));
    QCOMPARE(editor->fileName(), env->filePath(QStringLiteral("old.txt")));
    QVERIFY(editor->document()->isModified());

    // The same through an OpenDocument name.
    watcher.clear();
    // The same failure through save() directly, here with an OpenDocument name whose folder is
    // missing.
    editor->setFileName(env->filePath(QStringLiteral("missing/doc.odt")));
    QVERIFY(!editor->save());
    QVERIFY2(failureNamed(watcher, env->filePath(QStringLiteral("missing/doc.odt"))),
             qPrintable(watcher.texts().join(u'\n')));
    QVERIFY(editor->document()->isModified());
}

void TestUnicodeKaEditorSave::unencodableTextKeepsThePreviousFile()
{
    // ISO 8859-1 has no Kannada letters: writing would leave question marks.
    QVERIFY(env->writeFile(QStringLiteral("kept.txt"), QByteArray("earlier content")));
    UnicodeKaEditor *editor = makeEditor(kannada);
    editor->setTextEncodingIndex(0);
    editor->setFileName(env->filePath(QStringLiteral("kept.txt")));
    ZuvoTest::MessageBoxWatcher watcher;
    // The refusal comes before anything is written. The following checks show the file untouched
    // and no second file left in the folder.
    QVERIFY(!editor->save());
    QCOMPARE(watcher.texts(), QStringList { ansiRefusal });
    QVERIFY(editor->document()->isModified());
    QCOMPARE(env->readFile(QStringLiteral("kept.txt")), QByteArray("earlier content"));
    // Only kept.txt is listed, so the refused save left no temporary file behind.
    QCOMPARE(QDir(env->path()).entryList(QDir::Files), QStringList { QStringLiteral("kept.txt") });

    // HTML is refused the same way; Latin text saves in ISO 8859-1.
    watcher.clear();
    QVERIFY(env->writeFile(QStringLiteral("kept.html"), QByteArray("<p>earlier</p>")));
    editor->setFileName(env->filePath(QStringLiteral("kept.html")));
    QVERIFY(!editor->save());
    QCOMPARE(watcher.texts(), QStringList { ansiRefusal });
    QCOMPARE(env->readFile(QStringLiteral("kept.html")), QByteArray("<p>earlier</p>"));
    // "é" is in ISO 8859-1, so this text can be saved under encoding 0.
    editor->setPlainText(QStringLiteral("caf\u00E9"));
    editor->setFileName(env->filePath(QStringLiteral("kept.txt")));
    QVERIFY(editor->save());
    // Under encoding 0, "é" is stored as the single byte E9 with no byte-order mark.
    QCOMPARE(env->readFile(QStringLiteral("kept.txt")), QByteArray("caf\xE9"));
}

void TestUnicodeKaEditorSave::unmodifiedDocumentIsNotWritten()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("text"));
    editor->document()->setModified(false);
    editor->setFileName(env->filePath(QStringLiteral("a.txt")));
    ZuvoTest::MessageBoxWatcher watcher;
    // With nothing changed, onSaveFile(true) returns true. It asks no question and writes no file.
    QVERIFY(editor->onSaveFile(true));
    QVERIFY(watcher.seen().isEmpty());
    QVERIFY(!QFile::exists(env->filePath(QStringLiteral("a.txt"))));
}

void TestUnicodeKaEditorSave::askBeforeSaving_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("written");
    // Yes writes the file and returns true. No returns true but writes nothing. Cancel returns
    // false.
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no") << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void TestUnicodeKaEditorSave::askBeforeSaving()
{
    QFETCH(int, answer);
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("text"));
    editor->setFileName(env->filePath(QStringLiteral("a.txt")));
    ZuvoTest::MessageBoxWatcher watcher;
    // The watcher presses this button on the "Unsaved changes" question.
    watcher.setAnswer(QMessageBox::StandardButton(answer));
    QTEST(editor->onSaveFile(true), "result");
    QCOMPARE(watcher.titles(), QStringList { QStringLiteral("Zuvo") });
    QCOMPARE(watcher.texts(),
             QStringList { QStringLiteral("Unsaved changes. Do you want to save?") });
    QTEST(QFile::exists(env->filePath(QStringLiteral("a.txt"))), "written");
    // The document stays modified exactly when the file was not written.
    QCOMPARE(editor->document()->isModified(),
             !QFile::exists(env->filePath(QStringLiteral("a.txt"))));
}

void TestUnicodeKaEditorSave::newDocumentAsksForAName()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("text"));
    // An empty answer is what a cancelled chooser gives, so the first call must fail and change
    // nothing.
    QString answer;
    QStringList titles;
    editor->askSaveFileName = [&](const QString &title) {
        titles << title;
        return answer;
    };
    QVERIFY(!editor->onSaveFile(false)); // cancelled
    QVERIFY(editor->fileName().isEmpty());
    QVERIFY(editor->document()->isModified());
    answer = env->filePath(QStringLiteral("story"));
    // Both calls ask with the title "Save File". The second one adds ".txt" and writes the default
    // encoding's byte-order mark followed by the text.
    QVERIFY(editor->onSaveFile(false));
    QCOMPARE(titles, (QStringList { QStringLiteral("Save File"), QStringLiteral("Save File") }));
    QCOMPARE(editor->fileName(), env->filePath(QStringLiteral("story.txt")));
    QCOMPARE(env->readFile(QStringLiteral("story.txt")), QByteArray("\xEF\xBB\xBFtext"));
}

void TestUnicodeKaEditorSave::resourceDocuments()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("help"));
    // A name beginning ":/" is a Qt resource path, which cannot be written to.
    editor->setFileName(QStringLiteral(":/resources/help.html"));
    bool asked = false;
    editor->askSaveFileName = [&](const QString &) {
        asked = true;
        return env->filePath(QStringLiteral("x.txt"));
    };
    // For a resource document, Save As returns true without showing the chooser at all.
    QVERIFY(editor->onSaveFileAs());
    QVERIFY(!asked);
    ZuvoTest::MessageBoxWatcher watcher;
    // A plain save of the resource fails with the usual message, and the name is kept.
    QVERIFY(!editor->onSaveFile(false));
    QVERIFY2(failureNamed(watcher, QStringLiteral(":/resources/help.html")),
             qPrintable(watcher.texts().join(u'\n')));
    QCOMPARE(editor->fileName(), QStringLiteral(":/resources/help.html"));
}

void TestUnicodeKaEditorSave::workingDirectory()
{
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("text"));
    // Before any save, the working folder is the home folder.
    QCOMPARE(editor->workingDir(), QDir::homePath());
    QSignalSpy spy(editor, &UnicodeKaEditor::workingDirChanged);
    QVERIFY(QDir(env->path()).mkpath(QStringLiteral("sub")));
    editor->setFileName(env->filePath(QStringLiteral("sub/a.txt")));
    // Saving into sub emits workingDirChanged exactly once, with the absolute path of that folder.
    // workingDir() then returns the same path.
    QVERIFY(editor->save());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(),
             QFileInfo(env->filePath(QStringLiteral("sub"))).absoluteFilePath());
    QCOMPARE(editor->workingDir(), spy.at(0).at(0).toString());

    // A path that does not exist changes nothing.
    editor->setWorkingDir(env->filePath(QStringLiteral("nowhere/x")));
    QCOMPARE(spy.size(), 1);
}

void TestUnicodeKaEditorSave::addedSuffixAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");

    // Eight rows: Save As or a first save, an existing notes.txt or none, and Yes or No. No
    // prevents the save only when notes.txt already exists.
    for (bool saveAs : { true, false }) {
        const char *command = saveAs ? "save as" : "save new";
        QTest::addRow("%s, no such file, yes", command)
            << saveAs << false << int(QMessageBox::Yes) << true;
        QTest::addRow("%s, no such file, no", command)
            << saveAs << false << int(QMessageBox::No) << true;
        QTest::addRow("%s, exists, yes", command)
            << saveAs << true << int(QMessageBox::Yes) << true;
        QTest::addRow("%s, exists, no", command) << saveAs << true << int(QMessageBox::No) << false;
    }
}

void TestUnicodeKaEditorSave::addedSuffixAsksBeforeReplacing()
{
    QFETCH(bool, saveAs);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    if (exists)
        QVERIFY(env->writeFile(QStringLiteral("notes.txt"), QByteArray("other notes")));
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("new words"));
    // Save As starts from earlier.txt. A first save starts with no name, and that is what must
    // remain if the save does not happen.
    const QString previous = saveAs ? env->filePath(QStringLiteral("earlier.txt")) : QString();
    editor->setFileName(previous);
    // What the file chooser gives for "notes" under "All files" or no filter.
    editor->askSaveFileName = [&](const QString &) {
        return env->filePath(QStringLiteral("notes"));
    };
    ZuvoTest::MessageBoxWatcher watcher;
    watcher.setAnswer(QMessageBox::StandardButton(answer));
    QCOMPARE(saveAs ? editor->onSaveFileAs() : editor->onSaveFile(false), saved);
    // The replace question appears only when the name with the added suffix already exists.
    QCOMPARE(watcher.texts(),
             exists ? QStringList { QStringLiteral(
                          "notes.txt already exists.\nDo you want to replace it?") }
                    : QStringList {});
    QCOMPARE(env->readFile(QStringLiteral("notes.txt")),
             saved ? QByteArray("\xEF\xBB\xBFnew words") : QByteArray(exists ? "other notes" : ""));
    // The editor takes the name with the added suffix only when the save happened.
    QCOMPARE(editor->fileName(), saved ? env->filePath(QStringLiteral("notes.txt")) : previous);
    QCOMPARE(editor->document()->isModified(), !saved);
    QVERIFY(!QFile::exists(env->filePath(QStringLiteral("notes"))));
}

void TestUnicodeKaEditorSave::rtfAsksAboutTablesAndPictures_data()
{
    QTest::addColumn<QString>("content"); // "table", "text box", "picture" or "text"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("table, cancel") << "table" << int(QMessageBox::Cancel) << false;
    QTest::newRow("table, yes") << "table" << int(QMessageBox::Yes) << true;
    QTest::newRow("text box, cancel") << "text box" << int(QMessageBox::Cancel) << false;
    QTest::newRow("text box, yes") << "text box" << int(QMessageBox::Yes) << true;
    QTest::newRow("picture, cancel") << "picture" << int(QMessageBox::Cancel) << false;
    QTest::newRow("picture, yes") << "picture" << int(QMessageBox::Yes) << true;
    // Cancel is what a box closed without choosing gives.
    QTest::newRow("table, closed") << "table" << int(QMessageBox::NoButton) << false;
    // Plain text is saved without a question, so the Cancel answer is never used.
    QTest::newRow("text only, no question") << "text" << int(QMessageBox::Cancel) << true;
}

void TestUnicodeKaEditorSave::rtfAsksAboutTablesAndPictures()
{
    QFETCH(QString, content);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    // The earlier RTF must survive any refused save unchanged.
    QVERIFY(env->writeFile(QStringLiteral("doc.rtf"), QByteArray("{\\rtf1 earlier}")));
    UnicodeKaEditor *editor = makeEditor(QStringLiteral("before"));
    QTextCursor tc = editor->textCursor();
    tc.movePosition(QTextCursor::End);
    if (content == QLatin1String("table")) {
        // A table of one row and two columns, with text in the second cell.
        QTextTable *table = tc.insertTable(1, 2);
        table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
    } else if (content == QLatin1String("text box")) {
        // insertFrame leaves the cursor inside the new frame, so "boxed" goes into it.
        tc.insertFrame(QTextFrameFormat());
        tc.insertText(QStringLiteral("boxed"));
    } else if (content == QLatin1String("picture")) {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A 2×2 red image is inserted under a name, as a picture.
        tc.insertImage(image, QStringLiteral("red.png"));
    }
    // Marked again after the edits, so the document counts as changed.
    editor->document()->setModified(true);
    editor->setFileName(env->filePath(QStringLiteral("doc.rtf")));
    ZuvoTest::MessageBoxWatcher watcher;
    watcher.setAnswer(QMessageBox::StandardButton(answer));
    QCOMPARE(editor->save(), saved);
    if (content == QLatin1String("text")) {
        QVERIFY(watcher.seen().isEmpty());
    } else {
        // Exactly one question, and it names the content RTF cannot keep.
        QCOMPARE(watcher.seen().size(), 1);
        QVERIFY2(watcher.texts().at(0).contains(QLatin1String("tables, text boxes or pictures")),
                 qPrintable(watcher.texts().at(0)));
    }
    QCOMPARE(editor->document()->isModified(), !saved);
    const QByteArray bytes = env->readFile(QStringLiteral("doc.rtf"));
    if (!saved) {
        // A refused save must leave the earlier file byte for byte.
        QCOMPARE(bytes, QByteArray("{\\rtf1 earlier}"));
        return;
    }
    // After Yes, the RTF still carries the plain text, and the table or box text as well. A
    // picture's content is not checked here.
    QVERIFY2(bytes.contains("before"), bytes.constData());
    if (content == QLatin1String("table"))
        QVERIFY2(bytes.contains("cell"), bytes.constData());
    if (content == QLatin1String("text box"))
        QVERIFY2(bytes.contains("boxed"), bytes.constData());
}

void TestUnicodeKaEditorSave::fullDiskKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("name");
    // One format each for plain text, the zip container and RTF.
    QTest::newRow("text") << "doc.txt";
    QTest::newRow("opendocument") << "doc.odt";
    QTest::newRow("rtf") << "doc.rtf";
}

void TestUnicodeKaEditorSave::fullDiskKeepsThePreviousFile()
{
    QFETCH(QString, name);
    // A small file system of its own, which the document cannot fit in.
    // Where mounting is not allowed (a container without the right), a
    // file-size limit on this process stands in for it: writes past 64 KiB
    // then fail the same way, with EFBIG instead of ENOSPC.
    const QString disk = env->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    // Setting ZUVO_TEST_NO_MOUNT skips the mount. Any failure of mount, which needs privileges,
    // also falls back to the file-size limit.
    const bool mounted = qEnvironmentVariableIsEmpty("ZUVO_TEST_NO_MOUNT") &&
        run(QStringLiteral("mount"),
            { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
              QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk }) == 0;
    // Unmounts at scope end, so the tmpfs is removed even when a check returns early. Destruction
    // runs in reverse order, so the file-size limit is lifted first.
    struct Unmount
    {
        QString path;
        ~Unmount()
        {
            if (!path.isEmpty())
                run(QStringLiteral("umount"), { path });
        }
    } unmount { mounted ? disk : QString() };
    // Restores the earlier limit at scope end, but only if both getrlimit and setrlimit succeeded.
    struct FileSizeLimit
    {
        bool active = false;
        rlimit saved {};
        void set(rlim_t bytes)
        {
            ::signal(SIGXFSZ, SIG_IGN);
            active = getrlimit(RLIMIT_FSIZE, &saved) == 0;
            // Only the soft limit is lowered, and the hard limit is kept. This lets the destructor
            // raise the soft limit back.
            rlimit limit = saved;
            limit.rlim_cur = bytes;
            active = active && setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        ~FileSizeLimit()
        {
            if (active)
                setrlimit(RLIMIT_FSIZE, &saved);
        }
    } limit;

    // The earlier file is written before any limit is set, so it always fits.
    const QByteArray earlier("earlier content that must survive");
    QFile old(disk + QLatin1Char('/') + name);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(earlier), earlier.size());
    old.close();

    // Far more than 64 KiB in any format, even compressed: letters in an
    // order no compressor folds.
    QString text;
    // The fixed seed gives the same text on every run. Each character falls in 0x0C95 to 0x0CB9,
    // so the text is 200000 characters of three UTF-8 bytes each, about 600 KB.
    QRandomGenerator random(15);
    for (int i = 0; i < 200000; ++i)
        text += QChar(char16_t(0x0C95 + random.bounded(0x25)));
    UnicodeKaEditor *editor = makeEditor(text);
    editor->setFileName(old.fileName());
    if (!mounted) {
        // Set only now, after all set-up writes, so that only the editor's save runs into it.
        limit.set(64 * 1024);
        QVERIFY2(limit.active, "neither a tmpfs nor a file-size limit could be set");
    }
    ZuvoTest::MessageBoxWatcher watcher;
    QVERIFY(!editor->save());
    QVERIFY2(failureNamed(watcher, old.fileName()), qPrintable(watcher.texts().join(u'\n')));
    QVERIFY(editor->document()->isModified());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), earlier);
    // Only the original name is listed, hidden files included, so no temporary file was left
    // behind.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList { name });
}

void TestUnicodeKaEditorSave::odtThatCannotBeWrittenKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("cause");
    // One row fails while encoding content, the other while putting the file in place.
    QTest::newRow("a picture that cannot be encoded") << "picture";
    QTest::newRow("a folder in the file's place") << "folder";
}

// The editor's message, the earlier file as it was, no temporary file, and
// the changes still to be saved.
void TestUnicodeKaEditorSave::odtThatCannotBeWrittenKeepsThePreviousFile()
{
    QFETCH(QString, cause);
    const QByteArray earlier("earlier content that must survive");
    QVERIFY(env->writeFile(QStringLiteral("doc.odt"), earlier));
    // folder.odt exists as a folder in both rows. The "picture" row checks that it stays untouched
    // too.
    QVERIFY(QDir(env->path()).mkpath(QStringLiteral("folder.odt")));
    UnicodeKaEditor *editor = makeEditor(kannada);
    if (cause == QLatin1String("picture")) {
        // What the document shows in the picture's place cannot be stored.
        editor->document()->addResource(QTextDocument::ImageResource,
                                        QUrl(QStringLiteral("lost.png")), QImage());
        QTextCursor cursor(editor->document());
        cursor.insertImage(QStringLiteral("lost.png"));
        editor->setFileName(env->filePath(QStringLiteral("doc.odt")));
    } else {
        editor->setFileName(env->filePath(QStringLiteral("folder.odt")));
    }
    editor->document()->setModified(true);
    // The folder's contents before the save, hidden entries included. They must be the same
    // afterwards.
    const QStringList before =
        QDir(env->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ZuvoTest::MessageBoxWatcher watcher;
    QVERIFY(!editor->save());
    QCOMPARE(watcher.titles(), QStringList { QStringLiteral("Zuvo") });
    // The name is unchanged after the failure, so the message must name the file that was meant.
    QVERIFY2(failureNamed(watcher, editor->fileName()), qPrintable(watcher.texts().join(u'\n')));
    QVERIFY(editor->document()->isModified());
    QCOMPARE(env->readFile(QStringLiteral("doc.odt")), earlier);
    QVERIFY(QFileInfo(env->filePath(QStringLiteral("folder.odt"))).isDir());
    QCOMPARE(QDir(env->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    // The folder in the file's place is left empty, with nothing written into it.
    QVERIFY(QDir(env->filePath(QStringLiteral("folder.odt"))).isEmpty());
}

int main(int argc, char **argv)
{
    // The editor and its message boxes are widgets, so they need a QApplication.
    QApplication app(argc, argv);
    registerSqlCipherDriver();
    TestUnicodeKaEditorSave test;
    // Runs every private slot, each with its data rows, and returns the number of failures.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unicodekaeditorsave.moc"
