// RunRecording: the file of a recorded run (--record FILE, --replay FILE), JSON lines.
//
// Line 1, the header: what the run depends on besides its input.
//   {"k":"cashlane-recording","format":1,"build":"<build id>","seed":N,"qa":false,"testCourse":false,
//    "settings":{...every setting but the ad network key...},"sdkKey":true|false,
//    "store":[{"key":"Data","text":"..."},{"key":"AH_GA_Level","int":3}],"screen":[w,h]}
// Then, in frame order (frames count from 1; "f" is the frame the line belongs to):
//   {"k":"dt","f":F,"dt":S}                 the frame step from frame F on (until the next "dt")
//   {"k":"screen","f":F,"w":W,"h":H}         the window's size in pixels from frame F on
//   {"k":"press"|"move","f":F,"x":X,"y":Y}   pointer calls queued before frame F (screen pixels)
//   {"k":"release"|"submit"|"focus-next"|"focus-previous"|"backspace","f":F}
//   {"k":"text","f":F,"text":"..."}          typed text
//   {"k":"pause-screen"|"continue"|"qa-console","f":F}   window keys: pause screen, back, QA key
//   {"k":"http","f":F,"n":N,"ok":true,"code":200,"error":""}
//                                            how reachability request N ended, in frame F
//   {"k":"check","f":F,"digest":"<16 hex>"}  the state after frame F (save and runner's path)
// Last line: {"k":"end","frames":N,"digest":"<16 hex>","save":"...","events":"...","path":"..."}
// The ad network's decisions follow from its settings and seed and the recorded frame steps, so
// they are not written one by one. The ad network key is a secret: only whether one was set is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/settings_file.h"
#include "platform/math/vec.h"

// This program's build, for the header ("unknown" when built outside a git checkout).
const char* BuildIdentity();

struct RecordedStoreEntry {
  std::string key;
  bool isText = true;
  std::string text;
  int64_t integer = 0;
};

enum class RecordedKind {
  Delta, Screen, Press, Move, Release, Submit, FocusNext, FocusPrevious, Text, Backspace,
  PauseScreen, Continue, QaConsole, Http,
};

struct RecordedEvent {
  RecordedKind kind = RecordedKind::Delta;
  uint64_t frame = 1;
  Vec2 position;       // Press, Move: pixels; Screen: width and height
  double delta = 0;    // Delta
  std::string text;    // Text; Http: the transport error
  uint64_t request = 0;  // Http
  bool transportOk = false;
  long responseCode = 0;
};

struct RecordedCheck {
  uint64_t frame = 0;
  std::string digest;
};

struct RecordedEnd {
  uint64_t frames = 0;
  std::string digest, save, events, path;
};

struct RunRecording {
  static constexpr int kFormat = 1;
  // A check line follows every this many frames, so a recording of N frames holds N / 60 of them.
  static constexpr uint64_t kCheckEvery = 60;
  std::string build;
  uint64_t seed = 1;
  bool qa = false;
  bool testCourse = false;  // the runner test course instead of the level files (older files: absent)
  GameSettings settings;  // sdkKey: a stand-in of the right form when one was set
  bool sdkKeySet = false;
  std::vector<RecordedStoreEntry> store;
  Vec2 screen;
  std::vector<RecordedEvent> events;  // frame order
  std::vector<RecordedCheck> checks;  // frame order
  RecordedEnd end;
};

// The lines as written.
std::string HeaderLine(const RunRecording& recording);
std::string EventLine(const RecordedEvent& event);
std::string CheckLine(const RecordedCheck& check);
std::string EndLine(const RecordedEnd& end);

// Reads a whole recording. False with `error` set to one line naming `name`, the line and the
// field for anything that is not a complete recording of this format: a line that is no JSON
// object, an unknown kind, a missing or wrong value, frames out of order, no end line (a
// recording cut short), text after it, an end that counts more frames than the check lines cover
// (a check follows every kCheckEvery frames: a count beyond them would make a replay that never ends).
bool ReadRecording(std::string_view text, const std::string& name, RunRecording& into, std::string& error);

// The largest recording file read, in bytes.
inline constexpr size_t kMaxRecordingBytes = 256u << 20;
