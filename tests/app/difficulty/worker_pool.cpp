// The worker pool: every job's result lands in its own slot whatever the number of workers, and
// a worker that dies is reported instead of leaving a hole or a hang.
#include "app/difficulty/worker_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Square {
  uint64_t job, value;
  int32_t worker;
};

TEST(WorkerPoolTest, EveryJobLandsInItsSlotOnAnyNumberOfWorkers) {
  for (const int workers : {1, 3, 8}) {
    std::vector<Square> results;
    std::string error;
    ASSERT_TRUE(RunJobs<Square>(
        50, workers, [](size_t i) { return Square{i, i * i, static_cast<int32_t>(getpid())}; }, results, error))
        << error;
    ASSERT_EQ(results.size(), 50u);
    for (size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].job, i);
      EXPECT_EQ(results[i].value, i * i);
    }
    if (workers == 1) {
      EXPECT_EQ(results.front().worker, getpid());
    } else {
      EXPECT_NE(results.front().worker, getpid());
    }
  }
}

TEST(WorkerPoolTest, AWorkerThatDiesIsReported) {
  std::vector<Square> results;
  std::string error;
  EXPECT_FALSE(RunJobs<Square>(
      20, 4,
      [](size_t i) {
        if (i == 13) _exit(7);
        return Square{i, i, 0};
      },
      results, error));
  EXPECT_EQ(error, "a worker ended with exit code 7");
}

TEST(WorkerPoolTest, ProgressIsReportedUpToTheLastJob) {
  std::vector<Square> results;
  std::string error;
  size_t last = 0;
  ASSERT_TRUE(RunJobs<Square>(
      30, 2, [](size_t i) { return Square{i, i, 0}; }, results, error, [&](size_t done) { last = done; }));
  EXPECT_EQ(last, 30u);
}

TEST(WorkerPoolTest, TheCoresAreCounted) { EXPECT_GE(AvailableCores(), 1); }

}  // namespace
