/*
 * Judges a written PDF through outside programs run as child processes. pdfReaders lists the text
 * extractors, and readPdf runs one of them on a file. wordsOf cuts the output into words, and
 * recallByScript compares those words with the expected ones, grouped by scriptOf. pdfPages
 * renders the pages with pdftoppm into a scratch directory, and pagesDiffer compares two such
 * renders. tablePlacesObjects checks the cross-reference table in the file's raw bytes. No state
 * is shared: each call makes its own process and directory.
 */
#include "pdfreaders.h"

#include "testenv.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

namespace ZuvoTest {

QList<PdfReader> pdfReaders()
{
    // Each entry is the name, the path from findProgram, the arguments before the file and the
    // arguments after it, so pdftotext runs as "pdftotext file -" and mutool writes to "-o -".
    return {
        { QStringLiteral("pdftotext"),
          findProgram(QStringLiteral("pdftotext")),
          {},
          { QStringLiteral("-") } },
        { QStringLiteral("MuPDF"),
          findProgram(QStringLiteral("mutool")),
          { QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
            QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-") },
          {} },
        { QStringLiteral("pdfminer"), findProgram(QStringLiteral("pdf2txt")), {}, {} },
    };
}

QString readPdf(const PdfReader &reader, const QString &file)
{
    QProcess process;
    process.start(reader.program, QStringList(reader.arguments) << file << reader.after);
    // The timeout is 300000 ms, five minutes; a timeout, crash or nonzero exit gives a null
    // string.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Output that is empty on success is returned as an empty but non-null string, so callers can
    // tell "read nothing" from "failed".
    return text.isNull() ? QStringLiteral("") : text;
}

QStringList wordsOf(const QString &text)
{
    // Compiled once; any character that is not a letter, mark or digit ends a word.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\p{N}]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString plain = text.normalized(QString::NormalizationForm_KC);
    // The joiners and BOM are not letters or marks, so a word containing one would otherwise split
    // in two.
    plain.remove(QChar(0x200C)).remove(QChar(0x200D)).remove(QChar(0xFEFF));
    QStringList out;
    for (auto it = word.globalMatch(plain); it.hasNext();)
        out << it.next().captured();
    return out;
}

QList<QImage> pdfPages(const QString &pdftoppm, const QString &file)
{
    TempEnv env;
    QProcess render;
    render.start(pdftoppm,
                 { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), file,
                   env.filePath(QStringLiteral("page")) });
    if (!render.waitForFinished(300000) || render.exitCode() != 0)
        return {};
    // A font the renderer cannot make draws nothing, silently on its exit
    // code: its complaint is the sign.
    if (!render.readAllStandardError().trimmed().isEmpty())
        return {};
    QList<QImage> pages;
    const QStringList names =
        QDir(env.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages.append(QImage(env.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

bool tablePlacesObjects(const QByteArray &file)
{
    const qsizetype startxref = file.lastIndexOf("startxref\n");
    // The offset 10 skips "startxref\n"; for example, "startxref\n1234\n%%EOF" gives 1234.
    const qint64 xref = file.mid(startxref + 10).split('\n').value(0).trimmed().toLongLong();
    if (startxref < 0 || !file.mid(xref).startsWith("xref\n0 "))
        return false;
    // The offset 5 skips "xref\n", so this is the first byte after the subsection header. With the
    // header "xref\n0 12\n" at 100, the newline is at 109 and the entries start at 110.
    const qsizetype entries = file.indexOf('\n', xref + 5) + 1;
    // In the same example the count is mid(107, 2), which is "12".
    const int count = file.mid(xref + 7, entries - xref - 8).toInt();
    // Entry 0, the free-list head, is skipped. Each entry is 20 bytes: a 10-digit offset, a space,
    // a 5-digit generation, a space, n or f at index 17, and a 2-byte end.
    for (int i = 1; i < count; ++i) {
        const QByteArray entry = file.mid(entries + 20 * i, 20);
        // Only in-use entries are checked, and each must point at exactly "i 0 obj" followed by a
        // newline.
        if (entry.at(17) == 'n' &&
            !file.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj\n"))
            return false;
    }
    return true;
}

QString pagesDiffer(const QList<QImage> &want, const QList<QImage> &got)
{
    // With nothing to compare against, the call reports a difference instead of passing.
    if (want.isEmpty())
        return QStringLiteral("no pages to compare with");
    if (got.size() != want.size())
        return QStringLiteral("%1 pages, not %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (got.at(i) != want.at(i))
            return QStringLiteral("page %1 differs").arg(i + 1);
    }
    return QString();
}

int scriptOf(const QString &word)
{
    // Going by UCS-4 gives characters outside the BMP their real script. The first character that
    // is not Common or Inherited decides, so "42km" is Latin.
    for (const char32_t u : word.toUcs4()) {
        const QChar::Script s = QChar::script(u);
        if (s != QChar::Script_Common && s != QChar::Script_Inherited)
            return s;
    }
    return QChar::Script_Common;
}

QMap<int, double> recallByScript(const QStringList &want, const QStringList &got)
{
    // The words in got are counted as a multiset and each match uses one up, so a word wanted
    // twice counts twice only if got holds it twice.
    QHash<QString, int> left;
    for (const QString &word : got)
        ++left[word];
    QMap<int, int> wanted;
    QMap<int, int> found;
    for (const QString &word : want) {
        const int script = scriptOf(word);
        ++wanted[script];
        auto it = left.find(word);
        if (it != left.end() && *it > 0) {
            --*it;
            ++found[script];
        }
    }
    QMap<int, double> recall;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        recall.insert(it.key(), double(found.value(it.key())) / it.value());
    return recall;
}

} // namespace ZuvoTest
