// The difficulty table: a run's settings and every level's sums, written as JSON (difficulty.json,
// which the merge reads back), as CSV (difficulty.csv) and as text for people, with the figures,
// the target band and the flags computed from the sums. The shards of a run merge into exactly
// the table one run gives: the sums add up, and everything else is computed from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/difficulty/difficulty_estimate.h"
#include "app/difficulty/difficulty_target.h"

struct DifficultyRow {
  LevelKey key;
  std::string name;
  std::string digest;  // of the level file's text
  LevelTotals totals;
};

struct DifficultyTable {
  int players = 0;  // of the whole run
  uint64_t seed = 0;
  int shard = 1, shards = 1;
  std::string populationFile, populationDigest;
  std::string targetFile, targetDigest;
  std::vector<DifficultyRow> rows;  // by level number
};

// A short fingerprint of a file's text (16 hex digits).
std::string TextDigest(std::string_view text);

// The flags of the table's curve, by the first-attempt pass rates against `target`.
std::vector<DifficultyFlag> TableFlags(const DifficultyTable& table, const DifficultyTarget& target);

std::string TableJson(const DifficultyTable& table, const DifficultyTarget& target);
std::string TableCsv(const DifficultyTable& table, const DifficultyTarget& target);
std::string TableText(const DifficultyTable& table, const DifficultyTarget& target);

// Reads a difficulty.json back (its settings and sums; the figures are computed again).
std::optional<DifficultyTable> ReadTableJson(std::string_view text, const std::string& file, std::string& error);
// The whole run from its shards: the same settings, population, target and levels, and shards 1
// to N each exactly once. `files` name the shards in messages.
std::optional<DifficultyTable> MergeShards(const std::vector<DifficultyTable>& shards,
                                           const std::vector<std::string>& files, std::string& error);
