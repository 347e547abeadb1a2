#include "destination.h"

#include <QTextDocument>

namespace RTF {

// ---------------------------------------------------------------- the base

Reader::Destination::Destination(Reader &reader)
    : reader(reader)
{
}

Reader::Destination::~Destination() = default;

bool Reader::Destination::handleControlWord(const QByteArray &, bool, int)
{
    return false;
}

void Reader::Destination::handlePlainText(const QByteArray &bytes)
{
    reader.insertBytes(bytes);
}

void Reader::Destination::handleText(const QString &text)
{
    reader.insertDocumentText(text);
}

void Reader::Destination::aboutToEndDestination(const Destination *)
{
    reader.flushText();
}

void Reader::Destination::destinationEnded(const Destination *) { }

std::shared_ptr<Reader::Destination> Reader::Destination::skipped()
{
    return std::make_shared<SkippedGroup>(reader, shared_from_this());
}

std::shared_ptr<Reader::Destination> Reader::Destination::textSkipped()
{
    return std::make_shared<TextSkipped>(reader, shared_from_this());
}

std::shared_ptr<Reader::Destination> Reader::Destination::unskipped()
{
    return shared_from_this();
}

void Reader::Destination::handleSkippedText(const QByteArray &) { }

bool Reader::Destination::takesSymbols() const
{
    return true;
}

bool Reader::Destination::takesText() const
{
    return true;
}

bool Reader::Destination::skipsControlWords() const
{
    return false;
}

bool Reader::Destination::isFontTable() const
{
    return false;
}

bool Reader::Destination::isColourTable() const
{
    return false;
}

// ---------------------------------------------------------------- skipped

Reader::SkippedGroup::SkippedGroup(Reader &reader, std::shared_ptr<Destination> base)
    : Destination(reader)
    , base(std::move(base))
{
}

bool Reader::SkippedGroup::handleControlWord(const QByteArray &, bool, int)
{
    return true;
}

void Reader::SkippedGroup::handlePlainText(const QByteArray &bytes)
{
    base->handleSkippedText(bytes);
}

void Reader::SkippedGroup::handleText(const QString &) { }

// A group skipped or with its text skipped may be the very group that began
// the destination it was made from: that one then ends with it.
void Reader::SkippedGroup::aboutToEndDestination(const Destination *outer)
{
    if (base.get() != outer)
        base->aboutToEndDestination(outer);
    else
        reader.flushText();
}

void Reader::SkippedGroup::destinationEnded(const Destination *outer)
{
    if (base.get() != outer)
        base->destinationEnded(outer);
}

std::shared_ptr<Reader::Destination> Reader::SkippedGroup::skipped()
{
    return shared_from_this();
}

std::shared_ptr<Reader::Destination> Reader::SkippedGroup::textSkipped()
{
    return shared_from_this();
}

std::shared_ptr<Reader::Destination> Reader::SkippedGroup::unskipped()
{
    return base->unskipped();
}

bool Reader::SkippedGroup::takesSymbols() const
{
    return false;
}

bool Reader::SkippedGroup::takesText() const
{
    return false;
}

bool Reader::SkippedGroup::skipsControlWords() const
{
    return true;
}

Reader::TextSkipped::TextSkipped(Reader &reader, std::shared_ptr<Destination> base)
    : Destination(reader)
    , base(std::move(base))
{
}

bool Reader::TextSkipped::handleControlWord(const QByteArray &word, bool hasValue, int value)
{
    return base->handleControlWord(word, hasValue, value);
}

void Reader::TextSkipped::handlePlainText(const QByteArray &) { }

void Reader::TextSkipped::handleText(const QString &text)
{
    base->handleText(text);
}

void Reader::TextSkipped::aboutToEndDestination(const Destination *outer)
{
    if (base.get() != outer)
        base->aboutToEndDestination(outer);
    else
        reader.flushText();
}

void Reader::TextSkipped::destinationEnded(const Destination *outer)
{
    if (base.get() != outer)
        base->destinationEnded(outer);
}

std::shared_ptr<Reader::Destination> Reader::TextSkipped::textSkipped()
{
    return shared_from_this();
}

std::shared_ptr<Reader::Destination> Reader::TextSkipped::unskipped()
{
    return base->unskipped();
}

bool Reader::TextSkipped::takesSymbols() const
{
    return false;
}

bool Reader::TextSkipped::takesText() const
{
    return false;
}

// ---------------------------------------------------------------- tables

void Reader::FontTable::handleText(const QString &text)
{
    reader.addToFontName(text);
}

std::shared_ptr<Reader::Destination> Reader::FontTable::textSkipped()
{
    return shared_from_this();
}

// The text of a group skipped in the font table (a font's other name, its
// panose number) passes the decoder, which keeps its state, and is dropped.
void Reader::FontTable::handleSkippedText(const QByteArray &bytes)
{
    reader.insertBytes(bytes);
}

bool Reader::FontTable::takesText() const
{
    return false;
}

bool Reader::FontTable::isFontTable() const
{
    return true;
}

bool Reader::ColourTable::handleControlWord(const QByteArray &word, bool, int)
{
    return word != "red" && word != "green" && word != "blue";
}

void Reader::ColourTable::handleText(const QString &text)
{
    reader.addToColourTable(text);
}

// All but the parts of its colours is skipped in the colour table anyway.
std::shared_ptr<Reader::Destination> Reader::ColourTable::skipped()
{
    return shared_from_this();
}

std::shared_ptr<Reader::Destination> Reader::ColourTable::textSkipped()
{
    return shared_from_this();
}

bool Reader::ColourTable::takesSymbols() const
{
    return false;
}

bool Reader::ColourTable::takesText() const
{
    return false;
}

bool Reader::ColourTable::skipsControlWords() const
{
    return true;
}

bool Reader::ColourTable::isColourTable() const
{
    return true;
}

Reader::ListTable::ListTable(Reader &reader, ListTableKind kind, bool levelText)
    : Destination(reader)
    , kind(kind)
    , levelText(levelText)
{
}

bool Reader::ListTable::handleControlWord(const QByteArray &word, bool hasValue, int value)
{
    if (word == "*")
        return false;
    reader.listTableWord(*this, word, hasValue, value);
    return true;
}

void Reader::ListTable::handlePlainText(const QByteArray &bytes)
{
    handleSkippedText(bytes);
}

std::shared_ptr<Reader::Destination> Reader::ListTable::textSkipped()
{
    return shared_from_this();
}

void Reader::ListTable::handleSkippedText(const QByteArray &bytes)
{
    if (levelText)
        reader.addToLevelText(QString::fromLatin1(bytes));
}

bool Reader::ListTable::takesSymbols() const
{
    return false;
}

bool Reader::ListTable::takesText() const
{
    return false;
}

// ---------------------------------------------------------------- fields, lists

void Reader::FieldInstruction::handleText(const QString &text)
{
    reader.addToInstruction(text);
}

void Reader::Numbering::handlePlainText(const QByteArray &) { }

void Reader::Numbering::destinationEnded(const Destination *)
{
    // The numbering read in its group is the paragraph's.
    reader.state.paragraphNumbering = paragraphNumbering(kind, format);
}

std::shared_ptr<Reader::Destination> Reader::Numbering::textSkipped()
{
    return shared_from_this();
}

bool Reader::Numbering::takesSymbols() const
{
    return false;
}

bool Reader::Numbering::takesText() const
{
    return false;
}

void Reader::Label::aboutToEndDestination(const Destination *)
{
    reader.flushAll();
    if (reader.cursor.document() == reader.labelDocument)
        reader.labelEnd = reader.cursor.position();
}

// ---------------------------------------------------------------- the factory

std::shared_ptr<Reader::Destination> Reader::makeDestination(const QByteArray &name)
{
    if (name == "rtf")
        return std::make_shared<DocumentText>(*this);
    if (name == "fonttbl")
        return std::make_shared<FontTable>(*this);
    if (name == "colortbl")
        return std::make_shared<ColourTable>(*this);
    if (name == "listtable")
        return std::make_shared<ListTable>(*this, Definitions);
    if (name == "listoverridetable")
        return std::make_shared<ListTable>(*this, Overrides);
    if (name == "fldinst")
        return std::make_shared<FieldInstruction>(*this);
    if (name == "pn")
        return std::make_shared<Numbering>(*this);
    if (name == "listtext" || name == "pntext")
        return std::make_shared<Label>(*this);
    return state.destination->skipped();
}

} // namespace RTF
