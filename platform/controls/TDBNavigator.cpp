/*
 * Shows four tool buttons that move the linked dataset to its first, prior, next or last row. A
 * private link subclass calls UpdateButtons on activation, dataset, scroll and editing changes, so
 * the enabled buttons follow Bof and Eof. Changes to the widget's enabled state and each click
 * refresh the buttons too. LayoutButtons splits the width among the buttons whose bit is set in
 * visible_, where bit i stands for button i.
 */
#include "TDBNavigator.h"

#include "platform/app/Events.h"
#include "platform/db/TDataSet.h"

#include <QEvent>
#include <QPainter>
#include <QPolygon>

namespace {

// An arrow glyph: a triangle pointing left or right, with a bar for first/last.
QIcon ArrowIcon(bool right, bool bar)
{
    QPixmap pixmap(10, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Right arrows have their tip at x 8, or at x 7 when column 8 holds the bar; left arrows
    // mirror this with the tip at x 1 or 2 and the bar at column 0. The base sits 4 pixels behind
    // the tip.
    const int tip = right ? (bar ? 7 : 8) : (bar ? 2 : 1);
    const int base = right ? tip - 4 : tip + 4;
    painter.drawPolygon(QPolygon({QPoint(base, 0), QPoint(tip, 4), QPoint(base, 8)}));
    if (bar)
        painter.drawRect(right ? 8 : 0, 0, 1, 8);
    return QIcon(pixmap);
}

}   // namespace

TDBNavigator::TDBNavigator(QWidget* parent) : TControl<QWidget>(parent), link_(this)
{
    // Index i follows the TNavigateBtn order: first and prior point left, and first and last carry
    // a bar.
    const bool right[] = {false, false, true, true};
    const bool bar[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        // Clicking a button leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(ArrowIcon(right[i], bar[i]));
        button->setIconSize(QSize(10, 9));
        const auto which = static_cast<TNavigateBtn>(i);
        connect(button, &QToolButton::clicked, this, [this, which] { BtnClick(which); });
        buttons_[i] = button;
    }
    UpdateButtons();
}

TDBNavigator::~TDBNavigator()
{
    link_.SetDataSource(nullptr);
}

void TDBNavigator::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(int buttons)
{
    visible_ = buttons;
    LayoutButtons();
}

void TDBNavigator::SetFlat(bool flat)
{
    flat_ = flat;
    for (QToolButton* button : buttons_)
        button->setAutoRaise(flat);
}

void TDBNavigator::UpdateButtons()
{
    TDataSet* dataSet = link_.DataSet();
    // A missing or closed dataset, or a disabled navigator, disables all four buttons.
    const bool active = isEnabled() && dataSet && dataSet->Active();
    const bool up = active && !dataSet->Bof();
    const bool down = active && !dataSet->Eof();
    buttons_[0]->setEnabled(up);
    buttons_[1]->setEnabled(up);
    buttons_[2]->setEnabled(down);
    buttons_[3]->setEnabled(down);
}

void TDBNavigator::LayoutButtons()
{
    int count = 0;
    for (int i = 0; i < 4; ++i)
        count += (visible_ >> i) & 1;
    if (count == 0) {
        for (QToolButton* button : buttons_)
            button->hide();
        return;
    }
    const int each = width() / count;
    int left = 0;
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
        QToolButton* button = buttons_[i];
        if (!((visible_ >> i) & 1)) {
            button->hide();
            continue;
        }
        ++shown;
        // The last shown button takes the remainder: a width of 103 with 4 shown buttons gives 25,
        // 25, 25 and 28.
        const int w = shown == count ? width() - left : each;
        button->setGeometry(left, 0, w, height());
        button->show();
        left += w;
    }
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    InvokeHandler([&] {
        TDataSet* dataSet = link_.DataSet();
        if (dataSet) {
            switch (button) {
            case TNavigateBtn::nbFirst: dataSet->First(); break;
            case TNavigateBtn::nbPrior: dataSet->Prior(); break;
            case TNavigateBtn::nbNext: dataSet->Next(); break;
            case TNavigateBtn::nbLast: dataSet->Last(); break;
            }
        }
        if (OnClick)
            OnClick(this, button);
    });
    UpdateButtons();
}

void TDBNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TDBNavigator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateButtons();
}
