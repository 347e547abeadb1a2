// The style registry of the OpenDocument reader and the conversion of text and
// paragraph properties into character and block formats.
#include "OOReader.h"

#include "FoColorName.h"
#include "odflog.h"
#include "odftextproperty.h"

#include <QBrush>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QTextFrameFormat>
#include <QTextListFormat>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <algorithm>
#include <cmath>

namespace {

// The DOM yields attributes in a different order on every run; the import must
// not depend on it, so attributes are visited in name order.
QList<QDomAttr> sortedAttributes(const QDomElement &element)
{
    QList<QDomAttr> list;
    const QDomNamedNodeMap map = element.attributes();
    list.reserve(map.count());
    for (int i = 0; i < map.count(); ++i)
        list.append(map.item(i).toAttr());
    std::sort(list.begin(), list.end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
    return list;
}

// Font families are often written quoted ('Liberation Sans'); one pair goes.
QString unquotedFamily(const QString &family)
{
    if (family.size() >= 2) {
        const QChar first = family.front();
        if ((first == QLatin1Char('\'') || first == QLatin1Char('"')) && family.back() == first)
            return family.mid(1, family.size() - 2);
    }
    return family;
}

// A font size: a percentage is relative to what the text has, so it sets none.
double fontSizeOf(const QString &value)
{
    if (value.trimmed().endsWith(QLatin1Char('%')))
        return -1.0;
    return Unit(value);
}

// One border as "fo:border" and its sides write it: a width, a style and a
// colour, in any order. False when the text names none of the three.
struct Border
{
    double width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QColor colour = Qt::black;
};

double widthOr(double width, double otherwise)
{
    return width >= 0 ? width : otherwise;
}

bool readBorder(const QString &text, const FopColor &colours, Border *border)
{
    // The words of the value; a colour written "rgb(0, 0, 0)" is one word.
    QStringList words;
    QString word;
    int open = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++open;
        else if (c == QLatin1Char(')') && open > 0)
            --open;
        if (c.isSpace() && open == 0) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words.append(word);
    if (words.isEmpty())
        return false;

    static const QHash<QString, QTextFrameFormat::BorderStyle> styles {
        { QStringLiteral("none"), QTextFrameFormat::BorderStyle_None },
        { QStringLiteral("hidden"), QTextFrameFormat::BorderStyle_None },
        { QStringLiteral("solid"), QTextFrameFormat::BorderStyle_Solid },
        { QStringLiteral("dotted"), QTextFrameFormat::BorderStyle_Dotted },
        { QStringLiteral("dashed"), QTextFrameFormat::BorderStyle_Dashed },
        { QStringLiteral("double"), QTextFrameFormat::BorderStyle_Double },
        { QStringLiteral("groove"), QTextFrameFormat::BorderStyle_Groove },
        { QStringLiteral("ridge"), QTextFrameFormat::BorderStyle_Ridge },
        { QStringLiteral("inset"), QTextFrameFormat::BorderStyle_Inset },
        { QStringLiteral("outset"), QTextFrameFormat::BorderStyle_Outset },
    };
    // The widths that have names, in pixels as style sheets have them.
    static const QHash<QString, double> namedWidths {
        { QStringLiteral("thin"), 1.0 },
        { QStringLiteral("medium"), 3.0 },
        { QStringLiteral("thick"), 5.0 },
    };
    Border read;
    // Without a width of its own a border is of medium width, as in style
    // sheets; without a style it is none.
    read.width = namedWidths.value(QStringLiteral("medium"));
    for (const QString &w : std::as_const(words)) {
        const QString lower = w.toLower();
        const QChar first = w.front();
        if (styles.contains(lower))
            read.style = styles.value(lower);
        else if (namedWidths.contains(lower))
            read.width = namedWidths.value(lower);
        else if (first.isDigit() || first == QLatin1Char('.') || first == QLatin1Char('-') ||
                 first == QLatin1Char('+'))
            // A width that is no length (negative, not finite) leaves the
            // border's own.
            read.width = widthOr(clampLength(Unit(w)), read.width);
        else
            read.colour = colours.foColor(w, FopColor::Black);
    }
    if (read.style == QTextFrameFormat::BorderStyle_None)
        read.width = 0;
    *border = read;
    return true;
}

double readDecimal(QString text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

constexpr int MaxFontFaceDepth = 64;

// Of a character format made from text properties, what the properties state
// themselves: the conversion gives every format a colour, the document's
// font and a weight, which must not hide the formats of the text around a
// span whose style says nothing about them.
QTextCharFormat statedOnly(QTextCharFormat format, const QDomElement &properties)
{
    bool colour = false, font = false, size = false, weight = false, italic = false;
    bool underline = false, overline = false, strikeOut = false, spacing = false;
    const QDomNamedNodeMap map = properties.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr a = map.item(i).toAttr();
        const QString name = a.name().toLower();
        const QString value = a.value().toLower();
        using T = OdfTextProperty;
        colour = colour || name == T::name(T::Colour) || name == T::name(T::ExternalDestination) ||
            name == T::name(T::InternalDestination);
        font = font || name == T::name(T::FontName);
        size = size || name.contains(QLatin1String("font-size"));
        weight = weight || name.contains(QLatin1String("font-weight")) ||
            value.contains(QLatin1String("bold"));
        italic = italic || name.contains(QLatin1String("font-style")) ||
            value.contains(QLatin1String("italic")) || value.contains(QLatin1String("oblique"));
        underline = underline || name.startsWith(QLatin1String("style:text-underline")) ||
            value.contains(QLatin1String("underline"));
        overline = overline || name.startsWith(QLatin1String("style:text-overline")) ||
            value.contains(QLatin1String("overline"));
        strikeOut = strikeOut || name.startsWith(QLatin1String("style:text-line-through")) ||
            value.contains(QLatin1String("line-through"));
        spacing = spacing || name == T::name(T::TextScale) || name == T::name(T::LetterSpacing);
    }
    const auto clear = [&format](std::initializer_list<QTextFormat::Property> properties) {
        for (QTextFormat::Property p : properties)
            format.clearProperty(p);
    };
    if (!colour)
        clear({ QTextFormat::ForegroundBrush });
    if (!font)
        clear({ QTextFormat::FontFamilies, QTextFormat::FontFamily, QTextFormat::FontFixedPitch,
                QTextFormat::FontStyleHint, QTextFormat::FontStretch, QTextFormat::FontKerning,
                QTextFormat::FontCapitalization, QTextFormat::FontWordSpacing,
                QTextFormat::FontHintingPreference, QTextFormat::FontStyleName });
    if (!size)
        clear({ QTextFormat::FontPointSize, QTextFormat::FontPixelSize,
                QTextFormat::FontSizeAdjustment });
    if (!weight)
        clear({ QTextFormat::FontWeight });
    if (!italic)
        clear({ QTextFormat::FontItalic });
    if (!underline)
        clear({ QTextFormat::FontUnderline, QTextFormat::TextUnderlineStyle });
    if (!overline)
        clear({ QTextFormat::FontOverline });
    if (!strikeOut)
        clear({ QTextFormat::FontStrikeOut });
    if (!spacing)
        clear({ QTextFormat::FontLetterSpacing, QTextFormat::FontLetterSpacingType });
    // The rendering strategy is the defaults', not the style's.
    clear({ QTextFormat::FontStyleStrategy });
    return format;
}

} // namespace

QByteArray CatDomElement(QDomElement element)
{
    if (element.isNull())
        return QByteArray();
    QDomDocument doc;
    QDomElement copy = doc.createElement(element.tagName());
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr a = map.item(i).toAttr();
        copy.setAttribute(a.name().toLower(), a.value());
    }
    doc.appendChild(copy);
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            copy.appendChild(doc.importNode(n, true));
    }
    return doc.toByteArray(1);
}

// ---------------------------------------------------------------- name scan

void OOReader::styleNameSetup(QByteArray xml, QString attributeName)
{
    // The bytes are searched as they are, up to the first NUL byte: the
    // attribute names and quotes are ASCII, and decoding a whole stream to
    // text first would cost twice its size. Only the names found are decoded.
    const qsizetype nul = xml.indexOf('\0');
    const qsizetype size = nul >= 0 ? nul : xml.size();
    const char *data = xml.constData();
    const QByteArray prefix = (attributeName + QLatin1Char('=')).toLatin1().toLower();
    auto isQuote = [](char c) { return c == '"' || c == '\''; };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto find = [&](qsizetype from) -> qsizetype {
        const qsizetype last = size - prefix.size();
        for (qsizetype i = from; i <= last; ++i) {
            if (lower(data[i]) != prefix.at(0))
                continue;
            qsizetype k = 1;
            while (k < prefix.size() && lower(data[i + k]) == prefix.at(k))
                ++k;
            if (k == prefix.size())
                return i;
        }
        return -1;
    };

    // The attribute name in any case, "=", a quote of either kind, the name, and
    // the first quote of either kind after it. Once no quote follows an
    // opening one, no later match can exist, so the scan ends there instead
    // of trying every further occurrence up to the end of the stream.
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = find(from);
        if (at < 0)
            return;
        const qsizetype open = at + prefix.size();
        if (open >= size)
            return;
        if (!isQuote(data[open])) {
            from = at + 1;
            continue;
        }
        qsizetype close = open + 1;
        while (close < size && !isQuote(data[close]))
            ++close;
        if (close >= size)
            return;
        const QString name = QString::fromUtf8(data + open + 1, close - open - 1);
        from = close + 1;

        StyleInfo &info = css2[name];
        if (info.used)
            continue;
        info.used = true;
        info.name = name;
        ++styleNameCount;
    }
}

// ---------------------------------------------------------------- font faces

void OOReader::registerFontDoc(const QDomElement &decls)
{
    if (decls.isNull())
        return;
    qCDebug(lcOdf) << "### registerFontDoc  standardFont.name  -> " << standardFont.defaultFamily();
    qCDebug(lcOdf) << "### registerFontDoc  standardFont.name  -> " << standardFont.family();
    qCDebug(lcOdf) << "### registerFontDoc  standardFont.name  -> " << standardFont.toString();
    registerFontFaces(decls, 0);
}

void OOReader::registerFontFaces(const QDomElement &decls, int depth)
{
    if (decls.isNull() || depth > MaxFontFaceDepth)
        return;
    for (QDomElement face = decls.firstChildElement(); !face.isNull();
         face = face.nextSiblingElement()) {
        if (face.tagName() != QLatin1String("style:font-face"))
            continue;
        const QString name = face.attribute(QStringLiteral("style:name"));
        if (!name.isEmpty()) {
            ++fontFaceCount;
            if (fontFaceCount == 1) {
                QFont f;
                f.setFamilies(QStringList {
                    unquotedFamily(face.attribute(QStringLiteral("svg:font-family"))) });
                f.setPointSize(10);
                f.setWeight(QFont::Normal);
                f.setItalic(false);
                standardFont = f;
            }
            fontFaces.insert(name, face);
        }
        registerFontFaces(face.firstChildElement(), depth + 1);
    }
}

// ---------------------------------------------------------------- automatic styles

void OOReader::convertStyleNameRoot(const QDomElement &root)
{
    if (root.isNull())
        return;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("style:style")) {
            const QString name = e.attribute(QStringLiteral("style:name"));
            const QString family = e.attribute(QStringLiteral("style:family"));
            qCDebug(lcOdf) << "### forType ......" << family;
            if (family == QLatin1String("text"))
                TextCharFormatPaint(name,
                                    e.firstChildElement(QStringLiteral("style:text-properties")));
            else if (family == QLatin1String("paragraph")) {
                const QDomElement paragraph =
                    e.firstChildElement(QStringLiteral("style:paragraph-properties"));
                TextBlockFormatPaint(name, paragraph);
                // A paragraph bold or italic as a whole has a style with text
                // properties only, or with them before its paragraph
                // properties: they are its paragraphs' character format all
                // the same.
                const QDomElement text =
                    e.firstChildElement(QStringLiteral("style:text-properties"));
                if (!name.isEmpty() && !text.isNull() &&
                    (paragraph.isNull() ||
                     paragraph.nextSiblingElement(QStringLiteral("style:text-properties")) != text))
                    storeCharFormat(name, text);
            } else if (family == QLatin1String("graphic"))
                FrameImageFormatPaint(name, e);
            else
                UnknowFormatPaint(name, family, e);
        } else if (tag == QLatin1String("text:list-style")) {
            TextListFormatPaint(e.attribute(QStringLiteral("style:name")), e);
        }
    }
}

void OOReader::storeFormat(const QString &name, const QTextFormat &format)
{
    StyleInfo &info = css2[name];
    if (info.used)
        info.format = format;
}

void OOReader::storeCharFormat(const QString &name, const QDomElement &textProperties)
{
    StyleInfo &info = css2[name];
    if (!info.used)
        return;
    info.charFormat =
        TextCharFormFromDom(textProperties, DefaultCharFormats(noStylesFile, QTextCharFormat()));
    info.statedCharFormat = statedOnly(info.charFormat, textProperties);
}

void OOReader::TextCharFormatPaint(QString name, QDomElement textProperties)
{
    if (name.isEmpty())
        return;
    storeCharFormat(name, textProperties);
}

void OOReader::TextBlockFormatPaint(QString name, QDomElement paragraphProperties)
{
    if (name.isEmpty())
        return;
    storeFormat(name, TextBlockFormFromDom(paragraphProperties, DefaultMargin(QTextBlockFormat())));
    const QDomElement text =
        paragraphProperties.nextSiblingElement(QStringLiteral("style:text-properties"));
    if (!text.isNull())
        storeCharFormat(name, text);
}

void OOReader::FrameImageFormatPaint(QString name, QDomElement style)
{
    const QDomElement props = style.firstChildElement(QStringLiteral("style:graphic-properties"));
    if (props.isNull())
        return;

    QColor background = colorTable->foColor(props.attribute(QStringLiteral("fo:background-color")),
                                            FopColor::Transparent);
    const int t = props.attribute(QStringLiteral("style:background-transparency"))
                      .remove(QLatin1Char('%'))
                      .toInt();
    // A colour that is fully transparent (no colour given) stays so.
    if (background.alpha() != 0) {
        if (t >= 1 && t <= 100)
            background.setAlpha(int(255.0 - t * 2.555555));
        else
            background.setAlpha(255);
    }

    QTextFrameFormat frame;
    frame.setProperty(QTextFormat::FramePadding,
                      qMax(Unit(QStringLiteral("2mm")),
                           clampLength(Unit(props.attribute(QStringLiteral("fo:padding"))))));
    const QStringList border = props.attribute(QStringLiteral("fo:border")).split(QLatin1Char(' '));
    if (border.size() == 3) {
        frame.setProperty(QTextFormat::FrameBorder, qMax(0.0, clampLength(Unit(border.at(0)))));
        frame.setProperty(QTextFormat::FrameBorderBrush,
                          QBrush(colorTable->foColor(border.at(2), FopColor::Black)));
        frame.setProperty(QTextFormat::FrameBorderStyle, QTextFrameFormat::BorderStyle_Solid);
    }
    frame.setProperty(QTextFormat::BackgroundBrush, QBrush(background));

    StyleInfo &info = css2[name];
    if (info.used) {
        info.format = frame;
        info.styleXml = CatDomElement(style);
    }
}

namespace {

// The kind of a list style as a whole, from its first number and first
// bullet level.
QTextListFormat::Style listStyleOf(const QDomElement &number, const QDomElement &bullet)
{
    QChar c = QLatin1Char('z');
    if (!bullet.isNull()) {
        const QString chars =
            bullet.attribute(QStringLiteral("text:bullet-char"), QStringLiteral("z"));
        if (!chars.isEmpty())
            c = chars.at(0);
    }
    const QString numFormat = number.attribute(QStringLiteral("style:num-format"));
    const bool numbered = !number.isNull() && bullet.isNull();
    if (numbered && numFormat == QLatin1String("1"))
        return QTextListFormat::ListDecimal;
    if (numbered && numFormat == QLatin1String("a"))
        return QTextListFormat::ListLowerAlpha;
    if (numbered && numFormat == QLatin1String("A"))
        return QTextListFormat::ListUpperAlpha;
    if (c == QChar(0x25CB))
        return QTextListFormat::ListCircle;
    if (c == QChar(0x25CF))
        return QTextListFormat::ListDisc;
    return QTextListFormat::ListSquare;
}

// One level of a list style as its element says, with the text before and
// after its number ("(1)", "a.").
QTextListFormat listLevelFormat(const QDomElement &level, bool numbered)
{
    QTextListFormat format;
    if (numbered) {
        static const QHash<QString, QTextListFormat::Style> kinds {
            { QStringLiteral("1"), QTextListFormat::ListDecimal },
            { QStringLiteral("a"), QTextListFormat::ListLowerAlpha },
            { QStringLiteral("A"), QTextListFormat::ListUpperAlpha },
            { QStringLiteral("i"), QTextListFormat::ListLowerRoman },
            { QStringLiteral("I"), QTextListFormat::ListUpperRoman },
        };
        // An empty number format labels nothing: the list's items stand
        // without a number.
        const QString kind = level.attribute(QStringLiteral("style:num-format"));
        format.setStyle(kind.isEmpty() ? QTextListFormat::ListStyleUndefined
                                       : kinds.value(kind, QTextListFormat::ListDecimal));
        format.setNumberPrefix(level.attribute(QStringLiteral("style:num-prefix")));
        format.setNumberSuffix(level.attribute(QStringLiteral("style:num-suffix")));
    } else {
        const QString chars = level.attribute(QStringLiteral("text:bullet-char"));
        const QChar bulletChar = chars.isEmpty() ? QChar() : chars.at(0);
        format.setStyle(bulletChar == QChar(0x25CB)       ? QTextListFormat::ListCircle
                            : bulletChar == QChar(0x25CF) ? QTextListFormat::ListDisc
                                                          : QTextListFormat::ListSquare);
    }
    return format;
}

} // namespace

void OOReader::TextListFormatPaint(QString name, QDomElement listStyle)
{
    if (listStyle.tagName() != QLatin1String("text:list-style") || name.isEmpty())
        return;
    QTextListFormat list;
    list.setStyle(
        listStyleOf(listStyle.firstChildElement(QStringLiteral("text:list-level-style-number")),
                    listStyle.firstChildElement(QStringLiteral("text:list-level-style-bullet"))));
    // The list conversion gives the indent; the style carries its kind only.
    list.clearProperty(QTextFormat::ListIndent);
    storeFormat(name, list);

    // Each level as its own element says.
    QMap<int, QTextListFormat> &levels = listLevels[name];
    int count = 0;
    for (QDomElement level = listStyle.firstChildElement(); !level.isNull() && count < 10;
         level = level.nextSiblingElement(), ++count) {
        const QString tag = level.tagName();
        const bool numbered = tag == QLatin1String("text:list-level-style-number");
        if (!numbered && tag != QLatin1String("text:list-level-style-bullet"))
            continue;
        bool ok = false;
        const int depth = level.attribute(QStringLiteral("text:level")).toInt(&ok);
        if (!ok || depth < 1 || depth > 10)
            continue;
        levels.insert(depth, listLevelFormat(level, numbered));
    }
}

void OOReader::UnknowFormatPaint(QString name, QString family, QDomElement style)
{
    if (family == QLatin1String("table-column")) {
        const QDomElement props =
            style.firstChildElement(QStringLiteral("style:table-column-properties"));
        const double width =
            clampLength(Unit(props.attribute(QStringLiteral("style:column-width"))));
        qCDebug(lcOdf) << "### style:table-column-properties  widthwidthwidthwidthwidthwidth  "
                       << width;
        if (width > 0) {
            QTextFrameFormat f;
            f.setProperty(QTextFormat::FrameWidth, QTextLength(QTextLength::FixedLength, width));
            storeFormat(name, f);
        }
    } else if (family == QLatin1String("table")) {
        const QDomElement props = style.firstChildElement(QStringLiteral("style:table-properties"));
        QTextTableFormat f;
        // A table without a width of its own spans the text area.
        const double width = clampLength(Unit(props.attribute(QStringLiteral("style:width"))));
        if (width > 0)
            f.setProperty(QTextFormat::FrameWidth, QTextLength(QTextLength::FixedLength, width));
        else
            f.setProperty(QTextFormat::FrameWidth, QTextLength(QTextLength::PercentageLength, 100));
        f.setProperty(QTextFormat::BlockAlignment, int(TagAlignElement(props)));
        f.setProperty(QTextFormat::TableCellPadding, 0.0);
        f.setProperty(QTextFormat::TableCellSpacing, 0.0);
        f.setProperty(QTextFormat::FrameBorder, 0.2);
        // The grid is drawn by the cells' own borders, each line once between
        // two cells, unless the table says that its cells stand apart.
        f.setBorderCollapse(props.attribute(QStringLiteral("table:border-model")) !=
                            QLatin1String("separating"));
        Border border;
        if (props.hasAttribute(QStringLiteral("fo:border")) &&
            readBorder(props.attribute(QStringLiteral("fo:border")), *colorTable, &border)) {
            f.setBorder(border.width);
            f.setBorderStyle(border.style);
            f.setBorderBrush(QBrush(border.colour));
        }
        f.setProperty(
            QTextFormat::BackgroundBrush,
            QBrush(colorTable->foColor(props.attribute(QStringLiteral("fo:background-color")),
                                       FopColor::Transparent)));
        storeFormat(name, f);
    } else if (family == QLatin1String("table-cell")) {
        const QDomElement props =
            style.firstChildElement(QStringLiteral("style:table-cell-properties"));
        QTextTableCellFormat f;
        const double all = clampLength(Unit(props.attribute(QStringLiteral("fo:padding"))));
        const QString allBorders = props.attribute(QStringLiteral("fo:border"));
        const struct
        {
            const char *side;
            QTextFormat::Property padding;
            QTextFormat::Property border;
            QTextFormat::Property style;
            QTextFormat::Property brush;
        } sides[] = {
            { "bottom", QTextFormat::TableCellBottomPadding, QTextFormat::TableCellBottomBorder,
              QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush },
            { "right", QTextFormat::TableCellRightPadding, QTextFormat::TableCellRightBorder,
              QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush },
            { "top", QTextFormat::TableCellTopPadding, QTextFormat::TableCellTopBorder,
              QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush },
            { "left", QTextFormat::TableCellLeftPadding, QTextFormat::TableCellLeftBorder,
              QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush },
        };
        for (const auto &side : sides) {
            // A side's own value goes over the one of all four.
            const QString paddingName = QStringLiteral("fo:padding-") + QLatin1String(side.side);
            const double p = props.hasAttribute(paddingName)
                ? clampLength(Unit(props.attribute(paddingName)))
                : all;
            // -1 means no padding was given: the cell keeps the table's.
            if (p >= 0)
                f.setProperty(side.padding, p);
            const QString borderName = QStringLiteral("fo:border-") + QLatin1String(side.side);
            Border border;
            if (readBorder(props.hasAttribute(borderName) ? props.attribute(borderName)
                                                          : allBorders,
                           *colorTable, &border)) {
                f.setProperty(side.border, border.width);
                f.setProperty(side.style, int(border.style));
                f.setProperty(side.brush, QBrush(border.colour));
            }
        }
        f.setProperty(
            QTextFormat::BackgroundBrush,
            QBrush(colorTable->foColor(props.attribute(QStringLiteral("fo:background-color")),
                                       FopColor::Transparent)));
        storeFormat(name, f);
    }
}

// ---------------------------------------------------------------- properties

namespace {

using T = OdfTextProperty;

// "super", "sub", or a percentage: above 0 raises, below 0 lowers.
QTextCharFormat::VerticalAlignment positionOf(const QString &value)
{
    const QString first = value.trimmed().section(QLatin1Char(' '), 0, 0);
    if (first.startsWith(QLatin1String("super")))
        return QTextCharFormat::AlignSuperScript;
    if (first.startsWith(QLatin1String("sub")))
        return QTextCharFormat::AlignSubScript;
    const double shift = readDecimal(QString(first).remove(QLatin1Char('%')));
    if (shift > 0)
        return QTextCharFormat::AlignSuperScript;
    if (shift < 0)
        return QTextCharFormat::AlignSubScript;
    return QTextCharFormat::AlignNormal;
}

// What any value says of the text, whatever attribute holds it: older files
// name the weight, the posture and the lines in the value ("bold",
// "underline"...). Returns whether the value says bold.
bool applyValueWords(QTextCharFormat &format, const QString &value)
{
    if (value.contains(QLatin1String("italic")) || value.contains(QLatin1String("oblique")))
        format.setFontItalic(true);
    if (value.contains(QLatin1String("underline")))
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (value.contains(QLatin1String("overline")))
        format.setFontOverline(true);
    if (value.contains(QLatin1String("line-through")))
        format.setFontStrikeOut(true);
    return value.contains(QLatin1String("bold"));
}

} // namespace

void OOReader::applyFontFace(QTextCharFormat &format, const QDomElement &properties)
{
    const QString fontName = properties.attribute(T::name(T::FontName));
    if (fontName.isEmpty()) {
        format.setFont(standardFont);
        return;
    }
    const QDomElement face = fontFaces[fontName];
    const QString family = unquotedFamily(face.attribute(QStringLiteral("svg:font-family")));
    // Only what the face names is applied: its family and pitch. The size
    // and the weight come from the style itself or from the text around it.
    QFont userfont;
    userfont.setFamilies(family.isEmpty() ? QStringList() : QStringList { family });
    userfont.setItalic(false);
    format.setProperty(QTextFormat::FontFixedPitch,
                       face.attribute(QStringLiteral("style:font-pitch")) ==
                           QLatin1String("fixed"));
    format.setFont(userfont, QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setFontFamilies(family.isEmpty() ? QStringList() : QStringList { family });
}

// One attribute of text properties, by the property its name stands for.
void OOReader::applyTextAttribute(QTextCharFormat &format, const QString &name,
                                  const QString &value)
{
    const OdfTextProperty *p = OdfTextProperty::find(name);
    if (p == nullptr)
        return;
    const QString lower = value.toLower();
    // Current files name the line in the attribute ("solid", "double"...)
    // rather than in the value.
    const bool drawn = !lower.isEmpty() && lower != QLatin1String("none");
    switch (p->key) {
    case T::Background:
        format.setBackground(QBrush(colorTable->foColor(value, FopColor::Transparent)));
        break;
    case T::BaselineShift:
    case T::TextPosition:
        format.setVerticalAlignment(positionOf(lower));
        break;
    case T::Colour:
        format.setForeground(QBrush(colorTable->foColor(value, FopColor::Black)));
        break;
    case T::ExternalDestination:
    case T::InternalDestination:
        format.setAnchorHref(value);
        format.setAnchor(true);
        format.setForeground(QBrush(QColor(QStringLiteral("#dc0000"))));
        break;
    case T::LineThroughStyle:
    case T::LineThroughType:
        if (drawn)
            format.setFontStrikeOut(true);
        break;
    case T::OverlineStyle:
    case T::OverlineType:
        if (drawn)
            format.setFontOverline(true);
        break;
    default:
        break;
    }
}

// The size, the underline and the letter spacing, each from the attributes
// that give it together.
void OOReader::applyTextSizes(QTextCharFormat &format, const QDomElement &properties)
{
    // The complex-script size is the one Kannada text is set in; files write it
    // with its namespace, a few older ones without.
    const double complex =
        qMax(fontSizeOf(properties.attribute(T::name(T::FontSize, T::Complex))),
             fontSizeOf(properties.attribute(QStringLiteral("font-size-complex"))));
    const double size = qMax(complex, fontSizeOf(properties.attribute(T::name(T::FontSize))));
    if (size > 2.0)
        format.setFontPointSize(clampFontSize(size));

    if (properties.attribute(T::name(T::UnderlineType)) == QLatin1String("single") ||
        properties.attribute(T::name(T::UnderlineStyle)) == QLatin1String("solid") ||
        properties.attribute(T::name(T::UnderlineWidth)) == QLatin1String("auto"))
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);

    const QString scale = properties.attribute(T::name(T::TextScale));
    const QString spacing = properties.attribute(T::name(T::LetterSpacing));
    if (!scale.isEmpty() || !spacing.isEmpty()) {
        QString larger = qMax(scale, spacing);
        const double value = readDecimal(larger.remove(QLatin1Char('%')));
        if (value != 0)
            format.setFontLetterSpacing(qBound(-100000.0, value, 100000.0));
    }
}

QTextCharFormat OOReader::TextCharFormFromDom(QDomElement properties, QTextCharFormat base)
{
    QTextCharFormat format = base;
    format.setForeground(QBrush(Qt::black));
    applyFontFace(format, properties);
    // A font brings its own rendering strategy; the one the default formats ask
    // for (antialiased) stays.
    if (base.hasProperty(QTextFormat::FontStyleStrategy))
        format.setProperty(QTextFormat::FontStyleStrategy,
                           base.property(QTextFormat::FontStyleStrategy));

    bool bold = false;
    const QList<QDomAttr> attributes = sortedAttributes(properties);
    for (const QDomAttr &a : attributes) {
        applyTextAttribute(format, a.name().toLower(), a.value());
        bold = applyValueWords(format, a.value().toLower()) || bold;
    }
    applyTextSizes(format, properties);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);

    const double letterSpacing = format.doubleProperty(QTextFormat::FontLetterSpacing);
    if (std::isfinite(letterSpacing) && std::trunc(letterSpacing) == 99.0)
        format.setFontLetterSpacing(100.0);
    return format;
}

QTextBlockFormat OOReader::TextBlockFormFromDom(QDomElement properties, QTextBlockFormat base)
{
    QTextBlockFormat format = base;
    const QList<QDomAttr> attributes = sortedAttributes(properties);
    for (const QDomAttr &a : attributes) {
        const QString N = a.name().toLower();
        const QString R = a.value();
        const QString V = R.trimmed().toLower();
        // Only a page (or column) break breaks; "auto" is the absence of one.
        const bool breaks = V == QLatin1String("page") || V == QLatin1String("column");
        if (N == QLatin1String("fo:break-before") && breaks)
            format.setPageBreakPolicy(format.pageBreakPolicy() |
                                      QTextFormat::PageBreak_AlwaysBefore);
        if (N == QLatin1String("fo:break-after") && breaks)
            format.setPageBreakPolicy(format.pageBreakPolicy() |
                                      QTextFormat::PageBreak_AlwaysAfter);
        if (N == QLatin1String("fo:background-color"))
            format.setBackground(QBrush(colorTable->foColor(R, FopColor::Transparent)));
        // A margin that is no length (negative, not finite, unreadable) is
        // none: the paragraph keeps what it had.
        const double length = clampLength(Unit(R));
        if (length < 0)
            continue;
        if (N == QLatin1String("fo:space-after") || N == QLatin1String("fo:margin-bottom"))
            format.setBottomMargin(length);
        if (N == QLatin1String("fo:space-start") || N == QLatin1String("fo:margin-right"))
            format.setRightMargin(length);
        if (N == QLatin1String("fo:space-end") || N == QLatin1String("fo:margin-left"))
            format.setLeftMargin(length);
        if (N.contains(QLatin1String("fo:start-indent"))) {
            format.setLeftMargin(qMin(format.leftMargin() + length, MaxLength));
            format.setTextIndent(length);
        }
    }
    format.setAlignment(TagAlignElement(properties));
    return format;
}

Qt::Alignment OOReader::TagAlignElement(QDomElement element)
{
    const QString textAlign = element.attribute(QStringLiteral("fo:text-align"));
    const QString other = qMax(element.attribute(QStringLiteral("table:align")),
                               element.attribute(QStringLiteral("fo:align")));
    const QString h = (other.isEmpty() ? textAlign : other).simplified().toLower();

    if (element.attribute(QStringLiteral("fo:vertical-align")) == QLatin1String("middle") ||
        element.attribute(QStringLiteral("fo:display-align")) == QLatin1String("center"))
        return Qt::AlignVCenter;
    if (h.isEmpty())
        return Qt::AlignLeft;
    if (h == QLatin1String("center"))
        return Qt::AlignCenter;
    if (h == QLatin1String("right") || h == QLatin1String("end"))
        return Qt::AlignRight;
    if (h == QLatin1String("justify"))
        return Qt::AlignJustify;
    if (h == QLatin1String("inherit") || h == QLatin1String("inside"))
        return Qt::AlignAbsolute;
    return Qt::AlignLeft;
}
