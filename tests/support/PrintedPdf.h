#pragma once
// Reads a printed PDF file through poppler's command-line tools (pdfinfo,
// pdftotext, pdftoppm): page count, text of one page, one page as a picture.
// Each raises std::runtime_error when the tool fails.

#include <QImage>
#include <QSizeF>
#include <QString>

int PdfPageCount(const QString& pdf);
// The size of the first page in millimetres.
QSizeF PdfPageSizeMm(const QString& pdf);
// The text of one page (1-based), lines as pdftotext lays them out.
QString PdfPageText(const QString& pdf, int page);
// One page (1-based) drawn at the given resolution in dots per inch.
QImage PdfPageImage(const QString& pdf, int page, int dpi);
