// The worker pool: forked workers, a shared job counter, results in shared memory.
#include "app/difficulty/worker_pool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Runs independent jobs on forked processes and gathers their results in one anonymous shared
// mapping. These two counters sit at its start, followed by one result slot per job and then one
// finished byte per job. RunJobs maps the memory before it forks, so parent and workers see the
// same pages. Each worker takes indexes from the counter until they run out, while the parent
// waits for the workers, checks the finished bytes and copies the slots out.
struct Shared {
  std::atomic<size_t> next{0};  // the next job to take
  std::atomic<size_t> done{0};  // jobs finished
};
static_assert(std::atomic<size_t>::is_always_lock_free, "the counters are shared between processes");

void Work(Shared& shared, size_t count, size_t resultBytes, unsigned char* slots, unsigned char* finished,
          const std::function<void(size_t, void*)>& job) {
  // fetch_add returns the value before the addition, so no two workers get the same index. A
  // worker stops at the first index that is not below count.
  for (size_t i; (i = shared.next.fetch_add(1)) < count;) {
    job(i, slots + i * resultBytes);
    // Set only after the job has returned: a worker that dies in the middle of a job leaves the
    // byte 0.
    finished[i] = 1;
    shared.done.fetch_add(1);
  }
}

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

bool RunJobs(size_t count, size_t resultBytes, int workers, const std::function<void(size_t, void*)>& job, void* out,
             std::string& error, const std::function<void(size_t)>& progress) {
  if (count == 0) return true;
  if (workers < 1) workers = 1;
  if (static_cast<size_t>(workers) > count) workers = static_cast<int>(count);
  const size_t bytes = sizeof(Shared) + count * resultBytes + count;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    error = std::string("cannot share memory with the workers: ") + std::strerror(errno);
    return false;
  }
  Shared* shared = new (memory) Shared;
  unsigned char* slots = static_cast<unsigned char*>(memory) + sizeof(Shared);
  unsigned char* finished = slots + count * resultBytes;
  std::memset(finished, 0, count);

  if (workers == 1) {
    Work(*shared, count, resultBytes, slots, finished, job);
  } else {
    std::fflush(nullptr);  // nothing buffered is written twice by the copies
    const pid_t parent = getpid();
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
      const pid_t pid = fork();
      if (pid == 0) {
        // A worker whose parent is gone (killed) stops too, instead of playing on for nobody.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died between fork and prctl, when no death signal would come any
        // more; a changed parent id shows it.
        if (getppid() != parent) _exit(1);
        Work(*shared, count, resultBytes, slots, finished, job);
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors copied from the parent, hence the
        // flush by hand before it.
        _exit(0);
      }
      if (pid < 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        break;  // the workers already running still finish every job
      }
      children.push_back(pid);
    }
    if (children.empty()) {
      munmap(memory, bytes);
      return false;
    }
    // A failed fork is forgiven once at least one worker runs, since the shared counter hands it
    // the remaining jobs.
    error.clear();
    size_t running = children.size();
    while (running > 0) {
      int status = 0;
      // With WNOHANG the call returns 0 while the workers still run, which leaves room to report
      // progress every 200 ms; without a callback it simply blocks.
      const pid_t pid = progress ? waitpid(-1, &status, WNOHANG) : waitpid(-1, &status, 0);
      if (pid == 0) {
        progress(shared->done.load());
        usleep(200 * 1000);
        continue;
      }
      if (pid < 0) {
        if (errno == EINTR) continue;
        break;
      }
      --running;
      if (WIFSIGNALED(status)) {
        error = "a worker stopped on signal " + std::to_string(WTERMSIG(status));
      } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        error = "a worker ended with exit code " + std::to_string(WEXITSTATUS(status));
      }
    }
  }
  for (size_t i = 0; i < count && error.empty(); ++i) {
    if (!finished[i]) error = "job " + std::to_string(i) + " was not finished by any worker";
  }
  // The caller's buffer is written only when every job has finished, never with partial results.
  if (error.empty()) std::memcpy(out, slots, count * resultBytes);
  if (progress && error.empty()) progress(count);
  shared->~Shared();
  munmap(memory, bytes);
  return error.empty();
}
