/*
 * Shares a batch among forked processes and gathers what each sends back through its own pipe. Run
 * makes a pipe and a fork per worker; the child writes one kind byte and then its report or error
 * text, while the parent reads the pipes to their ends and only then collects exit statuses. An
 * outcome is ok only when the exit status and the bytes received agree. The writer and reader at
 * the end turn a report's fields into bytes and back.
 */
#include "platform/runtime/worker_processes.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/runtime/interrupts.h"

namespace Worker_processes {
namespace {

// The first byte tells what follows it, so an empty report still arrives as one byte, and no bytes
// at all means that nothing was sent.
constexpr char kDone = 'D';
constexpr char kFailed = 'F';

// A pipe may take only part of a long report per call, so the loop goes on from where the last
// write stopped.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// In the child: the work's report, or the reason it failed, then the end of the process
// without the caller's exit handlers (they belong to the caller).
[[noreturn]] void runChild(int fd, int32_t w, const std::function<std::string(int32_t)>& work) {
    char kind = kDone;
    std::string bytes;
    try {
        bytes = work(w);
    } catch (const std::exception& e) {
        kind = kFailed;
        bytes = e.what();
    } catch (...) {
        kind = kFailed;
        bytes = "an unknown exception";
    }
    // _exit does not flush stdio, so anything the work printed would be lost without this.
    std::fflush(nullptr);
    const bool sent = writeAll(fd, &kind, 1) && writeAll(fd, bytes.data(), bytes.size());
    ::close(fd);
    ::_exit(sent ? 0 : 1);
}

struct TChild {
    pid_t pid = -1;
    int fd = -1;
    std::string got;
};

// Reads every child's pipe to its end; passes a stop signal on to the children.
void gather(std::vector<TChild>& children) {
    bool passedOn = false;
    for (;;) {
        // polls and open are rebuilt together each round, so index i names the same child in both.
        std::vector<pollfd> polls;
        std::vector<TChild*> open;
        for (TChild& c : children) {
            if (c.fd < 0) continue;
            polls.push_back({c.fd, POLLIN, 0});
            open.push_back(&c);
        }
        if (polls.empty()) return;
        // The 200 ms limit lets the loop notice a stop signal even while no child writes.
        const int n = ::poll(polls.data(), polls.size(), 200);
        if (const int sig = Interrupts::InterruptSignal(); sig != 0 && !passedOn) {
            passedOn = true;
            for (const TChild& c : children) ::kill(c.pid, sig);
        }
        if (n <= 0) continue;  // EINTR or the time-out: look again
        for (size_t i = 0; i < polls.size(); ++i) {
            // Any event leads to a read, not just POLLIN: a closed pipe may raise only POLLHUP,
            // and the read that returns 0 is what ends this child's turn.
            if (polls[i].revents == 0) continue;
            char buf[65536];
            const ssize_t r = ::read(open[i]->fd, buf, sizeof buf);
            if (r < 0 && errno == EINTR) continue;
            if (r > 0) {
                open[i]->got.append(buf, static_cast<size_t>(r));
            } else {
                ::close(open[i]->fd);
                open[i]->fd = -1;
            }
        }
    }
}

TWorkerOutcome outcomeOf(const TChild& c, int status) {
    TWorkerOutcome o;
    if (WIFSIGNALED(status)) {
        o.why = "a worker process was ended by signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || c.got.empty()) {
        // The test for an empty got also guards the look at got[0] below.
        o.why = "a worker process could not send its report";
    } else if (c.got[0] == kFailed) {
        o.why = c.got.substr(1);
    } else {
        o.ok = true;
        o.report = c.got.substr(1);
    }
    return o;
}

}  // namespace

int32_t WorkersFor(int64_t items, int32_t wanted) {
    int64_t n = wanted;
    if (n <= 0) n = std::max<long>(1, ::sysconf(_SC_NPROCESSORS_ONLN));
    // With 8 cores and wanted 0, 100 items give min(8, 16, 12) = 8 workers and 20 items give 2; 5
    // items give 0, which is raised to 1.
    n = std::min<int64_t>({n, kMaxWorkers, items / kMinItemsPerWorker});
    return static_cast<int32_t>(std::max<int64_t>(1, n));
}

std::vector<TWorkerOutcome> Run(int32_t workers, const std::function<std::string(int32_t)>& work) {
    std::fflush(nullptr);  // what the caller buffered is written once, not once a child
    std::vector<TChild> children(static_cast<size_t>(std::max(workers, 0)));
    std::vector<TWorkerOutcome> outcomes(children.size());
    for (size_t w = 0; w < children.size(); ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            outcomes[w].why = std::string("cannot start a worker process: ") + std::strerror(errno);
            continue;
        }
        // After the fork the parent closes its copy of the write end; while it stayed open, the
        // read would never see the pipe's end.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (size_t k = 0; k < w; ++k)
                if (children[k].fd >= 0) ::close(children[k].fd);
            runChild(fds[1], static_cast<int32_t>(w), work);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            outcomes[w].why = std::string("cannot start a worker process: ") + std::strerror(errno);
            continue;
        }
        children[w].pid = pid;
        children[w].fd = fds[0];
    }
    // Reading comes before waitpid: a child whose report overfills the pipe blocks until someone
    // reads, so waiting first would hang both.
    gather(children);
    for (size_t w = 0; w < children.size(); ++w) {
        // A worker that never started keeps the reason set above.
        if (children[w].pid < 0) continue;
        int status = 0;
        while (::waitpid(children[w].pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcomes[w] = outcomeOf(children[w], status);
    }
    return outcomes;
}

void TReportWriter::Int(int64_t v) {
    // Low byte first: 258 becomes 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i)
        fBytes.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
}

void TReportWriter::Real(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Int(static_cast<int64_t>(bits));
}

void TReportWriter::Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    fBytes += s;
}

int64_t TReportReader::Int() {
    if (fBytes.size() - fAt < 8) throw EReportCut("a worker's report is cut short");
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(fBytes[fAt + i])) << (8 * i);
    fAt += 8;
    return static_cast<int64_t>(v);
}

double TReportReader::Real() {
    const uint64_t bits = static_cast<uint64_t>(Int());
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string TReportReader::Text() {
    const int64_t n = Int();
    // Comparing n with the bytes left, not fAt + n with the size, cannot overflow.
    if (n < 0 || static_cast<uint64_t>(n) > fBytes.size() - fAt)
        throw EReportCut("a worker's report is cut short");
    std::string s = fBytes.substr(fAt, static_cast<size_t>(n));
    fAt += static_cast<size_t>(n);
    return s;
}

}  // namespace Worker_processes
