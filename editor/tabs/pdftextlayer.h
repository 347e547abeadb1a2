#ifndef ZUVO_EDITOR_TABS_PDFTEXTLAYER_H
#define ZUVO_EDITOR_TABS_PDFTEXTLAYER_H

#include <QByteArray>
#include <QList>
#include <QPagedPaintDevice>
#include <QStringList>

class QIODevice;

// The text layer of the PDFs the program writes.
//
// The toolkit's PDF engine maps each glyph back to at most one character,
// through the font's own character map, so the glyphs of a shaped Indic
// syllable (a conjunct, a vowel sign's form, a reordered part) map to
// nothing, and text searched, copied or read aloud from the file loses them.
// The pages are drawn here by that same engine, which also notes the text of
// each run of glyphs it draws; a second pass over the written file then marks
// each run in the page's content with the text it stands for (marked content
// with /ActualText), which readers take in place of the glyphs' own mapping.
namespace PdfTextLayer {

class Engine;

// A PDF device like QPdfWriter, drawing with the toolkit's PDF engine, that
// notes, page by page and in the order drawn, the text of each run of glyphs
// that the engine writes as a text object of its own.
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

    // One list a page, of the text of each text object on it.
    const QList<QStringList> &pageTexts() const;

protected:
    int metric(PaintDeviceMetric id) const override;

private:
    Engine *m_engine; // owned by the device's private part
};

// The PDF with each text object of its pages marked with the text it stands
// for, `pageTexts` as the writer noted them. A page whose text objects do not
// match the notes one for one is left as it was; a file that cannot be read
// is returned as it was.
QByteArray withActualText(const QByteArray &pdf, const QList<QStringList> &pageTexts);

} // namespace PdfTextLayer

#endif
