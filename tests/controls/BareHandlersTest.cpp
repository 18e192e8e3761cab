// A handler assigned to a window, data module or control as it is, without any
// wrapping, that throws: whatever fires it (a click, a key, a timer, a dialog, a
// finished picture read), the error reaches the application's error box once and
// nothing unwinds through Qt into the code that drove the event.

#include "ControlsFixture.h"
#include "platform/app/TDataModule.h"
#include "platform/app/TForm.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMemo.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TSavePictureDialog.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TTimer.h"

#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

namespace {

// The exception text every path throws; the error box is expected to show it with a period added.
const QString Refused = QStringLiteral("Gestore rifiutato");

// Fits every event's signature.
const auto Refuse = [](auto&&...) { throw Exception(Refused); };

// Declared early so that FiringPath can take the fixture by reference.
class BareHandlers;

// One case per kind of event source. `name` becomes the test's name.
struct FiringPath {
    const char* name;
    std::function<void(BareHandlers& test)> fire;   // builds the control, assigns Refuse, drives it
};

// Lets gtest print a parameter by its name rather than by its raw bytes.
void PrintTo(const FiringPath& path, std::ostream* os)
{
    *os << path.name;
}

// The using declarations make ControlsTest's protected members public, so the lambdas in Paths,
// which sit outside the class, can reach them.
class BareHandlers : public ControlsTest, public ::testing::WithParamInterface<FiringPath> {
public:
    using ControlsTest::dialogs;
    using ControlsTest::Errors;
    using ControlsTest::ShowWindow;
    using ControlsTest::window;

    // Members are initialised in declaration order, so each Source receives a query that is
    // already built. Sessions feed the navigator, grid and edit paths; lakes feed the lookup
    // controls.
    std::unique_ptr<TADOQuery> sessions = Query(QStringLiteral("SELECT Id_uscita, Ds_tipo FROM TUscita"));
    std::unique_ptr<TDataSource> sessionSource = Source(sessions.get());
    std::unique_ptr<TADOQuery> lakes =
        Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago"), QStringLiteral("ADOQ_Lago"));
    std::unique_ptr<TDataSource> lakeSource = Source(lakes.get());
    // Holds the picture files and the file names the dialogs are given as answers; it is removed
    // with the fixture.
    QTemporaryDir folder;

    // Creates the control as a child of the shared window, sizes it and shows the window, so that
    // mouse and key events reach a visible control.
    template <class Control>
    Control* Shown(int width = 80, int height = 22)
    {
        auto* control = new Control(&window);
        control->SetBounds(10, 10, width, height);
        ShowWindow();
        return control;
    }

    // A small picture file in the test's folder.
    QString SavedPicture()
    {
        // Writes an 8 by 8 picture so that the picture paths read a real file.
        const QString file = folder.filePath(QStringLiteral("preda.bmp"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        EXPECT_TRUE(picture.save(file));
        return file;
    }

    // Waits for an event of the event loop (a timer, a finished read) to report.
    void WaitForTheBox()
    {
        // For paths whose handler runs later from the event loop. It waits up to five seconds for
        // the first error entry.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Errors().isEmpty(); }, 5000));
    }
};

// A plain window whose creation handler refuses, as the program's windows set theirs.
class RefusingWindow : public TForm {
public:
    // The handler is assigned in the constructor, so it is already in place when CreateForm runs
    // it.
    RefusingWindow() { OnCreate = Refuse; }
};

class RefusingModule : public TDataModule {
public:
    RefusingModule() { OnCreate = Refuse; }
};

// References that CreateForm fills in for the two creation paths.
RefusingWindow* refusingWindow = nullptr;
RefusingModule* refusingModule = nullptr;

// Each entry builds its control, assigns Refuse unwrapped to one event, and fires it the way a
// user or the event loop would.
const FiringPath Paths[] = {
    {"SpeedButtonClick",
     [](BareHandlers& t) {
         auto* button = t.Shown<TSpeedButton>();
         button->OnClick = Refuse;
         QTest::mouseClick(button, Qt::LeftButton);
     }},
    {"BitBtnClick",
     [](BareHandlers& t) {
         auto* button = t.Shown<TBitBtn>();
         button->OnClick = Refuse;
         QTest::mouseClick(button, Qt::LeftButton);
     }},
    {"ButtonClick",
     [](BareHandlers& t) {
         auto* button = t.Shown<TButton>();
         button->OnClick = Refuse;
         QTest::mouseClick(button, Qt::LeftButton);
     }},
    {"CheckBoxSpace",
     [](BareHandlers& t) {
         auto* box = t.Shown<TCheckBox>();
         box->SetCaption(QStringLiteral("Tutti"));
         box->OnClick = Refuse;
         // Key events go to the focused widget, so the box takes focus before Space toggles it.
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Space);
     }},
    {"LabelClick",
     [](BareHandlers& t) {
         auto* label = t.Shown<TLabel>();
         label->SetCaption(QStringLiteral("Continua"));
         label->OnClick = Refuse;
         QTest::mouseClick(label, Qt::LeftButton);
     }},
    {"ImageClick",
     [](BareHandlers& t) {
         auto* image = t.Shown<TImage>();
         image->OnClick = Refuse;
         QTest::mouseClick(image, Qt::LeftButton);
     }},
    {"PopupMenuItemClick",
     [](BareHandlers& t) {
         auto* popup = new TPopupMenu(&t.window);
         auto* item = new TMenuItem(popup);
         item->SetCaption(QStringLiteral("Aggiungi"));
         item->OnClick = Refuse;
         popup->Add(item);
         t.ShowWindow();
         // Opens the menu at a point on the window, waits until it is exposed, then clicks the
         // centre of its first action.
         popup->Popup(t.window.mapToGlobal(QPoint(20, 20)));
         QMenu* menu = popup->Menu();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
     }},
    {"NavigatorNext",
     [](BareHandlers& t) {
         auto* navigator = t.Shown<TDBNavigator>(120, 24);
         navigator->SetDataSource(t.sessionSource.get());
         navigator->OnClick = Refuse;
         // Clicks the third tool button in findChildren order, with the sessions source attached.
         QTest::mouseClick(navigator->findChildren<QToolButton*>()[2], Qt::LeftButton);
     }},
    {"LookupComboCloseUp",
     [](BareHandlers& t) {
         auto* combo = t.Shown<TDBLookupComboBox>(120, 21);
         combo->SetListSource(t.lakeSource.get());
         combo->SetKeyField(QStringLiteral("Id_lago"));
         combo->SetListField(QStringLiteral("Ds_desc"));
         combo->OnCloseUp = Refuse;
         combo->setFocus();
         // F4 must open the list, which the assertion checks. Escape then closes it and fires
         // OnCloseUp, and the wait covers a report that comes later through the event loop.
         QTest::keyClick(combo, Qt::Key_F4);
         ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "F4 opened no list";
         QTest::keyClick(combo->view(), Qt::Key_Escape);
         t.WaitForTheBox();
     }},
    {"LookupListDoubleClick",
     [](BareHandlers& t) {
         auto* list = t.Shown<TDBLookupListBox>(120, 60);
         list->SetListSource(t.lakeSource.get());
         list->SetKeyField(QStringLiteral("Id_lago"));
         list->SetListField(QStringLiteral("Ds_desc"));
         list->OnDblClick = Refuse;
         // Double-clicks the centre of the second item. Lakes are ordered by Id_lago, so that row
         // is always the same.
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
     }},
    {"GridDoubleClick",
     [](BareHandlers& t) {
         auto* grid = t.Shown<TDBGrid>(200, 100);
         grid->SetDataSource(t.sessionSource.get());
         grid->OnDblClick = Refuse;
         // Double-clicks the cell at row 1, column 0 in the grid's viewport coordinates.
         QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                            grid->visualRect(grid->model()->index(1, 0)).center());
     }},
    {"EditTyping",
     [](BareHandlers& t) {
         auto* edit = t.Shown<TDBEdit>();
         edit->SetDataSource(t.sessionSource.get());
         edit->SetDataField(QStringLiteral("Ds_tipo"));
         // Typing into the bound field changes its text, which fires OnChange.
         edit->OnChange = Refuse;
         edit->setFocus();
         QTest::keyClick(edit, Qt::Key_X);
     }},
    {"EditKeyDown",
     [](BareHandlers& t) {
         auto* edit = t.Shown<TDBEdit>();
         // No data source is needed here: the Down key alone fires OnKeyDown.
         edit->OnKeyDown = Refuse;
         edit->setFocus();
         QTest::keyClick(edit, Qt::Key_Down);
     }},
    {"MemoTyping",
     [](BareHandlers& t) {
         auto* memo = t.Shown<TMemo>(120, 60);
         memo->OnChange = Refuse;
         memo->setFocus();
         QTest::keyClick(memo, Qt::Key_X);
     }},
    {"TimerTick",
     [](BareHandlers& t) {
         auto* timer = new TTimer(&t.window);
         timer->SetInterval(1);
         // The handler disables the timer before throwing, so later ticks add no second error and
         // Errors holds exactly one entry.
         timer->OnTimer = [timer](QObject* sender) {
             timer->SetEnabled(false);
             Refuse(sender);
         };
         timer->SetEnabled(true);
         t.WaitForTheBox();
     }},
    {"OpenPictureDialogName",
     [](BareHandlers& t) {
         TOpenPictureDialog dialog;
         dialog.OnCanClose = Refuse;
         // Queues the name the recorded file dialog returns; Execute then passes it through
         // OnCanClose.
         t.dialogs.fileAnswers.push_back(t.folder.filePath(QStringLiteral("foto.bmp")));
         dialog.Execute();
     }},
    {"SavePictureDialogName",
     [](BareHandlers& t) {
         TSavePictureDialog dialog;
         dialog.OnCanClose = Refuse;
         t.dialogs.fileAnswers.push_back(t.folder.filePath(QStringLiteral("grafico.bmp")));
         dialog.Execute();
     }},
    {"PictureRead",
     [](BareHandlers& t) {
         const QString file = t.SavedPicture();
         auto* loader = new TPictureLoader(t.Shown<TImage>(40, 40));
         // Only `loaded` is set; the read completes later, so the path waits for the report.
         loader->Load(file, {.loaded = Refuse});
         t.WaitForTheBox();
     }},
    {"PictureShownAgainFromWhatWasKept",
     [](BareHandlers& t) {
         const QString file = t.SavedPicture();
         auto* loader = new TPictureLoader(t.Shown<TImage>(40, 40));
         bool read = false;
         // The first load must finish before the second, so that the second finds the same picture
         // at the same size already kept.
         loader->Load(file, {.loaded = [&read] { read = true; }});
         ASSERT_TRUE(QTest::qWaitFor([&read] { return read; }, 5000));
         // The same picture at the same size again: shown before Load returns.
         loader->Load(file, {.loaded = Refuse});
     }},
    {"PictureNotRead",
     [](BareHandlers& t) {
         auto* loader = new TPictureLoader(t.Shown<TImage>(40, 40));
         // The file was never written, so the read fails and runs `failed`.
         loader->Load(t.folder.filePath(QStringLiteral("mancante.bmp")), {.failed = Refuse});
         t.WaitForTheBox();
     }},
    {"WindowShow",
     [](BareHandlers& t) {
         // Showing the form fires OnShow. The next two paths fire OnCloseQuery and OnClose through
         // close().
         auto* form = new TForm(&t.window);
         form->OnShow = Refuse;
         form->show();
     }},
    {"WindowCloseQuery",
     [](BareHandlers& t) {
         auto* form = new TForm(&t.window);
         form->OnCloseQuery = Refuse;
         form->show();
         form->close();
     }},
    {"WindowClose",
     [](BareHandlers& t) {
         auto* form = new TForm(&t.window);
         form->OnClose = Refuse;
         form->show();
         form->close();
     }},
    {"WindowCreate", [](BareHandlers&) { Application->CreateForm(refusingWindow); }},
    {"DataModuleCreate", [](BareHandlers&) { Application->CreateForm(refusingModule); }},
};

TEST_P(BareHandlers, ErrorReachesTheErrorBoxAndNotQt)
{
    // No exception may escape the path itself, and the error box must hold exactly one entry, the
    // refused text with its period.
    EXPECT_NO_THROW(GetParam().fire(*this));
    EXPECT_EQ(Errors(), QStringList({Refused + u'.'}));
}

// Runs one test per path, each named after its entry's name.
INSTANTIATE_TEST_SUITE_P(EveryKindOfEvent, BareHandlers, ::testing::ValuesIn(Paths),
                         [](const ::testing::TestParamInfo<FiringPath>& info) { return std::string(info.param.name); });

}   // namespace
