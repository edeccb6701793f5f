// The simulated ad network's values: names, ranges and the command-line form.
#include "platform/ads/ad_simulation.h"

#include <cmath>

#include "platform/core/number_text.h"
#include "platform/log/log.h"

namespace {

// Sets the fields of an AdSimulation by name, from single values or from text such as
// "fill=0.5,seed=7". One table ties each name to its kind and field, and the kind decides the
// accepted range. ParseAdSimulation splits and trims the text, then hands each pair to
// SetAdSimulationValue, so both ways in obey the same limits. A failure returns false with a
// one-line reason in `error`.
enum class Kind { Chance, Seconds, Seed };

struct Entry {
  const char* name;
  Kind kind;
  double AdSimulation::*field;  // null for the seed
};

constexpr double kMaxSeconds = 3600;
constexpr double kMaxSeed = 9007199254740992.0;  // 2^53: every whole number below it is exact

constexpr Entry kEntries[] = {
    {"initDelay", Kind::Seconds, &AdSimulation::initDelay},
    {"latency", Kind::Seconds, &AdSimulation::latency},
    {"fill", Kind::Chance, &AdSimulation::fill},
    {"loadFailure", Kind::Chance, &AdSimulation::loadFailure},
    {"displayFailure", Kind::Chance, &AdSimulation::displayFailure},
    {"seed", Kind::Seed, nullptr},
    {"rewardedSeconds", Kind::Seconds, &AdSimulation::rewardedSeconds},
    {"interstitialSeconds", Kind::Seconds, &AdSimulation::interstitialSeconds},
    {"closeAfter", Kind::Seconds, &AdSimulation::closeAfter},
};

std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

const char* AdSimulationNames() {
  // The static string is built once and lives on, which keeps the returned pointer valid after the
  // call.
  static const std::string names = [] {
    std::string out;
    for (const Entry& e : kEntries) out.append(out.empty() ? "" : ", ").append(e.name);
    return out;
  }();
  return names.c_str();
}

bool SetAdSimulationValue(std::string_view name, double value, AdSimulation& into, std::string& error) {
  for (const Entry& e : kEntries) {
    if (name != e.name) continue;
    switch (e.kind) {
      case Kind::Chance:
        // Written as a negated range so that NaN is refused too: it fails both comparisons,
        // whereas `value < 0 || value > 1` would let it through.
        if (!(value >= 0 && value <= 1)) {
          error = std::string(1, '"').append(Log::OneLine(name)).append("\" expects a chance from 0 to 1");
          return false;
        }
        into.*e.field = value;
        return true;
      case Kind::Seconds:
        if (!(value >= 0 && value <= kMaxSeconds)) {
          error = std::string(1, '"').append(Log::OneLine(name)).append("\" expects seconds from 0 to 3600");
          return false;
        }
        into.*e.field = value;
        return true;
      case Kind::Seed:
        // The range test refuses NaN and infinity, and the floor test refuses fractions such as
        // 2.5, so the cast to an integer below is exact.
        if (!(value >= 0 && value < kMaxSeed) || std::floor(value) != value) {
          error = "\"seed\" expects a whole number from 0 to 9007199254740991";
          return false;
        }
        into.seed = static_cast<uint64_t>(value);
        return true;
    }
  }
  error = "unknown ad network value \"" + Log::OneLine(name) + "\" (known: " + AdSimulationNames() + ")";
  return false;
}

bool ParseAdSimulation(std::string_view text, AdSimulation& into, std::string& error) {
  size_t start = 0;
  // `<=` allows one more pass at the very end of the text, where an empty entry is accepted: ""
  // and "fill=1," both succeed. An empty entry before a comma, as in "fill=1,,seed=2", is an
  // error.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string entry = Log::OneLine(Trim(text.substr(start, comma - start)));
    start = comma + 1;
    if (entry.empty()) {
      if (comma == text.size()) break;
      error = "empty entry in \"" + Log::OneLine(text) + "\" (expected name=value,name=value)";
      return false;
    }
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      error = "\"" + entry + "\" is not name=value";
      return false;
    }
    const std::string name = Trim(std::string_view(entry).substr(0, equals));
    const std::string number = Trim(std::string_view(entry).substr(equals + 1));
    double value = 0;
    if (!ReadDecimal(number, value)) {
      error = "\"" + name + "\" expects a number, got \"" + number + "\"";
      return false;
    }
    // Values are written as they are read, so entries before a bad one stay applied:
    // "fill=0.5,latency=-1" fails with `fill` already at 0.5. A repeated name keeps its last
    // value.
    if (!SetAdSimulationValue(name, value, into, error)) return false;
  }
  return true;
}
