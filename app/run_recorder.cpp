// RunRecorder: the hooks into the engine and the lines they write.
#include "app/run_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/input/ui_event_system.h"
#include "platform/log/log.h"
#include "platform/net/http_head.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"

namespace {

// Writes a run to a recording file through two hooks, on the UI event system and the HTTP system,
// and through calls made around each engine frame. BeforeFrame writes a changed window size or
// step, then shuts capture; AfterFrame opens it again and feeds the digest. Input caught in
// between frames is stamped with the frame about to run. Finish adds the end line, without which
// ReadRecording refuses the file.
RecordedKind KindOf(UiEventSystem::Kind kind) {
  switch (kind) {
    case UiEventSystem::Kind::Press: return RecordedKind::Press;
    case UiEventSystem::Kind::Move: return RecordedKind::Move;
    case UiEventSystem::Kind::Release: return RecordedKind::Release;
    case UiEventSystem::Kind::Submit: return RecordedKind::Submit;
    case UiEventSystem::Kind::FocusNext: return RecordedKind::FocusNext;
    case UiEventSystem::Kind::FocusPrevious: return RecordedKind::FocusPrevious;
    case UiEventSystem::Kind::Text: return RecordedKind::Text;
    case UiEventSystem::Kind::Backspace: return RecordedKind::Backspace;
  }
  return RecordedKind::Submit;
}

}  // namespace

void PrintDigest(const char* who, const RunDigest::Final& d) {
  std::printf("%s digest: %s (save %s, events %s, path %s)\n", who, d.digest.c_str(), d.save.c_str(), d.events.c_str(),
              d.path.c_str());
  std::fflush(stdout);
}

std::unique_ptr<RunRecorder> RunRecorder::Start(const Options& options, const KeyValueStore& store, Engine& engine,
                                                std::string& error) {
  // Binary mode keeps each '\n' a single byte on every platform, and "w" empties a file that is
  // already there.
  std::FILE* file = std::fopen(options.recordPath.c_str(), "wb");
  if (!file) {
    error = "cannot write the recording " + Log::OneLine(options.recordPath) + ": " + std::strerror(errno);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<RunRecorder>(new RunRecorder(file, options, store, engine));
}

RunRecorder::RunRecorder(std::FILE* file, const Options& options, const KeyValueStore& store, Engine& engine)
    : file_(file), path_(options.recordPath), store_(store), engine_(engine), eventsPath_(options.eventsPath) {
  // Measured before the run adds lines: if the file holds 1000 bytes now, Finish digests from byte
  // 1000 on.
  eventsFrom_ = RunDigest::FileSize(eventsPath_);
  RunRecording header;
  header.build = BuildIdentity();
  header.seed = options.seed;
  header.qa = options.qa;
  header.testCourse = options.testCourse;
  header.settings = options.settings;
  header.sdkKeySet = !options.settings.sdkKey.empty();
  for (const std::string& key : store.Keys()) {
    const StoredEntry entry = store.Read(key);
    if (entry.kind == StoredEntry::Kind::Text) header.store.push_back({key, true, entry.text, 0});
    if (entry.kind == StoredEntry::Kind::Integer) header.store.push_back({key, false, {}, entry.integer});
  }
  // Also sets lastScreen_, so BeforeFrame writes a screen line only once the size differs from the
  // header's.
  header.screen = lastScreen_ = Canvas::ScreenSize();
  Write(HeaderLine(header));

  engine_.System<UiEventSystem>().tap = [this](const UiEventSystem::Queued& q) {
    if (!capturing_) return;
    RecordedEvent e;
    e.kind = KindOf(q.kind);
    e.frame = NextFrame();
    e.position = q.position;
    e.text = q.text;
    Write(EventLine(e));
  };
  engine_.System<HttpSystem>().onFinished = [this](const HttpSystem::Outcome& o) {
    RecordedEvent e;
    e.kind = RecordedKind::Http;
    // Requests are done at a frame's end, or in a held frame: the frame that runs.
    e.frame = capturing_ ? NextFrame() : engine_.frameCount();
    e.request = o.request;
    e.transportOk = o.transportOk;
    e.responseCode = o.responseCode;
    e.text = o.error;
    Write(EventLine(e));
  };
}

// Both hooks hold `this`, so they are cleared before the recorder goes. FindSystem can give null,
// and then there is no hook left to clear. No end line is written unless Finish was called.
RunRecorder::~RunRecorder() {
  if (UiEventSystem* ui = engine_.FindSystem<UiEventSystem>()) ui->tap = nullptr;
  if (HttpSystem* http = engine_.FindSystem<HttpSystem>()) http->onFinished = nullptr;
  std::fclose(file_);
}

uint64_t RunRecorder::NextFrame() const { return engine_.frameCount() + 1; }

// The first failure is logged once and ends all later writing, so the file never continues after a
// gap. Flushing each line makes a full disk show up at that line.
void RunRecorder::Write(const std::string& line) {
  if (writeFailed_) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
    writeFailed_ = true;
    Log::Error("recording: cannot write " + Log::OneLine(path_) + ": " + std::strerror(errno) +
               "; the rest of the run is not recorded");
  }
}

void RunRecorder::Action(RecordedKind kind) {
  RecordedEvent e;
  e.kind = kind;
  e.frame = NextFrame();
  Write(EventLine(e));
}

void RunRecorder::BeforeFrame(double delta) {
  const uint64_t frame = NextFrame();
  const Vec2 screen = Canvas::ScreenSize();
  if (screen.x != lastScreen_.x || screen.y != lastScreen_.y) {
    lastScreen_ = screen;
    RecordedEvent e;
    e.kind = RecordedKind::Screen;
    e.frame = frame;
    e.position = screen;
    Write(EventLine(e));
  }
  // lastDelta_ starts at -1, so the first frame's step is written; a steady step then needs no
  // further line.
  if (delta != lastDelta_) {
    lastDelta_ = delta;
    RecordedEvent e;
    e.kind = RecordedKind::Delta;
    e.frame = frame;
    e.delta = delta;
    Write(EventLine(e));
  }
  capturing_ = false;
}

void RunRecorder::AfterFrame() {
  capturing_ = true;
  const uint64_t frame = engine_.frameCount();
  // Comes before Checkpoint, so that the check after frame 60 covers the runner's position in
  // frame 60 too.
  digest_.AfterFrame(frame);
  if (frame % RunRecording::kCheckEvery == 0) Write(CheckLine({frame, digest_.Checkpoint(frame, store_)}));
}

RunDigest::Final RunRecorder::Finish() {
  const RunDigest::Final d = digest_.Finish(store_, eventsPath_, eventsFrom_);
  // A second call prints the digest again but adds no second end line, which ReadRecording would
  // refuse as text after the end.
  if (!finished_) {
    finished_ = true;
    Write(EndLine({engine_.frameCount(), d.digest, d.save, d.events, d.path}));
  }
  PrintDigest("run", d);
  return d;
}
