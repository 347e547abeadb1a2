#ifndef ZUVO_EDITOR_DOCUMENT_PDFGLYPHTEXT_H
#define ZUVO_EDITOR_DOCUMENT_PDFGLYPHTEXT_H

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcPdfTextLayer)

// What the glyphs of an exported PDF stand for: the decisions of the text
// layer, over plain values, without the PDF engine that draws the pages.
//
// The policy, one decision per cluster (the characters a shaped syllable
// stands for and the glyphs drawn for them):
// - A cluster whose glyphs, each with the text it stands for wherever it is
//   drawn, give its characters in drawing order, on the line and at their
//   own advances, is drawn as it is: the font's character map says it.
// - Any other cluster (a vowel sign drawn before its consonant, a glyph
//   standing for different texts in different places, a glyph moved off the
//   line or drawn at an adjusted advance, a character without a glyph) is
//   drawn with copies of its glyphs added to the embedded font. A copy looks
//   the same as its glyph; its entries in the character map and widths, and
//   its advance in the font itself (which MuPDF goes by), give the cluster's
//   characters in drawing order, each glyph at least one where there are
//   enough, so that no glyph is an unknown character and no gap opens in
//   the word. Copies serve every reader, cost a glyph's outline once a
//   file, and leave the pages unchanged.
// - A cluster that cannot be copied (the font is full: a font's glyph count
//   is a 16-bit field, and a subset filled to it breaks every glyph of the
//   font; or it has hundreds of glyphs) marks only its own word with its
//   text (/ActualText). So does one whose copies poppler would stumble over
//   (a glyph raised or lowered by half a point, drawn over the one before
//   or behind it, or standing for nothing): readers that take marked text
//   get the word whole, the others (MuPDF, pdfminer) the copies' texts.
// - Zero-width characters drawn with the space glyph (joiners, U+FEFF)
//   never give that glyph their text: it stays a space.
// - Right-to-left runs are drawn as the engine draws them: readers put such
//   text in logical order themselves, and marking it reverses it again.
//   Their glyphs' texts are learnt, and a glyph of a cluster of its own that
//   stands for other text elsewhere is copied.
namespace PdfGlyphText {

// Lengths in 64ths of a pixel, as the shaper gives them.
struct Glyph
{
    quint32 id = 0;
    qint32 advance = 0; // as drawn
    qint32 ownAdvance = 0; // the font's own, before any adjustment
    qint32 xOffset = 0;
    qint32 yOffset = 0;
    bool prints = true;
};

// A run of text in one font as the shaper drew it.
struct Run
{
    QString chars;
    QList<int> logClusters; // by character: the first glyph of its cluster
    QList<Glyph> glyphs;
    qreal pixelSize = 0;
    qreal pixelsPerPoint = 1; // the device's resolution over 72
    bool rightToLeft = false;
    // The font's own glyph for a character; 0 where it has none.
    std::function<quint32(char32_t)> glyphFor;
};

// Characters [charFrom, charTo) shaped as glyphs [glyphFrom, glyphTo).
struct Cluster
{
    int charFrom = 0;
    int charTo = 0;
    int glyphFrom = 0;
    int glyphTo = 0;
};

// The clusters of a run; none when its character-to-glyph map does not hold
// together. A cluster without a glyph to print joins the one before it.
QList<Cluster> clustersOf(const Run &run);

// Whether the character stands for no text a reader should see as a gap or
// a letter of its own: joiners, U+FEFF and the like.
bool isZeroWidth(char32_t u);

// What a copy of a glyph stands for, and the width readers give it in
// thousandths of the font's size (-1: the glyph's own).
struct CopyText
{
    QString text;
    int width = -1;
    bool operator==(const CopyText &other) const
    {
        return width == other.width && text == other.text;
    }
};
size_t qHash(const CopyText &copy, size_t seed = 0);

// The texts of the printed glyphs of a cluster drawn with copies, in drawing
// order; none when no glyph on the line can carry them.
// `inOrderOnly`: the texts hold together only for readers that take the
// glyphs in the order they are drawn, and the word is to be marked for the
// others.
QList<CopyText> copyTextsOf(const Run &run, const Cluster &cluster, bool *inOrderOnly = nullptr);

// How a run is to be drawn.
struct Plan
{
    // By printed glyph, in order: the number to draw it with in the embedded
    // font, -1 for its own.
    QList<int> codes;
    // Printed glyphs [from, to) drawn as marked content with this text.
    struct Span
    {
        int from = 0;
        int to = 0;
        QString text;
    };
    QList<Span> spans;

    bool changes() const { return !spans.isEmpty() || codes.count(-1) != codes.size(); }
};

// What one embedded font's glyphs stand for, learnt from the runs drawn in
// it, and the copies added to it.
class FontTexts
{
public:
    // A font whose subset holds at most `glyphLimit` glyphs.
    explicit FontTexts(int glyphLimit = 0xF000);

    // The plan of the run; the copies it needs are appended to `subset`,
    // the glyph numbers of the embedded font.
    Plan plan(const Run &run, QList<uint> *subset);

    // What each glyph of the embedded font stands for, by its number in it:
    // a copy's text, else the text learnt, else `fallback`'s (the font's own
    // map).
    QStringList glyphTexts(const QList<uint> &subset,
                           const std::function<QString(quint32)> &fallback) const;
    // The glyphs of the subset (glyph 0 aside) whose texts are neither
    // copies' nor learnt: those the font's own map is to give.
    QList<quint32> unknownGlyphs(const QList<uint> &subset) const;
    // The widths readers are to give the copies, where not their glyphs'.
    QHash<int, int> widths() const;

    int copies() const { return int(m_copyTexts.size()); }
    bool full() const { return m_full; }

private:
    // The numbers a cluster's glyphs are drawn with, and whether its word
    // is to be marked besides.
    struct Copies
    {
        QList<int> codes;
        bool marked = false;
    };

    bool explains(const Run &run, const Cluster &cluster);
    std::optional<Copies> copiesOf(const Run &run, const Cluster &cluster, QList<uint> *subset);
    int codeFor(quint32 glyph, const CopyText &text, QList<uint> *subset);
    void planRightToLeft(const Run &run, const QList<Cluster> &clusters, QList<uint> *subset,
                         Plan *plan);

    int m_limit;
    bool m_full = false;
    QHash<quint32, QString> m_learnt;
    QHash<std::pair<quint32, CopyText>, int> m_codes;
    QHash<int, CopyText> m_copyTexts;
    QHash<QByteArray, std::optional<Copies>> m_clusters;
};

// The start of the line of each printed glyph of a text object the engine
// has just written ("… Td <code> Tj", one line a glyph), and the end of the
// last; none when the bytes are not so.
std::optional<QList<qsizetype>> glyphLines(QByteArrayView drawn, int printed);

// The drawn bytes with the plan's numbers and marks.
QByteArray rewritten(QByteArrayView drawn, const QList<qsizetype> &lines, const Plan &plan);

// The text in UTF-16BE: a PDF hex string, or a literal text string after
// its byte order mark.
void appendHexString(QByteArray *out, QStringView text);
void appendTextString(QByteArray *out, QStringView text);

// A font's character map (ToUnicode) from its glyphs' texts.
QByteArray toUnicodeMap(const QStringList &glyphTexts);

// What a TrueType font's own tables say of its glyphs: their advances (its
// horizontal metrics) and the characters its map names them by.
class FontTables
{
public:
    // The tables as the font holds them: 'head', 'hhea', 'hmtx', 'cmap'.
    // Any of them may be missing or not as expected; what it gives is then
    // not known.
    FontTables(QByteArray head, QByteArray hhea, QByteArray hmtx, QByteArray cmap);

    // The glyph's own advance at the size, in 64ths of a pixel; none when
    // the font's metrics do not say.
    std::optional<qint32> advance(quint32 glyph, qreal pixelSize) const;

    // For each of the glyphs its map names, the first character (the
    // lowest of the basic plane, surrogates and zero-width characters
    // aside) that it maps to the glyph; none when the font has no map of the
    // basic plane that can be read.
    std::optional<QHash<quint32, char32_t>> firstCharacters(const QList<quint32> &glyphs) const;

private:
    QByteArray m_hmtx;
    QByteArray m_cmap;
    int m_unitsPerEm = 0;
    int m_metrics = 0; // entries of the metrics with an advance of their own
};

// The TrueType font with the advances of the glyphs given, in thousandths of
// its size, by glyph number: readers that go by a font's own metrics rather
// than the file's widths then take a copy's width as the file gives it.
// Empty when the font's tables cannot be read.
QByteArray withAdvances(QByteArray font, const QHash<int, int> &widths);

// What one embedded font's glyphs stand for.
struct FontText
{
    int object = 0; // the number of the font's object in the file
    QStringList glyphTexts;
    QHash<int, int> widths;
};

// The end of a PDF file from its objects of fonts on (`tail`, which starts
// at byte `tailStart` of the file) with new versions of the fonts' character
// maps, widths and files, each where the old one stood, and the
// cross-reference table that places them. Empty, with the reason, when the
// end is not as expected.
QByteArray tailWithFontTexts(QByteArrayView tail, qint64 tailStart, const QList<FontText> &fonts,
                             QString *error);

} // namespace PdfGlyphText

#endif
