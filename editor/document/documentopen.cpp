#include "documentopen.h"

#include "documentimport.h"
#include "htmlpage.h"
#include "listdocument.h"
#include "nudiimport.h"
#include "rtf/reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

namespace DocumentOpen {

namespace {

QString readFailure(const QFile &file)
{
    return QCoreApplication::translate("DocumentOpen", "The file could not be read: %1")
        .arg(file.errorString());
}

// The whole file as bytes, or the failure. Read as bytes: text mode drops
// every carriage-return byte, and in UTF-16 that byte is half of many
// characters (all of Malayalam's).
bool readAll(const QString &path, QByteArray *bytes, QString *failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = readFailure(file);
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *failure = readFailure(file);
        return false;
    }
    return true;
}

// Every line end of the text made "\n": the commonest of "\r\n", "\r" and
// "\n" is the form's, and the lines that end otherwise are listed.
void splitLineEnds(Opened *opened)
{
    const QString &text = opened->text;
    if (!text.contains(QLatin1Char('\r')))
        return;
    QString lines;
    lines.reserve(text.size());
    QList<std::pair<int, QString>> ends;
    qsizetype counts[3] = { 0, 0, 0 }; // "\n", "\r\n", "\r"
    const QString lf = QStringLiteral("\n");
    const QString crlf = QStringLiteral("\r\n");
    const QString cr = QStringLiteral("\r");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            const bool pair = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
            ends.append({ int(ends.size()), pair ? crlf : cr });
            ++counts[pair ? 1 : 2];
            if (pair)
                ++i;
            lines.append(QLatin1Char('\n'));
        } else {
            if (c == QLatin1Char('\n')) {
                ends.append({ int(ends.size()), lf });
                ++counts[0];
            }
            lines.append(c);
        }
    }
    const int usual = counts[1] > counts[0] && counts[1] >= counts[2] ? 1
        : counts[2] > counts[0] && counts[2] > counts[1]              ? 2
                                                                      : 0;
    opened->form.lineEnd = usual == 1 ? crlf : usual == 2 ? cr : lf;
    for (const auto &end : std::as_const(ends))
        if (end.second != opened->form.lineEnd)
            opened->otherLineEnds.append(end);
    opened->text = std::move(lines);
}

} // namespace

Opened open(const QString &path, const Options &options)
{
    using DocumentFormat::Format;
    switch (DocumentFormat::formatOf(path)) {
    case Format::Rtf:
        return openRtf(path, options.font, options.margin, options.whileReading);
    case Format::Nudi:
        return openNudi(path);
    case Format::Brh:
        return openBrh(path);
    case Format::Html:
        return openHtml(path);
    case Format::OpenDocument: {
        Opened opened;
        opened.content = Opened::Content::Import;
        opened.import = new DocumentImport(path, options.importToken, options.importParent);
        opened.import->start();
        return opened;
    }
    case Format::Text:
        break;
    }
    return openText(path);
}

void keepTextForm(QTextDocument *document, const Opened &opened)
{
    if (!opened.hasEncoding)
        return;
    DocumentFormat::setTextForm(document, opened.form);
    if (opened.otherLineEnds.isEmpty())
        return;
    // The file's own text, not an edit to undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextBlock block = document->begin();
    int number = 0;
    for (const auto &end : opened.otherLineEnds) {
        for (; number < end.first && block.isValid(); ++number)
            block = block.next();
        if (!block.isValid())
            break;
        QTextBlockFormat format = block.blockFormat();
        format.setProperty(DocumentFormat::lineEndProperty, end.second);
        QTextCursor(block).setBlockFormat(format);
    }
    document->setUndoRedoEnabled(undo);
}

Opened openText(const QString &path)
{
    Opened opened;
    opened.content = Opened::Content::PlainText;
    QByteArray bytes;
    if (!readAll(path, &bytes, &opened.failure))
        return opened;
    TextEncoding::Decoded decoded = TextEncoding::decodeText(bytes);
    opened.text = std::move(decoded.text);
    // Saved in the encoding it was read in, with its mark or without and
    // its lines ending as they did, the file keeps its bytes.
    opened.hasEncoding = true;
    opened.encoding = decoded.position;
    opened.latin1 = decoded.latin1;
    opened.form.encoding = decoded.position;
    opened.form.byteOrderMark = decoded.byteOrderMark;
    splitLineEnds(&opened);
    return opened;
}

Opened openHtml(const QString &path)
{
    Opened opened;
    opened.content = Opened::Content::Html;
    QByteArray bytes;
    if (!readAll(path, &bytes, &opened.failure))
        return opened;
    // Whole, so that the line breaks inside the markup stay white space
    // between words.
    const TextEncoding::DecodedPage page = TextEncoding::decodeHtml(bytes);
    bool whole = true;
    opened.text = HtmlPage::clean(page.text, &whole);
    // The page is written back as UTF-8, which is what the toolkit's HTML
    // declares; with a mark only when it had one.
    opened.hasEncoding = true;
    opened.encoding = TextEncoding::Utf8;
    opened.form.encoding = TextEncoding::Utf8;
    opened.form.byteOrderMark = page.utf8Mark;
    if (page.damaged)
        opened.failure = QCoreApplication::translate(
                             "DocumentOpen",
                             "Some of its bytes are no text in its encoding, %1: they are shown "
                             "as \uFFFD.")
                             .arg(QString::fromLatin1(page.charset));
    else if (!whole)
        opened.failure =
            QCoreApplication::translate(
                "DocumentOpen",
                "It is nested too deeply: what lies deeper than %1 levels, or in more than %2 "
                "tables, is shown as plain text.")
                .arg(HtmlPage::maxDepth)
                .arg(HtmlPage::maxTableDepth);
    return opened;
}

Opened openRtf(const QString &path, const QFont &font, qreal margin,
               const std::function<void()> &whileReading)
{
    Opened opened;
    opened.content = Opened::Content::Document;
    // Read into a document of its own, shown once it is whole: inserted into
    // the shown one, every piece would be laid out as it came.
    opened.document = std::make_unique<ListDocument>();
    QTextDocument *read = opened.document.get();
    read->setDefaultFont(font);
    read->setDocumentMargin(margin);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.failure = readFailure(file);
        return opened;
    }
    // What the reader inserts is the file, not an edit to undo.
    read->setUndoRedoEnabled(false);
    RTF::Reader reader;
    reader.setWhileReading(whileReading);
    if (!reader.read(&file, QTextCursor(read)))
        opened.failure = reader.errorString();
    read->setUndoRedoEnabled(true);
    return opened;
}

Opened openNudi(const QString &path)
{
    Opened opened;
    opened.content = Opened::Content::AnyText;
    RtfImporter::Ending ending = RtfImporter::Ending::Whole;
    opened.text = importNudiFile(path, &ending);
    if (opened.text.isEmpty())
        opened.failure = QCoreApplication::translate("DocumentOpen",
                                                     "It holds no Nudi text that could be read.");
    else if (ending == RtfImporter::Ending::CutShort)
        // The same damage as in any RTF file, in the same words.
        opened.failure = RTF::Tokenizer::endOfFileMessage();
    else if (ending == RtfImporter::Ending::Bounded)
        opened.failure = QCoreApplication::translate(
            "DocumentOpen",
            "It is nested too deeply or holds too much text: only its first part was read.");
    opened.bound = false;
    return opened;
}

QStringList brhLines(QIODevice *file, QString *failure)
{
    // Read whole first: a stream on the file takes a failing read for its
    // end, and the caller must learn that the file was not read.
    const QByteArray bytes = file->readAll();
    if (auto *f = qobject_cast<QFile *>(file); f && f->error() != QFileDevice::NoError)
        *failure = readFailure(*f);
    QTextStream stream(bytes);
    stream.setAutoDetectUnicode(false);
    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return lines;
}

Opened openBrh(const QString &path)
{
    Opened opened;
    opened.content = Opened::Content::Lines;
    opened.bound = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        opened.failure = readFailure(file);
        return opened;
    }
    opened.lines = brhLines(&file, &opened.failure);
    return opened;
}

} // namespace DocumentOpen
