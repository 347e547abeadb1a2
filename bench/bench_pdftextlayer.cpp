// The PDF export with its text layer against the plain printer doing the
// same work in the same run (the floor: the print job on a QPrinter writing
// a PDF file, as the export was made before it had a text layer), for a
// document of text and one of pictures:
// - 50 pages of prose of the nine Indic scripts and English;
// - 12 pages, each with a picture of 2400 x 1800 pixels and a paragraph.
// Each is written to a file by the print job, in this thread: ours through
// the program's PDF device (which gives the file its text layer), the floor
// through QPrinter. Goals: at most 1.1 times the floor's time and 1.3 times
// its peak resident memory, for each document. The whole export
// (Printing::writePdf: a printing thread, the file written to disk through a
// save file, which the plain printer does not make sure of) is measured too.
// Each job runs in a process of its own (this program, started again with
// --job), so that its peak resident memory is its own, not what the memory
// allocator kept of an earlier job.
#include <benchmark/benchmark.h>

#include "benchfigures.h"
#include "benchmemory.h"
#include "pdftextlayer.h"
#include "printjob.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <memory>

namespace {

// Prose lines are left as written: the formatter measures them in bytes.
// clang-format off
const QStringList prose = {
    QStringLiteral("ಕನ್ನಡ ಭಾಷೆಗೆ ಎರಡು ಸಾವಿರ ವರ್ಷಗಳಿಗೂ ಹೆಚ್ಚಿನ ಇತಿಹಾಸವಿದೆ. ೧೨ನೇ ಶತಮಾನದಲ್ಲಿ "
                   "ಬಸವಣ್ಣನವರ ವಚನಗಳು ಜನರ ಮಾತಿನಲ್ಲೇ ಧರ್ಮವನ್ನು ತಿಳಿಸಿದವು; ಇಂಟರ್‌ನೆಟ್ ಯುಗದಲ್ಲಿ "
                   "ಮಕ್ಕಳು 2024ರಲ್ಲಿ ಹೊಸ ಪುಸ್ತಕಗಳನ್ನು ಓದುತ್ತಿದ್ದಾರೆ."),
    QStringLiteral("తెలుగు భాష ద్రావిడ భాషా కుటుంబానికి చెందినది. నన్నయ 11వ శతాబ్దంలో "
                   "మహాభారతాన్ని తెలుగులోకి అనువదించడం ప్రారంభించాడు."),
    QStringLiteral("മലയാളം കേരളത്തിലെ ഔദ്യോഗിക ഭാഷയാണ്. 1956ൽ കേരള സംസ്ഥാനം "
                   "രൂപീകരിക്കപ്പെട്ടു."),
    QStringLiteral("ଓଡ଼ିଆ ଭାରତର ଏକ ପ୍ରାଚୀନ ଭାଷା। ୨୦୧୪ରେ ଏହାକୁ ଶାସ୍ତ୍ରୀୟ ଭାଷାର ମାନ୍ୟତା ମିଳିଲା।"),
    QStringLiteral("हिन्दी भारत की सबसे अधिक बोली जाने वाली भाषा है। 14 सितम्बर 1949 को संविधान "
                   "सभा ने इसे राजभाषा के रूप में स्वीकार किया।"),
    QStringLiteral("ગુજરાતી ભાષા ગુજરાત રાજ્યની મુખ્ય ભાષા છે. ૧૯૬૦માં ગુજરાત અલગ રાજ્ય બન્યું."),
    QStringLiteral("বাংলা ভাষা পৃথিবীর অন্যতম প্রধান ভাষা। রবীন্দ্রনাথ ঠাকুর ১৯১৩ সালে নোবেল "
                   "পুরস্কার পেয়েছিলেন।"),
    QStringLiteral("ਪੰਜਾਬੀ ਭਾਸ਼ਾ ਗੁਰਮੁਖੀ ਲਿਪੀ ਵਿੱਚ ਲਿਖੀ ਜਾਂਦੀ ਹੈ। 1947 ਵਿੱਚ ਪੰਜਾਬ ਦੀ ਵੰਡ ਹੋਈ।"),
    QStringLiteral("தமிழ் உலகின் மிகப் பழமையான மொழிகளில் ஒன்றாகும். 2004ஆம் ஆண்டு தமிழ் "
                   "செம்மொழியாக அறிவிக்கப்பட்டது."),
    QStringLiteral("The first printed grammar appeared in 1817, and by the 1890s presses in "
                   "Mangalore and Mysore were issuing weekly papers."),
};
// clang-format on

// About 50 pages of the prose, a paragraph a line of it.
QTextDocument *textDocument()
{
    auto *document = new QTextDocument;
    QTextCursor cursor(document);
    for (int i = 0; i < 700; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(prose.at(i % prose.size()));
    }
    return document;
}

// 12 pages, each a paragraph and a picture of its own that fills most of
// the page (noise over a gradient, as a photograph compresses).
QTextDocument *pictureDocument()
{
    auto *document = new QTextDocument;
    QTextCursor cursor(document);
    QRandomGenerator random(7);
    for (int page = 0; page < 12; ++page) {
        QImage image(2400, 1800, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int noise = int(random.bounded(32));
                line[x] =
                    qRgb((x / 10 + noise) & 0xFF, (y / 8 + noise) & 0xFF, (x + y) / 17 & 0xFF);
            }
        }
        const QString name = QStringLiteral("picture%1.png").arg(page);
        document->addResource(QTextDocument::ImageResource, QUrl(name), image);
        if (page > 0)
            cursor.insertBlock();
        cursor.insertText(prose.at(page % prose.size()));
        cursor.insertBlock();
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(560);
        format.setHeight(420);
        cursor.insertImage(format);
    }
    return document;
}

struct Figures
{
    QList<double> seconds;
    QList<double> peaks; // bytes
    qint64 fileBytes = 0;
};

Figures ours[2];
Figures floors[2];
Figures exports[2];

// The job of one process: the document made, then printed one way to the
// file; its time and the process's peak resident memory printed.
int runJob(const QString &kind, const QString &way, const QString &file)
{
    const std::unique_ptr<QTextDocument> document(
        kind == QLatin1String("text") ? textDocument() : pictureDocument());
    const QPrinter settings(QPrinter::HighResolution);
    QElapsedTimer timer;
    timer.start();
    if (way == QLatin1String("device")) {
        const std::unique_ptr<QTextDocument> copy(Printing::printCopy(document.get()));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        PdfTextLayer::Writer writer(&out);
        writer.setResolution(settings.resolution());
        writer.setPageLayout(settings.pageLayout());
        Printing::Job job;
        Printing::printPages(copy.get(), &writer, &job);
    } else if (way == QLatin1String("plain")) {
        const std::unique_ptr<QTextDocument> copy(Printing::printCopy(document.get()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        Printing::Job job;
        Printing::printPages(copy.get(), &printer, &job);
    } else {
        QObject owner;
        Printing::writePdf(document.get(), settings, file, &owner, nullptr);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%.6f %lld %lld\n", seconds, static_cast<long long>(BenchMemory::resident("VmHWM")),
                static_cast<long long>(QFile(file).size()));
    return 0;
}

// One job in a process of its own.
void measured(Figures *figures, int kind, const char *way)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QProcess job;
    job.start(QCoreApplication::applicationFilePath(),
              { QStringLiteral("--job"), QLatin1String(kind == 0 ? "text" : "pictures"),
                QLatin1String(way), file });
    if (!job.waitForFinished(600000) || job.exitCode() != 0) {
        std::fprintf(stderr, "the %s job failed\n", way);
        return;
    }
    const QList<QByteArray> values = job.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 3)
        return;
    figures->seconds.append(values.at(0).toDouble());
    figures->peaks.append(values.at(1).toDouble());
    figures->fileBytes = values.at(2).toLongLong();
    QFile::remove(file);
}

void run(benchmark::State &state, int kind)
{
    for (auto _ : state) {
        measured(&ours[kind], kind, "device");
        measured(&floors[kind], kind, "plain");
        measured(&exports[kind], kind, "export");
    }
    state.counters["ours_ms"] = BenchFigures::median(ours[kind].seconds) * 1e3;
    state.counters["floor_ms"] = BenchFigures::median(floors[kind].seconds) * 1e3;
    state.counters["export_ms"] = BenchFigures::median(exports[kind].seconds) * 1e3;
}

void BM_ExportText50Pages(benchmark::State &state)
{
    run(state, 0);
}

void BM_ExportPictures12Pages(benchmark::State &state)
{
    run(state, 1);
}

void printSummary(int kind, const char *what)
{
    if (ours[kind].seconds.isEmpty() || floors[kind].seconds.isEmpty())
        return;
    const double time = BenchFigures::median(ours[kind].seconds);
    const double floorTime = BenchFigures::median(floors[kind].seconds);
    const double peak = BenchFigures::median(ours[kind].peaks);
    const double floorPeak = BenchFigures::median(floors[kind].peaks);
    std::printf("%s: %s (the plain printer: %s; ratio %s, goal: at most 1.1); peak memory "
                "%.0f MB (the plain printer: %.0f MB; ratio %s, goal: at most 1.3); file %lld "
                "bytes (the plain printer's: %lld)\n",
                what, qPrintable(BenchFigures::duration(time)),
                qPrintable(BenchFigures::duration(floorTime)),
                qPrintable(BenchFigures::ratio(time, floorTime)), peak / 1e6, floorPeak / 1e6,
                qPrintable(BenchFigures::ratio(peak, floorPeak)),
                static_cast<long long>(ours[kind].fileBytes),
                static_cast<long long>(floors[kind].fileBytes));
    const double whole = BenchFigures::median(exports[kind].seconds);
    const double wholePeak = BenchFigures::median(exports[kind].peaks);
    std::printf("  the whole export: %s (ratio %s); peak memory %.0f MB (ratio %s)\n",
                qPrintable(BenchFigures::duration(whole)),
                qPrintable(BenchFigures::ratio(whole, floorTime)), wholePeak / 1e6,
                qPrintable(BenchFigures::ratio(wholePeak, floorPeak)));
}

} // namespace

BENCHMARK(BM_ExportText50Pages)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ExportPictures12Pages)->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--job"))
        return runJob(arguments.at(2), arguments.at(3), arguments.at(4));
    if (!BenchFigures::runBenchmarks(&argc, argv))
        return 1;
    printSummary(0, "exporting 50 pages of prose to PDF");
    printSummary(1, "exporting 12 pages with 12 pictures to PDF");
    return 0;
}
