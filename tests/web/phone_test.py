#!/usr/bin/python3
"""The game's phone side in headless Chromium at a 450 x 800 touch viewport, from a fresh profile,
served from 127.0.0.1 on a free port, with Chromium's own rule for sound (it starts only after a
gesture).

- Touch: the first finger steers through the same pointer as the mouse; a second finger is
  ignored, also once the first has lifted; the mouse and the Escape key work as on the desktop.
- Sound is silent until the first tap and runs after it.
- The parallax camera: a page that must ask for device motion asks at the first tap; before an
  answer, after a refusal and once the events stop the camera stays still; with motion it turns.
  A browser that does not ask (Chromium) gives the motion at once.
- Vibration: the game's pulses reach navigator.vibrate; switched off in the settings, none do.
- A page out of sight (another tab in front) or without focus pauses the game and suspends its
  sound; coming back shows the pause screen; a paused page asks for no animation frames.

navigator.vibrate, DeviceMotionEvent.requestPermission and requestAnimationFrame are stood in
for by a script the page gets before its own; device motion is dispatched as the browser would.
The page's CPU time (paused and running) is printed for a person to read, never judged here.

    python3 tests/web/phone_test.py [--site build-web/site] [--out build-web/phone-test]
"""
import argparse
import json
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "scripts"))

import devtools  # noqa: E402
from serve_web import BackgroundServer  # noqa: E402

VIEWPORT = (450, 800)
TEST_COURSE = "?test-course&bot=steer"  # the scripted player wins it on the middle line
PULSE_MS = {40, 150, 320}  # light, warning and heavy pulses (platform/render/game_controllers.cpp)

# Before the page's own scripts: stand-ins that record what the game asks of the phone. `answer`
# is what DeviceMotionEvent.requestPermission resolves to, or null for a browser without it.
STAND_INS = """(() => {
  const answer = %s;
  const record = window.phoneTest = { vibrations: [], asks: 0, frames: 0 };
  Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (pattern) => {
    record.vibrations.push(pattern);
    return true;
  } });
  if (answer === null) {
    delete DeviceMotionEvent.requestPermission;
  } else {
    DeviceMotionEvent.requestPermission = () => { record.asks++; return Promise.resolve(answer); };
  }
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => { record.frames++; return frame(callback); };
  // The phone turning: rotation rate events (degrees per second) every 16 ms for `ms`.
  record.turn = (beta, gamma, ms) => new Promise((done) => {
    const start = performance.now();
    const timer = setInterval(() => {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
        rotationRate: { alpha: 0, beta: beta, gamma: gamma }, interval: 16 }));
      if (performance.now() - start >= ms) { clearInterval(timer); done(true); }
    }, 16);
  });
})();"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def say(text):
    print(f"phone test: {text}", flush=True)


def status(page):
    text = page.evaluate("window.cashlane && window.cashlane.status ? window.cashlane.status() : null")
    return json.loads(text) if text else None


def wait_status(page, what, predicate, timeout=20):
    """Polls the page's status until predicate holds; the last status in the failure message."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = status(page)
        except devtools.DevToolsError as error:  # the page may be between documents
            last = str(error)
        if isinstance(last, dict) and predicate(last):
            return last
        time.sleep(0.1)
    raise Failure(f"{what}: not within {timeout} s (last status: {last})")


def later_frames(page, count=10, timeout=20):
    """The status once `count` more game frames have run."""
    frames = status(page)["frames"]
    return wait_status(page, f"{count} more frames", lambda s: s["frames"] >= frames + count, timeout)


def steady_runner(page, timeout=20):
    """The runner's sideways place once it has come to rest (it eases towards where it is steered)."""
    deadline = time.monotonic() + timeout
    last = status(page)["runnerX"]
    while time.monotonic() < deadline:
        now = later_frames(page)["runnerX"]
        if abs(now - last) < 1e-4:
            return now
        last = now
    raise Failure(f"the runner did not come to rest within {timeout} s (x {last})")


def pointer_at(s, x, y):
    """Whether the game's pointer is held at the page point (x, y) (CSS pixels from the top left;
    the game counts drawable pixels from the lower left, one per CSS pixel here)."""
    p = s["pointer"]
    return p["held"] and abs(p["x"] - x) < 1.5 and abs(p["y"] - (VIEWPORT[1] - y)) < 1.5


def recorded(page):
    return page.evaluate("({vibrations: phoneTest.vibrations, asks: phoneTest.asks, frames: phoneTest.frames})")


def cpu_share(page, seconds):
    """The page's main-thread busy time over `seconds` of its clock, as a share of one core."""
    busy0, clock0 = page.task_seconds()
    time.sleep(seconds)
    busy1, clock1 = page.task_seconds()
    return (busy1 - busy0) / max(clock1 - clock0, 1e-6)


class Run:
    def __init__(self, site, out):
        self.out = out
        self.work = tempfile.mkdtemp(prefix="cashlane-phone-test.")
        self.log = os.path.join(out, "chromium.log")
        if os.path.exists(self.log):
            os.remove(self.log)
        self.server = BackgroundServer(site)
        self.url = self.server.url
        self.browser = devtools.Chromium(os.path.join(self.work, "profile"), self.log, autoplay=False)
        self.page = self.browser.new_page()
        self.page.set_viewport(*VIEWPORT, True)
        self.stand_ins = None
        self.figures = {}

    def close(self):
        self.browser.close()
        self.server.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def open(self, query="", answer="granted"):
        """Loads the page with the stand-ins (requestPermission answering `answer`)."""
        if self.stand_ins:
            self.page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": self.stand_ins})
        self.stand_ins = self.page.call("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": STAND_INS % json.dumps(answer)})["identifier"]
        self.page.navigate(self.url + query)
        return wait_status(self.page, f"start of {self.url + query}",
                           lambda s: s["state"] in ("ready", "playing") and s["frames"] >= 30, 60)

    def tap(self, x, y):
        self.page.touch("touchStart", {1: (x, y)})
        time.sleep(0.05)
        self.page.touch("touchEnd", {})

    def tap_element(self, name):
        place = self.page.evaluate(f"cashlane.place({json.dumps(name)})")
        check(place, f"{name} is not on screen")
        at = json.loads(place)
        self.tap(at["x"], at["y"])

    def turn_phone(self, beta, gamma, ms):
        self.page.evaluate(f"phoneTest.turn({beta}, {gamma}, {ms})", await_promise=True)

    def camera_stays_still(self, what):
        before = later_frames(self.page)["tilt"]
        self.turn_phone(40, -40, 600)
        after = later_frames(self.page)["tilt"]
        check(after == before, f"{what}, the camera should stay still: tilt {before} -> {after}")

    def wait_won(self):
        """The scripted player's run of the test course to its finish (one of each course object,
        money among them: pulses on the way and at the end)."""
        return wait_status(self.page, "the test course's finish", lambda s: s["state"] == "won", 240)

    # The checks, in order: each leaves the page where the next one starts.

    def silent_and_still_until_the_first_tap(self):
        s = self.open()
        check(s["audio"] == "suspended", f"before any gesture the sound should wait, status {s}")
        self.camera_stays_still("before the first tap (no permission asked yet)")
        check(recorded(self.page)["asks"] == 0, "device motion was asked for before a tap")
        say("ok: before the first tap the sound waits and the camera stays still, nothing asked")

    def first_finger_steers_the_second_is_ignored(self):
        page = self.page
        a, b = (225, 560), (90, 300)
        page.touch("touchStart", {1: a})
        s = wait_status(page, "the first finger's press", lambda s: pointer_at(s, *a))
        check(recorded(page)["asks"] == 0, "device motion was asked for when the finger landed")
        for dx in (15, 35, 60, 80):
            page.touch("touchMove", {1: (a[0] + dx, a[1])})
            time.sleep(1 / 30)
        a = (a[0] + 80, a[1])
        s = wait_status(page, "the first finger's drag", lambda s: pointer_at(s, *a) and s["state"] == "playing")
        check(s["runnerX"] > 0, f"a drag to the right should steer the runner right, status {s}")
        settled = steady_runner(page)
        page.touch("touchStart", {1: a, 2: b})
        for dy in (40, 90, 150):
            page.touch("touchMove", {1: a, 2: (b[0] + dy, b[1] + dy)})
            time.sleep(1 / 30)
        s = later_frames(page, 20)
        check(pointer_at(s, *a), f"the second finger moved the pointer from the first's place {a}: {s['pointer']}")
        check(abs(s["runnerX"] - settled) < 1e-3, f"the second finger steered: runner {settled} -> {s['runnerX']}")
        b = (b[0] + 150, b[1] + 150)
        page.touch("touchEnd", {1: a})  # the first finger lifts, the second stays
        wait_status(page, "the first finger's lift", lambda s: not s["pointer"]["held"])
        settled = steady_runner(page)
        for dx in (-40, -100, -160):
            page.touch("touchMove", {2: (b[0] + dx, b[1])})
            time.sleep(1 / 30)
        s = later_frames(page, 20)
        check(not s["pointer"]["held"], f"the second finger took the pointer once the first lifted: {s['pointer']}")
        check(abs(s["runnerX"] - settled) < 1e-3, f"the second finger steered alone: runner {settled} -> {s['runnerX']}")
        page.touch("touchEnd", {})
        say(f"ok: the first finger steers (runner at x {settled:.2f}); a second finger is ignored, "
            "also after the first lifts")

    def the_first_tap_starts_sound_and_asks_for_motion(self):
        s = wait_status(self.page, "the sound after the first tap", lambda s: s["audio"] == "running")
        check(recorded(self.page)["asks"] == 1, f"device motion should be asked for once, at the first tap: "
              f"{recorded(self.page)['asks']} times")
        before = later_frames(self.page)["tilt"]
        # Slowly enough that the camera stays short of its 3 degree limits: a camera that went on
        # turning once the events stopped would show.
        self.turn_phone(12, -12, 800)
        turned = later_frames(self.page, 2)["tilt"]
        check(turned[0] < before[0] - 0.3 and turned[1] > before[1] + 0.3,
              f"turning the phone should tilt the camera: {before} -> {turned}")
        time.sleep(0.5)
        held = later_frames(self.page)["tilt"]
        time.sleep(1)
        still = later_frames(self.page)["tilt"]
        check(still == held, f"with the events stopped the camera should stay where it is: {held} -> {still}")
        say(f"ok: the first tap starts the sound (audio {s['audio']}) and asks for device motion once; "
            f"granted, the camera turns with the phone (tilt {before} -> {turned}) and stops with it")

    def mouse_and_keys_as_on_the_desktop(self):
        page = self.page
        page.key("Escape", "Escape", 27)
        wait_status(page, "the pause screen after Escape", lambda s: s["pauseScreen"])
        page.key("Escape", "Escape", 27)
        wait_status(page, "the game after a second Escape", lambda s: not s["pauseScreen"])
        path = [(200, 600), (230, 600), (260, 590)]
        page.mouse("mousePressed", *path[0])
        wait_status(page, "the mouse press", lambda s: pointer_at(s, *path[0]))
        for point in path[1:]:
            page.mouse("mouseMoved", *point)
            wait_status(page, "the mouse drag", lambda s: pointer_at(s, *point))
        page.mouse("mouseReleased", *path[-1])
        wait_status(page, "the mouse release", lambda s: not s["pointer"]["held"])
        say("ok: Escape shows and hides the pause screen; the mouse drags the same pointer as the finger")

    def hidden_page_pauses_silently(self):
        page = self.page
        other = self.browser.open_other_tab()
        s = wait_status(page, "the pause while out of sight", lambda s: s["state"] == "paused")
        check(page.evaluate("document.visibilityState") == "hidden", "the page should be out of sight")
        s = wait_status(page, "the sound while out of sight", lambda s: s["audio"] == "suspended")
        self.figures["hidden"] = cpu_share(page, 5)
        self.browser.activate(page)
        self.browser.close_tab(other)
        s = wait_status(page, "the pause screen on return", lambda s: s["state"] != "paused" and s["pauseScreen"])
        s = wait_status(page, "the sound on return", lambda s: s["audio"] == "running")
        shot = page.screenshot(os.path.join(self.out, "pause-screen-450x800.png"))
        self.tap(225, 500)
        wait_status(page, "the game after a tap on the pause screen", lambda s: not s["pauseScreen"])
        say("ok: out of sight the game pauses with its sound suspended; back, the pause screen shows "
            f"({shot}) and a tap continues")

    def unfocused_page_pauses_and_idles(self):
        page = self.page
        self.figures["running"] = cpu_share(page, 10)
        page.evaluate("window.dispatchEvent(new FocusEvent('blur')), true")
        s = wait_status(page, "the pause without focus", lambda s: s["state"] == "paused" and s["audio"] == "suspended")
        time.sleep(0.5)
        frames, asked = s["frames"], recorded(page)["frames"]
        self.figures["paused"] = cpu_share(page, 10)
        s, asked_since = status(page), recorded(page)["frames"] - asked
        check(s["frames"] == frames, f"the paused game ran {s['frames'] - frames} frames")
        check(asked_since == 0, f"the paused page asked for {asked_since} animation frames")
        page.evaluate("window.dispatchEvent(new FocusEvent('focus')), true")
        s = wait_status(page, "the pause screen with focus back", lambda s: s["state"] != "paused" and s["pauseScreen"])
        wait_status(page, "the sound with focus back", lambda s: s["audio"] == "running")
        time.sleep(0.5)
        asked = recorded(page)["frames"]
        time.sleep(2)
        asked_since = recorded(page)["frames"] - asked
        check(asked_since == 0, f"the page under the standing pause screen asked for {asked_since} animation frames")
        self.tap(225, 500)
        wait_status(page, "the game after a tap on the pause screen", lambda s: not s["pauseScreen"])
        say("ok: without focus the game pauses silently and the page asks for no frames; with focus "
            "back the pause screen shows (and idles too) until a tap")

    def vibration_reaches_the_phone(self):
        self.open(TEST_COURSE, answer=None)
        check(recorded(self.page)["asks"] == 0, "a browser without requestPermission was asked")
        before = later_frames(self.page)["tilt"]
        self.turn_phone(0, 30, 600)
        turned = later_frames(self.page, 2)["tilt"]
        check(turned[1] < before[1] - 0.2, f"without a permission to ask, motion should tilt the camera at once: "
              f"{before} -> {turned}")
        self.wait_won()
        pulses = recorded(self.page)["vibrations"]
        check(pulses and set(pulses) <= PULSE_MS, f"the run's pulses should vibrate: {pulses}")
        say(f"ok: device motion without a permission to ask turns the camera; the pulses of a run vibrate "
            f"({len(pulses)} calls, ms {sorted(set(pulses))})")

    def vibration_toggle_silences_it(self):
        self.open(answer="denied")
        self.tap_element("SettingsButton")
        wait_status(self.page, "the settings panel", lambda s: json.loads(self.page.evaluate(
            "cashlane.place('VibrationButton') || 'null'")) is not None)
        check(recorded(self.page)["asks"] == 1, "device motion should be asked for at the first tap")
        time.sleep(0.5)  # the panel's fade
        self.tap_element("VibrationButton")
        wait_status(self.page, "vibration switched off", lambda s: not s["haptics"])
        self.camera_stays_still("device motion refused")
        wait_status(self.page, "the setting saved", lambda s: not s["savePending"] and not s["saving"])
        self.open(TEST_COURSE)
        check(not status(self.page)["haptics"], "the vibration setting was not kept")
        self.wait_won()
        pulses = recorded(self.page)["vibrations"]
        check(not pulses, f"with vibration off nothing should vibrate: {pulses}")
        say("ok: refused device motion keeps the camera still; with vibration switched off in the "
            "settings a whole run vibrates nothing")


def main(argv):
    parser = argparse.ArgumentParser(description="The phone side of the built web site in headless Chromium.")
    parser.add_argument("--site", default=os.path.join(REPO, "build-web", "site"))
    parser.add_argument("--out", default=os.path.join(REPO, "build-web", "phone-test"),
                        help="folder for chromium.log and the pause screen's screenshot")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"phone test: no site at {args.site} (build it: scripts/build-web.sh)", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    started_at = time.monotonic()
    run = Run(args.site, args.out)
    try:
        for step in (run.silent_and_still_until_the_first_tap, run.first_finger_steers_the_second_is_ignored,
                     run.the_first_tap_starts_sound_and_asks_for_motion, run.mouse_and_keys_as_on_the_desktop,
                     run.hidden_page_pauses_silently, run.unfocused_page_pauses_and_idles,
                     run.vibration_reaches_the_phone, run.vibration_toggle_silences_it):
            step()
    except (Failure, devtools.DevToolsError) as error:
        print(f"phone test: FAILED: {error}", file=sys.stderr)
        for line in run.page.console_lines()[-25:]:
            print(f"  console: {line}", file=sys.stderr)
        for text in run.page.exceptions[-5:]:
            print(f"  uncaught: {text}", file=sys.stderr)
        print(f"  chromium's log: {run.log}", file=sys.stderr)
        return 1
    finally:
        run.close()
    figures = ", ".join(f"{name} {share * 100:.1f} %" for name, share in run.figures.items())
    say(f"the page's main thread, share of one core: {figures}")
    say(f"passed in {time.monotonic() - started_at:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
