// Opening a long RTF list (a glossary of 5,000 to 20,000 entries) into a
// document and laying it out as a tab does, against the floor: the same
// entries as plain paragraphs, in the same run. A list should cost about as
// much per entry whatever its length; the ratio to the floor shows whether
// it does.
#include <benchmark/benchmark.h>

#include "benchfigures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMap>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

#include "listdocument.h"
#include "rtf/reader.h"

namespace {

enum Kind { Plain = 0, Bullets = 1, Numbers = 2 };

const char *const kindNames[] = { "plain paragraphs", "bulleted list", "numbered list" };

const char *const entries[] = {
    "akshara: a letter, written as one sign",
    "ottakshara: a consonant written below another",
    "kagunita: the table of a consonant with each vowel sign",
    "anusvara: the round sign of a nasal",
    "visarga: the two dots of a breath after a vowel",
};

QByteArray glossary(int items, Kind kind)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    if (kind != Plain)
        rtf += QByteArray("{\\*\\listtable{\\list\\listtemplateid1{\\listlevel") +
            (kind == Bullets ? "\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
                             : "\\levelnfc0{\\leveltext\\'02\\'00.;}") +
            "\\levelstartat1{\\levelnumbers\\'01;}\\li720\\fi-360}\\listid7}}"
            "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\n";
    rtf += "\\f0 ";
    for (int n = 1; n <= items; ++n) {
        if (kind == Plain)
            rtf += "\\pard\\li720 ";
        else
            rtf += "\\pard\\ls1\\ilvl0\\li720\\fi-360{\\listtext " +
                (kind == Bullets ? QByteArray("\\u8226 ?") : QByteArray::number(n) + ".") +
                "\\tab}";
        rtf += QByteArray(entries[n % 5]) + "\\par\n";
    }
    return rtf + "}";
}

// Seconds per open, by kind and number of entries.
QMap<QPair<int, int>, double> &seconds()
{
    static QMap<QPair<int, int>, double> table;
    return table;
}

void BM_OpenGlossary(benchmark::State &state)
{
    const Kind kind = Kind(state.range(0));
    const int items = int(state.range(1));
    QByteArray rtf = glossary(items, kind);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QBuffer device(&rtf);
        device.open(QIODevice::ReadOnly);
        // The document the editor opens a file into.
        ListDocument doc;
        doc.setUndoRedoEnabled(false);
        RTF::Reader reader;
        if (!reader.read(&device, QTextCursor(&doc)))
            state.SkipWithError(qPrintable(reader.errorString()));
        doc.setPageSize(QSizeF(800, -1));
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
        total += timer.nsecsElapsed() / 1e9;
    }
    seconds()[{ kind, items }] = total / double(state.iterations());
    state.SetLabel(kindNames[kind]);
}

} // namespace

BENCHMARK(BM_OpenGlossary)
    ->ArgsProduct({ { Plain, Bullets, Numbers }, { 5000, 10000, 20000 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    BenchFigures::offscreenUnlessGiven();
    QApplication app(argc, argv);
    if (!BenchFigures::runBenchmarks(&argc, argv))
        return 1;
    for (int items : { 5000, 10000, 20000 }) {
        const double floor = seconds().value({ Plain, items }, -1);
        if (floor <= 0)
            continue;
        std::printf("%d entries: floor (plain paragraphs) %.3f s", items, floor);
        for (Kind kind : { Bullets, Numbers }) {
            const double s = seconds().value({ kind, items }, -1);
            if (s > 0)
                std::printf("; %s %.3f s, ratio %.2f", kindNames[kind], s, s / floor);
        }
        std::printf("\n");
    }
    return 0;
}
