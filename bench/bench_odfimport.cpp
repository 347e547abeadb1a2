// Importing and saving a long OpenDocument text: about 300 pages and 100,000
// words with headings, styled runs, nested lists and tables, written by
// LibreOffice from a flat ODT this program generates (without soffice the
// container is built here from the same content). After the benchmark,
// LibreOffice's own conversion of the same file to text is timed and the
// ratio printed. Saving is timed against Qt's own OpenDocument writer on the
// same document in the same run (time and peak memory), and through the tab
// editor's save with the GUI-stall probe against a plain QTextEdit whose
// document Qt's writer saves in the GUI thread.
#include "GZip.h"
#include "OOReader.h"
#include "benchmemory.h"
#include "guistallprobe.h"
#include "guiwaits.h"
#include "odtwriter.h"
#include "sqlcipherdriver.h"
#include "unicodekaeditor.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include "benchfigures.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

QString g_odt;
QString g_work;
QString g_soffice;
double g_importSeconds = 0;

const char *const Words[] = {
    "ಕನ್ನಡ",    "ಭಾಷೆ",    "ಸಾಹಿತ್ಯ",  "ಪುಸ್ತಕ", "ಬರಹ",  "language", "writing",
    "letters", "script", "reader", "ದೇಶ",   "ನಾಡು", "kingdom",  "poetry"
};

QString words(int &seed, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245 + 12345;
        if (i > 0)
            out += QLatin1Char(' ');
        out += QString::fromUtf8(Words[unsigned(seed >> 8) % (sizeof Words / sizeof *Words)]);
    }
    return out;
}

// The body: per page a heading that starts the page, paragraphs with bold and italic runs, a list
// with a nested level, and every third page a table.
QString flatOdt(int pages)
{
    QString body;
    int seed = 7;
    for (int page = 0; page < pages; ++page) {
        body +=
            QStringLiteral("<text:h text:style-name=\"H1\" text:outline-level=\"1\">%1 %2</text:h>")
                .arg(words(seed, 3))
                .arg(page + 1);
        for (int p = 0; p < 3; ++p)
            body += QStringLiteral("<text:p text:style-name=\"Standard\">%1 <text:span "
                                   "text:style-name=\"B\">%2</text:span> "
                                   "%3 <text:span text:style-name=\"I\">%4</text:span> %5</text:p>")
                        .arg(words(seed, 30), words(seed, 5), words(seed, 30), words(seed, 5),
                             words(seed, 20));
        body +=
            QStringLiteral("<text:list text:style-name=\"L1\"><text:list-item><text:p "
                           "text:style-name=\"Standard\">%1</text:p>"
                           "<text:list><text:list-item><text:p "
                           "text:style-name=\"Standard\">%2</text:p></text:list-item>"
                           "<text:list-item><text:p "
                           "text:style-name=\"Standard\">%3</text:p></text:list-item></text:list>"
                           "</text:list-item><text:list-item><text:p "
                           "text:style-name=\"Standard\">%4</text:p></text:list-item></text:list>")
                .arg(words(seed, 10), words(seed, 10), words(seed, 10), words(seed, 10));
        if (page % 3 == 0) {
            body += QStringLiteral("<table:table table:name=\"T%1\" table:style-name=\"Tb\">"
                                   "<table:table-column table:number-columns-repeated=\"3\"/>")
                        .arg(page);
            for (int r = 0; r < 4; ++r) {
                body += QStringLiteral("<table:table-row>");
                for (int c = 0; c < 3; ++c)
                    body += QStringLiteral(
                                "<table:table-cell><text:p "
                                "text:style-name=\"Standard\">%1</text:p></table:table-cell>")
                                .arg(words(seed, 4));
                body += QStringLiteral("</table:table-row>");
            }
            body += QStringLiteral("</table:table>");
        }
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
               " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
               " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
               " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
               " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
               " office:version=\"1.2\" "
               "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
               "<office:styles><style:style style:name=\"Standard\" "
               "style:family=\"paragraph\"/></office:styles>"
               "<office:automatic-styles>"
               "<style:style style:name=\"H1\" "
               "style:family=\"paragraph\"><style:paragraph-properties "
               "fo:break-before=\"page\"/><style:text-properties fo:font-size=\"16pt\" "
               "fo:font-weight=\"bold\"/></style:style>"
               "<style:style style:name=\"B\" style:family=\"text\"><style:text-properties "
               "fo:font-weight=\"bold\"/></style:style>"
               "<style:style style:name=\"I\" style:family=\"text\"><style:text-properties "
               "fo:font-style=\"italic\"/></style:style>"
               "<style:style style:name=\"Tb\" style:family=\"table\"><style:table-properties "
               "style:width=\"16cm\"/></style:style>"
               "<text:list-style style:name=\"L1\"><text:list-level-style-bullet text:level=\"1\" "
               "text:bullet-char=\"●\"/></text:list-style>"
               "</office:automatic-styles><office:body><office:text>") +
        body + QStringLiteral("</office:text></office:body></office:document>");
}

bool runSoffice(const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(g_work);
    p.start(g_soffice,
            QStringList { QStringLiteral("-env:UserInstallation=file://") + g_work +
                              QStringLiteral("/profile"),
                          QStringLiteral("--headless") } +
                args);
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

bool prepare()
{
    const QString fodt = g_work + QStringLiteral("/long.fodt");
    const QString source = flatOdt(300);
    QFile f(fodt);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(source.toUtf8());
    f.close();
    g_odt = g_work + QStringLiteral("/long.odt");
    g_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!g_soffice.isEmpty() &&
        runSoffice({ QStringLiteral("--convert-to"), QStringLiteral("odt"),
                     QStringLiteral("--outdir"), g_work, fodt }) &&
        QFile::exists(g_odt))
        return true;
    std::printf("soffice not available: the container is built from the flat ODT here\n");
    g_soffice.clear();
    QString content = source;
    content.replace(QStringLiteral("<office:document "),
                    QStringLiteral("<office:document-content "));
    content.replace(QStringLiteral("</office:document>"),
                    QStringLiteral("</office:document-content>"));
    CZIP::QZipWriter zip(g_odt);
    zip.addFile(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    zip.addFile(QStringLiteral("content.xml"), content.toUtf8());
    zip.close();
    return zip.status() == CZIP::QZipWriter::NoError;
}

// Seconds LibreOffice takes to convert the file to text, or a negative number.
double libreOfficeToText(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const bool ok =
        runSoffice({ QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                     QStringLiteral("--outdir"), g_work + QStringLiteral("/text"), path });
    return ok ? clock.nsecsElapsed() / 1e9 : -1;
}

// LibreOffice converting the long file to text, and a one-line file for its
// start-up, in turns; the ratio of our import to its time with and without
// the start-up, from the medians.
void compareWithLibreOffice()
{
    const QString oneLineFlat = g_work + QStringLiteral("/oneline.fodt");
    QString source = flatOdt(0);
    source.replace(QStringLiteral("</office:text>"),
                   QStringLiteral("<text:p text:style-name=\"Standard\">One line of "
                                  "text.</text:p></office:text>"));
    QFile f(oneLineFlat);
    if (!f.open(QIODevice::WriteOnly) || f.write(source.toUtf8()) < 0)
        return;
    f.close();
    const QString oneLine = g_work + QStringLiteral("/oneline.odt");
    if (!runSoffice({ QStringLiteral("--convert-to"), QStringLiteral("odt"),
                      QStringLiteral("--outdir"), g_work, oneLineFlat }) ||
        !QFile::exists(oneLine)) {
        std::printf("LibreOffice did not write the one-line ODT\n");
        return;
    }
    QList<double> whole;
    QList<double> start;
    for (int round = 0; round < 3; ++round) {
        const double s = libreOfficeToText(oneLine);
        const double w = libreOfficeToText(g_odt);
        if (s < 0 || w < 0) {
            std::printf("LibreOffice did not convert the files to text\n");
            return;
        }
        start << s;
        whole << w;
    }
    std::sort(whole.begin(), whole.end());
    std::sort(start.begin(), start.end());
    const double lo = whole.at(1);
    const double up = start.at(1);
    std::printf("LibreOffice conversion of the same file to text: %.3f s; import / LibreOffice "
                "= %.2f\n",
                lo, g_importSeconds / lo);
    if (lo > up)
        std::printf("LibreOffice start-up (a one-line ODT to text): %.3f s; without it its work "
                    "takes %.3f s and import / LibreOffice = %.2f\n",
                    up, lo - up, g_importSeconds / (lo - up));
}

void BM_ImportLongOdt(benchmark::State &state)
{
    qint64 characters = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        OOReader reader(g_odt);
        reader.read();
        characters = reader.document->characterCount();
        total += clock.nsecsElapsed() / 1e9;
        ++runs;
        benchmark::DoNotOptimize(characters);
    }
    g_importSeconds = total / runs;
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_ImportLongOdt)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the long ODT through the program's own open path into a shown
// editor, until it is shown and the GUI is idle, against the floor: a plain
// QTextEdit given the same document, read beforehand. The import alone is
// timed too.
void BM_OpenOdtInEditor(benchmark::State &state)
{
    QStringList known;
    for (const char *w : Words)
        known << QString::fromUtf8(w);
    known.removeAll(QStringLiteral("ದೇಶ")); // one Kannada word the model does not know
    // The floor's document is read before its window is timed.
    std::unique_ptr<OOReader> floorReader;
    const auto prepareFloor = [&floorReader] {
        floorReader = std::make_unique<OOReader>(g_odt);
        floorReader->read();
    };
    const auto floor = [&floorReader](QTextEdit *edit) {
        QTextDocument *doc = floorReader->document;
        // In the editor's font and margin, as the program shows it.
        doc->setDefaultFont(edit->document()->defaultFont());
        doc->setDocumentMargin(edit->document()->documentMargin());
        edit->setDocument(doc);
    };
    const auto library = [] {
        OOReader reader(g_odt);
        reader.read();
    };
    GuiWaits::openSeries(state, g_odt, 1000, known, floor, library, prepareFloor)
        .report(state, QStringLiteral("opening a 300-page ODT in the editor"));
}
BENCHMARK(BM_OpenOdtInEditor)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

// ---------------------------------------------------------------- memory
//
// What an import takes of the machine's memory, against the size of the
// document's content.xml: 390,000 small paragraphs (about 16 MiB, below the
// bound on XML members) are opened the way the editor opens them (the
// editor takes the reader's document as it is), and a content.xml of
// 250 MiB (above the bound, 760 KB as an archive) must be refused quickly.
// Peak memory is the process's high-water mark of resident memory, reset
// before each import; the figure is the rise over what the process held
// before it.
namespace {

// A container whose content.xml holds small paragraphs up to about `bytes`,
// numbered or (compressing like a hostile archive) all the same.
QString smallParagraphsOdt(const QString &name, qint64 bytes, bool numbered, qint64 *contentSize,
                           int *count)
{
    const QString path = g_work + QLatin1Char('/') + name;
    QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "office:version=\"1.2\"><office:automatic-styles><style:style style:name=\"P1\" "
        "style:family=\"paragraph\"><style:text-properties fo:font-weight=\"bold\"/>"
        "</style:style></office:automatic-styles><office:body><office:text>";
    const QByteArray end = "</office:text></office:body></office:document-content>";
    content.reserve(bytes + 64);
    int n = 0;
    while (content.size() + end.size() < bytes) {
        content += n % 10 == 0 ? "<text:p text:style-name=\"P1\">" : "<text:p>";
        content += "Line ";
        content += numbered ? QByteArray::number(n) : QByteArray("000000");
        content += " \xe0\xb2\x95\xe0\xb2\xa8 text.</text:p>";
        ++n;
    }
    content += end;
    *contentSize = content.size();
    *count = n;
    CZIP::QZipWriter zip(path);
    zip.addFile(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    zip.addFile(QStringLiteral("content.xml"), content);
    zip.close();
    return path;
}

void reportMemory(benchmark::State &state, const char *what, qint64 contentSize, qint64 before,
                  qint64 peak, double seconds, bool opened)
{
    const double mib = contentSize / 1048576.0;
    const double rise = (peak - before) / 1048576.0;
    state.counters["content_MiB"] = mib;
    state.counters["peak_rise_MB"] = rise;
    state.counters["peak_MB_per_MB"] = rise / mib;
    std::printf("%s: content.xml %.1f MiB, %s in %.2f s, peak memory %.0f MB (%.0f MB above "
                "the %.0f MB before), %.1f MB per MB of content.xml\n",
                what, mib, opened ? "opened" : "refused", seconds, peak / 1048576.0, rise,
                before / 1048576.0, rise / mib);
}

// 390,000 small paragraphs, opened as for the editor, which takes the
// reader's document as it is.
void BM_ImportMemorySmallParagraphs(benchmark::State &state)
{
    qint64 contentSize = 0;
    int count = 0;
    const QString path =
        smallParagraphsOdt(QStringLiteral("small.odt"), 16 << 20, true, &contentSize, &count);
    for (auto _ : state) {
        const qint64 before = BenchMemory::resident("VmRSS");
        BenchMemory::resetPeak();
        QElapsedTimer clock;
        clock.start();
        qint64 held = 0;
        {
            OOReader reader(path);
            reader.read();
            benchmark::DoNotOptimize(reader.document->blockCount());
            state.counters["blocks"] = reader.document->blockCount();
            held = BenchMemory::resident("VmRSS") - before;
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        reportMemory(state, "small paragraphs", contentSize, before, BenchMemory::resident("VmHWM"),
                     seconds, true);
        std::printf("small paragraphs: the document holds %.0f MB\n", held / 1048576.0);
    }
    state.counters["paragraphs"] = count;
}
BENCHMARK(BM_ImportMemorySmallParagraphs)->Unit(benchmark::kMillisecond)->Iterations(1);

// 250 MiB of content.xml in an archive of under a megabyte: refused.
void BM_ImportMemoryHugeContent(benchmark::State &state)
{
    qint64 contentSize = 0;
    int count = 0;
    const QString path = smallParagraphsOdt(QStringLiteral("huge.odt"), qint64(250) << 20, false,
                                            &contentSize, &count);
    std::printf("huge.odt: %lld bytes as an archive\n",
                static_cast<long long>(QFileInfo(path).size()));
    for (auto _ : state) {
        const qint64 before = BenchMemory::resident("VmRSS");
        BenchMemory::resetPeak();
        QElapsedTimer clock;
        clock.start();
        bool opened = false;
        {
            OOReader reader(path);
            reader.read();
            opened = !reader.document->isEmpty();
            benchmark::DoNotOptimize(reader.document->blockCount());
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        reportMemory(state, "huge content", contentSize, before, BenchMemory::resident("VmHWM"),
                     seconds, opened);
    }
}
BENCHMARK(BM_ImportMemoryHugeContent)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// ---------------------------------------------------------------- saving
//
// The long document as the editor holds it after opening the file, saved by
// our writer and by Qt's QTextDocumentWriter ("odf") in turns; each into
// memory, timed, with the rise of the process's peak resident memory over
// what it held before.
namespace {

struct SaveFigures
{
    QList<double> seconds;
    QList<double> peakMB;
    qint64 bytes = 0;
};
SaveFigures g_oursSave;
SaveFigures g_qtSave;

struct StallFigures
{
    QList<double> longestMs;
    QList<double> over100Ms;
    QList<double> tookMs;
};
StallFigures g_oursStall;
StallFigures g_floorStall;

QTextDocument *longDocument()
{
    static std::unique_ptr<OOReader> reader;
    if (!reader) {
        reader = std::make_unique<OOReader>(g_odt);
        reader->read();
    }
    return reader->document;
}

void timeSave(SaveFigures &figures, const std::function<qint64()> &save)
{
    // Memory freed by the run before goes back to the system first, so that
    // what this run takes shows as a rise of the resident memory.
    malloc_trim(0);
    const qint64 before = BenchMemory::resident("VmRSS");
    BenchMemory::resetPeak();
    QElapsedTimer clock;
    clock.start();
    figures.bytes = save();
    figures.seconds.append(clock.nsecsElapsed() / 1e9);
    figures.peakMB.append((BenchMemory::resident("VmHWM") - before) / 1048576.0);
}

void BM_SaveLongOdt(benchmark::State &state)
{
    const QTextDocument *doc = longDocument();
    int round = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (round % 2 == 0)) {
                timeSave(g_oursSave, [doc] {
                    OdtWriter writer;
                    return qint64(writer.package(*doc).size());
                });
            } else {
                timeSave(g_qtSave, [doc] {
                    QBuffer buffer;
                    buffer.open(QIODevice::WriteOnly);
                    QTextDocumentWriter writer(&buffer, "odf");
                    writer.write(doc);
                    return qint64(buffer.data().size());
                });
            }
        }
        ++round;
    }
    state.counters["ours_ms"] = GuiWaits::median(g_oursSave.seconds) * 1e3;
    state.counters["qt_ms"] = GuiWaits::median(g_qtSave.seconds) * 1e3;
    state.counters["ours_peak_MB"] = GuiWaits::median(g_oursSave.peakMB);
    state.counters["qt_peak_MB"] = GuiWaits::median(g_qtSave.peakMB);
}
BENCHMARK(BM_SaveLongOdt)->Unit(benchmark::kMillisecond)->Iterations(5);

// Saving the long document through the tab editor's save into a file, with
// the heartbeat beating in the GUI thread; the floor is a plain QTextEdit
// whose document Qt's writer saves to a file in the GUI thread.
void saveWithProbe(StallFigures &figures, bool ours)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    Utils utils;
    QTextEdit *edit = ours ? new UnicodeKaEditor(&utils, 0, 0, nullptr) : new QTextEdit;
    edit->setFixedSize(GuiWaits::editorSize());
    layout->addWidget(edit);
    edit->setDocument(longDocument()->clone(edit));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    GuiWaits::settle(1000);
    const QString path = g_work + (ours ? QStringLiteral("/ours.odt") : QStringLiteral("/qt.odt"));
    GuiStallProbe probe;
    const double took = probe.timeWork([&] {
        if (ours) {
            auto *editor = static_cast<UnicodeKaEditor *>(edit);
            editor->setFileName(path);
            editor->document()->setModified(true);
            editor->save();
        } else {
            QTextDocumentWriter writer(path, "odf");
            writer.write(edit->document());
        }
    });
    figures.longestMs.append(probe.longestGapMs());
    figures.over100Ms.append(probe.sumOfGapsOverMs(100));
    figures.tookMs.append(took);
}

void BM_SaveLongOdtInEditor(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn)
            saveWithProbe((turn == 0) == (round % 2 == 0) ? g_oursStall : g_floorStall,
                          (turn == 0) == (round % 2 == 0));
        ++round;
    }
    state.counters["ours_longest_stall_ms"] = GuiWaits::median(g_oursStall.longestMs);
    state.counters["floor_longest_stall_ms"] = GuiWaits::median(g_floorStall.longestMs);
    state.counters["ours_save_ms"] = GuiWaits::median(g_oursStall.tookMs);
    state.counters["floor_save_ms"] = GuiWaits::median(g_floorStall.tookMs);
}
BENCHMARK(BM_SaveLongOdtInEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

void printSaveSummary()
{
    if (!g_oursSave.seconds.isEmpty() && !g_qtSave.seconds.isEmpty()) {
        const double ours = GuiWaits::median(g_oursSave.seconds);
        const double qt = GuiWaits::median(g_qtSave.seconds);
        std::printf("saving the long ODT: %.0f ms (Qt's writer %.0f ms, ratio %.2f; goal: at most "
                    "1.1); peak memory %.0f MB above the start (Qt's writer %.0f MB, ratio %.2f); "
                    "package %lld bytes (Qt's writer %lld bytes)\n",
                    ours * 1e3, qt * 1e3, qt > 0 ? ours / qt : 0.0,
                    GuiWaits::median(g_oursSave.peakMB), GuiWaits::median(g_qtSave.peakMB),
                    GuiWaits::median(g_qtSave.peakMB) > 0
                        ? GuiWaits::median(g_oursSave.peakMB) / GuiWaits::median(g_qtSave.peakMB)
                        : 0.0,
                    static_cast<long long>(g_oursSave.bytes),
                    static_cast<long long>(g_qtSave.bytes));
    }
    if (!g_oursStall.longestMs.isEmpty() && !g_floorStall.longestMs.isEmpty())
        std::printf(
            "saving the long ODT in the editor: longest stall %.0f ms (floor %.0f ms; "
            "goal: none over 100 ms); stalls over 100 ms %.0f ms in all (floor %.0f ms); "
            "save %.0f ms (floor %.0f ms)\n",
            GuiWaits::median(g_oursStall.longestMs), GuiWaits::median(g_floorStall.longestMs),
            GuiWaits::median(g_oursStall.over100Ms), GuiWaits::median(g_floorStall.over100Ms),
            GuiWaits::median(g_oursStall.tookMs), GuiWaits::median(g_floorStall.tookMs));
}

} // namespace

int main(int argc, char **argv)
{
    // The editor is opened on the platform given (xcb under scripts/with-xvfb).
    BenchFigures::offscreenUnlessGiven();
    qputenv("QT_LOGGING_RULES", "zuvo.formats.odf=false;default.debug=false");
    GuiWaits::usePrivateFolders();
    QApplication app(argc, argv);
    registerSqlCipherDriver();
    QTemporaryDir dir;
    g_work = dir.path();
    if (!prepare()) {
        std::fprintf(stderr, "could not write the long document\n");
        return 1;
    }
    {
        OOReader probe(g_odt);
        probe.read();
        const QString text = probe.document->toPlainText();
        // LibreOffice records the pages it laid out in the metadata.
        const QRegularExpression pages(QStringLiteral("meta:page-count=\"(\\d+)\""));
        const QString meta = QString::fromUtf8(probe.archive.value(QStringLiteral("meta.xml")));
        const QString pageCount = pages.match(meta).captured(1);
        std::printf(
            "document: %s pages, %lld bytes, %lld words, %d blocks\n",
            pageCount.isEmpty() ? "?" : qPrintable(pageCount),
            static_cast<long long>(QFileInfo(g_odt).size()),
            static_cast<long long>(
                text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size()),
            probe.document->blockCount());
    }
    if (!BenchFigures::runBenchmarks(&argc, argv))
        return 1;

    std::printf("import of the long ODT: %.3f s (goal: at most 1.5 s)\n", g_importSeconds);
    if (!g_soffice.isEmpty())
        compareWithLibreOffice();
    GuiWaits::printSummary();
    printSaveSummary();
    return 0;
}
