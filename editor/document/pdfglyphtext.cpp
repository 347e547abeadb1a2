#include "pdfglyphtext.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

Q_LOGGING_CATEGORY(lcPdfTextLayer, "zuvo.pdf.textlayer", QtInfoMsg)

namespace PdfGlyphText {

namespace {

bool printsAny(const Run &run, const Cluster &cluster)
{
    for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
        if (run.glyphs.at(g).prints)
            return true;
    }
    return false;
}

bool isSpace(const Run &run, const Cluster &cluster)
{
    for (int c = cluster.charFrom; c < cluster.charTo; ++c) {
        if (!run.chars.at(c).isSpace())
            return false;
    }
    return true;
}

// The characters [from, to) of the run, without the separators and object
// marks that stand for no text of their own.
QString textOf(const Run &run, int from, int to)
{
    QString text;
    text.reserve(to - from);
    for (int c = from; c < to; ++c) {
        const QChar ch = run.chars.at(c);
        if (ch != QChar::LineSeparator && ch != QChar::ParagraphSeparator &&
            ch != QChar::ObjectReplacementCharacter)
            text.append(ch);
    }
    return text;
}

bool allZeroWidth(QStringView text)
{
    // Every zero-width character is of the basic plane.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return isZeroWidth(c.unicode()); });
}

bool moved(const Glyph &glyph)
{
    return glyph.xOffset != 0 || glyph.yOffset != 0;
}

// Whether the glyph is drawn at an advance other than its own by more than
// readers forgive before they start a new word.
bool adjusted(const Run &run, const Glyph &glyph)
{
    const qreal tolerance = run.pixelSize * 64 / 20;
    return std::abs(glyph.advance - glyph.ownAdvance) > tolerance;
}

// The text of the single character the font maps to the glyph, if the
// cluster has one.
QString mappedText(const Run &run, QStringView text, quint32 glyph)
{
    if (!run.glyphFor || glyph == 0)
        return {};
    for (qsizetype c = 0; c < text.size(); ++c) {
        char32_t u = text.at(c).unicode();
        if (text.at(c).isHighSurrogate() && c + 1 < text.size() &&
            text.at(c + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(text.at(c), text.at(c + 1));
            ++c;
        }
        if (!isZeroWidth(u) && run.glyphFor(u) == glyph)
            return QString::fromUcs4(&u, 1);
    }
    return {};
}

// The key a cluster's copies are found by: its glyphs, where they are
// drawn, and its characters.
QByteArray clusterKey(const Run &run, const Cluster &cluster)
{
    QByteArray key;
    key.reserve((cluster.glyphTo - cluster.glyphFrom) * 21 +
                (cluster.charTo - cluster.charFrom) * 2);
    for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
        const Glyph &glyph = run.glyphs.at(g);
        const qint32 values[5] = { qint32(glyph.id), glyph.advance, glyph.ownAdvance, glyph.xOffset,
                                   glyph.yOffset };
        key.append(reinterpret_cast<const char *>(values), sizeof values);
        key.append(glyph.prints ? '1' : '0');
    }
    key.append(reinterpret_cast<const char *>(run.chars.constData() + cluster.charFrom),
               (cluster.charTo - cluster.charFrom) * qsizetype(sizeof(QChar)));
    return key;
}

} // namespace

bool isZeroWidth(char32_t u)
{
    return (u >= 0x200B && u <= 0x200F) || (u >= 0x2060 && u <= 0x2064) || u == 0xFEFF ||
        u == 0x00AD || u == 0x034F;
}

size_t qHash(const CopyText &copy, size_t seed)
{
    return qHashMulti(seed, copy.text, copy.width);
}

QList<Cluster> clustersOf(const Run &run)
{
    QList<Cluster> clusters;
    const int glyphs = int(run.glyphs.size());
    const int chars = int(run.chars.size());
    if (chars <= 0 || glyphs <= 0 || run.logClusters.size() != chars)
        return clusters;
    clusters.reserve(chars);
    int last = -1;
    for (int c = 0; c < chars; ++c) {
        const int g = run.logClusters.at(c);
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
    qsizetype kept = 0;
    for (qsizetype i = 0; i < clusters.size(); ++i) {
        if (kept == 0 || printsAny(run, clusters.at(i))) {
            clusters[kept++] = clusters.at(i);
        } else {
            clusters[kept - 1].charTo = clusters.at(i).charTo;
            clusters[kept - 1].glyphTo = clusters.at(i).glyphTo;
        }
    }
    clusters.resize(kept);
    return clusters;
}

// Readers take the glyphs with a text in the order they are drawn, give
// each its width in the font, share it out equally among its characters,
// and start a new word where a glyph starts off the line, apart from the
// end of the one before, or close to the start of its last character (a
// glyph drawn twice over, to them); glyphs that stand for nothing they pass
// over. So the glyphs on the line, left to right, each take one character
// or more, in order, and are given the width up to the next of them (the
// last, up to the cluster's end); the characters are shared out so that
// each one's part is as wide as can be; the other glyphs (marks raised,
// lowered or moved) take none. None when the text holds a space (a joiner
// after a space, say): readers take a glyph's space for a gap between words
// only when it is all its text.
namespace {

// The characters of a cluster shared out among its glyphs.
class Sharing
{
public:
    Sharing(const Run &run, const Cluster &cluster, const QString &text)
        : m_run(run)
        , m_cluster(cluster)
        , m_text(text)
        , m_size(run.pixelSize > 0 ? run.pixelSize : 1)
        // A character narrower than this is taken for the one before drawn
        // again.
        , m_narrowest(qint64(m_size * 64 * 0.125))
    {
    }

    QList<CopyText> texts()
    {
        if (!findStarts())
            return {};
        placeCarriers();
        if (!settleCarriers())
            return {};
        QList<CopyText> texts;
        qsizetype k = 0;
        qint64 pen = 0;
        for (int g = m_cluster.glyphFrom; g < m_cluster.glyphTo;) {
            const Glyph &glyph = m_run.glyphs.at(g);
            if (glyph.prints && k < m_carriers.size() && m_carriers[k].glyph == g) {
                g = appendCarrier(k++, &pen, &texts);
                continue;
            }
            if (glyph.prints)
                texts.append({ QString(), -1 });
            pen += glyph.advance;
            ++g;
        }
        return texts;
    }

private:
    struct Carrier
    {
        int glyph;
        qint64 x, width;
        qsizetype count;
    };

    // Where the text's characters (code points) start; false when the text
    // holds a space.
    bool findStarts()
    {
        for (qsizetype c = 0; c < m_text.size(); ++c) {
            if (m_text.at(c).isSpace())
                return false;
            if (!(m_text.at(c).isLowSurrogate() && c > 0 && m_text.at(c - 1).isHighSurrogate()))
                m_starts.append(c);
        }
        return !m_starts.isEmpty();
    }

    // The glyphs on the line that may carry text, by where they start.
    void placeCarriers()
    {
        qint64 x = 0; // wide: a cluster may be very long
        for (int g = m_cluster.glyphFrom; g < m_cluster.glyphTo; ++g) {
            const Glyph &glyph = m_run.glyphs.at(g);
            if (glyph.prints && !moved(glyph) &&
                (m_carriers.isEmpty() ? x == 0 : x > m_carriers.last().x))
                m_carriers.append({ g, x, 0, 1 });
            x += glyph.advance;
        }
        m_end = x;
    }

    // The narrowest carrier gives its place to the one before it while there
    // are more carriers than characters, or characters too narrow; false
    // when none is left to carry them.
    bool settleCarriers()
    {
        for (;;) {
            if (m_carriers.isEmpty())
                return false;
            for (qsizetype k = 0; k < m_carriers.size(); ++k) {
                m_carriers[k].width =
                    (k + 1 < m_carriers.size() ? m_carriers[k + 1].x : m_end) - m_carriers[k].x;
                m_carriers[k].count = 1;
            }
            if (m_carriers.size() <= m_starts.size() && shareCounts())
                return true;
            if (m_carriers.size() == 1)
                return false;
            const auto narrow = std::min_element(
                m_carriers.cbegin(), m_carriers.cend(),
                [](const Carrier &a, const Carrier &b) { return a.width < b.width; });
            const qsizetype at = narrow - m_carriers.cbegin();
            m_carriers.remove(at == 0 ? 1 : at);
        }
    }

    // Each character to the carrier where its part is widest; whether every
    // part is wide enough.
    bool shareCounts()
    {
        for (qsizetype left = m_starts.size() - m_carriers.size(); left > 0; --left) {
            qsizetype widest = 0;
            for (qsizetype k = 1; k < m_carriers.size(); ++k) {
                if (m_carriers[k].width * (m_carriers[widest].count + 1) >
                    m_carriers[widest].width * (m_carriers[k].count + 1))
                    widest = k;
            }
            ++m_carriers[widest].count;
        }
        return std::all_of(m_carriers.cbegin(), m_carriers.cend(),
                           [this](const Carrier &c) { return c.width >= m_narrowest * c.count; });
    }

    int thousandths(qint64 width) const
    {
        return int(std::lround(qMax<qint64>(0, width) * 1000.0 / (m_size * 64)));
    }

    QString character(qsizetype c) const
    {
        const qsizetype to = c + 1 < m_starts.size() ? m_starts[c + 1] : m_text.size();
        return m_text.sliced(m_starts[c], to - m_starts[c]);
    }

    // The carrier's characters, shared with the marks drawn after it up to
    // the next carrier: a mark that readers put in order after the carrier
    // (past the one before by a character's width, not past the carrier's
    // end: one past it comes after what follows, to readers that sort by
    // place) takes one of its last characters. The glyph after them.
    int appendCarrier(qsizetype k, qint64 *pen, QList<CopyText> *texts)
    {
        const Carrier &carrier = m_carriers[k];
        const int firstMark = carrier.glyph + 1;
        const int nextCarrier =
            k + 1 < m_carriers.size() ? m_carriers[k + 1].glyph : m_cluster.glyphTo;
        QVarLengthArray<qint64, 4> marks; // their x; past the end, those off the line
        qint64 at = *pen + m_run.glyphs.at(carrier.glyph).advance;
        for (int g = firstMark; g < nextCarrier; ++g) {
            const Glyph &mark = m_run.glyphs.at(g);
            // Readers take a glyph raised or lowered for the start of a word
            // of its own, and poppler does so from half a point on, at any
            // size of the font.
            const bool onTheLine =
                std::abs(mark.yOffset) / 64.0 <= 0.4 * qMax<qreal>(m_run.pixelsPerPoint, 1e-3);
            if (mark.prints)
                marks.append(onTheLine ? at + mark.xOffset
                                       : std::numeric_limits<qint64>::max() / 2);
            at += mark.advance;
        }
        *pen = at;
        const qint64 ends = carrier.x + carrier.width;
        qsizetype shared = 0;
        while (shared < qMin<qsizetype>(marks.size(), carrier.count - 1) &&
               marks[shared] >= (shared == 0 ? carrier.x : marks[shared - 1]) + m_narrowest &&
               marks[shared] <= ends)
            ++shared;
        const qsizetype first = m_next;
        m_next += carrier.count;
        const qsizetype own = m_next - shared;
        const qsizetype split = own < m_starts.size() ? m_starts[own] : m_text.size();
        texts->append({ m_text.sliced(m_starts[first], split - m_starts[first]),
                        thousandths((shared > 0 ? marks[0] : ends) - carrier.x) });
        qsizetype m = 0;
        for (int g = firstMark; g < nextCarrier; ++g) {
            if (!m_run.glyphs.at(g).prints)
                continue;
            if (m < shared)
                texts->append({ character(own + m),
                                thousandths((m + 1 < shared ? marks[m + 1] : ends) - marks[m]) });
            else
                texts->append({ QString(), -1 });
            ++m;
        }
        return nextCarrier;
    }

    const Run &m_run;
    const Cluster &m_cluster;
    const QString &m_text;
    const qreal m_size;
    const qint64 m_narrowest;
    QVarLengthArray<qsizetype, 16> m_starts;
    QVarLengthArray<Carrier, 8> m_carriers;
    qint64 m_end = 0;
    qsizetype m_next = 0; // the next character to give out
};

QList<CopyText> sharedOut(const Run &run, const Cluster &cluster, const QString &text)
{
    return Sharing(run, cluster, text).texts();
}

qsizetype withoutText(const QList<CopyText> &texts)
{
    return std::count_if(texts.cbegin(), texts.cend(),
                         [](const CopyText &copy) { return copy.text.isEmpty(); });
}

} // namespace

namespace {

// For readers that take the glyphs of a line in the order they are drawn
// and start a word only at a gap (MuPDF, pdfminer): every printed glyph
// takes one character or more, in order, the first those left over, and is
// given the width up to where the next is drawn (the last: up to the
// cluster's end), so that no gap opens inside the word. None when there are
// more glyphs than characters, or the text holds a space.
QList<CopyText> orderedTexts(const Run &run, const Cluster &cluster, const QString &text)
{
    QList<qsizetype> starts;
    for (qsizetype c = 0; c < text.size(); ++c) {
        if (text.at(c).isSpace())
            return {};
        if (!(text.at(c).isLowSurrogate() && c > 0 && text.at(c - 1).isHighSurrogate()))
            starts.append(c);
    }
    QList<qint64> xs; // where each printed glyph is drawn
    qint64 pen = 0;
    for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
        const Glyph &glyph = run.glyphs.at(g);
        if (glyph.prints)
            xs.append(pen + glyph.xOffset);
        pen += glyph.advance;
    }
    if (xs.isEmpty() || xs.size() > starts.size())
        return {};
    const qreal size = run.pixelSize > 0 ? run.pixelSize : 1;
    const auto narrowest = qint64(size * 64 / 20);
    const qsizetype extra = starts.size() - xs.size();
    QList<CopyText> texts;
    texts.reserve(xs.size());
    for (qsizetype k = 0; k < xs.size(); ++k) {
        const qsizetype from = k == 0 ? 0 : starts.at(k + extra);
        const bool last = k + 1 == xs.size();
        const qsizetype to = last ? text.size() : starts.at(k + 1 + extra);
        // Never nothing wide: pdfminer ends a line between two glyphs of no
        // width.
        const qint64 width = qMax((last ? pen : xs.at(k + 1)) - xs.at(k), narrowest);
        texts.append(
            { text.sliced(from, to - from), int(std::lround(width * 1000.0 / (size * 64))) });
    }
    return texts;
}

} // namespace

QList<CopyText> copyTextsOf(const Run &run, const Cluster &cluster, bool *inOrderOnly)
{
    if (inOrderOnly)
        *inOrderOnly = false;
    const QString text = textOf(run, cluster.charFrom, cluster.charTo);
    QList<CopyText> texts = sharedOut(run, cluster, text);
    if (!texts.isEmpty() && withoutText(texts) == 0)
        return texts;
    // A vowel sign drawn in two parts is one character composed, two
    // decomposed: each part may then carry one, and the text is the same to
    // readers that compare text as Unicode does.
    const bool composed = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.decompositionTag() == QChar::Canonical;
    });
    const QString decomposed = composed ? text.normalized(QString::NormalizationForm_D) : text;
    if (composed && !texts.isEmpty()) {
        const QList<CopyText> parts = sharedOut(run, cluster, decomposed);
        if (!parts.isEmpty() && withoutText(parts) < withoutText(texts))
            texts = parts;
        if (withoutText(texts) == 0)
            return texts;
    }
    // A glyph would stand for nothing (MuPDF shows it as an unknown
    // character, and the gap after it splits the word), or none can carry
    // the text at all: every glyph takes its share in drawing order.
    QList<CopyText> ordered = orderedTexts(run, cluster, text);
    if (ordered.isEmpty() && composed)
        ordered = orderedTexts(run, cluster, decomposed);
    if (ordered.isEmpty())
        return texts;
    if (inOrderOnly)
        *inOrderOnly = true;
    return ordered;
}

namespace {

// The texts of a cluster of spaces and zero-width characters (a joiner the
// shaper put with a space), one glyph each: each glyph stands for its
// character at the advance it is drawn at, so that the space stays a gap
// and the joiner goes with its word. None for any other cluster.
QList<CopyText> blankTextsOf(const Run &run, const Cluster &cluster)
{
    const QList<uint> chars =
        QStringView(run.chars).sliced(cluster.charFrom, cluster.charTo - cluster.charFrom).toUcs4();
    QList<qint32> printed; // their advances
    for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
        if (run.glyphs.at(g).prints)
            printed.append(run.glyphs.at(g).advance);
    }
    if (chars.isEmpty() || printed.size() != chars.size())
        return {};
    const qreal size = run.pixelSize > 0 ? run.pixelSize : 1;
    QList<CopyText> texts;
    for (qsizetype k = 0; k < chars.size(); ++k) {
        const char32_t u = chars.at(k);
        if (!isZeroWidth(u) && !QChar::isSpace(u))
            return {};
        texts.append(
            { QString::fromUcs4(&u, 1), int(std::lround(printed.at(k) * 1000.0 / (size * 64))) });
    }
    return texts;
}

} // namespace

FontTexts::FontTexts(int glyphLimit)
    : m_limit(glyphLimit)
{
}

// Whether the texts of the cluster's glyphs, in the order they are drawn
// and on the line, give its characters. A glyph without a text yet takes the
// character of the cluster that the font maps to it; then a single glyph
// still without one takes the characters the others leave over. Glyph 0
// (drawn for characters the font has no glyph for) and the space glyph
// drawn for a joiner stand for different texts in different places: they
// never learn one here.
bool FontTexts::explains(const Run &run, const Cluster &cluster)
{
    QVarLengthArray<quint32, 8> glyphs;
    bool noWidth = false; // the glyph before
    for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
        const Glyph &glyph = run.glyphs.at(g);
        if (!glyph.prints)
            continue;
        // Readers may take a glyph off the line for a line of its own, put
        // one moved along it in the order of the positions, and start a new
        // word at a gap; pdfminer ends a line between two glyphs of no width
        // (two marks over one letter).
        if (moved(glyph) || adjusted(run, glyph) || glyph.id == 0 ||
            (noWidth && glyph.ownAdvance == 0))
            return false;
        noWidth = glyph.ownAdvance == 0;
        glyphs.append(glyph.id);
    }
    const QStringView text =
        QStringView(run.chars).sliced(cluster.charFrom, cluster.charTo - cluster.charFrom);
    if (glyphs.isEmpty() || text.isEmpty())
        return text.isEmpty();
    if (allZeroWidth(text))
        return false;
    // The texts found: views of their characters, which stay where they are
    // while the store of texts grows and moves the strings that hold them.
    QVarLengthArray<QStringView, 8> found(glyphs.size());
    QVarLengthArray<QString, 4> mapped; // those learnt here, held while viewed
    int unknown = -1;
    for (qsizetype k = 0; k < glyphs.size(); ++k) {
        auto known = m_learnt.constFind(glyphs[k]);
        if (known != m_learnt.cend()) {
            found[k] = *known;
            continue;
        }
        QString learnt = mappedText(run, text, glyphs[k]);
        if (!learnt.isEmpty()) {
            m_learnt.insert(glyphs[k], learnt);
            mapped.append(std::move(learnt));
            found[k] = mapped.last();
        } else if (unknown >= 0) {
            return false;
        } else {
            unknown = int(k);
        }
    }
    qsizetype at = 0;
    const qsizetype ends = unknown < 0 ? glyphs.size() : unknown;
    for (qsizetype k = 0; k < ends; ++k) {
        if (!text.sliced(at).startsWith(found[k]))
            return false;
        at += found[k].size();
    }
    if (unknown < 0)
        return at == text.size();
    qsizetype end = text.size();
    for (qsizetype k = glyphs.size() - 1; k > unknown; --k) {
        if (!text.first(end).endsWith(found[k]))
            return false;
        end -= found[k].size();
    }
    if (end <= at)
        return false;
    const QStringView left = text.sliced(at, end - at);
    // A text that holds a space or a zero-width character is this cluster's
    // own, not the glyph's wherever it is drawn.
    if (std::any_of(left.cbegin(), left.cend(),
                    [](QChar c) { return c.isSpace() || isZeroWidth(c.unicode()); }))
        return false;
    // Poppler reverses the characters of a right-to-left glyph that stands
    // for more than one (a lam-alef): such a glyph keeps the font's own
    // name for it, a ligature's presentation form.
    if (run.rightToLeft && left.toUcs4().size() > 1)
        return false;
    m_learnt.insert(glyphs[unknown], left.toString());
    return true;
}

int FontTexts::codeFor(quint32 glyph, const CopyText &text, QList<uint> *subset)
{
    const auto key = std::make_pair(glyph, text);
    const auto found = m_codes.constFind(key);
    if (found != m_codes.cend())
        return *found;
    const qsizetype code = subset->size();
    if (code >= m_limit) {
        if (!m_full)
            qCWarning(lcPdfTextLayer) << "a font is full at" << code
                                      << "glyphs: the rest of its syllables are marked instead";
        m_full = true;
        return -1;
    }
    subset->append(glyph);
    m_codes.insert(key, int(code));
    m_copyTexts.insert(int(code), text);
    return int(code);
}

namespace {

void logStandsForNothing(const Run &run, const Cluster &cluster)
{
    QString glyphs;
    for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
        const Glyph &glyph = run.glyphs.at(g);
        glyphs += QStringLiteral(" %1+%2(%3,%4)%5")
                      .arg(glyph.id)
                      .arg(glyph.advance)
                      .arg(glyph.xOffset)
                      .arg(glyph.yOffset)
                      .arg(glyph.prints ? QString() : QStringLiteral("x"));
    }
    qCDebug(lcPdfTextLayer).noquote() << "a glyph stands for nothing in"
                                      << textOf(run, cluster.charFrom, cluster.charTo) << glyphs;
}

// Whether readers that go by the glyphs' places stumble over the cluster's
// copies: a glyph that stands for nothing is an unknown character to
// MuPDF, and poppler starts a word at a glyph raised or lowered by half a
// point, or drawn over the one before, text or none. Marked with its word's
// text, the word comes whole to readers that take marked text; the copies
// still serve the others.
bool readersStumble(const Run &run, const Cluster &cluster, const QList<CopyText> &texts,
                    bool inOrderOnly)
{
    const qreal offLine = 0.4 * 64 * qMax<qreal>(run.pixelsPerPoint, 1e-3);
    return inOrderOnly || withoutText(texts) > 0 ||
        std::any_of(run.glyphs.cbegin() + cluster.glyphFrom, run.glyphs.cbegin() + cluster.glyphTo,
                    [offLine](const Glyph &glyph) {
                        return glyph.prints && std::abs(glyph.yOffset) > offLine;
                    });
}

} // namespace

std::optional<FontTexts::Copies> FontTexts::copiesOf(const Run &run, const Cluster &cluster,
                                                     QList<uint> *subset)
{
    const QByteArray key = clusterKey(run, cluster);
    const auto known = m_clusters.constFind(key);
    if (known != m_clusters.cend())
        return *known;
    // A syllable has a few glyphs; a cluster of hundreds (a letter under a
    // pile of marks) is marked instead: sharing its characters out takes
    // time that grows with the square of its length.
    constexpr int longest = 64;
    QList<CopyText> texts = blankTextsOf(run, cluster);
    bool inOrderOnly = false;
    if (texts.isEmpty() && cluster.glyphTo - cluster.glyphFrom <= longest &&
        cluster.charTo - cluster.charFrom <= 4 * longest)
        texts = copyTextsOf(run, cluster, &inOrderOnly);
    if (lcPdfTextLayer().isDebugEnabled() && withoutText(texts) > 0)
        logStandsForNothing(run, cluster);
    std::optional<Copies> copies;
    if (!texts.isEmpty()) {
        copies.emplace();
        copies->marked = readersStumble(run, cluster, texts, inOrderOnly);
        qsizetype k = 0;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo && copies; ++g) {
            if (!run.glyphs.at(g).prints)
                continue;
            const int code = codeFor(run.glyphs.at(g).id, texts.at(k++), subset);
            if (code < 0)
                copies.reset();
            else
                copies->codes.append(code);
        }
    }
    // A full font may take no more copies, but those it has still serve.
    if (copies || !m_full)
        m_clusters.insert(key, copies);
    return copies;
}

namespace {

// Marks each cluster of a word with a glyph drawn close to where the glyph
// before it starts, on the line: poppler takes such a glyph for the one
// before drawn again and starts a new word at it (a letter after a mark of
// little or no width, a joiner drawn with the space glyph), whatever their
// texts. Within a tenth of the font's size, with room to spare.
void markDrawnOver(const Run &run, const QList<Cluster> &clusters,
                   const QVarLengthArray<bool, 64> &blank, QVarLengthArray<bool, 64> *marked)
{
    const qreal size = run.pixelSize > 0 ? run.pixelSize : 1;
    const auto close = qint64(size * 64 * 0.125);
    const auto level = qint64(size * 64 * 0.2);
    std::optional<std::pair<qint64, qint64>> before; // where the last printed glyph starts
    qint64 pen = 0;
    for (qsizetype i = 0; i < clusters.size(); ++i) {
        const Cluster &cluster = clusters.at(i);
        for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
            const Glyph &glyph = run.glyphs.at(g);
            const std::pair<qint64, qint64> at { pen + glyph.xOffset, glyph.yOffset };
            pen += glyph.advance;
            if (!glyph.prints)
                continue;
            if (!blank[i] && before && std::abs(at.first - before->first) < close &&
                std::abs(at.second - before->second) < level)
                (*marked)[i] = true;
            before = at;
        }
    }
}

} // namespace

// A right-to-left run is drawn in the order and places the engine gives it:
// readers put its words in logical order themselves, and marking them
// reverses them again. What its glyphs stand for is learnt all the same (a
// letter's joining forms, which the font's map does not name); a cluster of
// one glyph that stands for other text elsewhere (glyph 0, drawn for a
// letter no font has) is drawn with a copy, which needs no order.
void FontTexts::planRightToLeft(const Run &run, const QList<Cluster> &clusters, QList<uint> *subset,
                                Plan *plan)
{
    int at = 0;
    for (const Cluster &cluster : clusters) {
        QVarLengthArray<int, 4> printed;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g) {
            if (run.glyphs.at(g).prints)
                printed.append(g);
        }
        const int from = at;
        at += int(printed.size());
        if (explains(run, cluster) || printed.size() != 1)
            continue;
        const Glyph &glyph = run.glyphs.at(printed.first());
        const QString text = textOf(run, cluster.charFrom, cluster.charTo);
        const qreal size = run.pixelSize > 0 ? run.pixelSize : 1;
        if (text.isEmpty() || moved(glyph) || (glyph.id != 0 && text.toUcs4().size() > 1) ||
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
            continue;
        const int code = codeFor(
            glyph.id, { text, int(std::lround(qMax(0, glyph.advance) * 1000.0 / (size * 64))) },
            subset);
        if (code >= 0)
            plan->codes[from] = code;
    }
}

Plan FontTexts::plan(const Run &run, QList<uint> *subset)
{
    Plan plan;
    int printed = 0;
    for (const Glyph &glyph : run.glyphs)
        printed += glyph.prints ? 1 : 0;
    plan.codes.fill(-1, printed);
    const QList<Cluster> clusters = clustersOf(run);
    if (run.rightToLeft) {
        planRightToLeft(run, clusters, subset, &plan);
        return plan;
    }
    if (clusters.isEmpty()) {
        qCDebug(lcPdfTextLayer) << "a run whose clusters do not hold together is marked whole";
        const QString text = textOf(run, 0, int(run.chars.size()));
        if (printed > 0 && !text.isEmpty())
            plan.spans.append({ 0, printed, text });
        return plan;
    }
    // The first printed glyph of each cluster.
    QList<int> firstPrinted(clusters.size() + 1);
    QVarLengthArray<bool, 64> uncopied(clusters.size());
    QVarLengthArray<bool, 64> blank(clusters.size()); // spaces between words
    int at = 0;
    for (qsizetype i = 0; i < clusters.size(); ++i) {
        const Cluster &cluster = clusters.at(i);
        firstPrinted[i] = at;
        uncopied[i] = false;
        blank[i] = isSpace(run, cluster);
        const int from = at;
        for (int g = cluster.glyphFrom; g < cluster.glyphTo; ++g)
            at += run.glyphs.at(g).prints ? 1 : 0;
        if (explains(run, cluster))
            continue;
        const std::optional<Copies> copies = copiesOf(run, cluster, subset);
        if (!copies) {
            uncopied[i] = true;
            continue;
        }
        for (qsizetype k = 0; k < copies->codes.size(); ++k)
            plan.codes[from + k] = copies->codes.at(k);
        uncopied[i] = copies->marked;
    }
    firstPrinted[clusters.size()] = at;
    markDrawnOver(run, clusters, blank, &uncopied);
    // Each word with a cluster that could not be copied, or whose copies
    // readers stumble over, is marked whole, its own word only.
    for (qsizetype i = 0; i < clusters.size();) {
        if (blank[i]) {
            ++i;
            continue;
        }
        qsizetype j = i;
        bool marked = false;
        for (; j < clusters.size() && !blank[j]; ++j)
            marked = marked || uncopied[j];
        const QString text = marked && firstPrinted[i] < firstPrinted[j]
            ? textOf(run, clusters.at(i).charFrom, clusters.at(j - 1).charTo)
            : QString();
        if (!text.isEmpty())
            plan.spans.append({ firstPrinted[i], firstPrinted[j], text });
        i = j;
    }
    return plan;
}

QStringList FontTexts::glyphTexts(const QList<uint> &subset,
                                  const std::function<QString(quint32)> &fallback) const
{
    QStringList texts;
    texts.reserve(subset.size());
    for (qsizetype code = 0; code < subset.size(); ++code) {
        const auto copy = m_copyTexts.constFind(int(code));
        if (copy != m_copyTexts.cend()) {
            texts.append(copy->text);
            continue;
        }
        const uint glyph = subset.at(code);
        const auto learnt = m_learnt.constFind(glyph);
        if (learnt != m_learnt.cend())
            texts.append(*learnt);
        else if (glyph == 0 || !fallback)
            texts.append(QString());
        else
            texts.append(fallback(glyph));
    }
    return texts;
}

QList<quint32> FontTexts::unknownGlyphs(const QList<uint> &subset) const
{
    QList<quint32> unknown;
    for (qsizetype code = 0; code < subset.size(); ++code) {
        const uint glyph = subset.at(code);
        if (glyph != 0 && !m_copyTexts.contains(int(code)) && !m_learnt.contains(glyph))
            unknown.append(glyph);
    }
    return unknown;
}

QHash<int, int> FontTexts::widths() const
{
    QHash<int, int> widths;
    for (auto it = m_copyTexts.cbegin(); it != m_copyTexts.cend(); ++it) {
        if (it->width >= 0)
            widths.insert(it.key(), it->width);
    }
    return widths;
}

std::optional<QList<qsizetype>> glyphLines(QByteArrayView drawn, int printed)
{
    QList<qsizetype> lines;
    qsizetype at = drawn.indexOf("BT\n");
    if (at < 0 || (at > 0 && drawn.at(at - 1) != '\n'))
        return std::nullopt;
    at = drawn.indexOf('\n', at + 3) + 1; // past the font and matrix
    if (at <= 0)
        return std::nullopt;
    lines.reserve(printed + 1);
    const char *const bytes = drawn.data();
    for (;;) {
        lines.append(at);
        const auto *newline =
            static_cast<const char *>(std::memchr(bytes + at, '\n', size_t(drawn.size() - at)));
        if (!newline)
            return std::nullopt;
        const qsizetype end = newline - bytes;
        if (end - at < 3 || std::memcmp(bytes + end - 3, " Tj", 3) != 0)
            break;
        // "<code> Tj": four hex digits, as the engine writes a glyph's number.
        if (end - at < 9 || bytes[end - 9] != '<' || bytes[end - 4] != '>')
            return std::nullopt;
        at = end + 1;
    }
    if (lines.size() != printed + 1)
        return std::nullopt;
    return lines;
}

QByteArray rewritten(QByteArrayView drawn, const QList<qsizetype> &lines, const Plan &plan)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(drawn.size() + plan.spans.size() * 64);
    qsizetype copied = 0;
    qsizetype span = 0;
    const auto copyTo = [&](qsizetype to) {
        out.append(drawn.sliced(copied, to - copied));
        copied = to;
    };
    for (qsizetype g = 0; g < plan.codes.size(); ++g) {
        if (span < plan.spans.size() && plan.spans.at(span).from == g) {
            copyTo(lines.at(g));
            out.append("/Span<</ActualText");
            appendTextString(&out, plan.spans.at(span).text);
            out.append(">>BDC\n");
        }
        const int code = plan.codes.at(g);
        if (code >= 0) {
            const qsizetype digits = lines.at(g + 1) - 9; // "XXXX> Tj\n"
            copyTo(digits);
            const char number[4] = { hex[(code >> 12) & 0xF], hex[(code >> 8) & 0xF],
                                     hex[(code >> 4) & 0xF], hex[code & 0xF] };
            out.append(number, 4);
            copied += 4;
        }
        if (span < plan.spans.size() && plan.spans.at(span).to == g + 1) {
            copyTo(lines.at(g + 1));
            out.append("EMC\n");
            ++span;
        }
    }
    copyTo(drawn.size());
    return out;
}

void appendHexString(QByteArray *out, QStringView text)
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

void appendTextString(QByteArray *out, QStringView text)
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

QByteArray toUnicodeMap(const QStringList &glyphTexts)
{
    // Every glyph has an entry: one that stands for nothing maps to an empty
    // text, which readers pass over, where a glyph without an entry is an
    // unknown character to some of them.
    const qsizetype count = qMin<qsizetype>(glyphTexts.size(), 0x10000);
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
    for (qsizetype from = 0; from < count; from += 100) {
        const qsizetype section = qMin<qsizetype>(100, count - from);
        map.append(QByteArray::number(section)).append(" beginbfchar\n");
        for (qsizetype glyph = from; glyph < from + section; ++glyph) {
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
    return map;
}

namespace {

quint32 tableSum(QByteArrayView bytes)
{
    quint32 sum = 0;
    qsizetype at = 0;
    for (; at + 4 <= bytes.size(); at += 4)
        sum += qFromBigEndian<quint32>(bytes.data() + at);
    for (int shift = 24; at < bytes.size(); ++at, shift -= 8)
        sum += quint32(quint8(bytes.at(at))) << shift;
    return sum;
}

// Where a table of a TrueType font starts and how long it is, and where its
// entry in the font's directory is; none when the font has no such table
// inside it.
struct Table
{
    qsizetype entry = 0;
    qsizetype offset = 0;
    qsizetype length = 0;
};

std::optional<Table> tableOf(QByteArrayView font, const char tag[5])
{
    if (font.size() < 12)
        return std::nullopt;
    const int tables = qFromBigEndian<quint16>(font.data() + 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 > font.size())
            return std::nullopt;
        if (font.sliced(entry, 4) != QByteArrayView(tag, 4))
            continue;
        const qsizetype offset = qFromBigEndian<quint32>(font.data() + entry + 8);
        const qsizetype length = qFromBigEndian<quint32>(font.data() + entry + 12);
        if (offset < 0 || length < 0 || offset > font.size() || length > font.size() - offset)
            return std::nullopt;
        return Table { entry, offset, length };
    }
    return std::nullopt;
}

} // namespace

FontTables::FontTables(QByteArray head, QByteArray hhea, QByteArray hmtx, QByteArray cmap)
    : m_hmtx(std::move(hmtx))
    , m_cmap(std::move(cmap))
{
    if (head.size() >= 54 && hhea.size() >= 36) {
        m_unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
        m_metrics =
            qMin<int>(qFromBigEndian<quint16>(hhea.constData() + 34), int(m_hmtx.size() / 4));
    }
}

std::optional<qint32> FontTables::advance(quint32 glyph, qreal pixelSize) const
{
    if (m_unitsPerEm <= 0 || m_metrics <= 0)
        return std::nullopt;
    // Glyphs past the last entry share its advance.
    const qsizetype entry = qMin<qsizetype>(glyph, m_metrics - 1);
    const quint16 units = qFromBigEndian<quint16>(m_hmtx.constData() + 4 * entry);
    return qint32(std::lround(units * pixelSize * 64 / m_unitsPerEm));
}

namespace {

// The offset of the font map's subtable of the basic plane in format 4
// (Windows Unicode, else Unicode), or -1.
qsizetype basicPlaneMap(QByteArrayView cmap)
{
    if (cmap.size() < 4)
        return -1;
    const int tables = qFromBigEndian<quint16>(cmap.data() + 2);
    qsizetype found = -1;
    for (int i = 0; i < tables && 4 + 8 * qsizetype(i) + 8 <= cmap.size(); ++i) {
        const char *record = cmap.data() + 4 + 8 * i;
        const int platform = qFromBigEndian<quint16>(record);
        const int encoding = qFromBigEndian<quint16>(record + 2);
        const qsizetype at = qFromBigEndian<quint32>(record + 4);
        if (at < 0 || at + 14 > cmap.size() || qFromBigEndian<quint16>(cmap.data() + at) != 4)
            continue;
        if (platform == 3 && encoding == 1)
            return at;
        if (platform == 0 && found < 0)
            found = at;
    }
    return found;
}

} // namespace

std::optional<QHash<quint32, char32_t>>
FontTables::firstCharacters(const QList<quint32> &glyphs) const
{
    const QByteArrayView cmap(m_cmap);
    const qsizetype at = basicPlaneMap(cmap);
    if (at < 0)
        return std::nullopt;
    const qsizetype length =
        qMin<qsizetype>(qFromBigEndian<quint16>(cmap.data() + at + 2), cmap.size() - at);
    const QByteArrayView table = cmap.sliced(at, length);
    const int segments = qFromBigEndian<quint16>(table.data() + 6) / 2;
    const qsizetype ends = 14;
    const qsizetype starts = ends + 2 * qsizetype(segments) + 2;
    const qsizetype deltas = starts + 2 * qsizetype(segments);
    const qsizetype offsets = deltas + 2 * qsizetype(segments);
    if (offsets + 2 * qsizetype(segments) > table.size())
        return std::nullopt;
    const auto word = [&table](qsizetype offset) -> int {
        return offset + 2 <= table.size() ? qFromBigEndian<quint16>(table.data() + offset) : 0;
    };
    QHash<quint32, char32_t> wanted;
    for (const quint32 glyph : glyphs)
        wanted.insert(glyph, 0);
    QHash<quint32, char32_t> first;
    for (int i = 0; i < segments && first.size() < wanted.size(); ++i) {
        const int end = word(ends + 2 * i);
        const int rangeOffset = word(offsets + 2 * i);
        for (int u = word(starts + 2 * i); u <= end && u < 0xFFFF; ++u) {
            if (u < 0x20 || (u >= 0x7F && u < 0xA0) || (u >= 0xD800 && u < 0xE000) ||
                isZeroWidth(char32_t(u)))
                continue;
            int glyph = 0;
            if (rangeOffset == 0) {
                glyph = (u + word(deltas + 2 * i)) & 0xFFFF;
            } else {
                glyph = word(offsets + 2 * i + rangeOffset + 2 * (u - word(starts + 2 * i)));
                if (glyph != 0)
                    glyph = (glyph + word(deltas + 2 * i)) & 0xFFFF;
            }
            if (glyph != 0 && wanted.contains(quint32(glyph)) && !first.contains(quint32(glyph)))
                first.insert(quint32(glyph), char32_t(u));
        }
    }
    return first;
}

QByteArray withAdvances(QByteArray font, const QHash<int, int> &widths)
{
    const auto head = tableOf(font, "head");
    const auto hhea = tableOf(font, "hhea");
    const auto hmtx = tableOf(font, "hmtx");
    if (!head || !hhea || !hmtx || head->length < 54 || hhea->length < 36)
        return {};
    uchar *data = reinterpret_cast<uchar *>(font.data());
    const int unitsPerEm = qFromBigEndian<quint16>(data + head->offset + 18);
    const int metrics = qFromBigEndian<quint16>(data + hhea->offset + 34);
    if (unitsPerEm <= 0 || qsizetype(metrics) * 4 > hmtx->length)
        return {};
    quint16 widest = qFromBigEndian<quint16>(data + hhea->offset + 10);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.key() < 0 || it.key() >= metrics || it.value() < 0)
            continue;
        const auto advance =
            quint16(qMin<qint64>(0xFFFF, std::lround(it.value() * unitsPerEm / 1000.0)));
        qToBigEndian(advance, data + hmtx->offset + 4 * qsizetype(it.key()));
        widest = qMax(widest, advance);
    }
    qToBigEndian(widest, data + hhea->offset + 10);
    for (const Table &table : { *hhea, *hmtx })
        qToBigEndian(tableSum(QByteArrayView(font).sliced(table.offset, table.length)),
                     data + table.entry + 4);
    qToBigEndian(quint32(0), data + head->offset + 8);
    qToBigEndian(quint32(0xB1B0AFBA - tableSum(font)), data + head->offset + 8);
    return font;
}

namespace {

// A small reader of the objects the engine writes at the file's end.
class TailReader
{
public:
    // The tail and where its objects start in it, by number.
    TailReader(QByteArrayView tail, const QHash<int, qsizetype> &places)
        : m_tail(tail)
        , m_places(places)
    {
    }

    // The bytes from "N 0 obj\n" to past "endobj\n" of the object, and where
    // they start; none when it is not in the tail.
    std::optional<std::pair<qsizetype, QByteArrayView>> object(int number) const
    {
        const qsizetype at = m_places.value(number, -1);
        const QByteArray head = QByteArray::number(number) + " 0 obj\n";
        if (at < 0 || !m_tail.sliced(at).startsWith(head))
            return std::nullopt;
        const qsizetype end = m_tail.indexOf("endobj\n", at);
        if (end < 0)
            return std::nullopt;
        return std::make_pair(at, m_tail.sliced(at, end + 7 - at));
    }

    // The number that follows the key in the bytes ("/Key 12"), or -1.
    static qint64 numberAfter(QByteArrayView bytes, QByteArrayView key)
    {
        qsizetype at = bytes.indexOf(key);
        if (at < 0)
            return -1;
        at += key.size();
        while (at < bytes.size() &&
               (bytes.at(at) == ' ' || bytes.at(at) == '\n' || bytes.at(at) == '[' ||
                bytes.at(at) == '\r'))
            ++at;
        qsizetype end = at;
        while (end < bytes.size() && bytes.at(end) >= '0' && bytes.at(end) <= '9')
            ++end;
        bool ok = false;
        const qint64 value = bytes.sliced(at, end - at).toLongLong(&ok);
        return ok ? value : -1;
    }

    // The dictionary and the data of a stream object; none when it is not
    // in the tail or its length does not hold.
    std::optional<std::pair<QByteArrayView, QByteArrayView>> stream(int number) const
    {
        const auto start = object(number);
        if (!start)
            return std::nullopt;
        const qsizetype open = start->first + start->second.indexOf('\n') + 1;
        const qsizetype data = m_tail.indexOf(">>\nstream\n", open);
        if (data < 0)
            return std::nullopt;
        const QByteArrayView dictionary = m_tail.sliced(open, data + 2 - open);
        qint64 length = numberAfter(dictionary, "/Length ");
        const qsizetype key = dictionary.indexOf("/Length ");
        const qsizetype lineEnd = dictionary.indexOf('\n', key);
        if (key >= 0 && dictionary.sliced(key, lineEnd - key).trimmed().endsWith(" 0 R")) {
            const auto indirect = length > 0 ? object(int(length)) : std::nullopt;
            length = indirect ? numberAfter(indirect->second, " obj") : -1;
        }
        const qsizetype from = data + 10;
        if (length < 0 || length > m_tail.size() - from)
            return std::nullopt;
        return std::make_pair(dictionary, m_tail.sliced(from, length));
    }

private:
    QByteArrayView m_tail;
    QHash<int, qsizetype> m_places;
};

// The items of a widths array: a number, or a run of numbers in brackets
// (marked by a first item of -1); none when the array cannot be read.
std::optional<QList<QList<int>>> widthItems(QByteArrayView array)
{
    QList<QList<int>> items;
    std::optional<QList<int>> run;
    for (qsizetype at = 0; at < array.size();) {
        const char c = array.at(at);
        if (c == '[' || c == ']') {
            if (run.has_value() == (c == '['))
                return std::nullopt;
            if (c == ']')
                items.append(QList<int> { -1 } + *run);
            run = c == '[' ? std::make_optional(QList<int>()) : std::nullopt;
            ++at;
            continue;
        }
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) {
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        while (end < array.size() &&
               ((array.at(end) >= '0' && array.at(end) <= '9') || array.at(end) == '.'))
            ++end;
        bool ok = false;
        const int value = int(std::lround(array.sliced(at, end - at).toDouble(&ok)));
        if (!ok)
            return std::nullopt;
        if (run)
            run->append(value);
        else
            items.append(QList<int> { value });
        at = end;
    }
    return items;
}

// The widths as the engine wrote them ("/W [first [w w …] first last w …]"),
// by glyph number, -1 where none is given; false when they cannot be read.
bool readWidths(QByteArrayView array, QList<int> *widths)
{
    const std::optional<QList<QList<int>>> items = widthItems(array);
    if (!items)
        return false;
    const auto set = [widths](qint64 code, int width) {
        if (code < 0 || code > 0xFFFF)
            return;
        if (code >= widths->size())
            widths->resize(code + 1, -1);
        (*widths)[code] = width;
    };
    const auto number = [&items](qsizetype i) {
        return i < items->size() && items->at(i).size() == 1;
    };
    for (qsizetype i = 0; i < items->size();) {
        if (!number(i) || i + 1 >= items->size())
            return false;
        const int first = items->at(i).first();
        const QList<int> &second = items->at(i + 1);
        if (second.size() > 1 && second.first() == -1) {
            for (qsizetype k = 1; k < second.size(); ++k)
                set(first + k - 1, second.at(k));
            i += 2;
        } else if (number(i + 1) && number(i + 2)) {
            for (qint64 code = first; code <= second.first() && code <= 0xFFFF; ++code)
                set(code, items->at(i + 2).first());
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The descendant font's dictionary with the widths given instead; empty when
// its widths cannot be read.
QByteArray withWidths(QByteArrayView dictionary, const QHash<int, int> &given)
{
    const qsizetype key = dictionary.indexOf("/W ");
    QList<int> widths;
    qsizetype from = dictionary.lastIndexOf(">>");
    qsizetype to = from;
    if (key >= 0) {
        const qsizetype open = dictionary.indexOf('[', key);
        qsizetype close = open;
        for (int depth = 0; close >= 0 && close < dictionary.size(); ++close) {
            depth += dictionary.at(close) == '[' ? 1 : dictionary.at(close) == ']' ? -1 : 0;
            if (depth == 0)
                break;
        }
        if (open < 0 || close >= dictionary.size() ||
            !readWidths(dictionary.sliced(open + 1, close - open - 1), &widths))
            return {};
        from = key;
        to = close + 1;
    }
    if (from < 0)
        return {};
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        if (it.key() >= widths.size())
            widths.resize(it.key() + 1, -1);
        widths[it.key()] = it.value();
    }
    const qint64 standard = TailReader::numberAfter(dictionary, "/DW ");
    QByteArray array("/W [0 [");
    for (qsizetype code = 0; code < widths.size(); ++code) {
        if (code > 0)
            array.append(code % 16 == 0 ? '\n' : ' ');
        array.append(QByteArray::number(widths.at(code) >= 0 ? widths.at(code)
                                            : standard >= 0  ? int(standard)
                                                             : 1000));
    }
    array.append("]]\n");
    return dictionary.first(from).toByteArray() + array + dictionary.sliced(to).toByteArray();
}

// A new version of the font's file (the stream its descriptor names) whose
// copies have the advances the widths give; none when the file is not as
// expected.
std::optional<std::pair<int, QByteArray>> fontFileObject(const TailReader &reader,
                                                         QByteArrayView cidDictionary,
                                                         const QHash<int, int> &widths)
{
    const qint64 descriptor = TailReader::numberAfter(cidDictionary, "/FontDescriptor ");
    const auto descriptorObject = descriptor > 0 ? reader.object(int(descriptor)) : std::nullopt;
    const qint64 number =
        descriptorObject ? TailReader::numberAfter(descriptorObject->second, "/FontFile2 ") : -1;
    const auto stream = number > 0 ? reader.stream(int(number)) : std::nullopt;
    if (!stream)
        return std::nullopt;
    const auto [dictionary, data] = *stream;
    const bool compressed = dictionary.contains("/Filter /FlateDecode");
    if (!compressed && dictionary.contains("/Filter"))
        return std::nullopt;
    QByteArray font;
    if (compressed) {
        // Qt's own inflater takes the size it expects first.
        const qint64 expected = TailReader::numberAfter(dictionary, "/Length1 ");
        QByteArray zlib(4, '\0');
        qToBigEndian(quint32(qBound(qint64(0), expected, qint64(0x7FFFFFFF))), zlib.data());
        font = qUncompress(zlib + data.toByteArray());
    } else {
        font = data.toByteArray();
    }
    font = withAdvances(font, widths);
    if (font.isEmpty())
        return std::nullopt;
    const QByteArray written = compressed ? qCompress(font).sliced(4) : font;
    return std::make_pair(int(number),
                          "<<\n/Length1 " + QByteArray::number(font.size()) + "\n/Length " +
                              QByteArray::number(written.size()) +
                              (compressed ? "\n/Filter /FlateDecode" : "") + "\n>>\nstream\n" +
                              written + "\nendstream\n");
}

} // namespace

namespace {

// The cross-reference table at a file's end, as the engine writes it: one
// section, "xref", its first object's number and count, an entry of twenty
// bytes an object, then the trailer.
struct Xref
{
    qsizetype at = 0; // where "xref" starts in the tail
    qsizetype entries = 0; // where its first entry starts
    qsizetype trailer = 0; // where "trailer" starts
    int first = 0;
    QList<qint64> offsets; // by entry; -1 for a free one
};

std::optional<Xref> xrefOf(QByteArrayView tail)
{
    Xref xref;
    xref.at = tail.lastIndexOf("\nxref\n") + 1;
    if (xref.at <= 0)
        return std::nullopt;
    const qsizetype header = tail.indexOf('\n', xref.at + 5);
    const QList<QByteArray> section =
        tail.sliced(xref.at + 5, qMax<qsizetype>(0, header - xref.at - 5)).toByteArray().split(' ');
    bool firstOk = false;
    bool countOk = false;
    xref.first = section.value(0).toInt(&firstOk);
    const int count = section.value(1).toInt(&countOk);
    xref.entries = header + 1;
    xref.trailer = xref.entries + 20 * qsizetype(count);
    if (header < 0 || !firstOk || !countOk || count < 0 || xref.trailer > tail.size() ||
        !tail.sliced(xref.trailer).startsWith("trailer\n"))
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView entry = tail.sliced(xref.entries + 20 * qsizetype(i), 20);
        bool ok = false;
        const qint64 offset = entry.first(10).toLongLong(&ok);
        if (!ok || entry.at(10) != ' ' || entry.at(16) != ' ' ||
            (entry.at(17) != 'n' && entry.at(17) != 'f'))
            return std::nullopt;
        xref.offsets.append(entry.at(17) == 'n' ? offset : -1);
    }
    return xref;
}

// New versions of the fonts' character maps, widths and files, by object
// number; none, with the reason, when the fonts' objects are not as
// expected.
std::optional<QHash<int, QByteArray>> fontObjects(const TailReader &reader,
                                                  const QList<FontText> &fonts, const char **why)
{
    QHash<int, QByteArray> objects;
    for (const FontText &font : fonts) {
        const auto type0 = reader.object(font.object);
        *why = "a font's object is not at the end of the file";
        if (!type0)
            return std::nullopt;
        const qint64 toUnicode = TailReader::numberAfter(type0->second, "/ToUnicode ");
        const qint64 descendant = TailReader::numberAfter(type0->second, "/DescendantFonts ");
        *why = "a font without its character map or descendant";
        if (toUnicode <= 0 || descendant <= 0)
            return std::nullopt;
        const QByteArray map = toUnicodeMap(font.glyphTexts);
        objects.insert(int(toUnicode),
                       "<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map +
                           "\nendstream\n");
        if (font.widths.isEmpty())
            continue;
        const auto cid = reader.object(int(descendant));
        *why = "a font's descendant is not at the end of the file";
        if (!cid)
            return std::nullopt;
        const QByteArrayView body = cid->second.sliced(cid->second.indexOf('\n') + 1);
        const QByteArray dictionary = withWidths(body.first(body.size() - 7), font.widths);
        *why = "a font's widths cannot be read";
        if (dictionary.isEmpty())
            return std::nullopt;
        objects.insert(int(descendant), dictionary);
        // Some readers take a glyph's advance from the font itself.
        const auto file = fontFileObject(reader, body, font.widths);
        *why = "a font's file cannot be read";
        if (!file)
            return std::nullopt;
        objects.insert(file->first, file->second);
    }
    return objects;
}

} // namespace

QByteArray tailWithFontTexts(QByteArrayView tail, qint64 tailStart, const QList<FontText> &fonts,
                             QString *error)
{
    const auto fail = [error](const char *why) {
        if (error)
            *error = QString::fromLatin1(why);
        return QByteArray();
    };
    const std::optional<Xref> xref = xrefOf(tail);
    const qsizetype startxref = tail.lastIndexOf("\nstartxref\n");
    if (!xref || startxref < xref->trailer)
        return fail("no cross-reference table and trailer at the end of the file");
    // The objects of the tail by where they start.
    QList<std::pair<qsizetype, int>> placed;
    QHash<int, qsizetype> places;
    for (qsizetype i = 0; i < xref->offsets.size(); ++i) {
        const qint64 at = xref->offsets.at(i) - tailStart;
        if (xref->offsets.at(i) >= 0 && at >= 0 && at < xref->at) {
            placed.append({ qsizetype(at), xref->first + int(i) });
            places.insert(xref->first + int(i), qsizetype(at));
        }
    }
    std::sort(placed.begin(), placed.end());
    const char *why = nullptr;
    const auto objects = fontObjects(TailReader(tail, places), fonts, &why);
    if (!objects)
        return fail(why);
    for (auto it = objects->cbegin(); it != objects->cend(); ++it) {
        if (!places.contains(it.key()))
            return fail("a font's part is not at the end of the file");
    }
    // Each object copied, or its new version put where it stood; the table
    // then places them anew.
    QByteArray out;
    out.reserve(tail.size() + tail.size() / 4);
    QByteArray table = tail.sliced(xref->at, xref->trailer - xref->at).toByteArray();
    out.append(tail.first(placed.isEmpty() ? xref->at : placed.first().first));
    for (qsizetype k = 0; k < placed.size(); ++k) {
        const auto [at, number] = placed.at(k);
        const qsizetype end = k + 1 < placed.size() ? placed.at(k + 1).first : xref->at;
        const QByteArray place = QByteArray::number(tailStart + out.size()).rightJustified(10, '0');
        table.replace(xref->entries - xref->at + 20 * (number - xref->first), 10, place);
        const auto replaced = objects->constFind(number);
        if (replaced == objects->cend()) {
            out.append(tail.sliced(at, end - at));
            continue;
        }
        out.append(QByteArray::number(number) + " 0 obj\n" + *replaced);
        if (!out.endsWith('\n'))
            out.append('\n');
        out.append("endobj\n");
    }
    const qint64 tableAt = tailStart + out.size();
    out.append(table);
    out.append(tail.sliced(xref->trailer, startxref + 1 - xref->trailer));
    out.append("startxref\n" + QByteArray::number(tableAt) + "\n%%EOF\n");
    return out;
}

} // namespace PdfGlyphText
