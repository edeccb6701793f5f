// Reading a level file: limits, JSON, then the fields of the format, then the level's rules.
#include "content/level_reader.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <system_error>

#include "content/level_rules.h"
#include "content/level_text.h"
#include "platform/files/input_file.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns the text of a level file into LevelData, or into one message that names the file and the
// problem. ReadLevel checks the raw text first, then parses it into a JSON tree, copies the tree's
// fields into a LevelData and last applies the level rules, so a later stage can rely on the
// earlier ones. One FieldReader goes through the whole field stage and holds the first error. Once
// that is set, further reads give placeholder values, and ReadFields drops the half-filled level
// instead of returning it.
std::string TypeName(const Json& j) {
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_object()) return "an object";
  if (j.is_array()) return "a list";
  if (j.is_boolean()) return "true or false";
  return "null";
}

// ---------------------------------------------------------------------------------------------
// Before parsing: nesting depth, found without recursion.

struct Position {
  size_t line = 1, column = 1;
};

Position PositionOf(std::string_view text, size_t byte) {
  Position p;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

std::string At(std::string_view text, size_t byte) {
  const Position p = PositionOf(text, byte);
  return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// The byte at which the nesting first goes deeper than the limit, if it does.
std::optional<size_t> TooDeep(std::string_view text) {
  // Brackets are counted but not matched, as a wrong or absent closer is left for the parser to
  // refuse. With a limit of 16, sixteen open brackets pass and the seventeenth is the one
  // returned.
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside a string are text, so a note holding "[[[" must not add depth. The escaped
    // flag covers just the one byte after a backslash; without it an escaped quote would seem to
    // end the string and the rest would be counted wrongly.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxLevelNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// The parser's reason for refusing the text, without the library's prefixes and without the
// bytes it last read (they may be anything).
class ErrorCatcher : public nlohmann::json_sax<Json> {
 public:
  // Zero-based byte offset into the text, in the form that At expects; it and `reason` have a
  // meaning only after parse_error has run.
  size_t position = 0;
  std::string reason;

  // These callbacks accept and discard what they are given. They must return true, as false would
  // stop the parser before it reaches the error being looked for.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
    // The library's position counts the bytes read so far, so the last byte read is one before it.
    // Zero is kept as zero because the subtraction would wrap round in an unsigned type.
    position = pos > 0 ? pos - 1 : 0;
    std::string what = ex.what();
    if (const size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
      what.erase(0, close + 2);
    }
    if (what.rfind("parse error at line ", 0) == 0) {
      if (const size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    if (const size_t last = what.find("; last read"); last != std::string::npos) what.erase(last);
    reason = Printable(what, 120);
    return false;
  }
};

// ---------------------------------------------------------------------------------------------
// The fields of the format. The first problem is kept; every read after it does nothing.

class FieldReader {
 public:
  std::optional<std::string> error;  // "FIELD: message"

  bool ok() const { return !error; }
  // Returns false in both cases, so that a check can report and leave with one `return Fail(...)`.
  bool Fail(const std::string& field, const std::string& message) {
    if (!error) error = field + ": " + message;
    return false;
  }

  // Works with Index to build the place shown in a message: Index("objects", 12) gives
  // "objects[12]", and Path adds the key to make "objects[12].offset". An empty prefix stands for
  // the root, whose keys get no leading dot.
  static std::string Path(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
  }
  static std::string Index(const std::string& prefix, size_t i) { return prefix + "[" + std::to_string(i) + "]"; }

  // Every key of `object` must be one of `known`; `what` says whose fields they are.
  bool OnlyKnown(const Json& object, const std::string& prefix, std::initializer_list<const char*> known,
                 const std::string& what) {
    if (!ok()) return false;
    // Json is the ordered variant, which keeps keys in the order of the file, so the unknown field
    // reported is the first one met there.
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool found = false;
      for (const char* k : known) found = found || it.key() == k;
      if (!found) return Fail(Path(prefix, Printable(it.key(), 40)), "unknown field" + what);
    }
    return true;
  }

  // Gives a pointer into the tree, not a copy, so it must not outlive the root held by ReadLevel.
  // Null means that the key is absent; a key written with the value null gives a real pointer,
  // which the type checks then refuse as "got null".
  const Json* Member(const Json& object, const char* key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  bool Object(const Json& value, const std::string& field) {
    if (!ok()) return false;
    return value.is_object() || Fail(field, "expected an object, got " + TypeName(value));
  }
  bool Array(const Json& value, const std::string& field, size_t maxSize) {
    if (!ok()) return false;
    if (!value.is_array()) return Fail(field, "expected a list, got " + TypeName(value));
    if (value.size() > maxSize) {
      return Fail(field, std::to_string(value.size()) + " entries, more than the " + std::to_string(maxSize) + " allowed");
    }
    return true;
  }

  // A number in [min, max]; `fallback` when absent unless required.
  float Number(const Json& object, const std::string& prefix, const char* key, double min, double max,
               std::optional<float> fallback) {
    if (!ok()) return 0;
    const std::string field = Path(prefix, key);
    const Json* value = Member(object, key);
    if (!value) {
      // A fallback is returned as it is, without the range check below.
      if (fallback) return *fallback;
      Fail(field, "missing");
      return 0;
    }
    if (!value->is_number()) {
      Fail(field, "expected a number, got " + TypeName(*value));
      return 0;
    }
    const double v = value->get<double>();
    // Both ends of the range are allowed. The test is made in double, before the narrowing to
    // float, so a value such as 1e300, which a float cannot hold, is refused before the cast.
    if (!std::isfinite(v) || v < min || v > max) {
      Fail(field, FormatNumber(v) + " is out of range (" + FormatNumber(min) + " to " + FormatNumber(max) + ")");
      return 0;
    }
    return static_cast<float>(v);
  }

  int WholeNumber(const Json& object, const std::string& prefix, const char* key, int min, int max, int fallback) {
    if (!ok()) return 0;
    const Json* value = Member(object, key);
    // Only fractions are refused here; a missing value, a wrong type and the range are left to
    // Number below. For a count of 1 to 50, 3.0 is accepted, 2.5 is "not a whole number" and 51
    // passes this test but then fails the range.
    if (value && value->is_number()) {
      const double v = value->get<double>();
      if (std::isfinite(v) && v != std::floor(v)) {
        Fail(Path(prefix, key), FormatNumber(v) + " is not a whole number");
        return 0;
      }
    }
    // The value passes through a float, which is exact for whole numbers up to 2^24, so wider
    // limits than that would lose digits.
    return static_cast<int>(Number(object, prefix, key, min, max, static_cast<float>(fallback)));
  }

  bool Bool(const Json& object, const std::string& prefix, const char* key, bool fallback) {
    if (!ok()) return fallback;
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
      Fail(Path(prefix, key), "expected true or false, got " + TypeName(*value));
      return fallback;
    }
    return value->get<bool>();
  }

  // A string of the file, as it was written (checked for printable text and length).
  std::optional<std::string> Text(const Json& object, const std::string& prefix, const char* key, bool required,
                                  size_t maxLength) {
    if (!ok()) return std::nullopt;
    const std::string field = Path(prefix, key);
    const Json* value = Member(object, key);
    if (!value) {
      if (required) Fail(field, "missing");
      return std::nullopt;
    }
    if (!value->is_string()) {
      Fail(field, "expected a text, got " + TypeName(*value));
      return std::nullopt;
    }
    const std::string& s = value->get_ref<const std::string&>();
    // Length is in bytes, so a name with accented letters reaches the limit with fewer characters.
    // An empty text is an error even for an optional field: such a field has to be left out
    // instead.
    if (s.empty() || s.size() > maxLength) {
      Fail(field, "expected a text of 1 to " + std::to_string(maxLength) + " bytes, got " + std::to_string(s.size()));
      return std::nullopt;
    }
    // The length is already within maxLength, so Printable cannot shorten the text here and a
    // difference can only come from a replaced control character. That includes tabs and line
    // breaks, so a note has to be a single line.
    if (Printable(s, maxLength) != s) {
      Fail(field, "\"" + Printable(s, 40) + "\" holds control characters");
      return std::nullopt;
    }
    return s;
  }

  // One of the given words; `names` and `values` run in parallel.
  template <class E>
  E Choice(const Json& object, const std::string& prefix, const char* key, std::initializer_list<const char*> names,
           std::initializer_list<E> values, std::optional<E> fallback, const std::string& expected) {
    // Some value of E has to be returned even after an error; the first one is a placeholder, and
    // the caller can tell it from a real choice only through ok().
    if (!ok()) return *values.begin();
    const std::optional<std::string> word = Text(object, prefix, key, !fallback, 40);
    if (!ok()) return *values.begin();
    // Text was told that the word is required when there is no fallback. No word and no error
    // therefore means that a fallback exists, and it can be dereferenced.
    if (!word) return *fallback;
    auto v = values.begin();
    for (const char* n : names) {
      if (*word == n) return *v;
      ++v;
    }
    Fail(Path(prefix, key), "\"" + Printable(*word, 40) + "\" is not " + expected);
    return *values.begin();
  }

  // Nine bytes is the length of "#RRGGBBAA", the longest form allowed. An absent key leaves `out`
  // untouched, so the colour keeps the value it had before the call.
  void ColorField(const Json& object, const std::string& prefix, const char* key, Color& out) {
    if (!ok()) return;
    const std::optional<std::string> text = Text(object, prefix, key, false, 9);
    if (!ok() || !text) return;
    if (!Color::FromHex(text->c_str(), out)) {
      Fail(Path(prefix, key), "\"" + *text + "\" is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
    }
  }
};

void ReadColors(FieldReader& r, const Json& root, LevelColors& colors) {
  const Json* value = r.Member(root, "colors");
  // The whole section is optional. Object also returns false when an earlier field has failed,
  // which ends this function before it reads more.
  if (!value || !r.Object(*value, "colors")) return;
  if (!r.OnlyKnown(*value, "colors", {"road", "wall", "sky", "ground", "decoration"}, "")) return;
  r.ColorField(*value, "colors", "road", colors.road);
  r.ColorField(*value, "colors", "wall", colors.wall);
  r.ColorField(*value, "colors", "sky", colors.sky);
  r.ColorField(*value, "colors", "ground", colors.ground);
  r.ColorField(*value, "colors", "decoration", colors.decoration);
}

void ReadBalance(FieldReader& r, const Json& root, LevelBalance& b) {
  const Json* value = r.Member(root, "balance");
  // Unlike the colours, this section is required, and so are its five values: passing nullopt as
  // the fallback makes Number report an absent one as missing.
  if (!value) {
    r.Fail("balance", "missing");
    return;
  }
  if (!r.Object(*value, "balance")) return;
  if (!r.OnlyKnown(*value, "balance", {"moneyAddVal", "enemyMinusVal", "obstacleMinusVal", "gateMinusVal", "gateAddVal"}, "")) {
    return;
  }
  const Json& v = *value;
  // Gains are positive and losses negative, as the meter adds them as they are.
  b.moneyAddVal = r.Number(v, "balance", "moneyAddVal", 0, 1, std::nullopt);
  b.enemyMinusVal = r.Number(v, "balance", "enemyMinusVal", -1, 0, std::nullopt);
  b.obstacleMinusVal = r.Number(v, "balance", "obstacleMinusVal", -1, 0, std::nullopt);
  b.gateMinusVal = r.Number(v, "balance", "gateMinusVal", -1, 0, std::nullopt);
  b.gateAddVal = r.Number(v, "balance", "gateAddVal", 0, 1, std::nullopt);
}

void ReadCourse(FieldReader& r, const Json& root, LevelData& level) {
  const Json* value = r.Member(root, "course");
  if (!value) {
    r.Fail("course", "missing");
    return;
  }
  if (!r.Object(*value, "course") || !r.OnlyKnown(*value, "course", {"width", "pieces"}, "")) return;
  level.width = r.Number(*value, "course", "width", kMinRoadWidth, kMaxRoadWidth, 6.0f);
  const Json* pieces = r.Member(*value, "pieces");
  if (!pieces) {
    r.Fail("course.pieces", "missing");
    return;
  }
  if (!r.Array(*pieces, "course.pieces", kMaxRoadPieces)) return;
  // Stops at the first bad piece. That piece may already have been added with placeholder values,
  // which is harmless only because ReadFields discards the level on an error.
  for (size_t i = 0; i < pieces->size() && r.ok(); ++i) {
    const std::string prefix = FieldReader::Index("course.pieces", i);
    const Json& p = (*pieces)[i];
    if (!r.Object(p, prefix) || !r.OnlyKnown(p, prefix, {"length", "turn"}, "")) return;
    RoadPiece piece;
    piece.length = r.Number(p, prefix, "length", kMinPieceLength, kMaxRoadLength, std::nullopt);
    // A straight joint has no word of its own: leaving the key out gives None, while writing
    // "none" is refused.
    piece.turn = r.Choice<TurnSide>(p, prefix, "turn", {"left", "right"}, {TurnSide::Left, TurnSide::Right},
                                    TurnSide::None, "a turn (left or right)");
    level.pieces.push_back(piece);
  }
}

void ReadObject(FieldReader& r, const Json& o, const std::string& prefix, LevelObject& out) {
  if (!r.Object(o, prefix)) return;
  // The kind is read before the other fields because it decides which of them are allowed.
  const std::optional<std::string> kind = r.Text(o, prefix, "kind", true, 40);
  if (!r.ok()) return;
  // Kinds are tried by number from 0, so their enum values must run without gaps up to
  // kLevelObjectKindCount. Reaching that count means that no name matched.
  int k = 0;
  while (k < kLevelObjectKindCount && *kind != LevelObjectKindName(static_cast<LevelObjectKind>(k))) ++k;
  if (k == kLevelObjectKindCount) {
    r.Fail(prefix + ".kind", "\"" + Printable(*kind, 40) +
                                 "\" is not a known kind (money, gates, obstacle, enemy, casino, rays, rotator, "
                                 "decoration, finish)");
    return;
  }
  out.kind = static_cast<LevelObjectKind>(k);
  // Ends the unknown-field message, so that a width given to money reads "unknown field of money".
  const std::string of = " of " + std::string(LevelObjectKindName(out.kind));
  const float maxDistance = kMaxRoadLength;
  const float maxOffset = kMaxRoadWidth;  // the road's own width is checked with the rules
  // Each case first limits the keys to those of its kind, then reads the ones that only some kinds
  // have. A new field needs its key in the list as well as a read, or OnlyKnown refuses files that
  // use it.
  switch (out.kind) {
    case LevelObjectKind::Money:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance", "offset", "count", "step"}, of)) return;
      out.count = r.WholeNumber(o, prefix, "count", 1, 50, 1);
      out.step = r.Number(o, prefix, "step", 1, 20, 2.0f);
      break;
    case LevelObjectKind::Gates:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance", "green"}, of)) return;
      out.green = r.Choice<Side>(o, prefix, "green", {"left", "right"}, {Side::Left, Side::Right}, std::nullopt,
                                 "a side (left or right)");
      break;
    case LevelObjectKind::Obstacle:
    case LevelObjectKind::Casino:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance", "offset", "width"}, of)) return;
      out.width = r.Number(o, prefix, "width", 0.5, maxOffset, out.kind == LevelObjectKind::Casino ? 2.0f : 1.5f);
      break;
    case LevelObjectKind::Enemy:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance", "offset", "patrolTo"}, of)) return;
      // Read only when present, so that patrolTo stays empty for an enemy without one; a patrol to
      // offset 0 is a different thing.
      if (r.Member(o, "patrolTo")) out.patrolTo = r.Number(o, prefix, "patrolTo", -maxOffset, maxOffset, std::nullopt);
      break;
    case LevelObjectKind::Rays:
    case LevelObjectKind::Rotator:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance", "offset", "height"}, of)) return;
      out.height = r.Number(o, prefix, "height", 0, 10, 3.0f);
      break;
    case LevelObjectKind::Decoration:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance", "offset", "height", "count", "step"}, of)) return;
      out.height = r.Number(o, prefix, "height", 0, 10, 3.0f);
      out.count = r.WholeNumber(o, prefix, "count", 1, 50, 1);
      out.step = r.Number(o, prefix, "step", 1, 50, 10.0f);
      break;
    case LevelObjectKind::Finish:
      if (!r.OnlyKnown(o, prefix, {"kind", "distance"}, of)) return;
      break;
  }
  out.distance = r.Number(o, prefix, "distance", 0, maxDistance, std::nullopt);
  // Gates and the finish take no offset: their key lists above refuse one, so the field keeps its
  // default.
  const bool across = out.kind != LevelObjectKind::Gates && out.kind != LevelObjectKind::Finish;
  if (across) out.offset = r.Number(o, prefix, "offset", -maxOffset, maxOffset, 0.0f);
}

std::optional<LevelData> ReadFields(const Json& root, const std::string& file, std::string& error) {
  FieldReader r;
  LevelData level;
  level.file = file;
  if (!root.is_object()) {
    error = file + ": expected an object of level fields, got " + TypeName(root);
    return std::nullopt;
  }
  // Checked before the other fields, so that a file of another format is reported as that and not
  // by whichever field happens to differ.
  const Json* format = r.Member(root, "format");
  if (!format) {
    r.Fail("format", "missing (this reader knows format " + std::to_string(kLevelFormat) + ")");
  } else if (!format->is_number() || format->get<double>() != kLevelFormat) {
    const std::string shown = format->is_number() ? FormatNumber(format->get<double>()) : TypeName(*format);
    r.Fail("format", shown + " is not a known format (this reader knows format " + std::to_string(kLevelFormat) + ")");
  }
  r.OnlyKnown(root, "", {"format", "name", "losable", "note", "startMoney", "colors", "balance", "course", "objects"}, "");
  if (const auto name = r.Text(root, "", "name", true, 40)) level.name = *name;
  if (const auto note = r.Text(root, "", "note", false, 2000)) level.note = *note;
  level.losable = r.Bool(root, "", "losable", true);
  level.startMoney = r.Number(root, "", "startMoney", 0, 1, 0.25f);
  ReadColors(r, root, level.colors);
  ReadBalance(r, root, level.balance);
  ReadCourse(r, root, level);
  if (r.ok()) {
    const Json* objects = r.Member(root, "objects");
    if (!objects) {
      r.Fail("objects", "missing");
    } else if (r.Array(*objects, "objects", kMaxLevelObjects)) {
      // Array has already capped the size, so this makes at most kMaxLevelObjects entries.
      // ReadObject fills them in place, and fields that a kind does not have keep their defaults.
      level.objects.resize(objects->size());
      for (size_t i = 0; i < objects->size() && r.ok(); ++i) {
        ReadObject(r, (*objects)[i], FieldReader::Index("objects", i), level.objects[i]);
      }
    }
  }
  if (r.error) {
    error = file + ": " + *r.error;
    return std::nullopt;
  }
  return level;
}

}  // namespace

// `error` is written only on failure; after a success it still holds whatever the caller had in
// it.
std::optional<LevelData> ReadLevel(std::string_view text, const std::string& file, std::string& error) {
  if (text.size() > kMaxLevelFileBytes) {
    error = file + ": the file is " + std::to_string(text.size()) + " bytes; a level file may have at most " +
            std::to_string(kMaxLevelFileBytes);
    return std::nullopt;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = file + ": the file is empty";
    return std::nullopt;
  }
  // Has to come before the parse, since its purpose is to keep deeply nested text away from the
  // parser.
  if (const auto deep = TooDeep(text)) {
    error = file + ": nested deeper than " + std::to_string(kMaxLevelNesting) + " levels at " + At(text, *deep);
    return std::nullopt;
  }
  // With exceptions off, a syntax error gives a discarded value without a reason. The text is then
  // parsed a second time with ErrorCatcher to get the place and the wording, a cost that only
  // broken files pay.
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    ErrorCatcher catcher;
    Json::sax_parse(text.begin(), text.end(), &catcher);
    error = file + ": not valid JSON at " + At(text, catcher.position) + ": " + catcher.reason;
    return std::nullopt;
  }
  std::optional<LevelData> level = ReadFields(root, file, error);
  if (!level) return std::nullopt;
  // Runs last, so that the rules see only fields that are present and within their own ranges.
  if (std::optional<std::string> broken = CheckLevelRules(*level)) {
    error = file + ": " + *broken;
    return std::nullopt;
  }
  return level;
}

std::optional<LevelData> ReadLevelFile(const std::string& path, std::string& error) {
  // The size limit is handed to the file reader too, so an oversized file is turned away there;
  // ReadLevel repeats the test for callers that bring their own text.
  const InputFile file = ReadInputFile(path, kMaxLevelFileBytes);
  if (!file.ok()) {
    error = path + ": " + file.problem;
    return std::nullopt;
  }
  return ReadLevel(file.text, path, error);
}
