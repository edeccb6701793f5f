// RunRecording: writing and reading the lines of a recorded run.
#include "app/run_recording.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include "platform/log/log.h"

#ifndef CASHLANE_BUILD_ID
// Turns a run into JSON lines and back. The writing functions each return one object without its
// newline. ReadRecording splits the text into lines, wants the header first and the end line last,
// and hands the fields to ReadHeader, ReadEvent or a LineReader, which check presence, type and
// range. Both directions share kKinds for the names of event kinds and SettingsJson for the list
// of settings. The first problem stops the reading with a one-line error.
#define CASHLANE_BUILD_ID "unknown"
#endif

using Json = nlohmann::ordered_json;

namespace {

struct KindName {
  RecordedKind kind;
  const char* name;
};
// Used in both directions, so each RecordedKind needs one row with its own name. A kind without a
// row would be written as "?", which ReadRecording refuses as unknown. The header, "check" and
// "end" are not events and are matched before this table is searched.
constexpr KindName kKinds[] = {
    {RecordedKind::Delta, "dt"},
    {RecordedKind::Screen, "screen"},
    {RecordedKind::Press, "press"},
    {RecordedKind::Move, "move"},
    {RecordedKind::Release, "release"},
    {RecordedKind::Submit, "submit"},
    {RecordedKind::FocusNext, "focus-next"},
    {RecordedKind::FocusPrevious, "focus-previous"},
    {RecordedKind::Text, "text"},
    {RecordedKind::Backspace, "backspace"},
    {RecordedKind::PauseScreen, "pause-screen"},
    {RecordedKind::Continue, "continue"},
    {RecordedKind::QaConsole, "qa-console"},
    {RecordedKind::Http, "http"},
};

const char* NameOf(RecordedKind kind) {
  for (const KindName& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "?";
}

constexpr size_t kMaxText = 4096;        // typed text, an error text
constexpr double kMaxCoordinate = 1e6;   // pixels
constexpr double kMaxScreen = 16384;     // pixels
constexpr double kMaxDelta = 10;         // seconds of one frame

// Leaves sdkKey out, so the key never reaches the file. ReadHeader also takes its list of required
// names from here: a setting added to this object becomes required, and recordings written without
// it no longer load.
Json SettingsJson(const GameSettings& s) {
  const AdSimulation& a = s.adNetwork;
  return Json{{"interstitialAdUnitId", s.interstitialAdUnitId},
              {"rewardedAdUnitId", s.rewardedAdUnitId},
              {"bannerAdUnitId", s.bannerAdUnitId},
              {"echoServer", s.echoServer},
              {"interstitialInterval", s.interstitialInterval},
              {"adNetwork", Json{{"initDelay", a.initDelay},
                                 {"latency", a.latency},
                                 {"fill", a.fill},
                                 {"loadFailure", a.loadFailure},
                                 {"displayFailure", a.displayFailure},
                                 {"seed", a.seed},
                                 {"rewardedSeconds", a.rewardedSeconds},
                                 {"interstitialSeconds", a.interstitialSeconds},
                                 {"closeAfter", a.closeAfter}}}};
}

// Capital letters are refused, since digests are compared as text and must have one spelling:
// "00ff00ff00ff00ff" passes, "00FF00FF00FF00FF" does not.
bool IsDigest(const Json& value) {
  if (!value.is_string()) return false;
  const std::string& s = value.get_ref<const std::string&>();
  if (s.size() != 16) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Reads the fields of one line; every failure names the line and the field.
class LineReader {
 public:
  // Keeps references only, so the line, `where` and `error` must outlive the reader.
  LineReader(const Json& line, const std::string& where, std::string& error) : line_(line), where_(where), error_(error) {}

  bool Fail(const std::string& field, const std::string& problem) {
    error_ = where_ + ": " + field + ": " + problem;
    return false;
  }
  // Null means the error is already set, so callers just return false. The pointer leads into the
  // parsed line and lasts only as long as that line.
  const Json* Get(const char* field) {
    auto it = line_.find(field);
    if (it == line_.end()) {
      Fail(field, "missing");
      return nullptr;
    }
    return &*it;
  }
  bool Count(const char* field, uint64_t& out, uint64_t least = 0) {
    const Json* v = Get(field);
    if (!v) return false;
    // The parser stores 5 as unsigned and -5 as signed; the second test lets in a signed value
    // that is not negative. 5.0 and whole numbers too large for 64 bits are stored as floating
    // point, so both are refused.
    if (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<int64_t>() >= 0)) {
      return Fail(field, "expected a whole number of 0 or more");
    }
    out = v->get<uint64_t>();
    if (out < least) return Fail(field, "expected a whole number of " + std::to_string(least) + " or more");
    return true;
  }
  bool Number(const char* field, double& out, double lo, double hi) {
    const Json* v = Get(field);
    if (!v) return false;
    if (!v->is_number()) return Fail(field, "expected a number");
    out = v->get<double>();
    // The isfinite test is needed besides the bounds: NaN is neither below lo nor above hi and
    // would pass them. `out` is already set at this point, so after a failure its value must not
    // be used.
    if (!std::isfinite(out) || out < lo || out > hi) {
      return Fail(field, "expected a number from " + Json(lo).dump() + " to " + Json(hi).dump());
    }
    return true;
  }
  bool Text(const char* field, std::string& out, size_t max = kMaxText) {
    const Json* v = Get(field);
    if (!v) return false;
    if (!v->is_string()) return Fail(field, "expected a text");
    out = v->get<std::string>();
    // The limit counts bytes, not characters: 4096 bytes hold 2048 letters of two bytes each.
    if (out.size() > max) return Fail(field, "longer than " + std::to_string(max) + " bytes");
    return true;
  }
  bool Flag(const char* field, bool& out) {
    const Json* v = Get(field);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(field, "expected true or false");
    out = v->get<bool>();
    return true;
  }
  bool Digest(const char* field, std::string& out) {
    const Json* v = Get(field);
    if (!v) return false;
    if (!IsDigest(*v)) return Fail(field, "expected 16 lowercase hex digits");
    out = v->get<std::string>();
    return true;
  }

 private:
  const Json& line_;
  const std::string& where_;
  std::string& error_;
};

// Fills `r` step by step, so after a failure it is half read; ReadRecording passes its own local
// recording and drops it then.
bool ReadHeader(const Json& line, const std::string& name, const std::string& where, RunRecording& r, std::string& error) {
  LineReader in(line, where, error);
  const Json* format = in.Get("format");
  if (!format) return false;
  // The type is tested first because get<int64_t>() throws on a text. The format is checked before
  // the other fields, so a file of another format is reported as such and not as one with a
  // missing field.
  if (!format->is_number_integer() || format->get<int64_t>() != RunRecording::kFormat) {
    return in.Fail("format", "this game reads recordings of format " + std::to_string(RunRecording::kFormat) +
                                 ", not " + Log::OneLine(format->dump()));
  }
  if (!in.Text("build", r.build, 200) || !in.Count("seed", r.seed) || !in.Flag("qa", r.qa) ||
      !in.Flag("sdkKey", r.sdkKeySet)) {
    return false;
  }
  // Optional, so it is looked for first: Flag alone would report it as missing. When absent, the
  // default of false stays.
  if (line.contains("testCourse") && !in.Flag("testCourse", r.testCourse)) return false;
  const Json* settings = in.Get("settings");
  if (!settings) return false;
  if (!settings->is_object()) return in.Fail("settings", "expected an object");
  // The key itself is refused inside the settings; the header's own "sdkKey" field is only the
  // flag read above.
  if (settings->contains("sdkKey")) return in.Fail("settings.sdkKey", "a recording never holds the key");
  // Every value is recorded, so that the replay does not depend on this build's defaults.
  const Json all = SettingsJson(GameSettings{});
  // Checks only that each name is there, one level deep: without the ad network's seed the error
  // names "settings.adNetwork.seed". The values are left to ReadSettingsText. The defaults sit in
  // a named variable because items() refers to the object it walks and does not keep a temporary
  // alive.
  for (const auto& [key, value] : all.items()) {
    if (!settings->contains(key)) return in.Fail("settings." + key, "missing");
    if (!value.is_object() || !(*settings)[key].is_object()) continue;
    for (const auto& [inner, unused] : value.items()) {
      if (!(*settings)[key].contains(inner)) return in.Fail("settings." + key + "." + inner, "missing");
    }
  }
  GameSettings read;
  std::string problem;
  // The object is turned back into text so that the settings reader itself judges the values, and
  // no second set of rules is needed here.
  if (!ReadSettingsText(settings->dump(), name + " settings", read, problem)) return in.Fail("settings", problem);
  if (r.sdkKeySet) read.sdkKey = std::string(86, 'k');  // of the right form; its value is never needed
  r.settings = read;

  const Json* store = in.Get("store");
  if (!store) return false;
  if (!store->is_array()) return in.Fail("store", "expected a list");
  for (size_t i = 0; i < store->size(); ++i) {
    const Json& e = (*store)[i];
    const std::string field = "store[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) return in.Fail(field, "expected {\"key\":..., \"text\" or \"int\"}");
    RecordedStoreEntry entry;
    entry.key = e["key"].get<std::string>();
    // Text wins when an entry has both fields. isText starts out true, so only the integer branch
    // has to change it.
    if (e.contains("text") && e["text"].is_string()) {
      entry.text = e["text"].get<std::string>();
    } else if (e.contains("int") && e["int"].is_number_integer()) {
      entry.isText = false;
      entry.integer = e["int"].get<int64_t>();
    } else {
      return in.Fail(field, "expected a \"text\" or a whole \"int\"");
    }
    r.store.push_back(std::move(entry));
  }
  const Json* screen = in.Get("screen");
  if (!screen) return false;
  if (!screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number() || !(*screen)[1].is_number()) {
    return in.Fail("screen", "expected [width, height]");
  }
  const double w = (*screen)[0].get<double>(), h = (*screen)[1].get<double>();
  // The message spells out the value of kMaxScreen, so the two must be changed together.
  if (!(w >= 1 && w <= kMaxScreen && h >= 1 && h <= kMaxScreen)) return in.Fail("screen", "expected sizes from 1 to 16384");
  r.screen = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// Sets the kind, the frame and the fields that belong to this kind; the others keep their
// defaults. The names and the cases must match those in EventLine.
bool ReadEvent(const Json& line, RecordedKind kind, const std::string& where, RecordedEvent& e, std::string& error) {
  LineReader in(line, where, error);
  e.kind = kind;
  if (!in.Count("f", e.frame, 1)) return false;
  double x = 0, y = 0;
  switch (kind) {
    case RecordedKind::Delta: return in.Number("dt", e.delta, 0, kMaxDelta);
    case RecordedKind::Screen:
      if (!in.Number("w", x, 1, kMaxScreen) || !in.Number("h", y, 1, kMaxScreen)) return false;
      e.position = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    case RecordedKind::Press:
    case RecordedKind::Move:
      // Negative positions are accepted, down to -1e6, unlike window sizes, which start at 1.
      if (!in.Number("x", x, -kMaxCoordinate, kMaxCoordinate) || !in.Number("y", y, -kMaxCoordinate, kMaxCoordinate)) {
        return false;
      }
      e.position = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    case RecordedKind::Text: return in.Text("text", e.text);
    case RecordedKind::Http: {
      double code = 0;
      if (!in.Count("n", e.request) || !in.Flag("ok", e.transportOk) ||
          !in.Number("code", code, 0, 999) || !in.Text("error", e.text)) {
        return false;
      }
      // The code is read as a double, so 200 and 200.0 both pass and 200.5 is refused. The range
      // check before it keeps the cast to long within bounds.
      if (std::floor(code) != code) return in.Fail("code", "expected a whole number");
      e.responseCode = static_cast<long>(code);
      return true;
    }
    // Releases, submits, focus moves, backspace and the window keys carry nothing but their kind
    // and frame.
    default: return true;
  }
}

}  // namespace

// ReadHeader stores the build text of a recording without comparing it with this one, so a file
// from another build still loads.
const char* BuildIdentity() { return CASHLANE_BUILD_ID; }

std::string HeaderLine(const RunRecording& r) {
  Json store = Json::array();
  for (const RecordedStoreEntry& e : r.store) {
    // The JSON library makes an object of a braced list when every element is a pair that starts
    // with a text, and an array otherwise. That is why the store entries become objects and the
    // two screen sizes a list.
    store.push_back(e.isText ? Json{{"key", e.key}, {"text", e.text}} : Json{{"key", e.key}, {"int", e.integer}});
  }
  const Json line{{"k", "cashlane-recording"}, {"format", RunRecording::kFormat}, {"build", r.build},
                  {"seed", r.seed},           {"qa", r.qa},        {"testCourse", r.testCourse},
                  {"settings", SettingsJson(r.settings)}, {"sdkKey", r.sdkKeySet}, {"store", store},
                  {"screen", {r.screen.x, r.screen.y}}};
  // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so
  // splitting at '\n' is enough to read it back. Bytes that are not valid UTF-8 are replaced; the
  // default handler would throw on them.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string EventLine(const RecordedEvent& e) {
  Json line{{"k", NameOf(e.kind)}, {"f", e.frame}};
  switch (e.kind) {
    // The library writes enough digits for a double to read back as the same value, so a step of
    // 1/60 is not rounded on its way through the file.
    case RecordedKind::Delta: line["dt"] = e.delta; break;
    case RecordedKind::Screen:
      line["w"] = e.position.x;
      line["h"] = e.position.y;
      break;
    case RecordedKind::Press:
    case RecordedKind::Move:
      line["x"] = e.position.x;
      line["y"] = e.position.y;
      break;
    case RecordedKind::Text: line["text"] = e.text; break;
    case RecordedKind::Http:
      line["n"] = e.request;
      line["ok"] = e.transportOk;
      line["code"] = e.responseCode;
      line["error"] = e.text;
      break;
    default: break;
  }
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CheckLine(const RecordedCheck& c) { return Json{{"k", "check"}, {"f", c.frame}, {"digest", c.digest}}.dump(); }

std::string EndLine(const RecordedEnd& e) {
  return Json{{"k", "end"},        {"frames", e.frames}, {"digest", e.digest},
              {"save", e.save},    {"events", e.events}, {"path", e.path}}
      .dump();
}

// Everything is read into a local recording and moved to `into` at the very end, so a failed read
// leaves the caller's object as it was.
bool ReadRecording(std::string_view text, const std::string& name, RunRecording& into, std::string& error) {
  RunRecording r;
  if (text.size() > kMaxRecordingBytes) {
    // Shifting right by 20 turns bytes into MiB: 268435456 becomes 256.
    error = name + ": larger than " + std::to_string(kMaxRecordingBytes >> 20) + " MiB; not a recording of this game";
    return false;
  }
  size_t lineNumber = 0;
  bool header = false, ended = false;
  uint64_t lastFrame = 1, lastCheck = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t next = text.find('\n', at);
    if (next == std::string_view::npos) next = text.size();
    const std::string_view raw = text.substr(at, next - at);
    // After a last line without '\n' this is one past text.size(); after one with '\n' it equals
    // text.size(). The cut-short test below relies on that difference.
    at = next + 1;
    ++lineNumber;
    const std::string where = name + ": line " + std::to_string(lineNumber);
    // Blank lines are skipped but counted, so the line numbers in errors match those in an editor.
    // They are also allowed after the end line.
    if (raw.empty()) continue;
    if (ended) {
      error = where + ": text after the end line";
      return false;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const Json line = Json::parse(raw, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
      // A broken last line after a good header is most likely a recording cut off mid-write.
      const bool cutShort = header && at > text.size();
      error = where + ": not a JSON object" + (cutShort ? " (the file may be cut short)" : "");
      return false;
    }
    const auto k = line.find("k");
    if (k == line.end() || !k->is_string()) {
      error = where + ": k: missing or not a text";
      return false;
    }
    const std::string kind = k->get<std::string>();
    if (!header) {
      if (kind != "cashlane-recording") {
        error = where + ": not a recording of this game (the first line must be its header)";
        return false;
      }
      if (!ReadHeader(line, name, where, r, error)) return false;
      header = true;
      continue;
    }
    LineReader in(line, where, error);
    if (kind == "check") {
      RecordedCheck check;
      if (!in.Count("f", check.frame, 1) || !in.Digest("digest", check.digest)) return false;
      // Each check needs a later frame than the one before, so a repeated frame is refused;
      // lastCheck starts at 0, below the first possible frame.
      if (check.frame <= lastCheck) return in.Fail("f", "checks out of frame order");
      lastCheck = check.frame;
      r.checks.push_back(std::move(check));
      continue;
    }
    if (kind == "end") {
      if (!in.Count("frames", r.end.frames) || !in.Digest("digest", r.end.digest) || !in.Digest("save", r.end.save) ||
          !in.Digest("events", r.end.events) || !in.Digest("path", r.end.path)) {
        return false;
      }
      // Input caught after the last frame is stamped with a frame that never ran: a press after
      // frame 120 carries 121, and an end of 120 must still pass. With no events lastFrame is 1,
      // so a run of 0 frames passes too.
      if (r.end.frames < lastFrame - 1 || r.end.frames < lastCheck) return in.Fail("frames", "fewer than the recorded frames");
      // The test above guarantees that frames is not below lastCheck, so the unsigned subtraction
      // cannot wrap. With the last check after frame 120, an end of 179 passes, while 180 is
      // refused because its own check is missing.
      if (r.end.frames - lastCheck >= RunRecording::kCheckEvery) {
        return in.Fail("frames", "more than the recording holds: a check follows every " +
                                     std::to_string(RunRecording::kCheckEvery) + " frames, and the last one is after frame " +
                                     std::to_string(lastCheck));
      }
      ended = true;
      continue;
    }
    const KindName* known = nullptr;
    for (const KindName& kn : kKinds) {
      if (kind == kn.name) known = &kn;
    }
    if (!known) {
      error = where + ": k: unknown kind \"" + Log::OneLine(kind) + "\"";
      return false;
    }
    RecordedEvent event;
    if (!ReadEvent(line, known->kind, where, event, error)) return false;
    // Equal frames are fine, since several events can come before one frame; they keep the order
    // of their lines.
    if (event.frame < lastFrame) return in.Fail("f", "frames out of order");
    lastFrame = event.frame;
    r.events.push_back(std::move(event));
  }
  // Reached by an empty file and by one of blank lines only, since other text without a header
  // fails inside the loop.
  if (!header) {
    error = name + ": empty; not a recording";
    return false;
  }
  if (!ended) {
    error = name + ": no end line after line " + std::to_string(lineNumber) + "; the recording was cut short";
    return false;
  }
  into = std::move(r);
  return true;
}
