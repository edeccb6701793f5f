#!/usr/bin/python3
"""Prints the size of every file of a built web site, plain and gzip-compressed, and the total.

    python3 scripts/site_sizes.py [SITE]          # default build-web/site; a table
    python3 scripts/site_sizes.py SITE --json     # the same as JSON, for scripts

gzip at level 6, gzip's own default and what most web servers use.
"""
import argparse
import gzip
import json
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def site_files(site):
    """The site's files relative to its root, sorted."""
    found = []
    for folder, _, names in os.walk(site):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/"))
    return sorted(found)


def gzip_size(path):
    with open(path, "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=6, mtime=0))


def measure(site, files=None):
    """[(path, bytes, gzip bytes)] for the given files (default: every file of the site)."""
    rows = []
    for name in files if files is not None else site_files(site):
        path = os.path.join(site, name)
        rows.append((name, os.path.getsize(path), gzip_size(path)))
    return rows


def table(rows):
    width = max([len("total")] + [len(name) for name, _, _ in rows])
    lines = [f"{'file':<{width}}  {'bytes':>11}  {'gzip':>11}"]
    for name, size, packed in rows:
        lines.append(f"{name:<{width}}  {size:>11,}  {packed:>11,}")
    lines.append(f"{'total':<{width}}  {sum(r[1] for r in rows):>11,}  {sum(r[2] for r in rows):>11,}")
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description="Sizes of the built web site's files.")
    parser.add_argument("site", nargs="?", default=os.path.join(REPO, "build-web", "site"))
    parser.add_argument("--json", action="store_true", help="print JSON instead of a table")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.site):
        print(f"site_sizes: no folder {args.site} (build the site first: scripts/build-web.sh)", file=sys.stderr)
        return 1
    rows = measure(args.site)
    if args.json:
        print(json.dumps({"files": [{"path": n, "bytes": b, "gzip": g} for n, b, g in rows],
                          "bytes": sum(r[1] for r in rows), "gzip": sum(r[2] for r in rows)}))
    else:
        print(table(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
