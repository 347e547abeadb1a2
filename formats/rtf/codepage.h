#ifndef ZUVO_FORMATS_RTF_CODEPAGE_H
#define ZUVO_FORMATS_RTF_CODEPAGE_H

#include <QByteArray>
#include <QString>

class QTextCodec;

// The code pages and character sets of RTF and the toolkit's codecs for them,
// both ways: what the reader decodes a file's bytes with, and what the writer
// declares for the codec it writes in.
namespace RTF {

// The codec of a Windows code page number (932 Shift-JIS, 950 Big5, 10000
// Apple Roman, 65001 UTF-8, otherwise "CP" and the number), or null. When name
// is given it receives "CP" and the number. Codecs that are not a superset of
// ASCII (UTF-16, UTF-32) are refused: RTF text bytes are always ASCII-based.
QTextCodec *codecForCodePage(int codePage, QByteArray *name = nullptr);

// The codec of a font's character set ("\fcharset"), or null. namesCodePage
// receives whether the character set stands for a code page at all (symbol
// fonts and the like do not): null with true is a code page the toolkit has
// no codec for.
QTextCodec *codecForCharset(int charset, bool *namesCodePage = nullptr);

// The codec of a code page as the writer is given it: "CP" and a number, a
// codec name or alias ("UTF-8", "KOI8-R", "ISO 8859-1"); null when unknown.
QTextCodec *codecForName(const QByteArray &name);

// The code page number codecForCodePage() turns back into this very codec,
// the Windows one where there are several; 0 when there is none.
int codePageOf(const QTextCodec *codec);

// The font character set ("\fcharset") of a Windows code page; 0 (ANSI) for
// code pages that have none of their own.
int charsetOfCodePage(int codePage);

// The character set a font's name stands for where it names one ("Arial CE",
// "Times New Roman Cyr", "Arial Greek", "Courier New Baltic", "Tahoma Tur"),
// otherwise fallback. Readers take such a font's text for that character
// set, so it is given the one its name says.
int charsetOfFontName(const QString &name, int fallback);

// "CP" and the number of the Windows code page of the user's locale.
QByteArray localeCodePage();

} // namespace RTF

#endif
