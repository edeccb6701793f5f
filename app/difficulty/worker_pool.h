// WorkerPool: runs many independent jobs on every core. The game keeps its engine and its single
// instances per process, so each worker is a process of its own (forked once, with the parent's
// levels and settings already in memory) rather than a thread: workers share nothing but the
// job counter and the results, both in shared memory. A job's result goes to the slot of its
// index, so the results are the same whichever worker ran which job.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// The processors this process may run on.
int AvailableCores();

// Runs job(i, slot) for i from 0 to count - 1 on `workers` processes (1: in this process), each
// writing its result of `resultBytes` into `slot`, then copies the results to `out`
// (count * resultBytes). `progress`, when given, is called now and then with the jobs done.
// False, with a message, when a worker fails.
bool RunJobs(size_t count, size_t resultBytes, int workers, const std::function<void(size_t, void*)>& job, void* out,
             std::string& error, const std::function<void(size_t)>& progress = {});

template <class Result, class Job>
bool RunJobs(size_t count, int workers, Job job, std::vector<Result>& results, std::string& error,
             const std::function<void(size_t)>& progress = {}) {
  static_assert(std::is_trivially_copyable_v<Result>, "results travel between processes as bytes");
  results.assign(count, Result{});
  return RunJobs(
      count, sizeof(Result), workers, [&job](size_t i, void* slot) { *static_cast<Result*>(slot) = job(i); },
      results.data(), error, progress);
}
