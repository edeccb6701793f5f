#!/usr/bin/python3
"""The game in headless Chromium, from a fresh profile, served from 127.0.0.1 on a free port.

At a 450 x 800 touch viewport: the page starts; a touch drag starts the run; the play bot wins
two levels; a reload keeps the stored level; a screenshot of the running course is a picture.
At 1280 x 720 the portrait game is pillarboxed at its own width between background bands. The
service worker has cached every file and Chromium finds the page installable; with the server
stopped and the browser started again on the same profile, the page starts and the save is
still there. A new build takes the old one's place at the next visit. The screenshots are kept in the output folder for a person to look at.

    python3 tests/web/browser_test.py [--site build-web/site] [--out build-web/browser-test]
"""
import argparse
import json
import os
import re
import shutil
import socket
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "scripts"))

import devtools  # noqa: E402
import pictures  # noqa: E402
from serve_web import BackgroundServer  # noqa: E402

PORTRAIT = (450, 800)
LANDSCAPE = (1280, 720)
DESIGN_ASPECT = 720 / 1280  # the game's canvas, width over height
LEVEL_LINE = re.compile(r"^level (\d+): (won|lost), coins (\d+), stored level (\d+)$")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def say(text):
    print(f"browser test: {text}", flush=True)


def status(page):
    text = page.evaluate("window.cashlane && window.cashlane.status ? window.cashlane.status() : null")
    return json.loads(text) if text else None


def wait_status(page, what, predicate, timeout):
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
        time.sleep(0.2)
    raise Failure(f"{what}: not within {timeout} s (last status: {last})")


def started(s):
    return s.get("state") in ("ready", "playing") and s.get("frames", 0) >= 30


def open_game(page, url, timeout=60):
    page.navigate(url)
    return wait_status(page, f"start of {url}", started, timeout)


def cache_listing(page):
    """{cache name: [paths relative to the site]} of the page's origin."""
    return page.evaluate("""(async () => {
        const scope = new URL('./', location.href).href;
        const result = {};
        for (const name of await caches.keys()) {
          const requests = await (await caches.open(name)).keys();
          result[name] = requests.map((r) => r.url.startsWith(scope) ? r.url.slice(scope.length) : r.url);
        }
        return result;
      })()""", await_promise=True)


def site_files(site):
    found = []
    for folder, _, names in os.walk(site):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/"))
    return sorted(found)


def build_id(site):
    with open(os.path.join(site, "sw.js")) as file:
        match = re.search(r"const BUILD_ID = '([^']*)'", file.read())
    check(match and "@" not in match.group(1), "sw.js has no build id filled in")
    return match.group(1)


def port_refuses(port):
    with socket.socket() as probe:
        probe.settimeout(2)
        return probe.connect_ex(("127.0.0.1", port)) != 0


class Run:
    def __init__(self, site, out):
        self.out = out
        self.work = tempfile.mkdtemp(prefix="cashlane-browser-test.")
        self.site = os.path.join(self.work, "site")
        # A copy: the last check changes its service worker to stand for a new build.
        shutil.copytree(site, self.site)
        self.profile = os.path.join(self.work, "profile")
        self.log = os.path.join(out, "chromium.log")
        if os.path.exists(self.log):
            os.remove(self.log)
        self.server = BackgroundServer(self.site)
        self.url = self.server.url
        self.browser = None
        self.page = None
        self.level = 1  # the level the page should show from the save

    def start_browser(self, viewport=PORTRAIT, touch=True):
        self.browser = devtools.Chromium(self.profile, self.log)
        self.page = self.browser.new_page()
        self.page.set_viewport(*viewport, touch)

    def shot(self, name):
        path = os.path.join(self.out, name)
        self.page.screenshot(path)
        return path

    def close(self):
        if self.browser:
            self.browser.close()
        self.server.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    # The checks, in order: each leaves the browser where the next one starts.

    def page_starts(self):
        self.start_browser()
        s = open_game(self.page, self.url)
        check(s["state"] == "ready", f"a fresh start should wait for the first drag, status {s}")
        check(s["level"] == 1, f"a fresh profile starts at level 1, status {s}")
        check(s.get("storage") == "persistent", f"storage should be persistent, status {s}")
        check(not self.page.exceptions, f"uncaught errors: {self.page.exceptions}")
        say(f"ok: the page starts at level 1 ({s['frames']} frames, storage {s['storage']})")

    def touch_drag_starts_the_run(self):
        x, y = PORTRAIT[0] / 2, PORTRAIT[1] * 0.7
        self.page.touch_drag([(x, y)] + [(x + dx, y) for dx in (10, 25, 45, 70, 90, 70, 45)])
        s = wait_status(self.page, "the run after a touch drag", lambda s: s["state"] == "playing", 10)
        frames = s["frames"]
        wait_status(self.page, "frames of the run", lambda s: s["frames"] >= frames + 60, 20)
        path = self.shot("portrait-450x800.png")
        problem = pictures.picture_problem(pictures.load(path))
        check(problem is None, f"the screenshot of the running course ({path}) is {problem}")
        say(f"ok: a touch drag starts the run; the course on screen: {path}")

    def bot_wins_two_levels(self):
        since = time.monotonic()
        self.page.navigate(self.url + "?bot=play&levels=2&seed=3")
        deadline = time.monotonic() + 420
        won = []
        while len(won) < 2:
            check(time.monotonic() < deadline, f"two levels not won in 420 s (lines: {won})")
            lines = [m for m in map(LEVEL_LINE.match, self.page.console_lines(since)) if m]
            lost = [m.group(0) for m in lines if m.group(2) == "lost"]
            check(not lost, f"the play bot lost: {lost}")
            won = [m.group(0) for m in lines]
            time.sleep(0.5)
        check(won[1].endswith("stored level 2"), f"the second win should store level 2: {won}")
        s = wait_status(self.page, "level 3 after two wins", lambda s: s["level"] == 3, 30)
        self.level = 3
        check(not self.page.exceptions, f"uncaught errors: {self.page.exceptions}")
        say(f"ok: the play bot wins two levels ({'; '.join(won)}), status level {s['level']}")

    def reload_keeps_the_level(self):
        # At once: the save still holds the level's change back for its quiet second, and the
        # copy into IndexedDB of what it wrote may not have finished.
        s = open_game(self.page, self.url)
        check(s["level"] == self.level, f"after a reload the stored level should be kept (level {self.level}), status {s}")
        say(f"ok: a reload keeps the stored level ({self.level})")

    def landscape_is_pillarboxed(self):
        self.page.set_viewport(*LANDSCAPE, False)
        s = open_game(self.page, self.url)
        wait_status(self.page, "frames at 1280 x 720", lambda t: t["frames"] >= s["frames"] + 30, 20)
        path = self.shot("landscape-1280x720.png")
        image = pictures.load(path)
        width, height = image.size
        check((width, height) == LANDSCAPE, f"screenshot is {width} x {height}")
        game_width = height * DESIGN_ASPECT
        left_band = (0, 0, int(width / 2 - game_width / 2) - 4, height)
        right_band = (int(width / 2 + game_width / 2) + 4, 0, width, height)
        for name, box in (("left", left_band), ("right", right_band)):
            band = pictures.stats(image, box)
            check(band["deviation"] < 6 and band["commonest"] > 0.9,
                  f"the {name} band of {path} is not a plain background: {band}")
        background = pictures.mean_colour(image, left_band)
        check(pictures.colour_distance(background, pictures.mean_colour(image, right_band)) < 6,
              f"the two bands of {path} differ")
        columns = pictures.content_columns(image, background)
        check(columns is not None, f"{path} shows only the background")
        shown = columns[1] - columns[0] + 1
        check(abs(shown - game_width) <= 6 and abs((columns[0] + columns[1]) / 2 - width / 2) <= 4,
              f"the game should be {game_width:.0f} px wide in the middle, it spans columns {columns}")
        problem = pictures.picture_problem(image.crop((columns[0], 0, columns[1] + 1, height)))
        check(problem is None, f"the game's part of {path} is {problem}")
        say(f"ok: at 1280 x 720 the game is {shown} px wide between background bands "
            f"(rgb {tuple(round(c) for c in background)}): {path}")
        self.page.set_viewport(*PORTRAIT, True)

    def files_are_cached(self):
        expected = site_files(self.site)
        name = "cashlane-" + build_id(self.site)
        self.page.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True, timeout=60)
        deadline = time.monotonic() + 60
        while True:
            listing = cache_listing(self.page)
            missing = sorted(set(expected) - set(listing.get(name, [])))
            if not missing:
                break
            check(time.monotonic() < deadline, f"cache {name} lacks {missing} (caches: {sorted(listing)})")
            time.sleep(0.5)
        say(f"ok: the service worker keeps all {len(expected)} files in cache {name}")
        manifest = self.page.call("Page.getAppManifest")
        check(manifest.get("url", "").endswith("/manifest.webmanifest") and not manifest.get("errors"),
              f"the manifest: {manifest.get('url')!r}, errors {manifest.get('errors')}")
        errors = self.page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check(not errors, f"Chromium would not offer to install the page: {errors}")
        say("ok: the page is installable (manifest read without errors, no installability errors)")

    def starts_offline(self):
        port = self.server.port
        self.server.stop()
        check(port_refuses(port), f"port {port} still answers after the server stopped")
        self.browser.close()
        self.start_browser()
        s = open_game(self.page, self.url)
        check(s["level"] == self.level,
              f"offline, after a browser restart, the save should be kept (level {self.level}), status {s}")
        path = self.shot("offline-450x800.png")
        problem = pictures.picture_problem(pictures.load(path))
        check(problem is None, f"the offline start's screenshot ({path}) is {problem}")
        say(f"ok: with the server stopped and the browser restarted the page starts at level {self.level}: {path}")
        self.server = BackgroundServer(self.site, port=port)

    def new_build_replaces_the_old(self):
        old_id = build_id(self.site)
        new_id = old_id + "-next"
        old, new = "cashlane-" + old_id, "cashlane-" + new_id
        sw = os.path.join(self.site, "sw.js")
        with open(sw) as file:
            text = file.read().replace(f"const BUILD_ID = '{old_id}'", f"const BUILD_ID = '{new_id}'")
        with open(sw, "w") as file:
            file.write(text)
        deadline = time.monotonic() + 90
        listing = {}
        while sorted(listing) != [new]:
            check(time.monotonic() < deadline, f"the new build's cache did not replace {old} (caches: {sorted(listing)})")
            open_game(self.page, self.url)
            time.sleep(2)
            try:
                listing = cache_listing(self.page)
            except devtools.DevToolsError:  # the page loading itself again under the new build
                listing = {}
        check(set(listing[new]) >= set(site_files(self.site)), f"cache {new} lacks files")
        s = wait_status(self.page, "the new build's page", started, 60)
        check(s["level"] == self.level, f"the new build should keep the save (level {self.level}), status {s}")
        say(f"ok: a new build's cache ({new}) replaced the old one ({old}) at the next visit")


def main(argv):
    parser = argparse.ArgumentParser(description="The browser test of the built web site.")
    parser.add_argument("--site", default=os.path.join(REPO, "build-web", "site"))
    parser.add_argument("--out", default=os.path.join(REPO, "build-web", "browser-test"),
                        help="folder for the screenshots and chromium.log")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"browser test: no site at {args.site} (build it: scripts/build-web.sh)", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    started_at = time.monotonic()
    run = Run(args.site, args.out)
    try:
        for step in (run.page_starts, run.touch_drag_starts_the_run, run.bot_wins_two_levels,
                     run.reload_keeps_the_level, run.landscape_is_pillarboxed, run.files_are_cached,
                     run.starts_offline, run.new_build_replaces_the_old):
            step()
    except (Failure, devtools.DevToolsError) as error:
        print(f"browser test: FAILED: {error}", file=sys.stderr)
        if run.page:
            for line in run.page.console_lines()[-25:]:
                print(f"  console: {line}", file=sys.stderr)
            for text in run.page.exceptions[-5:]:
                print(f"  uncaught: {text}", file=sys.stderr)
        print(f"  chromium's log: {run.log}", file=sys.stderr)
        return 1
    finally:
        run.close()
    say(f"passed in {time.monotonic() - started_at:.0f} s; screenshots in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
