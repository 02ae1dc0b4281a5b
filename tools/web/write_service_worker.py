#!/usr/bin/env python3
"""Writes the site's service worker from its template: the build's version, taken from the bytes of
every file the worker keeps, and the list of those files (the music joins the cache when played)."""

import hashlib
import json
import sys
from pathlib import Path

SERVICE_WORKER = "sw.js"
# Fetched when first played, then cached by the worker; not needed to start.
LATER_FOLDERS = ("music",)


def every_file(site):
    return [path.relative_to(site).as_posix() for path in sorted(site.rglob("*"))
            if path.is_file() and path.name != SERVICE_WORKER]


def build_version(site, names):
    """Any changed byte anywhere in the site, music included, gives a new version."""
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode("utf-8") + b"\0")
        digest.update((site / name).read_bytes())
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: write_service_worker.py TEMPLATE SITE_FOLDER")
    template, site = Path(sys.argv[1]), Path(sys.argv[2])
    names = every_file(site)
    version = build_version(site, names)
    files = [name for name in names if name.split("/")[0] not in LATER_FOLDERS]
    text = template.read_text(encoding="utf-8")
    text = text.replace("@BUILD_VERSION@", version).replace('["@SITE_FILES@"]', json.dumps(["./"] + files))
    (site / SERVICE_WORKER).write_text(text, encoding="utf-8")
    print(f"web: service worker of build {version} keeps {len(files)} files")


if __name__ == "__main__":
    main()
