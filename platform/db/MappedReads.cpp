#include "MappedReads.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

namespace mappedreads {
namespace {

// The signal handler's own state: set before the handler is, read-only afterwards, apart
// from the count.
std::atomic<std::uint64_t> failures{0};
std::atomic<std::uint64_t> reported{0};
std::uintptr_t pageSize = 4096;
struct sigaction previous {};

void OnBusError(int signal, siginfo_t* info, void* context)
{
    // BUS_ADRERR: the address is mapped but its page cannot be read. A page of zeros takes
    // its place (mmap is a plain system call, safe here) and the reading instruction runs
    // again on it.
    if (info && info->si_code == BUS_ADRERR && info->si_addr) {
        const std::uintptr_t page = reinterpret_cast<std::uintptr_t>(info->si_addr) & ~(pageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), pageSize, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            failures.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
    // Any other bus error is what it would be without this handler.
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) {
            previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);   // the instruction runs again and ends the program
}

// Sets the handler, once for the process (any thread). False where it cannot be set.
bool Install()
{
    static bool installed = false;
    static std::once_flag once;
    std::call_once(once, [] {
        const long size = sysconf(_SC_PAGESIZE);
        if (size > 0)
            pageSize = std::uintptr_t(size);
        struct sigaction action {};
        action.sa_sigaction = &OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        installed = sigaction(SIGBUS, &action, &previous) == 0;
    });
    return installed;
}

}  // namespace

int MapFile(sqlite3* db)
{
    return Install() ? sqlite3_exec(db, "PRAGMA mmap_size = 1073741824;", nullptr, nullptr, nullptr) : SQLITE_OK;
}

std::uint64_t Failures()
{
    return failures.load(std::memory_order_relaxed);
}

bool TakeNewFailures()
{
    const std::uint64_t now = failures.load(std::memory_order_relaxed);
    return reported.exchange(now) != now;
}

}  // namespace mappedreads
