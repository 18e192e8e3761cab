// A session move, made with the navigator as the user makes it, paints the main window
// once: the grids, the angler lists and their scroll bars are laid out before that paint,
// and the pass of the event loop that follows paints nothing.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TGroupBox.h"

#include <QStringList>

namespace {

// The widgets of one window that paint, pass by pass of the event loop.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && (widget == window_ || window_->isAncestorOf(widget)))
            painted << Name(widget);
        return QObject::eventFilter(watched, event);
    }

private:
    // The widget with the first named widget that holds it: "qt_scrollarea_viewport of DBGrid2".
    static QString Name(QWidget* widget)
    {
        QString name = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        QWidget* holder = widget->parentWidget();
        while (holder && holder->objectName().isEmpty())
            holder = holder->parentWidget();
        if (holder && holder != widget)
            name += QStringLiteral(" of ") + holder->objectName();
        return name;
    }

    QWidget* window_;
};

class SessionMovePaintTest : public ShownMainWindowTest {
protected:
    void SetUp() override
    {
        // No caret blinks meanwhile in an editor that has the focus.
        flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime); }

    int flashTime = 0;
};

TEST_F(SessionMovePaintTest, EveryMoveWithTheNavigatorSettlesInTheOnePassThatPaintsIt)
{
    // Sessions whose details differ: more catches and groundbait days than their grids show
    // (scroll bars), a few, none; anglers in the session and available.
    const int full = AddSession(QStringLiteral("2024-05-01"));
    const int few = AddSession(QStringLiteral("2024-06-01"));
    AddSession(QStringLiteral("2024-07-01"));
    for (int i = 0; i < 25; ++i)
        AddCatch({.session = full, .weight = 5.0 + i});
    for (int day = 1; day <= 12; ++day)
        AddGroundbait({.session = full, .day = day});
    AddCatch({.session = few});
    AddGroundbait({.session = few});
    for (const char* name : {"Anna", "Bruno", "Carla", "Dario", "Elena", "Franco", "Gina", "Ivo", "Luca", "Marta"})
        AddAngler(QLatin1String(name));
    db.Exec(QStringLiteral("INSERT INTO TUscitaPescatore (Nm_uscita, Nm_Pescatore) SELECT %1, Id_Pescatore FROM "
                           "TPescatore WHERE Ds_Pescatore IN ('Anna', 'Bruno')")
                .arg(full));
    Start();
    QApplication::processEvents();

    const struct {
        TNavigateBtn button;
        QString counter;
    } moves[] = {
        {TNavigateBtn::nbNext, QStringLiteral("SESSIONI (2 di 3)           ")},
        {TNavigateBtn::nbNext, QStringLiteral("SESSIONI (3 di 3)           ")},
        {TNavigateBtn::nbFirst, QStringLiteral("SESSIONI (1 di 3)           ")},
        {TNavigateBtn::nbLast, QStringLiteral("SESSIONI (3 di 3)           ")},
        {TNavigateBtn::nbPrior, QStringLiteral("SESSIONI (2 di 3)           ")},
        {TNavigateBtn::nbPrior, QStringLiteral("SESSIONI (1 di 3)           ")},
    };
    for (const auto& move : moves) {
        PaintRecorder recorder(form);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          form->DBN_Sessioni->Button(move.button)->mapTo(form, QPoint(5, 5)));
        ASSERT_EQ(form->GroupBox1->Caption(), move.counter);
        // The pass that paints the move, then the one after it.
        for (int pass = 0; pass < 5 && recorder.painted.isEmpty(); ++pass)
            QApplication::processEvents();
        const QStringList moved = recorder.painted;
        EXPECT_TRUE(moved.join(u'\n').contains(QStringLiteral("of DBGrid2"))) << qPrintable(moved.join(u'\n'));
        recorder.painted.clear();
        QApplication::processEvents();
        EXPECT_EQ(recorder.painted, QStringList()) << "painted again after " << qPrintable(move.counter);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

}   // namespace
