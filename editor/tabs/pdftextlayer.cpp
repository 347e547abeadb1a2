#include "pdftextlayer.h"

#include <QIODevice>
#include <QPageLayout>
#include <QTransform>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qpagedpaintdevice_p.h>
#include <QtGui/private/qpdf_p.h>
#include <QtGui/private/qtextengine_p.h>

// The library's own smart pointers throughout, none of its older holder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PdfTextLayer {

// The toolkit's PDF engine, noting the text of each run of glyphs that it
// writes as a text object (BT … ET) of its own.
class Engine : public QPdfEngine
{
public:
    explicit Engine(QIODevice *device)
    {
        // As QPdfWriter hands its device to the engine: written to, never
        // opened, closed or deleted here.
        d()->outDevice = device;
        d()->ownsDevice = false;
    }

    bool begin(QPaintDevice *device) override
    {
        m_pages = { QStringList() };
        return QPdfEngine::begin(device);
    }

    bool newPage()
    {
        if (!QPdfEngine::newPage())
            return false;
        m_pages.append(QStringList());
        return true;
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        if (writesTextObject(textItem))
            m_pages.last().append(textOf(textItem));
        QPdfEngine::drawTextItem(p, textItem);
    }

    const QList<QStringList> &pages() const { return m_pages; }

private:
    QPdfEnginePrivate *d() const { return static_cast<QPdfEnginePrivate *>(d_ptr.data()); }

    // Whether the engine writes this item as a text object: the item has a
    // glyph to print in a font with a file, with a pen, not wholly clipped
    // and not in perspective (which the engine draws as outlines). A text
    // object written without a note would only leave its page unmarked.
    bool writesTextObject(const QTextItem &textItem) const
    {
        const QPdfEnginePrivate *pd = d();
        if (!pd->hasPen || (pd->clipEnabled && pd->allClipped) ||
            pd->stroker.matrix.type() >= QTransform::TxProject)
            return false;
        const auto &item = static_cast<const QTextItemInt &>(textItem);
        if (!item.fontEngine || item.fontEngine->faceId().filename.isEmpty())
            return false;
        for (int i = 0; i < item.glyphs.numGlyphs; ++i) {
            if (!item.glyphs.attributes[i].dontPrint)
                return true;
        }
        return false;
    }

    // The item's characters, without the separators and object marks that
    // stand for no text of their own.
    static QString textOf(const QTextItem &textItem)
    {
        QString text = textItem.text();
        text.remove(QChar::LineSeparator);
        text.remove(QChar::ParagraphSeparator);
        text.remove(QChar::ObjectReplacementCharacter);
        return text;
    }

    QList<QStringList> m_pages;
};

namespace {

// The page layout of the device is the engine's, as in QPdfWriter.
class WriterPrivate : public QPagedPaintDevicePrivate
{
public:
    explicit WriterPrivate(QIODevice *device)
        : engine(std::make_unique<Engine>(device))
    {
    }

    bool setPageLayout(const QPageLayout &layout) override
    {
        engine->setPageLayout(layout);
        return pageLayout().isEquivalentTo(layout);
    }

    bool setPageSize(const QPageSize &size) override
    {
        engine->setPageSize(size);
        return pageLayout().pageSize().isEquivalentTo(size);
    }

    bool setPageOrientation(QPageLayout::Orientation orientation) override
    {
        engine->setPageOrientation(orientation);
        return pageLayout().orientation() == orientation;
    }

    bool setPageMargins(const QMarginsF &margins, QPageLayout::Unit units) override
    {
        engine->setPageMargins(margins, units);
        const QPageLayout layout = pageLayout();
        return layout.units() == units && layout.margins() == margins;
    }

    QPageLayout pageLayout() const override { return engine->pageLayout(); }

    const std::unique_ptr<Engine> engine;
};

// The text as a PDF text string in hex: UTF-16BE after its byte order mark.
void appendTextString(std::string *out, const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    out->append("<FEFF");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const char digits[4] = { hex[u >> 12], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF],
                                 hex[u & 0xF] };
        out->append(digits, 4);
    }
    out->push_back('>');
}

// The page's content with its text objects, in order, each in a marked
// content span whose /ActualText is its note. False, and the content left
// alone, when the text objects and the notes do not pair one for one.
bool markTextObjects(Buffer *content, const QStringList &texts, std::string *out)
{
    auto input = std::make_shared<BufferInputSource>("page content", content, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    std::vector<std::pair<qpdf_offset_t, qpdf_offset_t>> objects;
    qpdf_offset_t begin = -1;
    for (;;) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "page content", true);
        const QPDFTokenizer::token_type_e type = token.getType();
        if (type == QPDFTokenizer::tt_eof)
            break;
        if (type == QPDFTokenizer::tt_bad)
            return false;
        if (type != QPDFTokenizer::tt_word)
            continue;
        const std::string &word = token.getValue();
        if (word == "ID") {
            tokenizer.expectInlineImage(input);
        } else if (word == "BT") {
            if (begin >= 0)
                return false;
            begin = input->getLastOffset();
        } else if (word == "ET") {
            if (begin < 0)
                return false;
            objects.emplace_back(begin, input->getLastOffset() + qpdf_offset_t(word.size()));
            begin = -1;
        }
    }
    if (begin >= 0 || objects.size() != size_t(texts.size()))
        return false;

    const char *bytes = reinterpret_cast<const char *>(content->getBuffer());
    const auto size = qpdf_offset_t(content->getSize());
    size_t textSize = 0;
    for (const QString &text : texts)
        textSize += size_t(text.size()) * 4;
    out->clear();
    out->reserve(size_t(size) + objects.size() * 40 + textSize);
    qpdf_offset_t at = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto [from, to] = objects[i];
        out->append(bytes + at, size_t(from - at));
        const QString &text = texts.at(qsizetype(i));
        if (!text.isEmpty()) {
            out->append("/Span<</ActualText");
            appendTextString(out, text);
            out->append(">>BDC\n");
        }
        out->append(bytes + from, size_t(to - from));
        if (!text.isEmpty())
            out->append("\nEMC");
        at = to;
    }
    out->append(bytes + at, size_t(size - at));
    return true;
}

} // namespace

Writer::Writer(QIODevice *device)
    : QPagedPaintDevice(new WriterPrivate(device))
{
    m_engine = static_cast<WriterPrivate *>(QPagedPaintDevicePrivate::get(this))->engine.get();
}

Writer::~Writer() = default;

void Writer::setResolution(int resolution)
{
    if (resolution > 0)
        m_engine->setResolution(resolution);
}

int Writer::resolution() const
{
    return m_engine->resolution();
}

bool Writer::newPage()
{
    return m_engine->newPage();
}

QPaintEngine *Writer::paintEngine() const
{
    return m_engine;
}

int Writer::metric(PaintDeviceMetric id) const
{
    return m_engine->metric(id);
}

const QList<QStringList> &Writer::pageTexts() const
{
    return m_engine->pages();
}

QByteArray withActualText(const QByteArray &pdf, const QList<QStringList> &pageTexts)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("exported PDF", pdf.constData(), size_t(pdf.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        if (pages.size() != size_t(pageTexts.size()))
            return pdf;
        bool marked = false;
        std::string content;
        for (size_t i = 0; i < pages.size(); ++i) {
            QPDFObjectHandle contents = pages[i].getObjectHandle().getKey("/Contents");
            if (!contents.isStream())
                continue;
            const std::shared_ptr<Buffer> data = contents.getStreamData(qpdf_dl_generalized);
            if (!markTextObjects(data.get(), pageTexts.at(qsizetype(i)), &content))
                continue;
            // Compressed again by the writer, as the engine had it.
            contents.replaceStreamData(content, QPDFObjectHandle::newNull(),
                                       QPDFObjectHandle::newNull());
            marked = true;
        }
        if (!marked)
            return pdf;
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // Marked content with replacement text is a feature of PDF 1.5.
        writer.setMinimumPDFVersion("1.5");
        // The fonts and pictures go through as they were written.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()),
                          qsizetype(out->getSize()));
    } catch (const std::exception &) {
        // The pages as the engine wrote them are still whole.
        return pdf;
    }
}

} // namespace PdfTextLayer
