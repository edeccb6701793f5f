// Benchmark of the SQLite key-value store: durable 4 KB text writes (median, 99th percentile and
// slowest of 1,000, each one its own committed and synced transaction) and reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "store_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    std::string error;
    store_ = SqliteStore::Open((dir_ / "store.db").string(), error);
    error_ = error;
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  SqliteStore* get() const { return store_.get(); }
  const std::string& error() const { return error_; }

 private:
  fs::path dir_;
  std::unique_ptr<SqliteStore> store_;
  std::string error_ = "no temporary folder";
};

// A 4 KB JSON-like text that differs from one write to the next.
std::string Document(int serial) {
  std::string text = "{\"serial\":" + std::to_string(serial) + ",\"data\":\"";
  text.resize(4096 - 2, static_cast<char>('a' + serial % 26));
  return text + "\"}";
}

void ReportLatencies(benchmark::State& state, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  size_t n = micros.size();
  state.counters["median_us"] = n % 2 ? micros[n / 2] : (micros[n / 2 - 1] + micros[n / 2]) / 2;
  state.counters["p99_us"] = micros[std::min(n - 1, n * 99 / 100)];
  state.counters["max_us"] = micros.back();
}

// Arg 0 overwrites one key (the save document); arg 1 writes a new key each time.
void BM_SqliteStoreDurableWrite4KB(benchmark::State& state) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) {
    state.SkipWithError(temp.error().c_str());
    return;
  }
  const bool newKeys = state.range(0) != 0;
  std::vector<std::string> documents;
  for (int i = 0; i < 26; ++i) documents.push_back(Document(i));
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int serial = 0;
  for (auto _ : state) {
    std::string key = newKeys ? "save." + std::to_string(serial) : std::string("save");
    const std::string& text = documents[static_cast<size_t>(serial % 26)];
    auto start = std::chrono::steady_clock::now();
    bool written = store->SetText(key, text);
    auto end = std::chrono::steady_clock::now();
    if (!written) {
      state.SkipWithError("a write failed; see the log");
      break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++serial;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
  ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_SqliteStoreDurableWrite4KB)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_SqliteStoreRead4KB(benchmark::State& state) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) {
    state.SkipWithError(temp.error().c_str());
    return;
  }
  if (!store->SetText("save", Document(0))) {
    state.SkipWithError("the write failed; see the log");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(store->GetText("save"));
}
BENCHMARK(BM_SqliteStoreRead4KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
