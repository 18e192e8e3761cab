#pragma once
// A named pipe that nothing may open. Opening a pipe to read it waits until a
// writer comes, so a program that opened it would wait for ever: a thread here
// opens it to write, without waiting, every 10 ms, which succeeds only while
// something has it open to read. It records that, and the reader, finding the
// pipe at its end at once, goes on instead of waiting.

#include <QString>
#include <atomic>
#include <thread>

class NamedPipeWatch {
public:
    explicit NamedPipeWatch(const QString& path);   // makes the pipe
    ~NamedPipeWatch();
    NamedPipeWatch(const NamedPipeWatch&) = delete;
    NamedPipeWatch& operator=(const NamedPipeWatch&) = delete;

    const QString& Path() const { return path_; }
    // Whether something has opened the pipe to read it.
    bool Opened() const { return opened_.load(); }

private:
    QString path_;
    std::atomic<bool> opened_{false};
    std::atomic<bool> done_{false};
    std::thread watch_;
};
