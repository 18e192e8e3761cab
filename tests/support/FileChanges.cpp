/*
 * Runs helper programs as child processes and sets or clears a file's immutable flag through
 * chattr.
 */
#include "FileChanges.h"

#include <QProcess>

bool RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A run counts only if it ends within ten seconds, normally, with exit code 0; a crash,
    // timeout or failed start gives false.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

WriteProtection::WriteProtection(const QString& path) : path_(path)
{
    active_ = RunProgram(QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
}

WriteProtection::~WriteProtection()
{
    Remove();
}

void WriteProtection::Remove()
{
    if (active_)
        RunProgram(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    // Cleared either way, so the destructor after an explicit Remove() runs chattr -i no second
    // time.
    active_ = false;
}
