#ifndef ZUVO_EDITOR_DOCUMENT_DOCUMENTFORMAT_H
#define ZUVO_EDITOR_DOCUMENT_DOCUMENTFORMAT_H

#include <QString>

// The format of a document file, decided once for opening and saving alike.
namespace DocumentFormat {

enum class Format { Text, Html, Rtf, Nudi, Brh, OpenDocument };

// By the file name's suffix; anything unknown is text.
Format formatOf(const QString &path);

// Nudi and BRH files are read through their converters and never written:
// the Unicode text written under such a name would open garbled.
bool isReadableOnly(Format format);

} // namespace DocumentFormat

#endif
