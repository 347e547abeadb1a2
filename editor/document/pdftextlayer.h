#ifndef ZUVO_EDITOR_DOCUMENT_PDFTEXTLAYER_H
#define ZUVO_EDITOR_DOCUMENT_PDFTEXTLAYER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPagedPaintDevice>
#include <QStringList>

class QIODevice;

// The text layer of the PDFs the program writes.
//
// The toolkit's PDF engine maps each glyph back to at most one character,
// through the font's own character map, so the glyphs of a shaped Indic
// syllable that no character maps to (a conjunct, a vowel sign's form, a
// ligature of a consonant and its sign) map to nothing, and text searched,
// copied or read aloud from the file loses them. The pages are drawn here by
// that same engine, which sees the characters and glyphs of each cluster it
// draws and learns from them what each glyph stands for: a glyph that stands
// for the same characters wherever it is drawn gets them in the font's
// character map of the file (its ToUnicode map); a cluster that the glyphs'
// texts in drawing order cannot give (parts drawn before the consonant they
// follow, a glyph standing for different texts in different places) is drawn
// with copies of its glyphs added to the embedded font, whose entries in the
// character map and widths give its characters in drawing order. What no
// copies can carry is drawn as marked content that carries its text
// (/ActualText), which readers take in place of the glyphs' texts. The pages
// look as the engine draws them.
namespace PdfTextLayer {

class Engine;

// What each glyph of a font embedded in the file stands for.
struct FontText
{
    int object = 0; // the number of the font's object in the file
    QStringList glyphTexts; // by the glyph's number in the embedded font
    // Widths readers are to give glyphs, in thousandths of the font's size,
    // where they are not the glyphs' own.
    QHash<int, int> widths;
};

// A PDF device like QPdfWriter, drawing with the toolkit's PDF engine, that
// draws the clusters of its text with copies or marks as it draws them and
// notes what the glyphs of each font stand for.
class Writer : public QPagedPaintDevice
{
public:
    explicit Writer(QIODevice *device);
    ~Writer() override;
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void setResolution(int resolution);
    int resolution() const;

    bool newPage() override;
    QPaintEngine *paintEngine() const override;

    // Known once the painting has ended.
    const QList<FontText> &fontTexts() const;

protected:
    int metric(PaintDeviceMetric id) const override;

private:
    Engine *m_engine; // owned by the device's private part
};

// The written PDF with the fonts' character maps and widths made from
// `fonts`. A file that cannot be read is returned as it was.
QByteArray withFontTexts(const QByteArray &pdf, const QList<FontText> &fonts);

} // namespace PdfTextLayer

#endif
