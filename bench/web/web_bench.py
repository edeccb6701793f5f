#!/usr/bin/python3
"""Benchmarks of the game in the browser, each beside its desktop counterpart, in one run:

- transfer: every file a first visit loads (the page's own requests and the service worker's
  copy of the site), gzip-compressed; target at most 3 MB;
- start: navigation to the first frame of level 1 in headless Chromium (SwiftShader), on a
  first visit (fresh profile) and a repeat visit (files from the service worker's cache);
  beside it the desktop build's first presented frame under Xvfb; target at most 2 s;
- frame: during a ?bot=play run at 450 x 800, the median frames per second and the median CPU
  time of the game's own frame work, beside the desktop build playing the same course;
  target 60 fps and a web frame at most twice the desktop one;
- save: a committed store write with its sync to browser storage, median and slowest of 100
  (with --native-save also the desktop store's save write, from store_bench: about 2 minutes).

    python3 bench/web/web_bench.py [--site build-web/site] [--native build-release/app/cashlane]

Every address is 127.0.0.1. Needs chromium, python3-websocket and, for the desktop figures,
xvfb-run and a release build (built here when missing).
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
sys.path.insert(0, os.path.join(REPO, "scripts"))

import devtools  # noqa: E402
import site_sizes  # noqa: E402
from serve_web import BackgroundServer  # noqa: E402

VIEWPORT = (450, 800)
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
FIRST_FRAME = re.compile(r"render: first frame presented after (\d+) ms")
FRAME_WORK = re.compile(r"render: frame work median ([0-9.]+) ms over (\d+) frames")


def log(text):
    print(f"web bench: {text}", file=sys.stderr, flush=True)


LOADS = []  # the machine's 1-minute load average at the start of each measurement


def phase(name):
    LOADS.append(os.getloadavg()[0])
    log(f"{name} (load average {LOADS[-1]:.0f})")


class Browser:
    """A headless Chromium on a fresh profile, at the phone viewport."""

    def __init__(self, work, name, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix=f"{name}.", dir=work)
        self.chromium = devtools.Chromium(self.profile, os.path.join(work, "chromium.log"))
        self.page = self.chromium.new_page()
        self.page.set_viewport(*VIEWPORT, True)

    def status(self):
        text = self.page.evaluate("window.cashlane && window.cashlane.status ? window.cashlane.status() : null")
        return json.loads(text) if text else None

    def wait(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            try:
                last = self.status()
            except devtools.DevToolsError:
                last = None
            if last and predicate(last):
                return last
            time.sleep(0.1)
        raise RuntimeError(f"{what}: not within {timeout} s (last status {last})")

    def close(self):
        self.chromium.close()


def first_frame_ms(browser, url):
    browser.page.navigate(url)
    s = browser.wait(lambda s: s.get("firstFrameMs") is not None, 60, "the first frame")
    return float(s["firstFrameMs"])


def bench_transfer(work, server, site):
    """Files the first visit loads: the page's requests plus the service worker's cache."""
    browser = Browser(work, "transfer")
    try:
        page = browser.page
        page.call("Network.enable")
        start = page.connection.event_count()
        first_frame_ms(browser, server.url)
        page.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
        time.sleep(2)  # the worker's downloads after the page's load
        requested = set()
        with page.connection.lock:
            events = page.connection.events[start:]
        for event in events:
            if event["method"] == "Network.requestWillBeSent":
                url = urllib.parse.urlsplit(event["params"]["request"]["url"])
                if url.netloc == f"127.0.0.1:{server.port}":
                    requested.add(urllib.parse.unquote(url.path.lstrip("/")) or "index.html")
        cached = browser.page.evaluate("""(async () => {
            const out = [];
            for (const name of await caches.keys())
              for (const r of await (await caches.open(name)).keys()) out.push(new URL(r.url).pathname.slice(1));
            return out; })()""", await_promise=True)
    finally:
        browser.close()
    files = sorted(f for f in requested | set(cached) if os.path.isfile(os.path.join(site, f)))
    rows = site_sizes.measure(site, files)
    return {"files": len(rows), "bytes": sum(r[1] for r in rows), "gzip": sum(r[2] for r in rows),
            "rows": rows, "page_requests": len(requested)}


def bench_start(work, server, runs):
    first, repeat = [], []
    for _ in range(runs):
        browser = Browser(work, "start")
        try:
            first.append(first_frame_ms(browser, server.url))
            browser.page.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
            time.sleep(1)
            repeat.append(first_frame_ms(browser, server.url))
        finally:
            browser.close()
    return {"first_visit_ms": statistics.median(first), "repeat_visit_ms": statistics.median(repeat),
            "first_all": first, "repeat_all": repeat}


def bench_frame(work, server, seconds):
    browser = Browser(work, "frame")
    try:
        browser.page.navigate(server.url + "?bot=play&levels=1&seed=3")
        browser.wait(lambda s: s.get("state") == "playing", 60, "the bot's run")
        fps = []
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(1)
            s = browser.status()
            if s.get("state") == "playing":
                fps.append(float(s["fps"]))
        s = browser.status()
    finally:
        browser.close()
    return {"fps_median": statistics.median(fps), "fps_min": min(fps), "samples": len(fps),
            "frame_cpu_ms_median": float(s["frameCpuMsMedian"]), "frames": s["frames"]}


def bench_save(work, server, writes):
    browser = Browser(work, "save")
    try:
        browser.page.navigate(server.url)
        browser.wait(lambda s: s.get("frames", 0) >= 10, 60, "the page's start")
        text = browser.page.evaluate(f"Promise.resolve(window.cashlane.saveBench({writes}))",
                                     await_promise=True, timeout=300)
    finally:
        browser.close()
    result = json.loads(text)
    return {"median_ms": float(result["medianMs"]), "max_ms": float(result["maxMs"])}


def ensure_native(path):
    if os.path.isfile(path):
        return path
    if path != os.path.join(REPO, "build-release", "app", "cashlane"):
        raise RuntimeError(f"no desktop build at {path}")
    log("building the desktop release build (build-release)")
    subprocess.run(["cmake", "-S", REPO, "-B", os.path.join(REPO, "build-release"), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DCASHLANE_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", os.path.join(REPO, "build-release")], check=True, stdout=subprocess.DEVNULL)
    return path


def native_run(native, work, args, pattern):
    """Runs the desktop game in a window under Xvfb with a fresh store: the first match of
    pattern in its log, and the whole log."""
    data = tempfile.mkdtemp(prefix="native.", dir=work)
    command = XVFB + [native, "--store", os.path.join(data, "store.db"), "--events",
                      os.path.join(data, "events.jsonl"), *args]
    done = subprocess.run(command, capture_output=True, text=True, timeout=600,
                          env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
    output = done.stderr + done.stdout
    match = pattern.search(output)
    if not match:
        raise RuntimeError(f"{' '.join(command)}: no line matching {pattern.pattern} (exit {done.returncode})\n"
                           + done.stderr[-2000:])
    return match, output


def bench_native_start(native, work, runs):
    values = [float(native_run(native, work, ["--frames", "3"], FIRST_FRAME)[0].group(1)) for _ in range(runs)]
    return {"first_frame_ms": statistics.median(values), "all": values}


def bench_native_frame(native, work, seconds):
    """The same bot on the same course in a desktop window; frames per second over the run
    after its first frame (the window paces itself to 60)."""
    began = time.monotonic()
    match, output = native_run(native, work, ["--bot", "play", "--levels", "1", "--seed", "3",
                                              "--frames", str(int(seconds * 60))], FRAME_WORK)
    elapsed = time.monotonic() - began
    start_ms = float(FIRST_FRAME.search(output).group(1))
    frames = int(match.group(2))
    return {"frame_cpu_ms_median": float(match.group(1)), "frames": frames,
            "fps": frames / max(elapsed - start_ms / 1000, 1e-3)}


def bench_native_save(native):
    store_bench = os.path.join(os.path.dirname(os.path.dirname(native)), "bench", "store_bench")
    done = subprocess.run([store_bench, "--benchmark_filter=SaveWriteWithCheckpoint", "--benchmark_format=json"],
                          capture_output=True, text=True, check=True)
    result = json.loads(done.stdout)["benchmarks"][0]
    return {"median_ms": result["median_us"] / 1000, "max_ms": result["max_us"] / 1000}


def mb(n):
    return f"{n / 1e6:.2f} MB"


def report(r):
    rows = [("figure", "web (headless Chromium)", "desktop (Xvfb)", "target")]
    t = r["transfer"]
    rows.append(("first visit transfer, gzip", f"{mb(t['gzip'])} ({t['files']} files; {mb(t['bytes'])} plain)",
                 "-", "<= 3 MB"))
    s, ns = r["start"], r.get("native_start")
    rows.append(("start to first frame of level 1", f"{s['first_visit_ms']:.0f} ms first visit, "
                 f"{s['repeat_visit_ms']:.0f} ms repeat", f"{ns['first_frame_ms']:.0f} ms" if ns else "-", "<= 2000 ms"))
    f, nf = r["frame"], r.get("native_frame")
    rows.append(("frames per second, bot run", f"{f['fps_median']:.1f} median ({f['fps_min']:.1f} lowest)",
                 f"{nf['fps']:.1f} over the run" if nf else "-", "60"))
    ratio = f"; web/desktop {f['frame_cpu_ms_median'] / nf['frame_cpu_ms_median']:.2f}x" if nf else ""
    rows.append(("game's frame work, median", f"{f['frame_cpu_ms_median']:.2f} ms",
                 f"{nf['frame_cpu_ms_median']:.2f} ms{ratio}" if nf else "-", "web <= 2x desktop"))
    v, nv = r["save"], r.get("native_save")
    rows.append(("save write + sync (median / slowest)", f"{v['median_ms']:.2f} / {v['max_ms']:.2f} ms of 100",
                 f"{nv['median_ms']:.2f} / {nv['max_ms']:.2f} ms of 10,000" if nv else "-", "-"))
    widths = [max(len(row[i]) for row in rows) for i in range(4)]
    lines = ["  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip() for row in rows]
    lines.insert(1, "  ".join("-" * w for w in widths))
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description="Benchmarks of the game in the browser beside the desktop build.")
    parser.add_argument("--site", default=os.path.join(REPO, "build-web", "site"))
    parser.add_argument("--native", default=os.path.join(REPO, "build-release", "app", "cashlane"))
    parser.add_argument("--no-native", action="store_true", help="web figures only")
    parser.add_argument("--native-save", action="store_true", help="also the desktop store's save write (~2 min)")
    parser.add_argument("--runs", type=int, default=5, help="starts measured (median; default 5)")
    parser.add_argument("--seconds", type=float, default=30, help="length of the frame measurement (default 30)")
    parser.add_argument("--json", help="also write the figures to this JSON file")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"web bench: no site at {args.site} (build it: scripts/build-web.sh)", file=sys.stderr)
        return 1
    work = tempfile.mkdtemp(prefix="cashlane-web-bench.")
    server = BackgroundServer(args.site)
    results = {}
    try:
        phase("transfer"); results["transfer"] = bench_transfer(work, server, args.site)
        phase("start"); results["start"] = bench_start(work, server, args.runs)
        phase("frame"); results["frame"] = bench_frame(work, server, args.seconds)
        phase("save"); results["save"] = bench_save(work, server, 100)
        if not args.no_native:
            native = ensure_native(args.native)
            phase("desktop start"); results["native_start"] = bench_native_start(native, work, args.runs)
            phase("desktop frame"); results["native_frame"] = bench_native_frame(native, work, args.seconds)
            if args.native_save:
                phase("desktop save"); results["native_save"] = bench_native_save(native)
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(site_sizes.table(results["transfer"]["rows"]))
    print()
    print(report(results))
    results["load_average"] = LOADS
    print(f"\nload average (1 minute) during the run: {min(LOADS):.0f} to {max(LOADS):.0f} on {os.cpu_count()} cores; "
          "both frame rates drop when the machine's cores are busy")
    if args.json:
        with open(args.json, "w") as file:
            json.dump(results, file, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
