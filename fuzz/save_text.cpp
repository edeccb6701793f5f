// Fuzz target: the save text reader. Any text is read without a crash, and a document read from
// any text writes a text that reads back to exactly the same text, with no value defaulted and no
// key missing or unknown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "save/save_load_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  SaveLoadData first;
  std::string problem;
  if (!ReadSaveText(text, first, problem)) {
    FUZZ_CHECK(!problem.empty(), "a refused text names its problem");
    return 0;
  }
  const std::string written = SaveText(first);
  SaveLoadData second;
  std::vector<std::string> defaulted, gaps;
  FUZZ_CHECK(ReadSaveText(written, second, problem, &defaulted, &gaps), "a written text reads back");
  FUZZ_CHECK(defaulted.empty(), "a written text has no value the reader must default");
  FUZZ_CHECK(gaps.empty(), "a written text is the whole document: no key missing, none unknown");
  FUZZ_CHECK(SaveText(second) == written, "a written text round-trips exactly");
  return 0;
}
