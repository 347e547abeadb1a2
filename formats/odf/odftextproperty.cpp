/*
 * Maps the text properties of an OpenDocument style to Qt text format properties: one constant row
 * per key, holding the western attribute name, optional Asian and complex-script variants (null
 * where the property has none), the QTextFormat property it feeds and the kind of value it
 * carries. The rows stand at the index of their key, which a compile-time check enforces. Because
 * of this, of() reaches a row by indexing alone. name() picks the attribute name for a script, and
 * find() goes the other way, from any written attribute name back to its row.
 */
#include "odftextproperty.h"

#include <cstddef>
#include <iterator>

namespace {

using P = OdfTextProperty;

// In the order of the keys.
constexpr OdfTextProperty table[] = {
    { P::FontName, "style:font-name", "style:font-name-asian", "style:font-name-complex",
      QTextFormat::FontFamilies, P::FontFace },
    { P::FontSize, "fo:font-size", "style:font-size-asian", "style:font-size-complex",
      QTextFormat::FontPointSize, P::Points },
    { P::FontWeight, "fo:font-weight", "style:font-weight-asian", "style:font-weight-complex",
      QTextFormat::FontWeight, P::Weight },
    { P::FontStyle, "fo:font-style", "style:font-style-asian", "style:font-style-complex",
      QTextFormat::FontItalic, P::Posture },
    { P::Colour, "fo:color", nullptr, nullptr, QTextFormat::ForegroundBrush, P::ColourValue },
    { P::Background, "fo:background-color", nullptr, nullptr, QTextFormat::BackgroundBrush,
      P::ColourValue },
    { P::UnderlineStyle, "style:text-underline-style", nullptr, nullptr,
      QTextFormat::TextUnderlineStyle, P::Line },
    { P::UnderlineType, "style:text-underline-type", nullptr, nullptr,
      QTextFormat::TextUnderlineStyle, P::Line },
    { P::UnderlineWidth, "style:text-underline-width", nullptr, nullptr,
      QTextFormat::TextUnderlineStyle, P::Line },
    { P::UnderlineColour, "style:text-underline-color", nullptr, nullptr,
      QTextFormat::TextUnderlineColor, P::LineColour },
    { P::LineThroughStyle, "style:text-line-through-style", nullptr, nullptr,
      QTextFormat::FontStrikeOut, P::Line },
    { P::LineThroughType, "style:text-line-through-type", nullptr, nullptr,
      QTextFormat::FontStrikeOut, P::Line },
    { P::OverlineStyle, "style:text-overline-style", nullptr, nullptr, QTextFormat::FontOverline,
      P::Line },
    { P::OverlineType, "style:text-overline-type", nullptr, nullptr, QTextFormat::FontOverline,
      P::Line },
    { P::OverlineWidth, "style:text-overline-width", nullptr, nullptr, QTextFormat::FontOverline,
      P::Line },
    { P::OverlineColour, "style:text-overline-color", nullptr, nullptr, QTextFormat::FontOverline,
      P::LineColour },
    { P::TextPosition, "style:text-position", nullptr, nullptr, QTextFormat::TextVerticalAlignment,
      P::Position },
    { P::BaselineShift, "fo:baseline-shift", nullptr, nullptr, QTextFormat::TextVerticalAlignment,
      P::Position },
    { P::LetterSpacing, "fo:letter-spacing", nullptr, nullptr, QTextFormat::FontLetterSpacing,
      P::Spacing },
    { P::TextScale, "style:text-scale", nullptr, nullptr, QTextFormat::FontLetterSpacing,
      P::Spacing },
    { P::ExternalDestination, "fo:external-destination", nullptr, nullptr, QTextFormat::AnchorHref,
      P::Href },
    { P::InternalDestination, "fo:internal-destination", nullptr, nullptr, QTextFormat::AnchorHref,
      P::Href },
};

// Runs at compile time. It requires that each row's key equals its index, and that the number of
// rows is the last key plus one. A key added without its row, or a row placed out of order,
// therefore stops the build instead of shifting every later lookup by one.
constexpr bool inKeyOrder()
{
    for (std::size_t i = 0; i < std::size(table); ++i) {
        if (table[i].key != int(i))
            return false;
    }
    return std::size(table) == P::InternalDestination + 1;
}
static_assert(inKeyOrder(), "one row for every key, in the order of the keys");

} // namespace

const OdfTextProperty &OdfTextProperty::of(Key key)
{
    // Direct indexing, valid because row i holds key i.
    return table[key];
}

QLatin1String OdfTextProperty::name(Key key, Script script)
{
    const OdfTextProperty &p = of(key);
    // A script with no variant of its own falls back to the western name. For example, Colour
    // asked for Asian has no Asian name, so it gives "fo:color".
    if (script == Asian && p.asian != nullptr)
        return QLatin1String(p.asian);
    if (script == Complex && p.complex != nullptr)
        return QLatin1String(p.complex);
    return QLatin1String(p.western);
}

// Scans all 22 rows in order, comparing the name against each of the three names of a row, and
// returns the first match. For example, "style:font-size-asian" finds the FontSize row. A name
// that no row carries gives nullptr.
const OdfTextProperty *OdfTextProperty::find(QStringView name)
{
    for (const OdfTextProperty &p : table) {
        if (name == QLatin1String(p.western) ||
            (p.asian != nullptr && name == QLatin1String(p.asian)) ||
            (p.complex != nullptr && name == QLatin1String(p.complex)))
            return &p;
    }
    return nullptr;
}
