// Finding save documents in the raw bytes of a damaged store, for its recovery: every whole
// document written by this version in them, and the one with the furthest progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FoundSave {
  std::string text;
  int32_t level = 0;
  int32_t coins = 0;
};

// Every whole save document in `bytes`, each text once, in the order found: a text that starts as
// this version writes a document ({"Game":), reads without a problem, and has every key of the
// document and no other (so a fragment or a damaged copy is never taken).
std::vector<FoundSave> SaveDocumentsIn(std::string_view bytes);

// The choice a store recovery asks for the save document ("Data"). Nothing when `read` (what the
// store still reads there) is a whole document: a readable committed save is never replaced.
// Otherwise the document of the furthest progress (the highest level, then the most coins; the
// first of equals) found in `candidates`, with `note` saying so for the recovery's report; a `read`
// that is not whole but still reads keeps its place unless a document goes further.
std::optional<std::string> ChooseSalvagedSave(const std::string* read, const std::vector<std::string>& candidates,
                                              std::string& note);
