// Worker processes for a batch whose items are independent (the texts of a batch): the
// items are shared out among child processes forked from the caller, each of which does
// its share as the one process would and sends back a report; the caller gathers the
// reports in worker order and tells the user in the items' order. A child has its own
// copy of everything the caller holds (settings, options, lists read so far), so the
// work needs no locks; what a child saves it puts in place itself.
//
// Signals: Ctrl-C reaches the children with the caller (one process group); a SIGTERM
// that reaches the caller only is passed on to the children while it waits.
// Reasoning and figures: docs/speed.md.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Worker_processes {

constexpr int32_t kMaxWorkers = 16;
// A worker is worth its start-up only with at least this many items.
constexpr int64_t kMinItemsPerWorker = 8;

// How many workers for `items`: `wanted` when above 0 (1 = no workers, the caller does
// the work itself), else one per core; never more than kMaxWorkers nor one per
// kMinItemsPerWorker items, never fewer than 1.
int32_t WorkersFor(int64_t items, int32_t wanted);

// Whether item belongs to worker w of `workers` (every workers-th item, so that a batch
// sorted by size still shares out evenly).
inline bool IsWorkersItem(int64_t item, int32_t w, int32_t workers) {
    return workers <= 1 || item % workers == w;
}

struct TWorkerOutcome {
    bool ok = false;     // the worker ended normally and its whole report arrived
    std::string report;  // what its work returned
    std::string why;     // why not ok: the exception's text, a signal, a cut report
};

// Forks `workers` children at once, runs work(w) in child w and waits for all of them.
// REQUIRES: no thread but the caller's runs (fork copies only the calling thread), and
// no open file the work reads through a shared offset.
std::vector<TWorkerOutcome> Run(int32_t workers, const std::function<std::string(int32_t)>& work);

// Reports as plain little-endian fields, read back in the order written.
class TReportWriter {
public:
    void Int(int64_t v);
    void Real(double v);
    void Text(const std::string& s);
    const std::string& Bytes() const { return fBytes; }

private:
    std::string fBytes;
};

struct EReportCut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TReportReader {
public:
    explicit TReportReader(const std::string& bytes) : fBytes(bytes) {}
    // THROWS: EReportCut when the report ends before the field.
    int64_t Int();
    double Real();
    std::string Text();
    bool AtEnd() const { return fAt == fBytes.size(); }

private:
    const std::string& fBytes;
    size_t fAt = 0;
};

}  // namespace Worker_processes
