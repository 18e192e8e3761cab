// Plain controls: timer, picture dialogs, speed buttons, labels, fonts and colours.

#include "ControlsFixture.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TImageList.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMemo.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TSavePictureDialog.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TTimer.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QTest>

namespace {

// SetEnabled(true) on a timer that is already running must leave its countdown alone, while
// SetInterval starts it over and an interval of zero stops it.
TEST(Timer, EnablingARunningTimerDoesNotRestartIt)
{
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());   // enabled with 1000 ms at creation
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    timer.SetInterval(3000);
    timer.SetEnabled(true);
    ASSERT_TRUE(timer.Running());
    // Waiting 30 ms lets the countdown fall below 3000, so a restart by the next SetEnabled(true)
    // would show as a larger RemainingTime.
    QTest::qWait(30);
    const int before = timer.RemainingTime();
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before);
    // After about 30 ms of a 3000 ms interval the remainder is near 2970, so a bound of 2990 fails
    // if the countdown had been reset to 3000.
    EXPECT_LT(timer.RemainingTime(), 2990);

    timer.SetInterval(5000);   // a new interval starts over
    // A remainder above 4900 shows the countdown began again from 5000 rather than keeping the
    // time already spent.
    EXPECT_GT(timer.RemainingTime(), 4900);

    int ticks = 0;
    // The lambda adds one only when the sender is this timer, so a count of 1 checks both that
    // Tick calls OnTimer and what it passes.
    timer.OnTimer = [&](QObject* sender) { ticks += sender == &timer; };
    timer.Tick();
    EXPECT_EQ(ticks, 1);
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
}

// RecordingDialogs answers file dialogs from its queue fileAnswers and records each request in
// fileDialogs, and with nothing queued a dialog comes back cancelled.
class PictureDialogTest : public ::testing::Test {
protected:
    RecordingDialogs dialogs;
};

TEST_F(PictureDialogTest, OnCanCloseRunsOnlyWhenANameIsConfirmed)
{
    TOpenPictureDialog dialog;
    dialog.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    QStringList seen;
    // The handler reads FileName through the sender, so the name it records also shows that
    // FileName is already set when OnCanClose runs.
    dialog.OnCanClose = [&](QObject* sender, bool&) { seen << static_cast<TOpenPictureDialog*>(sender)->FileName; };

    EXPECT_FALSE(dialog.Execute());   // cancelled
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    // The filter is handed over unchanged, in its pipe-separated form.
    EXPECT_EQ(dialogs.fileDialogs[0].filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_FALSE(dialogs.fileDialogs[0].save);

    // A typed name that does not exist is taken, whatever its extension.
    dialogs.fileAnswers.push_back(QStringLiteral("/nessuna/cartella/foto.jpg"));
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(seen, QStringList({"/nessuna/cartella/foto.jpg"}));
    EXPECT_EQ(dialog.FileName, "/nessuna/cartella/foto.jpg");
}

TEST_F(PictureDialogTest, RefusingKeepsTheDialogOpenAndAnErrorStillCloses)
{
    TSavePictureDialog dialog;
    dialog.DefaultExt = QStringLiteral("bmp");
    int asked = 0;
    // The handler refuses the first name, which makes the dialog ask again, and it throws on the
    // second.
    dialog.OnCanClose = [&](QObject*, bool& canClose) {
        if (++asked == 1)
            canClose = false;
        else
            throw EInOutError(QStringLiteral("errore nel gestore"));
    };
    dialogs.fileAnswers = {QStringLiteral("primo"), QStringLiteral("grafico")};
    // The exception does not leave Execute: the second name is accepted and Execute reports
    // success.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(asked, 2);
    // DefaultExt is added to a name given without an extension, so the answer grafico becomes
    // grafico.bmp.
    EXPECT_EQ(dialog.FileName, "grafico.bmp");
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    // Both answers were offered with the extension already added, in the order they were asked.
    EXPECT_EQ(dialogs.offeredNames, QStringList({"primo.bmp", "grafico.bmp"}));
}

TEST(SpeedButton, TwoImageGlyphAndHintAndNoFocus)
{
    QWidget parent;
    auto* button = new TSpeedButton(&parent);
    // A glyph twice as wide as it is high is read as two square images side by side, so 32 by 16
    // gives NumGlyphs 2 and an icon size of 16 by 16.
    QPixmap glyph(32, 16);
    glyph.fill(Qt::red);
    button->SetGlyph(glyph);
    button->SetFlat(true);
    button->SetHint(QStringLiteral("Nuova preda"));
    button->SetCursor(Qt::PointingHandCursor);
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    EXPECT_EQ(button->toolTip(), "Nuova preda");
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button->Flat());
    // With ShowHint off, the tooltip is emptied.
    button->SetShowHint(false);
    EXPECT_EQ(button->toolTip(), "");

    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click, on the disabled button, must not reach OnClick, which leaves the count at
    // 1.
    button->SetEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Enabled());
}

TEST(Label, AutoSizeClickMoveAndLeave)
{
    QWidget parent;
    auto* label = new TLabel(&parent);
    // With AutoSize off, the bounds given are kept exactly, whatever the caption and font need.
    label->SetAutoSize(false);
    label->SetBounds(410, 450, 91, 28);
    label->SetFont(MakeFont(QStringLiteral("Monotype Corsiva"), 24, fsBold));
    label->SetCaption(QStringLiteral("Continua"));
    EXPECT_EQ(label->geometry(), QRect(410, 450, 91, 28));
    // Only fsBold was asked, yet the font comes out italic, and its size of 24 is taken as pixels,
    // not points.
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(label->font().pixelSize(), 24);

    std::vector<QString> events;
    label->OnClick = [&](QObject*) { events.push_back("click"); };
    label->OnMouseMove = [&](QObject*, int, int) { events.push_back("move"); };
    label->OnMouseLeave = [&](QObject*) { events.push_back("leave"); };
    // The mouse is moved first so OnMouseMove can fire, but the checks below only require that a
    // click was seen and that the leave came last.
    QTest::mouseMove(label, QPoint(5, 5));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_NE(std::find(events.begin(), events.end(), "click"), events.end());
    EXPECT_EQ(events.back(), "leave");

    // This label is left at its default AutoSize, so it resizes to its sizeHint as soon as its
    // caption is set.
    auto* sized = new TLabel(&parent);
    sized->SetCaption(QStringLiteral("Past. 1:"));
    EXPECT_EQ(sized->size(), sized->sizeHint());
}

TEST(Look, FontsMapToInstalledFamiliesAndColoursByName)
{
    const QFont sans = MakeFont(QStringLiteral("MS Sans Serif"), 11);
    // Each requested family is replaced by an installed one, and the size of 11 stays 11 pixels.
    EXPECT_EQ(QFontInfo(sans).family(), "Liberation Sans Narrow");
    EXPECT_EQ(QFontInfo(sans).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(MakeFont(QStringLiteral("Arial"), 12, fsBold)).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(MakeFont(QStringLiteral("Monotype Corsiva"), 24)).family(), "Liberation Serif");
    EXPECT_EQ(clListGreen, QColor(213, 255, 208));
    EXPECT_EQ(clNavy, QColor(0, 0, 128));
    // clBtnFace is a call, so it follows the application's current palette rather than a fixed
    // colour.
    EXPECT_EQ(clBtnFace(), QApplication::palette().color(QPalette::Button));
}

TEST(Choices, ComboBoxesAndCheckBox)
{
    QWidget parent;
    auto* combo = new TComboBox(&parent);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    // Setting the items leaves no item chosen, so Text stays empty until an index is set.
    combo->SetItems({"Durata sessione", "Stagione", "Fase lunare"});
    EXPECT_EQ(combo->ItemIndex(), -1);   // nothing chosen at start
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "Stagione");

    // Two images are added, so the valid indexes are 0 and 1.
    TImageList images;
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    images.Add(picture);
    images.Add(picture);
    auto* types = new TComboBoxEx(&parent);
    types->SetStyle(TComboBoxExStyle::csExDropDownList);
    types->SetImages(&images);
    types->AddItem(QStringLiteral("Torta"), 0);
    types->AddItem(QStringLiteral("Barre"), 1);
    types->AddItem(QStringLiteral("Linee"), 2);   // no such image: no icon
    EXPECT_EQ(types->ItemIndex(), -1);
    EXPECT_FALSE(types->itemIcon(1).isNull());
    EXPECT_TRUE(types->itemIcon(2).isNull());
    // Image throws for an index the list lacks, while AddItem took the same index 2 above and only
    // showed no icon.
    EXPECT_THROW(images.Image(2), EListError);

    auto* all = new TCheckBox(&parent);
    int clicks = 0;
    all->OnClick = [&](QObject*) { ++clicks; };
    all->SetChecked(true);   // by code, as by the user
    // A click 2 pixels from the left at mid-height hits the check box, which unchecks it again and
    // gives OnClick its second call.
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(2, all->height() / 2));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(all->Checked());
}

TEST(Memo, ReadOnlyTextCanBeSelectedAndCopied)
{
    TMemo memo;
    memo.SetText(QStringLiteral("Informazioni sul programma"));
    memo.SetReadOnly(true);
    // Selecting and copying still work on a read-only memo, while the typed x below is refused.
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClicks(&memo, QStringLiteral("x"));
    EXPECT_EQ(memo.Text(), "Informazioni sul programma");
    EXPECT_EQ(QApplication::clipboard()->text(), "Informazioni sul programma");
}

}   // namespace
