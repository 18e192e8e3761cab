/*
 * Checks the SVG that libwmf or emf2svg wrote and writes it anew through QXmlStreamWriter. It
 * keeps only listed elements and attributes, references to the picture's own parts, text inside
 * <text>, and inline pictures that ReadInlineImage accepts. CheckMetafileSvg reads the stream
 * event by event and keeps a stack of open elements, which decides where text may stand. It adds
 * up elements, coordinate pairs (Points over Numbers) and image pixels, and refuses as soon as a
 * total passes its limit. RepairEmfText runs on emf2svg's output before the check; EscapeSvgText
 * serves both it and the converter's text records.
 */
#include "MetafileSvg.h"

#include "InlineImage.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// What libwmf's SVG player and emf2svg write.
const QSet<QString>& Elements()
{
    // Built once, on the first call. Names are compared after ElementName has removed the prefix.
    static const QSet<QString> names{QStringLiteral("svg"),      QStringLiteral("g"),    QStringLiteral("defs"),
                                     QStringLiteral("clipPath"), QStringLiteral("path"), QStringLiteral("rect"),
                                     QStringLiteral("ellipse"),  QStringLiteral("line"), QStringLiteral("polyline"),
                                     QStringLiteral("polygon"),  QStringLiteral("text"), QStringLiteral("image"),
                                     QStringLiteral("pattern"),  QStringLiteral("use")};
    return names;
}

const QSet<QString>& Attributes()
{
    // Compared by qualified name as written, so a link must be spelled exactly "xlink:href"; the
    // same attribute under another prefix is refused.
    static const QSet<QString> names{QStringLiteral("version"),
                                     QStringLiteral("width"),
                                     QStringLiteral("height"),
                                     QStringLiteral("viewBox"),
                                     QStringLiteral("preserveAspectRatio"),
                                     QStringLiteral("x"),
                                     QStringLiteral("y"),
                                     QStringLiteral("x1"),
                                     QStringLiteral("y1"),
                                     QStringLiteral("x2"),
                                     QStringLiteral("y2"),
                                     QStringLiteral("cx"),
                                     QStringLiteral("cy"),
                                     QStringLiteral("rx"),
                                     QStringLiteral("ry"),
                                     QStringLiteral("d"),
                                     QStringLiteral("points"),
                                     QStringLiteral("style"),
                                     QStringLiteral("transform"),
                                     QStringLiteral("fill"),
                                     QStringLiteral("fill-opacity"),
                                     QStringLiteral("fill-rule"),
                                     QStringLiteral("stroke"),
                                     QStringLiteral("stroke-width"),
                                     QStringLiteral("stroke-dasharray"),
                                     QStringLiteral("stroke-linecap"),
                                     QStringLiteral("stroke-linejoin"),
                                     QStringLiteral("font-family"),
                                     QStringLiteral("font-size"),
                                     QStringLiteral("font-style"),
                                     QStringLiteral("font-weight"),
                                     QStringLiteral("text-anchor"),
                                     QStringLiteral("text-decoration"),
                                     QStringLiteral("writing-mode"),
                                     QStringLiteral("clip-path"),
                                     QStringLiteral("id"),
                                     QStringLiteral("patternUnits"),
                                     QStringLiteral("xlink:href")};
    return names;
}

bool IsNamespaceDeclaration(QStringView name)
{
    // Declarations are skipped rather than copied because the writer gives the root its own (the
    // SVG default namespace and xlink).
    return name == QLatin1String("xmlns") || name.startsWith(QLatin1String("xmlns:"));
}

// A reference to a part of the picture itself.
bool IsPartReference(const QString& href)
{
    // Anchored at both ends: "#g1" passes, but "file.svg#g1" and "#a b" do not.
    static const QRegularExpression part(QStringLiteral("^#[A-Za-z0-9_.-]+$"));
    return part.match(href).hasMatch();
}

// Every url() of a value names a part of the picture; no CSS escapes, which
// could spell a url() another way.
bool RefersOnlyInside(const QString& value)
{
    if (value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('@')))
        return false;
    // Case-insensitive, and spaces may stand before the parenthesis, so "URL (" is found as well.
    static const QRegularExpression url(QStringLiteral("url\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    // \G ties the match to the offset it is given, right after "url(". For "fill:url(#g1)" it must
    // match "#g1)" there; "url( #g1)" and "url(x.svg#g1)" fail.
    static const QRegularExpression local(QStringLiteral("\\G#[A-Za-z0-9_.-]+\\)"));
    QRegularExpressionMatchIterator found = url.globalMatch(value);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        if (!local.match(value, match.capturedEnd()).hasMatch())
            return false;
    }
    return true;
}

bool IsAsciiDigit(QStringView value, qsizetype at)
{
    // Checks the bound first, so callers may look one past the end.
    return at < value.size() && value[at] >= u'0' && value[at] <= u'9';
}

// The numbers in a list of coordinates or path commands, read as an SVG reader
// reads them: a sign, or a second point, starts the next number ("1-1.5.5" is
// three), and an exponent belongs to its number.
qsizetype Numbers(QStringView value)
{
    qsizetype count = 0;
    qsizetype at = 0;
    while (at < value.size()) {
        qsizetype end = at;
        if (value[end] == u'+' || value[end] == u'-')
            ++end;
        bool digits = false;
        for (; IsAsciiDigit(value, end); ++end)
            digits = true;
        if (end < value.size() && value[end] == u'.') {
            for (++end; IsAsciiDigit(value, end); ++end)
                digits = true;
        }
        // Steps one character past anything that is not a number, so the loop always moves on.
        // "M10,20" skips 'M' and ',' and counts two numbers.
        if (!digits) {   // a command, a separator, or a sign or point alone
            ++at;
            continue;
        }
        if (end < value.size() && (value[end] == u'e' || value[end] == u'E')) {
            qsizetype exponent = end + 1;
            if (exponent < value.size() && (value[exponent] == u'+' || value[exponent] == u'-'))
                ++exponent;
            // An 'e' without digits after it is not an exponent: in "1e" the number ends at '1'
            // and the 'e' is later skipped as a command.
            if (IsAsciiDigit(value, exponent)) {
                for (end = exponent; IsAsciiDigit(value, end); ++end) {
                }
            }
        }
        ++count;
        at = end;
    }
    return count;
}

qsizetype Points(QStringView element, const QXmlStreamAttributes& attributes)
{
    // Every two numbers count as one point whatever the commands are, so the parameters of H, V
    // and arc commands are counted too.
    if (element == QLatin1String("path"))
        return Numbers(attributes.value(QLatin1String("d"))) / 2;
    if (element == QLatin1String("polygon") || element == QLatin1String("polyline"))
        return Numbers(attributes.value(QLatin1String("points"))) / 2;
    if (element == QLatin1String("line"))
        return 2;
    // A rect or an ellipse counts as four points and a line as two, whatever its attributes; any
    // other element counts as none.
    if (element == QLatin1String("rect") || element == QLatin1String("ellipse"))
        return 4;
    return 0;
}

// The element's name without the expected prefix; empty when it may not be there.
QString ElementName(QStringView qualified, QStringView prefix)
{
    // With no prefix the qualified name is used whole, so "svg:rect" is refused, since the list
    // does not hold it.
    if (prefix.isEmpty())
        return qualified.toString();
    // With prefix "vab", "vab:rect" gives "rect". "vab:" and "other:rect" give an empty name,
    // which the list does not hold.
    if (qualified.size() > prefix.size() + 1 && qualified.startsWith(prefix)
        && qualified[prefix.size()] == QLatin1Char(':'))
        return qualified.mid(prefix.size() + 1).toString();
    // emf2svg writes the <image> of a bitmap without its prefix.
    return qualified == QLatin1String("image") ? qualified.toString() : QString();
}

bool IsXmlChar(char32_t c)
{
    // The Char range of XML 1.0: surrogates, 0xFFFE, 0xFFFF and control characters other than tab,
    // line feed and carriage return are excluded.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

}   // namespace

QByteArray EscapeSvgText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    // Each character outside that range, such as U+0001, becomes one space.
    for (char32_t c : text.toUcs4())
        clean.append(IsXmlChar(c) ? QString::fromUcs4(&c, 1) : QStringLiteral(" "));
    // Escapes &, <, > and double quotes, so the result can stand inside an element or inside a
    // quoted attribute value.
    return clean.toHtmlEscaped().toUtf8();
}

MetafileSvg CheckMetafileSvg(QByteArrayView svg, QByteArrayView prefixBytes)
{
    const QString prefix = QString::fromLatin1(prefixBytes);
    MetafileSvg result;
    QByteArray written;
    QXmlStreamReader reader(svg.toByteArray());
    // Without namespace processing the qualified name keeps its prefix as written, so it can be
    // compared with `prefix` literally. Declarations come as ordinary attributes.
    reader.setNamespaceProcessing(false);
    QXmlStreamWriter writer(&written);
    QStringList open;   // the elements open, by name
    bool rootSeen = false;
    // Clears the output, so a refused result never carries half-written SVG.
    auto refuse = [&result](MetafileSvgStatus status) {
        result.status = status;
        result.svg.clear();
        return result;
    };

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Comment: break;
        case QXmlStreamReader::DTD:
            // The libraries' document type names an outside DTD, which nothing reads.
            if (!reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty())
                return refuse(MetafileSvgStatus::Damaged);
            break;
        case QXmlStreamReader::StartElement: {
            const QString name = ElementName(reader.qualifiedName(), prefix);
            // An element with nothing open must be svg, and svg may only be the root. rootSeen
            // refuses a second top-level element.
            if (!Elements().contains(name) || (open.isEmpty() != (name == QLatin1String("svg")))
                || (open.isEmpty() && rootSeen))
                return refuse(MetafileSvgStatus::Damaged);
            // Counted before writing, so the 20,001st element refuses the picture.
            if (++result.elements > MetafileSvgMaxElements)
                return refuse(MetafileSvgStatus::TooComplex);
            const QXmlStreamAttributes attributes = reader.attributes();
            result.points += Points(name, attributes);
            if (result.points > MetafileSvgMaxPoints)
                return refuse(MetafileSvgStatus::TooComplex);
            writer.writeStartElement(name);
            if (open.isEmpty()) {
                rootSeen = true;
                // QStringView::toInt gives 0 for "100px" or "12.5", so only whole-pixel sizes are
                // kept.
                result.size = QSize(attributes.value(QLatin1String("width")).toInt(),
                                    attributes.value(QLatin1String("height")).toInt());
                writer.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
                writer.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
            }
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QString attributeName = attribute.qualifiedName().toString();
                if (IsNamespaceDeclaration(attributeName))
                    continue;
                const QString value = attribute.value().toString();
                // Every value is checked, not only those that may hold url(): a backslash or '@'
                // anywhere, even in a font name, refuses the picture.
                if (!Attributes().contains(attributeName) || !RefersOnlyInside(value))
                    return refuse(MetafileSvgStatus::Damaged);
                if (attributeName != QLatin1String("xlink:href")) {
                    writer.writeAttribute(attributeName, value);
                    continue;
                }
                // An <image> names only a picture carried inside; the rest only parts.
                if (name != QLatin1String("image")) {
                    if (!IsPartReference(value))
                        return refuse(MetafileSvgStatus::Damaged);
                    writer.writeAttribute(attributeName, value);
                    continue;
                }
                const std::optional<InlineImage> image = ReadInlineImage(value);
                if (!image)
                    return refuse(MetafileSvgStatus::Damaged);
                // Multiplied in 64 bits. Two 3000 x 3000 pictures give 18,000,000, past
                // 16,777,216, and are refused.
                result.imagePixels += qint64(image->size.width()) * image->size.height();
                if (result.imagePixels > MetafileSvgMaxImagePixels)
                    return refuse(MetafileSvgStatus::TooComplex);
                // What is written is the href ReadInlineImage gives back, not the value read.
                writer.writeAttribute(attributeName, image->href);
            }
            open.append(name);
            break;
        }
        case QXmlStreamReader::EndElement:
            // QXmlStreamReader reports an end tag that does not match as an error, not as
            // EndElement, so `open` is not empty here.
            writer.writeEndElement();
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // value() gives an empty string when nothing is open. Whitespace between elements is
            // dropped, but it is kept inside <text>.
            if (reader.isWhitespace() && open.value(open.size() - 1) != QLatin1String("text"))
                break;
            if (open.value(open.size() - 1) != QLatin1String("text"))
                return refuse(MetafileSvgStatus::Damaged);
            // CDATA also arrives as Characters; writeCharacters escapes it.
            writer.writeCharacters(reader.text().toString());
            break;
        default:   // entity references, processing instructions, anything else
            return refuse(MetafileSvgStatus::Damaged);
        }
    }
    // Catches input that ends early and input with no element at all, an empty one included.
    if (reader.hasError() || !rootSeen)
        return refuse(MetafileSvgStatus::Damaged);
    result.status = MetafileSvgStatus::Ok;
    result.svg = written;
    return result;
}

QByteArray RepairEmfText(QByteArrayView svgView, QByteArrayView prefixView)
{
    const QByteArray svg = svgView.toByteArray();
    const QByteArray prefix = prefixView.toByteArray();
    const QByteArray start = '<' + prefix + ":text";
    // The text cannot know the prefix, so the first occurrence of this after the start tag is the
    // element's real end, even when the content holds "]]>".
    const QByteArray end = "]]></" + prefix + ":text>";
    static const QByteArray cdata = "<![CDATA[";
    // The start tag as emf2svg writes it: attributes whose values hold no markup.
    const QRegularExpression tag(QStringLiteral("\\G<%1:text((?:\\s+[A-Za-z:-]+\\s*=\\s*\"[^\"<>&]*\")*)\\s*>")
                                     .arg(QString::fromLatin1(prefix)));
    QByteArray repaired;
    repaired.reserve(svg.size());
    qsizetype at = 0;
    for (qsizetype found = svg.indexOf(start, at); found >= 0; found = svg.indexOf(start, at)) {
        repaired.append(svg.constData() + at, found - at);
        // The tag's attributes are read as Latin-1 here only to find where they
        // end; they are copied as the bytes they were.
        const QString text = QString::fromLatin1(svg.constData() + found, qMin<qsizetype>(svg.size() - found, 4096));
        const QRegularExpressionMatch match = tag.match(text);
        if (!match.hasMatch())
            return QByteArray();
        const qsizetype contentAt = found + match.capturedLength();
        const qsizetype close = svg.indexOf(end, contentAt);
        // The content must open with CDATA. With "a]]><b>" inside, the content up to the real end
        // is "a]]><b>", and it is written as "a]]&gt;&lt;b&gt;".
        if (close < 0 || svg.mid(contentAt, cdata.size()) != cdata)
            return QByteArray();
        const QByteArray content = svg.mid(contentAt + cdata.size(), close - contentAt - cdata.size());
        repaired.append(svg.constData() + found, match.capturedLength());
        repaired.append(EscapeSvgText(QString::fromUtf8(content)));
        repaired.append("</" + prefix + ":text>");
        at = close + end.size();
    }
    // The rest after the last <text> element, or the whole input when there is none.
    repaired.append(svg.constData() + at, svg.size() - at);
    return repaired;
}
