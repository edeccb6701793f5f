// Save documents in raw bytes: where one starts, where it ends, and whether it is whole.
#include "save/save_salvage.h"

#include <set>

#include "save/save_load_data.h"

namespace {

constexpr std::string_view kDocumentStart = R"({"Game":)";
constexpr size_t kMaxDocumentBytes = 1u << 20;

// The length of the JSON object that starts at `at`, found by its braces outside strings; 0 when it
// does not end (within the limit, or before a byte no compact document holds outside a string).
size_t ObjectLength(std::string_view bytes, size_t at) {
  int depth = 0;
  bool inString = false, escaped = false;
  const size_t end = std::min(bytes.size(), at + kMaxDocumentBytes);
  for (size_t i = at; i < end; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      } else if (c < 0x20) {
        return 0;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1 - at;
    } else if (c < 0x20 || c >= 0x7F) {
      return 0;
    }
  }
  return 0;
}

std::optional<FoundSave> WholeDocument(std::string_view text) {
  SaveLoadData data;
  std::string problem;
  std::vector<std::string> defaulted, gaps;
  if (!ReadSaveText(text, data, problem, &defaulted, &gaps) || !defaulted.empty() || !gaps.empty()) return std::nullopt;
  return FoundSave{std::string(text), data.Game.Level.Value(), data.Game.Coins.Value()};
}

}  // namespace

std::vector<FoundSave> SaveDocumentsIn(std::string_view bytes) {
  std::vector<FoundSave> found;
  std::set<std::string_view> seen;
  for (size_t at = bytes.find(kDocumentStart); at != std::string_view::npos; at = bytes.find(kDocumentStart, at + 1)) {
    const size_t length = ObjectLength(bytes, at);
    if (length == 0) continue;
    const std::string_view text = bytes.substr(at, length);
    if (seen.count(text)) continue;
    if (std::optional<FoundSave> save = WholeDocument(text)) {
      seen.insert(text);
      found.push_back(std::move(*save));
    }
  }
  return found;
}

std::optional<std::string> ChooseSalvagedSave(const std::string* read, const std::vector<std::string>& candidates,
                                              std::string& note) {
  if (read && WholeDocument(*read)) return std::nullopt;
  // A text that still reads, though not whole, holds progress too: only a further one replaces it.
  std::optional<FoundSave> best;
  if (read) {
    SaveLoadData data;
    std::string problem;
    if (ReadSaveText(*read, data, problem)) best = FoundSave{*read, data.Game.Level.Value(), data.Game.Coins.Value()};
  }
  const bool readCounts = best.has_value();
  bool replaced = false;
  std::set<std::string> documents;
  for (const std::string& candidate : candidates) {
    for (FoundSave& save : SaveDocumentsIn(candidate)) {
      documents.insert(save.text);
      const bool further = !best || save.level > best->level || (save.level == best->level && save.coins > best->coins);
      if (further) {
        best = std::move(save);
        replaced = true;
      }
    }
  }
  if (!replaced) return std::nullopt;
  note = "taken from what was left of the file: the save with the furthest progress of the " +
         std::to_string(documents.size()) + " found there (stored level " + std::to_string(best->level) + ", " +
         std::to_string(best->coins) + " coins)" + (readCounts ? ", further than the damaged one SQLite still read" : "");
  return best->text;
}
