#ifndef ZUVO_EDITOR_DOCUMENT_HTMLPAGE_H
#define ZUVO_EDITOR_DOCUMENT_HTMLPAGE_H

#include <QString>

// A web page read as a browser reads it, by an HTML5 tree builder, and
// written out again as plain markup the toolkit's own HTML reader takes
// whole: the toolkit reads the content of <script> and <style> as markup
// and an attribute it cannot parse as the start of a tag, and loses the
// rest of the page to either.
namespace HtmlPage {

// What a browser shows of the page: the same elements with their
// attributes, the text with every character reference resolved, and none
// of what a browser never shows: scripts, comments, templates, the
// fallback of <noscript> and <iframe>, and the elements hidden by the
// hidden attribute or an inline display:none or visibility:hidden. Style
// sheets are kept when they are plain CSS; one holding a "<" is left out.
QString clean(const QString &page);

} // namespace HtmlPage

#endif
