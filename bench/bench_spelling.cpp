// What the bundled Kannada word list (the dictionary's headwords joined with
// aspell's Kannada word list) costs and gives, against the headwords alone
// (the dictionary's own 508 words) as the floor, in the same run:
//
// - the word list ready: Utils::zuvoCompleter() (read, uncompress, split, the
//   model) and the spelling test's first answer (its index), from a copy of
//   the file never read before; median of runs. Goal: at most 50 ms more
//   than the floor.
// - the longest stall of the window while the list loads and a shown
//   document of about 1,500 words is checked again. Goal: at most 50 ms.
// - resident memory the loaded list adds. Goal: at most 15 MB more than the
//   floor.
// - suggestions for typical one-edit typos: the 99th percentile of one call.
//   Goal: at most 5 ms.
// - on a text of ordinary Kannada prose: the share of its Kannada words
//   marked (goal: at most 35 %), aspell's own share on the same words, and
//   the share of typical typos (a long vowel typed short, an aspirated
//   consonant typed unaspirated, a virama dropped) whose meant word is among
//   the suggestions (goal: at least 85 %).
#include <benchmark/benchmark.h>

#include "benchfigures.h"

#include "benchmemory.h"
#include "dctwriter.h"
#include "dictionary.h"
#include "findandreplacedialog.h"
#include "guistallprobe.h"
#include "highlighter.h"
#include "mainwindow.h"
#include "sqlcipherdriver.h"
#include "tabwidget.h"
#include "unicodekaeditor.h"
#include "utils.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The words of a text as the highlighter takes them, judged ones only.
QStringList spellingWords(const QString &text)
{
    QStringList words;
    for (const auto &[start, end] : Utils::wordRuns(text)) {
        const QString w = text.mid(start, end - start);
        if (w.size() >= 2 && Utils::isSpellingWord(w))
            words << w;
    }
    return words;
}

// The kinds of typo, as printed.
const char *const TypoKinds[] = { "long vowel sign typed short", "AA sign left out",
                                  "virama dropped", "long vowel letter typed short",
                                  "aspirate typed unaspirated" };
constexpr int TypoKindCount = 5;

// Typical one-edit typos of a word, each with one position changed, and the
// kind of each (an index into TypoKinds).
QList<QPair<QString, int>> typosOf(const QString &w)
{
    QList<QPair<QString, int>> out;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const char16_t c = w.at(i).unicode();
        QString t = w;
        switch (c) {
        case 0x0CC0: // long vowel signs typed short
        case 0x0CC2:
        case 0x0CC7:
        case 0x0CCB:
            t[i] = QChar(char16_t(c - 1));
            out.append({ t, 0 });
            break;
        case 0x0CBE: // AA sign left out
        case 0x0CCD: // virama dropped
            out.append({ t.remove(i, 1), c == 0x0CBE ? 1 : 2 });
            break;
        case 0x0C86: // long independent vowels typed short
        case 0x0C88:
        case 0x0C8A:
        case 0x0C8F:
        case 0x0C93:
            t[i] = QChar(char16_t(c - 1));
            out.append({ t, 3 });
            break;
        case 0x0C96: // aspirated consonants typed unaspirated
        case 0x0C98:
        case 0x0C9B:
        case 0x0C9D:
        case 0x0CA0:
        case 0x0CA2:
        case 0x0CA5:
        case 0x0CA7:
        case 0x0CAB:
        case 0x0CAD:
            t[i] = QChar(char16_t(c - 1));
            out.append({ t, 4 });
            break;
        default:
            break;
        }
    }
    return out;
}

struct List
{
    const char *name;
    QString folder; // holds dct/kannada.dct
};

// A fresh copy of the database, never read before in this process: the
// dictionary's caches are keyed on the file's identity.
QString freshFolder(const List &list, QTemporaryDir &scratch, int run)
{
    const QString folder =
        scratch.filePath(QStringLiteral("%1-%2/").arg(QLatin1String(list.name)).arg(run));
    QDir().mkpath(folder);
    QFile::copy(list.folder + QStringLiteral("kannada.dct"),
                folder + QStringLiteral("kannada.dct"));
    return folder;
}

struct Figures
{
    double readyMs = -1;
    double stallMs = -1;
    double memoryMb = -1; // measured apart, see memoryOf()
    double suggestP99Ms = -1;
    double suggestMedianMs = -1;
    double suggestFirstMs = -1; // the first call, which indexes the list by length
    double completeP99Ms = -1; // the editor's completer filtering for a typed prefix
    double marked = -1;
    double typoHits = -1;
    int typos = 0;
    int words = 0;
    int kindTypos[TypoKindCount] = {};
    int kindHits[TypoKindCount] = {};
};

Figures measure(const List &list, QTemporaryDir &scratch, const QString &prose,
                const QStringList &typos, const QHash<QString, QString> &meant,
                const QHash<QString, int> &kind)
{
    Figures f;
    // Ready: median of runs, each from a file not read before.
    QList<double> ready;
    for (int run = 0; run < 7; ++run) {
        Dictionary::setDictFolder(freshFolder(list, scratch, run));
        Utils u;
        QElapsedTimer t;
        t.start();
        u.zuvoCompleter();
        u.isMisSpelled(QStringLiteral("x"));
        ready << t.nsecsElapsed() / 1e6;
    }
    std::sort(ready.begin(), ready.end());
    f.readyMs = ready.at(ready.size() / 2);

    // Stall: a shown document checked before the list exists, then the list
    // loads from the event loop and the document is checked again.
    {
        Dictionary::setDictFolder(freshFolder(list, scratch, 200));
        Utils u;
        QTextEdit edit;
        edit.resize(800, 600);
        QString doc;
        for (int i = 0; i < 5; ++i)
            doc += prose;
        edit.setPlainText(doc);
        auto *highlighter = new Highlighter(&u, &edit);
        Q_UNUSED(highlighter);
        edit.show();
        GuiStallProbe probe;
        probe.start();
        probe.runUntilIdle(300);
        probe.timeWork([&u] { u.zuvoCompleter(); });
        f.stallMs = probe.longestGapMs();
        int marks = 0;
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            marks += int(Highlighter::misspellings(b).size());
        f.words = int(spellingWords(doc).size());
        std::printf("  %s: after the list arrived, %d of %d words of the shown document marked\n",
                    list.name, marks, f.words);
    }

    // Marks on the prose, typo suggestions and their times.
    Dictionary::setDictFolder(freshFolder(list, scratch, 300));
    Utils u;
    u.zuvoCompleter();
    const QStringList words = spellingWords(prose);
    int marked = 0;
    for (const QString &w : words)
        marked += u.isMisSpelled(w) ? 1 : 0;
    f.marked = 100.0 * marked / words.size();
    QList<double> times;
    int hits = 0;
    int judged = 0;
    {
        QElapsedTimer t;
        t.start();
        u.suggestions(typos.value(0));
        f.suggestFirstMs = t.nsecsElapsed() / 1e6;
    }
    for (const QString &typo : typos) {
        if (!u.isMisSpelled(typo))
            continue; // a real word: no checker would mark it
        ++judged;
        QElapsedTimer t;
        t.start();
        const QStringList s = u.suggestions(typo);
        times << t.nsecsElapsed() / 1e6;
        const bool hit = s.contains(meant.value(typo));
        hits += hit ? 1 : 0;
        ++f.kindTypos[kind.value(typo)];
        f.kindHits[kind.value(typo)] += hit ? 1 : 0;
    }
    // The editor completes a word once five letters are typed: the shared
    // completer filters the whole list for the prefix at each key.
    QList<double> completing;
    QCompleter *completer = u.zuvoCompleter();
    for (const QString &w : words) {
        for (qsizetype k = 5; k <= w.size(); ++k) {
            QElapsedTimer t;
            t.start();
            completer->setCompletionPrefix(w.left(k));
            benchmark::DoNotOptimize(completer->completionCount());
            completing << t.nsecsElapsed() / 1e6;
        }
    }
    std::sort(completing.begin(), completing.end());
    if (!completing.isEmpty())
        f.completeP99Ms =
            completing.at(qMin(completing.size() - 1, qsizetype(completing.size() * 0.99)));
    std::sort(times.begin(), times.end());
    if (!times.isEmpty())
        f.suggestMedianMs = times.at(times.size() / 2);
    if (!times.isEmpty())
        f.suggestP99Ms = times.at(qMin(times.size() - 1, qsizetype(times.size() * 0.99)));
    f.typos = judged;
    f.typoHits = judged ? 100.0 * hits / judged : -1;
    return f;
}

// What one loaded list keeps, the spelling index included. Measured first
// in the process, each list kept while the next loads, so that no memory
// freed by an earlier run is handed out again and hides the cost.
double memoryOf(const List &list, QTemporaryDir &scratch, std::unique_ptr<Utils> *keep)
{
    Dictionary::setDictFolder(freshFolder(list, scratch, 100));
    const qint64 before = BenchMemory::resident("VmRSS");
    auto u = std::make_unique<Utils>();
    u->zuvoCompleter();
    u->isMisSpelled(QStringLiteral("x"));
    const qint64 after = BenchMemory::resident("VmRSS");
    *keep = std::move(u);
    return (after - before) / 1e6;
}

// The program's own start: the window with a document of the prose named on
// the command line; the longest stall from then until the word list has
// loaded and the document was checked again, and the words marked then.
double startUpStall(const List &list, QTemporaryDir &scratch, const QString &prose, int *marks)
{
    Dictionary::setDictFolder(freshFolder(list, scratch, 400));
    const QString path =
        scratch.filePath(QStringLiteral("start-%1.txt").arg(QLatin1String(list.name)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    for (int i = 0; i < 5; ++i)
        file.write(prose.toUtf8());
    file.close();
    MainWindow window;
    GuiStallProbe probe;
    probe.start();
    window.initLoad({ QStringLiteral("editor"), path });
    UnicodeKaEditor *editor = window.tabController()->currentEditor();
    QElapsedTimer waited;
    waited.start();
    while (!editor->completer() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    probe.runUntilIdle(300);
    *marks = 0;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        *marks += int(Highlighter::misspellings(b).size());
    window.tabController()->editors().first()->document()->setModified(false);
    return probe.longestGapMs();
}

// aspell's share of the same words marked, each given to it alone.
double aspellShare(const QStringList &words)
{
    QProcess p;
    p.start(QStringLiteral("aspell"),
            { QStringLiteral("-l"), QStringLiteral("kn"), QStringLiteral("list") });
    if (!p.waitForStarted())
        return -1;
    p.write(words.join(u'\n').toUtf8() + '\n');
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QStringList out =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return 100.0 * out.size() / words.size();
}

void BM_nothing(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_nothing)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerSqlCipherDriver();
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path()); // no usr.dct

    const QString prose = readText(QStringLiteral(PROSE_TEXT));
    if (prose.isEmpty()) {
        std::fprintf(stderr, "bench_spelling: cannot read %s\n", PROSE_TEXT);
        return 1;
    }

    // The floor: a database whose word list is the dictionary's headwords
    // alone, as the bundled one was before it took the spelling word list.
    const QString floorFolder = scratch.filePath(QStringLiteral("floor/"));
    QDir().mkpath(floorFolder);
    {
        QList<DctWriter::Entry> entries;
        const QStringList lines = readText(QStringLiteral(BUNDLED_SOURCE)).split(u'\n');
        for (const QString &line : lines) {
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            entries.append({ line.left(tab), line.mid(tab + 1) });
        }
        QString error;
        if (!DctWriter::writeDictionary(floorFolder + QStringLiteral("kannada.dct"), entries,
                                        QStringLiteral("Kannada"), QStringLiteral("2025-01-01"),
                                        DctWriter::DefaultBlockSize, &error)) {
            std::fprintf(stderr, "bench_spelling: %s\n", qPrintable(error));
            return 1;
        }
    }
    const QString bundledFolder = scratch.filePath(QStringLiteral("bundled/"));
    QDir().mkpath(bundledFolder);
    QFile::copy(QStringLiteral(BUNDLED_DCT), bundledFolder + QStringLiteral("kannada.dct"));

    const List floorList { "headwords", floorFolder };
    const List bundledList { "bundled", bundledFolder };
    double floorMemory = -1;
    double bundledMemory = -1;
    {
        std::unique_ptr<Utils> keepFloor;
        std::unique_ptr<Utils> keepBundled;
        floorMemory = memoryOf(floorList, scratch, &keepFloor);
        bundledMemory = memoryOf(bundledList, scratch, &keepBundled);
    }

    // Typos of the prose's words that the big list knows (the words the
    // writer meant), each typo once.
    const QStringList words = spellingWords(prose);
    QStringList typos;
    QHash<QString, QString> meant;
    QHash<QString, int> kind;
    {
        Dictionary::setDictFolder(bundledFolder);
        Utils u;
        u.zuvoCompleter();
        for (const QString &w : QSet<QString>(words.cbegin(), words.cend())) {
            if (u.isMisSpelled(w))
                continue;
            for (const auto &[t, k] : typosOf(w)) {
                if (!meant.contains(t)) {
                    meant.insert(t, w);
                    kind.insert(t, k);
                    typos << t;
                }
            }
        }
        std::sort(typos.begin(), typos.end());
    }

    std::printf("text: %lld Kannada words of ordinary prose; %lld typos of them\n",
                qlonglong(words.size()), qlonglong(typos.size()));
    int floorStartMarks = 0;
    int bundledStartMarks = 0;
    const double floorStart = startUpStall(floorList, scratch, prose, &floorStartMarks);
    const double bundledStart = startUpStall(bundledList, scratch, prose, &bundledStartMarks);
    Figures floor = measure(floorList, scratch, prose, typos, meant, kind);
    Figures ours = measure(bundledList, scratch, prose, typos, meant, kind);
    floor.memoryMb = floorMemory;
    ours.memoryMb = bundledMemory;
    Dictionary::setDictFolder(QString());

    const auto ratio = [](double a, double b) { return b > 0 ? a / b : -1; };
    std::printf("word list ready: ours %.1f ms, floor %.1f ms (the headwords alone), +%.1f ms, "
                "ratio %.2f (goal: at most 50 ms more)\n",
                ours.readyMs, floor.readyMs, ours.readyMs - floor.readyMs,
                ratio(ours.readyMs, floor.readyMs));
    std::printf("longest stall while the list loads and a shown %d-word document is checked "
                "again: ours %.1f ms, floor %.1f ms, ratio %.2f (goal: at most 50 ms)\n",
                ours.words, ours.stallMs, floor.stallMs, ratio(ours.stallMs, floor.stallMs));
    std::printf("longest stall of the editor started with a %d-word document, until the list "
                "has loaded and the document is checked again: ours %.1f ms, floor %.1f ms, ratio "
                "%.2f (goal: at most 50 ms); marked then: ours %d, floor %d words\n",
                ours.words, bundledStart, floorStart, ratio(bundledStart, floorStart),
                bundledStartMarks, floorStartMarks);
    std::printf("memory of the loaded list: ours %.1f MB, floor %.1f MB, +%.1f MB (goal: at "
                "most 15 MB more)\n",
                ours.memoryMb, floor.memoryMb, ours.memoryMb - floor.memoryMb);
    std::printf("suggestions, 99th percentile of one call: ours %.2f ms, floor %.2f ms, ratio "
                "%.2f (goal: at most 5 ms); median ours %.2f ms, floor %.2f ms; the first call "
                "after the list loaded ours %.2f ms, floor %.2f ms\n",
                ours.suggestP99Ms, floor.suggestP99Ms, ratio(ours.suggestP99Ms, floor.suggestP99Ms),
                ours.suggestMedianMs, floor.suggestMedianMs, ours.suggestFirstMs,
                floor.suggestFirstMs);
    std::printf("completion of a typed prefix (5 letters or more), 99th percentile: ours %.2f ms, "
                "floor %.2f ms, ratio %.2f\n",
                ours.completeP99Ms, floor.completeP99Ms,
                ratio(ours.completeP99Ms, floor.completeP99Ms));
    std::printf("words of the prose marked: ours %.1f %%, floor %.1f %%, aspell %.1f %% (goal: at "
                "most 35 %%)\n",
                ours.marked, floor.marked, aspellShare(words));
    std::printf("typos whose meant word is suggested: ours %.1f %% of %d, floor %.1f %% of %d "
                "(goal: at least 85 %%)\n",
                ours.typoHits, ours.typos, floor.typoHits, floor.typos);
    for (int k = 0; k < TypoKindCount; ++k)
        std::printf("  %s: ours %d of %d, floor %d of %d\n", TypoKinds[k], ours.kindHits[k],
                    ours.kindTypos[k], floor.kindHits[k], floor.kindTypos[k]);

    if (!BenchFigures::runBenchmarks(&argc, argv))
        return 1;
    return 0;
}
