// Fuzz target: the run recording reader (--replay FILE). Any text is read without a crash or a
// hang; a refused text names its problem in one line; an accepted recording, written out again,
// reads back to exactly the same lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/run_recording.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string Written(const RunRecording& r) {
  std::string text = HeaderLine(r) + "\n";
  for (const RecordedEvent& e : r.events) text += EventLine(e) + "\n";
  for (const RecordedCheck& c : r.checks) text += CheckLine(c) + "\n";
  return text + EndLine(r.end) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  RunRecording first;
  std::string error;
  if (!ReadRecording(text, "fuzz.rec", first, error)) {
    FUZZ_CHECK(!error.empty(), "a refused recording names its problem");
    FUZZ_CHECK(error.find('\n') == std::string::npos, "the problem is one line");
    return 0;
  }
  const std::string written = Written(first);
  RunRecording second;
  FUZZ_CHECK(ReadRecording(written, "fuzz.rec", second, error), "a written recording reads back");
  FUZZ_CHECK(Written(second) == written, "a written recording round-trips exactly");
  return 0;
}
