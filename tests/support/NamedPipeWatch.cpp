/*
 * Makes an owner-only FIFO, then a thread opens and at once closes its write end every 10 ms,
 * latching opened_ once a reader holds it. The destructor stops and joins that thread before
 * unlinking the pipe.
 */
#include "NamedPipeWatch.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

NamedPipeWatch::NamedPipeWatch(const QString& path) : path_(path)
{
    const QByteArray name = QFile::encodeName(path);
    if (mkfifo(name.constData(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    watch_ = std::thread([this, name] {
        while (!done_.load()) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_.store(true);
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

NamedPipeWatch::~NamedPipeWatch()
{
    done_.store(true);
    watch_.join();
    ::unlink(QFile::encodeName(path_).constData());
}
