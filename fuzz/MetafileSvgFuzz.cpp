// The check of a metafile's SVG and the repair of emf2svg's texts, over any bytes
// read as what the libraries wrote (without and with the elements' prefix) and
// repaired as emf2svg's output.
// Checks: an SVG that passes is written anew so that it passes again unchanged;
// in it an <image> names only a whole PNG or JPEG carried inside it, written so
// that its first bytes are its kind's own, every other href and every url()
// names a part of the picture, and the limits on elements, points and inline
// pixels hold; a repaired text leaves the check to decide, without crashing.

#include "FuzzCheck.h"
#include "platform/metafile/InlineImage.h"
#include "platform/metafile/MetafileSvg.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const QByteArray Prefix = "vq";

void CheckWritten(const MetafileSvg& checked)
{
    if (checked.status != MetafileSvgStatus::Ok) {
        if (!checked.svg.isEmpty())
            Fail("a refused SVG is not written", QString::fromUtf8(checked.svg));
        return;
    }
    if (checked.elements > MetafileSvgMaxElements || checked.points > MetafileSvgMaxPoints
        || checked.imagePixels > MetafileSvgMaxImagePixels)
        Fail("the limits hold", QStringLiteral("%1 %2").arg(checked.elements).arg(checked.points));
    const MetafileSvg again = CheckMetafileSvg(checked.svg);
    if (again.status != MetafileSvgStatus::Ok || again.svg != checked.svg)
        Fail("an SVG written anew passes again unchanged", QString::fromUtf8(checked.svg));
    static const QRegularExpression part(QStringLiteral("^#[A-Za-z0-9_.-]+$"));
    // The first 16 bytes of a PNG with its header chunk, and of a JPEG as written.
    static const QByteArray pngLead("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    static const QByteArray jpegLead("\xFF\xD8\xFF\xFE\0\x10vorlenta", 14);
    static const QRegularExpression outerUrl(QStringLiteral("url\\s*\\((?!#[A-Za-z0-9_.-]+\\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    QXmlStreamReader reader(checked.svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QString value = attribute.value().toString();
            if (attribute.name() == QLatin1String("href")) {
                if (reader.name() != QLatin1String("image")) {
                    if (!part.match(value).hasMatch())
                        Fail("every href but an image's names a part of the picture", value);
                    continue;
                }
                const std::optional<InlineImage> image = ReadInlineImage(value);
                if (!image || image->href != value)
                    Fail("an image is a whole PNG or JPEG as written", value);
                const QByteArray bytes = QByteArray::fromBase64(value.section(u',', 1).toLatin1());
                if (!bytes.startsWith(value.startsWith(QLatin1String("data:image/png")) ? pngLead : jpegLead))
                    Fail("an image's first bytes are its kind's own", value);
            }
            if (outerUrl.match(value).hasMatch())
                Fail("every url() names a part of the picture", value);
        }
    }
    if (reader.hasError())
        Fail("an SVG written anew is well-formed", reader.errorString());
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckWritten(CheckMetafileSvg(bytes));
    CheckWritten(CheckMetafileSvg(bytes, Prefix));
    const QByteArray repaired = RepairEmfText(bytes, Prefix);
    if (!repaired.isEmpty())
        CheckWritten(CheckMetafileSvg(repaired, Prefix));
    return 0;
}
