/*
 * Runs poppler's tools through Run and parses their standard output. pdfinfo's lines are matched
 * by InfoLine, pdftotext writes a page's text to standard output, and pdftoppm renders one page
 * into a temporary folder.
 */
#include "PrintedPdf.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

QByteArray Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A run that takes more than 60 s, crashes or exits nonzero throws, with the tool's standard
    // error in the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 failed: %2")
                                     .arg(tool, QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QRegularExpressionMatch InfoLine(const QString& pdf, const QString& pattern)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    // Multiline matching lets ^ anchor at each line of pdfinfo's output.
    const QRegularExpressionMatch match = QRegularExpression(pattern, QRegularExpression::MultilineOption).match(info);
    if (!match.hasMatch())
        throw std::runtime_error("pdfinfo: no " + pattern.toStdString());
    return match;
}

}   // namespace

int PdfPageCount(const QString& pdf)
{
    return InfoLine(pdf, QStringLiteral("^Pages:\\s+(\\d+)")).captured(1).toInt();
}

QSizeF PdfPageSizeMm(const QString& pdf)
{
    const QRegularExpressionMatch match = InfoLine(pdf, QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    // pdfinfo gives points, 72 to the inch. For example, 595.28 x 841.89 pts becomes about 210 x
    // 297 mm.
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) * (25.4 / 72.0);
}

QString PdfPageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return QString::fromUtf8(Run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"),
                                  QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"), QString::number(dpi),
         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    // The image is loaded into memory before the temporary folder is removed at the end of scope.
    QImage image(base + QStringLiteral(".png"));
    if (image.isNull())
        throw std::runtime_error("pdftoppm wrote no picture");
    return image;
}
