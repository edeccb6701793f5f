#!/usr/bin/env python3
"""Assembles the browser site: the program's files and every file of web/, with the tokens of the
page's text files filled in (scripts/site_sizes.py prints the files' sizes afterwards).

  @BUILD_ID@    a short hash of the site's content (changes whenever any site file changes)
  @SITE_FILES@  a JSON array of the site's file paths, relative to the site's root
  @FILE_SIZES@  a JSON object of the program files' sizes in bytes (the page checks them)

Usage: assemble_site.py SITE_DIR WEB_DIRS PROGRAM_FILE...
  WEB_DIRS: folders whose files go into the site, separated by ':' (web/, then files made at build time)
"""
import hashlib
import json
import os
import shutil
import sys

TEXT_SUFFIXES = (".html", ".js", ".json", ".webmanifest", ".css", ".txt", ".svg")
TOKENS = ("@BUILD_ID@", "@SITE_FILES@", "@FILE_SIZES@")


def site_sources(web_dirs, programs):
    """(site path, source path) of every site file: the program's, then the folders' (nested folders kept)."""
    files = [(os.path.basename(p), p) for p in programs]
    for web_dir in web_dirs:
        for folder, dirs, names in os.walk(web_dir):
            dirs.sort()
            for name in sorted(names):
                source = os.path.join(folder, name)
                files.append((os.path.relpath(source, web_dir).replace(os.sep, "/"), source))
    seen = set()
    for path, _ in files:
        if path in seen:
            sys.exit(f"assemble_site: two site files are named {path}")
        seen.add(path)
    return files


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    site_dir, programs = sys.argv[1], sys.argv[3:]
    web_dirs = [d for d in sys.argv[2].split(":") if d and os.path.isdir(d)]
    files = site_sources(web_dirs, programs)
    paths = [path for path, _ in files]
    sizes = {os.path.basename(p): os.path.getsize(p) for p in programs}

    contents = {}
    for path, source in files:
        with open(source, "rb") as f:
            data = f.read()
        if path.endswith(TEXT_SUFFIXES):
            text = data.decode("utf-8")
            text = text.replace("@SITE_FILES@", json.dumps(paths)).replace("@FILE_SIZES@", json.dumps(sizes))
            data = text.encode("utf-8")
        contents[path] = data

    # The build's identity covers every file as served, except for the identity itself.
    digest = hashlib.sha256()
    for path in paths:
        digest.update(path.encode() + b"\0" + contents[path] + b"\0")
    build_id = digest.hexdigest()[:12]

    if os.path.isdir(site_dir):
        shutil.rmtree(site_dir)
    for path in paths:
        data = contents[path]
        if path.endswith(TEXT_SUFFIXES):
            data = data.decode("utf-8").replace("@BUILD_ID@", build_id).encode("utf-8")
        target = os.path.join(site_dir, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
    print(f"site {site_dir}: build {build_id}, {len(paths)} files")


if __name__ == "__main__":
    main()
