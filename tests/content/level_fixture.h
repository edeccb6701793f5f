// A level file that keeps every rule, with one object of each kind, for tests that break one
// thing at a time. Road: 100 ahead, a right turn, 60, a left turn, 40 (length 200, half width
// 2.75, corners at 100 and 160).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/level_reader.h"

inline constexpr const char* kGoodLevel = R"({
  "format": 1,
  "name": "Test Course",
  "losable": true,
  "startMoney": 0.25,
  "colors": {"road": "#8C8F94", "wall": "#474A54", "sky": "#8CC7F2", "decoration": "#F2BF33"},
  "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15,
              "gateMinusVal": -0.2, "gateAddVal": 0.2},
  "course": {"width": 5.5, "pieces": [{"length": 100}, {"turn": "right", "length": 60},
                                      {"turn": "left", "length": 40}]},
  "objects": [
    {"kind": "money", "distance": 20, "offset": -1, "count": 3, "step": 2},
    {"kind": "money", "distance": 30, "offset": 1},
    {"kind": "gates", "distance": 40, "green": "left"},
    {"kind": "money", "distance": 50, "offset": 0, "count": 4},
    {"kind": "obstacle", "distance": 60, "offset": 1, "width": 1.5},
    {"kind": "money", "distance": 70, "offset": -1.5},
    {"kind": "enemy", "distance": 85, "offset": -2, "patrolTo": 2},
    {"kind": "money", "distance": 115, "offset": 0, "count": 3},
    {"kind": "casino", "distance": 130, "offset": 1, "width": 2},
    {"kind": "rays", "distance": 140, "offset": 0, "height": 3},
    {"kind": "rotator", "distance": 145, "offset": -1},
    {"kind": "decoration", "distance": 170, "offset": 2, "count": 2, "step": 10},
    {"kind": "money", "distance": 175, "offset": -1},
    {"kind": "finish", "distance": 198}
  ]
})";

inline constexpr const char* kTestFile = "content/levels/07.json";

using LevelJson = nlohmann::ordered_json;

// The good level with one change, read back: the error message ("" when it reads well).
inline std::string ReadChanged(const std::function<void(LevelJson&)>& change) {
  LevelJson json = LevelJson::parse(kGoodLevel);
  change(json);
  std::string error;
  const std::string text = json.dump(2);
  if (ReadLevel(text, kTestFile, error)) return "";
  return error;
}
