#include "htmlpage.h"

#include <gumbo.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstring>

namespace HtmlPage {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Elements that hold no others, or whose end the next of their kind implies:
// they add no nesting to count.
bool nestsNothing(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("area"),    QStringLiteral("base"),     QStringLiteral("br"),
        QStringLiteral("col"),     QStringLiteral("embed"),    QStringLiteral("hr"),
        QStringLiteral("img"),     QStringLiteral("input"),    QStringLiteral("link"),
        QStringLiteral("meta"),    QStringLiteral("param"),    QStringLiteral("source"),
        QStringLiteral("track"),   QStringLiteral("wbr"),      QStringLiteral("p"),
        QStringLiteral("li"),      QStringLiteral("dt"),       QStringLiteral("dd"),
        QStringLiteral("option"),  QStringLiteral("optgroup"), QStringLiteral("tr"),
        QStringLiteral("td"),      QStringLiteral("th"),       QStringLiteral("tbody"),
        QStringLiteral("thead"),   QStringLiteral("tfoot"),    QStringLiteral("colgroup"),
        QStringLiteral("caption"), QStringLiteral("rp"),       QStringLiteral("rt"),
    };
    return names.contains(name);
}

// Elements whose content is text up to their end tag.
bool holdsText(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("script"),  QStringLiteral("style"),    QStringLiteral("textarea"),
        QStringLiteral("title"),   QStringLiteral("xmp"),      QStringLiteral("iframe"),
        QStringLiteral("noembed"), QStringLiteral("noframes"),
    };
    return names.contains(name);
}

// Past the end of the comment whose "<!--" is at `open`, or the page's end
// when it has none.
qsizetype commentEnd(const QString &page, qsizetype open)
{
    const qsizetype end = page.indexOf(QLatin1String("-->"), open + 2);
    return end < 0 ? page.size() : end + 3;
}

// The end of the tag's name that starts at `from`: letters, digits and "-".
qsizetype nameEnd(const QString &page, qsizetype from)
{
    qsizetype i = from;
    while (i < page.size() && (page.at(i).isLetterOrNumber() || page.at(i) == u'-'))
        ++i;
    return i;
}

// Past the tag's end, its first ">" from `from` on, or the page's end when
// it has none; a ">" inside a quoted value is not it. `from` is past the
// first letter of the tag's name, so that a character comes before it.
qsizetype tagEnd(const QString &page, qsizetype from)
{
    const qsizetype n = page.size();
    QChar quote;
    qsizetype i = from;
    for (; i < n; ++i) {
        const QChar c = page.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if ((c == u'"' || c == u'\'') && page.at(i - 1) == u'=') {
            quote = c;
        } else if (c == u'>') {
            break;
        }
    }
    return qMin(i + 1, n);
}

// Where the text that a start tag of `name` opens ends: at the next "</"
// and `name` (in any case) from `from` on, or at the page's end.
qsizetype rawTextEnd(const QString &page, const QString &name, qsizetype from)
{
    const qsizetype close = page.indexOf(QLatin1String("</") + name, from, Qt::CaseInsensitive);
    return close < 0 ? page.size() : close;
}

struct Tag
{
    // In lower case.
    QString name;
    bool closing;
    // Past its ">".
    qsizetype end;
};

// Reads the start or end tag whose "<" is at `open`, with a character after
// it; false when no letter follows the "<" or "</".
bool readTag(const QString &page, qsizetype open, Tag *tag)
{
    tag->closing = page.at(open + 1) == u'/';
    const qsizetype nameStart = open + (tag->closing ? 2 : 1);
    if (nameStart >= page.size() || !isAsciiLetter(page.at(nameStart)))
        return false;
    const qsizetype nameStop = nameEnd(page, nameStart);
    tag->name = page.mid(nameStart, nameStop - nameStart).toLower();
    tag->end = tagEnd(page, nameStop);
    return true;
}

// Counts the tag into *depth: whether it opens or closes a level beyond
// maxDepth.
bool countsBeyond(const Tag &tag, int *depth)
{
    const bool beyond = tag.closing ? *depth > maxDepth : *depth >= maxDepth;
    *depth = tag.closing ? qMax(0, *depth - 1) : *depth + 1;
    return beyond;
}

// The page with the tags that would nest deeper than maxDepth taken out, by
// a count of start and end tags made before the tree builder sees it; the
// count errs on the deep side (an element closed by the markup around it
// counts on), so that nesting the builder would make is never missed.
// *cut tells whether any tag was taken out.
QString boundedNesting(const QString &page, bool *cut)
{
    *cut = false;
    QString out;
    qsizetype copied = 0;
    int depth = 0;
    const qsizetype n = page.size();
    qsizetype at = 0;
    while (at < n) {
        const qsizetype open = page.indexOf(u'<', at);
        if (open < 0 || open + 1 >= n)
            break;
        if (page.mid(open, 4) == QLatin1String("<!--")) {
            at = commentEnd(page, open);
            continue;
        }
        Tag tag;
        if (!readTag(page, open, &tag)) {
            at = open + 1;
            continue;
        }
        at = tag.end;
        if (tag.name == QLatin1String("plaintext"))
            break;
        if (!tag.closing && holdsText(tag.name)) {
            at = rawTextEnd(page, tag.name, at);
            continue;
        }
        if (nestsNothing(tag.name) || !countsBeyond(tag, &depth))
            continue;
        // The tag is taken out.
        out += QStringView(page).sliced(copied, open - copied);
        copied = tag.end;
        *cut = true;
    }
    if (!*cut)
        return page;
    out += QStringView(page).sliced(copied);
    return out;
}

void appendEscaped(QByteArray *out, const char *text, bool attribute)
{
    for (const char *c = text; *c; ++c) {
        switch (*c) {
        case '&':
            out->append("&amp;");
            break;
        case '<':
            out->append("&lt;");
            break;
        case '>':
            out->append("&gt;");
            break;
        case '"':
            if (attribute)
                out->append("&quot;");
            else
                out->append('"');
            break;
        default:
            out->append(*c);
            break;
        }
    }
}

bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// A name the toolkit's reader takes for an attribute's; a page may have
// others (`<div "="">` has one named `"`), which a browser ignores too.
bool isPlainName(const char *name)
{
    if (!*name)
        return false;
    for (const char *c = name; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        const bool other =
            (*c >= '0' && *c <= '9') || *c == '-' || *c == '_' || *c == ':' || *c == '.';
        if (!letter && !(other && c != name))
            return false;
    }
    return true;
}

QByteArray lowerNoSpace(const char *text)
{
    QByteArray out;
    for (const char *c = text; *c; ++c) {
        const char ch = *c;
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f')
            continue;
        out.append(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
    }
    return out;
}

// Whether the element's own attributes hide it, as a browser reads them.
bool isHidden(const GumboElement &element)
{
    if (gumbo_get_attribute(&element.attributes, "hidden"))
        return true;
    if (element.tag == GUMBO_TAG_INPUT) {
        const GumboAttribute *type = gumbo_get_attribute(&element.attributes, "type");
        if (type && lowerNoSpace(type->value) == "hidden")
            return true;
    }
    const GumboAttribute *style = gumbo_get_attribute(&element.attributes, "style");
    if (!style)
        return false;
    // The last declaration of a property wins; "!important" changes nothing
    // among the declarations of one attribute.
    bool hidden = false;
    const QList<QByteArray> declarations = lowerNoSpace(style->value).split(';');
    for (QByteArray declaration : declarations) {
        declaration.replace("!important", "");
        if (declaration.startsWith("display:"))
            hidden = declaration == "display:none";
        else if (declaration.startsWith("visibility:"))
            hidden = declaration == "visibility:hidden" || declaration == "visibility:collapse";
    }
    return hidden;
}

// Elements whose content a browser never shows as text of the page.
bool isNeverShown(const GumboElement &element)
{
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG)
        return true;
    switch (element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
        return true;
    default:
        return isHidden(element);
    }
}

bool styleIsPlain(const GumboElement &element)
{
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            if (std::strchr(child->v.text.text, '<'))
                return false;
        }
    }
    return true;
}

struct Open
{
    const GumboNode *node;
    unsigned next;
    // The tag to close after the children, empty when none was written.
    const char *close;
    // Whether it is a table written as one.
    bool table;
};

bool isTablePart(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return true;
    default:
        return false;
    }
}

void writeStart(QByteArray *out, const GumboElement &element, const char *name)
{
    out->append('<');
    out->append(name);
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        const auto *attribute = static_cast<const GumboAttribute *>(element.attributes.data[i]);
        if (!isPlainName(attribute->name))
            continue;
        out->append(' ');
        out->append(attribute->name);
        out->append("=\"");
        appendEscaped(out, attribute->value, true);
        out->append('"');
    }
    out->append('>');
}

bool isText(const GumboNode &node)
{
    return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE;
}

const GumboVector &childrenOf(const GumboNode &node)
{
    return node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
}

void writeStyle(QByteArray *out, const GumboElement &element)
{
    // Its text is CSS, which has no character references.
    out->append("<style>");
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto *text = static_cast<const GumboNode *>(element.children.data[i]);
        if (isText(*text))
            out->append(text->v.text.text);
    }
    out->append("</style>");
}

// A line feed that opens a <pre> is eaten by every reader of markup: one
// that belongs to the text needs a second.
void writeOpeningLineFeed(QByteArray *out, const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_PRE && element.tag != GUMBO_TAG_TEXTAREA &&
        element.tag != GUMBO_TAG_LISTING)
        return;
    if (element.children.length == 0)
        return;
    const auto *first = static_cast<const GumboNode *>(element.children.data[0]);
    if (isText(*first) && first->v.text.text[0] == '\n')
        out->append('\n');
}

// Writes the tree out depth first, with a stack of its own rather than the
// call stack: a page may nest thousands of levels deep.
class Writer
{
public:
    // *whole (when given) is set false when part of the tree is not
    // written whole.
    Writer(bool *whole, qsizetype size)
        : m_whole(whole)
    {
        m_out.reserve(size);
    }

    QByteArray write(const GumboNode &document)
    {
        m_stack.append({ &document, 0, nullptr, false });
        while (!m_stack.isEmpty()) {
            Open &top = m_stack.last();
            const GumboVector &children = childrenOf(*top.node);
            if (top.next >= children.length)
                closeTop();
            else
                writeNode(*static_cast<const GumboNode *>(children.data[top.next++]));
        }
        return m_out;
    }

private:
    void notWhole()
    {
        if (m_whole)
            *m_whole = false;
    }

    void closeTop()
    {
        const Open &top = m_stack.last();
        if (top.close) {
            m_out.append("</");
            m_out.append(top.close);
            m_out.append('>');
        }
        if (top.table)
            --m_tables;
        m_stack.removeLast();
    }

    void writeNode(const GumboNode &node)
    {
        switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            appendEscaped(&m_out, node.v.text.text, false);
            break;
        case GUMBO_NODE_ELEMENT:
            writeElement(node);
            break;
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_COMMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        }
    }

    // Writes the element's start tag, when it has one, and opens it for its
    // children.
    void writeElement(const GumboNode &node)
    {
        const GumboElement &element = node.v.element;
        if (isNeverShown(element))
            return;
        if (element.tag == GUMBO_TAG_STYLE) {
            if (styleIsPlain(element))
                writeStyle(&m_out, element);
            return;
        }
        const char *name = writtenName(element);
        const bool table = name && element.tag == GUMBO_TAG_TABLE && m_tables < maxTableDepth;
        if (table)
            ++m_tables;
        if (name) {
            writeStart(&m_out, element, name);
            writeOpeningLineFeed(&m_out, element);
            if (isVoid(element.tag))
                return;
        }
        m_stack.append({ &node, 0, name, table });
    }

    // The name the element is written with, none when its children are
    // written alone.
    const char *writtenName(const GumboElement &element)
    {
        // Elements the toolkit does not know (a page's own, MathML)
        // give their text alone, as do those nested beyond the bound.
        const bool deep = m_stack.size() > maxDepth;
        if (deep)
            notWhole();
        const bool known = element.tag != GUMBO_TAG_UNKNOWN &&
            element.tag_namespace == GUMBO_NAMESPACE_HTML && !deep;
        const char *name = known ? gumbo_normalized_tagname(element.tag) : nullptr;
        // The toolkit lays out tables in tables in a time that doubles
        // with each level: below the bound their parts are blocks.
        if (name && m_tables >= maxTableDepth && isTablePart(element.tag)) {
            name = element.tag == GUMBO_TAG_COL ? nullptr : "div";
            notWhole();
        }
        return name;
    }

    bool *m_whole;
    QByteArray m_out;
    QList<Open> m_stack;
    // Tables open around the element written.
    int m_tables = 0;
};

} // namespace

QString clean(const QString &page, bool *whole)
{
    bool cut = false;
    const QByteArray utf8 = boundedNesting(page, &cut).toUtf8();
    if (whole)
        *whole = !cut;
    GumboOptions options = kGumboDefaultOptions;
    // The page's errors are the rule on the web, not a reason to stop; none
    // is kept, so that a page of them costs no memory.
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    if (!output)
        return QString();
    const QByteArray out = Writer(whole, utf8.size()).write(*output->document);
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(out);
}

} // namespace HtmlPage
