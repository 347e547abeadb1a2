#include "documentsave.h"

#include "odtwriter.h"
#include "rtf/writer.h"
#include "safesave.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace DocumentSave {

namespace {

// The document's HTML declaring the charset it is written in: the toolkit
// always declares UTF-8, which makes a reader that trusts the declaration
// decode a UTF-16 or UTF-32 file as garbage.
QString htmlDeclaring(const QString &html, const QByteArray &charset)
{
    static const QRegularExpression declared(QStringLiteral("<meta\\s+charset=\"[^\"]*\"\\s*/?>"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString meta = QStringLiteral("<meta charset=\"%1\" />").arg(QLatin1String(charset));
    const QRegularExpressionMatch match = declared.match(html);
    QString result = html;
    if (match.hasMatch()) {
        result.replace(match.capturedStart(), match.capturedLength(), meta);
    } else {
        const qsizetype head = result.indexOf(QLatin1String("<head>"), 0, Qt::CaseInsensitive);
        if (head >= 0)
            result.insert(head + 6, meta);
    }
    return result;
}

void collectTables(QTextFrame *frame, QList<QTextTable *> *tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables->append(table);
        collectTables(child, tables);
    }
}

bool hasPictures(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

bool hasTables(const QTextDocument *document)
{
    QList<QTextTable *> tables;
    collectTables(document->rootFrame(), &tables);
    return !tables.isEmpty();
}

// A frame that is not a table: a text box of an opened OpenDocument file.
bool hasTextBoxes(const QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (!qobject_cast<QTextTable *>(child) || hasTextBoxes(child))
            return true;
    }
    return false;
}

// A long document takes a while to write: the caller's window may repaint
// meanwhile. The writing stops should the document go.
bool writeOdt(const QTextDocument *document, QIODevice *file, const Options &options)
{
    const QPointer<const QTextDocument> written(document);
    const std::function<bool()> keepWriting = options.keepWriting;
    const std::function<void()> whileWriting = options.whileWriting;
    OdtWriter writer;
    writer.setProgressHandler([whileWriting, keepWriting, written] {
        if (whileWriting)
            whileWriting();
        return written && (!keepWriting || keepWriting());
    });
    const bool ok = writer.write(*written, file);
    if (!ok)
        qWarning("DocumentSave: the OpenDocument file was not written: %s",
                 qPrintable(writer.errorString()));
    return ok && written && (!keepWriting || keepWriting());
}

} // namespace

bool losesParts(const QTextDocument *document, DocumentFormat::Format format)
{
    return format == DocumentFormat::Format::Rtf &&
        (hasTables(document) || hasTextBoxes(document->rootFrame()) || hasPictures(document));
}

Result save(const QTextDocument *document, const QString &path, TextEncoding::Position encoding,
            const Options &options, QString *reason)
{
    using DocumentFormat::Format;
    const Format format = DocumentFormat::formatOf(path);
    // Files of the legacy formats are read through their converters: the
    // Unicode text written under such a name would open garbled.
    if (DocumentFormat::isReadableOnly(format))
        return Result::ReadableOnly;
    const bool odf = format == Format::OpenDocument;
    const bool rtf = format == Format::Rtf;
    const bool html = format == Format::Html;

    // Text formats are encoded before the file is touched, so that a text the
    // chosen encoding cannot hold leaves the old file as it was.
    QByteArray bytes;
    if (!odf && !rtf) {
        // A file saved in the encoding it was read in keeps its mark, or
        // its lack of one; its lines end as they did in any encoding.
        const DocumentFormat::TextForm form = DocumentFormat::textForm(document);
        const bool asRead = DocumentFormat::hasTextForm(document) && form.encoding == encoding;
        const bool mark = asRead ? form.byteOrderMark : encoding != TextEncoding::Latin1;
        const QString text = html
            ? htmlDeclaring(document->toHtml(), TextEncoding::charsetName(encoding))
            : plainText(document, encoding != TextEncoding::Latin1);
        if (!TextEncoding::encode(text, encoding, mark, &bytes))
            return Result::Unencodable;
    }

    // Binary mode: no byte of a UTF-16 or UTF-32 text may be taken for a
    // line end and changed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return Result::Failed;
    }

    const bool written = SafeSave::commit(
        file,
        [&](QIODevice *device) {
            if (odf)
                return writeOdt(document, device, options);
            if (rtf) {
                RTF::Writer writer(TextEncoding::codecName(encoding));
                return writer.write(device, *document, true);
            }
            return device->write(bytes) == bytes.size();
        },
        reason);
    return written ? Result::Saved : Result::Failed;
}

QString plainText(const QTextDocument *document, bool lineSeparators)
{
    const QString lineEnd = DocumentFormat::textForm(document).lineEnd;
    // The raw text keeps what the toolkit's plain text changes: a no-break
    // space stays one, and a line separator (Shift+Return) stays a character
    // of its paragraph. Each paragraph end, in the text one separator
    // character, is the end its line had in the file.
    const QString raw = document->toRawText();
    QString text;
    text.reserve(raw.size());
    QTextBlock block = document->begin();
    for (const QChar c : raw) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case 0xFDD0: // a frame's start
        case 0xFDD1: // a frame's end
        {
            const QVariant own = block.blockFormat().property(DocumentFormat::lineEndProperty);
            text += own.isValid() ? own.toString() : lineEnd;
            block = block.next();
            break;
        }
        case QChar::ObjectReplacementCharacter:
            break;
        case QChar::LineSeparator:
            text += lineSeparators ? QString(c) : lineEnd;
            break;
        default:
            text += c;
            break;
        }
    }
    return text;
}

QString withoutObjects(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

} // namespace DocumentSave
