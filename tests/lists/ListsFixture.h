#pragma once
// What the tests of the lookup lists share: a database and a dialog service of
// their own, the shipped qry.ini or a changed copy of it, the list modules as
// the start-up creates them, and the list editor opened as a user opens it.

#include "data/UDM_Connessione.h"
#include "data/U_QFile.h"
#include "lists/UDM_Elenco.h"
#include "lists/U_FRM_FrmCambiaElenco.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/QryIni.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <functional>
#include <sqlite3.h>

// One editable list: its number, the query of DM_Elenco, the description field
// (exact letter case), and its table with key and description columns.
struct ListCase {
    int number;
    const char* query;
    const char* field;
    const char* table;
    const char* key;
    const char* description;
};

inline const ListCase AllLists[] = {
    {1, "ADOQ_Lago", "Ds_desc", "TLago", "Id_lago", "Ds_desc"},
    {2, "ADOQ_Carpisti", "Ds_Pescatore", "TPescatore", "Id_Pescatore", "Ds_Pescatore"},
    {3, "ADOQ_tipovento", "ds_tipovento", "TTipovento", "Id_tipovento", "Ds_tipovento"},
    {4, "ADOQ_Tipopastura", "Ds_tipopastura", "TTipoPastura", "Id_tppastura", "Ds_tipopastura"},
    {5, "ADOQ_Esca", "Ds_esca", "TEsca", "Id_Esca", "Ds_Esca"},
    {6, "ADOQ_Innesco", "Ds_innesco", "TInnesco", "Id_Innesco", "Ds_Innesco"},
    {7, "ADOQ_Montature", "Ds_montatura", "TMontatura", "Id_Montatura", "Ds_Montatura"},
    {8, "ADOQ_TipoCondMeteo", "Ds_Condmeteo", "TTipoCondMeteo", "Id_CondMeteo", "Ds_CondMeteo"},
    {9, "ADOQ_TipoSessione", "Ds_TipoSessione", "TTipoSessione", "Id_TipoSessione", "Ds_TipoSessione"},
};

class ListsTest : public ProgramTest {
protected:
    void TearDown() override { SetProgramDirForTests(QString()); }

    void UseListQuery(const QString& key, const QString& sql)
    {
        UseQryIni(db, WithKey(QStringLiteral("DM_Elenco"), key, sql));
    }

    // The list modules in their order of the start-up: the list queries, then the editor.
    void CreateListModules()
    {
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Elenco);
        app.CreateForm(FrmCambiaElenco);
        editor = FrmCambiaElenco;
    }

    // Runs open, which shows the editor modally. While it is shown and active,
    // whileOpen acts as the user; then OK closes it, if still open.
    void WithEditorOpen(const std::function<void()>& open, const std::function<void()>& whileOpen)
    {
        dialogs.onShowModal = [&](QWidget* window) {
            window->show();
            QApplication::setActiveWindow(window);
            if (whileOpen)
                whileOpen();
            if (window->isVisible())
                editor->SpeedButton1->Click();
            return int(mrCancel);
        };
        open();
        dialogs.onShowModal = nullptr;
    }

    // Opens the editor on a list as a list button does.
    void OpenEditor(int list, const std::function<void()>& whileOpen = {},
                    const QString& caption = QStringLiteral("ELENCO"))
    {
        WithEditorOpen([&] { editor->EditList(caption, list); }, whileOpen);
    }

    // The editor's list query and the grid columns the user sees, by field name.
    TADOQuery* ListQuery() const { return static_cast<TADOQuery*>(DM_Elenco->DS_Elenco->DataSet()); }
    QStringList ShownColumns() const
    {
        QStringList names;
        TDBGridColumns& columns = editor->DBGrid1->Columns();
        for (int i = 0; i < columns.Count(); ++i) {
            if (columns.Items(i)->Visible() && !editor->DBGrid1->isColumnHidden(i))
                names << columns.Items(i)->DisplayName();
        }
        return names;
    }

    // Moves a list to its row with the given key; false when there is none.
    static bool MoveToKey(TDataSet* list, const QString& keyField, int key)
    {
        for (list->First(); !list->Eof(); list->Next()) {
            if (list->FieldByName(keyField)->Value().toInt() == key)
                return true;
        }
        return false;
    }

    // The query plan of a statement, foreign key checks included, one step a line.
    QString Plan(const QString& sql) const
    {
        sqlite3* handle = nullptr;
        QStringList steps;
        if (sqlite3_open_v2(db.FilePath().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
            sqlite3_stmt* stmt = nullptr;
            const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
            if (sqlite3_prepare_v2(handle, text.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
            } else {
                steps << QString::fromUtf8(sqlite3_errmsg(handle));
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(handle);
        return steps.join(u'\n');
    }

    TFrmCambiaElenco* editor = nullptr;
};
