#ifndef ZUVO_TESTS_EDITOR_DOCUMENT_PDFREADERS_H
#define ZUVO_TESTS_EDITOR_DOCUMENT_PDFREADERS_H

// The words other programs read from a PDF: poppler's pdftotext, MuPDF's
// `mutool draw -F txt` and pdfminer's pdf2txt, each judged apart.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ZuvoTest {

struct PdfReader
{
    QString name; // as the figures name it
    QString program; // its path; empty when it is not installed
    QStringList arguments; // before the file's name
    QStringList after; // after the file's name
};

// The three readers, found on the path.
QList<PdfReader> pdfReaders();

// The text a reader gets from the file; null when it failed.
QString readPdf(const PdfReader &reader, const QString &file);

// A word as readers cut text into words: letters, marks and digits, after
// compatibility normalisation (readers give an Arabic letter's presentation
// form for the letter) and without the joiners, which some readers keep and
// others drop.
QStringList wordsOf(const QString &text);

// Each page of the PDF file drawn by pdftoppm at a low resolution, one image
// a page; empty when pdftoppm failed or complained (a font it cannot make
// draws nothing, and its exit code does not tell).
QList<QImage> pdfPages(const QString &pdftoppm, const QString &file);

// How the pages drawn from one file differ from those of another: empty when
// there are pages and they are the same, pixel for pixel.
QString pagesDiffer(const QList<QImage> &want, const QList<QImage> &got);

// Whether the file's last cross-reference table (where startxref says) puts
// every object it names in use where that object starts.
bool tablePlacesObjects(const QByteArray &file);

// The script a word is written in (Common for numbers alone).
int scriptOf(const QString &word);

// Of the words of each script in `want`, the share found in `got`, each
// found word counted once.
QMap<int, double> recallByScript(const QStringList &want, const QStringList &got);

} // namespace ZuvoTest

#endif
