/*
 * Maps a path's suffix to a format, with unknown suffixes read as text, and keeps a text file's
 * encoding, byte-order mark and line end as properties of its QTextDocument. setTextForm writes
 * all three together; textForm reads them back, or gives the defaults when none were set.
 */
#include "documentformat.h"

#include <QFileInfo>
#include <QTextDocument>

namespace DocumentFormat {

Format formatOf(const QString &path)
{
    // Lowercased, so "NOTES.RTF" is RTF; only what follows the last dot counts, so "a.tar.gz"
    // gives "gz" and is text.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("brh"))
        return Format::Brh;
    if (suffix == QLatin1String("odt") || suffix == QLatin1String("odf"))
        return Format::OpenDocument;
    if (suffix == QLatin1String("rtf"))
        return Format::Rtf;
    if (suffix == QLatin1String("nudi"))
        return Format::Nudi;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return Format::Html;
    return Format::Text;
}

bool isReadableOnly(Format format)
{
    return format == Format::Nudi || format == Format::Brh;
}

// Kept as properties of the document object, which goes with the text
// wherever the tab puts it.
void setTextForm(QTextDocument *document, const TextForm &form)
{
    document->setProperty("textFormEncoding", int(form.encoding));
    document->setProperty("textFormByteOrderMark", form.byteOrderMark);
    document->setProperty("textFormLineEnd", form.lineEnd);
}

bool hasTextForm(const QTextDocument *document)
{
    // The encoding property stands for all three, since setTextForm always sets them together.
    return document->property("textFormEncoding").isValid();
}

TextForm textForm(const QTextDocument *document)
{
    TextForm form;
    if (!hasTextForm(document))
        return form;
    // Stored as an int above, so it is turned back into a position here.
    form.encoding = TextEncoding::position(document->property("textFormEncoding").toInt());
    form.byteOrderMark = document->property("textFormByteOrderMark").toBool();
    form.lineEnd = document->property("textFormLineEnd").toString();
    return form;
}

} // namespace DocumentFormat
