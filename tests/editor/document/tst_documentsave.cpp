// Saving a document through the document layer, with no editor and no
// window: the format by suffix, the encodings, what RTF would lose, and
// failures that keep the previous file.
#include "documentsave.h"

#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest/QtTest>

#include <memory>

using DocumentSave::Result;
using ZuvoTest::TempEnv;

namespace {

const QString kannada = QStringLiteral("\u0C95\u0CA8\u0CCD\u0CA8\u0CA1 text");

std::unique_ptr<QTextDocument> documentOf(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(text);
    return document;
}

Result save(const QTextDocument *document, const QString &path, int encodingIndex,
            const DocumentSave::Options &options = {})
{
    return DocumentSave::save(document, path, TextEncoding::position(encodingIndex), options);
}

} // namespace

class TestDocumentSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formats_data();
    void formats();
    void readableOnly_data();
    void readableOnly();
    void encodings_data();
    void encodings();
    void htmlDeclaresItsCharset_data();
    void htmlDeclaresItsCharset();
    void rtfLosesTablesAndPictures_data();
    void rtfLosesTablesAndPictures();
    void textHoldsNoPictures_data();
    void textHoldsNoPictures();
    void unencodableTextKeepsThePreviousFile();
    void unwritablePathFails();
    void odtThatCannotBeWrittenKeepsThePreviousFile_data();
    void odtThatCannotBeWrittenKeepsThePreviousFile();
    void longWriteLeavesTheEventLoopToTheCaller();

private:
    std::unique_ptr<TempEnv> env;
};

void TestDocumentSave::init()
{
    env = std::make_unique<TempEnv>();
}

void TestDocumentSave::cleanup()
{
    env.reset();
}

void TestDocumentSave::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("start"); // the file's first bytes
    QTest::addColumn<QByteArray>("contains"); // bytes found somewhere in it

    const QByteArray utf8 = kannada.toUtf8();
    QTest::newRow("txt utf-8") << "a.txt" << 1 << QByteArray("\xEF\xBB\xBF") + utf8 << utf8;
    QTest::newRow("no known suffix") << "a.notes" << 6 << QByteArray("\xEF\xBB\xBF") + utf8 << utf8;
    QTest::newRow("html in capitals")
        << "page.HTML" << 1 << QByteArray("\xEF\xBB\xBF") << QByteArray("<html");
    QTest::newRow("htm") << "page.htm" << 1 << QByteArray("\xEF\xBB\xBF<!DOCTYPE") << utf8;
    QTest::newRow("rtf") << "doc.rtf" << 1 << QByteArray("{\\rtf") << QByteArray("\\u3221?");
    QTest::newRow("odt") << "doc.odt" << 1 << QByteArray("PK") << QByteArray("content.xml");
    QTest::newRow("odf") << "doc.ODF" << 1 << QByteArray("PK") << QByteArray("content.xml");
}

void TestDocumentSave::formats()
{
    QFETCH(QString, name);
    QFETCH(int, encoding);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, contains);
    const auto document = documentOf(kannada);
    QCOMPARE(save(document.get(), env->filePath(name), encoding), Result::Saved);
    const QByteArray bytes = env->readFile(name);
    QVERIFY2(bytes.startsWith(start), bytes.left(16).toHex().constData());
    QVERIFY2(bytes.contains(contains), bytes.left(600).constData());
}

void TestDocumentSave::readableOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("nudi") << "letter.nudi";
    QTest::newRow("brh") << "letter.BRH";
}

// The legacy formats are read but never written: the file is not touched.
void TestDocumentSave::readableOnly()
{
    QFETCH(QString, name);
    QVERIFY(env->writeFile(name, QByteArray("legacy bytes")));
    const auto document = documentOf(kannada);
    QCOMPARE(save(document.get(), env->filePath(name), 1), Result::ReadableOnly);
    QCOMPARE(env->readFile(name), QByteArray("legacy bytes"));
}

void TestDocumentSave::encodings_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Every position of the Encoding menu. The line end stays a single 0x0A
    // unit in every encoding.
    const QString kannadaLines = QStringLiteral("\u0C95\u0CA8\u0CCD\u0CA8\u0CA1\nok");
    // clang-format off
    QTest::newRow("0 Windows-1252") << 0 << QStringLiteral("caf\u00E9\nok \u20AC")
        << QByteArray::fromHex("636166e90a6f6b2080");
    // Written as they stand, not as the toolkit's plain text has them (a
    // space and a line end).
    QTest::newRow("0 Windows-1252, a no-break space") << 0 << QStringLiteral("100\u00A0km")
        << QByteArray::fromHex("313030a06b6d");
    // It has no byte for a line separator, which ends the line as it shows.
    QTest::newRow("0 Windows-1252, a line separator") << 0 << QStringLiteral("a\u2028b")
        << QByteArray::fromHex("610a62");
    QTest::newRow("1 UTF-8, a no-break space and a line separator")
        << 1 << QStringLiteral("100\u00A0km\u2028next")
        << QByteArray::fromHex("efbbbf" "313030c2a06b6d" "e280a8" "6e657874");
    QTest::newRow("1 UTF-8") << 1 << kannadaLines
        << QByteArray::fromHex("efbbbf" "e0b295e0b2a8e0b38de0b2a8e0b2a1" "0a6f6b");
    QTest::newRow("2 UTF-16") << 2 << kannadaLines
        << QByteArray::fromHex("fffe" "950ca80ccd0ca80ca10c" "0a006f006b00");
    QTest::newRow("3 UTF-16BE") << 3 << kannadaLines
        << QByteArray::fromHex("feff" "0c950ca80ccd0ca80ca1" "000a006f006b");
    QTest::newRow("4 UTF-32") << 4 << kannadaLines
        << QByteArray::fromHex("fffe0000" "950c0000a80c0000cd0c0000a80c0000a10c0000"
                               "0a0000006f0000006b000000");
    QTest::newRow("5 UTF-32BE") << 5 << kannadaLines
        << QByteArray::fromHex("0000feff" "00000c9500000ca800000ccd00000ca800000ca1"
                               "0000000a0000006f0000006b");
    // A character outside the first plane is one unit of UTF-32, not two.
    QTest::newRow("5 UTF-32BE, beyond the first plane") << 5 << QStringLiteral("a\U0001F600")
        << QByteArray::fromHex("0000feff" "00000061" "0001f600");
    QTest::newRow("3 UTF-16BE, beyond the first plane") << 3 << QStringLiteral("a\U0001F600")
        << QByteArray::fromHex("feff" "0061" "d83dde00");
    // clang-format on
}

void TestDocumentSave::encodings()
{
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto document = documentOf(text);
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("a.txt")), encoding), Result::Saved);
    QCOMPARE(env->readFile(QStringLiteral("a.txt")).toHex(' '), bytes.toHex(' '));
}

void TestDocumentSave::htmlDeclaresItsCharset_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("charset");
    QTest::newRow("0") << 0 << QStringLiteral("caf\u00E9 cr\u00E8me \u20AC")
                       << QByteArray("windows-1252");
    QTest::newRow("1") << 1 << kannada << QByteArray("UTF-8");
    QTest::newRow("2") << 2 << kannada << QByteArray("UTF-16");
    QTest::newRow("3") << 3 << kannada << QByteArray("UTF-16BE");
    QTest::newRow("4") << 4 << kannada << QByteArray("UTF-32");
    QTest::newRow("5") << 5 << kannada << QByteArray("UTF-32BE");
}

void TestDocumentSave::htmlDeclaresItsCharset()
{
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, charset);
    const auto document = documentOf(text);
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("page.html")), encoding),
             Result::Saved);
    const QByteArray bytes = env->readFile(QStringLiteral("page.html"));

    // The file read in the encoding it was saved in declares just that.
    QTextCodec *written = QTextCodec::codecForName(charset);
    QVERIFY(written);
    const QString html = written->toUnicode(bytes);
    static const QRegularExpression meta(QStringLiteral("<meta charset=\"([^\"]*)\""));
    QStringList declared;
    for (QRegularExpressionMatchIterator it = meta.globalMatch(html); it.hasNext();)
        declared << it.next().captured(1);
    QCOMPARE(declared, QStringList { QString::fromLatin1(charset) });

    // A reader that goes by the declaration (and the byte-order mark) gets
    // the text back.
    QTextCodec *reader = QTextCodec::codecForHtml(bytes, nullptr);
    QVERIFY(reader);
    QTextDocument back;
    back.setHtml(reader->toUnicode(bytes));
    QCOMPARE(back.toPlainText().remove(QChar(0xFEFF)), text);
}

void TestDocumentSave::rtfLosesTablesAndPictures_data()
{
    // "table", "text box", "text box in a table", "picture" or "text"
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("loses");
    QTest::newRow("table") << "table" << true;
    QTest::newRow("text box") << "text box" << true;
    QTest::newRow("text box in a table") << "text box in a table" << true;
    QTest::newRow("picture") << "picture" << true;
    QTest::newRow("text only") << "text" << false;
}

// What would be lost is answered before anything is written; the RTF file
// written all the same keeps the text, that of tables and text boxes too.
void TestDocumentSave::rtfLosesTablesAndPictures()
{
    QFETCH(QString, content);
    QFETCH(bool, loses);
    const auto document = documentOf(QStringLiteral("before"));
    QTextCursor tc(document.get());
    tc.movePosition(QTextCursor::End);
    if (content == QLatin1String("table")) {
        QTextTable *table = tc.insertTable(1, 2);
        table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
    } else if (content == QLatin1String("text box")) {
        tc.insertFrame(QTextFrameFormat());
        tc.insertText(QStringLiteral("boxed"));
    } else if (content == QLatin1String("text box in a table")) {
        QTextTable *table = tc.insertTable(1, 1);
        QTextCursor inCell = table->cellAt(0, 0).firstCursorPosition();
        inCell.insertFrame(QTextFrameFormat());
        inCell.insertText(QStringLiteral("boxed"));
    } else if (content == QLatin1String("picture")) {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        tc.insertImage(image, QStringLiteral("red.png"));
    }
    QCOMPARE(DocumentSave::losesParts(document.get(), DocumentFormat::Format::Rtf), loses);
    // The other formats keep both.
    for (const auto format : { DocumentFormat::Format::Text, DocumentFormat::Format::Html,
                               DocumentFormat::Format::OpenDocument })
        QVERIFY(!DocumentSave::losesParts(document.get(), format));

    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("doc.rtf")), 1), Result::Saved);
    const QByteArray bytes = env->readFile(QStringLiteral("doc.rtf"));
    QVERIFY2(bytes.contains("before"), bytes.constData());
    if (content == QLatin1String("table"))
        QVERIFY2(bytes.contains("cell"), bytes.constData());
    if (content.startsWith(QLatin1String("text box")))
        QVERIFY2(bytes.contains("boxed"), bytes.constData());
}

void TestDocumentSave::textHoldsNoPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("encoding");
    // Every entry of the Encoding menu, ISO 8859-1 too: its text is Latin.
    for (int encoding = 0; encoding < 6; ++encoding)
        QTest::addRow("txt, %s",
                      TextEncoding::codecName(TextEncoding::position(encoding)).constData())
            << "a.txt" << encoding;
    QTest::newRow("no known suffix") << "a.notes" << 1;
}

// A text file holds the words alone: no placeholder character where the
// document shows a picture.
void TestDocumentSave::textHoldsNoPictures()
{
    QFETCH(QString, name);
    QFETCH(int, encoding);
    QTextDocument document;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("caf\u00E9 "));
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral(" au lait\n"));
    cursor.insertImage(picture);
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral("\nend"));
    QCOMPARE(save(&document, env->filePath(name), encoding), Result::Saved);
    QTextCodec *codec =
        QTextCodec::codecForName(TextEncoding::codecName(TextEncoding::position(encoding)));
    QVERIFY(codec);
    // Decoded with the byte-order mark kept as a character.
    const QByteArray bytes = env->readFile(name);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = codec->toUnicode(bytes.constData(), int(bytes.size()), &state);
    const QString words = QStringLiteral("caf\u00E9  au lait\n\nend");
    QCOMPARE(text, encoding == 0 ? words : QChar(0xFEFF) + words);
}

void TestDocumentSave::unencodableTextKeepsThePreviousFile()
{
    // ISO 8859-1 has no Kannada letters: writing would leave question marks.
    QVERIFY(env->writeFile(QStringLiteral("kept.txt"), QByteArray("earlier content")));
    QVERIFY(env->writeFile(QStringLiteral("kept.html"), QByteArray("<p>earlier</p>")));
    const auto document = documentOf(kannada);
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("kept.txt")), 0),
             Result::Unencodable);
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("kept.html")), 0),
             Result::Unencodable);
    QCOMPARE(env->readFile(QStringLiteral("kept.txt")), QByteArray("earlier content"));
    QCOMPARE(env->readFile(QStringLiteral("kept.html")), QByteArray("<p>earlier</p>"));
    QCOMPARE(QDir(env->path()).entryList(QDir::Files),
             (QStringList { QStringLiteral("kept.html"), QStringLiteral("kept.txt") }));

    // Latin text saves in ISO 8859-1.
    document->setPlainText(QStringLiteral("caf\u00E9"));
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("kept.txt")), 0), Result::Saved);
    QCOMPARE(env->readFile(QStringLiteral("kept.txt")), QByteArray("caf\xE9"));
}

void TestDocumentSave::unwritablePathFails()
{
    const auto document = documentOf(kannada);
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("missing/dir/new.rtf")), 1),
             Result::Failed);
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("missing/doc.odt")), 1),
             Result::Failed);
    QVERIFY(!QFileInfo::exists(env->filePath(QStringLiteral("missing"))));
}

void TestDocumentSave::odtThatCannotBeWrittenKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("a picture that cannot be encoded") << "picture";
    QTest::newRow("a folder in the file's place") << "folder";
    QTest::newRow("the document's owner lets it go") << "stopped";
}

// The earlier file as it was, and no temporary file.
void TestDocumentSave::odtThatCannotBeWrittenKeepsThePreviousFile()
{
    QFETCH(QString, cause);
    const QByteArray earlier("earlier content that must survive");
    QVERIFY(env->writeFile(QStringLiteral("doc.odt"), earlier));
    QVERIFY(QDir(env->path()).mkpath(QStringLiteral("folder.odt")));
    const auto document = documentOf(kannada);
    QString name = QStringLiteral("doc.odt");
    DocumentSave::Options options;
    if (cause == QLatin1String("picture")) {
        // What the document shows in the picture's place cannot be stored.
        document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("lost.png")),
                              QImage());
        QTextCursor cursor(document.get());
        cursor.insertImage(QStringLiteral("lost.png"));
    } else if (cause == QLatin1String("folder")) {
        name = QStringLiteral("folder.odt");
    } else {
        // As when the tab closes while its document is written.
        options.keepWriting = [] { return false; };
    }
    const QStringList before =
        QDir(env->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (cause == QLatin1String("picture"))
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("OpenDocument file was not")));
    QCOMPARE(save(document.get(), env->filePath(name), 1, options), Result::Failed);
    QCOMPARE(env->readFile(QStringLiteral("doc.odt")), earlier);
    QVERIFY(QFileInfo(env->filePath(QStringLiteral("folder.odt"))).isDir());
    QCOMPARE(QDir(env->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    QVERIFY(QDir(env->filePath(QStringLiteral("folder.odt"))).isEmpty());
}

// The layer never runs the event loop itself: between the steps of a long
// write it calls the caller's hook, where the editor lets its window
// repaint, and an event posted meanwhile waits for the caller.
void TestDocumentSave::longWriteLeavesTheEventLoopToTheCaller()
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += kannada + QStringLiteral(" %1\n").arg(i);
    const auto document = documentOf(text);
    bool delivered = false;
    QTimer::singleShot(0, this, [&delivered] { delivered = true; });
    int calls = 0;
    DocumentSave::Options options;
    options.whileWriting = [&calls] { ++calls; };
    QCOMPARE(save(document.get(), env->filePath(QStringLiteral("long.odt")), 1, options),
             Result::Saved);
    QVERIFY(calls > 0);
    QVERIFY(!delivered);
    QTRY_VERIFY(delivered);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDocumentSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentsave.moc"
