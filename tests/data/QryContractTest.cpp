// The shipped qry.ini against the shipped schema.sql: every stored query opens
// with the fields and positions the windows rely on, editable ones write back to
// their table, the angler commands behave, the statistics statements run on the
// schema as the statistics module writes them, and the database's relationships
// cascade or refuse as the program expects.

#include "platform/Exceptions.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"
#include "platform/ini/TIniFile.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <memory>
#include <vector>

namespace {

// The macro is pasted next to a string literal, so it must itself expand to a string literal
// naming the source tree.
const QString kIniPath = QStringLiteral(VORLENTA_SOURCE_DIR "/resources/qry.ini");

// Reads the file afresh on each call. A missing section or key gives "0", the same marker the
// program treats as a missing text.
QString Sql(const char* section, const char* key)
{
    return TIniFile(kIniPath).ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("0"));
}

// Column names in position order, used both for order checks and for readable failure messages.
QStringList FieldNames(const TADOQuery& query)
{
    QStringList names;
    for (int i = 0; i < query.FieldCount(); ++i)
        names << query.Fields(i)->FieldName();
    return names;
}

// A connection on a fresh database from schema.sql, and the queries of qry.ini on it.
class QryContract : public ::testing::Test {
protected:
    // Each test gets its own connection, opened on the database that db_ holds for that test.
    void SetUp() override { connection_ = db_.Connect(); }

    // Binds sessionId to the first parameter only when it is valid. Parameterless queries are
    // therefore opened with the default argument, and an unset id leaves parameters unbound. The
    // caller owns the returned query.
    std::unique_ptr<TADOQuery> Open(const char* section, const char* key, QVariant sessionId = QVariant())
    {
        auto query = std::make_unique<TADOQuery>();
        query->SetConnection(connection_.get());
        query->SetSQL(Sql(section, key));
        if (sessionId.isValid())
            query->Parameters().Items(0).Value = sessionId;
        query->Open();
        return query;
    }

    // number picks ADOC_OperazCarpisti1 or ADOC_OperazCarpisti2. The first parameter takes the
    // session and the second the angler. A failed ASSERT here returns only from this helper, not
    // from the test.
    void Command(int number, qlonglong session, qlonglong angler)
    {
        TADOCommand command;
        command.SetConnection(connection_.get());
        command.SetCommandText(
            Sql("DM_Sessioni", QByteArray("ADOC_OperazCarpisti" + QByteArray::number(number)).constData()));
        ASSERT_EQ(command.Parameters().Count(), 2);
        command.Parameters().Items(0).Value = session;
        command.Parameters().Items(1).Value = angler;
        command.Execute();
    }

    // Reads the first column of the first result row as an integer.
    qlonglong Count(const QString& sql) const { return db_.Scalar(sql).toLongLong(); }

    // Three sessions (lake 1, lake 2, no lake), their catches, groundbait days,
    // anglers and reportage rows. Item 1 of every editable list is in use.
    void AddSampleLog()
    {
        // Catch counts: session 1 has 3 catches (two of them identical, to test the key
        // tie-break), session 2 has 2 and session 3 has 2, one of them all NULL. That makes 7
        // catches, of which 6 carry values. Groundbait days for session 1 are inserted as 3, 1, 2
        // to test sorting, and groundbait type 2 appears only as day 2's third type.
        db_.Exec(QStringLiteral(
            "INSERT INTO TUscita (Id_uscita, DataDa, DataA, Nm_TipoUscita, Nm_lago, Nm_temp, Nm_TempAcqua, Nm_ProfRilev, Nm_luna, Nm_Stagione, Note) VALUES"
            " (1, '2024-04-10', '2024-04-12', 1, 1, 18, 15, 3.5, 5, 1, 'Prima uscita'),"
            " (2, '2024-07-01', '2024-07-02', 2, 2, 25, 22, 4, 1, 2, NULL),"
            " (3, '2024-10-05', '2024-10-05', 1, NULL, 12, 13, 2, 3, 3, NULL);"
            "INSERT INTO TUscitaPescatore (Nm_uscita, Nm_Pescatore) VALUES (1, 1), (1, 2), (2, 1), (3, 1);"
            "INSERT INTO TPreda (Nm_uscita, Data, Nm_Ora, Ds_tipo, Peso, Nm_Pescatore, Nm_Esca, Nm_innesco, Nm_montatura, Profondita, Nm_CondMeteo, Nm_Vento_direz, Ds_Vento_intens, Foto) VALUES"
            " (1, '2024-04-11', 3, 'Regina', 12.5, 1, 1, 1, 1, 3, 1, 1, 'Debole', NULL),"
            " (1, '2024-04-10', 4, 'Specchi', 8, 1, 2, 2, 2, 3.5, 2, 2, 'Assente', '/foto/a.bmp'),"
            " (1, '2024-04-11', 3, 'Regina', 12.5, 1, 1, 1, 1, 3, 1, 1, 'Debole', NULL),"
            " (2, '2024-07-01', 10, 'Amur', 15, 1, 3, 3, 3, 2, 3, 3, 'Forte', NULL),"
            " (2, '2024-07-02', 11, 'Koi', 4.2, 1, 1, 1, 1, 2, 1, 1, 'Forte', NULL),"
            " (3, '2024-10-05', 6, 'Cuoio', 9.9, 1, 1, 1, 1, 1, 1, 1, 'Moderato', NULL),"
            " (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO TPastura (Nm_uscita, giorno, Nm_pastura1, q_pastura1, Nm_pastura3, q_pastura3) VALUES"
            " (1, 3, 1, 2, NULL, NULL), (1, 1, 1, 5, NULL, NULL), (1, 2, 1, 4, 2, 1.5), (2, 1, 1, 3, NULL, NULL);"
            "INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (1, 'Alba', '/foto/alba.bmp'), (2, 'Rilascio', '/foto/r.bmp');"));
    }

    // Members are destroyed in reverse order, so connection_ goes before the database it uses.
    TestDatabase db_;
    std::unique_ptr<TADOConnection> connection_;
};

// --- What every stored query returns -------------------------------------------

struct QueryCase {
    const char* section;
    const char* key;
    // True means the text must have exactly one parameter, which the test binds to session 1.
    bool sessionParameter;
    std::vector<const char*> fields;   // matched without regard to case
    std::vector<const char*> exact;    // spelled exactly so
    // nullptr marks a read-only list, for which no table or key is checked.
    const char* baseTable;             // editable: the table changes go to
};

// Built once and shared. It also defines the full key set the qry.ini layout test expects, so
// every new stored query needs an entry here. Empty field lists, as for ADOQ_MAXGGPastura, only
// require the query to open with rows.
const std::vector<QueryCase>& QueryCases()
{
    static const std::vector<QueryCase> cases = {
        {"DM_Sessioni",
         "ADOQ_Sessioni",
         false,
         {"Id_uscita", "DataDa", "DataA", "Nm_TipoUscita", "Nm_lago", "Nm_temp", "Nm_TempAcqua", "Nm_ProfRilev",
          "Nm_luna", "Nm_Stagione", "Note"},
         {},
         "TUscita"},
        {"DM_Sessioni", "ADOQ_Lago", false, {"Id_lago", "Ds_desc"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_SESSCarpisti", true, {"Id_Pescatore", "Ds_Pescatore"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_ELCarpisti", true, {"Id_Pescatore", "Ds_Pescatore"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_Tipovento", false, {"Id_tipovento", "Ds_tipovento"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_SESSPastura", true, {"Nm_uscita", "giorno"}, {}, "TPastura"},
        {"DM_Sessioni", "ADOQ_MAXGGPastura", true, {}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_ELPastura", false, {"Id_tppastura", "Ds_tipopastura"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_SESSPrede", true, {"Nm_uscita", "Data"}, {}, "TPreda"},
        {"DM_Sessioni", "ADOQ_Esche", false, {"Id_Esca", "Ds_Esca"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_Innesco", false, {"Id_Innesco", "Ds_Innesco"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_Montature", false, {"Id_Montatura", "Ds_Montatura"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_TipoCondMeteo", false, {"Id_CondMeteo", "Ds_CondMeteo"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_TipoSessione", false, {"Id_TipoSessione", "Ds_TipoSessione"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_Orario", false, {"Id_Orario", "Ds_Orario"}, {}, nullptr},
        {"DM_Sessioni", "ADOQ_Luna", false, {"Id_luna", "Ds_luna"}, {}, nullptr},
        {"DM_Elenco", "ADOQ_Lago", false, {}, {"Ds_desc"}, "TLago"},
        {"DM_Elenco", "ADOQ_Carpisti", false, {}, {"Ds_Pescatore"}, "TPescatore"},
        {"DM_Elenco", "ADOQ_tipovento", false, {}, {"ds_tipovento"}, "TTipovento"},
        {"DM_Elenco", "ADOQ_Tipopastura", false, {}, {"Ds_tipopastura"}, "TTipoPastura"},
        {"DM_Elenco", "ADOQ_Esca", false, {}, {"Ds_esca"}, "TEsca"},
        {"DM_Elenco", "ADOQ_Innesco", false, {}, {"Ds_innesco"}, "TInnesco"},
        {"DM_Elenco", "ADOQ_Montature", false, {}, {"Ds_montatura"}, "TMontatura"},
        {"DM_Elenco", "ADOQ_TipoCondMeteo", false, {}, {"Ds_Condmeteo"}, "TTipoCondMeteo"},
        {"DM_Elenco", "ADOQ_TipoSessione", false, {}, {"Ds_TipoSessione"}, "TTipoSessione"},
        {"DM_Reportage", "ADOQ_Reportage", true, {"Nm_uscita", "Ds_percorso"}, {"Ds_commento"}, "TReportage"},
    };
    return cases;
}

TEST_F(QryContract, EveryQueryOpensWithItsFieldsAndEditableOnesHaveTheirTable)
{
    AddSampleLog();
    // Each case must: exist in qry.ini, have 0 or 1 parameter as declared, open on session 1 and
    // show its listed fields. An editable one must also name its table (case ignored) and carry a
    // key column. Every case must return rows from the sample log.
    for (const QueryCase& c : QueryCases()) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const QString sql = Sql(c.section, c.key);
        ASSERT_NE(sql, QStringLiteral("0")) << "missing from qry.ini";
        TADOQuery query;
        query.SetConnection(connection_.get());
        query.SetSQL(sql);
        // A failing ASSERT ends the whole test at the first broken case. SCOPED_TRACE names that
        // case.
        ASSERT_EQ(query.Parameters().Count(), c.sessionParameter ? 1 : 0);
        if (c.sessionParameter)
            query.Parameters().Items(0).Value = 1;
        ASSERT_NO_THROW(query.Open());
        ASSERT_GT(query.FieldCount(), 0);
        const QStringList names = FieldNames(query);
        for (const char* field : c.fields)
            EXPECT_NE(query.FindField(QString::fromLatin1(field)), nullptr)
                << field << " in " << names.join(',').toStdString();
        for (const char* field : c.exact)
            EXPECT_TRUE(names.contains(QString::fromLatin1(field))) << field << " in " << names.join(',').toStdString();
        if (c.baseTable) {
            EXPECT_EQ(query.BaseTable().compare(QString::fromLatin1(c.baseTable), Qt::CaseInsensitive), 0)
                << query.BaseTable().toStdString();
            bool hasKey = false;
            for (int i = 0; i < query.FieldCount(); ++i)
                hasKey = hasKey || query.Fields(i)->IsKey;
            EXPECT_TRUE(hasKey) << "an editable query carries its table's key";
        }
        EXPECT_GT(query.RecordCount(), 0) << "the sample log gives every query rows";
    }
}

// The file is parsed by hand rather than through TIniFile, so duplicates, overlong values and
// malformed lines all show up. Keys are compared as exact-case "section/key" strings, so a key's
// spelling in the file must match QueryCases.
TEST(QryFile, HoldsExactlyTheKnownKeysOnLinesTheProgramCanRead)
{
    QFile file(kIniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> expected;
    for (const QueryCase& c : QueryCases())
        expected << QStringLiteral("%1/%2").arg(c.section, c.key);
    expected << QStringLiteral("DM_Sessioni/ADOC_OperazCarpisti1")
             << QStringLiteral("DM_Sessioni/ADOC_OperazCarpisti2");

    QSet<QString> found;
    QString section;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('[')) {
            // Takes the text between '[' and the first ']': "[DM_Elenco]" gives "DM_Elenco".
            section = line.mid(1, line.indexOf(']') - 1);
            continue;
        }
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const qsizetype eq = line.indexOf('=');
        // Every non-blank, non-comment line needs a key before its '='; a leading '=' or a missing
        // '=' fails here.
        ASSERT_GT(eq, 0) << line.toStdString();
        const QString key = QStringLiteral("%1/%2").arg(section, line.left(eq));
        EXPECT_FALSE(found.contains(key)) << "twice: " << key.toStdString();
        found << key;
        // Measures the value's length: "ADOQ_Lago=SELECT 1" has 18 characters and '=' at 9, so 18
        // - 9 - 1 = 8 characters after it.
        EXPECT_LE(line.size() - eq - 1, TIniFile::MaxValueLength) << key.toStdString();
        // A stored value of "0" would read as a missing text.
        EXPECT_NE(line.mid(eq + 1), QStringLiteral("0")) << key.toStdString();
    }
    EXPECT_EQ(found, expected);
}

// --- Positions and order of the grids' queries ----------------------------------

TEST_F(QryContract, GroundbaitQueryHasNineColumnsInGridOrderSortedByDay)
{
    // Columns 2 to 8 must be in the grid's order. Nm_uscita is not among them, so it must be one
    // of the first two, and column 0 must be the key. The days were stored as 3, 1, 2, so getting
    // 1, 2, 3 back proves the query sorts.
    AddSampleLog();
    auto query = Open("DM_Sessioni", "ADOQ_SESSPastura", 1);
    const QStringList names = FieldNames(*query);
    ASSERT_EQ(names.size(), 9) << names.join(',').toStdString();
    EXPECT_EQ(names.mid(2), (QStringList{"giorno", "Nm_pastura1", "q_pastura1", "Nm_pastura2", "q_pastura2",
                                         "Nm_pastura3", "q_pastura3"}));
    EXPECT_NE(query->FindField("Nm_uscita"), nullptr);
    EXPECT_TRUE(query->Fields(0)->IsKey);

    QList<qlonglong> days;
    for (query->First(); !query->Eof(); query->Next())
        days << query->FieldByName("giorno")->AsInteger();
    EXPECT_EQ(days, (QList<qlonglong>{1, 2, 3}));
}

TEST_F(QryContract, CatchQueryHasFifteenColumnsInGridOrderSortedByDateThenKey)
{
    AddSampleLog();
    // Columns 2 to 5 are fixed in order, columns 6 to 14 may come in any order, and column 0 is
    // the key.
    auto query = Open("DM_Sessioni", "ADOQ_SESSPrede", 1);
    const QStringList names = FieldNames(*query);
    ASSERT_EQ(names.size(), 15) << names.join(',').toStdString();
    EXPECT_EQ(names.mid(2, 4), (QStringList{"Data", "Nm_Ora", "Ds_tipo", "Peso"}));
    const QSet<QString> others(names.begin() + 6, names.end());
    EXPECT_EQ(others, (QSet<QString>{"Nm_Pescatore", "Nm_Esca", "Nm_innesco", "Nm_montatura", "Profondita",
                                     "Nm_CondMeteo", "Nm_Vento_direz", "Ds_Vento_intens", "Foto"}));
    EXPECT_NE(query->FindField("Nm_uscita"), nullptr);
    EXPECT_TRUE(query->Fields(0)->IsKey);

    QList<QDate> dates;
    qlonglong lastKey = 0;
    // Session 1 stores 04-11, 04-10, 04-11. The two 04-11 rows are identical, so only an ascending
    // key can order them. lastKey holds the previous row's key for that check.
    for (query->First(); !query->Eof(); query->Next()) {
        const QDate date = query->FieldByName("Data")->Value().toDate();
        if (!dates.isEmpty() && dates.last() == date) {
            EXPECT_GT(query->Fields(0)->AsInteger(), lastKey);
        }
        dates << date;
        lastKey = query->Fields(0)->AsInteger();
    }
    EXPECT_EQ(dates, (QList<QDate>{QDate(2024, 4, 10), QDate(2024, 4, 11), QDate(2024, 4, 11)}));
}

TEST_F(QryContract, DeclaredTypesGiveTheFieldKindsTheEditorsUse)
{
    struct TypeCase {
        const char* key;
        const char* field;
        TFieldType type;
    };
    // No sample log is loaded, so the field kinds must come from the declared column types even on
    // empty tables.
    const TypeCase cases[] = {
        {"ADOQ_Sessioni", "Id_uscita", TFieldType::ftInteger},  {"ADOQ_Sessioni", "DataDa", TFieldType::ftDate},
        {"ADOQ_Sessioni", "DataA", TFieldType::ftDate},         {"ADOQ_Sessioni", "Nm_lago", TFieldType::ftInteger},
        {"ADOQ_Sessioni", "Nm_temp", TFieldType::ftFloat},      {"ADOQ_Sessioni", "Nm_TempAcqua", TFieldType::ftFloat},
        {"ADOQ_Sessioni", "Nm_ProfRilev", TFieldType::ftFloat}, {"ADOQ_Sessioni", "Nm_Stagione", TFieldType::ftInteger},
        {"ADOQ_Sessioni", "Note", TFieldType::ftMemo},          {"ADOQ_SESSPrede", "Data", TFieldType::ftDate},
        {"ADOQ_SESSPrede", "Peso", TFieldType::ftFloat},        {"ADOQ_SESSPrede", "Profondita", TFieldType::ftFloat},
        {"ADOQ_SESSPrede", "Ds_tipo", TFieldType::ftString},    {"ADOQ_SESSPrede", "Foto", TFieldType::ftString},
        {"ADOQ_SESSPastura", "giorno", TFieldType::ftInteger},  {"ADOQ_SESSPastura", "q_pastura1", TFieldType::ftFloat},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "." + c.field);
        auto query =
            Open("DM_Sessioni", c.key, QString::fromLatin1(c.key) == "ADOQ_Sessioni" ? QVariant() : QVariant(1));
        TField* field = query->FindField(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->DataType(), c.type);
    }
}

// --- Writing through the editable queries ---------------------------------------

TEST_F(QryContract, RowsStoredWithOnlyWhatTheProgramWritesGetTheirKeyFromTheDatabase)
{
    // Each insert sets only the fields listed in its case. The key in column 0 must be filled as
    // soon as Post returns, and a fresh query must find that key. A new session row with no values
    // at all must also be accepted.
    AddSampleLog();
    struct InsertCase {
        const char* section;
        const char* key;
        QVariant session;
        std::map<QString, QVariant> values;
    };
    const std::vector<InsertCase> cases = {
        {"DM_Sessioni", "ADOQ_Sessioni", {}, {}},   // a new session: every field empty
        {"DM_Sessioni", "ADOQ_SESSPrede", 2, {{"Nm_uscita", 2}}},
        {"DM_Sessioni", "ADOQ_SESSPastura", 2, {{"Nm_uscita", 2}, {"giorno", 2}}},
        {"DM_Reportage", "ADOQ_Reportage", 2, {{"Nm_uscita", 2}}},
        {"DM_Elenco", "ADOQ_Lago", {}, {{"Ds_desc", "Lago di Varese"}}},
        {"DM_Elenco", "ADOQ_Carpisti", {}, {{"Ds_Pescatore", "Nuovo carpista"}}},
        {"DM_Elenco", "ADOQ_TipoSessione", {}, {{"Ds_TipoSessione", "Due notti"}}},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        auto query = Open(c.section, c.key, c.session);
        const int before = query->RecordCount();
        query->Insert();
        for (const auto& [name, value] : c.values)
            query->FieldByName(name)->SetValue(value);
        ASSERT_NO_THROW(query->Post());
        EXPECT_EQ(query->RecordCount(), before + 1);
        EXPECT_FALSE(query->Fields(0)->IsNull()) << "the key is filled in at once";
        const qlonglong key = query->Fields(0)->AsInteger();
        auto reread = Open(c.section, c.key, c.session);
        EXPECT_EQ(reread->RecordCount(), before + 1);
        bool found = false;
        for (reread->First(); !reread->Eof(); reread->Next())
            found = found || reread->Fields(0)->AsInteger() == key;
        EXPECT_TRUE(found);
    }
}

TEST_F(QryContract, NotesAndDatesComeBackAsTyped)
{
    // Texts like "007", "1e5" and "12,5", which could be read as numbers, must be stored and read
    // back unchanged, and CRLF must survive. The date typed as "21/03/2024" must be stored as
    // "2024-03-21".
    for (const QString& note : {QStringLiteral("007"), QStringLiteral("1e5"), QStringLiteral("12,5"),
                                QStringLiteral("Riga uno\r\nRiga due")}) {
        SCOPED_TRACE(note.toStdString());
        auto sessions = Open("DM_Sessioni", "ADOQ_Sessioni");
        sessions->Insert();
        sessions->FieldByName("Note")->SetValue(note);
        sessions->FieldByName("DataDa")->SetAsString(QStringLiteral("21/03/2024"));
        sessions->Post();
        const qlonglong key = sessions->FieldByName("Id_uscita")->AsInteger();
        EXPECT_EQ(db_.Scalar(QStringLiteral("SELECT Note FROM TUscita WHERE Id_uscita = %1").arg(key)).toString(),
                  note);
        EXPECT_EQ(db_.Scalar(QStringLiteral("SELECT DataDa FROM TUscita WHERE Id_uscita = %1").arg(key)).toString(),
                  QStringLiteral("2024-03-21"));
        // No sample log is loaded, so each pass adds one more session, and the newest must come
        // last in ADOQ_Sessioni's order.
        auto reread = Open("DM_Sessioni", "ADOQ_Sessioni");
        reread->Last();
        EXPECT_EQ(reread->FieldByName("Note")->AsString(), note);
    }
}

// --- Anglers of a session ---------------------------------------------------------

TEST_F(QryContract, AnglerCommandsMoveAnglersBetweenTheTwoLists)
{
    // Two bare sessions and the schema's own anglers, at least two of them. listSizes gives
    // (participants, available) for one session.
    db_.Exec(QStringLiteral("INSERT INTO TUscita (Id_uscita) VALUES (1), (2)"));
    const qlonglong anglers = Count(QStringLiteral("SELECT COUNT(*) FROM TPescatore"));
    ASSERT_GE(anglers, 2);
    auto listSizes = [&](qlonglong session) {
        return std::make_pair(Open("DM_Sessioni", "ADOQ_SESSCarpisti", session)->RecordCount(),
                              Open("DM_Sessioni", "ADOQ_ELCarpisti", session)->RecordCount());
    };
    // RecordCount is an int, so the expected pair must be int too for EXPECT_EQ to compare them.
    EXPECT_EQ(listSizes(0), std::make_pair(0, int(anglers))) << "no session: every angler is available";
    EXPECT_EQ(listSizes(1), std::make_pair(0, int(anglers)));

    Command(1, 1, 2);
    Command(1, 1, 2);   // adding twice neither fails nor doubles the row
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TUscitaPescatore"), 1);
    EXPECT_EQ(listSizes(1), std::make_pair(1, int(anglers) - 1));
    EXPECT_EQ(listSizes(2), std::make_pair(0, int(anglers))) << "other sessions are not touched";
    auto participants = Open("DM_Sessioni", "ADOQ_SESSCarpisti", 1);
    EXPECT_EQ(participants->FieldByName("Id_Pescatore")->AsInteger(), 2);
    auto available = Open("DM_Sessioni", "ADOQ_ELCarpisti", 1);
    for (available->First(); !available->Eof(); available->Next())
        EXPECT_NE(available->FieldByName("Id_Pescatore")->AsInteger(), 2);

    // Only the row count is checked: session 0 does not exist, so the first command must leave
    // TUscitaPescatore at 1 row without raising.
    Command(1, 0, 2);   // no stored session (a new, unsaved one): nothing is added, nothing fails
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TUscitaPescatore"), 1);

    Command(2, 1, 2);
    Command(2, 1, 2);   // removing one who is not there is no error
    EXPECT_EQ(listSizes(1), std::make_pair(0, int(anglers)));
}

TEST_F(QryContract, HighestGroundbaitDayIsNullWithoutRows)
{
    AddSampleLog();
    struct DayCase {
        qlonglong session;
        QVariant day;
    };
    // Sessions 1 and 2 give their highest day, 3 and 1. Session 3 has no groundbait and session 0
    // does not exist, yet each still gives one row holding NULL.
    for (const DayCase& c : {DayCase{1, 3}, DayCase{2, 1}, DayCase{3, QVariant()}, DayCase{0, QVariant()}}) {
        SCOPED_TRACE(c.session);
        auto query = Open("DM_Sessioni", "ADOQ_MAXGGPastura", c.session);
        ASSERT_EQ(query->RecordCount(), 1);
        if (c.day.isValid())
            EXPECT_EQ(query->Fields(0)->AsInteger(), c.day.toLongLong());
        else
            EXPECT_TRUE(query->Fields(0)->IsNull());
    }
}

// --- Statistics statements ----------------------------------------------------------

struct Attribute {
    // Column that is counted and grouped.
    const char* group;
    const char* label;
    // FROM clause that adds the lookup table holding the label. nullptr means the grouped value is
    // its own label, so group and label are the same.
    const char* lookupJoin;
};

// The attributes and joins exactly as the statistics module writes them.
const Attribute kAttributes[14] = {
    {"Nm_TipoUscita", "Ds_TipoSessione",
     " FROM TTipoSessione INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TTipoSessione.Id_TipoSessione = TUscita.Nm_TipoUscita"},
    {"Nm_Stagione", "Ds_stagione",
     " FROM TStagioni INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TStagioni.Id_stagione = TUscita.Nm_stagione"},
    {"Nm_luna", "Ds_luna",
     " FROM TLuna INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TLuna.Id_luna = TUscita.Nm_luna"},
    {"Nm_Temp", "Nm_Temp", nullptr},
    {"Nm_TempAcqua", "Nm_TempAcqua", nullptr},
    {"Nm_Ora", "Ds_orario",
     " FROM TOrario INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TOrario.Id_Orario = TPreda.Nm_Ora"},
    {"Peso", "Peso", nullptr},
    {"Nm_Esca", "Ds_Esca",
     " FROM TEsca INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TEsca.Id_esca = TPreda.Nm_esca"},
    {"Nm_Innesco", "Ds_Innesco",
     " FROM TInnesco INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TInnesco.Id_Innesco = TPreda.Nm_Innesco"},
    {"Nm_Montatura", "Ds_Montatura",
     " FROM TMontatura INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TMontatura.Id_montatura = TPreda.Nm_montatura"},
    {"Profondita", "Profondita", nullptr},
    {"Nm_CondMeteo", "Ds_CondMeteo",
     " FROM TTipoCondMeteo INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TTipoCondMeteo.Id_CondMeteo = TPreda.Nm_CondMeteo"},
    {"Nm_Vento_direz", "Ds_tipovento",
     " FROM TTipovento INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TTipovento.Id_tipovento = TPreda.Nm_Vento_direz"},
    {"Ds_Vento_intens", "Ds_Vento_intens", nullptr},
};

// Builds "SELECT COUNT(g) AS RESULT,g[,label] FROM ... WHERE 1=1 [AND Nm_Lago=n] GROUP BY
// g[,label]". For Peso and lake 1: "SELECT COUNT(Peso) AS RESULT,Peso FROM TUscita INNER JOIN
// TPreda ON ... WHERE 1=1 AND Nm_Lago=1 GROUP BY Peso". Lake 999 adds no filter. The "1=1" lets
// the lake filter always start with AND.
QString StatisticsSql(const Attribute& a, int lake)
{
    QString sql = QStringLiteral("SELECT COUNT(%1) AS RESULT,%1").arg(QLatin1String(a.group));
    if (a.lookupJoin)
        sql += QLatin1Char(',') + QLatin1String(a.label) + QLatin1String(a.lookupJoin);
    else
        sql += QStringLiteral(" FROM TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita");
    sql += QStringLiteral(" WHERE 1=1");
    if (lake != 999)
        sql += QStringLiteral(" AND Nm_Lago=%1").arg(lake);
    sql += QStringLiteral(" GROUP BY ") + QLatin1String(a.group);
    if (a.lookupJoin)
        sql += QLatin1Char(',') + QLatin1String(a.label);
    return sql;
}

TEST_F(QryContract, StatisticsStatementsRunOnTheSchemaAndCountCatches)
{
    AddSampleLog();
    // Six catches carry every value; a seventh (session 3, no lake) carries none.
    // Session attributes (0 to 4) count it too: its session has them.
    struct LakeCase {
        int lake;
        int sessionTotal;
        int catchTotal;
    };
    // COUNT skips NULLs. Over all lakes, session attributes count all 7 catches, but catch
    // attributes count only 6, because the all-NULL catch has none. Session 3 has no lake, so lake
    // 1 counts its 3 catches and lake 2 its 2. Lake 5 has no session, so it returns no rows and a
    // total of 0.
    for (const LakeCase& lc : {LakeCase{999, 7, 6}, LakeCase{1, 3, 3}, LakeCase{2, 2, 2}, LakeCase{5, 0, 0}}) {
        for (int index = 0; index < 14; ++index) {
            const Attribute& a = kAttributes[index];
            SCOPED_TRACE(QStringLiteral("lake %1, %2").arg(lc.lake).arg(QLatin1String(a.group)).toStdString());
            TADOQuery query;
            query.SetConnection(connection_.get());
            query.CursorType = TCursorType::ctDynamic;
            query.SetSQL(StatisticsSql(a, lc.lake));
            ASSERT_NO_THROW(query.Open()) << query.SQL().toStdString();
            // RESULT and the group column, plus the label column when there is a lookup. Without a
            // lookup, FindField(label) finds the group column itself.
            ASSERT_EQ(query.FieldCount(), a.lookupJoin ? 3 : 2);
            EXPECT_EQ(query.Fields(0)->FieldName(), QStringLiteral("RESULT"));
            EXPECT_NE(query.FindField(QLatin1String(a.group)), nullptr);
            EXPECT_NE(query.FindField(QLatin1String(a.label)), nullptr);
            qlonglong total = 0;
            for (query.First(); !query.Eof(); query.Next())
                total += query.FieldByName("RESULT")->AsInteger();
            EXPECT_EQ(total, index <= 4 ? lc.sessionTotal : lc.catchTotal);
        }
    }

    // Seasons over all lakes, labelled by TStagioni.
    TADOQuery seasons;
    // The seasons follow from the sessions: session 1 (Primavera) has 3 catches, session 2
    // (Estate) 2 and session 3 (Autunno) 2. Autunno's count includes the all-NULL catch, since the
    // season comes from the session.
    seasons.SetConnection(connection_.get());
    seasons.SetSQL(StatisticsSql(kAttributes[1], 999));
    seasons.Open();
    std::map<QString, qlonglong> bySeason;
    for (seasons.First(); !seasons.Eof(); seasons.Next())
        bySeason[seasons.FieldByName("Ds_stagione")->AsString()] = seasons.FieldByName("RESULT")->AsInteger();
    EXPECT_EQ(bySeason, (std::map<QString, qlonglong>{{"Primavera", 3}, {"Estate", 2}, {"Autunno", 2}}));
}

// --- Relationships ------------------------------------------------------------------

TEST_F(QryContract, DeletingASessionRemovesEverythingThatHangsOffIt)
{
    AddSampleLog();
    auto sessions = Open("DM_Sessioni", "ADOQ_Sessioni");
    // Walks to session 1 and fails if it runs past the last row without finding it.
    for (sessions->First(); sessions->FieldByName("Id_uscita")->AsInteger() != 1; sessions->Next())
        ASSERT_FALSE(sessions->Eof());
    sessions->Delete();

    // Session 2 has rows in all four tables, so each must keep them while losing session 1's.
    for (const char* table : {"TPreda", "TPastura", "TUscitaPescatore", "TReportage"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nm_uscita = 1").arg(QLatin1String(table))), 0);
        EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nm_uscita = 2").arg(QLatin1String(table))), 0);
    }
}

TEST_F(QryContract, AListItemInUseIsNotDeletedAndTheUserReadsWhyInItalian)
{
    AddSampleLog();
    // Angler 50 is referenced only from TUscitaPescatore, so that reference must block deletion
    // just as catches do.
    db_.Exec(QStringLiteral("INSERT INTO TPescatore (Id_Pescatore, Ds_Pescatore) VALUES (50, 'Solo in sessione');"
                            "INSERT INTO TUscitaPescatore (Nm_uscita, Nm_Pescatore) VALUES (2, 50);"));
    struct ItemCase {
        const char* key;
        const char* table;
        const char* keyField;
        int usedId;
    };
    const ItemCase cases[] = {
        {"ADOQ_Lago", "TLago", "Id_lago", 1},
        {"ADOQ_Carpisti", "TPescatore", "Id_Pescatore", 1},    // in catches
        {"ADOQ_Carpisti", "TPescatore", "Id_Pescatore", 50},   // only among a session's anglers
        {"ADOQ_tipovento", "TTipovento", "Id_tipovento", 1},
        {"ADOQ_Tipopastura", "TTipoPastura", "Id_tppastura", 2},   // only as a third type of one day
        {"ADOQ_Esca", "TEsca", "Id_Esca", 1},
        {"ADOQ_Innesco", "TInnesco", "Id_Innesco", 1},
        {"ADOQ_Montature", "TMontatura", "Id_Montatura", 1},
        {"ADOQ_TipoCondMeteo", "TTipoCondMeteo", "Id_CondMeteo", 1},
        {"ADOQ_TipoSessione", "TTipoSessione", "Id_TipoSessione", 1},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.usedId));
        auto list = Open("DM_Elenco", c.key);
        const int before = list->RecordCount();
        // Walks to the item in use, failing if the list ends first.
        for (list->First(); list->FieldByName(QLatin1String(c.keyField))->AsInteger() != c.usedId; list->Next())
            ASSERT_FALSE(list->Eof());
        try {
            list->Delete();
            // ADD_FAILURE does not stop the test, so the count checks below still run.
            ADD_FAILURE() << "an item in use was deleted";
        } catch (const EDatabaseError& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Impossibile eliminare"))) << error.what();
        }
        // The refused delete must leave the row in the table and the list's row count unchanged.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                            .arg(QLatin1String(c.table), QLatin1String(c.keyField))
                            .arg(c.usedId)),
                  1);
        EXPECT_EQ(list->RecordCount(), before);

        // An item nobody uses goes.
        list->Insert();
        // Fills the last column, which must be the list's description, with a value no row refers
        // to. The insert adds one row and the delete removes it, so the count returns to before.
        list->Fields(list->FieldCount() - 1)->SetValue(QStringLiteral("Da eliminare"));
        list->Post();
        ASSERT_NO_THROW(list->Delete());
        EXPECT_EQ(list->RecordCount(), before);
    }
}

}   // namespace
