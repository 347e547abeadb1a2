#include "pdftextlayer.h"

#include <QHash>
#include <QIODevice>
#include <QPageLayout>
#include <QSet>
#include <QTransform>
#include <QVarLengthArray>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qfontsubset_p.h>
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

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PdfTextLayer {

namespace {

// The engine writes each page's content into a byte stream of its own whose
// writing functions are not exported. Marked content goes straight into the
// stream's device, as those functions write, reached here through the
// members the private header declares: taking a member's address in an
// explicit instantiation is exempt from access checking, and a member that
// changes in another version of the toolkit (which the private header ties
// the build to) fails the build, not the file.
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

// The text in UTF-16BE as a PDF hex string, as character maps have it.
void appendHexString(QByteArray *out, const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    out->append('<');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const char digits[4] = { hex[u >> 12], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF],
                                 hex[u & 0xF] };
        out->append(digits, 4);
    }
    out->append('>');
}

// A cluster of a text item: characters [charFrom, charTo) shaped as glyphs
// [glyphFrom, glyphTo) of the item.
struct Cluster
{
    int charFrom, charTo, glyphFrom, glyphTo;
};

// The clusters of a left-to-right item, from its character-to-glyph map;
// none when the map does not hold together. A cluster without a glyph to
// print (a joiner, say) joins the one before it, so that its characters
// travel with glyphs.
QList<Cluster> clustersOf(const QTextItemInt &item)
{
    QList<Cluster> clusters;
    const int glyphs = item.glyphs.numGlyphs;
    if (!item.logClusters || item.num_chars <= 0 || glyphs <= 0)
        return clusters;
    clusters.reserve(item.num_chars);
    const int base = item.logClusters[0];
    int last = -1;
    for (int c = 0; c < item.num_chars; ++c) {
        const int g = int(item.logClusters[c]) - base;
        if (g < last || g >= glyphs)
            return {};
        if (g != last) {
            if (!clusters.isEmpty())
                clusters.last().glyphTo = g;
            clusters.append({ c, c + 1, g, glyphs });
            last = g;
        } else {
            clusters.last().charTo = c + 1;
        }
    }
    if (clusters.first().glyphFrom != 0)
        return {};
    QList<Cluster> printed;
    printed.reserve(clusters.size());
    for (const Cluster &cluster : std::as_const(clusters)) {
        bool prints = false;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo && !prints; ++g)
            prints = !item.glyphs.attributes[g].dontPrint;
        if (prints || printed.isEmpty()) {
            printed.append(cluster);
        } else {
            printed.last().charTo = cluster.charTo;
            printed.last().glyphTo = cluster.glyphTo;
        }
    }
    return printed;
}

// Clusters [clusterFrom, clusterTo) of an item, marked with their text.
struct Span
{
    qsizetype clusterFrom, clusterTo;
};

// The text as a PDF literal text string: UTF-16BE after its byte order
// mark, bytes that a literal string cannot hold as they are escaped.
void appendLiteralTextString(QByteArray *out, const QString &text)
{
    out->append("(\xFE\xFF");
    const auto put = [out](uchar byte) {
        if (byte == '(' || byte == ')' || byte == '\\')
            out->append('\\').append(char(byte));
        else if (byte == '\r')
            out->append("\\r");
        else
            out->append(char(byte));
    };
    for (const QChar c : text) {
        put(uchar(c.unicode() >> 8));
        put(uchar(c.unicode() & 0xFF));
    }
    out->append(')');
}

using GlyphTexts = QHash<glyph_t, QString>;

// What a glyph drawn in an unexplained cluster stands for: its text, and
// the width readers give it, in thousandths of the font's size (-1: the
// glyph's own).
struct CopyText
{
    QString text;
    int width = -1;
    bool operator==(const CopyText &other) const
    {
        return width == other.width && text == other.text;
    }
};

size_t qHash(const CopyText &copy, size_t seed = 0)
{
    return qHashMulti(seed, copy.text, copy.width);
}

// The copies of a font's glyphs that stand for other texts than the glyphs
// themselves: their numbers in the embedded font by glyph and text, and
// their texts by number.
struct Copies
{
    QHash<std::pair<glyph_t, CopyText>, int> codes;
    QHash<int, CopyText> texts;
    // The numbers of the printed glyphs of each cluster drawn with copies,
    // none for a cluster that cannot be drawn so, by the cluster's glyphs
    // and characters.
    QHash<QByteArray, QVarLengthArray<int, 8>> clusters;
};

} // namespace

// The toolkit's PDF engine, learning what the glyphs of each font stand for
// and drawing the clusters that those texts do not give with copies or marks.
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

    bool end() override
    {
        noteFonts();
        return QPdfEngine::end();
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        if (!writesTextObject(textItem)) {
            QPdfEngine::drawTextItem(p, textItem);
            return;
        }
        const auto &item = static_cast<const QTextItemInt &>(textItem);
        GlyphTexts &texts = m_faces[item.fontEngine->faceId()];
        QList<Cluster> clusters =
            item.flags & QTextItem::RightToLeft ? QList<Cluster>() : clustersOf(item);
        const bool whole = clusters.isEmpty();
        if (whole)
            clusters.append({ 0, item.num_chars, 0, item.glyphs.numGlyphs });
        QVarLengthArray<bool, 64> explained(clusters.size());
        bool all = true;
        for (qsizetype i = 0; i < clusters.size(); ++i) {
            explained[i] = !(whole && (item.flags & QTextItem::RightToLeft)) &&
                explains(&texts, item, clusters.at(i));
            all = all && explained[i];
        }
        if (all) {
            QPdfEngine::drawTextItem(p, item);
            return;
        }
        drawMarked(p, item, clusters, whole, explained);
    }

    const QList<FontText> &fonts() const { return m_fonts; }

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

    // The characters [from, to) of the item, without the separators and
    // object marks that stand for no text of their own.
    static QString textOf(const QTextItemInt &item, int from, int to)
    {
        QString text;
        text.reserve(to - from);
        for (int c = from; c < to; ++c) {
            const QChar ch = item.chars[c];
            if (ch != QChar::LineSeparator && ch != QChar::ParagraphSeparator &&
                ch != QChar::ObjectReplacementCharacter)
                text.append(ch);
        }
        return text;
    }

    static bool isSpace(const QTextItemInt &item, const Cluster &cluster)
    {
        for (int c = cluster.charFrom; c < cluster.charTo; ++c) {
            if (!item.chars[c].isSpace())
                return false;
        }
        return true;
    }

    // Whether the texts of the cluster's glyphs, in the order they are
    // drawn and on the line, give its characters. A glyph without a text yet takes the
    // character of the cluster that the font maps to it; then a single glyph
    // still without one takes the characters the others leave over.
    static bool explains(GlyphTexts *texts, const QTextItemInt &item, const Cluster &cluster)
    {
        QVarLengthArray<glyph_t, 8> glyphs;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
            if (item.glyphs.attributes[g].dontPrint)
                continue;
            // Readers may take a glyph raised or lowered off the line (a
            // subjoined consonant, say) for a line of its own, and put a
            // glyph moved along it (a mark over the glyph before) in the
            // order of the positions.
            if (item.glyphs.offsets[g].y != 0 || item.glyphs.offsets[g].x != 0)
                return false;
            glyphs.append(item.glyphs.glyphs[g]);
        }
        // (Separators and object marks in a cluster make it unexplained:
        // marked, its text goes without them.)
        const QStringView text(item.chars + cluster.charFrom, cluster.charTo - cluster.charFrom);
        if (glyphs.isEmpty() || text.isEmpty())
            return text.isEmpty();
        // The texts found so far; a glyph without one is left null.
        QVarLengthArray<const QString *, 8> found(glyphs.size());
        int unknown = -1;
        for (qsizetype k = 0; k < glyphs.size(); ++k) {
            auto known = texts->constFind(glyphs[k]);
            if (known == texts->cend()) {
                for (qsizetype c = 0; c < text.size(); ++c) {
                    char32_t u = text.at(c).unicode();
                    if (text.at(c).isHighSurrogate() && c + 1 < text.size() &&
                        text.at(c + 1).isLowSurrogate()) {
                        u = QChar::surrogateToUcs4(text.at(c), text.at(c + 1));
                        ++c;
                    }
                    if (item.fontEngine->glyphIndex(u) == glyphs[k]) {
                        known = texts->insert(glyphs[k], QString::fromUcs4(&u, 1));
                        break;
                    }
                }
            }
            if (known != texts->cend()) {
                found[k] = &known.value();
            } else if (unknown >= 0) {
                return false;
            } else {
                found[k] = nullptr;
                unknown = int(k);
            }
        }
        qsizetype at = 0;
        const qsizetype ends = unknown < 0 ? glyphs.size() : unknown;
        for (qsizetype k = 0; k < ends; ++k) {
            if (!text.sliced(at).startsWith(*found[k]))
                return false;
            at += found[k]->size();
        }
        if (unknown < 0)
            return at == text.size();
        qsizetype end = text.size();
        for (qsizetype k = glyphs.size() - 1; k > unknown; --k) {
            if (!text.first(end).endsWith(*found[k]))
                return false;
            end -= found[k]->size();
        }
        if (end <= at)
            return false;
        texts->insert(glyphs[unknown], text.sliced(at, end - at).toString());
        return true;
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

    // What the printed glyphs of an unexplained cluster stand for, in
    // drawing order, so that readers put their texts together into the
    // cluster's characters. Readers take the glyphs with a text in the order
    // they are drawn, give each its width in the font, share it out equally
    // among its characters, and start a new word where a glyph starts off
    // the line, apart from the end of the one before, or close to the start
    // of its last character (a glyph drawn twice over, to them); glyphs that
    // stand for nothing they pass over. So the glyphs on the line, left to
    // right, each take one character or more, in order, and are given the
    // width up to the next of them (the last, up to the cluster's end); the
    // characters are shared out so that each one's part is as wide as can
    // be; the other glyphs (marks raised, lowered or moved) take none.
    // None when no glyph on the line can carry the text so, or when the
    // text holds a space (a joiner after a space, say): readers take a
    // glyph's space for a gap between words only when it is all its text.
    static QList<CopyText> glyphTextsOf(const QTextItemInt &item, const Cluster &cluster)
    {
        const QString text = textOf(item, cluster.charFrom, cluster.charTo);
        QVarLengthArray<qsizetype, 16> starts; // of the text's characters (code points)
        for (qsizetype c = 0; c < text.size(); ++c) {
            if (text.at(c).isSpace())
                return {};
            if (!(text.at(c).isLowSurrogate() && c > 0 && text.at(c - 1).isHighSurrogate()))
                starts.append(c);
        }
        // The glyphs on the line that may carry text, by where they start.
        struct Carrier
        {
            int glyph;
            QFixed x, width;
            qsizetype count;
        };
        QVarLengthArray<Carrier, 8> carriers;
        QFixed x = 0;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
            const bool moved = item.glyphs.offsets[g].y != 0 || item.glyphs.offsets[g].x != 0;
            if (!item.glyphs.attributes[g].dontPrint && !moved &&
                (carriers.isEmpty() ? x == 0 : x > carriers.last().x))
                carriers.append({ g, x, 0, 1 });
            x += item.glyphs.advances[g];
        }
        const QFixed end = x;
        const qreal size = item.fontEngine->fontDef.pixelSize;
        // A character narrower than this (a fraction of the font's size) is
        // taken for the one before drawn again.
        const QFixed narrowest = QFixed::fromReal(size * 0.125);
        for (;;) {
            if (carriers.isEmpty() || starts.isEmpty())
                return {};
            for (qsizetype k = 0; k < carriers.size(); ++k) {
                carriers[k].width =
                    (k + 1 < carriers.size() ? carriers[k + 1].x : end) - carriers[k].x;
                carriers[k].count = 1;
            }
            // The narrowest carrier gives its place to the one before it
            // while there are more carriers than characters, or characters
            // too narrow.
            qsizetype narrow = 0;
            for (qsizetype k = 1; k < carriers.size(); ++k) {
                if (carriers[k].width < carriers[narrow].width)
                    narrow = k;
            }
            if (carriers.size() <= starts.size()) {
                for (qsizetype left = starts.size() - carriers.size(); left > 0; --left) {
                    qsizetype widest = 0;
                    for (qsizetype k = 1; k < carriers.size(); ++k) {
                        if (carriers[k].width * int(carriers[widest].count + 1) >
                            carriers[widest].width * int(carriers[k].count + 1))
                            widest = k;
                    }
                    ++carriers[widest].count;
                }
                bool wide = true;
                for (const Carrier &carrier : std::as_const(carriers))
                    wide = wide && carrier.width >= narrowest * int(carrier.count);
                if (wide)
                    break;
            }
            if (carriers.size() == 1)
                return {};
            carriers.remove(narrow == 0 ? 1 : narrow);
        }
        QList<CopyText> texts;
        qsizetype next = 0; // the next character
        qsizetype k = 0;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
            if (item.glyphs.attributes[g].dontPrint)
                continue;
            if (k == carriers.size() || carriers[k].glyph != g) {
                texts.append({ QString(), -1 });
                continue;
            }
            const qsizetype from = starts[next];
            next += carriers[k].count;
            const qsizetype to = next < starts.size() ? starts[next] : text.size();
            texts.append(
                { text.sliced(from, to - from), qRound(carriers[k].width.toReal() * 1000 / size) });
            ++k;
        }
        return texts;
    }

    // The number in the embedded font of a copy of the glyph that stands for
    // the text, -1 when the font can take no more glyphs.
    static int codeFor(QFontSubset *subset, Copies *copies, glyph_t glyph, const CopyText &text)
    {
        const auto key = std::make_pair(glyph, text);
        const auto found = copies->codes.constFind(key);
        if (found != copies->codes.cend())
            return *found;
        const qsizetype code = subset->glyph_indices.size();
        if (code > 0xFFFF)
            return -1;
        subset->glyph_indices.append(glyph);
        copies->codes.insert(key, int(code));
        copies->texts.insert(int(code), text);
        return int(code);
    }

    // The item drawn so that readers get the characters of each cluster its
    // glyphs' texts do not give. The engine writes each glyph it prints as a
    // line of its own of the text object ("… Td <code> Tj"), in the order of
    // the item's glyphs; a font it draws bold gets a second pass after them,
    // in a span of empty text of the engine's own.
    //
    // Such clusters are drawn with copies of their glyphs in the embedded
    // font, which look the same and whose entries in the font's character
    // map and widths give the clusters' characters (see glyphTextsOf). A
    // copy costs the glyph's outline and its entries once a file, where
    // marked content costs the text again at each place, and it serves
    // readers that take no marked content too.
    //
    // When a cluster of the item has no glyphs that can carry its text so,
    // the words of all its unexplained clusters are drawn in marked content
    // that stands for their characters, whole: readers put a space where
    // marked content meets other glyphs of a word, and where it meets a
    // glyph drawn with a copy. Such spans go inside the text object, so
    // that they end where their glyphs were drawn and never nest in the
    // engine's. When the lines are not as expected the item stays as the
    // engine drew it.
    void drawMarked(const QPointF &p, const QTextItemInt &item, const QList<Cluster> &clusters,
                    bool whole, const QVarLengthArray<bool, 64> &explained)
    {
        QIODevice *page = pageDevice();
        const qint64 start = page ? page->size() : 0;
        QPdfEngine::drawTextItem(p, item);
        if (!page || page != pageDevice() || !page->seek(start))
            return;
        QByteArray drawn = page->readAll();
        page->seek(page->size());

        // The start of each printed glyph's line, and the end of the last.
        QList<qsizetype> lines;
        qsizetype at = drawn.indexOf("BT\n");
        if (at < 0 || (at > 0 && drawn.at(at - 1) != '\n'))
            return;
        at = drawn.indexOf('\n', at + 3) + 1; // past the font and matrix
        if (at <= 0)
            return;
        for (;;) {
            const qsizetype end = drawn.indexOf('\n', at);
            if (end < 0)
                return;
            if (!QByteArrayView(drawn).sliced(at, end - at).endsWith(" Tj")) {
                lines.append(at);
                break;
            }
            lines.append(at);
            at = end + 1;
        }
        QVarLengthArray<int, 64> printedAt(item.glyphs.numGlyphs + 1);
        int printed = 0;
        for (int g = 0; g < item.glyphs.numGlyphs; ++g) {
            printedAt[g] = printed;
            if (!item.glyphs.attributes[g].dontPrint)
                ++printed;
        }
        printedAt[item.glyphs.numGlyphs] = printed;
        if (lines.size() != printed + 1)
            return;

        // The new numbers of the glyphs drawn with copies, by where their
        // numbers are written; none when a cluster cannot be drawn so.
        QVarLengthArray<std::pair<qsizetype, int>, 64> codes;
        QFontSubset *subset = whole ? nullptr : d()->fonts.value(item.fontEngine->faceId());
        bool copied = subset;
        Copies &copies = m_copies[item.fontEngine->faceId()];
        for (qsizetype i = 0; i < clusters.size() && copied; ++i) {
            if (explained[i])
                continue;
            const Cluster &cluster = clusters.at(i);
            // The same syllable comes again and again: its copies are looked
            // up by its glyphs, where they are drawn, and its characters.
            m_key.resize(0);
            for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
                const qint32 glyph[5] = { qint32(item.glyphs.glyphs[g]),
                                          item.glyphs.advances[g].value(),
                                          item.glyphs.offsets[g].x.value(),
                                          item.glyphs.offsets[g].y.value(),
                                          item.glyphs.attributes[g].dontPrint };
                m_key.append(reinterpret_cast<const char *>(glyph), sizeof glyph);
            }
            m_key.append(reinterpret_cast<const char *>(item.chars + cluster.charFrom),
                         (cluster.charTo - cluster.charFrom) * qsizetype(sizeof(QChar)));
            auto known = copies.clusters.constFind(m_key);
            if (known == copies.clusters.cend()) {
                const QList<CopyText> glyphTexts = glyphTextsOf(item, cluster);
                QVarLengthArray<int, 8> clusterCodes;
                for (qsizetype k = 0; k < glyphTexts.size(); ++k) {
                    // The printed glyphs, in order.
                    int g = cluster.glyphFrom;
                    for (qsizetype n = 0; g < cluster.glyphTo; ++g) {
                        if (!item.glyphs.attributes[g].dontPrint && n++ == k)
                            break;
                    }
                    const int code =
                        codeFor(subset, &copies, item.glyphs.glyphs[g], glyphTexts.at(k));
                    if (code < 0) {
                        clusterCodes.clear();
                        break;
                    }
                    clusterCodes.append(code);
                }
                known = copies.clusters.insert(m_key, clusterCodes);
            }
            copied = !known->isEmpty();
            qsizetype k = 0;
            for (int g = cluster.glyphFrom; g < cluster.glyphTo && copied; ++g) {
                if (item.glyphs.attributes[g].dontPrint)
                    continue;
                const int code = known->at(k++);
                // The line ends "<code> Tj": four hex digits, as the engine
                // writes the glyph's own number.
                const qsizetype lt = drawn.indexOf('<', lines[printedAt[g]]);
                copied = lt >= 0 && lt + 5 < lines[printedAt[g] + 1] && drawn.at(lt + 5) == '>';
                codes.append({ lt + 1, code });
            }
        }
        if (copied) {
            static const char hex[] = "0123456789ABCDEF";
            for (const auto &[at, code] : std::as_const(codes)) {
                char *digits = drawn.data() + at;
                digits[0] = hex[(code >> 12) & 0xF];
                digits[1] = hex[(code >> 8) & 0xF];
                digits[2] = hex[(code >> 4) & 0xF];
                digits[3] = hex[code & 0xF];
            }
            page->seek(start);
            page->write(drawn);
            return;
        }

        // Otherwise the words of the unexplained clusters are marked whole,
        // with the spaces between marked words.
        QList<Span> spans;
        {
            qsizetype previousWordEnd = -1;
            for (qsizetype i = 0; i < clusters.size();) {
                if (isSpace(item, clusters.at(i))) {
                    ++i;
                    continue;
                }
                qsizetype j = i;
                bool marked = false;
                for (; j < clusters.size() && !isSpace(item, clusters.at(j)); ++j)
                    marked = marked || !explained[j];
                if (marked) {
                    if (!spans.isEmpty() && spans.last().clusterTo == previousWordEnd)
                        spans.last().clusterTo = j;
                    else
                        spans.append({ i, j });
                }
                previousWordEnd = j;
                i = j;
            }
        }

        QByteArray marked;
        marked.reserve(drawn.size() + spans.size() * 32);
        qsizetype copiedTo = 0;
        for (const Span &span : std::as_const(spans)) {
            const Cluster &first = clusters.at(span.clusterFrom);
            const Cluster &last = clusters.at(span.clusterTo - 1);
            const int from = printedAt[first.glyphFrom];
            const int to = printedAt[last.glyphTo];
            const QString text = textOf(item, first.charFrom, last.charTo);
            if (from >= to || text.isEmpty())
                continue;
            marked.append(drawn.constData() + copiedTo, lines[from] - copiedTo);
            marked.append("/Span<</ActualText");
            appendLiteralTextString(&marked, text);
            marked.append(">>BDC\n");
            marked.append(drawn.constData() + lines[from], lines[to] - lines[from]);
            marked.append("EMC\n");
            copiedTo = lines[to];
        }
        marked.append(drawn.constData() + copiedTo, drawn.size() - copiedTo);
        page->seek(start);
        page->write(marked);
    }

    // What each glyph of each embedded font stands for, by its number in the
    // font as embedded: the text learnt here, or else the first character
    // the font maps to it, as the engine itself has it.
    void noteFonts()
    {
        m_fonts.clear();
        for (auto it = d()->fonts.cbegin(); it != d()->fonts.cend(); ++it) {
            const QFontSubset *subset = it.value();
            const GlyphTexts learnt = m_faces.value(it.key());
            const Copies copies = m_copies.value(it.key());
            QHash<glyph_t, QString> fallback;
            for (const uint glyph : subset->glyph_indices) {
                if (glyph != 0 && !learnt.contains(glyph))
                    fallback.insert(glyph, QString());
            }
            qsizetype left = fallback.size();
            for (char32_t u = 1; u < 0x10000 && left > 0; ++u) {
                if (u >= 0xD800 && u < 0xE000)
                    continue;
                const auto found = fallback.find(subset->fontEngine->glyphIndex(u));
                if (found != fallback.end() && found->isEmpty()) {
                    *found = QString::fromUcs4(&u, 1);
                    --left;
                }
            }
            FontText font;
            font.object = int(subset->object_id);
            for (qsizetype code = 0; code < subset->glyph_indices.size(); ++code) {
                const uint glyph = subset->glyph_indices.at(code);
                const auto copy = copies.texts.constFind(int(code));
                if (copy != copies.texts.cend()) {
                    font.glyphTexts.append(copy->text);
                    if (copy->width >= 0)
                        font.widths.insert(int(code), copy->width);
                } else {
                    font.glyphTexts.append(glyph == 0 ? QString()
                                                      : learnt.value(glyph, fallback.value(glyph)));
                }
            }
            m_fonts.append(font);
        }
    }

    QHash<QFontEngine::FaceId, GlyphTexts> m_faces;
    QHash<QFontEngine::FaceId, Copies> m_copies;
    QByteArray m_key; // kept for its room
    QList<FontText> m_fonts;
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

// A character map from the font's glyph numbers to their texts.
std::string toUnicodeMap(const QStringList &glyphTexts)
{
    QList<qsizetype> mapped;
    for (qsizetype i = 1; i < glyphTexts.size() && i <= 0xFFFF; ++i) {
        if (!glyphTexts.at(i).isEmpty())
            mapped.append(i);
    }
    QByteArray map("/CIDInit /ProcSet findresource begin\n"
                   "12 dict begin\n"
                   "begincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n"
                   "/CMapType 2 def\n"
                   "1 begincodespacerange\n"
                   "<0000> <FFFF>\n"
                   "endcodespacerange\n");
    // At most a hundred entries a section.
    for (qsizetype from = 0; from < mapped.size(); from += 100) {
        const qsizetype count = qMin<qsizetype>(100, mapped.size() - from);
        map.append(QByteArray::number(count)).append(" beginbfchar\n");
        for (qsizetype k = from; k < from + count; ++k) {
            const qsizetype glyph = mapped.at(k);
            appendHexString(&map, QString(QChar(ushort(glyph))));
            map.append(' ');
            appendHexString(&map, glyphTexts.at(glyph));
            map.append('\n');
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\n"
               "CMapName currentdict /CMap defineresource pop\n"
               "end\n"
               "end\n");
    return map.toStdString();
}

// The font's widths (its descendant's /W) with those given instead.
void replaceWidths(QPDFObjectHandle font, const QHash<int, int> &widths)
{
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() < 1)
        return;
    QPDFObjectHandle descendant = descendants.getArrayItem(0);
    if (!descendant.isDictionary())
        return;
    // The widths as the engine wrote them: runs "first [w w …]" and ranges
    // "first last w".
    std::vector<double> all;
    const auto set = [&all](long long code, double width) {
        if (code < 0 || code > 0xFFFF)
            return;
        if (size_t(code) >= all.size())
            all.resize(size_t(code) + 1, -1);
        all[size_t(code)] = width;
    };
    QPDFObjectHandle old = descendant.getKey("/W");
    if (old.isArray()) {
        const int n = old.getArrayNItems();
        for (int i = 0; i + 1 < n;) {
            QPDFObjectHandle first = old.getArrayItem(i);
            QPDFObjectHandle second = old.getArrayItem(i + 1);
            if (!first.isNumber())
                return;
            const long long from = llround(first.getNumericValue());
            if (second.isArray()) {
                for (int k = 0; k < second.getArrayNItems(); ++k) {
                    if (second.getArrayItem(k).isNumber())
                        set(from + k, second.getArrayItem(k).getNumericValue());
                }
                i += 2;
            } else if (second.isNumber() && i + 2 < n && old.getArrayItem(i + 2).isNumber()) {
                const long long to = llround(second.getNumericValue());
                for (long long code = from; code <= to && code <= 0xFFFF; ++code)
                    set(code, old.getArrayItem(i + 2).getNumericValue());
                i += 3;
            } else {
                return;
            }
        }
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        set(it.key(), it.value());
    const double standard =
        descendant.getKey("/DW").isNumber() ? descendant.getKey("/DW").getNumericValue() : 1000;
    QPDFObjectHandle run = QPDFObjectHandle::newArray();
    for (const double width : all)
        run.appendItem(QPDFObjectHandle::newInteger(llround(width < 0 ? standard : width)));
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(QPDFObjectHandle::newInteger(0));
    array.appendItem(run);
    descendant.replaceKey("/W", array);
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

const QList<FontText> &Writer::fontTexts() const
{
    return m_engine->fonts();
}

QByteArray withFontTexts(const QByteArray &pdf, const QList<FontText> &fonts)
{
    if (fonts.isEmpty())
        return pdf;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("exported PDF", pdf.constData(), size_t(pdf.size()));
        for (const FontText &font : fonts) {
            QPDFObjectHandle dictionary = document.getObjectByID(font.object, 0);
            if (!dictionary.isDictionary())
                continue;
            if (!font.widths.isEmpty())
                replaceWidths(dictionary, font.widths);
            const std::string map = toUnicodeMap(font.glyphTexts);
            QPDFObjectHandle existing = dictionary.getKey("/ToUnicode");
            if (existing.isStream())
                existing.replaceStreamData(map, QPDFObjectHandle::newNull(),
                                           QPDFObjectHandle::newNull());
            else
                dictionary.replaceKey(
                    "/ToUnicode",
                    document.makeIndirectObject(QPDFObjectHandle::newStream(&document, map)));
        }
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // Marked content with replacement text is a feature of PDF 1.5.
        writer.setMinimumPDFVersion("1.5");
        // The pages, fonts and pictures go through as they were written.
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
