// Typing in the tab editor with spell checking on, against a plain QTextEdit
// (the floor) given the same key events in the same window: a key at the end
// of a 5,000-word Kannada paragraph, and at the end of a document of 100,000
// words in short paragraphs. Each key is timed from its press, delivered
// through the window system interface like a key from the X server, to the
// end of the repaint it causes. The two editors take turns word by word, so
// that the load of the machine falls on both alike.
//
// The word model is a user's: most words of the text are known, many are not
// (the bundled dictionary is small, so real text shows many underlines).
//
// Goals: at most 1.1 times the floor's median at the end of the long
// paragraph; under 1 ms in short paragraphs. Run it on xcb (scripts/with-xvfb).

#include <benchmark/benchmark.h>

#include "benchfigures.h"

#include "benchwords.h"
#include "sqlcipherdriver.h"
#include "unicodekaeditor.h"
#include "utils.h"
#include "zuvoscriptconverter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The words typed, in the phonetic layout; the first six are known words.
const QStringList typedWords =
    QStringLiteral("kannaDa mane baraha sahaaya taayi kelasa oMdu hesaru shaale huDuga")
        .split(QLatin1Char(' '));
constexpr int knownTypedWords = 6;
constexpr double unknownShare = 0.25;

struct WordModel
{
    QStringList known;
    QStringList unknown;
    QStringList all; // the text's vocabulary: known and unknown mixed
};

const WordModel &wordModel()
{
    static const WordModel model = [] {
        WordModel m;
        m.all = BenchWords::typedKannadaWords(4000);
        QRandomGenerator rng(19);
        for (const QString &word : m.all)
            (rng.generateDouble() < unknownShare ? m.unknown : m.known) << word;
        ZuvoScriptConverter converter;
        for (int i = 0; i < knownTypedWords; ++i)
            m.known << converter.ansiToUnicode(typedWords.at(i), 0, 0);
        return m;
    }();
    return model;
}

QString documentText(int words, int wordsPerParagraph)
{
    const QStringList &vocabulary = wordModel().all;
    QRandomGenerator rng(words);
    QString text;
    text.reserve(words * 8);
    for (int i = 0; i < words; ++i) {
        text += vocabulary.at(rng.bounded(int(vocabulary.size())));
        text += (i + 1) % wordsPerParagraph == 0 ? u'\n' : u' ';
    }
    text.chop(1);
    return text;
}

struct Key
{
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// One word's keys, a Backspace that takes back its last key, and a space.
QList<Key> keysOf(const QString &word)
{
    QList<Key> keys;
    for (QChar c : word) {
        const auto key = Qt::Key(Qt::Key_A + (c.toLower().unicode() - u'a'));
        keys.append({ key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier });
    }
    keys.append({ Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier });
    keys.append({ Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier });
    return keys;
}

// Counts the paints of an editor's viewport.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// From the press to the end of the repaint the key causes, in milliseconds.
double typeKey(QTextEdit *edit, PaintCounter *counter, const Key &key)
{
    QWindow *window = edit->window()->windowHandle();
    const int before = counter->paints;
    QElapsedTimer timer;
    timer.start();
    QTest::sendKeyEvent(QTest::Click, window, key.key, key.text, key.modifiers);
    while (counter->paints == before && timer.elapsed() < 2000)
        QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double percentile90(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() * 9 / 10);
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Result
{
    double ours = 0;
    double floor = 0;
};
QList<QPair<QString, Result>> results;

void typeInto(benchmark::State &state, const char *what, int words, int wordsPerParagraph,
              bool spellCheck)
{
    QTemporaryDir dir; // the word file is looked for in the current directory
    QDir::setCurrent(dir.path());
    {
        QFile file(QStringLiteral("usr.dct"));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(wordModel().known.join(u'\n').toUtf8()) < 0) {
            state.SkipWithError("cannot write the word file");
            return;
        }
    }
    Utils utils;
    utils.loadUnicodeWords();

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *ours = new UnicodeKaEditor(&utils, 0, 0, nullptr);
    ours->setLanguageFont(0);
    ours->setSpellCheckAsYouType(spellCheck);
    auto *plain = new QTextEdit;
    plain->setFrameStyle(ours->frameStyle());
    plain->setFont(ours->font());
    plain->document()->setDefaultFont(ours->document()->defaultFont());
    plain->document()->setDocumentMargin(ours->document()->documentMargin());
    for (QTextEdit *edit : { static_cast<QTextEdit *>(ours), plain }) {
        edit->setFixedSize(620, 760);
        layout->addWidget(edit);
    }
    const QString text = documentText(words, wordsPerParagraph);
    ours->setPlainText(text);
    plain->setPlainText(text);
    PaintCounter oursPaints;
    PaintCounter plainPaints;
    ours->viewport()->installEventFilter(&oursPaints);
    plain->viewport()->installEventFilter(&plainPaints);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::printf("note: the window is not active; keys go to its focus widget\n");
    ours->moveCursor(QTextCursor::End);
    plain->moveCursor(QTextCursor::End);
    settle(300);

    QList<double> oursTimes;
    QList<double> plainTimes;
    qsizetype round = 0;
    for (auto _ : state) {
        const QList<Key> keys = keysOf(typedWords.at(round % typedWords.size()));
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == (round % 2 == 0);
            QTextEdit *edit = oursNow ? static_cast<QTextEdit *>(ours) : plain;
            PaintCounter *counter = oursNow ? &oursPaints : &plainPaints;
            QList<double> &times = oursNow ? oursTimes : plainTimes;
            edit->setFocus();
            settle(30);
            for (const Key &key : keys)
                times.append(typeKey(edit, counter, key));
        }
        ++round;
    }
    const double oursMedian = median(oursTimes);
    const double plainMedian = median(plainTimes);
    state.counters["ours_median_ms"] = oursMedian;
    state.counters["ours_p90_ms"] = percentile90(oursTimes);
    state.counters["floor_median_ms"] = plainMedian;
    state.counters["floor_p90_ms"] = percentile90(plainTimes);
    state.counters["ratio"] = plainMedian > 0 ? oursMedian / plainMedian : 0;
    state.counters["keys"] = double(oursTimes.size());
    results.append({ QString::fromLatin1(what), { oursMedian, plainMedian } });
}

void BM_TypingLongParagraph(benchmark::State &state)
{
    typeInto(state, "end of a 5,000-word paragraph, spell checking on", 5000, 1000000, true);
}

// The same with spell checking off: the share of the spelling pass.
void BM_TypingLongParagraphNoSpelling(benchmark::State &state)
{
    typeInto(state, "end of a 5,000-word paragraph, spell checking off", 5000, 1000000, false);
}

void BM_TypingShortParagraphs(benchmark::State &state)
{
    typeInto(state, "end of 100,000 words in 12-word paragraphs, spell checking on", 100000, 12,
             true);
}

} // namespace

BENCHMARK(BM_TypingLongParagraph)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_TypingLongParagraphNoSpelling)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_TypingShortParagraphs)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char **argv)
{
    BenchFigures::offscreenUnlessGiven();
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("note: platform %s; run under scripts/with-xvfb for X11 keys and repaints\n",
                    qPrintable(QGuiApplication::platformName()));
    registerSqlCipherDriver();
    if (!BenchFigures::runBenchmarks(&argc, argv))
        return 1;
    std::printf("word model: %lld known words; %.0f%% of the text's vocabulary unknown\n",
                qlonglong(wordModel().known.size()), unknownShare * 100);
    // A long paragraph is laid out again at every key, by the plain editor
    // too: ours may cost only a little more. In a short one that is next to
    // nothing, and what a key may take is said in time.
    for (const auto &r : results) {
        const bool shortParagraphs = r.first.contains(QLatin1String("12-word"));
        std::printf("typing at the %s: ours %.2f ms, plain QTextEdit %.2f ms, ratio %.2f "
                    "(goal: %s)\n",
                    qPrintable(r.first), r.second.ours, r.second.floor,
                    r.second.floor > 0 ? r.second.ours / r.second.floor : 0.0,
                    shortParagraphs ? "under 1 ms a key" : "ratio at most 1.10");
    }
    return 0;
}
