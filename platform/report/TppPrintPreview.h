#pragma once
// The print preview of a report: the page as it will print, zoomable, with a
// toolbar to print it through the print dialog or to close the preview. Shown
// modally through the dialog service; printing closes it, closing it prints nothing.

#include <QDialog>
#include <QPrinter>

class QAction;
class QPrintPreviewWidget;
class TppReport;

class TppPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit TppPrintPreview(const TppReport& report, QWidget* parent = nullptr);

    // The printer the preview shows and prints on.
    QPrinter& Printer() { return printer_; }
    QPrintPreviewWidget* PreviewWidget() const { return preview_; }
    QAction* PrintAction() const { return printAction_; }
    QAction* CloseAction() const { return closeAction_; }

private:
    void PrintClick();

    const TppReport& report_;
    QPrinter printer_{QPrinter::HighResolution};
    QPrintPreviewWidget* preview_;
    QAction* printAction_;
    QAction* closeAction_;
};
