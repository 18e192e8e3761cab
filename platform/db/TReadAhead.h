#pragma once
// The rows of one query read ahead, on a thread of its own and over a read-only connection of
// its own, while the program goes on with other work (the session list of a large log, read
// while the main window is built). A connection given the read-ahead hands its rows to the
// query that opens the same text on the same file, when nothing has been written to the
// file since they were read. In any other case (another text, a file changed meanwhile, a
// reading that failed, a file in write-ahead-log mode, whose header does not tell a change)
// the query reads as if there were no read-ahead.

#include "TField.h"
#include "TRowBuffer.h"

#include <QByteArray>
#include <QString>
#include <thread>
#include <vector>

class TReadAhead {
public:
    // Starts reading sql from the database file. A text with parameters is not read.
    TReadAhead(const QString& file, const QString& sql);
    ~TReadAhead();   // waits for the reading to end
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Waits for the reading to end; the reading connection is closed then, and holds no lock.
    void Wait();

    // Hands the rows over to a reading of sql from file, once: true when they are the ones
    // that reading would give, their column types taken as well. The caller's connection
    // holds a read lock on the file (a statement begun), so that nothing can be written to it
    // while the two are compared. types: those the caller's statement declares.
    bool Take(const QString& file, const QString& sql, std::vector<TFieldType>& types, TRowBuffer& rows);

    bool Taken() const { return taken_; }   // the rows have been handed over

private:
    void Read();

    const QString file_;   // absolute
    const QString sql_;
    bool read_ = false;          // every row read, the header noted
    bool offered_ = false;       // a reading of the same text has asked for them
    bool taken_ = false;
    QByteArray header_;          // the file's first 100 bytes while the rows were read
    std::vector<TFieldType> declared_;
    std::vector<TFieldType> types_;
    TRowBuffer rows_;
    std::jthread reader_;
};
