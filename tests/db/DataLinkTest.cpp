/*
 * Tests of how a dataset's changes reach links through a TDataSource, and how links write back.
 * RecordingLink logs every event it receives, with the field when there is one, plus its Active
 * and Editing hooks. Take empties the log, so each check compares only what one step produced.
 * FakeEditor imitates a one-field control through a TFieldDataLink: OnDataChange copies the
 * field's text into text, OnUpdateData writes text back into the field, and Type starts an edit
 * and marks the link modified. The tests cover event order per operation, switching and destroying
 * either side, field lookup, write-back, conversion errors and AutoEdit.
 */
#include "DbFixture.h"

#include "platform/db/TDataSource.h"

#include <QStringList>

namespace {

// Maps each event to the short name used in the expected lists.
const char* EventName(TDataEvent event)
{
    switch (event) {
    case TDataEvent::deFieldChange: return "FieldChange";
    case TDataEvent::deRecordChange: return "RecordChange";
    case TDataEvent::deDataSetChange: return "DataSetChange";
    case TDataEvent::deDataSetScroll: return "Scroll";
    case TDataEvent::deLayoutChange: return "LayoutChange";
    case TDataEvent::deUpdateRecord: return "UpdateRecord";
    case TDataEvent::deUpdateState: return "UpdateState";
    case TDataEvent::deCheckBrowseMode: return "CheckBrowseMode";
    }
    // Reached only for a value outside the listed events.
    return "?";
}

// Writes every event and hook it receives into a list.
class RecordingLink : public TDataLink {
public:
    // Entries are kept in the order they arrived.
    QStringList log;

    // Returns the log and clears it, so the next Take holds only later events.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

    // The event is logged before the base class sees it. The logs show that the base class then
    // calls ActiveChanged or EditingChanged, so "UpdateState" comes before "+Active".
    void DataEvent(TDataEvent event, TField* field) override
    {
        QString entry = QString::fromLatin1(EventName(event));
        // Only events that carry a field name it, as in "FieldChange(Peso)".
        if (field)
            entry += QLatin1Char('(') + field->FieldName() + QLatin1Char(')');
        log << entry;
        TDataLink::DataEvent(event, field);
    }

protected:
    // Each hook logs the new state, with + for on and - for off.
    void ActiveChanged() override { log << (Active() ? QStringLiteral("+Active") : QStringLiteral("-Active")); }
    void EditingChanged() override { log << (Editing() ? QStringLiteral("+Editing") : QStringLiteral("-Editing")); }
};

// A stand-in for a single-field editor: its text and what its link asked of it.
struct FakeEditor {
    TFieldDataLink link;
    QString text;
    // Counts calls of OnDataChange.
    int shown = 0;
    // Counts calls of OnUpdateData.
    int written = 0;

    explicit FakeEditor(TDataSource* source, const QString& field)
    {
        // When there is no field, for example while the dataset is closed, the editor shows empty
        // text.
        link.OnDataChange = [this] {
            text = link.Field() ? link.Field()->AsString() : QString();
            ++shown;
        };
        link.OnUpdateData = [this] {
            ++written;
            // A text that does not convert throws here, and the exception leaves Post or a move
            // without posting.
            link.Field()->SetAsString(text);
        };
        // The handlers are set before the link is attached, so a data change raised by attaching
        // already reaches them.
        link.SetDataSource(source);
        link.SetFieldName(field);
    }

    void Type(const QString& typed)
    {
        // Edit returns false when editing cannot start, as with AutoEdit off or a closed dataset;
        // the assertion then ends Type.
        ASSERT_TRUE(link.Edit());
        text = typed;
        // Marks the typed text for write-back at the next post.
        link.SetModified();
    }
};

}   // namespace

TEST_F(DbTest, ALinkSeesEachOperationAsOneSequenceOfEvents)
{
    // The query is created closed, so the events of its opening are recorded.
    auto q = Query(QStringLiteral("SELECT Id_preda, Peso FROM TPreda ORDER BY Id_preda"), false);
    TDataSource source;
    source.SetDataSet(q.get());
    RecordingLink link;
    link.SetDataSource(&source);
    // Attaching to a closed dataset raises nothing.
    EXPECT_TRUE(link.Take().isEmpty());

    q->Open();
    EXPECT_EQ(link.Take(), (QStringList{"UpdateState", "+Active", "LayoutChange"}));
    q->Edit();
    EXPECT_EQ(link.Take(), (QStringList{"UpdateState", "+Editing"}));
    // The lookup ignores case, and the event names the field as it is spelled in the dataset.
    q->FieldByName(QStringLiteral("peso"))->SetAsString(QStringLiteral("9"));
    EXPECT_EQ(link.Take(), (QStringList{"FieldChange(Peso)"}));
    q->Post();
    // Links are asked to write back before the state changes, and the dataset change comes last.
    EXPECT_EQ(link.Take(), (QStringList{"UpdateRecord", "UpdateState", "-Editing", "DataSetChange"}));
    q->Next();
    EXPECT_EQ(link.Take(), (QStringList{"CheckBrowseMode", "Scroll"}));
    q->Last();
    q->Next();   // already at the end: no scroll
    EXPECT_EQ(link.Take(), (QStringList{"CheckBrowseMode", "Scroll", "CheckBrowseMode"}));

    // A modified edit posted by a move.
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(7.0);
    link.Take();
    q->First();
    // The move first posts the pending change with the same events as Post, then scrolls.
    EXPECT_EQ(link.Take(),
              (QStringList{"CheckBrowseMode", "UpdateRecord", "UpdateState", "-Editing", "DataSetChange", "Scroll"}));

    q->Insert();
    // Insert raises no Scroll, only a DataSetChange after the state change.
    EXPECT_EQ(link.Take(), (QStringList{"CheckBrowseMode", "UpdateState", "+Editing", "DataSetChange"}));
    q->Cancel();
    EXPECT_EQ(link.Take(), (QStringList{"UpdateState", "-Editing", "DataSetChange"}));
    q->Delete();
    // Deleting while browsing changes no state, so only the check and a DataSetChange arrive.
    EXPECT_EQ(link.Take(), (QStringList{"CheckBrowseMode", "DataSetChange"}));

    q->Close();
    EXPECT_EQ(link.Take(), (QStringList{"UpdateState", "-Active", "LayoutChange"}));
}

TEST_F(DbTest, ADataSourceDropsAStateChangeThatChangedNothing)
{
    auto first = Query(QStringLiteral("SELECT * FROM TLago"));
    auto second = Query(QStringLiteral("SELECT * FROM TPreda"));
    TDataSource source;
    source.SetDataSet(first.get());
    RecordingLink link;
    link.SetDataSource(&source);
    // Attaching to an open dataset raises only the Active hook, with no UpdateState.
    EXPECT_EQ(link.Take(), (QStringList{"+Active"}));
    // Both browsing: only the layout changes.
    source.SetDataSet(second.get());
    // Both datasets are browsing, so no UpdateState is sent.
    EXPECT_EQ(link.Take(), (QStringList{"LayoutChange"}));
    EXPECT_EQ(source.State(), TDataSetState::dsBrowse);
    // Events of the dataset left behind no longer arrive.
    first->Next();
    EXPECT_TRUE(link.Take().isEmpty());
    source.SetDataSet(nullptr);
    // With no dataset the state becomes inactive, and the layout changes.
    EXPECT_EQ(link.Take(), (QStringList{"UpdateState", "-Active", "LayoutChange"}));
}

TEST_F(DbTest, EveryDataSourceOfADatasetIsNotified)
{
    auto q = Query(QStringLiteral("SELECT * FROM TLago ORDER BY Id_lago"));
    TDataSource one;
    TDataSource two;
    one.SetDataSet(q.get());
    two.SetDataSet(q.get());
    RecordingLink a;
    RecordingLink b;
    a.SetDataSource(&one);
    b.SetDataSource(&two);
    a.Take();
    b.Take();
    q->Next();
    // Each source relays the same events to its own link.
    EXPECT_EQ(a.Take(), (QStringList{"CheckBrowseMode", "Scroll"}));
    EXPECT_EQ(b.Take(), (QStringList{"CheckBrowseMode", "Scroll"}));
}

TEST_F(DbTest, DestroyingAnySideLeavesNoDanglingPointer)
{
    auto q = Query(QStringLiteral("SELECT * FROM TLago"));
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    RecordingLink link;
    link.SetDataSource(source.get());
    {
        // At the end of the scope this link must leave the source, or the Next below would call a
        // destroyed object.
        RecordingLink shortLived;
        shortLived.SetDataSource(source.get());
    }
    q->Next();   // the destroyed link is not called

    // The dataset goes first: the source and the link see no dataset.
    link.Take();
    // Destroying the dataset clears the source's pointer. Its links get UpdateState and -Active,
    // but no LayoutChange as they do on Close.
    q.reset();
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(link.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Take(), (QStringList{"UpdateState", "-Active"}));

    // The source goes: the link has none; a dataset keeps no pointer to it.
    auto other = Query(QStringLiteral("SELECT * FROM TLago"));
    source->SetDataSet(other.get());
    // Destroying the source clears the link's pointer, and the dataset's later Next and Close must
    // not reach the source.
    source.reset();
    EXPECT_EQ(link.DataSource(), nullptr);
    other->Next();
    other->Close();
}

TEST_F(DbTest, AFieldLinkFindsItsFieldIgnoringCaseAndShowsEveryRow)
{
    auto q = Query(QStringLiteral("SELECT Id_preda, Ds_tipo, Peso FROM TPreda ORDER BY Id_preda"), false);
    TDataSource source;
    source.SetDataSet(q.get());
    // The name is written in another case and is resolved only once the dataset opens.
    FakeEditor editor(&source, QStringLiteral("DS_TIPO"));
    EXPECT_EQ(editor.link.Field(), nullptr);   // closed
    EXPECT_EQ(editor.text, QString());

    q->Open();
    ASSERT_NE(editor.link.Field(), nullptr);
    EXPECT_EQ(editor.link.Field()->FieldName(), QStringLiteral("Ds_tipo"));
    EXPECT_EQ(editor.text, QStringLiteral("Regina"));
    q->Next();
    EXPECT_EQ(editor.text, QStringLiteral("Specchi"));

    // A change of another field does not touch the editor; its own field does.
    q->Edit();
    const int shown = editor.shown;
    // A change to Peso is a FieldChange for Peso only, so this editor is not redrawn.
    q->FieldByName(QStringLiteral("Peso"))->SetValue(3.0);
    EXPECT_EQ(editor.shown, shown);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetValue(QStringLiteral("Koi"));
    EXPECT_EQ(editor.text, QStringLiteral("Koi"));
    q->Cancel();
    // Cancel shows the stored value again.
    EXPECT_EQ(editor.text, QStringLiteral("Specchi"));

    q->Close();
    // Closing drops the field, so the editor shows empty text.
    EXPECT_EQ(editor.text, QString());
}

TEST_F(DbTest, AFieldLinkWritesBackOnlyWhenModifiedWithoutEcho)
{
    auto q = Query(QStringLiteral("SELECT Id_preda, Ds_tipo, Peso FROM TPreda ORDER BY Id_preda"));
    TDataSource source;
    source.SetDataSet(q.get());
    FakeEditor tipo(&source, QStringLiteral("Ds_tipo"));
    FakeEditor peso(&source, QStringLiteral("Peso"));

    tipo.Type(QStringLiteral("Amur"));
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(tipo.link.Modified());
    const int shownBefore = tipo.shown;
    q->Post();
    EXPECT_EQ(tipo.written, 1);
    EXPECT_EQ(peso.written, 0);   // not modified: not written
    EXPECT_FALSE(tipo.link.Modified());
    // Exactly one more display: the link does not redisplay while writing its own text, only after
    // the post.
    EXPECT_EQ(tipo.shown, shownBefore + 1);   // shown once after the post, not during its own write
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")),
              QVariant(QStringLiteral("Amur")));

    // Typed text is posted by a move too.
    peso.Type(QStringLiteral("9,5"));
    // The move posts "9,5", stored as 9.5, then shows the next row's weight.
    q->Next();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(9.5));
    EXPECT_EQ(peso.text, QStringLiteral("12"));

    // Reset shows the field again and forgets the typing.
    peso.Type(QStringLiteral("77"));
    // Reset shows the field again, throwing away "77".
    peso.link.Reset();
    EXPECT_FALSE(peso.link.Modified());
    EXPECT_EQ(peso.text, QStringLiteral("12"));
    // Ends the edit that Type started.
    q->Cancel();
}

TEST_F(DbTest, AConversionErrorWhileWritingBackKeepsTheTypedTextAndThePendingRow)
{
    auto q = Query(QStringLiteral("SELECT Id_preda, Nm_uscita, Data, Peso FROM TPreda ORDER BY Id_preda"));
    TDataSource source;
    source.SetDataSet(q.get());
    FakeEditor data(&source, QStringLiteral("Data"));
    FakeEditor peso(&source, QStringLiteral("Peso"));

    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    data.Type(QStringLiteral("30/02/2024"));
    // The write-back throws, so the post stops, the row stays in insert, and the link stays
    // modified.
    EXPECT_THROW(q->Post(), EConvertError);
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(data.text, QStringLiteral("30/02/2024"));
    EXPECT_TRUE(data.link.Modified());
    // A move tries to post first and fails the same way.
    EXPECT_THROW(q->Next(), EConvertError);   // a move cannot leave the row either
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);

    // The link is still modified, so this text is written at the next post without typing again.
    data.text = QStringLiteral("28/02/2024");
    peso.Type(QStringLiteral("kg"));
    // A weight text that is no number is a database error, and no row is added.
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(peso.text, QStringLiteral("kg"));
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);

    peso.text = QStringLiteral("3,2");
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.text, QStringLiteral("28/02/2024"));
    EXPECT_EQ(peso.text, QStringLiteral("3,2"));
    // The date is stored as year-month-day, and "3,2" is stored as 3.2.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Data || ' ' || Peso FROM TPreda WHERE Id_preda = 4")),
              QVariant(QStringLiteral("2024-02-28 3.2")));
}

TEST_F(DbTest, EditingStartsOnlyWhenAutoEditAllows)
{
    auto q = Query(QStringLiteral("SELECT * FROM TLago"));
    TDataSource source;
    source.SetDataSet(q.get());
    TFieldDataLink link;
    link.SetDataSource(&source);
    link.SetFieldName(QStringLiteral("Ds_desc"));

    // With AutoEdit off, Edit refuses and the state is unchanged.
    source.AutoEdit = false;
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    source.AutoEdit = true;
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(link.Editing());
    q->Cancel();
    q->Close();
    // A closed dataset refuses editing even with AutoEdit on.
    EXPECT_FALSE(link.Edit());
}
