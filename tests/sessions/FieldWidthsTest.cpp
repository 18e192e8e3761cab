// Dates and numbers, numbers as long as their edits take them, at the widths of the main window's layout, in the
// program's own style: every edit shows its usual content whole, with no
// scrolling even while the cursor stands after the last character, every grid
// column shows its cell text without an ellipsis, and an edit that is not
// focused shows its text from the first character.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"

#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace {

// The classic style the program paints in, for one test.
class ProgramStyle {
public:
    ProgramStyle() : before_(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    }
    ~ProgramStyle() { QApplication::setStyle(QStyleFactory::create(before_)); }
    ProgramStyle(const ProgramStyle&) = delete;
    ProgramStyle& operator=(const ProgramStyle&) = delete;

private:
    QString before_;
};

// Where the edit draws the character at a text position, in its own coordinates.
// The edit scrolls its text when it paints.
int CursorX(QLineEdit* edit)
{
    edit->repaint();
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}
int CursorX(QLineEdit* edit, int position)
{
    edit->setCursorPosition(position);
    return CursorX(edit);
}

class FieldWidthsTest : public ShownMainWindowTest {
protected:
    void SetUp() override
    {
        const int session =
            Insert("TUscita", QStringLiteral("INSERT INTO TUscita (DataDa, DataA, Nm_temp, Nm_TempAcqua, Nm_ProfRilev) "
                                             "VALUES ('2025-01-05', '2025-01-08', 22.5, 18.5, 12.75)"));
        db.Exec(QStringLiteral("INSERT INTO TPastura (Nm_uscita, giorno, q_pastura1, q_pastura2, q_pastura3) "
                               "VALUES (%1, 12, 12.75, 10.25, 99.75)")
                    .arg(session));
        db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso, Profondita) "
                               "VALUES (%1, '2025-01-05', 'Specchi', 12.135, 12.5)")
                    .arg(session));
        Start();
    }
    ProgramStyle style;
};

TEST_F(FieldWidthsTest, EveryEditShowsItsUsualContentWhole)
{
    const struct {
        TDBEdit* TFrmUscita::*edit;
        const char* shown;
    } cases[] = {
        {&TFrmUscita::DataDa, "05/01/2025"},     {&TFrmUscita::DataA, "08/01/2025"},
        {&TFrmUscita::Nm_temp, "22,5"},          {&TFrmUscita::Nm_TempAcqua, "18,5"},
        {&TFrmUscita::Nm_ProfRilev, "12,75"},    {&TFrmUscita::DBEditQpastura1, "12,75"},
        {&TFrmUscita::DBEditQpastura2, "10,25"}, {&TFrmUscita::DBEditQpastura3, "99,75"},
        {&TFrmUscita::DBEdit2, "05/01/2025"},    {&TFrmUscita::DBEdit3, "12,135"},
        {&TFrmUscita::DBEdit4, "12,5"},
    };
    for (const auto& c : cases) {
        TDBEdit* edit = form->*c.edit;
        SCOPED_TRACE(qPrintable(edit->objectName()));
        ASSERT_EQ(edit->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit->cursorPosition(), 0);

        // The text fits between the frames, measured as the edit draws it.
        const QFontMetrics metrics(edit->font());
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int start = CursorX(edit, 0);
        const int end = CursorX(edit, edit->Text().size());
        EXPECT_GE(start, frame);
        EXPECT_EQ(end - start, metrics.horizontalAdvance(edit->Text())) << "the text scrolled";
        EXPECT_LT(end, edit->width() - frame);
        edit->setCursorPosition(0);
    }
}

TEST_F(FieldWidthsTest, EveryGridColumnShowsItsCellWithoutEllipsis)
{
    const struct {
        TDBGrid* TFrmUscita::*grid;
        int column;
        const char* shown;
    } cases[] = {
        {&TFrmUscita::DBGrid1, 2, "12"},         {&TFrmUscita::DBGrid1, 4, "12,75"},
        {&TFrmUscita::DBGrid1, 6, "10,25"},      {&TFrmUscita::DBGrid1, 8, "99,75"},
        {&TFrmUscita::DBGrid2, 2, "05/01/2025"}, {&TFrmUscita::DBGrid2, 4, "Specchi"},
        {&TFrmUscita::DBGrid2, 5, "12,135"},
    };
    for (const auto& c : cases) {
        TDBGrid* grid = form->*c.grid;
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 column %2").arg(grid->objectName()).arg(c.column)));
        const QModelIndex cell = grid->model()->index(0, c.column);
        ASSERT_EQ(grid->model()->data(cell).toString(), QString::fromUtf8(c.shown));
        // A cell's text stands inside the focus frame's margin on both sides.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        const int room = grid->visualRect(cell).width() - 2 * margin;
        EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(QString::fromUtf8(c.shown)), room);
    }
}

// Typed at the end of a text too long for the edit and left, or shown by a
// change of the row: the edit shows the beginning of the text.
TEST_F(FieldWidthsTest, AnEditThatIsNotFocusedShowsItsTextFromTheFirstCharacter)
{
    TDBEdit* weight = form->DBEdit3;
    weight->SetMaxLength(0);
    const int home = CursorX(weight, 0);
    ClickAt(weight);
    ASSERT_EQ(QApplication::focusWidget(), weight);
    QTest::keyClick(weight, Qt::Key_End);
    QTest::keyClicks(weight, QStringLiteral("0000000"));
    ASSERT_NE(CursorX(weight), home);
    QTest::keyClick(weight, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), weight);
    EXPECT_EQ(weight->cursorPosition(), 0);
    EXPECT_EQ(CursorX(weight), home);
    ClickAt(form->SBCancel_Prede);

    TDBEdit* depth = form->DBEdit4;
    depth->SetMaxLength(0);
    ASSERT_NE(QApplication::focusWidget(), depth);
    TADOQuery* catches = DM_Sessioni->ADOQ_SESSPrede;
    catches->Edit();
    catches->FieldByName(QStringLiteral("Profondita"))->SetAsString(QStringLiteral("1234567,25"));
    EXPECT_EQ(depth->Text(), QStringLiteral("1234567,25"));
    EXPECT_EQ(depth->cursorPosition(), 0);
    EXPECT_EQ(CursorX(depth), CursorX(depth, 0));
    catches->Cancel();
}

}   // namespace
