// Printing and PDF export of a document, without a window: the pages are
// the toolkit's own pages of the document, a cancelled job stops, and a PDF
// that cannot be written leaves no file.
#include "pdfreaders.h"
#include "pdftextlayer.h"
#include "printjob.h"

#include "messageboxwatcher.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QThread>
#include <QtTest/QtTest>

#include <functional>

using ZuvoTest::TempEnv;

namespace {

QTextDocument *letter(int lines)
{
    auto *document = new QTextDocument;
    QTextCursor cursor(document);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("line %1 of the letter ಕನ್ನಡ ಭಾಷೆ, ಮಲಯಾಳಂ "
                                         "and some quick brown words")
                              .arg(i));
    }
    return document;
}

QTextDocument *withTable()
{
    QTextDocument *document = letter(30);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("ಒಂದು"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("four"));
    QTextCharFormat big;
    big.setFontPointSize(30);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Large closing words"), big);
    return document;
}

// The PDF the device writes of the document, laid out by `print`.
QByteArray pdfOf(const std::function<void(QPdfWriter *)> &print)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
    print(&writer);
    return bytes;
}

// The same through the program's own PDF device, with its text layer.
QByteArray textLayerPdfOf(const std::function<void(QPagedPaintDevice *)> &print)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PdfTextLayer::Writer writer(&buffer);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
    print(&writer);
    return bytes;
}

// Each page of the PDF drawn at a low resolution, one image a page.
QList<QImage> pagesOf(const QString &pdftoppm, const QByteArray &pdf)
{
    TempEnv env;
    if (!env.writeFile(QStringLiteral("in.pdf"), pdf))
        return {};
    return ZuvoTest::pdfPages(pdftoppm, env.filePath(QStringLiteral("in.pdf")));
}

QString textOf(const QString &pdftotext, const QByteArray &pdf)
{
    TempEnv env;
    if (!env.writeFile(QStringLiteral("in.pdf"), pdf))
        return {};
    QProcess text;
    text.start(
        pdftotext,
        { QStringLiteral("-layout"), env.filePath(QStringLiteral("in.pdf")), QStringLiteral("-") });
    text.waitForFinished(120000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// An object in the text whose handler hears of each time the layout comes
// to it: the layout asks for the size of an object as it lays out its line.
class LayoutProbe : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int Type = QTextFormat::UserObject + 1;
    std::function<void(int position)> reached;

    QSizeF intrinsicSize(QTextDocument *, int position, const QTextFormat &) override
    {
        if (reached)
            reached(position);
        return QSizeF(1, 1);
    }
    void drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &) override
    {
    }
};

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreTheToolkitsPages_data();
    void pagesAreTheToolkitsPages();
    void cancelledJobDrawsNothing();
    void cancelDuringTheLayoutStopsIt();
    void pdfThatCannotBeWritten();
    void printToFileTellsWhatCameOfIt_data();
    void printToFileTellsWhatCameOfIt();
};

void TestPrintJob::pagesAreTheToolkitsPages_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("ranges");
    // Drawn through the program's PDF device, which adds the text layer.
    QTest::addColumn<bool>("textLayer");
    for (const bool textLayer : { false, true }) {
        const char *device = textLayer ? ", with the text layer" : "";
        QTest::addRow("one page%s", device) << 0 << QString() << textLayer;
        QTest::addRow("many pages%s", device) << 1 << QString() << textLayer;
        QTest::addRow("a table and large text%s", device) << 2 << QString() << textLayer;
        QTest::addRow("pages 2 to 3 of many%s", device) << 1 << QStringLiteral("2-3") << textLayer;
    }
}

// The pages laid out here, in steps that a cancel can stop, are the pages
// the toolkit prints of the same document: nothing moves, nothing is left
// out, the page numbers stand where they stood.
void TestPrintJob::pagesAreTheToolkitsPages()
{
    QFETCH(int, shape);
    QFETCH(QString, ranges);
    QFETCH(bool, textLayer);
    ZUVO_REQUIRE_PROGRAM(pdftoppm, "pdftoppm");
    ZUVO_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    const auto make = [shape]() -> QTextDocument * {
        return shape == 0 ? letter(3) : shape == 1 ? letter(400) : withTable();
    };
    const auto setRanges = [&ranges](QPagedPaintDevice *writer) {
        if (!ranges.isEmpty())
            writer->setPageRanges(QPageRanges::fromString(ranges));
    };
    const std::unique_ptr<QTextDocument> theirs(make());
    const QByteArray expected = pdfOf([&](QPdfWriter *writer) {
        setRanges(writer);
        theirs->print(writer);
    });
    const std::unique_ptr<QTextDocument> ours(make());
    Printing::Job job;
    const QScreen *screen = QGuiApplication::primaryScreen();
    job.sourceDpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 100;
    job.sourceDpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 100;
    bool printed = false;
    const auto print = [&](QPagedPaintDevice *writer) {
        setRanges(writer);
        printed = Printing::printPages(ours.get(), writer, &job);
    };
    const QByteArray actual = textLayer ? textLayerPdfOf(print) : pdfOf(print);
    QVERIFY(printed);

    if (textLayer) {
        // Whole where the toolkit's text layer loses the conjuncts.
        const QString text = textOf(pdftotext, actual).simplified();
        QVERIFY2(text.contains(QStringLiteral("of the letter ಕನ್ನಡ ಭಾಷೆ, ಮಲಯಾಳಂ and some")),
                 qPrintable(text.left(300)));
    } else {
        QCOMPARE(textOf(pdftotext, actual), textOf(pdftotext, expected));
    }
    const QString differ =
        ZuvoTest::pagesDiffer(pagesOf(pdftoppm, expected), pagesOf(pdftoppm, actual));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

// A job cancelled before its first page is laid out draws nothing: the
// toolkit's printing would lay the whole document out and draw its first
// page before it asks for a second one.
void TestPrintJob::cancelledJobDrawsNothing()
{
    ZUVO_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    const std::unique_ptr<QTextDocument> document(letter(2000));
    Printing::Job job;
    job.cancelled.store(true);
    bool printed = true;
    const QByteArray pdf = pdfOf(
        [&](QPdfWriter *writer) { printed = Printing::printPages(document.get(), writer, &job); });
    QVERIFY(!printed);
    QCOMPARE(job.pagesDone.load(), 0);
    QVERIFY2(textOf(pdftotext, pdf).trimmed().isEmpty(), pdf.left(200).constData());
}

// A job cancelled while a long document is being laid out (the user's
// Cancel comes from another thread) stops laying it out at its next step:
// it neither lays out the rest of the document nor draws a page.
void TestPrintJob::cancelDuringTheLayoutStopsIt()
{
    const std::unique_ptr<QTextDocument> document(letter(6000));
    QTextCharFormat probeFormat;
    probeFormat.setObjectType(LayoutProbe::Type);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        end.insertText(QString(QChar::ObjectReplacementCharacter), probeFormat);
    }
    LayoutProbe probe;
    document->documentLayout()->registerHandler(LayoutProbe::Type, &probe);
    Printing::Job job;
    // Cancelled once the layout has come to the tenth part of the document.
    const int cancelAt = document->blockCount() / 10;
    int furthest = -1;
    probe.reached = [&](int position) {
        const int block = document->findBlock(position).blockNumber();
        furthest = qMax(furthest, block);
        if (block >= cancelAt)
            job.cancelled.store(true);
    };
    bool printed = true;
    pdfOf(
        [&](QPdfWriter *writer) { printed = Printing::printPages(document.get(), writer, &job); });
    QVERIFY(job.cancelled.load());
    QVERIFY(!printed);
    QCOMPARE(job.pagesDone.load(), 0);
    QVERIFY2(furthest < document->blockCount() / 2,
             qPrintable(QStringLiteral("laid out up to paragraph %1 of %2")
                            .arg(furthest)
                            .arg(document->blockCount())));
}

// A PDF that cannot be written (a folder in its place) is a failure, and
// leaves the folder as it was and nothing else.
void TestPrintJob::pdfThatCannotBeWritten()
{
    TempEnv env;
    QVERIFY(QDir(env.path()).mkdir(QStringLiteral("letter.pdf")));
    const auto entries = [&env] {
        return QDir(env.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = entries();
    const std::unique_ptr<QTextDocument> document(letter(3));
    QPrinter printer(QPrinter::HighResolution);
    QObject owner;
    QCOMPARE(Printing::writePdf(document.get(), printer, env.filePath(QStringLiteral("letter.pdf")),
                                &owner, nullptr),
             Printing::PdfResult::Failed);
    QCOMPARE(entries(), before);
    QVERIFY(QFileInfo(env.filePath(QStringLiteral("letter.pdf"))).isDir());
}

void TestPrintJob::printToFileTellsWhatCameOfIt_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("printed") << 300 << false;
    QTest::newRow("cancelled") << 20000 << true;
}

// A print to a file, chosen in the print dialog, comes to Done when the file
// is written and to Cancelled when the user cancels it while it is being
// written (the earlier file stays), never Done for a file not written.
void TestPrintJob::printToFileTellsWhatCameOfIt()
{
    QFETCH(int, lines);
    QFETCH(bool, cancel);
    TempEnv env;
    const QByteArray earlier("%PDF-1.4 printed before\n");
    QVERIFY(env.writeFile(QStringLiteral("printed.pdf"), earlier));
    const QString pdf = env.filePath(QStringLiteral("printed.pdf"));
    const std::unique_ptr<QTextDocument> document(letter(lines));
    ZuvoTest::MessageBoxWatcher watcher;
    bool asked = false;
    watcher.setDialogHandler(ZuvoTest::printToFile(pdf, cancel, &asked));
    QWidget window;
    const Printing::Outcome outcome = Printing::print(document.get(), &window);
    QVERIFY(asked);
    // The job's thread is over when the command returns, cancelled or not:
    // nothing is left for the window to wait for.
    const QList<QThread *> threads = window.findChildren<QThread *>();
    for (const QThread *thread : threads)
        QVERIFY(thread->isFinished());
    QCOMPARE(outcome.status,
             cancel ? Printing::Outcome::Status::Cancelled : Printing::Outcome::Status::Done);
    if (cancel)
        QCOMPARE(env.readFile(QStringLiteral("printed.pdf")), earlier);
    else
        QVERIFY(env.readFile(QStringLiteral("printed.pdf")).startsWith("%PDF-"));
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
