/*
 * Implements the RTF reader's destinations: each group the reader enters has a Destination that
 * decides what becomes of its control words and text. The base passes raw bytes to the reader's
 * insertBytes() and decoded text into the document, and its skipped() and textSkipped() wrap it in
 * a SkippedGroup or TextSkipped that keeps the base and forwards only some calls to it. The font,
 * colour and list tables, field instructions, numbering, labels and notes override those hooks to
 * collect into the reader or act as their group ends. makeDestination() picks one by name and
 * falls back on skipping under the current destination.
 */
#include "destination.h"

#include <QTextDocument>

namespace RTF {

// ---------------------------------------------------------------- the base

ReadSession::Destination::Destination(ReadSession &reader)
    : reader(reader)
{
}

ReadSession::Destination::~Destination() = default;

// The result tells the reader whether the destination took the word itself; the base takes none.
bool ReadSession::Destination::handleControlWord(const QByteArray &, bool, int)
{
    return false;
}

void ReadSession::Destination::handlePlainText(const QByteArray &bytes)
{
    reader.insertBytes(bytes);
}

void ReadSession::Destination::handleText(const QString &text)
{
    reader.insertDocumentText(text);
}

// The reader's pending text is flushed before the destination ends.
void ReadSession::Destination::aboutToEndDestination(const Destination *)
{
    reader.flushText();
}

void ReadSession::Destination::destinationEnded(const Destination *) { }

// shared_from_this() needs a shared_ptr to own this destination, as makeDestination() always does.
std::shared_ptr<ReadSession::Destination> ReadSession::Destination::skipped()
{
    return std::make_shared<SkippedGroup>(reader, shared_from_this());
}

std::shared_ptr<ReadSession::Destination> ReadSession::Destination::textSkipped()
{
    return std::make_shared<TextSkipped>(reader, shared_from_this());
}

// Not wrapped, the destination is its own unskipped form.
std::shared_ptr<ReadSession::Destination> ReadSession::Destination::unskipped()
{
    return shared_from_this();
}

// The base drops skipped text; FontTable and ListTable override this.
void ReadSession::Destination::handleSkippedText(const QByteArray &) { }

bool ReadSession::Destination::takesSymbols() const
{
    return true;
}

bool ReadSession::Destination::takesText() const
{
    return true;
}

bool ReadSession::Destination::skipsControlWords() const
{
    return false;
}

bool ReadSession::Destination::isFontTable() const
{
    return false;
}

bool ReadSession::Destination::isColourTable() const
{
    return false;
}

// ---------------------------------------------------------------- skipped

ReadSession::TextSkipped::TextSkipped(ReadSession &reader, std::shared_ptr<Destination> base)
    : Destination(reader)
    , base(std::move(base))
{
}

// Control words and text already decoded still reach the base; only the plain bytes are dropped.
bool ReadSession::TextSkipped::handleControlWord(const QByteArray &word, bool hasValue, int value)
{
    return base->handleControlWord(word, hasValue, value);
}

void ReadSession::TextSkipped::handlePlainText(const QByteArray &) { }

void ReadSession::TextSkipped::handleText(const QString &text)
{
    base->handleText(text);
}

// A group skipped or with its text skipped may be the very group that began
// the destination it was made from: that one then ends with it.
void ReadSession::TextSkipped::aboutToEndDestination(const Destination *outer)
{
    if (base.get() != outer)
        base->aboutToEndDestination(outer);
    else
        reader.flushText();
}

void ReadSession::TextSkipped::destinationEnded(const Destination *outer)
{
    // When the base is the destination being ended, nothing is forwarded for it.
    if (base.get() != outer)
        base->destinationEnded(outer);
}

// A destination whose text is already skipped returns itself, so nested groups do not stack
// wrappers.
std::shared_ptr<ReadSession::Destination> ReadSession::TextSkipped::textSkipped()
{
    return shared_from_this();
}

std::shared_ptr<ReadSession::Destination> ReadSession::TextSkipped::unskipped()
{
    // Unwraps through the base, so a TextSkipped over DocumentText gives the DocumentText back.
    return base->unskipped();
}

bool ReadSession::TextSkipped::takesSymbols() const
{
    return false;
}

bool ReadSession::TextSkipped::takesText() const
{
    return false;
}

bool ReadSession::SkippedGroup::handleControlWord(const QByteArray &, bool, int)
{
    // Takes every control word, so none reaches the base.
    return true;
}

void ReadSession::SkippedGroup::handlePlainText(const QByteArray &bytes)
{
    // The bytes go to the base's handleSkippedText(): the base class drops them, FontTable feeds
    // them to the decoder and ListTable may keep them as level text.
    base->handleSkippedText(bytes);
}

void ReadSession::SkippedGroup::handleText(const QString &) { }

std::shared_ptr<ReadSession::Destination> ReadSession::SkippedGroup::skipped()
{
    return shared_from_this();
}

bool ReadSession::SkippedGroup::skipsControlWords() const
{
    return true;
}

// ---------------------------------------------------------------- tables

void ReadSession::FontTable::handleText(const QString &text)
{
    // Decoded text in the font table goes to the name of the font being read.
    reader.addToFontName(text);
}

// A group whose text would be skipped stays in the font table itself, with no wrapper.
std::shared_ptr<ReadSession::Destination> ReadSession::FontTable::textSkipped()
{
    return shared_from_this();
}

// The text of a group skipped in the font table (a font's other name, its
// panose number) passes the decoder, which keeps its state, and is dropped.
void ReadSession::FontTable::handleSkippedText(const QByteArray &bytes)
{
    reader.insertBytes(bytes);
}

bool ReadSession::FontTable::takesText() const
{
    return false;
}

bool ReadSession::FontTable::isFontTable() const
{
    return true;
}

bool ReadSession::ColourTable::handleControlWord(const QByteArray &word, bool, int)
{
    // Only the colour parts red, green and blue are passed on; every other word is taken and
    // ignored.
    return word != "red" && word != "green" && word != "blue";
}

void ReadSession::ColourTable::handleText(const QString &text)
{
    reader.addToColourTable(text);
}

// All but the parts of its colours is skipped in the colour table anyway.
std::shared_ptr<ReadSession::Destination> ReadSession::ColourTable::skipped()
{
    // Skipped groups inside the table stay the table, so the parts of a colour are read wherever
    // they stand.
    return shared_from_this();
}

std::shared_ptr<ReadSession::Destination> ReadSession::ColourTable::textSkipped()
{
    return shared_from_this();
}

bool ReadSession::ColourTable::takesSymbols() const
{
    return false;
}

bool ReadSession::ColourTable::takesText() const
{
    return false;
}

bool ReadSession::ColourTable::skipsControlWords() const
{
    return true;
}

bool ReadSession::ColourTable::isColourTable() const
{
    return true;
}

ReadSession::ListTable::ListTable(ReadSession &reader, ListTableKind kind, bool levelText)
    : Destination(reader)
    , kind(kind)
    , levelText(levelText)
{
}

bool ReadSession::ListTable::handleControlWord(const QByteArray &word, bool hasValue, int value)
{
    // "*" goes back to the reader; every other word goes to listTableWord() with this table, whose
    // kind and levelText flag tell where it is.
    if (word == "*")
        return false;
    reader.listTableWord(*this, word, hasValue, value);
    return true;
}

void ReadSession::ListTable::handlePlainText(const QByteArray &bytes)
{
    // Plain bytes count as skipped text: only a level-text table keeps them, read as Latin-1 so
    // each byte becomes the character of the same value.
    handleSkippedText(bytes);
}

std::shared_ptr<ReadSession::Destination> ReadSession::ListTable::textSkipped()
{
    return shared_from_this();
}

void ReadSession::ListTable::handleSkippedText(const QByteArray &bytes)
{
    if (levelText)
        reader.addToLevelText(QString::fromLatin1(bytes));
}

bool ReadSession::ListTable::takesSymbols() const
{
    return false;
}

bool ReadSession::ListTable::takesText() const
{
    return false;
}

// ---------------------------------------------------------------- fields, lists

void ReadSession::FieldInstruction::handleText(const QString &text)
{
    reader.addToInstruction(text);
}

// Numbering keeps none of its plain bytes.
void ReadSession::Numbering::handlePlainText(const QByteArray &) { }

// The result of paragraphNumbering(kind, format) replaces the numbering held in the reader's state
// when the group ends.
void ReadSession::Numbering::destinationEnded(const Destination *)
{
    // The numbering read in its group is the paragraph's.
    reader.state.paragraphNumbering = paragraphNumbering(kind, format);
}

std::shared_ptr<ReadSession::Destination> ReadSession::Numbering::textSkipped()
{
    return shared_from_this();
}

bool ReadSession::Numbering::takesSymbols() const
{
    return false;
}

bool ReadSession::Numbering::takesText() const
{
    return false;
}

void ReadSession::Label::aboutToEndDestination(const Destination *)
{
    // Everything pending is flushed first; labelEnd is recorded only while the cursor writes into
    // labelDocument and left as it was otherwise.
    reader.flushAll();
    if (reader.cursor.document() == reader.labelDocument)
        reader.labelEnd = reader.cursor.position();
}

void ReadSession::Note::destinationEnded(const Destination *)
{
    // After the note ends, the cursor's character format is set back to the one in the reader's
    // state.
    reader.endNote();
    reader.cursor.setCharFormat(reader.state.charFormat);
}

// ---------------------------------------------------------------- the factory

std::shared_ptr<ReadSession::Destination> ReadSession::makeDestination(const QByteArray &name)
{
    // Names are compared exactly. The two list tables share ListTable, told apart by kind, and
    // "listtext" and "pntext" share Label. Any other name gets the current destination's
    // skipped(), so an unknown group inside the colour table stays the colour table.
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
    if (name == "footnote")
        return std::make_shared<Note>(*this);
    return state.destination->skipped();
}

} // namespace RTF
