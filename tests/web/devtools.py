"""Headless Chromium driven through its DevTools protocol, for the browser test and benchmarks.

One WebSocket to the browser; the page is reached through a flat session on it. A reader thread
takes every message off the socket: answers wake the call that waits for them, events go to a
list that callers wait on (console lines, load events). Chromium is started so that it makes no
connection off this machine, with a profile folder of the caller's.
"""
import base64
import json
import os
import shutil
import subprocess
import threading
import time

try:
    import websocket  # Debian's python3-websocket
except ImportError:
    raise SystemExit("the browser scripts need Debian's python3-websocket, under /usr/bin/python3 "
                     "(apt-get install python3-websocket)")

# Chromium reaches out to update, sync and metrics services unless told not to.
QUIET_NETWORK_FLAGS = [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-default-apps",
    "--disable-domain-reliability",
    "--metrics-recording-only",
]


class DevToolsError(RuntimeError):
    pass


def find_chromium():
    """CASHLANE_CHROMIUM, else chromium (or chromium-browser) on PATH."""
    setting = os.environ.get("CASHLANE_CHROMIUM")
    if setting:
        if shutil.which(setting):
            return shutil.which(setting)
        raise DevToolsError(f"CASHLANE_CHROMIUM={setting} is not an executable")
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise DevToolsError("chromium not found on PATH (install Debian's chromium, or set CASHLANE_CHROMIUM)")


class Connection:
    """A DevTools WebSocket with a reader thread."""

    def __init__(self, url, timeout=30):
        self.ws = websocket.create_connection(url, timeout=timeout, suppress_origin=True,
                                              enable_multithread=True)
        self.ws.settimeout(None)
        self.next_id = 0
        self.lock = threading.Condition()
        self.answers = {}
        self.events = []
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                text = self.ws.recv()
            except Exception:
                break
            if not text:
                break
            message = json.loads(text)
            with self.lock:
                if "id" in message:
                    self.answers[message["id"]] = message
                else:
                    message["received"] = time.monotonic()
                    self.events.append(message)
                self.lock.notify_all()
        with self.lock:
            self.closed = True
            self.lock.notify_all()

    def call(self, method, params=None, session=None, timeout=60):
        with self.lock:
            self.next_id += 1
            call_id = self.next_id
        message = {"id": call_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        with self.lock:
            while call_id not in self.answers:
                if self.closed:
                    raise DevToolsError(f"{method}: the browser closed the connection")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise DevToolsError(f"{method}: no answer in {timeout} s")
                self.lock.wait(left)
            answer = self.answers.pop(call_id)
        if "error" in answer:
            raise DevToolsError(f"{method}: {answer['error'].get('message')} {answer['error'].get('data', '')}")
        return answer.get("result", {})

    def wait_event(self, predicate, timeout, start=0):
        """The first event from index `start` on that satisfies predicate, or None at the timeout."""
        deadline = time.monotonic() + timeout
        with self.lock:
            index = start
            while True:
                while index < len(self.events):
                    if predicate(self.events[index]):
                        return self.events[index]
                    index += 1
                left = deadline - time.monotonic()
                if left <= 0 or self.closed:
                    return None
                self.lock.wait(left)

    def event_count(self):
        with self.lock:
            return len(self.events)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Page:
    """One tab, reached through its flat session."""

    def __init__(self, connection, session):
        self.connection = connection
        self.session = session
        self.console = []  # (monotonic time, type, text)
        self.exceptions = []
        self._seen = 0

    def call(self, method, params=None, timeout=60):
        return self.connection.call(method, params, self.session, timeout)

    def _collect(self):
        events = self.connection.events
        with self.connection.lock:
            fresh = events[self._seen:]
            self._seen = len(events)
        for event in fresh:
            if event.get("sessionId") != self.session:
                continue
            params = event.get("params", {})
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(_remote_text(arg) for arg in params.get("args", []))
                self.console.append((event["received"], params.get("type"), text))
            elif event["method"] == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                text = details.get("exception", {}).get("description") or details.get("text", "")
                self.exceptions.append(text)

    def console_lines(self, since=0.0):
        self._collect()
        return [text for when, _, text in self.console if when >= since]

    def evaluate(self, expression, await_promise=False, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError(f"evaluating {expression!r}: {text}")
        return result.get("result", {}).get("value")

    def navigate(self, url, timeout=60):
        start = self.connection.event_count()
        answer = self.call("Page.navigate", {"url": url}, timeout=timeout)
        if answer.get("errorText"):
            raise DevToolsError(f"loading {url}: {answer['errorText']}")
        loaded = self.connection.wait_event(
            lambda e: e.get("sessionId") == self.session and e["method"] == "Page.loadEventFired",
            timeout, start)
        if loaded is None:
            raise DevToolsError(f"loading {url}: no load event in {timeout} s")

    def set_viewport(self, width, height, touch):
        self.call("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def touch_drag(self, points, step_seconds=1 / 60):
        """One finger down at the first point, moved through the others, lifted at the last."""
        (x, y), rest = points[0], points[1:]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for x, y in rest:
            time.sleep(step_seconds)
            self.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(step_seconds)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def touch(self, kind, fingers):
        """Touch events; fingers maps each finger's id to its (x, y). touchStart and touchMove take
        every finger on the screen (Chromium compares them with the fingers before: a new id
        lands, a moved one moves); touchEnd takes the fingers that lift, none for all of them."""
        points = [{"x": x, "y": y, "id": finger} for finger, (x, y) in sorted(fingers.items())]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def mouse(self, kind, x, y, pressed=True):
        """One mouse event with the left button: kind is mousePressed, mouseMoved or mouseReleased."""
        params = {"type": kind, "x": x, "y": y, "button": "left" if pressed or kind != "mouseMoved" else "none",
                  "buttons": 1 if pressed and kind != "mouseReleased" else 0}
        if kind != "mouseMoved":
            params["clickCount"] = 1
        self.call("Input.dispatchMouseEvent", params)

    def key(self, key, code, key_code):
        """A key pressed and let go, e.g. ("Escape", "Escape", 27)."""
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": key_code,
                                                 "nativeVirtualKeyCode": key_code})

    def task_seconds(self):
        """(main-thread task time, page clock) in seconds, from the Performance domain (enabled on
        the first call): their differences over a while give the page's share of one core."""
        if not getattr(self, "_performance", False):
            self.call("Performance.enable")
            self._performance = True
        metrics = {m["name"]: m["value"] for m in self.call("Performance.getMetrics")["metrics"]}
        return metrics["TaskDuration"], metrics["Timestamp"]

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
        return path


def _remote_text(arg):
    if "value" in arg:
        value = arg["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return arg.get("description", arg.get("type", ""))


class Chromium:
    """A headless Chromium with its own profile folder and a DevTools connection to it."""

    def __init__(self, profile, log_path, extra_flags=(), autoplay=True):
        """autoplay=False leaves Chromium's own rule: sound starts only after a gesture."""
        self.profile = profile
        os.makedirs(profile, exist_ok=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        flags = [
            "--headless=new",
            "--remote-debugging-port=0",
            f"--user-data-dir={profile}",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            *(["--autoplay-policy=no-user-gesture-required"] if autoplay else []),
            "--enable-logging=stderr", "--v=0",
            *QUIET_NETWORK_FLAGS,
            *extra_flags,
        ]
        # Chromium refuses to start as root with its sandbox on; only then is it turned off.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen([find_chromium(), *flags, "about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.connection = Connection(self._browser_url(port_file))

    def _browser_url(self, port_file, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise DevToolsError(f"chromium exited at start (code {self.process.returncode}); see {self.log.name}")
            try:
                with open(port_file) as file:
                    lines = file.read().split()
                if len(lines) == 2:
                    return f"ws://127.0.0.1:{lines[0]}{lines[1]}"
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise DevToolsError(f"chromium did not open its DevTools port in {timeout} s; see {self.log.name}")

    def activate(self, page):
        """Brings the page's tab to the front (the others are then out of sight)."""
        target = self.connection.call("Target.getTargetInfo", {}, page.session)["targetInfo"]["targetId"]
        self.connection.call("Target.activateTarget", {"targetId": target})

    def open_other_tab(self):
        """Opens a blank tab in front of the others, which go out of sight; returns its id."""
        target = self.connection.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.connection.call("Target.activateTarget", {"targetId": target})
        return target

    def close_tab(self, target):
        self.connection.call("Target.closeTarget", {"targetId": target})

    def new_page(self):
        targets = self.connection.call("Target.getTargets")["targetInfos"]
        pages = [t for t in targets if t["type"] == "page"]
        target = pages[0]["targetId"] if pages else self.connection.call(
            "Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.connection.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self.connection, session)
        for domain in ("Page.enable", "Runtime.enable"):
            page.call(domain)
        return page

    def close(self, timeout=30):
        """Browser.close (so the profile's storage is written out), then wait for the process."""
        if self.process.poll() is None:
            try:
                self.connection.call("Browser.close", timeout=10)
            except DevToolsError:
                pass
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.connection.close()
        self.log.close()
