// The level writer.
#include "content/level_writer.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/core/number_text.h"

namespace {

// Builds the text of a level file by joining strings, which keeps the layout and the order of keys
// under its own control. LevelText writes the sections from top to bottom and gets each object's
// line from ObjectLine. The keys and words have to match those that level_reader.cpp accepts, as
// it refuses unknown fields.
std::string Number(float v) {
  char text[32];
  char* end = WriteShortest(text, text + sizeof text, v);
  return end ? std::string(text, end) : "0";
}

std::string Hex(Color c) {
  // Clamps to 0..1 before scaling, so the result fits two hex digits, and rounds to the nearest
  // step: 0.5 gives 127.5, which becomes 128, or 80 in hex.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); };
  char text[16];
  if (byte(c.a) == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  }
  return text;
}

// The library adds the quotes and escapes; its dump throws on text that is not valid UTF-8.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// Starts with a comma, so it can only follow an earlier member. The value goes in as it is: a word
// must bring its own quotes.
std::string Field(const char* key, const std::string& value) { return ", \"" + std::string(key) + "\": " + value; }

std::string ObjectLine(const LevelObject& o) {
  std::string line = "{\"kind\": \"" + std::string(LevelObjectKindName(o.kind)) + "\"" + Field("distance", Number(o.distance));
  const std::string offset = Field("offset", Number(o.offset));
  // Each kind writes just the fields that ReadObject allows for it; an offset on gates, for
  // example, would make the file unreadable.
  switch (o.kind) {
    case LevelObjectKind::Money:
      line += offset + Field("count", std::to_string(o.count)) + Field("step", Number(o.step));
      break;
    case LevelObjectKind::Gates:
      line += Field("green", o.green == Side::Left ? "\"left\"" : "\"right\"");
      break;
    case LevelObjectKind::Obstacle:
    case LevelObjectKind::Casino:
      line += offset + Field("width", Number(o.width));
      break;
    case LevelObjectKind::Enemy:
      line += offset;
      if (o.patrolTo) line += Field("patrolTo", Number(*o.patrolTo));
      break;
    case LevelObjectKind::Rays:
    case LevelObjectKind::Rotator:
      line += offset + Field("height", Number(o.height));
      break;
    case LevelObjectKind::Decoration:
      line += offset + Field("height", Number(o.height)) + Field("count", std::to_string(o.count)) +
              Field("step", Number(o.step));
      break;
    case LevelObjectKind::Finish: break;
  }
  return line + "}";
}

}  // namespace

std::string LevelText(const LevelData& level) {
  const LevelColors& c = level.colors;
  const LevelBalance& b = level.balance;
  std::string text = "{\n  \"format\": " + std::to_string(kLevelFormat) + ",\n  \"name\": " + Quoted(level.name) + ",\n";
  // Left out when true, which is what the reader assumes for an absent key.
  if (!level.losable) text += "  \"losable\": false,\n";
  // An empty note must be left out, as the reader refuses empty texts.
  if (!level.note.empty()) text += "  \"note\": " + Quoted(level.note) + ",\n";
  text += "  \"startMoney\": " + Number(level.startMoney) + ",\n";
  // A colour left at its default is left out, so that it reads back as the default itself.
  const LevelColors defaults;
  std::string colors;
  for (const auto& [key, value, fallback] : {std::tuple{"road", c.road, defaults.road}, {"wall", c.wall, defaults.wall},
                                             {"sky", c.sky, defaults.sky}, {"ground", c.ground, defaults.ground},
                                             {"decoration", c.decoration, defaults.decoration}}) {
    if (value == fallback) continue;
    colors += (colors.empty() ? "" : ", ") + std::string("\"") + key + "\": \"" + Hex(value) + "\"";
  }
  if (!colors.empty()) text += "  \"colors\": {" + colors + "},\n";
  text += "  \"balance\": {\"moneyAddVal\": " + Number(b.moneyAddVal) + ", \"enemyMinusVal\": " + Number(b.enemyMinusVal) +
          ", \"obstacleMinusVal\": " + Number(b.obstacleMinusVal) + ",\n              \"gateMinusVal\": " +
          Number(b.gateMinusVal) + ", \"gateAddVal\": " + Number(b.gateAddVal) + "},\n";
  text += "  \"course\": {\"width\": " + Number(level.width) + ", \"pieces\": [";
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const RoadPiece& p = level.pieces[i];
    text += (i ? ", " : "") + std::string("{\"length\": ") + Number(p.length);
    // None is expressed by leaving the key out, as the reader knows only left and right.
    if (p.turn != TurnSide::None) text += Field("turn", p.turn == TurnSide::Left ? "\"left\"" : "\"right\"");
    text += "}";
  }
  text += "]},\n  \"objects\": [\n";
  for (size_t i = 0; i < level.objects.size(); ++i) {
    // JSON allows no comma after the last entry, so that line ends without one.
    text += "    " + ObjectLine(level.objects[i]) + (i + 1 < level.objects.size() ? ",\n" : "\n");
  }
  return text + "  ]\n}\n";
}
