// LevelDesign: a new level made from a few numbers: its number, how hard its course is meant to
// be (0 gentle .. 1 the hardest the generator makes), how harsh its balance values are, whether
// it is a rest level, and a seed. The theme follows from the number (themes rotate), the rest
// from the draws of the seed: the road's length and turns, its width, the balance values, and
// the course, laid as a row of patterns (a money line, a gate pair, a block, a slalom, a walking
// enemy or two, a standing one, a casino) with gaps between them, a hazard with or without money
// that shows the way past it. A harder course means a narrower road, more and closer hazards,
// more of them bare, walking pairs; a harsher balance less money and dearer hits. The same
// numbers give the same level, and the harshness changes the balance values only: the road and
// every object stay where they are.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/level_data.h"

struct DesignBrief {
  int number = 17;            // the level's number, 1 for the first level
  float difficulty = 0.5f;    // 0..1: the course
  float harshness = -1;       // 0..1: the balance values, each harder as it grows; below 0: the difficulty
  bool rest = false;          // a rest level: shorter than its neighbours (its target makes it easier)
  uint64_t seed = 1;                 // the draws of this candidate
  uint64_t nameSeed = 1;             // the name follows the number and this seed only
  std::set<std::string> takenNames;  // names the level may not take
};

struct LevelTheme {
  const char* name;           // for notes and tables: "gate run", "roadblocks", ...
  // How often each pattern is picked (money line, gates, block, slalom, walker, stander, casino).
  float weights[7];
  int minTurns, maxTurns;
  const char* colors[5];      // road, wall, sky, ground, decoration
};

const std::vector<LevelTheme>& LevelThemes();
// The theme of a level number: they take turns from level 17 on.
const LevelTheme& ThemeOf(int number);

LevelData DesignLevel(const DesignBrief& brief);
