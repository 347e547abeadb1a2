// The mark the OpenDocument reader leaves on a block it did not read from
// the file: the toolkit keeps a block before and after every table, where
// the file may have had no paragraph. The writer leaves such a block out
// while it is empty, so that opening and saving adds no paragraph.
#ifndef ZUVO_FORMATS_ODF_STRUCTURALBLOCK_H
#define ZUVO_FORMATS_ODF_STRUCTURALBLOCK_H

#include <QTextCursor>
#include <QTextFormat>

namespace StructuralBlock {

constexpr int Property = QTextFormat::UserProperty + 0x0D7;

// Marks the cursor's block. A paragraph read into it later sets a block
// format of its own, which takes the mark away.
inline void mark(QTextCursor &cursor)
{
    QTextBlockFormat format = cursor.blockFormat();
    format.setProperty(Property, true);
    cursor.setBlockFormat(format);
}

inline bool isMarked(const QTextBlockFormat &format)
{
    return format.boolProperty(Property);
}

} // namespace StructuralBlock

#endif
