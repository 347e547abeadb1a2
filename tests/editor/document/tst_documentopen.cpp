// Reading each format into what a tab shows, with no editor and no window:
// the content, the failure, whether the tab stays bound to the file and the
// encoding it is written back in.
#include "documentopen.h"

#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QtTest/QtTest>

using DocumentFormat::Format;
using DocumentOpen::Opened;
using ZuvoTest::TempEnv;

namespace {

Opened open(const QString &path)
{
    DocumentOpen::Options options;
    options.font = QFont(QStringLiteral("Lohit Kannada"), 13);
    options.margin = 12;
    return DocumentOpen::open(path, options);
}

} // namespace

class TestDocumentOpen : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void files_data();
    void files();
    void unreadable_data();
    void unreadable();
    void cutShort_data();
    void cutShort();
    void longRtfReadLeavesTheEventLoopToTheCaller();
};

void TestDocumentOpen::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::newRow("txt") << "a.txt" << int(Format::Text);
    QTest::newRow("no suffix") << "README" << int(Format::Text);
    QTest::newRow("HTM") << "a.HTM" << int(Format::Html);
    QTest::newRow("html") << "a.html" << int(Format::Html);
    QTest::newRow("Rtf") << "a.Rtf" << int(Format::Rtf);
    QTest::newRow("nudi") << "a.nudi" << int(Format::Nudi);
    QTest::newRow("brh") << "a.brh" << int(Format::Brh);
    QTest::newRow("odt") << "a.odt" << int(Format::OpenDocument);
    QTest::newRow("odf") << "a.ODF" << int(Format::OpenDocument);
    QTest::newRow("dotted folder") << "my.rtf/notes" << int(Format::Text);
}

void TestDocumentOpen::formats()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QCOMPARE(int(DocumentFormat::formatOf(name)), format);
}

void TestDocumentOpen::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("encoding"); // -1: the format has none
    QTest::addColumn<bool>("latin1");
    const auto row = [](const char *tag) { return &QTest::newRow(tag); };
    *row("UTF-16 text, its carriage-return byte kept")
        << "a.txt" << QByteArray("\xFF\xFE\x0D\x0D\x0D\x00\x0A\x00", 8)
        << int(Opened::Content::PlainText) << QStringLiteral("\u0D0D\n") << true << 2 << false;
    *row("Windows-1252 text") << "b.txt" << QByteArray("caf\xE9 \x80")
                              << int(Opened::Content::PlainText) << QStringLiteral("café €") << true
                              << 0 << true;
    *row("empty text") << "c.txt" << QByteArray() << int(Opened::Content::PlainText) << QString()
                       << true << 1 << false;
    *row("HTML declaring windows-1252")
        << "d.html" << QByteArray("<html><head><meta charset=\"windows-1252\"></head><p>\x80</p>")
        << int(Opened::Content::Html)
        << QStringLiteral("<html><head><meta charset=\"windows-1252\"></head><body><p>€</p></body>"
                          "</html>")
        << true << 1 << false;
    *row("RTF") << "e.rtf" << QByteArray("{\\rtf1\\ansi{\\pard Dear reader\\par}}")
                << int(Opened::Content::Document) << QStringLiteral("Dear reader") << true << -1
                << false;
    *row("BRH lines, not bound") << "f.brh" << QByteArray("ka ga\r\nna\n")
                                 << int(Opened::Content::Lines) << QStringLiteral("ka ga\nna")
                                 << false << -1 << false;
    *row("Nudi, converted and not bound")
        << "g.nudi" << ZuvoTest::fileBytes(QStringLiteral(LEGACY_FIXTURES "/escapes.nudi"))
        << int(Opened::Content::AnyText) << QString() << false << -1 << false;
}

void TestDocumentOpen::files()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, content);
    QFETCH(QString, text);
    QFETCH(bool, bound);
    QFETCH(int, encoding);
    QFETCH(bool, latin1);
    TempEnv env;
    QVERIFY(env.writeFile(name, bytes));
    const Opened opened = open(env.filePath(name));
    QVERIFY2(opened.failure.isEmpty(), qPrintable(opened.failure));
    QCOMPARE(int(opened.content), content);
    QCOMPARE(opened.bound, bound);
    QCOMPARE(opened.hasEncoding, encoding >= 0);
    if (encoding >= 0)
        QCOMPARE(int(opened.encoding), encoding);
    QCOMPARE(opened.latin1, latin1);
    switch (opened.content) {
    case Opened::Content::Document:
        QVERIFY(opened.document);
        QCOMPARE(opened.document->toPlainText(), text);
        // The document is the file: nothing to undo, in the given font.
        QVERIFY(!opened.document->isUndoAvailable());
        QCOMPARE(opened.document->defaultFont().family(), QStringLiteral("Lohit Kannada"));
        QCOMPARE(opened.document->documentMargin(), 12.0);
        break;
    case Opened::Content::Lines:
        QCOMPARE(opened.lines.join(QLatin1Char('\n')), text);
        break;
    case Opened::Content::AnyText:
        // Kannada letters from the legacy glyph bytes.
        QVERIFY2(opened.text.contains(QRegularExpression(QStringLiteral("[\u0C80-\u0CFF]"))),
                 qPrintable(opened.text));
        break;
    default:
        QCOMPARE(opened.text, text);
        break;
    }
}

void TestDocumentOpen::unreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failure");
    QTest::newRow("missing text") << "gone.txt"
                                  << "The file could not be read: ";
    QTest::newRow("missing HTML") << "gone.html"
                                  << "The file could not be read: ";
    QTest::newRow("missing RTF") << "gone.rtf"
                                 << "The file could not be read: ";
    QTest::newRow("missing BRH") << "gone.brh"
                                 << "The file could not be read: ";
    QTest::newRow("missing Nudi") << "gone.nudi"
                                  << "It holds no Nudi text that could be read.";
    QTest::newRow("a folder read as text") << "folder.txt"
                                           << "The file could not be read: ";
}

// A file that cannot be read says why, and nothing of it is bound.
void TestDocumentOpen::unreadable()
{
    QFETCH(QString, name);
    QFETCH(QString, failure);
    TempEnv env;
    if (name.startsWith(QLatin1String("folder")))
        QVERIFY(QDir(env.path()).mkdir(name));
    const Opened opened = open(env.filePath(name));
    QVERIFY2(opened.failure.startsWith(failure), qPrintable(opened.failure));
    QVERIFY(opened.text.isEmpty());
    QVERIFY(opened.lines.isEmpty());
}

void TestDocumentOpen::cutShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure"); // empty: none can be told
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("kept"); // read, though beyond the damage

    const QByteArray nudi = ZuvoTest::fileBytes(QStringLiteral(LEGACY_FIXTURES "/escapes.nudi"));
    const QString endOfFile = QStringLiteral("Unexpectedly reached end of file.");
    const QString none;
    QTest::newRow("RTF cut in its second paragraph")
        << "a.rtf" << QByteArray("{\\rtf1\\ansi{\\pard Dear reader\\par}{\\pard Yours") << endOfFile
        << true << none;
    // Cut right after a paragraph's closing brace: every token read is
    // whole, and only the missing end of the outermost group tells.
    QTest::newRow("RTF cut after a closing brace")
        << "f.rtf" << QByteArray("{\\rtf1\\ansi{\\pard Dear reader\\par}") << endOfFile << true
        << none;
    QTest::newRow("Nudi cut at 60 per cent")
        << "b.nudi" << nudi.left(nudi.size() * 60 / 100) << endOfFile << false << none;
    QTest::newRow("Nudi cut before its last brace")
        << "c.nudi" << nudi.left(nudi.lastIndexOf('}')) << endOfFile << false << none;
    QTest::newRow("Nudi nested beyond the bound")
        << "d.nudi"
        << "{\\rtf1 \\'b8\\'c0 " + QByteArray(1100, '{') + "\\'b8" + QByteArray(1101, '}')
        << "It is nested too deeply or holds too much text: only its first part was read." << false
        << none;
    // Lines have no end to miss: what is read is shown as a new document,
    // never bound to the file, whole or cut.
    QTest::newRow("BRH cut in a line")
        << "e.brh" << QByteArray("ka ga\nna ma\nta") << QString() << false << none;
    // A page is read whole, but a save would not write what was read.
    QTest::newRow("page with bytes that are no text in its charset")
        << "f.html" << QByteArray("<meta charset=utf-8><p>Caf\xE9 and the rest</p>")
        << QString::fromUtf8("Some of its bytes are no text in its encoding, UTF-8: they are shown "
                             "as \xEF\xBF\xBD.")
        << true << "Caf\uFFFD and the rest";
    const QString tooDeep = QStringLiteral("It is nested too deeply: what lies deeper than 4096 "
                                           "levels, or in more than 10 tables, is shown as plain "
                                           "text.");
    // An HTML5 tree builder would take minutes over it.
    QTest::newRow("page nested 100,000 levels deep")
        << "g.html"
        << "<p>Top</p>" + QByteArray("<div class=\"x>y\">").repeated(100000) + "the deepest"
        << tooDeep << true << "the deepest";
    // The toolkit would take minutes to lay it out.
    QTest::newRow("page of 30 tables, each in the one before")
        << "h.html" << QByteArray("<table><tr><td>cell ").repeated(30) + "innermost" << tooDeep
        << true << "innermost";
}

// A file cut short is read as far as it goes and says so: the tab controller
// then shows the text as a new document and never writes it over the file.
void TestDocumentOpen::cutShort()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QFETCH(bool, bound);
    QFETCH(QString, kept);
    TempEnv env;
    QVERIFY(env.writeFile(name, bytes));
    const Opened opened = open(env.filePath(name));
    QCOMPARE(opened.failure, failure);
    QCOMPARE(opened.bound, bound);
    const QString read = opened.document ? opened.document->toPlainText()
                                         : opened.text + opened.lines.join(QLatin1Char('\n'));
    QVERIFY2(!read.trimmed().isEmpty(), qPrintable(name));
    QVERIFY2(read.contains(kept), qPrintable(read.right(200)));
}

QTEST_MAIN(TestDocumentOpen)
// A long RTF read runs no event loop of its own: a timer due meanwhile waits
// for the caller, which may let its window paint through the hook.
void TestDocumentOpen::longRtfReadLeavesTheEventLoopToTheCaller()
{
    TempEnv env;
    QByteArray rtf("{\\rtf1\\ansi ");
    for (int i = 0; i < 20000; ++i)
        rtf +=
            "{\\pard \\u3221?\\u3240?\\u3277?\\u3240?\\u3233? " + QByteArray::number(i) + "\\par}";
    rtf += '}';
    QVERIFY(env.writeFile(QStringLiteral("long.rtf"), rtf));
    bool delivered = false;
    QTimer::singleShot(0, this, [&delivered] { delivered = true; });
    int calls = 0;
    DocumentOpen::Options options;
    options.whileReading = [&calls] { ++calls; };
    const Opened opened = DocumentOpen::open(env.filePath(QStringLiteral("long.rtf")), options);
    QVERIFY2(opened.failure.isEmpty(), qPrintable(opened.failure));
    QVERIFY(opened.document);
    QVERIFY(opened.document->toPlainText().contains(QStringLiteral("ಕನ್ನಡ 19999")));
    QVERIFY(calls > 0);
    QVERIFY(!delivered);
    QTRY_VERIFY(delivered);
}

#include "tst_documentopen.moc"
