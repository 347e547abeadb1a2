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
            const qsizetype end = page.indexOf(QLatin1String("-->"), open + 2);
            at = end < 0 ? n : end + 3;
            continue;
        }
        const bool closing = page.at(open + 1) == u'/';
        const qsizetype nameStart = open + (closing ? 2 : 1);
        if (nameStart >= n || !isAsciiLetter(page.at(nameStart))) {
            at = open + 1;
            continue;
        }
        qsizetype i = nameStart;
        while (i < n && (page.at(i).isLetterOrNumber() || page.at(i) == u'-'))
            ++i;
        const QString name = page.mid(nameStart, i - nameStart).toLower();
        // To the tag's end; a ">" inside a quoted value is not it.
        QChar quote;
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
        const qsizetype end = qMin(i + 1, n);
        at = end;
        if (name == QLatin1String("plaintext"))
            break;
        if (!closing && holdsText(name)) {
            const qsizetype close =
                page.indexOf(QLatin1String("</") + name, at, Qt::CaseInsensitive);
            at = close < 0 ? n : close;
            continue;
        }
        if (nestsNothing(name))
            continue;
        const bool beyond = closing ? depth > maxDepth : depth >= maxDepth;
        depth = closing ? qMax(0, depth - 1) : depth + 1;
        if (beyond) {
            out += QStringView(page).sliced(copied, open - copied);
            copied = end;
            *cut = true;
        }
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

    QByteArray out;
    out.reserve(utf8.size());
    QList<Open> stack;
    stack.append({ output->document, 0, nullptr, false });
    // Tables open around the element written.
    int tables = 0;
    while (!stack.isEmpty()) {
        Open &top = stack.last();
        const GumboVector &children = top.node->type == GUMBO_NODE_DOCUMENT
            ? top.node->v.document.children
            : top.node->v.element.children;
        if (top.next >= children.length) {
            if (top.close) {
                out.append("</");
                out.append(top.close);
                out.append('>');
            }
            if (top.table)
                --tables;
            stack.removeLast();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children.data[top.next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            appendEscaped(&out, child->v.text.text, false);
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboElement &element = child->v.element;
            if (isNeverShown(element))
                break;
            if (element.tag == GUMBO_TAG_STYLE) {
                if (!styleIsPlain(element))
                    break;
                // Its text is CSS, which has no character references.
                out.append("<style>");
                for (unsigned i = 0; i < element.children.length; ++i) {
                    const auto *text = static_cast<const GumboNode *>(element.children.data[i]);
                    if (text->type == GUMBO_NODE_TEXT || text->type == GUMBO_NODE_WHITESPACE)
                        out.append(text->v.text.text);
                }
                out.append("</style>");
                break;
            }
            // Elements the toolkit does not know (a page's own, MathML)
            // give their text alone, as do those nested beyond the bound.
            const bool deep = stack.size() > maxDepth;
            if (deep && whole)
                *whole = false;
            const bool known = element.tag != GUMBO_TAG_UNKNOWN &&
                element.tag_namespace == GUMBO_NAMESPACE_HTML && !deep;
            const char *name = known ? gumbo_normalized_tagname(element.tag) : nullptr;
            // The toolkit lays out tables in tables in a time that doubles
            // with each level: below the bound their parts are blocks.
            if (name && tables >= maxTableDepth && isTablePart(element.tag)) {
                name = element.tag == GUMBO_TAG_COL ? nullptr : "div";
                if (whole)
                    *whole = false;
            }
            const bool table = name && element.tag == GUMBO_TAG_TABLE && tables < maxTableDepth;
            if (table)
                ++tables;
            if (name) {
                writeStart(&out, element, name);
                // A line feed that opens a <pre> is eaten by every reader of
                // markup: one that belongs to the text needs a second.
                if (element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA ||
                    element.tag == GUMBO_TAG_LISTING) {
                    if (element.children.length > 0) {
                        const auto *first =
                            static_cast<const GumboNode *>(element.children.data[0]);
                        if ((first->type == GUMBO_NODE_TEXT ||
                             first->type == GUMBO_NODE_WHITESPACE) &&
                            first->v.text.text[0] == '\n')
                            out.append('\n');
                    }
                }
                if (isVoid(element.tag))
                    break;
            }
            stack.append({ child, 0, name, table });
            break;
        }
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_COMMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        }
    }
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(out);
}

} // namespace HtmlPage
