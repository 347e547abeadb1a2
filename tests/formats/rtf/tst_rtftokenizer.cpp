/*
 * Tests for the RTF tokenizer, each comparing a one-line picture of the tokens read from some
 * bytes with an expected string. Inputs are read through a buffer that returns only a few bytes
 * per read, so every result must hold wherever a read ends. Further cases place each byte of a
 * token near 8192 bytes, read a million \bin payloads in a row, and use a tokenizer with no device
 * or with a second device. The last case checks the hook called between blocks.
 */
#include "rtf/tokenizer.h"

#include <QBuffer>
#include <QTimer>
#include <QtTest/QtTest>

namespace {

// A buffer that hands out at most `chunk` bytes per read, so that refills
// (and pushing a byte back right after one) happen at every position.
class ChunkedBuffer : public QBuffer
{
public:
    ChunkedBuffer(const QByteArray &bytes, qint64 chunk)
        : chunk(chunk)
    {
        setData(bytes);
        // Unbuffered lets each read the tokenizer makes reach readData directly, so the chunk
        // limit decides how much that read returns.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A short read, not an end: with chunk 1, "{\b0 x}" comes out one byte per call.
        return QBuffer::readData(data, qMin(maxSize, chunk));
    }

private:
    qint64 chunk;
};

// Bytes below 0x20 or from 0x7F up are shown as two lower-case hex digits, e.g. a line feed as
// <0a> and 0xE9 as <e9>.
QString render(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes) {
        const uchar u = uchar(c);
        if (u < 0x20 || u >= 0x7F)
            out += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

// Braces stand for groups; control words and symbols get a backslash and, when hasValue is set,
// their parameter; anything else is text in brackets.
QString describe(const RTF::Tokenizer &t)
{
    switch (t.type) {
    case RTF::StartGroupToken:
        return QStringLiteral("{");
    case RTF::EndGroupToken:
        return QStringLiteral("}");
    case RTF::ControlWordToken:
        // A \' escape keeps its byte in `hex`, so "\'e9" reads back as "\'e9"; unreadable digits
        // show as 00.
        if (t.text == "'")
            return QStringLiteral("\\'") + QString::fromLatin1(t.hex.toHex());
        return QLatin1Char('\\') + render(t.text) +
            (t.hasValue ? QString::number(t.value) : QString());
    default:
        return QLatin1Char('[') + render(t.text) + QLatin1Char(']');
    }
}

// All tokens of the device, "EOF" when the input ended inside one.
QString tokens(QIODevice *device)
{
    RTF::Tokenizer t;
    t.setDevice(device);
    QStringList out;
    while (t.hasNext()) {
        // A false readNext means the input ended inside a token, so the picture ends with EOF and
        // reading stops.
        if (!t.readNext()) {
            out << QStringLiteral("EOF");
            break;
        }
        out << describe(t);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestRtfTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void blockBoundaries_data();
    void blockBoundaries();
    void binRepeated();
    void withoutDevice();
    void secondDeviceStartsAfresh();
    void hookRunsBetweenBlocks();
};

void TestRtfTokenizer::tokens_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // After a word, one space is consumed as its delimiter; a second space stays in the following
    // text.
    QTest::newRow("parameter 0, space consumed") << QByteArray("{\\b0 x}") << "{ \\b0 [x] }";
    QTest::newRow("no parameter") << QByteArray("{\\b x}") << "{ \\b [x] }";
    QTest::newRow("negative, next word pushed back")
        << QByteArray("\\li-720\\par}") << "\\li-720 \\par }";
    QTest::newRow("minus without digits") << QByteArray("\\b-x}") << "\\b [x] }";
    QTest::newRow("only one space is a delimiter") << QByteArray("\\tab  x}") << "\\tab [ x] }";
    QTest::newRow("upper-case word") << QByteArray("\\PAR1}") << "\\PAR1 }";
    // A parameter beyond int is 0, not clamped, while int max itself is kept.
    QTest::newRow("digits beyond int") << QByteArray("\\b99999999999 }") << "\\b0 }";
    QTest::newRow("int max") << QByteArray("\\b2147483647 }") << "\\b2147483647 }";
    QTest::newRow("leading zeros") << QByteArray("\\b0000000000007 }") << "\\b7 }";
    QTest::newRow("hex") << QByteArray("\\'e9}") << "\\'e9 }";
    QTest::newRow("hex upper, then text") << QByteArray("\\'C3ab}") << "\\'c3 [ab] }";
    QTest::newRow("invalid hex") << QByteArray("\\'zz}") << "\\'00 }";
    QTest::newRow("half-valid hex") << QByteArray("\\'9g}") << "\\'00 }";
    QTest::newRow("signed hex is no hex") << QByteArray("\\'-f}") << "\\'00 }";
    QTest::newRow("hex takes line ends") << QByteArray("\\'\r\n}") << "\\'00 }";
    QTest::newRow("backslash line feed") << QByteArray("\\\n}") << "\\<0a> }";
    QTest::newRow("backslash carriage return") << QByteArray("\\\r}") << "\\<0d> }";
    QTest::newRow("control symbols")
        << QByteArray("\\*\\~\\-\\_\\|\\{\\}\\\\}") << "\\* \\~ \\- \\_ \\| \\{ \\} \\\\ }";
    QTest::newRow("symbol keeps next byte") << QByteArray("\\~ x}") << "\\~ [ x] }";
    QTest::newRow("line ends split text") << QByteArray("abc\r\ndef}") << "[abc] [def] }";
    QTest::newRow("text with spaces and 8-bit bytes")
        << QByteArray("a b\xe9 c}") << "[a b<e9> c] }";
    // \bin never yields a token here: its payload, braces included, is skipped, and with no, zero
    // or negative length nothing is skipped.
    QTest::newRow("bin skips payload") << QByteArray("\\bin3 xyz{") << "{";
    QTest::newRow("bin payload holds braces") << QByteArray("\\bin4 }}\\{{}") << "{ }";
    QTest::newRow("bin 0") << QByteArray("\\bin0 {") << "{";
    QTest::newRow("bin negative") << QByteArray("\\bin-5 {") << "{";
    QTest::newRow("bin then bin") << QByteArray("\\bin1 x\\bin2 yy}") << "}";
    QTest::newRow("bin without parameter") << QByteArray("\\bin x}") << "[x] }";
    QTest::newRow("ends after brace") << QByteArray("{a}") << "{ [a] }";
    // A line end after the last brace gives EOF, yet text that the input ends in is still
    // returned.
    QTest::newRow("ends after brace and line feed") << QByteArray("{a}\r\n") << "{ [a] } EOF";
    // A run that the input ends in is the document's text all the same.
    QTest::newRow("ends in text") << QByteArray("{abc") << "{ [abc]";
    QTest::newRow("ends in word") << QByteArray("{\\par") << "{ EOF";
    QTest::newRow("ends in parameter") << QByteArray("{\\li12") << "{ EOF";
    QTest::newRow("ends in hex") << QByteArray("{\\'e") << "{ EOF";
    QTest::newRow("ends after backslash") << QByteArray("{\\") << "{ EOF";
    QTest::newRow("ends in bin payload") << QByteArray("{\\bin5 ab") << "{ EOF";
    // A length far beyond the bytes left ends in EOF once the input runs out.
    QTest::newRow("huge bin") << QByteArray("{\\bin2147483647 ab") << "{ EOF";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestRtfTokenizer::tokens()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    // Every chunk size must give the same picture as reading in one go.
    for (qint64 chunk : { qint64(8192), qint64(1), qint64(2), qint64(3) }) {
        ChunkedBuffer device(input, chunk);
        QCOMPARE(::tokens(&device), expected);
    }
}

void TestRtfTokenizer::blockBoundaries_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    const struct
    {
        const char *tail;
        const char *tokens;
    } tails[] = {
        { "\\b12 x}", "\\b12 [x] }" },
        { "\\b12\\i}", "\\b12 \\i }" },
        { "\\'e9}", "\\'e9 }" },
        { "{abc}", "{ [abc] }" },
        { "\\bin3 xyz}", "}" },
        { "\\u-3913?}", "\\u-3913 [?] }" },
        { "\r\n}", "}" },
    };
    for (const auto &tail : tails) {
        // The tail starts at byte `at`, so each of its bytes meets the end
        // of the first block once.
        for (int at = 8186; at <= 8194; ++at) {
            // "{" is byte 0 and the pad fills bytes 1 to at-1, so the tail starts at byte `at`; at
            // 8192 its first byte is the first after a full 8192-byte block.
            const QByteArray pad(at - 1, 'a');
            QTest::addRow("%s at %d", tail.tail, at)
                << QByteArray("{" + pad + tail.tail)
                << QStringLiteral("{ [%1] %2").arg(QString::fromLatin1(pad), tail.tokens);
        }
    }
}

void TestRtfTokenizer::blockBoundaries()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    // Reads of one byte less or more than 8192 move where each read ends relative to the tail.
    for (qint64 chunk : { qint64(8192), qint64(8191), qint64(8193) }) {
        ChunkedBuffer device(input, chunk);
        QCOMPARE(::tokens(&device), expected);
    }
}

void TestRtfTokenizer::binRepeated()
{
    // A million payloads in a row must not nest calls.
    QByteArray input = "{";
    // Each "\bin1 x" skips one byte, so the whole run yields only the enclosing braces.
    for (int i = 0; i < 1000000; ++i)
        input += "\\bin1 x";
    input += "}";
    QBuffer device(&input);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(::tokens(&device), QStringLiteral("{ }"));
}

void TestRtfTokenizer::withoutDevice()
{
    // With no device, hasNext is false and readNext leaves an empty text token without a value.
    RTF::Tokenizer t;
    QVERIFY(!t.hasNext());
    t.readNext();
    QCOMPARE(t.type, int(RTF::TextToken));
    QVERIFY(t.text.isEmpty());
    QVERIFY(!t.hasValue);
}

void TestRtfTokenizer::secondDeviceStartsAfresh()
{
    QByteArray first = "{\\b1 left over}";
    QByteArray second = "\\i}";
    QBuffer a(&first), b(&second);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(b.open(QIODevice::ReadOnly));
    // The first device's bytes after "{" must not leak into tokens read from the second.
    RTF::Tokenizer t;
    t.setDevice(&a);
    t.readNext();
    QCOMPARE(describe(t), QStringLiteral("{"));
    t.setDevice(&b);
    QStringList seen;
    while (t.hasNext()) {
        t.readNext();
        seen << describe(t);
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), QStringLiteral("\\i }"));
}

// Between blocks the tokenizer calls its caller's hook, which may let a
// window paint; it runs no event loop of its own, so a timer due meanwhile
// waits for the caller.
void TestRtfTokenizer::hookRunsBetweenBlocks()
{
    bool fired = false;
    // A zero timer is only due once an event loop runs.
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QByteArray input = "{" + QByteArray(3 * 8192, 'a') + "}";
    QBuffer device(&input);
    QVERIFY(device.open(QIODevice::ReadOnly));
    RTF::Tokenizer t;
    int calls = 0;
    // The hook only counts its calls and processes no events.
    t.whileReading = [&calls] { ++calls; };
    t.setDevice(&device);
    int count = 0;
    while (t.hasNext() && t.readNext())
        ++count;
    // The three tokens are "{", the 24576-byte text run and "}"; the text spans three blocks, so
    // at least three hook calls are expected.
    QCOMPARE(count, 3);
    QVERIFY(calls >= 3);
    // Reading ran no event loop, so the timer has not fired yet; QTRY_VERIFY then processes events
    // until it does.
    QVERIFY(!fired);
    QTRY_VERIFY(fired);
}

// A core application without a GUI is enough for the timer and the buffers.
QTEST_GUILESS_MAIN(TestRtfTokenizer)
#include "tst_rtftokenizer.moc"
