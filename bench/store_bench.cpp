// Benchmark of the SQLite key-value store: durable writes, each its own committed and synced
// transaction followed by the checkpoint that copies it into the main file (median, 99th and
// 99.9th percentile and slowest of 10,000): 4 KB texts, and the save's own write of "Data" with
// "Data.previous"; and reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "save/save_load_system.h"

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
  state.counters["p999_us"] = micros[std::min(n - 1, n * 999 / 1000)];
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
BENCHMARK(BM_SqliteStoreDurableWrite4KB)->Arg(0)->Arg(1)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A save document of a player well into the game: a dozen shop items, tutorials passed.
std::string SaveDocument(int coins) {
  std::string items;
  for (int i = 0; i < 12; ++i) {
    if (i) items += ",";
    items += R"({"IsUnlocked":{"Value":)" + std::string(i % 3 ? "false" : "true") + R"(},"IdRef":{"Value":)" +
             std::to_string(20 + i) + R"(},"SkinId":{"Value":)" + std::to_string(i + 1) + "}}";
  }
  return R"({"Game":{"Level":{"Value":57},"Coins":{"Value":)" + std::to_string(coins) +
         R"(},"CurSkinId":{"Value":3},"ShowRandomSkin":{"Value":-1},"SkinCost":{"Value":1000},)"
         R"("TutorialShown":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},)"
         R"("VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[0,1,2]}},"ShopData":{"Items":[)" +
         items + "]}}";
}

// The save's write: "Data" and the previous text in one transaction, then the checkpoint.
void BM_SaveWriteWithCheckpoint(benchmark::State& state) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) {
    state.SkipWithError(temp.error().c_str());
    return;
  }
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int coins = 0;
  std::string previous = SaveDocument(coins);
  for (auto _ : state) {
    std::string text = SaveDocument(++coins);
    const std::vector<std::pair<std::string, std::string>> entries = {{std::string(SaveLoadSystem::DataKey), text}, {std::string(SaveLoadSystem::PreviousKey), previous}};
    auto start = std::chrono::steady_clock::now();
    bool written = store->SetTexts(entries);
    auto end = std::chrono::steady_clock::now();
    if (!written) {
      state.SkipWithError("a write failed; see the log");
      break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    previous = std::move(text);
  }
  state.counters["document_bytes"] = static_cast<double>(previous.size());
  ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_SaveWriteWithCheckpoint)->Iterations(10000)->Unit(benchmark::kMicrosecond);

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
