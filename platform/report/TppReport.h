#pragma once
// A banded page report without data: page setup in millimetres, a header,
// a detail and a footer band. Print shows it in a modal print preview (device
// "Screen"), from which the user prints it through the print dialog, or goes
// straight to the print dialog (device "Printer").

#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;
class TppBand;
class TppDetailBand;
class TppFooterBand;
class TppHeaderBand;

enum class TppDeviceType { dtScreen, dtPrinter };
enum class TppUnitType { utMillimeters };

// A band placed on a page: its top in millimetres from the top edge of the paper.
struct TppPlacedBand {
    const TppBand* band;
    double top;
};

class TppReport : public QObject {
    Q_OBJECT
public:
    explicit TppReport(QObject* owner = nullptr);

    void SetName(const QString& name) { setObjectName(name); }

    // Page setup.
    void SetPaper(QPageSize::PageSizeId paper) { paper_ = paper; }
    QPageSize::PageSizeId Paper() const { return paper_; }
    void SetOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    QPageLayout::Orientation Orientation() const { return orientation_; }
    void SetMargins(const QMarginsF& mm) { margins_ = mm; }
    const QMarginsF& Margins() const { return margins_; }
    // "Default": the default printer and its default paper bin.
    void SetPrinterName(const QString& name) { printerName_ = name; }
    const QString& PrinterName() const { return printerName_; }
    void SetBinName(const QString& name) { binName_ = name; }
    const QString& BinName() const { return binName_; }
    // The name of the print job.
    void SetDocumentName(const QString& name) { documentName_ = name; }
    const QString& DocumentName() const { return documentName_; }
    void SetUnits(TppUnitType units) { units_ = units; }
    TppUnitType Units() const { return units_; }
    void SetDeviceType(TppDeviceType device) { deviceType_ = device; }
    TppDeviceType DeviceType() const { return deviceType_; }

    // The page layout of the setup; the paper size in millimetres as printed
    // (width and height swapped in landscape).
    QPageLayout PageLayout() const;
    QSizeF PaperSizeMm() const;

    TppHeaderBand* HeaderBand() const { return header_; }
    TppDetailBand* DetailBand() const { return detail_; }
    TppFooterBand* FooterBand() const { return footer_; }

    // The report's one page: the header band at the top margin, the detail band
    // once below it (the report has one record and no data), the footer band
    // above the bottom margin.
    std::vector<TppPlacedBand> PageBands() const;

    // Shows the print preview modally (device "Screen") and returns when it is
    // closed, or asks the print dialog and prints (device "Printer").
    void Print();

    // Asks the print dialog for printer and prints there when the user confirms;
    // without any printer installed it says so first. Returns whether it printed.
    bool PrintWithDialog(QPrinter& printer) const;
    // Gives printer the report's page setup and job name.
    void SetUpPrinter(QPrinter& printer) const;
    // Prints the page on printer (already set up). Throws EPrinter when the
    // printer refuses the job.
    void PrintTo(QPrinter& printer) const;
    // Draws the page on a painter whose device is a page of the report's paper
    // size, its origin at the paper's top left corner.
    void DrawPage(QPainter& painter) const;

private:
    QPageSize::PageSizeId paper_ = QPageSize::A4;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{6.35, 6.35, 6.35, 6.35};
    QString printerName_ = QStringLiteral("Default");
    QString binName_ = QStringLiteral("Default");
    QString documentName_ = QStringLiteral("Report");
    TppUnitType units_ = TppUnitType::utMillimeters;
    TppDeviceType deviceType_ = TppDeviceType::dtScreen;
    TppHeaderBand* header_;
    TppDetailBand* detail_;
    TppFooterBand* footer_;
};

// The message shown before the print dialog when no printer is installed.
extern const QString NoPrinterMessage;
