#ifndef ZUVO_EDITOR_DOCUMENT_HTMLPAGE_H
#define ZUVO_EDITOR_DOCUMENT_HTMLPAGE_H

#include <QString>

// A web page read as a browser reads it, by an HTML5 tree builder, and
// written out again as plain markup the toolkit's own HTML reader takes
// whole: the toolkit reads the content of <script> and <style> as markup
// and an attribute it cannot parse as the start of a tag, and loses the
// rest of the page to either.
namespace HtmlPage {

// Deeper than this the elements are left out and only their text is kept.
// An HTML5 tree builder takes time that grows with the square of the
// nesting: a page nested a hundred thousand levels deep (no real page is,
// but a damaged or hostile file may be) would hang the window for minutes.
constexpr int maxDepth = 4096;
// Tables nested deeper than this become blocks of text.
constexpr int maxTableDepth = 10;

// What a browser shows of the page: the same elements with their
// attributes, the text with every character reference resolved, and none
// of what a browser never shows: scripts, comments, templates, the
// fallback of <noscript> and <iframe>, and the elements hidden by the
// hidden attribute or an inline display:none or visibility:hidden. Style
// sheets are kept when they are plain CSS; one holding a "<" is left out.
// Elements nested thousands of levels deep are left out, and tables nested
// in more than ten others are written as blocks, their text kept: *whole
// (when given) then tells that the page was not read whole.
QString clean(const QString &page, bool *whole = nullptr);

} // namespace HtmlPage

#endif
