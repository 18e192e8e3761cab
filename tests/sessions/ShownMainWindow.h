#pragma once
// The main window as the start-up shows it, on a database of the test's own,
// shown and active so that focus, Tab and clicks behave as for the user.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOConnection.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class ShownMainWindowTest : public ProgramTest {
protected:
    void Start()
    {
        form = StartMainWindow(app);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // A left click on a widget of the window, through the window as the pointer gives it.
    void ClickAt(QWidget* widget, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton) const
    {
        if (at == QPoint(-1, -1))
            at = widget->rect().center();
        QTest::mouseClick(form->windowHandle(), button, {}, widget->mapTo(form, at));
        QApplication::processEvents();
    }

    TFrmUscita* form = nullptr;
};
