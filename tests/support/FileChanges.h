#pragma once
// What another program does to the database file while the program has it open, each
// step run as a program of its own (cp, mv, chattr), so that no descriptor of the test's
// process opens the file and drops the program's locks when it closes.

#include <QString>
#include <QStringList>

// Runs a program with its arguments; true when it ran and ended with 0.
bool RunProgram(const QString& program, const QStringList& arguments);

// A file or folder made immutable (chattr +i) while the object lives: the one protection
// that also stops root, under whom the tests may run (chmod does not). Active() is false
// where the file system or the user's rights do not allow it.
class WriteProtection {
public:
    explicit WriteProtection(const QString& path);
    ~WriteProtection();
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool Active() const { return active_; }
    void Remove();

private:
    QString path_;
    bool active_ = false;
};
