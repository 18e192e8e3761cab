// The reportage window on a database of its own with the shipped qry.ini: its
// layout, the picture area's two modes, the toolbar, choosing a picture, the
// rows it stores and the ones it never stores, and the main window's button.

#include "data/UDM_Connessione.h"
#include "data/U_QFile.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TStaticText.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <ostream>

namespace {

class ReportageTest : public ProgramTest {
protected:
    // Undoes any program folder set with SetProgramDirForTests.
    // MissingQueryKeyLeavesTheWindowClosed points it at its own database folder, and without this
    // reset later tests would read that folder's trimmed qry.ini instead of the shipped one.
    void TearDown() override { SetProgramDirForTests(QString()); }

    // The modules as the start-up creates them, the main window last (without its
    // splash), shown as the splash shows it: its first refresh loads the reportage.
    void Start(bool withMainWindow = true)
    {
        // The modules are created in start-up order, and DM_Reportage exists before FrmReportage.
        // WindowAndControlsAsLaidOut checks that the window's grid and editors are bound to
        // DM_Reportage->DS_QReportage.
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Reportage);
        app.CreateForm(FrmReportage);
        // Every test reaches the reportage window through this member, which copies the global
        // FrmReportage.
        form = FrmReportage;
        // With false, no main window exists, so nothing refreshes and the reportage query stays as
        // creation left it. ClosedQueryFailsWithTheClosedDatasetError relies on this.
        if (!withMainWindow)
            return;
        FrmUscita = new TFrmUscita();
        main = FrmUscita;
        // The callback clears the global FrmUscita when the application releases the window, so
        // the global never points at a deleted window.
        app.Adopt(main, [] { FrmUscita = nullptr; });
        main->show();
    }

    // Opens the window for a session as the main window hands it over.
    void Open(int sessionId)
    {
        // SessionId must be set before PrepareReportage is called.
        // ClosedQueryFailsWithTheClosedDatasetError sets only SessionId and skips this call.
        form->SessionId = sessionId;
        form->PrepareReportage();
    }

    // Counts rows in the database table, not in the query's buffer, so a pending insert is not
    // included. In NewRowIsStoredWhenTheUserMovesToAnotherRow it is 2 while the new row is pending
    // and 3 once another row is selected.
    int StoredRows() const { return Count(QStringLiteral("SELECT COUNT(*) FROM TReportage")); }

    // A picture file of the test's own.
    QString Picture(const QString& name, int w, int h, QColor color = Qt::darkGreen) const
    {
        // Each picture is written into the test database's own folder, which keeps the tests'
        // files apart.
        const QString path = db.Dir() + u'/' + name;
        // A failed save fails the test but still returns the path, so the following steps can
        // report what they see.
        EXPECT_TRUE(Plain(w, h, color).save(path));
        return path;
    }

    // The user chooses a file in the picture dialog.
    void Choose(const QString& path)
    {
        // The answer is queued before the click, because the click opens the picture dialog and
        // that dialog takes the queued path as the user's choice.
        dialogs.fileAnswers.push_back(path);
        form->SpeedButton1->Click();
    }

    TADOQuery* Query() const { return DM_Reportage->ADOQ_Reportage; }
    // Reads a field of the query's current row, so the result follows both row moves and pending
    // edits.
    QString FieldText(const char* name) const { return Query()->FieldByName(QString::fromLatin1(name))->AsString(); }

    TFrmReportage* form = nullptr;
    // Stays null after Start(false).
    TFrmUscita* main = nullptr;
};

// ---------------------------------------------------------------------------
// Layout and opening
// ---------------------------------------------------------------------------

TEST_F(ReportageTest, WindowAndControlsAsLaidOut)
{
    // No main window is made, so nothing is loaded before the layout checks.
    Start(false);
    EXPECT_EQ(form->objectName(), "FrmReportage");
    EXPECT_EQ(form->Caption(), "REPORTAGE");
    EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSizeable);
    // Different minimum and maximum sizes mean the user can resize the window, as bsSizeable
    // expects.
    EXPECT_NE(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->ClientWidth(), 728);
    EXPECT_EQ(form->ClientHeight(), 573);
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_FALSE(form->isVisible());

    struct Place {
        QWidget* control;
        QWidget* parent;
        int left, top, width, height;
    };
    // Each rectangle is in the coordinates of the parent named beside it. For example, Image1 sits
    // 3 pixels inside Panel1, which is the panel's bevel width checked below.
    const Place places[] = {
        {form->Panel1, form, 5, 5, 720, 480},
        {form->Image1, form->Panel1, 3, 3, 711, 471},
        {form->CheckBox1, form, 11, 466, 53, 14},
        {form->DBGrid1, form, 7, 490, 244, 81},
        {form->StaticText1, form, 260, 490, 461, 17},
        {form->TB_Sessione, form, 253, 515, 102, 26},
        {form->SBNew_Sessione, form->TB_Sessione, 2, 2, 23, 22},
        {form->SBCancel_Sessione, form->TB_Sessione, 25, 2, 23, 22},
        {form->SBSave_Sessione, form->TB_Sessione, 48, 2, 23, 22},
        {form->SBDel_Sessione, form->TB_Sessione, 71, 2, 23, 22},
        {form->SpeedButton1, form, 364, 519, 21, 20},
        {form->Ds_percorso, form, 385, 518, 341, 21},
        {form->Ds_commento, form, 260, 548, 466, 21},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(qPrintable(p.control->objectName()));
        // SCOPED_TRACE tags each failure with the control's object name, so a wrong rectangle is
        // easy to trace.
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), QRect(p.left, p.top, p.width, p.height));
    }
    // The check box lies over the picture area.
    EXPECT_GT(form->children().indexOf(form->CheckBox1), form->children().indexOf(form->Panel1));

    const struct {
        TSpeedButton* button;
        const char* hint;
        // Of the five buttons, only SpeedButton1, the picture chooser, is not flat.
        bool flat;
    } buttons[] = {
        {form->SBNew_Sessione, "Nuovo elemento", true},
        {form->SBCancel_Sessione, "Elimina le modifiche", true},
        {form->SBSave_Sessione, "Salva le modifiche", true},
        {form->SBDel_Sessione, "Elimina l'elemento corrente", true},
        {form->SpeedButton1, "Apre una immagine", false},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.hint);
        EXPECT_EQ(b.button->Hint(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->Flat(), b.flat);
        // Each glyph holds two images, the normal one and the one used when the button is
        // disabled.
        EXPECT_EQ(b.button->NumGlyphs(), 2);
        EXPECT_FALSE(b.button->Glyph().isNull());
        EXPECT_EQ(b.button->cursor().shape(), Qt::PointingHandCursor);
    }

    EXPECT_EQ(form->CheckBox1->Caption(), "Adatta");
    EXPECT_EQ(form->CheckBox1->Hint(), "Adatta la foto allo spazio disponibile NB: la foto potrebbe apparire distorta");
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->Image1->Center());
    EXPECT_TRUE(form->Image1->Proportional());
    // The picture starts in fitted mode: centred, keeping its proportions and not stretched, until
    // "Adatta" is checked.
    EXPECT_FALSE(form->Image1->Stretch());
    EXPECT_EQ(form->StaticText1->Caption(), QStringLiteral("Lo spazio soprastante è proporzionato alle dimensioni "
                                                           "di una foto formato standard (10x15)"));
    EXPECT_EQ(form->StaticText1->Color(), clGreen);
    EXPECT_EQ(form->StaticText1->FontColor(), clWhite);
    EXPECT_EQ(form->Panel1->BevelWidth(), 3);
    EXPECT_EQ(form->DBGrid1->Options(),
              dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);
    EXPECT_EQ(form->DBGrid1->font().pixelSize(), 12);
    // Only bitmaps are offered, yet the tests below choose .jpg files through queued dialog
    // answers.
    EXPECT_EQ(form->OpenPictureDialog1->Filter, "Bitmaps (*.bmp)|*.bmp");

    // Both editors follow the reportage rows; only the comment is typed.
    EXPECT_EQ(form->DBGrid1->DataSource(), DM_Reportage->DS_QReportage);
    EXPECT_EQ(form->Ds_percorso->DataSource(), DM_Reportage->DS_QReportage);
    EXPECT_EQ(form->Ds_commento->DataSource(), DM_Reportage->DS_QReportage);
    EXPECT_EQ(form->Ds_percorso->DataField(), "Ds_percorso");
    EXPECT_EQ(form->Ds_commento->DataField(), "Ds_commento");
    EXPECT_TRUE(form->Ds_percorso->ReadOnly());
    EXPECT_EQ(form->Ds_percorso->Color(), clBtnFace());
    EXPECT_FALSE(form->Ds_commento->ReadOnly());
    EXPECT_EQ(form->Ds_commento->MaxLength(), 0);   // the field's width
}

TEST_F(ReportageTest, OpeningShowsOnlyTheCommentsOfTheSessionAndTheFirstPicture)
{
    // Two sessions, so the reportage row of the other session can show up if the filter fails.
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const int other = AddSession(QStringLiteral("2024-06-01"));
    AddReportage(
        {.session = session, .comment = QStringLiteral("alba"), .path = Picture(QStringLiteral("alba.jpg"), 400, 300)});
    // This row has no path. It checks that moving onto a row without a picture hides the picture
    // area.
    AddReportage({.session = session, .comment = QStringLiteral("senza foto")});
    AddReportage({.session = other, .comment = QStringLiteral("altra")});
    Start();
    // The main window's refresh already loaded the first row's picture into the
    // hidden window, off the window's thread.
    EXPECT_FALSE(form->isVisible());
    // The background load is awaited for up to 10 seconds. A width of 400 proves that the picture
    // is the first row's alba.jpg.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->Image1->Picture()->Width() == 400; }, 10000));

    Open(session);
    const TDBGridColumns& columns = form->DBGrid1->Columns();
    // The grid has four columns and shows only the comment; the session id and path stay hidden.
    ASSERT_EQ(columns.Count(), 4);
    for (int i = 0; i < columns.Count(); ++i)
        EXPECT_EQ(columns.Items(i)->Visible(), columns.Items(i)->FieldName() == "Ds_commento") << i;
    // Two rows: the "altra" row of the other session is filtered out.
    EXPECT_EQ(Query()->RecordCount(), 2);
    EXPECT_EQ(form->Ds_commento->Text(), "alba");
    EXPECT_TRUE(form->Image1->Visible());

    // A row without a path hides the picture area, which keeps its picture.
    form->DBGrid1->SelectRow(1);
    EXPECT_EQ(form->Ds_commento->Text(), "senza foto");
    EXPECT_FALSE(form->Image1->Visible());
    // The picture area is hidden, not cleared, so the previous picture is still loaded.
    EXPECT_FALSE(form->Image1->Picture()->Empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---------------------------------------------------------------------------
// Picture area
// ---------------------------------------------------------------------------

struct ModeCase {
    const char* name;
    int w, h;
    // In each case, the expected rectangle is the image scaled by the smaller of 711/w and 471/h
    // (never above 1) and then centred in the 711 by 471 area.
    QRect fitted;   // "Adatta" unchecked: own size, or shrunk keeping proportions; centred
};

// Makes gtest print a case by its name instead of as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureModes : public ReportageTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PictureModes, FittedThenStretchedThenFittedAgain)
{
    const ModeCase& c = GetParam();
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage(
        {.session = session, .comment = QStringLiteral("foto"), .path = Picture(QStringLiteral("foto.jpg"), c.w, c.h)});
    Start();
    Open(session);
    TImage* image = form->Image1;
    ASSERT_EQ(image->Picture()->Width(), c.w);
    EXPECT_EQ(image->PictureRect(), c.fitted);
    // Decoded no larger than shown.
    EXPECT_LE(image->Picture()->Image().width(), c.fitted.width());
    EXPECT_LE(image->Picture()->Image().height(), c.fitted.height());

    form->CheckBox1->SetChecked(true);
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->Proportional());
    EXPECT_TRUE(image->Center());
    // Stretched mode fills the whole 711 by 471 image area, whatever the picture's proportions.
    EXPECT_EQ(image->PictureRect(), QRect(0, 0, 711, 471));
    // A large picture is decoded again for the whole area; a small one stays at its own size.
    EXPECT_EQ(image->Picture()->Image().size(), QSize(std::min(c.w, 711), std::min(c.h, 471)));

    form->CheckBox1->SetChecked(false);
    EXPECT_FALSE(image->Stretch());
    EXPECT_TRUE(image->Proportional());
    // Unchecking brings back exactly the fitted rectangle of the first load.
    EXPECT_EQ(image->PictureRect(), c.fitted);
}

// Small case: (711-400)/2 = 155 and (471-300)/2 = 85. Wide case: scale 711/2000 gives a height of
// 355, centred at (471-355)/2 = 58. Tall case: scale 471/2000 gives a width of 235, centred at
// (711-235)/2 = 238.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureModes,
                         ::testing::Values(ModeCase{"small_own_size", 400, 300, QRect(155, 85, 400, 300)},
                                           ModeCase{"large_wide", 2000, 1000, QRect(0, 58, 711, 355)},
                                           ModeCase{"large_tall", 1000, 2000, QRect(238, 0, 235, 471)}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(ReportageTest, StretchedModeHoldsForTheNextRows)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage(
        {.session = session, .comment = QStringLiteral("uno"), .path = Picture(QStringLiteral("uno.bmp"), 400, 300)});
    AddReportage(
        {.session = session, .comment = QStringLiteral("due"), .path = Picture(QStringLiteral("due.JPG"), 300, 200)});
    Start();
    Open(session);
    form->CheckBox1->SetChecked(true);
    // The second picture is loaded after the box was checked, so stretched mode must carry over to
    // each new row.
    form->DBGrid1->SelectRow(1);
    EXPECT_EQ(form->Image1->Picture()->Width(), 300);
    EXPECT_TRUE(form->Image1->Stretch());
    // A 300 by 200 picture still fills the full 711 by 471 area.
    EXPECT_EQ(form->Image1->PictureRect(), QRect(0, 0, 711, 471));
    EXPECT_TRUE(dialogs.messages.empty());
}

struct BadPicture {
    const char* name;
    const char* file;         // written into the folder unless missing
    const char* hexContent;   // nullptr: no such file
    const char* inMessage;
};

void PrintTo(const BadPicture& c, std::ostream* os)
{
    *os << c.name;
}

class BadPictures : public ReportageTest, public ::testing::WithParamInterface<BadPicture> {};

// The error box, the picture shown before stays, and the window goes on working.
TEST_P(BadPictures, ErrorBoxAndThePreviousPictureStays)
{
    const BadPicture& c = GetParam();
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session,
                  .comment = QStringLiteral("buona"),
                  .path = Picture(QStringLiteral("buona.jpg"), 400, 300)});
    // The path is built whether or not a file is written. With a null hexContent it names a file
    // that does not exist.
    const QString bad = db.Dir() + u'/' + QString::fromLatin1(c.file);
    if (c.hexContent) {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Raw bytes are written so each case reaches a different failure in the picture loading.
        file.write(QByteArray::fromHex(c.hexContent));
    }
    AddReportage({.session = session, .comment = QStringLiteral("cattiva"), .path = bad});
    Start();
    Open(session);
    // Opening on the good first row gives no message; the error comes only when the bad row is
    // selected.
    ASSERT_TRUE(dialogs.messages.empty());

    form->DBGrid1->SelectRow(1);
    // Exactly one error box appears per move onto the bad row.
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors().front().contains(QString::fromLatin1(c.inMessage)))
        << qPrintable(dialogs.Errors().front());
    EXPECT_EQ(dialogs.Last().title, "VORLENTA");
    EXPECT_EQ(form->Ds_commento->Text(), "cattiva");
    EXPECT_TRUE(form->Image1->Visible());
    // The failed load keeps the area visible with the previous picture, buona.jpg, rather than
    // emptying it.
    EXPECT_EQ(form->Image1->Picture()->FileName(), db.Dir() + QStringLiteral("/buona.jpg"));

    // Still working: back to the good row, and a new row is stored.
    form->DBGrid1->SelectRow(0);
    EXPECT_EQ(form->Ds_commento->Text(), "buona");
    form->SBNew_Sessione->Click();
    form->Ds_commento->SetText(QStringLiteral("dopo"));
    form->SBSave_Sessione->Click();
    // Two rows from setup plus the new one: the failed load left the query usable for inserts.
    EXPECT_EQ(StoredRows(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictures,
    ::testing::Values(BadPicture{"missing", "sparita.jpg", nullptr, "file non trovato"},
                      BadPicture{"no_decoder", "note.txt", "746573746f", "Formato immagine non riconosciuto"},
                      BadPicture{"metafile", "disegno.wmf", "7878", "danneggiata"},
                      // A JPEG start marker and then text.
                      BadPicture{"damaged", "rotta.jpg", "ffd8ffe06e6f742061206a706567", "danneggiata"},
                      // A bitmap header announcing 60,000 x 60,000 pixels of 32 bits.
                      BadPicture{"too_large", "enorme.bmp",
                                 "424d36000000000000003600000028000000"
                                 "60ea000060ea000001002000",
                                 "troppo grande"}),
    [](const ::testing::TestParamInfo<BadPicture>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Toolbar and editing
// ---------------------------------------------------------------------------

TEST_F(ReportageTest, NewRowIsStoredWhenTheUserMovesToAnotherRow)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session,
                  .comment = QStringLiteral("prima"),
                  .path = Picture(QStringLiteral("prima.jpg"), 300, 200)});
    AddReportage({.session = session, .comment = QStringLiteral("seconda")});
    const QString photo = Picture(QStringLiteral("carpa.jpg"), 400, 300);
    Start();
    Open(session);
    // The window is shown and made active because the focus check after the new-row click needs an
    // active window.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    ASSERT_TRUE(form->Image1->Visible());
    form->SBNew_Sessione->Click();
    EXPECT_EQ(Query()->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(form->Ds_commento->hasFocus());
    // The new row already carries the session id before anything is typed.
    EXPECT_EQ(FieldText("Nm_uscita"), QString::number(session));
    EXPECT_TRUE(form->Ds_percorso->Text().isEmpty());
    // The new row has no path, so the picture area is hidden until a picture is chosen.
    EXPECT_FALSE(form->Image1->Visible());
    // Typed, key by key, and a picture chosen: shown at once, not stored yet.
    QTest::keyClicks(form->Ds_commento, QStringLiteral("Regina 14 kg"));
    Choose(photo);
    EXPECT_EQ(form->Ds_percorso->Text(), photo);
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_EQ(form->Image1->Picture()->FileName(), photo);
    EXPECT_EQ(StoredRows(), 2);
    // ReportageCount agrees with the table: the pending row counts in neither until it is posted.
    EXPECT_EQ(DM_Reportage->ReportageCount(), 2);

    // A click on another row stores it, with its session id, comment and path.
    form->DBGrid1->SelectRow(2);
    EXPECT_EQ(Query()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(StoredRows(), 3);
    // The path and session id are put into the SQL text with arg, so the check matches the exact
    // stored values.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TReportage WHERE Nm_uscita = %1 AND Ds_commento = "
                                   "'Regina 14 kg' AND Ds_percorso = '%2'")
                        .arg(session)
                        .arg(photo)),
              1);
    EXPECT_EQ(DM_Reportage->ReportageCount(), 3);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ReportageTest, ToolbarSavesCancelsAndDeletes)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("prima")});
    Start();
    Open(session);

    // Save and cancel with nothing pending do nothing, without a message.
    form->SBSave_Sessione->Click();
    form->SBCancel_Sessione->Click();
    EXPECT_TRUE(dialogs.messages.empty());

    // A comment typed, then cancelled: the row keeps its stored comment.
    Query()->Edit();
    form->Ds_commento->SetText(QStringLiteral("cambiata"));
    form->SBCancel_Sessione->Click();
    EXPECT_EQ(form->Ds_commento->Text(), "prima");

    // New row while another is pending: the state warning, no new row, the session id written.
    Query()->Edit();
    form->SBNew_Sessione->Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, StateWarning);
    // The refused new row leaves the pending edit as it was, and only the one existing row is
    // buffered.
    EXPECT_EQ(Query()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Query()->BufferRowCount(), 1);
    // Saving the pending edit lets the next new-row click start a clean insert.
    form->SBSave_Sessione->Click();

    // A new row saved, then the delete question answered No, then Yes.
    form->SBNew_Sessione->Click();
    form->Ds_commento->SetText(QStringLiteral("nuova"));
    form->SBSave_Sessione->Click();
    EXPECT_EQ(StoredRows(), 2);
    // The queued reply answers the delete confirmation: with No the row count stays 2, with Yes it
    // drops to 1.
    dialogs.Answer(mrNo);
    form->SBDel_Sessione->Click();
    EXPECT_EQ(StoredRows(), 2);
    dialogs.Answer(mrYes);
    form->SBDel_Sessione->Click();
    EXPECT_EQ(StoredRows(), 1);
    EXPECT_EQ(dialogs.Errors(), QStringList());
}

TEST_F(ReportageTest, ClosingWithAPendingRowStoresNothingAndTheNextLoadDropsIt)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("prima")});
    const QString photo = Picture(QStringLiteral("carpa.bmp"), 400, 300);
    Start();
    // No hook is set, so the modal dialog returns at once. The single entry in shownModal counts
    // this opening.
    main->SBReportage_sessione->Click();   // nothing pending: closes at once
    ASSERT_EQ(dialogs.shownModal.size(), 1u);

    // A picture chosen for the stored row, and a new row started: closed without saving.
    dialogs.onShowModal = [&](QWidget*) {
        Choose(photo);
        // Choosing a picture for a stored row puts that row into edit state without any button
        // press.
        EXPECT_EQ(Query()->State(), TDataSetState::dsEdit);
        form->SBSave_Sessione->Click();   // the picture's row is stored
        form->SBNew_Sessione->Click();
        form->Ds_commento->SetText(QStringLiteral("mai salvata"));
        return int(mrCancel);
    };
    main->SBReportage_sessione->Click();
    // Closing leaves the unsaved insert pending in the query: it is neither posted nor cancelled.
    EXPECT_EQ(Query()->State(), TDataSetState::dsInsert);
    // The caption counts only stored rows: 1, not the pending second row.
    EXPECT_EQ(main->SBReportage_sessione->Caption(), "Reportage (1)");
    EXPECT_EQ(StoredRows(), 1);

    // The next opening drops it; nothing of it reaches the database.
    dialogs.onShowModal = [&](QWidget*) {
        // When the window is opened again, the pending insert is gone. Only the stored row
        // remains, carrying the picture saved earlier.
        EXPECT_EQ(Query()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Query()->RecordCount(), 1);
        EXPECT_EQ(form->Ds_percorso->Text(), photo);
        return int(mrCancel);
    };
    main->SBReportage_sessione->Click();
    EXPECT_EQ(StoredRows(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TReportage WHERE Ds_commento = 'mai salvata'")), 0);
    EXPECT_EQ(main->SBReportage_sessione->Caption(), "Reportage (1)");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ReportageTest, ButtonCaptionCountsThreeStoredRows)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    Start();
    EXPECT_EQ(main->SBReportage_sessione->Caption(), "Reportage (0)");
    // The hook confirms that the window shown is the reportage window and that SessionId was set
    // before it was shown.
    dialogs.onShowModal = [&](QWidget* window) {
        EXPECT_EQ(window, form);
        EXPECT_EQ(form->SessionId, session);
        EXPECT_EQ(Query()->RecordCount(), 0);
        for (int i = 1; i <= 3; ++i) {
            form->SBNew_Sessione->Click();
            form->Ds_commento->SetText(QStringLiteral("foto %1").arg(i));
            // Widths 401 to 403 make each picture a distinct file.
            Choose(Picture(QStringLiteral("foto%1.jpg").arg(i), 400 + i, 300));
            form->SBSave_Sessione->Click();
        }
        return int(mrCancel);
    };
    main->SBReportage_sessione->Click();
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    // After closing, the caption is recounted from the three rows saved in the window.
    EXPECT_EQ(main->SBReportage_sessione->Caption(), "Reportage (3)");
    EXPECT_EQ(
        Count(
            QStringLiteral("SELECT COUNT(*) FROM TReportage WHERE Nm_uscita = %1 AND Ds_percorso <> ''").arg(session)),
        3);
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---------------------------------------------------------------------------
// Rows that belong to no session are never stored
// ---------------------------------------------------------------------------

// In a reportage without any row, the first typed key or the first picture chosen
// starts a row of the session, as the new-row button does.
TEST_F(ReportageTest, EmptyReportageStartsARowOfTheSession)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const QString photo = Picture(QStringLiteral("carpa.jpg"), 400, 300);
    Start();
    Open(session);
    form->show();
    ASSERT_EQ(Query()->RecordCount(), 0);

    // With no rows, typing into the comment starts an insert by itself, keeping the typed text.
    QTest::keyClicks(form->Ds_commento, QStringLiteral("alba"));
    EXPECT_EQ(Query()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form->Ds_commento->Text(), "alba");
    form->SBSave_Sessione->Click();

    // Emptied again, then a picture first.
    dialogs.Answer(mrYes);
    form->SBDel_Sessione->Click();
    ASSERT_EQ(Query()->RecordCount(), 0);
    Choose(photo);
    EXPECT_EQ(Query()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form->Ds_percorso->Text(), photo);
    form->SBSave_Sessione->Click();

    EXPECT_EQ(StoredRows(), 1);
    // Neither way of starting a row left a row without a session.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TReportage WHERE Nm_uscita IS NULL")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TReportage WHERE Nm_uscita = %1 AND Ds_percorso = '%2'")
                        .arg(session)
                        .arg(photo)),
              1);
    EXPECT_EQ(dialogs.Errors(), QStringList());
}

// Ds_commento is declared VARCHAR(255): a comment pasted from a clipboard of
// 10,000 characters is stored cut to its first 255.
TEST_F(ReportageTest, PastedCommentIsCutToTheWidthOfItsField)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    Start();
    Open(session);
    form->show();
    // The window is made active so the Ctrl+V and key clicks below reach the comment editor.
    QApplication::setActiveWindow(form);
    // 31 characters times 323 copies gives 10,013 characters, cut to 10,000.
    const QString pasted = QStringLiteral("Alba sul lago, carpa a specchi ").repeated(323).left(10000);
    QApplication::clipboard()->setText(pasted);
    QTest::mouseClick(form->SBNew_Sessione, Qt::LeftButton);
    ASSERT_TRUE(form->Ds_commento->hasFocus());
    QTest::keyClick(form->Ds_commento, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(form->Ds_commento, QStringLiteral("fine"));
    QTest::mouseClick(form->SBSave_Sessione, Qt::LeftButton);
    // Only the first 255 pasted characters are stored. The "fine" typed after the paste does not
    // appear in the stored text.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT Ds_commento FROM TReportage WHERE Nm_uscita = %1").arg(session)).toString(),
        pasted.left(255));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The reportage button is enabled while a new session is entered: no session id yet.
TEST_F(ReportageTest, UnsavedSessionGetsAMessageInsteadOfTheWindow)
{
    AddSession(QStringLiteral("2024-05-01"));
    Start();
    main->SBNew_Sessione->Click();
    // The date is typed as day/month/year. The check below finds it stored as 2024-07-03.
    main->DataDa->SetText(QStringLiteral("03/07/2024"));
    ASSERT_TRUE(main->SBReportage_sessione->Enabled());

    main->SBReportage_sessione->Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The warning takes the window's place, so shownModal stays empty.
    EXPECT_EQ(dialogs.Last().text, UnsavedSessionText);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(dialogs.shownModal.empty());
    // The caption still shows 0 rows; the refused click did not recount.
    EXPECT_EQ(main->SBReportage_sessione->Caption(), "Reportage (0)");

    // What was typed is still there, and the session is stored as usual.
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsInsert);
    EXPECT_EQ(main->DataDa->Text(), "03/07/2024");
    main->SBSave_Sessione->Click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscita WHERE DataDa = '2024-07-03'")), 1);
    EXPECT_EQ(StoredRows(), 0);

    // Saved, it opens.
    main->SBReportage_sessione->Click();
    EXPECT_EQ(dialogs.shownModal.size(), 1u);
    // Once the session is saved, the window opens for the new session's id.
    EXPECT_EQ(form->SessionId, DM_Sessioni->CurrentSessionId());
}

// ---------------------------------------------------------------------------
// Bad input
// ---------------------------------------------------------------------------

TEST_F(ReportageTest, MissingQueryKeyLeavesTheWindowClosed)
{
    AddSession(QStringLiteral("2024-05-01"));
    Start();
    ASSERT_EQ(main->SBReportage_sessione->Caption(), "Reportage (0)");
    QFile shipped(GetProgramDir() + QStringLiteral("qry.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString ini = QString::fromUtf8(shipped.readAll());
    // MultilineOption makes ^ match at the start of every line, so only the ADOQ_Reportage line
    // and its line break are removed.
    ini.remove(QRegularExpression(QStringLiteral("^ADOQ_Reportage=.*\\n"), QRegularExpression::MultilineOption));
    QFile own(db.Dir() + QStringLiteral("/qry.ini"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(ini.toUtf8());
    own.close();
    // The window now reads qry.ini from this test's folder, where the query's key is missing.
    SetProgramDirForTests(db.Dir());

    // A caption that no real count gives: keeping 7 after the click proves the failure did not
    // recount.
    main->SBReportage_sessione->SetCaption(QStringLiteral("Reportage (7)"));
    main->SBReportage_sessione->Click();
    // The missing-key message comes first, followed by a VORLENTA box. Both are errors and no
    // window opens.
    ASSERT_GE(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, MissingQueryText);
    EXPECT_EQ(dialogs.messages[1].title, "VORLENTA");
    EXPECT_EQ(dialogs.Errors().size(), 2);
    EXPECT_TRUE(dialogs.shownModal.empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(main->SBReportage_sessione->Caption(), "Reportage (7)");
}

TEST_F(ReportageTest, PathWiderThanItsFieldIsRefusedWhole)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("prima")});
    Start();
    Open(session);
    // 6 + 300 + 4 = 310 characters, the length the warning reports.
    const QString longPath = QStringLiteral("/foto/") + QString(300, u'x') + QStringLiteral(".jpg");

    Choose(longPath);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(dialogs.Last().text.contains(QStringLiteral("troppo lungo (310 caratteri)")))
        << qPrintable(dialogs.Last().text);
    EXPECT_TRUE(dialogs.Last().text.contains(QStringLiteral("al massimo 255")));
    // The too-long path is refused whole: not cut, not stored in the field, and no edit started.
    EXPECT_TRUE(form->Ds_percorso->Text().isEmpty());
    EXPECT_EQ(Query()->State(), TDataSetState::dsBrowse);

    // A path exactly as wide as the field is taken whole.
    const QString widest = QStringLiteral("/") + QString(250, u'y') + QStringLiteral(".jpg");
    ASSERT_EQ(widest.size(), 255);
    Choose(widest);
    EXPECT_EQ(form->Ds_percorso->Text(), widest);
    form->SBSave_Sessione->Click();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_percorso FROM TReportage")).toString(), widest);
}

TEST_F(ReportageTest, ClosedQueryFailsWithTheClosedDatasetError)
{
    // No main window and no PrepareReportage, so the reportage query is never opened.
    Start(false);
    form->SessionId = 1;
    form->SBNew_Sessione->Click();
    Choose(QStringLiteral("/tmp/x.jpg"));
    form->SBSave_Sessione->Click();
    form->SBCancel_Sessione->Click();
    // The four actions on the unopened query produce exactly two error boxes, and nothing is
    // stored.
    EXPECT_EQ(dialogs.Errors().size(), 2);
    EXPECT_EQ(StoredRows(), 0);
}

}   // namespace
