/*
 * Tests splitting work over child processes and carrying their reports back to the caller.
 * WorkersFor picks a number of workers, IsWorkersItem shares the items out, and Run calls a
 * function once per worker and returns the outcomes by worker number. A report is a string of
 * bytes: TReportWriter builds it in the child, and TReportReader must take the values out in the
 * same order and of the same kinds.
 */
#include "platform/runtime/worker_processes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

using namespace Worker_processes;

// The result is at least 1, even for no items, and at most kMaxWorkers. A small job gets fewer
// workers than wanted: 16 items with 4 wanted give 2, while 500 items give all 4.
TEST(WorkerProcessesTest, HowManyWorkers) {
    struct Case {
        int64_t items;
        int32_t wanted;
        int32_t expected;
    } cases[] = {
        {0, 4, 1},  {7, 4, 1}, {16, 4, 2}, {500, 4, 4}, {500, 1, 1}, {500, 99, kMaxWorkers},
        {24, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkersFor(c.items, c.wanted), c.expected) << c.items << " " << c.wanted;
    // With 0 wanted the number is left to WorkersFor, so the test holds it to its bounds only.
    EXPECT_GE(WorkersFor(1000, 0), 1);
    EXPECT_LE(WorkersFor(1000, 0), kMaxWorkers);
}

TEST(WorkerProcessesTest, EveryItemHasOneWorker) {
    for (int32_t workers : {1, 3, 7})
        for (int64_t item = 0; item < 50; ++item) {
            int owners = 0;
            // Adds 1 for each worker that claims the item. A sum of 0 would mean lost work, and 2
            // or more the same work done twice.
            for (int32_t w = 0; w < workers; ++w) owners += IsWorkersItem(item, w, workers);
            EXPECT_EQ(owners, 1) << item << " of " << workers;
        }
}

TEST(WorkerProcessesTest, ReportsComeBackInWorkerOrderFromTheirOwnProcesses) {
    const pid_t parent = ::getpid();
    int changedHere = 0;
    const std::vector<TWorkerOutcome> outcomes = Worker_processes::Run(4, [&](int32_t w) {
        changedHere = w + 1;  // the child's copy: the caller's stays as it was
        TReportWriter wr;
        wr.Int(w);
        // The parent's id was taken before Run, so this writes 1 only when the function runs in
        // another process.
        wr.Int(::getpid() != parent);
        wr.Real(w / 4.0);
        wr.Text(std::string(100000 * static_cast<size_t>(w), 'x'));  // more than a pipe holds
        return wr.Bytes();
    });
    EXPECT_EQ(changedHere, 0);
    ASSERT_EQ(outcomes.size(), 4u);
    for (int32_t w = 0; w < 4; ++w) {
        const TWorkerOutcome& o = outcomes[static_cast<size_t>(w)];
        ASSERT_TRUE(o.ok) << o.why;
        TReportReader rd(o.report);
        EXPECT_EQ(rd.Int(), w);
        EXPECT_EQ(rd.Int(), 1);
        EXPECT_EQ(rd.Real(), w / 4.0);
        EXPECT_EQ(rd.Text().size(), 100000u * static_cast<size_t>(w));
        EXPECT_TRUE(rd.AtEnd());
    }
}

TEST(WorkerProcessesTest, AFailingWorkerSaysWhyAndTheOthersStillReport) {
    const std::vector<TWorkerOutcome> outcomes =
        Worker_processes::Run(3, [](int32_t w) -> std::string {
            if (w == 1) throw std::runtime_error("text 7 could not be read");
            // Ends the process at once, with no exception to pass on, so the outcome can carry
            // only the general reason checked below.
            if (w == 2) ::_exit(3);  // dies without a report
            return "fine";
        });
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].report, "fine");
    EXPECT_FALSE(outcomes[1].ok);
    EXPECT_EQ(outcomes[1].why, "text 7 could not be read");
    EXPECT_FALSE(outcomes[2].ok);
    EXPECT_EQ(outcomes[2].why, "a worker process could not send its report");
}

TEST(WorkerProcessesTest, ACutReportIsRefused) {
    TReportWriter wr;
    wr.Text("abcdef");
    // Tries every length from 0 to one byte short of the whole report. The reader must throw on
    // each rather than return a shorter text.
    for (size_t keep = 0; keep < wr.Bytes().size(); ++keep) {
        const std::string cut = wr.Bytes().substr(0, keep);
        TReportReader rd(cut);
        EXPECT_THROW(rd.Text(), EReportCut) << keep;
    }
}

}  // namespace
