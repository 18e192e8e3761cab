// Editors bound to fields: auto-edit on typing, write-back before a post,
// conversion errors with the typed text kept, closing and reopening.

#include "ControlsFixture.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBMemo.h"

#include <QTest>

namespace {

class DataLinkTest : public ControlsTest {
protected:
    DataLinkTest()
        : query(
            Query(QStringLiteral("SELECT Id_uscita, DataDa, Nm_temp, Note, Ds_tipo FROM TUscita ORDER BY Id_uscita"))),
          source(Source(query.get()))
    {
    }

    TDBEdit* Edit(const QString& field)
    {
        auto* edit = new TDBEdit(&window);
        edit->SetDataSource(source.get());
        edit->SetDataField(field);
        return edit;
    }

    static void Retype(QWidget* editor, const QString& text)
    {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }

    std::unique_ptr<TADOQuery> query;
    std::unique_ptr<TDataSource> source;
};

TEST_F(DataLinkTest, ShowsTheFieldFoundWithoutRegardToCase)
{
    TDBEdit* tipo = Edit(QStringLiteral("ds_TIPO"));
    TDBEdit* date = Edit(QStringLiteral("DataDa"));
    TDBEdit* temp = Edit(QStringLiteral("NM_TEMP"));
    EXPECT_EQ(tipo->Text(), "Regina");
    EXPECT_EQ(date->Text(), "05/03/2024");
    EXPECT_EQ(temp->Text(), "12,5");
    // Cut between the two halves of an emoji, the whole emoji is left out.
    Paste(tipo, QString(19, u'a') + QStringLiteral("\U0001F41F") + QStringLiteral("bb"));
    EXPECT_EQ(tipo->Text(), QString(19, u'a'));
    query->Cancel();

    query->Next();
    EXPECT_EQ(tipo->Text(), "Specchi");
    EXPECT_EQ(temp->Text(), "8");
}

// Binding to a field that the open dataset lacks fails at once, naming it; the
// name is kept, and the control shows nothing. Closed, nothing can be checked.
TEST_F(DataLinkTest, BindingAFieldTheOpenDataSetLacksRaises)
{
    TDBEdit* edit = Edit(QStringLiteral("Ds_tipo"));
    EXPECT_EQ(edit->Text(), "Regina");
    try {
        edit->SetDataField(QStringLiteral("Ds_nessuno"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("'Ds_nessuno'"))) << qPrintable(error.Message());
    }
    EXPECT_EQ(edit->DataField(), "Ds_nessuno");
    EXPECT_EQ(edit->Text(), "");
    EXPECT_NO_THROW(edit->SetDataField(QString()));
    query->Close();
    EXPECT_NO_THROW(edit->SetDataField(QStringLiteral("Ds_nessuno")));
    EXPECT_NO_THROW(edit->SetDataField(QStringLiteral("DS_TIPO")));
    query->Open();
    EXPECT_EQ(edit->Text(), "Regina");
}

TEST_F(DataLinkTest, TheFirstTypedCharacterStartsEditingAndThePostWritesTheText)
{
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    QTest::keyClick(tipo, Qt::Key_End);   // moving the cursor changes nothing
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(tipo->Modified());

    QTest::keyClicks(tipo, QStringLiteral("X"));
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(tipo->Modified());
    EXPECT_EQ(tipo->Text(), "ReginaX");
    EXPECT_EQ(query->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), "Regina");   // not before the post

    query->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), "ReginaX");
    EXPECT_FALSE(tipo->Modified());
}

TEST_F(DataLinkTest, NoEditingWithoutAutoEditOrWhenReadOnly)
{
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    source->AutoEdit = false;
    QTest::keyClicks(tipo, QStringLiteral("X"));
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tipo->Text(), "Regina");

    source->AutoEdit = true;
    tipo->SetReadOnly(true);
    QTest::keyClicks(tipo, QStringLiteral("X"));
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tipo->Text(), "Regina");

    // Once the row is being edited, typing goes on without auto-edit.
    tipo->SetReadOnly(false);
    source->AutoEdit = false;
    query->Edit();
    QTest::keyClick(tipo, Qt::Key_End);
    QTest::keyClicks(tipo, QStringLiteral("Y"));
    EXPECT_EQ(tipo->Text(), "ReginaY");
}

TEST_F(DataLinkTest, TypedTextGoesIntoTheRowBeforeAMove)
{
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    Retype(tipo, QStringLiteral("Cuoio"));
    query->Next();   // posts the pending row first
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), "Cuoio");
    EXPECT_EQ(tipo->Text(), "Specchi");
}

TEST_F(DataLinkTest, ConversionErrorsComeFromThePostAndKeepTheTypedText)
{
    TDBEdit* date = Edit(QStringLiteral("DataDa"));
    TDBEdit* temp = Edit(QStringLiteral("Nm_temp"));

    Retype(date, QStringLiteral("31/02/2024"));
    EXPECT_THROW(query->Post(), EConvertError);
    EXPECT_EQ(date->Text(), "31/02/2024");
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);

    Retype(date, QStringLiteral("01/03/2024"));
    // Keys that cannot belong to a number are refused; a pasted text is taken as it is.
    Paste(temp, QStringLiteral("dodici"));
    EXPECT_THROW(query->Post(), EDatabaseError);
    EXPECT_EQ(temp->Text(), "dodici");
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);

    Retype(temp, QStringLiteral("13,5"));
    query->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DataDa FROM TUscita WHERE Id_uscita = 1")).toString(), "2024-03-01");
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT Nm_temp FROM TUscita WHERE Id_uscita = 1")).toDouble(), 13.5);
}

TEST_F(DataLinkTest, NumberEditorsRefuseKeysThatCannotBelongToANumber)
{
    const QString sql = QStringLiteral("SELECT Id_uscita, Nm_lago, Nm_temp, Ds_tipo FROM TUscita ORDER BY Id_uscita");
    query->Close();
    query->SetSQL(sql);
    query->Open();
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Nm_temp", "-1x2,5e", "-12,5"},   // a decimal field: digits, sign, comma
        {"Nm_temp", "+3.25 ", "+3.25"},    // and the dot, read as a decimal separator
        {"Nm_lago", "2,5a-", "25-"},       // a whole-number field: digits and sign only
        {"Ds_tipo", "a,1.x", "a,1.x"},     // a text field takes anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TDBEdit* edit = Edit(QString::fromLatin1(c.field));
        Retype(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.shown));
        query->Cancel();
        delete edit;
    }

    // A refused first key starts no editing.
    TDBEdit* temp = Edit(QStringLiteral("Nm_temp"));
    QTest::keyClicks(temp, QStringLiteral("x"));
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(temp->Modified());
}

TEST_F(DataLinkTest, LeavingANumberEditorWritesItAtOnce)
{
    TDBEdit* temp = Edit(QStringLiteral("Nm_temp"));
    TDBEdit* date = Edit(QStringLiteral("DataDa"));
    TDBEdit* other = Edit(QStringLiteral("Ds_tipo"));
    ShowWindow();

    date->setFocus(Qt::OtherFocusReason);
    Retype(date, QStringLiteral("31/02/2024"));
    temp->setFocus(Qt::TabFocusReason);   // a date is left alone until the post
    EXPECT_TRUE(Errors().isEmpty());

    Retype(temp, QStringLiteral("7,25"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_DOUBLE_EQ(query->FieldByName(QStringLiteral("Nm_temp"))->AsFloat(), 7.25);
    EXPECT_FALSE(temp->Modified());

    temp->setFocus(Qt::TabFocusReason);
    Paste(temp, QStringLiteral("sette"));
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Errors().size(), 1);   // the number error reaches the error box
    EXPECT_TRUE(Errors().first().contains(QStringLiteral("sette")));
    EXPECT_EQ(temp->Text(), "sette");
    EXPECT_TRUE(temp->Modified());
}

TEST_F(DataLinkTest, ClosingEmptiesAndReopeningFills)
{
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    auto* note = new TDBMemo(&window);
    note->SetDataSource(source.get());
    note->SetDataField(QStringLiteral("Note"));
    EXPECT_EQ(note->Text(), "prima uscita");

    Retype(tipo, QStringLiteral("Koi"));
    query->Close();   // drops the pending change
    EXPECT_EQ(tipo->Text(), "");
    EXPECT_EQ(note->Text(), "");
    QTest::keyClicks(tipo, QStringLiteral("Z"));   // nothing to edit while closed
    EXPECT_EQ(tipo->Text(), "");

    query->Open();
    EXPECT_EQ(tipo->Text(), "Regina");
    EXPECT_EQ(note->Text(), "prima uscita");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), "Regina");
}

TEST_F(DataLinkTest, OnChangeFollowsTypingAndScrolling)
{
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    QStringList seen;
    tipo->OnChange = [&](QObject* sender) { seen << static_cast<TDBEdit*>(sender)->Text(); };
    query->Next();
    QTest::keyClick(tipo, Qt::Key_End);
    QTest::keyClicks(tipo, QStringLiteral("!"));
    query->Cancel();
    EXPECT_EQ(seen, QStringList({"Specchi", "Specchi!", "Specchi"}));
    tipo->OnChange = nullptr;   // the control empties when its data source goes at the end
}

TEST_F(DataLinkTest, TheMemoEditsLikeTheEdit)
{
    auto* note = new TDBMemo(&window);
    note->SetDataSource(source.get());
    note->SetDataField(QStringLiteral("note"));
    query->Next();
    EXPECT_EQ(note->Text(), "");
    QTest::keyClicks(note, QStringLiteral("riga"));
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("due"));
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);
    query->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Note FROM TUscita WHERE Id_uscita = 2")).toString(), "riga\ndue");
}

// Ds_tipo is declared VARCHAR(20): its editors take no more than 20 characters from
// typing or pasting, unless an edit has a limit of its own.
TEST_F(DataLinkTest, TextEditorsTakeNoMoreThanTheFieldsDeclaredWidth)
{
    QString pasted;
    for (int i = 0; i < 10000; ++i)
        pasted += QChar(u'a' + i % 26);
    auto stored = [this](int id) {
        return Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = %1").arg(id)).toString();
    };

    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    EXPECT_EQ(tipo->MaxLength(), 0);
    EXPECT_EQ(tipo->TypingLimit(), 20);
    EXPECT_EQ(Edit(QStringLiteral("Note"))->TypingLimit(), 0);
    EXPECT_EQ(Edit(QStringLiteral("Nm_temp"))->TypingLimit(), 0);
    Paste(tipo, pasted);
    QTest::keyClicks(tipo, QStringLiteral("xyz"));
    query->Post();
    EXPECT_EQ(stored(1), pasted.left(20));

    tipo->SetMaxLength(6);
    query->Next();
    Paste(tipo, pasted);
    query->Post();
    EXPECT_EQ(stored(2), pasted.left(6));
    tipo->SetDataField(QString());

    auto* memo = new TDBMemo(&window);
    memo->SetDataSource(source.get());
    memo->SetDataField(QStringLiteral("Ds_tipo"));
    query->Next();
    memo->setFocus();
    Paste(memo, pasted);
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_Return);
    query->Post();
    EXPECT_EQ(stored(3), pasted.left(20));
}

// A value longer than its field, stored by another program, is shown whole: the
// user can shorten it, but what he adds keeps within the width. A text that the
// program puts in is not cut.
TEST_F(DataLinkTest, ALongerStoredValueIsShownWholeAndNotLengthened)
{
    const QString longer(30, u'L');
    db.Exec(QStringLiteral("UPDATE TUscita SET Ds_tipo = '%1' WHERE Id_uscita = 1").arg(longer));
    query->Close();
    query->Open();
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    EXPECT_EQ(tipo->Text(), longer);
    QTest::keyClick(tipo, Qt::Key_End);
    QTest::keyClicks(tipo, QStringLiteral("xyz"));
    EXPECT_EQ(tipo->Text(), longer);
    QTest::keyClick(tipo, Qt::Key_Backspace);
    QTest::keyClicks(tipo, QStringLiteral("xyz"));
    EXPECT_EQ(tipo->Text(), longer.left(29));
    query->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), longer.left(29));
    // Pasted over the whole of it, the new text is cut to the width.
    Paste(tipo, QString(40, u'p'));
    EXPECT_EQ(tipo->Text(), QString(20, u'p'));
    query->Cancel();

    // Cut between the two halves of an emoji, the whole emoji is left out.
    Paste(tipo, QString(19, u'a') + QStringLiteral("\U0001F41F") + QStringLiteral("bb"));
    EXPECT_EQ(tipo->Text(), QString(19, u'a'));
    query->Cancel();

    query->Next();
    EXPECT_EQ(tipo->Text(), "Specchi");
    QTest::keyClick(tipo, Qt::Key_End);
    QTest::keyClicks(tipo, longer);
    EXPECT_EQ(tipo->Text().size(), 20);
    tipo->SetText(longer);
    EXPECT_EQ(tipo->Text(), longer);
    query->Cancel();
}

TEST_F(DataLinkTest, KeyDownSeesEnterAndCanSwallowAKey)
{
    TDBEdit* tipo = Edit(QStringLiteral("Ds_tipo"));
    std::vector<int> keys;
    tipo->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        if (key == 'Q')
            key = 0;
    };
    QTest::keyClick(tipo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(tipo, Qt::Key_Q);
    EXPECT_EQ(keys, std::vector<int>({16, 13, 'Q'}));   // Shift itself comes first
    EXPECT_EQ(tipo->Text(), "Regina");
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
}

}   // namespace
