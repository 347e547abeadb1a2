// A web page's bytes as the editor opens them: the charset found as a browser
// finds it, the page read by the HTML5 tree builder and written out as the
// clean markup the toolkit is given.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "htmlpage.h"
#include "textencoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextEncoding::DecodedPage page = TextEncoding::decodeHtml(bytes);
    const QString clean = HtmlPage::clean(page.text);
    // The markup written out is read again, as a page saved and opened is.
    HtmlPage::clean(clean);
    return 0;
}
