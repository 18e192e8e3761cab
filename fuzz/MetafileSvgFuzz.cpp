// The check of a metafile's SVG and the repair of emf2svg's texts, over any bytes
// read as what the libraries wrote (without and with the elements' prefix) and
// repaired as emf2svg's output.
// Checks: an SVG that passes is written anew so that it passes again unchanged;
// in it every href is a part of the picture or a PNG/JPEG carried inside it,
// every url() names a part of the picture, and the limits on elements and
// points hold; a repaired text leaves the check to decide, without crashing.

#include "FuzzCheck.h"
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
    if (checked.elements > MetafileSvgMaxElements || checked.points > MetafileSvgMaxPoints)
        Fail("the limits hold", QStringLiteral("%1 %2").arg(checked.elements).arg(checked.points));
    const MetafileSvg again = CheckMetafileSvg(checked.svg);
    if (again.status != MetafileSvgStatus::Ok || again.svg != checked.svg)
        Fail("an SVG written anew passes again unchanged", QString::fromUtf8(checked.svg));
    static const QRegularExpression inner(
        QStringLiteral("^(#[A-Za-z0-9_.-]+|data:image/(png|jpe?g);base64,[A-Za-z0-9+/=\\s]*)$"));
    static const QRegularExpression outerUrl(QStringLiteral("url\\s*\\((?!#[A-Za-z0-9_.-]+\\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    QXmlStreamReader reader(checked.svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QString value = attribute.value().toString();
            if (attribute.name() == QLatin1String("href") && !inner.match(value).hasMatch())
                Fail("every href stays inside the picture", value);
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
