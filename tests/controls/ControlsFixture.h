#pragma once
// A fresh database of small tables for the control tests, the recording dialog
// service and an application object whose error box the service records.

#include "platform/Exceptions.h"
#include "platform/app/TApplication.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline const char* kControlsSchema = R"SQL(
CREATE TABLE TLago (
    Id_lago INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_desc VARCHAR(50)
);
CREATE TABLE TPescatore (
    Id_Pescatore INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_Pescatore VARCHAR(50)
);
CREATE TABLE TUscita (
    Id_uscita INTEGER PRIMARY KEY AUTOINCREMENT,
    DataDa DATE,
    Nm_lago INTEGER,
    Nm_temp REAL,
    Note MEMO,
    Ds_tipo VARCHAR(20)
);
INSERT INTO TLago (Ds_desc) VALUES ('Lago Maggiore'), ('Lago di Garda'), ('Lago di Como');
INSERT INTO TPescatore (Ds_Pescatore) VALUES ('Mario'), ('Luigi'), ('Anna');
INSERT INTO TUscita (DataDa, Nm_lago, Nm_temp, Note, Ds_tipo) VALUES
    ('2024-03-05', 1, 12.5, 'prima uscita', 'Regina'),
    ('2024-04-10', 2, 8, NULL, 'Specchi'),
    ('2024-05-20', 3, NULL, 'terza', NULL);
)SQL";

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : db(QString::fromUtf8(kControlsSchema)), connection(db.Connect())
    {
        Application = &app;
        window.resize(400, 300);
    }
    ~ControlsTest() override { Application = nullptr; }

    std::unique_ptr<TADOQuery> Query(const QString& sql, const QString& name = QStringLiteral("ADOQ_Test"))
    {
        auto query = std::make_unique<TADOQuery>();
        query->setObjectName(name);
        query->SetConnection(connection.get());
        query->SetSQL(sql);
        query->Open();
        return query;
    }

    std::unique_ptr<TDataSource> Source(TDataSet* dataSet)
    {
        auto source = std::make_unique<TDataSource>();
        source->SetDataSet(dataSet);
        return source;
    }

    QVariant Scalar(const QString& sql) const { return db.Scalar(sql); }

    // Shows the window and gives it the focus, for tests of focus and keys.
    void ShowWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Replaces an editor's text by pasting (number editors refuse typed letters).
    static void Paste(QWidget* editor, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    }

    // Error boxes shown by the application's default handler.
    QStringList Errors() const { return dialogs.Errors(); }

    TestDatabase db;
    std::unique_ptr<TADOConnection> connection;
    RecordingDialogs dialogs;
    TApplication app;
    QWidget window;   // the parent of the controls under test
};
