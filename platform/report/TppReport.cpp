/*
 * Keeps a one-page report's page setup and its three bands, places the bands on the paper, and
 * prints the page. Print chooses the route by device type. Both routes reach PrintWithDialog with
 * a printer prepared by SetUpPrinter. The page itself is drawn by DrawPage, which the preview also
 * calls whenever it repaints.
 */
#include "TppReport.h"

#include "TppBand.h"
#include "TppPrintPreview.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/app/PrintJob.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

const QString NoPrinterMessage = QStringLiteral("Nessuna stampante installata.\r\n"
                                                "Il modulo può essere stampato soltanto in un file PDF.");

namespace {
const QString DefaultName = QStringLiteral("Default");
}

TppReport::TppReport(QObject* owner)
    : QObject(owner), header_(new TppHeaderBand(this)), detail_(new TppDetailBand(this)),
      footer_(new TppFooterBand(this))
{
    header_->SetName(QStringLiteral("ppHeaderBand1"));
    detail_->SetName(QStringLiteral("ppDetailBand1"));
    footer_->SetName(QStringLiteral("ppFooterBand1"));
}

QPageLayout TppReport::PageLayout() const
{
    return QPageLayout(QPageSize(paper_), orientation_, margins_, QPageLayout::Millimeter);
}

QSizeF TppReport::PaperSizeMm() const
{
    return PageLayout().fullRect(QPageLayout::Millimeter).size();
}

std::vector<TppPlacedBand> TppReport::PageBands() const
{
    const double top = margins_.top();
    const double bottom = PaperSizeMm().height() - margins_.bottom();
    // On portrait A4 (297 mm) with 6.35 mm margins, a 20 mm header and a 15 mm footer, the tops
    // are 6.35, 26.35 and 297 − 6.35 − 15 = 275.65.
    return {{header_, top}, {detail_, top + header_->Height()}, {footer_, bottom - footer_->Height()}};
}

void TppReport::Print()
{
    // The preview holds its own printer and ends when it is closed; nothing is printed from here.
    if (deviceType_ == TppDeviceType::dtScreen) {
        TppPrintPreview preview(*this);
        DialogService().ShowModal(&preview);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    PrintWithDialog(printer);
}

bool TppReport::PrintWithDialog(QPrinter& printer) const
{
    // The warning does not stop the print dialog from opening, so the page can still go to a PDF
    // file.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        MessageDlg(NoPrinterMessage, TMsgDlgType::mtWarning, mbOK);
    if (!DialogService().PrintDialog(printer))
        return false;
    PrintTo(printer);
    return true;
}

void TppReport::SetUpPrinter(QPrinter& printer) const
{
    // The name "Default" leaves the printer's own default choice in place.
    if (printerName_ != DefaultName)
        printer.setPrinterName(printerName_);
    printer.setDocName(documentName_);
    printer.setPageLayout(PageLayout());
    // Positions are measured from the paper's edge, margins included.
    printer.setFullPage(true);
}

void TppReport::PrintTo(QPrinter& printer) const
{
    TPrintJob job(printer, QStringLiteral("Impossibile stampare \"%1\"").arg(documentName_));
    DrawPage(job.Painter());
    job.Finish();
}

void TppReport::DrawPage(QPainter& painter) const
{
    const double dotsPerMmX = painter.device()->logicalDpiX() / 25.4;
    const double dotsPerMmY = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    // Horizontal and vertical resolutions may differ: millimetres are scaled as
    // horizontal ones, the vertical difference by the painter.
    painter.scale(1.0, dotsPerMmY / dotsPerMmX);
    // At 600 x 300 dpi, x runs at 23.62 dots/mm and y is scaled by 0.5. A band top at 10 mm
    // becomes 236 units, drawn at 118 vertical dots, which is again 10 mm at 11.81 dots/mm.
    for (const TppPlacedBand& placed : PageBands())
        placed.band->Draw(painter, QPointF(margins_.left() * dotsPerMmX, placed.top * dotsPerMmX), dotsPerMmX);
    painter.restore();
}
