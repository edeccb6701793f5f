// Fuzz target: the level file reader. Any text is read without a crash or a hang; a refused text
// gets one message that names the file; an accepted level keeps the rules it was checked against.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/course_path.h"
#include "content/level_reader.h"
#include "content/level_rules.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  const auto level = ReadLevel(text, "fuzz.json", error);
  if (!level) {
    FUZZ_CHECK(error.rfind("fuzz.json: ", 0) == 0, "a refused text is named in its message");
    FUZZ_CHECK(error.find('\n') == std::string::npos, "the message is one line");
    return 0;
  }
  const CoursePath path(*level);
  FUZZ_CHECK(path.length() >= kMinRoadLength && path.length() <= kMaxRoadLength, "the road has a sensible length");
  for (const LevelObject& o : level->objects) {
    const CoursePoint p = path.At(o.distance, o.offset);
    FUZZ_CHECK(std::isfinite(p.position.x) && std::isfinite(p.position.z), "every object has a place");
    FUZZ_CHECK(std::fabs(o.offset) <= level->HalfWidth(), "every object is on the road");
  }
  return 0;
}
