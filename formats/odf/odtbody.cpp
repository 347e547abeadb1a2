#include "odtbody.h"

#include "fragmenttext.h"
#include "odfxmlwriter.h"
#include "odtstyles.h"
#include "structuralblock.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Office suites know ten list levels.
constexpr int ListLevels = 10;

// Pictures whose bytes the package keeps as they are; any other picture is
// stored as PNG.
struct KeptFormat
{
    const char *format;
    const char *suffix;
    const char *mediaType;
};
constexpr KeptFormat keptFormats[] = {
    { "png", "png", "image/png" },
    { "jpeg", "jpg", "image/jpeg" },
    { "gif", "gif", "image/gif" },
    { "bmp", "bmp", "image/bmp" },
};

bool isNotXmlCharacter(char16_t u)
{
    // Tab, line feed and carriage return are the only controls XML holds;
    // U+FFFE and U+FFFF are no characters at all.
    return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF;
}

QString borderValue(double width, QTextFrameFormat::BorderStyle style, const QBrush &brush)
{
    if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
        return QStringLiteral("none");
    QString kind;
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted:
        kind = QStringLiteral("dotted");
        break;
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash:
        kind = QStringLiteral("dashed");
        break;
    case QTextFrameFormat::BorderStyle_Double:
        kind = QStringLiteral("double");
        break;
    case QTextFrameFormat::BorderStyle_Groove:
        kind = QStringLiteral("groove");
        break;
    case QTextFrameFormat::BorderStyle_Ridge:
        kind = QStringLiteral("ridge");
        break;
    default:
        // Solid, and the one-pixel inset and outset Qt draws tables with
        // by default, which look solid.
        kind = QStringLiteral("solid");
        break;
    }
    // Qt draws a border without a brush of its own in dark grey.
    const QColor colour = brush.style() != Qt::NoBrush ? brush.color() : QColor(Qt::darkGray);
    return OdtStyles::length(width) + QLatin1Char(' ') + kind + QLatin1Char(' ') +
        OdtStyles::colour(colour);
}

// A background of a colour; a transparent one is none.
bool hasColour(const QTextFormat &format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return false;
    const QBrush brush = format.brushProperty(property);
    return brush.style() != Qt::NoBrush && brush.color().alpha() != 0;
}

// A length of a frame or table against the width it stands in.
double widthIn(const QTextLength &length, double available)
{
    switch (length.type()) {
    case QTextLength::FixedLength:
        return length.rawValue() > 0 ? length.rawValue() : available;
    case QTextLength::PercentageLength:
        return available * qBound(0.0, length.rawValue(), 100.0) / 100.0;
    default:
        return available;
    }
}

} // namespace

OdtBody::OdtBody(const QTextDocument &document, OdtStyles &styles, OdfXmlWriter &out,
                 const std::function<bool()> &progress)
    : m_document(document)
    , m_styles(styles)
    , m_out(out)
    , m_progress(progress)
    , m_textWidth(OdtStyles::textAreaWidth())
{
}

bool OdtBody::write()
{
    m_out.writeStartElement("office:text");
    writeContainer(m_document.rootFrame()->begin(), m_textWidth);
    m_out.writeEndElement();
    return m_error.isEmpty();
}

void OdtBody::tick()
{
    if (m_progress && !m_progress() && m_error.isEmpty())
        m_error = QStringLiteral("writing was stopped");
}

// ---------------------------------------------------------------- containers

namespace {

bool isTextBox(const QTextFrame *frame)
{
    return frame && !qobject_cast<const QTextTable *>(frame);
}

// An empty block the toolkit keeps around a frame for its own structure,
// which no file had as a paragraph: the one before and the one after a text
// box (the box is written in a paragraph of its own, in the place of the
// paragraph it was anchored in), and the one right before or after a table
// that the reader marked as read from no paragraph. A paragraph the user
// typed there has text; the empty paragraphs of a file stand one block
// further away from a box, since the reader makes a block of its own for
// the paragraph that holds one; and an empty line the user adds with Return
// next to a marked block, which inherits the mark, stands further away from
// the table.
bool isStructural(const QTextBlock &block, const QTextFrame *before, const QTextFrame *after)
{
    if (block.length() > 1 || block.textList())
        return false;
    if (isTextBox(before) || isTextBox(after))
        return true;
    return (before || after) && StructuralBlock::isMarked(block.blockFormat());
}

} // namespace

void OdtBody::writeContainer(QTextFrame::iterator it, double available)
{
    // Once writing has failed or been stopped, the document is not touched
    // again: the handler that stopped it may have seen it go.
    QList<OpenList> open;
    const QTextFrame *previousFrame = nullptr;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            closeListsTo(open, 0);
            if (auto *table = qobject_cast<QTextTable *>(child))
                writeTable(table, available);
            else
                writeTextBox(child, available);
            previousFrame = child;
        } else if (const QTextBlock block = it.currentBlock(); block.isValid()) {
            QTextFrame::iterator next = it;
            ++next;
            const QTextFrame *nextFrame = next.atEnd() ? nullptr : next.currentFrame();
            const QTextFrame *before = previousFrame;
            previousFrame = nullptr;
            if (isStructural(block, before, nextFrame))
                continue;
            if (QTextList *list = block.textList()) {
                enterList(open, list);
                writeParagraph(block, true);
            } else {
                closeListsTo(open, 0);
                writeParagraph(block, false);
            }
            tick();
        }
        if (!m_error.isEmpty())
            return;
    }
    closeListsTo(open, 0);
}

// ---------------------------------------------------------------- lists

void OdtBody::closeListsTo(QList<OpenList> &open, int size)
{
    while (open.size() > size) {
        m_out.writeEndElement(); // text:list-item
        m_out.writeEndElement(); // text:list
        open.removeLast();
    }
}

void OdtBody::openListElement(QTextList *list, const QString &style)
{
    m_out.writeStartElement("text:list");
    if (list) {
        // A list that goes on after other text continues its numbering
        // from its first part.
        const auto first = m_listIds.constFind(list);
        if (first != m_listIds.constEnd()) {
            m_out.writeAttribute("text:continue-numbering", QStringLiteral("true"));
            m_out.writeAttribute("text:continue-list", *first);
        } else {
            const QString id = QStringLiteral("list") + QString::number(m_listIds.size() + 1);
            m_listIds.insert(list, id);
            m_out.writeAttribute("xml:id", id);
        }
    }
    m_out.writeAttribute("text:style-name", style);
}

// Every paragraph of a list is an item of its own. A list stands inside the
// open item of a list less indented; a list indented deeper than the one
// around it by more than one level stands in items that hold nothing else.
void OdtBody::enterList(QList<OpenList> &open, QTextList *list)
{
    for (int i = open.size() - 1; i >= 0; --i) {
        if (open.at(i).list == list) {
            closeListsTo(open, i + 1);
            m_out.writeEndElement(); // the previous item
            m_out.writeStartElement("text:list-item");
            return;
        }
    }
    const int level = qBound(1, list->format().indent(), ListLevels);
    while (!open.isEmpty() && open.last().level >= level)
        closeListsTo(open, open.size() - 1);
    const QString style = m_styles.listStyle(list->format());
    for (int l = open.isEmpty() ? 1 : open.last().level + 1; l < level; ++l) {
        openListElement(nullptr, style);
        m_out.writeStartElement("text:list-item");
        open.append({ nullptr, l });
    }
    openListElement(list, style);
    m_out.writeStartElement("text:list-item");
    open.append({ list, level });
}

// ---------------------------------------------------------------- paragraphs

void OdtBody::writeParagraph(const QTextBlock &block, bool inList)
{
    const bool empty = block.length() <= 1;
    const quint64 key = (quint64(uint(block.blockFormatIndex())) << 32) |
        (quint64(uint(empty ? block.charFormatIndex() + 1 : 0)) << 1) | quint64(inList);
    QString &style = m_paragraphStyles[qint64(key)];
    const QTextBlockFormat format = block.blockFormat();
    if (style.isEmpty()) {
        // An empty paragraph shows the format of the block itself.
        const QTextCharFormat chars = block.charFormat();
        style = m_styles.paragraphStyle(format, empty ? &chars : nullptr, inList);
    }
    const int heading = qBound(0, format.headingLevel(), ListLevels);
    m_out.writeStartElement(heading > 0 ? "text:h" : "text:p");
    m_out.writeAttribute("text:style-name", style);
    if (heading > 0)
        m_out.writeAttribute("text:outline-level", QString::number(heading));
    m_afterLetter = false;
    writeRuns(block);
    m_out.writeEndElement();
}

void OdtBody::closeSpan(RunState &state)
{
    if (state.spanOpen)
        m_out.writeEndElement();
    state.spanOpen = false;
}

// A link is opened with the first thing it holds: no empty links.
void OdtBody::openLink(RunState &state)
{
    if (state.linkOpen && state.href != state.link) {
        closeSpan(state);
        m_out.writeEndElement();
        state.linkOpen = false;
    }
    if (!state.href.isEmpty() && !state.linkOpen) {
        closeSpan(state);
        m_out.writeStartElement("text:a");
        m_out.writeAttribute("xlink:type", QStringLiteral("simple"));
        m_out.writeAttribute("xlink:href", state.href);
        state.linkOpen = true;
        state.link = state.href;
    }
}

// A span holds what XML can hold of its text, or is not written.
void OdtBody::writeSpan(RunState &state, const QTextFragment &fragment, const QString &part)
{
    const QString text = writable(part);
    if (text.isEmpty())
        return;
    openLink(state);
    QString &style = m_textStyles[fragment.charFormatIndex()];
    if (style.isEmpty())
        style = m_styles.textStyle(fragment.charFormat());
    if (!state.spanOpen || style != state.span) {
        closeSpan(state);
        m_out.writeStartElement("text:span");
        m_out.writeAttribute("text:style-name", style);
        state.spanOpen = true;
        state.span = style;
    }
    writeText(text);
}

// Equal pictures side by side are one fragment of several characters: each
// is a picture of its own. Text typed in the picture's format is text all
// the same.
void OdtBody::writePictures(RunState &state, const QTextFragment &fragment, const QString &text)
{
    const QTextImageFormat format = fragment.charFormat().toImageFormat();
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QChar::ObjectReplacementCharacter)
            continue;
        if (i > from)
            writeSpan(state, fragment, text.mid(from, i - from));
        from = i + 1;
        if (i < text.size()) {
            openLink(state);
            closeSpan(state);
            writeImage(format);
        }
    }
}

void OdtBody::writeRuns(const QTextBlock &block)
{
    RunState state;
    // Where the two halves of a character beyond the BMP carry different
    // formats, the whole character goes with the first half's fragment.
    bool secondHalfTaken = false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd() && m_error.isEmpty(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QString text = wholeCharacters(it, &secondHalfTaken);
        const QTextCharFormat format = fragment.charFormat();
        state.href = format.isAnchor() ? format.anchorHref() : QString();
        if (format.isImageFormat())
            writePictures(state, fragment, text);
        else
            writeSpan(state, fragment, text);
    }
    closeSpan(state);
    if (state.linkOpen)
        m_out.writeEndElement();
}

void OdtBody::writeSpaces(int count)
{
    m_out.writeEmptyElement("text:s");
    if (count > 1)
        m_out.writeAttribute("text:c", QString::number(count));
}

QString OdtBody::writable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u'\n' || u == 0x0B || u == 0x0C) {
            out += QChar::LineSeparator;
        } else if (u == QChar::ObjectReplacementCharacter || u == 0xFDD0 || u == 0xFDD1 ||
                   u == QChar::ParagraphSeparator || u == u'\r' || isNotXmlCharacter(u)) {
            // Frame marks and objects stand for what the document holds
            // elsewhere; controls and non-characters cannot be written.
            continue;
        } else if (QChar::isHighSurrogate(u)) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                out += text.at(i);
                out += text.at(++i);
            }
        } else if (!QChar::isLowSurrogate(u)) {
            out += QChar(u);
        }
    }
    return out;
}

void OdtBody::writeText(const QString &text)
{
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            m_out.writeCharacters(pending);
        pending.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            qsizetype run = 1;
            while (i + run < n && text.at(i + run) == QLatin1Char(' '))
                ++run;
            i += run - 1;
            // One blank after a letter is read as it is; every other one
            // would be dropped by a reader that collapses white space.
            if (m_afterLetter) {
                pending += QLatin1Char(' ');
                --run;
            }
            if (run > 0) {
                flush();
                writeSpaces(int(qMin<qsizetype>(run, INT_MAX)));
            }
            m_afterLetter = false;
        } else if (c == QLatin1Char('\t')) {
            flush();
            m_out.writeEmptyElement("text:tab");
            m_afterLetter = false;
        } else if (c == QChar::LineSeparator) {
            flush();
            m_out.writeEmptyElement("text:line-break");
            m_afterLetter = false;
        } else {
            pending += c;
            m_afterLetter = true;
        }
    }
    flush();
}

// ---------------------------------------------------------------- pictures

namespace {

// The href of a picture the document does not hold: where it is.
QString outsideLink(const QString &name)
{
    const QUrl url(name);
    if (QFileInfo(name).isAbsolute())
        return QUrl::fromLocalFile(name).toString(QUrl::FullyEncoded);
    if (url.scheme().size() > 1)
        return url.toString(QUrl::FullyEncoded);
    return QStringLiteral("../") + url.toString(QUrl::FullyEncoded);
}

// The picture of a resource; bytes and kind are set when the resource is
// the encoded picture itself.
QImage resourceImage(const QVariant &resource, QByteArray *bytes, QByteArray *kind)
{
    if (resource.userType() == QMetaType::QByteArray) {
        *bytes = resource.toByteArray();
        QBuffer buffer(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        *kind = reader.format();
        return reader.read();
    }
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return resource.value<QImage>();
}

// The size the document shows a picture at; one side given keeps the
// picture's proportions.
QSizeF shownSize(const QTextImageFormat &format, const QSizeF &natural)
{
    double width = format.hasProperty(QTextFormat::ImageWidth) ? format.width() : 0;
    double height = format.hasProperty(QTextFormat::ImageHeight) ? format.height() : 0;
    if (width <= 0 && height > 0 && natural.height() > 0)
        width = height * natural.width() / natural.height();
    if (height <= 0 && width > 0 && natural.width() > 0)
        height = width * natural.height() / natural.width();
    if (width <= 0 || height <= 0) {
        width = natural.width();
        height = natural.height();
    }
    return QSizeF(width, height);
}

} // namespace

QString OdtBody::pictureLink(const QTextImageFormat &format, QSizeF *size)
{
    const QString name = format.name();
    if (name.isEmpty())
        return QString();
    QSizeF natural;
    QString href;
    const auto stored = m_pictureByName.constFind(name);
    if (stored != m_pictureByName.constEnd()) {
        href = *stored;
        natural = m_pictureSizes.value(name);
    } else {
        const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(name));
        if (!resource.isValid()) {
            href = outsideLink(name);
        } else {
            href = storePicture(resource, &natural);
            if (href.isEmpty())
                return QString();
        }
        m_pictureByName.insert(name, href);
        m_pictureSizes.insert(name, natural);
    }
    *size = shownSize(format, natural);
    return href;
}

QString OdtBody::storePicture(const QVariant &resource, QSizeF *natural)
{
    QByteArray bytes;
    QByteArray kind;
    const QImage image = resourceImage(resource, &bytes, &kind);
    if (image.isNull()) {
        m_error = QStringLiteral("a picture of the document cannot be encoded");
        return QString();
    }
    Picture picture;
    const QString number = QString::number(m_pictures.size() + 1);
    for (const KeptFormat &kept : keptFormats) {
        if (!bytes.isEmpty() && kind == kept.format) {
            picture.bytes = bytes;
            picture.path = QStringLiteral("Pictures/") + number + QLatin1Char('.') +
                QLatin1String(kept.suffix);
            picture.mediaType = QLatin1String(kept.mediaType);
        }
    }
    if (picture.bytes.isEmpty()) {
        QBuffer buffer(&picture.bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG") || picture.bytes.isEmpty()) {
            m_error = QStringLiteral("a picture of the document cannot be encoded");
            return QString();
        }
        picture.path = QStringLiteral("Pictures/") + number + QStringLiteral(".png");
        picture.mediaType = QStringLiteral("image/png");
    }
    *natural = image.size();
    m_pictures.append(picture);
    return picture.path;
}

void OdtBody::writeImage(const QTextImageFormat &format)
{
    QSizeF size;
    const QString href = pictureLink(format, &size);
    if (href.isEmpty())
        return;
    if (m_imageStyle.isEmpty()) {
        OdtStyles::Properties p;
        p.element = "style:graphic-properties";
        p.attributes = {
            { QStringLiteral("style:vertical-pos"), QStringLiteral("top") },
            { QStringLiteral("style:vertical-rel"), QStringLiteral("baseline") },
            { QStringLiteral("fo:padding"), OdtStyles::length(0) },
            { QStringLiteral("fo:border"), QStringLiteral("none") },
        };
        m_imageStyle = m_styles.graphicStyle(p, QStringLiteral("Graphics"));
    }
    // Every frame has a name of its own: office suites show one of two
    // frames of the same name.
    m_out.writeStartElement("draw:frame");
    m_out.writeAttribute("draw:style-name", m_imageStyle);
    m_out.writeAttribute("draw:name", QStringLiteral("Image") + QString::number(++m_images));
    m_out.writeAttribute("text:anchor-type", QStringLiteral("as-char"));
    if (size.width() > 0 && size.height() > 0) {
        m_out.writeAttribute("svg:width", OdtStyles::length(size.width()));
        m_out.writeAttribute("svg:height", OdtStyles::length(size.height()));
    }
    m_out.writeAttribute("draw:z-index", QStringLiteral("0"));
    m_out.writeEmptyElement("draw:image");
    m_out.writeAttribute("xlink:href", href);
    m_out.writeAttribute("xlink:type", QStringLiteral("simple"));
    m_out.writeAttribute("xlink:show", QStringLiteral("embed"));
    m_out.writeAttribute("xlink:actuate", QStringLiteral("onLoad"));
    m_out.writeEndElement();
    m_afterLetter = false;
}

// ---------------------------------------------------------------- tables

namespace {

// The properties of a table's own style: its width, alignment, margins,
// breaks and background.
OdtStyles::Properties tableProperties(const QTextTableFormat &format, double tableWidth)
{
    const QTextLength width = format.width();
    OdtStyles::Properties tp;
    tp.element = "style:table-properties";
    tp.attributes.append({ QStringLiteral("style:width"), OdtStyles::length(tableWidth) });
    if (width.type() == QTextLength::PercentageLength)
        tp.attributes.append(
            { QStringLiteral("style:rel-width"),
              QString::number(qBound(1, qRound(width.rawValue()), 100)) + QLatin1Char('%') });
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    const bool full = width.type() == QTextLength::VariableLength ||
        (width.type() == QTextLength::PercentageLength && width.rawValue() >= 100);
    tp.attributes.append({ QStringLiteral("table:align"),
                           full                           ? QStringLiteral("margins")
                               : align & Qt::AlignHCenter ? QStringLiteral("center")
                               : align & Qt::AlignRight   ? QStringLiteral("right")
                                                          : QStringLiteral("left") });
    if (format.topMargin() > 0)
        tp.attributes.append(
            { QStringLiteral("fo:margin-top"), OdtStyles::length(format.topMargin()) });
    if (format.bottomMargin() > 0)
        tp.attributes.append(
            { QStringLiteral("fo:margin-bottom"), OdtStyles::length(format.bottomMargin()) });
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        tp.attributes.append({ QStringLiteral("fo:break-before"), QStringLiteral("page") });
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        tp.attributes.append({ QStringLiteral("fo:break-after"), QStringLiteral("page") });
    if (hasColour(format, QTextFormat::BackgroundBrush))
        tp.attributes.append({ QStringLiteral("fo:background-color"),
                               OdtStyles::colour(format.background().color()) });
    return tp;
}

// Column widths as the table asks for them: fixed, a share of the table,
// or an equal part of what is left; none narrower than a pixel.
QList<double> columnWidths(const QTextTableFormat &format, int columns, double tableWidth)
{
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    QList<double> widths(columns, -1);
    double taken = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength l = constraints.value(c);
        if (l.type() == QTextLength::FixedLength && l.rawValue() > 0)
            widths[c] = l.rawValue();
        else if (l.type() == QTextLength::PercentageLength && l.rawValue() > 0)
            widths[c] = tableWidth * qMin(l.rawValue(), 100.0) / 100.0;
        if (widths[c] >= 0)
            taken += widths[c];
        else
            ++open;
    }
    const double share =
        open > 0 ? qMax(tableWidth - taken, tableWidth / columns) / open : tableWidth / columns;
    for (double &w : widths) {
        if (w < 0)
            w = share;
        w = qMax(w, 1.0);
    }
    return widths;
}

// One side of a cell: its padding and its border.
struct CellSide
{
    QTextFormat::Property padding;
    QTextFormat::Property border;
    QTextFormat::Property style;
    QTextFormat::Property brush;
    const char *side;
};

const CellSide cellSides[] = {
    { QTextFormat::TableCellLeftPadding, QTextFormat::TableCellLeftBorder,
      QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush, "left" },
    { QTextFormat::TableCellRightPadding, QTextFormat::TableCellRightBorder,
      QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush, "right" },
    { QTextFormat::TableCellTopPadding, QTextFormat::TableCellTopBorder,
      QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush, "top" },
    { QTextFormat::TableCellBottomPadding, QTextFormat::TableCellBottomBorder,
      QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush, "bottom" },
};

// A side's border: the cell's own where it has one, else the table's.
QString cellBorder(const QTextTableFormat &table, const QTextTableCellFormat &cell,
                   const CellSide &side, const QString &tableBorder)
{
    if (!cell.hasProperty(side.border))
        return tableBorder;
    return borderValue(
        cell.doubleProperty(side.border),
        cell.hasProperty(side.style) ? QTextFrameFormat::BorderStyle(cell.intProperty(side.style))
                                     : table.borderStyle(),
        cell.hasProperty(side.brush) ? cell.brushProperty(side.brush) : table.borderBrush());
}

QString verticalAlignValue(QTextCharFormat::VerticalAlignment align)
{
    switch (align) {
    case QTextCharFormat::AlignTop:
        return QStringLiteral("top");
    case QTextCharFormat::AlignMiddle:
        return QStringLiteral("middle");
    case QTextCharFormat::AlignBottom:
        return QStringLiteral("bottom");
    default:
        return QString();
    }
}

// The properties of a cell's style; horizontalPadding is set to the
// padding of its left and right sides together.
OdtStyles::Properties cellProperties(const QTextTableFormat &table,
                                     const QTextTableCellFormat &cell, const QString &tableBorder,
                                     double *horizontalPadding)
{
    OdtStyles::Properties p;
    p.element = "style:table-cell-properties";
    *horizontalPadding = 0;
    for (const CellSide &side : cellSides) {
        const double padding = cell.hasProperty(side.padding) ? cell.doubleProperty(side.padding)
                                                              : table.cellPadding();
        if (side.padding == QTextFormat::TableCellLeftPadding ||
            side.padding == QTextFormat::TableCellRightPadding)
            *horizontalPadding += padding;
        p.attributes.append({ QStringLiteral("fo:padding-") + QLatin1String(side.side),
                              OdtStyles::length(padding) });
        p.attributes.append({ QStringLiteral("fo:border-") + QLatin1String(side.side),
                              cellBorder(table, cell, side, tableBorder) });
    }
    if (hasColour(cell, QTextFormat::BackgroundBrush))
        p.attributes.append({ QStringLiteral("fo:background-color"),
                              OdtStyles::colour(cell.background().color()) });
    const QString align = verticalAlignValue(cell.verticalAlignment());
    if (!align.isEmpty())
        p.attributes.append({ QStringLiteral("style:vertical-align"), align });
    return p;
}

} // namespace

void OdtBody::writeTable(QTextTable *table, double available)
{
    const QTextTableFormat format = table->format();
    const int rows = table->rows();
    const int columns = table->columns();
    if (rows < 1 || columns < 1)
        return;

    const double tableWidth = widthIn(format.width(), available);
    const OdtStyles::Properties tp = tableProperties(format, tableWidth);
    const QList<double> widths = columnWidths(format, columns, tableWidth);

    m_out.writeStartElement("table:table");
    m_out.writeAttribute("table:name", QStringLiteral("Table") + QString::number(++m_tables));
    m_out.writeAttribute("table:style-name", m_styles.tableStyle(tp));
    writeTableColumns(widths);

    const QString tableBorder =
        borderValue(format.border(), format.borderStyle(), format.borderBrush());
    const int headerRows = qBound(0, format.headerRowCount(), rows);
    for (int r = 0; r < rows; ++r) {
        if (r == 0 && headerRows > 0)
            m_out.writeStartElement("table:table-header-rows");
        m_out.writeStartElement("table:table-row");
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c) {
                m_out.writeEmptyElement("table:covered-table-cell");
                continue;
            }
            writeTableCell(format, cell, widths, tableBorder);
            if (!m_error.isEmpty())
                return;
        }
        m_out.writeEndElement(); // table:table-row
        if (r == headerRows - 1)
            m_out.writeEndElement(); // table:table-header-rows
    }
    m_out.writeEndElement();
}

// The columns, equal widths side by side as one repeated column.
void OdtBody::writeTableColumns(const QList<double> &widths)
{
    const int columns = int(widths.size());
    for (int c = 0; c < columns;) {
        OdtStyles::Properties cp;
        cp.element = "style:table-column-properties";
        cp.attributes = { { QStringLiteral("style:column-width"), OdtStyles::length(widths[c]) },
                          { QStringLiteral("style:rel-column-width"),
                            QString::number(qMax(1, qRound(widths[c] * 100))) +
                                QLatin1Char('*') } };
        const QString style = m_styles.columnStyle(cp);
        int repeat = 1;
        while (c + repeat < columns && widths[c + repeat] == widths[c])
            ++repeat;
        m_out.writeEmptyElement("table:table-column");
        m_out.writeAttribute("table:style-name", style);
        if (repeat > 1)
            m_out.writeAttribute("table:number-columns-repeated", QString::number(repeat));
        c += repeat;
    }
}

// A cell with what it holds, which stands in the width of the columns it
// spans less its padding.
void OdtBody::writeTableCell(const QTextTableFormat &format, const QTextTableCell &cell,
                             const QList<double> &widths, const QString &tableBorder)
{
    double horizontalPadding = 0;
    const OdtStyles::Properties p =
        cellProperties(format, cell.format().toTableCellFormat(), tableBorder, &horizontalPadding);
    m_out.writeStartElement("table:table-cell");
    m_out.writeAttribute("table:style-name", m_styles.cellStyle(p));
    if (cell.columnSpan() > 1)
        m_out.writeAttribute("table:number-columns-spanned", QString::number(cell.columnSpan()));
    if (cell.rowSpan() > 1)
        m_out.writeAttribute("table:number-rows-spanned", QString::number(cell.rowSpan()));
    const int columns = int(widths.size());
    double cellWidth = 0;
    for (int k = cell.column(); k < qMin(columns, cell.column() + cell.columnSpan()); ++k)
        cellWidth += widths[k];
    writeContainer(cell.begin(), qMax(1.0, cellWidth - horizontalPadding));
    if (!m_error.isEmpty())
        return;
    m_out.writeEndElement();
}

// ---------------------------------------------------------------- frames

// A frame of text that is no table: a text box in a paragraph of its own.
void OdtBody::writeTextBox(QTextFrame *frame, double available)
{
    const QTextFrameFormat format = frame->frameFormat();
    const double width = widthIn(format.width(), available);
    OdtStyles::Properties p;
    p.element = "style:graphic-properties";
    p.attributes = {
        { QStringLiteral("style:wrap"), QStringLiteral("none") },
        { QStringLiteral("style:vertical-pos"), QStringLiteral("top") },
        { QStringLiteral("style:vertical-rel"), QStringLiteral("paragraph") },
        { QStringLiteral("style:horizontal-pos"),
          format.position() == QTextFrameFormat::FloatRight ? QStringLiteral("right")
                                                            : QStringLiteral("left") },
        { QStringLiteral("style:horizontal-rel"), QStringLiteral("paragraph") },
        { QStringLiteral("fo:padding"), OdtStyles::length(qMax(0.0, format.padding())) },
        { QStringLiteral("fo:border"),
          borderValue(format.border(), format.borderStyle(), format.borderBrush()) },
    };
    if (hasColour(format, QTextFormat::BackgroundBrush))
        p.attributes.append({ QStringLiteral("fo:background-color"),
                              OdtStyles::colour(format.background().color()) });
    m_out.writeStartElement("text:p");
    m_out.writeAttribute("text:style-name",
                         m_styles.paragraphStyle(QTextBlockFormat(), nullptr, false));
    m_out.writeStartElement("draw:frame");
    // A frame of the suites' frame style: one of no such style they take for
    // a drawing shape, which holds no picture.
    m_out.writeAttribute("draw:style-name", m_styles.graphicStyle(p, QStringLiteral("Frame")));
    m_out.writeAttribute("draw:name", QStringLiteral("Frame") + QString::number(++m_frames));
    m_out.writeAttribute("text:anchor-type", QStringLiteral("paragraph"));
    m_out.writeAttribute("svg:width", OdtStyles::length(width));
    const QTextLength height = format.height();
    if (height.type() == QTextLength::FixedLength && height.rawValue() > 0)
        m_out.writeAttribute("svg:height", OdtStyles::length(height.rawValue()));
    m_out.writeAttribute("draw:z-index", QStringLiteral("0"));
    m_out.writeStartElement("draw:text-box");
    if (height.type() != QTextLength::FixedLength || height.rawValue() <= 0)
        m_out.writeAttribute("fo:min-height", OdtStyles::length(1));
    writeContainer(frame->begin(), qMax(1.0, width - 2 * qMax(0.0, format.padding())));
    m_out.writeEndElement(); // draw:text-box
    m_out.writeEndElement(); // draw:frame
    m_out.writeEndElement(); // text:p
    m_afterLetter = false;
}
