#include "documentformat.h"

#include <QFileInfo>

namespace DocumentFormat {

Format formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("brh"))
        return Format::Brh;
    if (suffix == QLatin1String("odt") || suffix == QLatin1String("odf"))
        return Format::OpenDocument;
    if (suffix == QLatin1String("rtf"))
        return Format::Rtf;
    if (suffix == QLatin1String("nudi"))
        return Format::Nudi;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return Format::Html;
    return Format::Text;
}

bool isReadableOnly(Format format)
{
    return format == Format::Nudi || format == Format::Brh;
}

} // namespace DocumentFormat
