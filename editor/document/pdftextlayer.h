#ifndef ZUVO_EDITOR_DOCUMENT_PDFTEXTLAYER_H
#define ZUVO_EDITOR_DOCUMENT_PDFTEXTLAYER_H

#include <QPagedPaintDevice>

class QIODevice;

// The text layer of the PDFs the program writes.
//
// The toolkit's PDF engine maps each glyph back to at most one character,
// through the font's own character map, so the glyphs of a shaped Indic
// syllable that no character maps to (a conjunct, a vowel sign's form, a
// ligature of a consonant and its sign) map to nothing, and text searched,
// copied or read aloud from the file loses them. The pages are drawn here by
// that same engine; what each glyph is to stand for is decided by the rules
// in pdfglyphtext.h, from the characters and glyphs of each run the engine
// draws. The pages look as the engine draws them.
namespace PdfTextLayer {

class Engine;

// A PDF device like QPdfWriter, drawing with the toolkit's PDF engine and
// the text layer. The file is finished, text layer and all, when the
// painting ends; the device is written to, never opened or closed here.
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

protected:
    int metric(PaintDeviceMetric id) const override;

private:
    Engine *m_engine; // owned by the device's private part
};

} // namespace PdfTextLayer

#endif
