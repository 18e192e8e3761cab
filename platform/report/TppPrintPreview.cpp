/*
 * Builds a modal preview dialog that owns its own printer, set up from the report, and paints the
 * report's page whenever the preview widget asks for it. The toolbar's print command runs the
 * report's print dialog on that same printer and closes the preview once printing succeeds. The
 * zoom and fit commands are forwarded to the preview widget, and the close command rejects the
 * dialog. The report is held by reference and must outlive the dialog.
 */
#include "TppPrintPreview.h"

#include "TppReport.h"
#include "platform/app/Events.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

TppPrintPreview::TppPrintPreview(const TppReport& report, QWidget* parent) : QDialog(parent), report_(report)
{
    setObjectName(QStringLiteral("ppPrintPreview"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    // The printer gets the report's page layout before the preview widget is bound to it.
    report_.SetUpPrinter(printer_);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    preview_ = new QPrintPreviewWidget(&printer_, this);
    // The page is drawn again whenever the preview needs it; drawing throws nothing.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        report_.DrawPage(painter);
    });

    printAction_ = toolBar->addAction(QStringLiteral("&Stampa..."));
    printAction_->setShortcut(QKeySequence::Print);
    // PrintTo can throw EPrinter, so the click runs through InvokeHandler, unlike the paint
    // request.
    connect(printAction_, &QAction::triggered, this, [this] { InvokeHandler([this] { PrintClick(); }); });
    toolBar->addSeparator();
    connect(toolBar->addAction(QStringLiteral("Pagina intera")), &QAction::triggered, preview_,
            &QPrintPreviewWidget::fitInView);
    connect(toolBar->addAction(QStringLiteral("Larghezza pagina")), &QAction::triggered, preview_,
            &QPrintPreviewWidget::fitToWidth);
    connect(toolBar->addAction(QStringLiteral("Ingrandisci")), &QAction::triggered, preview_,
            [this] { preview_->zoomIn(); });
    connect(toolBar->addAction(QStringLiteral("Riduci")), &QAction::triggered, preview_,
            [this] { preview_->zoomOut(); });
    toolBar->addSeparator();
    closeAction_ = toolBar->addAction(QStringLiteral("&Chiudi"));
    connect(closeAction_, &QAction::triggered, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(preview_);

    // A page of A4 fits on the screen at a readable size.
    QSize size(760, 960);
    // On a screen too small for 760 x 960, each side is cut to 95% of the available area; with no
    // primary screen the fixed size stays.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);
}

void TppPrintPreview::PrintClick()
{
    // Printing ends the preview; a cancelled print dialog leaves it open.
    if (report_.PrintWithDialog(printer_))
        accept();
}
