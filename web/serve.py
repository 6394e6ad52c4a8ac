#!/usr/bin/env python3
"""Serves a built page folder on 127.0.0.1 (never on other addresses) and prints its address.

Usage: serve.py FOLDER [PORT] [--log]   (PORT 0 or none: a free port)
The first line printed is the address; checks read it from there. With --log, each answer is
then one line "PATH STATUS ENCODING BYTES" (ENCODING "-" when sent as it is, BYTES the body's
length), so a check can add up what a start transferred.

A file with a precompressed copy beside it (NAME.br, NAME.gz: web/finish_page.py writes them)
is sent as that copy with Content-Encoding when the browser accepts it (brotli first), with the
original's type and Vary: Accept-Encoding. Every answer says Cache-Control: no-cache: the
browser may keep a file but asks again each time (a Last-Modified check, answered 304 when
unchanged), so a rebuilt page never mixes with a cached older half.
"""
import email.utils
import functools
import http.server
import os
import sys
import threading

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class PageHandler(http.server.SimpleHTTPRequestHandler):
    log_answers = False
    log_lock = threading.Lock()  # answers come from many threads; one whole line each
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".mjs": "text/javascript",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def accepted_encodings(self):
        accepted = self.headers.get("Accept-Encoding", "")
        return {part.split(";")[0].strip() for part in accepted.split(",")}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?")[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        sent, encoding = path, None
        accepted = self.accepted_encodings()
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        stat = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    self.log_answer(304, None, 0)
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        f = open(sent, "rb")
        self.log_answer(200, encoding, os.fstat(f.fileno()).st_size)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return f

    def log_answer(self, status, encoding, size):
        if self.log_answers:
            with self.log_lock:
                sys.stdout.write(f"{self.path} {status} {encoding or '-'} {size}\n")
                sys.stdout.flush()

    def log_message(self, format, *args):  # quiet: one line per request is noise in checks
        pass


def main():
    args = [a for a in sys.argv[1:] if a != "--log"]
    if not args:
        sys.exit("usage: serve.py FOLDER [PORT] [--log]")
    PageHandler.log_answers = "--log" in sys.argv[1:]
    port = int(args[1]) if len(args) > 1 else 0
    handler = functools.partial(PageHandler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
