// Window state: minimised, hidden or unfocused pauses; the game runs again only when all three
// are back, and repeated events change nothing.
#include "platform/render/window_state.h"

#include <gtest/gtest.h>

#include <ostream>

namespace render {
namespace {

using Change = WindowState::Change;

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(WindowState, RunsUntilToldOtherwise) {
  WindowState s;
  EXPECT_FALSE(s.paused());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_EQ(s.Handle(key), Change::None);
  EXPECT_EQ(s.Handle(Window(SDL_WINDOWEVENT_MOVED)), Change::None);
}

struct Step {
  Uint8 event;
  Change change;
};
// Test names show the events rather than their bytes.
void PrintTo(const Step& s, std::ostream* os) { *os << static_cast<int>(s.event); }

class WindowStateSequence : public ::testing::TestWithParam<std::vector<Step>> {};

TEST_P(WindowStateSequence, PausesAndResumesAsTheWindowComesAndGoes) {
  WindowState s;
  int i = 0;
  for (const Step& step : GetParam()) EXPECT_EQ(s.Handle(Window(step.event)), step.change) << "step " << i++;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, WindowStateSequence,
    ::testing::Values(
        std::vector<Step>{{SDL_WINDOWEVENT_FOCUS_LOST, Change::Paused}, {SDL_WINDOWEVENT_FOCUS_GAINED, Change::Resumed}},
        std::vector<Step>{{SDL_WINDOWEVENT_MINIMIZED, Change::Paused}, {SDL_WINDOWEVENT_RESTORED, Change::Resumed}},
        std::vector<Step>{{SDL_WINDOWEVENT_HIDDEN, Change::Paused}, {SDL_WINDOWEVENT_SHOWN, Change::Resumed}},
        // Minimising also takes the focus: restoring alone is not enough.
        std::vector<Step>{{SDL_WINDOWEVENT_MINIMIZED, Change::Paused},
                          {SDL_WINDOWEVENT_FOCUS_LOST, Change::None},
                          {SDL_WINDOWEVENT_RESTORED, Change::None},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, Change::Resumed}},
        // Repeats report nothing new.
        std::vector<Step>{{SDL_WINDOWEVENT_FOCUS_LOST, Change::Paused},
                          {SDL_WINDOWEVENT_FOCUS_LOST, Change::None},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, Change::Resumed},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, Change::None}},
        // A maximised window is no longer minimised.
        std::vector<Step>{{SDL_WINDOWEVENT_MINIMIZED, Change::Paused}, {SDL_WINDOWEVENT_MAXIMIZED, Change::Resumed}}));

}  // namespace
}  // namespace render
