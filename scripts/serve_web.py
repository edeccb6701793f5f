#!/usr/bin/python3
"""Serves the built web site (build-web/site/) over plain HTTP for playing and for the tests.

Loopback only unless --host says otherwise. Every file goes out with its proper type (the
browser compiles .wasm while it downloads only when it arrives as application/wasm) and with
"Cache-Control: no-cache", so a rebuilt site is picked up at the next load; the offline copy is
the service worker's business, not the HTTP cache's.
"""
import argparse
import http.server
import os
import signal
import sys
import threading

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SITE = os.path.join(REPO, "build-web", "site")

CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
    ".woff2": "font/woff2",
    ".wav": "audio/wav",
    ".data": "application/octet-stream",
    "": "application/octet-stream",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = CONTENT_TYPES
    quiet = False

    def guess_type(self, path):
        # Our own table only: the machine's mime.types differs between hosts.
        return CONTENT_TYPES.get(os.path.splitext(path)[1].lower(), CONTENT_TYPES[""])

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404, "No such file")
        return None

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def handle(self):
        # A page that is closed or reloaded mid-download drops its connections; that is normal.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass


class SiteServer(http.server.ThreadingHTTPServer):
    # The handler speaks HTTP/1.0: every connection closes after its answer, so once the server
    # stops nothing of it answers any more (the offline test relies on that).
    daemon_threads = True


def make_server(site, host="127.0.0.1", port=0, quiet=True):
    """A server for `site` (not yet serving); port 0 takes a free port (see server_port)."""
    handler = type("Handler", (SiteHandler,), {"quiet": quiet})

    def bound(*args, **kwargs):
        return handler(*args, directory=site, **kwargs)

    return SiteServer((host, port), bound)


class BackgroundServer:
    """The site served from a thread of this process, for the browser test and benchmarks."""

    def __init__(self, site, host="127.0.0.1", port=0):
        self.server = make_server(site, host, port)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.port = self.server.server_port
        self.url = f"http://{host}:{self.port}/"

    def stop(self):
        if self.server is None:
            return
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()
        self.server = None


def parse_port(text):
    try:
        port = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a port number: {text!r}")
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError(f"port out of range (0 to 65535): {port}")
    return port


def stop_on_signal(signum, frame):
    # SIGTERM stops the server as cleanly as Ctrl-C does.
    raise KeyboardInterrupt


def main(argv):
    parser = argparse.ArgumentParser(prog="serve-web.sh", description="Serve the built web site.")
    parser.add_argument("--port", type=parse_port, default=8080, help="port (default 8080; 0 takes a free one)")
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1; 0.0.0.0 serves the whole network)")
    parser.add_argument("--dir", default=DEFAULT_SITE, help="the site folder (default build-web/site)")
    parser.add_argument("--quiet", action="store_true", help="do not print a line per request")
    args = parser.parse_args(argv)

    site = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"serve-web: {site}/index.html not found; build the site first (scripts/build-web.sh)",
              file=sys.stderr)
        return 2
    try:
        server = make_server(site, args.host, args.port, quiet=args.quiet)
    except OSError as error:
        print(f"serve-web: cannot listen on {args.host}:{args.port}: {error.strerror or error}", file=sys.stderr)
        return 1

    signal.signal(signal.SIGTERM, stop_on_signal)
    shown_host = "127.0.0.1" if args.host in ("", "0.0.0.0") else args.host
    print(f"serve-web: serving {site}", flush=True)
    print(f"serve-web: open http://{shown_host}:{server.server_port}/  (Ctrl-C stops)", flush=True)
    if args.host not in ("127.0.0.1", "localhost", "::1"):
        print("serve-web: listening beyond this machine: every file of the folder is readable from the network",
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    print("serve-web: stopped", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
