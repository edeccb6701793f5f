// Fuzz target: the analytics report's reader and its two printouts. Any bytes are read without a
// crash; every line is counted; the table holds no control character but its line breaks and is
// valid UTF-8; the JSON is pure ASCII and reads back with the same counts. The first byte sets how
// many of the next bytes form the file's path (which need not be UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/events_report.h"
#include "fuzz/fuzz_check.h"
#include "platform/log/printable_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  const size_t pathLength = std::min<size_t>(bytes[0] % 32, size - 1);
  const std::string path(reinterpret_cast<const char*>(bytes + 1), pathLength);
  const std::string_view text(reinterpret_cast<const char*>(bytes + 1 + pathLength), size - 1 - pathLength);

  const EventsReport report = ReadEventsReport(text);
  size_t lines = 0;
  for (size_t at = 0; at < text.size(); ++lines) {
    const size_t end = text.find('\n', at);
    at = end == std::string_view::npos ? text.size() : end + 1;
  }
  FUZZ_CHECK(report.lines == lines, "every line is counted");
  FUZZ_CHECK(report.unreadable.size() <= report.lines, "an unreadable line is one of the lines");

  const std::string table = FormatReportTable(report, path);
  for (unsigned char c : table) FUZZ_CHECK(c >= 0x20 ? c != 0x7f : c == '\n', "the table holds no control character");
  FUZZ_CHECK(IsValidUtf8(table), "the table is UTF-8");
  for (size_t at = table.find('\xc2'); at != std::string::npos; at = table.find('\xc2', at + 1)) {
    const auto next = static_cast<unsigned char>(table[at + 1]);
    FUZZ_CHECK(next < 0x80 || next > 0x9f, "the table holds no 8-bit control");
  }

  const std::string json = FormatReportJson(report, path);
  for (unsigned char c : json) FUZZ_CHECK(c < 0x80, "the JSON is ASCII");
  const nlohmann::json back = nlohmann::json::parse(json, nullptr, false);
  FUZZ_CHECK(!back.is_discarded(), "the JSON reads back");
  FUZZ_CHECK(back["lines"] == report.lines, "the JSON counts the lines");
  FUZZ_CHECK(back["levels"].size() == report.levels.size(), "the JSON has every level");
  FUZZ_CHECK(back["unreadable"]["count"] == report.unreadable.size(), "the JSON counts the unreadable lines");
  return 0;
}
