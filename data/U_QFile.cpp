#include "U_QFile.h"

#include "platform/app/Dialogs.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/ini/TIniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString& ProgramDirForTests()
{
    static QString dir;
    return dir;
}

QString ExecutablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}   // namespace

QString GetProgramDir()
{
    const QString& testDir = ProgramDirForTests();
    if (!testDir.isEmpty())
        return testDir.endsWith(u'/') ? testDir : testDir + u'/';
    const QString path = ExecutablePath();
    return path.left(path.lastIndexOf(u'/') + 1);
}

void SetProgramDirForTests(const QString& dir)
{
    ProgramDirForTests() = dir;
}

namespace {

// The bytes of qry.ini in the program's folder; none when it cannot be read.
QByteArray ReadQueryFile()
{
    QFile file(GetProgramDir() + QStringLiteral("qry.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The SQL text of a key in the bytes of qry.ini; "0", after the error message, when the
// key or the file is missing.
QString QueryFrom(const QByteArray& ini, const QString& section, const QString& key)
{
    const QString text = TIniFile::ReadStringFrom(ini, section, key, QStringLiteral("0"));
    if (text == QStringLiteral("0")) {
        MessageDlg(QStringLiteral("ERRORE: impossibile trovare la stringa di query.\r\n"
                                  "Controllare la presenza di un file denominato 'qry.ini' nella \r\n"
                                  "directory del programma"),
                   TMsgDlgType::mtError, mbOK);
    }
    return text;
}

}   // namespace

QString ReadQuery(const QString& section, const QString& key)
{
    return QueryFrom(ReadQueryFile(), section, key);
}

QString StoredQuery(const QString& section, const QString& key)
{
    return TIniFile::ReadStringFrom(ReadQueryFile(), section, key, QString());
}

void LoadQueries(const ParArr& values, QObject* owner)
{
    // The file is read once for all the queries of the module.
    const QByteArray ini = ReadQueryFile();
    const QObjectList components = owner->children();
    for (QObject* component : components) {
        if (qstrcmp(component->metaObject()->className(), "TADOQuery") != 0)
            continue;
        auto* query = static_cast<TADOQuery*>(component);
        // The controls see the query once, reloaded, not closed and opened in between.
        query->DisableControls();
        try {
            query->Close();
            query->SetSQL(QueryFrom(ini, owner->objectName(), query->objectName()));
            // Not guarded: more values than parameters ends the loading here.
            for (std::size_t j = 0; j < values.size(); ++j)
                query->Parameters().Items(static_cast<int>(j)).Value = values[j];
            try {
                query->Open();
            } catch (const std::exception&) {
                // A query that cannot be opened stays closed, without a message.
            }
        } catch (...) {
            query->EnableControls();
            throw;
        }
        query->EnableControls();
    }
}

void ReopenQuery(const ParArr& values, const QString& /*name*/, TADOQuery* query)
{
    // The controls see the query once, reopened, not closed and opened in between.
    query->DisableControls();
    try {
        query->Close();
        for (std::size_t j = 0; j < values.size(); ++j)
            query->Parameters().Items(static_cast<int>(j)).Value = values[j];
        query->Open();
    } catch (...) {
        query->EnableControls();
        throw;
    }
    query->EnableControls();
}
