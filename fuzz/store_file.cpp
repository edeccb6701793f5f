// Fuzz target: the store file opened from arbitrary bytes, with or without a -wal beside it.
// A refused file and the files next to it stay byte for byte as they were; a file that is
// accepted keeps every write that returned true after it is closed and opened again, and so does
// a copy of its main file alone. Looking only (OpenToRead) changes nothing, ever. A damaged store
// that is recovered is kept next to it byte for byte, and holds under "Data" what the search of its
// raw bytes picked.
//
// Input: byte 0 holds flags (bit 0: a -wal follows; bit 1: the path is the game's own, where a
// file that is no store at all is taken for a damaged one; bit 2: the search of the raw bytes
// picks the first text it is given that starts with '{'); with a -wal, bytes 1-2 are the length of the
// main file's bytes (little endian, in units of 16 bytes); the rest is the main file, then the -wal.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
  }
  return files;
}

// A folder of this process in memory-backed storage, emptied for every input.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The read-only look copies a store with a log into the temporary folder: keep that in memory too.
    ::setenv("TMPDIR", base.c_str(), 1);
    fs::path made = base / ("store_file_fuzz." + std::to_string(::getpid()));
    fs::create_directories(made);
    std::atexit([] { fs::remove_all(Folder()); });
    return made;
  }();
  return folder;
}

using Expected = std::map<std::string, std::optional<std::string>>;  // nullopt: deleted

void CheckHolds(const std::string& path, const Expected& expected, const char* what) {
  std::string error;
  auto store = SqliteStore::Open(path, error);
  FUZZ_CHECK(store != nullptr, what);
  for (const auto& [key, value] : expected) {
    const StoredEntry found = store->Read(key);
    if ((value && found.text != *value) || (!value && found.kind != StoredEntry::Kind::Absent)) {
      std::fprintf(stderr, "%s: \"%s\" holds [%s] (kind %d), expected [%s]\n", path.c_str(), key.c_str(),
                   found.text.c_str(), static_cast<int>(found.kind), value ? value->c_str() : "nothing");
    }
    if (value) {
      FUZZ_CHECK(store->GetText(key) == *value, "every write that returned true is kept");
    } else {
      FUZZ_CHECK(!store->HasKey(key), "every delete that returned true is kept");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  static const bool quiet = (Log::Quiet(), true);
  (void)quiet;
  Log::Clear();
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());

  const bool hasWal = bytes[0] & 1;
  size_t mainLength = size - 1;
  size_t start = 1;
  if (hasWal && size >= 3) {
    mainLength = std::min<size_t>(size - 3, static_cast<size_t>(bytes[1] | (bytes[2] << 8)) * 16);
    start = 3;
  }
  const std::string mainBytes(reinterpret_cast<const char*>(bytes + start), mainLength);
  const std::string path = (folder / "store.db").string();
  WriteBytes(path, mainBytes);
  if (hasWal) WriteBytes(path + "-wal", std::string(reinterpret_cast<const char*>(bytes + start + mainLength), size - start - mainLength));
  const auto before = Files(folder);

  // Looking only changes nothing, whatever it finds.
  {
    std::string error;
    auto look = SqliteStore::OpenToRead(path, error);
    if (look) {
      for (const std::string& key : look->Keys()) (void)look->Read(key);
    }
  }
  FUZZ_CHECK(Files(folder) == before, "a look changes no file");

  std::string error;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  auto store = SqliteStore::Open(path, error, &why);
  if (!store) {
    if (error.empty() || error.find('\n') != std::string::npos) std::fprintf(stderr, "refusal: [%s]\n", error.c_str());
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
    FUZZ_CHECK(Files(folder) == before, "a refused file and its side files are unchanged");
    const bool ours = bytes[0] & 2;
    if (why != SqliteStore::Refusal::Damaged && !(ours && why == SqliteStore::Refusal::Foreign)) return 0;
    StoreRecoveryHelp help;
    help.fileIsOurs = ours;
    std::optional<std::string> picked;
    if (bytes[0] & 4) {
      help.choose = [&](const std::string* read, const std::vector<std::string>& candidates, std::string& note) {
        FUZZ_CHECK(!read || std::find(candidates.begin(), candidates.end(), *read) != candidates.end(),
                   "what SQLite read is among the candidates");
        for (const std::string& candidate : candidates) {
          if (!candidate.empty() && candidate.front() == '{' && candidate.size() < 4096) {
            note = "picked";
            picked = candidate;
            return picked;
          }
        }
        return std::optional<std::string>();
      };
    }
    std::string report;
    store = SqliteStore::Recover(path, {"Data", "Data.previous"}, error, report, help);
    if (!store) {
      FUZZ_CHECK(Files(folder) == before, "a failed recovery changes nothing");
      return 0;
    }
    bool keptAside = false;
    for (const auto& [name, content] : Files(folder)) {
      if (name.rfind("store.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) {
        keptAside = content == mainBytes;
      }
    }
    FUZZ_CHECK(keptAside, "a recovered store's damaged file is kept byte for byte");
    if (picked) FUZZ_CHECK(store->GetText("Data") == *picked, "the text the search picked is under Data");
    FUZZ_CHECK(report.find('\n') == std::string::npos, "the report is one line");
  }

  // An accepted store: whatever it holds reads without a crash, and every write that returns true
  // is there after reopening.
  Expected expected;
  const auto keys = store->ListKeys();
  if (keys) {
    for (const std::string& key : *keys) (void)store->Read(key);
  }
  if (store->SetText("Data", "fuzz one")) expected["Data"] = "fuzz one";
  if (store->SetTexts({{"Data", "fuzz two"}, {"Data.previous", "fuzz one"}})) {
    expected["Data"] = "fuzz two";
    expected["Data.previous"] = "fuzz one";
  }
  if (keys && !keys->empty() && keys->front() != "Data" && keys->front() != "Data.previous" &&
      store->DeleteKey(keys->front())) {
    expected[keys->front()] = std::nullopt;
  }
  store.reset();
  CheckHolds(path, expected, "an accepted store opens again");
  const std::string copy = (folder / "copy.db").string();
  fs::copy_file(path, copy);
  CheckHolds(copy, expected, "a copy of the main file alone opens");
  return 0;
}
