#!/usr/bin/env python3
"""Serves the built browser site on 127.0.0.1 with the types a browser insists on (application/wasm
for streaming compilation, the manifest's own type), for playing and for the browser tests; with
--gzip it compresses what it sends, as a site's real server would, for the audit."""

import argparse
import functools
import gzip
import http.server
import sys
import threading
from pathlib import Path

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".ogg": "audio/ogg",
    ".mp3": "audio/mpeg",
    ".png": "image/png",
    ".css": "text/css",
    ".html": "text/html; charset=utf-8",
}


# Already compressed: gzip would only cost time.
COMPRESSED = {".ogg", ".mp3", ".png"}
GZIP_LEVEL = 6


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        if not self.server.gzip or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        path = Path(self.translate_path(self.path))
        if not path.is_file() or path.suffix in COMPRESSED:
            return super().send_head()
        body = self.server.compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Bytes(body)

    def end_headers(self):
        # The service worker decides what is kept; the browser's own cache would only hide a new build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


class _Bytes:
    """A response body held in memory, read once by the handler's copy to the socket."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler, quiet, use_gzip):
        super().__init__(address, handler)
        self.quiet = quiet
        self.gzip = use_gzip
        self._compressed = {}
        self._lock = threading.Lock()

    def compressed(self, path):
        """The file's bytes gzipped, made once for each version of the file."""
        key = (path, path.stat().st_mtime_ns)
        with self._lock:
            if key not in self._compressed:
                self._compressed[key] = gzip.compress(path.read_bytes(), GZIP_LEVEL, mtime=0)
            return self._compressed[key]


def make_server(folder, port=0, quiet=False, use_gzip=False):
    """A server of `folder` on 127.0.0.1 (port 0: any free port); its address is server_address."""
    handler = functools.partial(SiteHandler, directory=str(folder))
    return SiteServer(("127.0.0.1", port), handler, quiet, use_gzip)


def serve_in_background(folder, use_gzip=False):
    server = make_server(folder, quiet=True, use_gzip=use_gzip)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path, help="the built site, build/web/site")
    parser.add_argument("--port", type=int, default=8080, help="port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--gzip", action="store_true", help="compress what is sent where the browser takes gzip")
    args = parser.parse_args()
    if not (args.folder / "index.html").is_file():
        sys.exit(f"serve_site: {args.folder} has no index.html; build the site first with scripts/web")
    server = make_server(args.folder, args.port, use_gzip=args.gzip)
    host, port = server.server_address[:2]
    print(f"Stepfall plays at http://{host}:{port}/ (Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
