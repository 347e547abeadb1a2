// The one place that touches the toolkit's PDF engine: its private classes
// give the runs it draws, the bytes it has just written for them, and the
// subsets of the fonts it embeds. What the glyphs stand for is decided in
// pdfglyphtext.cpp over plain values.
#include "pdftextlayer.h"

#include "pdfglyphtext.h"

#include <QHash>
#include <QIODevice>
#include <QPageLayout>
#include <QTransform>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qfontsubset_p.h>
#include <QtGui/private/qpagedpaintdevice_p.h>
#include <QtGui/private/qpdf_p.h>
#include <QtGui/private/qtextengine_p.h>

#include <memory>

namespace PdfTextLayer {

namespace {

// The releases of the toolkit whose engine this was checked against: the
// private classes and the bytes the engine writes for a run may change in
// any other. The build ties itself to the headers it was built with, and a
// package must pin the toolkit's exact release.
constexpr const char *checkedReleases[] = { "6.4.2" };

void noteRelease()
{
    static const bool checked = [] {
        for (const char *release : checkedReleases) {
            if (qstrcmp(qVersion(), release) == 0)
                return true;
        }
        return false;
    }();
    static bool told = false;
    if (!checked && !told) {
        told = true;
        qCWarning(lcPdfTextLayer) << "the text layer was not checked against this release of the "
                                     "toolkit:"
                                  << qVersion();
    }
}

// The engine writes each page's content into a byte stream of its own whose
// writing functions are not exported. Marked content goes straight into the
// stream's device, as those functions write, reached here through the
// members the private header declares: taking a member's address in an
// explicit instantiation is exempt from access checking, and a member that
// changes in another release fails the build, not the file.
template<typename Tag, typename Tag::Type Member> struct MemberOf
{
    friend typename Tag::Type memberOf(Tag) { return Member; }
};
struct StreamDevice
{
    using Type = QIODevice *QPdf::ByteStream::*;
    friend Type memberOf(StreamDevice);
};
struct StreamDirty
{
    using Type = bool QPdf::ByteStream::*;
    friend Type memberOf(StreamDirty);
};
template struct MemberOf<StreamDevice, &QPdf::ByteStream::dev>;
template struct MemberOf<StreamDirty, &QPdf::ByteStream::handleDirty>;

// The file's device as the engine sees it: everything goes through to the
// caller's device, except what the engine writes once the pages are done
// (the last page, the fonts, the cross-reference table): that is held, so
// that the fonts can be given their texts where they stand before it goes.
class Recorder : public QIODevice
{
public:
    explicit Recorder(QIODevice *target)
        : m_target(target)
    {
    }

    bool isSequential() const override { return true; }

    void holdTail()
    {
        m_tailStart = m_written;
        m_tail.clear();
        m_holding = true;
    }
    const QByteArray &tail() const { return m_tail; }
    qint64 tailStart() const { return m_tailStart; }
    bool failed() const { return m_failed; }

    // Writes the end of the file in place of the one held.
    bool writeTail(const QByteArray &bytes)
    {
        m_holding = false;
        m_tail.clear();
        return writeData(bytes.constData(), bytes.size()) == bytes.size();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_holding) {
            m_tail.append(data, length);
            m_written += length;
            return length;
        }
        const qint64 done = m_target ? m_target->write(data, length) : -1;
        if (done != length)
            m_failed = true;
        if (done > 0)
            m_written += done;
        return done;
    }

private:
    QIODevice *m_target;
    QByteArray m_tail;
    qint64 m_tailStart = 0;
    qint64 m_written = 0;
    bool m_holding = false;
    bool m_failed = false;
};

} // namespace

// The toolkit's PDF engine, drawing each run as the text layer plans it and
// finishing the file with the fonts' texts.
class Engine : public QPdfEngine
{
public:
    explicit Engine(QIODevice *device)
        : m_recorder(device)
    {
        // As QPdfWriter hands its device to the engine: written to, never
        // opened, closed or deleted here.
        d()->outDevice = &m_recorder;
        d()->ownsDevice = false;
    }

    ~Engine() override
    {
        for (auto it = m_engines.cbegin(); it != m_engines.cend(); ++it) {
            if (!it.key()->ref.deref())
                delete it.key();
        }
    }
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    bool begin(QPaintDevice *pdev) override
    {
        noteRelease();
        if (!m_recorder.isOpen())
            m_recorder.open(QIODevice::WriteOnly);
        return QPdfEngine::begin(pdev);
    }

    bool end() override
    {
        const QList<PdfGlyphText::FontText> fonts = fontTexts();
        m_recorder.holdTail();
        const bool ended = QPdfEngine::end();
        QByteArray tail;
        if (ended) {
            QString error;
            tail = PdfGlyphText::tailWithFontTexts(m_recorder.tail(), m_recorder.tailStart(), fonts,
                                                   &error);
            if (tail.isEmpty())
                qCWarning(lcPdfTextLayer) << "the fonts keep the engine's own texts:" << error;
        }
        if (tail.isEmpty())
            tail = m_recorder.tail();
        return m_recorder.writeTail(tail) && ended && !m_recorder.failed();
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        if (!writesTextObject(textItem)) {
            QPdfEngine::drawTextItem(p, textItem);
            return;
        }
        const auto &item = static_cast<const QTextItemInt &>(textItem);
        QIODevice *page = pageDevice();
        const qint64 start = page ? page->size() : 0;
        QPdfEngine::drawTextItem(p, item);
        // The engine makes a font's subset as it first draws in it.
        QFontSubset *subset = d()->fonts.value(item.fontEngine->faceId());
        if (!subset)
            return;
        const PdfGlyphText::Plan plan =
            fontTextsOf(item.fontEngine).plan(runOf(item), &subset->glyph_indices);
        if (plan.changes())
            redraw(page, start, plan);
    }

private:
    QPdfEnginePrivate *d() const { return static_cast<QPdfEnginePrivate *>(d_ptr.data()); }

    // Whether the engine writes this item as a text object: the item has a
    // glyph to print in a font with a file, with a pen, not wholly clipped
    // and not in perspective (which the engine draws as outlines).
    bool writesTextObject(const QTextItem &textItem) const
    {
        const QPdfEnginePrivate *pd = d();
        if (!pd->currentPage || !pd->hasPen || (pd->clipEnabled && pd->allClipped) ||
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

    PdfGlyphText::FontTexts &fontTextsOf(QFontEngine *engine)
    {
        auto it = m_texts.find(engine->faceId());
        if (it == m_texts.end()) {
            // Copies stop well inside the 16-bit glyph count of the embedded
            // font, leaving room for every glyph of the font (the parts of
            // composite glyphs join the subset as it is written).
            const int limit = qMax(0, qMin(0xF000, 0xFFFF - engine->glyphCount() - 256));
            it = m_texts.insert(engine->faceId(), std::make_shared<PdfGlyphText::FontTexts>(limit));
        }
        return **it;
    }

    // What the layer asks of a font engine again and again, kept for the
    // job: its glyph for a character and its glyphs' advances.
    struct EngineCache
    {
        explicit EngineCache(QFontEngine *engine)
            : tables(tablesOf(engine))
        {
        }
        PdfGlyphText::FontTables tables;
        QHash<char32_t, quint32> glyphs;
        QHash<quint32, std::pair<QFixed, QFixed>> advances; // without hints, with them
    };

    static PdfGlyphText::FontTables tablesOf(QFontEngine *engine)
    {
        return PdfGlyphText::FontTables(engine->getSfntTable(MAKE_TAG('h', 'e', 'a', 'd')),
                                        engine->getSfntTable(MAKE_TAG('h', 'h', 'e', 'a')),
                                        engine->getSfntTable(MAKE_TAG('h', 'm', 't', 'x')),
                                        engine->getSfntTable(MAKE_TAG('c', 'm', 'a', 'p')));
    }

    // The engine is held while its answers are kept.
    EngineCache *cacheOf(QFontEngine *engine)
    {
        auto it = m_engines.find(engine);
        if (it == m_engines.end()) {
            engine->ref.ref();
            it = m_engines.insert(engine, std::make_shared<EngineCache>(engine));
        }
        return it->get();
    }

    // The font's own advance of each glyph of the item: from the font's
    // metrics where it has them, else as the shaper takes them without the
    // font's hints or, where those differ, with them (the one nearer the
    // advance drawn): an advance far from it was adjusted.
    static QVarLengthArray<qint32, 64> ownAdvances(const QTextItemInt &item, EngineCache *cache)
    {
        const int count = item.glyphs.numGlyphs;
        QVarLengthArray<qint32, 64> own(count);
        QVarLengthArray<int, 64> unknown;
        for (int g = 0; g < count; ++g) {
            const auto advance =
                cache->tables.advance(item.glyphs.glyphs[g], item.fontEngine->fontDef.pixelSize);
            own[g] = advance.value_or(0);
            if (!advance && !cache->advances.contains(item.glyphs.glyphs[g]))
                unknown.append(g);
        }
        if (!unknown.isEmpty()) {
            QVarLengthGlyphLayoutArray design(int(unknown.size()));
            QVarLengthGlyphLayoutArray hinted(int(unknown.size()));
            for (qsizetype k = 0; k < unknown.size(); ++k) {
                design.glyphs[k] = item.glyphs.glyphs[unknown[k]];
                hinted.glyphs[k] = item.glyphs.glyphs[unknown[k]];
            }
            item.fontEngine->recalcAdvances(&design, QFontEngine::DesignMetrics);
            item.fontEngine->recalcAdvances(&hinted, {});
            for (qsizetype k = 0; k < unknown.size(); ++k)
                cache->advances.insert(design.glyphs[k],
                                       { design.advances[k], hinted.advances[k] });
        }
        for (int g = 0; g < count; ++g) {
            const auto found = cache->advances.constFind(item.glyphs.glyphs[g]);
            if (found == cache->advances.cend())
                continue;
            const qint32 drawn = item.glyphs.advances[g].value();
            const auto [designed, hinted] = *found;
            own[g] = qAbs(hinted.value() - drawn) < qAbs(designed.value() - drawn)
                ? hinted.value()
                : designed.value();
        }
        return own;
    }

    PdfGlyphText::Run runOf(const QTextItemInt &item)
    {
        PdfGlyphText::Run run;
        // The item's own characters, not copied: the run lives no longer.
        run.chars = QString::fromRawData(item.chars, item.num_chars);
        run.rightToLeft = item.flags & QTextItem::RightToLeft;
        run.pixelSize = item.fontEngine->fontDef.pixelSize;
        run.pixelsPerPoint = d()->resolution / 72.0;
        QFontEngine *engine = item.fontEngine;
        EngineCache *cache = cacheOf(engine);
        run.glyphFor = [engine, cache](char32_t u) {
            auto it = cache->glyphs.constFind(u);
            if (it == cache->glyphs.cend())
                it = cache->glyphs.insert(u, quint32(engine->glyphIndex(u)));
            return *it;
        };
        const int count = item.glyphs.numGlyphs;
        if (item.logClusters && item.num_chars > 0) {
            const int base = item.logClusters[0];
            run.logClusters.reserve(item.num_chars);
            for (int c = 0; c < item.num_chars; ++c)
                run.logClusters.append(int(item.logClusters[c]) - base);
        }
        const QVarLengthArray<qint32, 64> own = ownAdvances(item, cache);
        run.glyphs.reserve(count);
        for (int g = 0; g < count; ++g) {
            PdfGlyphText::Glyph glyph;
            glyph.id = item.glyphs.glyphs[g];
            glyph.advance = item.glyphs.advances[g].value();
            glyph.ownAdvance = own[g];
            if (item.glyphs.attributes[g].dontPrint)
                glyph.ownAdvance = glyph.advance;
            glyph.xOffset = item.glyphs.offsets[g].x.value();
            glyph.yOffset = item.glyphs.offsets[g].y.value();
            glyph.prints = !item.glyphs.attributes[g].dontPrint;
            run.glyphs.append(glyph);
        }
        return run;
    }

    // The device of the current page's content, when marked content can go
    // into it.
    QIODevice *pageDevice() const
    {
        QPdf::ByteStream *page = d()->currentPage;
        if (!page || page->*memberOf(StreamDirty()))
            return nullptr;
        return page->*memberOf(StreamDevice());
    }

    // The item's bytes as the engine has just written them from `start` of
    // the page, rewritten to the plan. When they are not as expected the
    // item stays as the engine drew it.
    void redraw(QIODevice *page, qint64 start, const PdfGlyphText::Plan &plan)
    {
        if (!page || page != pageDevice() || !page->seek(start)) {
            qCWarning(lcPdfTextLayer) << "a page's content could not be read back";
            return;
        }
        const QByteArray drawn = page->readAll();
        page->seek(page->size());
        const auto lines = PdfGlyphText::glyphLines(drawn, int(plan.codes.size()));
        if (!lines) {
            qCWarning(lcPdfTextLayer) << "the engine's text object is not as this layer reads it";
            return;
        }
        page->seek(start);
        page->write(PdfGlyphText::rewritten(drawn, *lines, plan));
    }

    // What each glyph of each embedded font stands for, by its number in the
    // font as embedded.
    QList<PdfGlyphText::FontText> fontTexts() const
    {
        QList<PdfGlyphText::FontText> fonts;
        for (auto it = d()->fonts.cbegin(); it != d()->fonts.cend(); ++it) {
            const QFontSubset *subset = it.value();
            const auto texts = m_texts.value(it.key());
            const PdfGlyphText::FontTexts none;
            const PdfGlyphText::FontTexts &known = texts ? *texts : none;
            const QHash<quint32, QString> mapped =
                fontMap(subset->fontEngine, known.unknownGlyphs(subset->glyph_indices));
            PdfGlyphText::FontText font;
            font.object = int(subset->object_id);
            font.glyphTexts = known.glyphTexts(
                subset->glyph_indices, [&mapped](quint32 glyph) { return mapped.value(glyph); });
            font.widths = known.widths();
            fonts.append(font);
        }
        return fonts;
    }

    // The first character the font maps to each of the glyphs, as the engine
    // itself has it: read from the font's map where it can be, else asked of
    // the engine for every character of the basic plane.
    static QHash<quint32, QString> fontMap(QFontEngine *engine, const QList<quint32> &glyphs)
    {
        QHash<quint32, QString> map;
        if (glyphs.isEmpty())
            return map;
        if (const auto first = tablesOf(engine).firstCharacters(glyphs)) {
            for (auto it = first->cbegin(); it != first->cend(); ++it)
                map.insert(it.key(), QString::fromUcs4(&it.value(), 1));
            return map;
        }
        for (const quint32 glyph : glyphs)
            map.insert(glyph, QString());
        qsizetype left = map.size();
        for (char32_t u = 0x20; u < 0x10000 && left > 0; ++u) {
            if ((u >= 0x7F && u < 0xA0) || (u >= 0xD800 && u < 0xE000) ||
                PdfGlyphText::isZeroWidth(u))
                continue;
            const auto found = map.find(engine->glyphIndex(u));
            if (found != map.end() && found->isEmpty()) {
                *found = QString::fromUcs4(&u, 1);
                --left;
            }
        }
        return map;
    }

    Recorder m_recorder;
    QHash<QFontEngine::FaceId, std::shared_ptr<PdfGlyphText::FontTexts>> m_texts;
    QHash<QFontEngine *, std::shared_ptr<EngineCache>> m_engines;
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

} // namespace PdfTextLayer
