// Recording and replaying runs through the program: `--record FILE` and `--replay FILE`. A
// replay of a recording runs the same game (the same digest of the save, the events file and
// the runner's path); a recording that no longer matches says so; a broken one is refused.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_test.h"

namespace {

namespace fs = std::filesystem;

using program_test::Outcome;

class ReplayTest : public program_test::ProgramTest {
 protected:
  // Runs the program with `args` (paths relative to the test's folder); stdout to out.txt.
  int Run(const std::string& args) { return Cashlane(args).code; }
  // The digest printed on the line that starts with `who` ("run", "replay").
  std::string Digest(const std::string& who) const {
    const std::string out = Read("out.txt");
    const std::string prefix = who + " digest: ";
    const size_t at = out.find(prefix);
    return at == std::string::npos ? "" : out.substr(at + prefix.size(), 16);
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::istringstream in(Read(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  // A short recording of the steering bot: presses, many moves, a release.
  std::vector<std::string> SteerRecording() {
    EXPECT_EQ(Run("--headless --bot steer --frames 300 --store s.db --events s.jsonl --record steer.rec"), 0)
        << Read("err.txt");
    return Lines("steer.rec");
  }
};

TEST_F(ReplayTest, ABotsThreeLevelRunWithAWatchedAdReplaysToTheSameDigest) {
  // The reachability probe goes to a port that refuses at once: the ad reports wait for its
  // answer, and an address that is slow to fail could leave them unwritten when the run ends.
  Write("probe.json", R"({"echoServer": "http://127.0.0.1:9/"})");
  ASSERT_EQ(Run("--headless --bot play --levels 3 --seed 1 --store run.db --events run.jsonl --record run.rec "
                "--settings probe.json"),
            0)
      << Read("err.txt");
  const std::string out = Read("out.txt");
  ASSERT_NE(out.find("levels: 3 finished"), std::string::npos) << out;
  ASSERT_NE(out.find("play: x3 video watched"), std::string::npos) << out;
  ASSERT_NE(Read("run.jsonl").find(R"("event":"video_ads_watch")"), std::string::npos);
  const std::string recorded = Digest("run");
  ASSERT_EQ(recorded.size(), 16u) << out;

  ASSERT_EQ(Run("--headless --replay run.rec --events replay.jsonl"), 0) << Read("out.txt") << Read("err.txt");
  EXPECT_EQ(Digest("replay"), recorded);
  EXPECT_NE(Read("out.txt").find("replay: the same run as the recording"), std::string::npos);
  EXPECT_EQ(Read("replay.jsonl"), Read("run.jsonl"));  // the very same analytics, line for line

  // A run that starts from the stored level 3 records that store, and replays from it.
  ASSERT_EQ(Run("--headless --bot play --levels 1 --seed 2 --store run.db --events more.jsonl --record more.rec"), 0)
      << Read("err.txt");
  ASSERT_NE(Read("out.txt").find("level 4: won"), std::string::npos) << Read("out.txt");
  const std::string second = Digest("run");
  ASSERT_EQ(Run("--headless --replay more.rec"), 0) << Read("out.txt");
  EXPECT_EQ(Digest("replay"), second);
}

TEST_F(ReplayTest, AChangedRecordingIsDetected) {
  const std::vector<std::string> original = SteerRecording();
  const std::string recorded = Digest("run");
  struct Case {
    const char* change;
    std::function<void(std::vector<std::string>&)> edit;
    int code;
    const char* says;
  };
  const auto nth = [](std::vector<std::string>& lines, const std::string& kind, int n) -> std::string& {
    for (std::string& line : lines) {
      if (line.find("{\"k\":\"" + kind + "\"") == 0 && n-- == 0) return line;
    }
    return lines.front();
  };
  const std::vector<Case> cases = {
      {"a drag moved sideways",
       [&](std::vector<std::string>& lines) {
         std::string& move = nth(lines, "move", 20);
         move.replace(move.find("\"x\":") + 4, 1, "9");
       },
       1, "replay: the recording no longer matches this game: the state after frame"},
      {"a slower clock",
       [&](std::vector<std::string>& lines) { nth(lines, "dt", 0) = R"({"k":"dt","f":1,"dt":0.02})"; }, 1,
       "replay: the recording no longer matches this game"},
      {"another end", [&](std::vector<std::string>& lines) {
         std::string& end = lines.back();
         end.replace(end.find("\"digest\":\"") + 10, 4, "0000");
       },
       1, "replay: the run ends differently from the recording"},
      {"another build that still plays the same",
       [&](std::vector<std::string>& lines) {
         std::string& header = lines.front();
         const size_t at = header.find("\"build\":\"") + 9;
         header.replace(at, header.find('"', at) - at, "older-build");
       },
       0, "replay: the same run as the recording"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = original;
    c.edit(lines);
    Write("changed.rec", Join(lines));
    EXPECT_EQ(Run("--headless --replay changed.rec"), c.code) << c.change << "\n" << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find(c.says), std::string::npos) << c.change << "\n" << out;
    if (c.code == 1 && std::string(c.says).find("no longer matches") != std::string::npos) {
      // One line, and no digest of a run that went its own way.
      EXPECT_EQ(out.find("replay digest"), std::string::npos) << c.change;
    }
    if (c.code == 0) {
      EXPECT_EQ(Digest("replay"), recorded) << c.change;
    }
  }
}

TEST_F(ReplayTest, BrokenRecordingsAreRefusedWithOneLine) {
  const std::vector<std::string> lines = SteerRecording();
  const std::string whole = Join(lines);
  std::vector<std::string> noEnd(lines.begin(), lines.end() - 1);
  std::vector<std::string> outOfOrder = lines;
  std::swap(outOfOrder[2], outOfOrder[lines.size() - 3]);
  std::string format2 = lines.front();
  format2.replace(format2.find("\"format\":1"), 10, "\"format\":2");
  std::string withKey = lines.front();
  withKey.replace(withKey.find("\"settings\":{") + 12, 0, "\"sdkKey\":\"abc\",");
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"empty", "", "empty; not a recording"},
      {"not JSON", "hello\n", "line 1: not a JSON object"},
      {"another file", "{\"t\":1}\n", "line 1: k: missing"},
      {"no header", lines[1] + "\n", "line 1: not a recording of this game"},
      {"cut short", Join(noEnd), "the recording was cut short"},
      {"cut in a line", whole.substr(0, whole.size() / 2), "the file may be cut short"},
      {"frames out of order", Join(outOfOrder), "out of order"},
      {"another format", format2 + "\n", "line 1: format: this game reads recordings of format 1, not 2"},
      {"a key in it", withKey + "\n", "line 1: settings.sdkKey: a recording never holds the key"},
      {"an unknown kind", lines.front() + "\n{\"k\":\"teleport\",\"f\":3}\n", "line 2: k: unknown kind \"teleport\""},
      {"a press off any screen", lines.front() + "\n{\"k\":\"press\",\"f\":3,\"x\":1e300,\"y\":0}\n", "line 2: x: expected a number"},
      {"text after the end", whole + lines[1] + "\n", "text after the end line"},
  };
  for (const Case& c : cases) {
    Write("bad.rec", c.text);
    EXPECT_EQ(Run("--headless --replay bad.rec"), 2) << c.name << "\n" << Read("out.txt");
    const std::string err = Read("err.txt");
    EXPECT_EQ(err.rfind("cashlane: bad.rec", 0), 0u) << c.name << "\n" << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.name << "\n" << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": one line\n" << err;
  }
  EXPECT_EQ(Run("--headless --replay missing.rec"), 2);
  EXPECT_NE(Read("err.txt").find("cannot read the recording missing.rec"), std::string::npos) << Read("err.txt");
  fs::create_directories(dir / "folder.rec");
  EXPECT_EQ(Run("--headless --replay folder.rec"), 2);
  EXPECT_NE(Read("err.txt").find("cannot read the recording folder.rec: is a folder, not a file"), std::string::npos)
      << Read("err.txt");
}

// An end line may not count more frames than the check lines cover (one follows every 60 frames):
// a recording that asks for 10^12 frames, or 2^64 - 1, is refused at once instead of replaying for
// ever; the true count replays to its recorded end.
TEST_F(ReplayTest, AFrameCountBeyondTheRecordingIsRefused) {
  std::vector<std::string> lines = SteerRecording();
  const std::string end = lines.back();
  const size_t at = end.find("\"frames\":300,");
  ASSERT_NE(at, std::string::npos) << end;
  for (const char* frames : {"360", "1000000000000", "18446744073709551615"}) {
    SCOPED_TRACE(frames);
    lines.back() = std::string(end).replace(at + 9, 3, frames);
    Write("long.rec", Join(lines));
    const Outcome run = Cashlane("--headless --replay long.rec", 20);
    EXPECT_EQ(run.code, 2) << run.err;  // 124: it ran on
    EXPECT_NE(run.err.find("frames: more than the recording holds"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  lines.back() = end;
  Write("long.rec", Join(lines));
  const Outcome run = Cashlane("--headless --replay long.rec", 60);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("replay: the same run as the recording (300 frames)"), std::string::npos) << run.out;
}

// The test course is part of what a run depends on: its replay plays the test course again,
// not the level files, all the way to the finish.
TEST_F(ReplayTest, ARunOnTheTestCourseReplaysOnTheTestCourse) {
  ASSERT_EQ(Run("--headless --test-course --bot steer --frames 1700 --store s.db --events s.jsonl --record course.rec"), 0)
      << Read("err.txt");
  const std::string recorded = Digest("run");
  ASSERT_FALSE(recorded.empty()) << Read("out.txt");
  ASSERT_EQ(Run("--headless --replay course.rec --store r.db --events r.jsonl"), 0) << Read("out.txt") << Read("err.txt");
  EXPECT_EQ(Digest("replay"), recorded);
}

}  // namespace

#endif
