#!/usr/bin/python3
"""A picture server for the tests: Python's own http.server serving a folder on a free loopback
port, which it prints as "PORT <n>" on standard output.

  --root DIR               the folder served
  --log FILE               every requested path, one a line
  --delay NAME=SECONDS     answer requests whose last path segment is NAME only after SECONDS
  --silent NAME            never answer requests for NAME (the connection stays open)
  --watch-stdin            end when standard input closes, so a test that dies takes its server along
"""

import argparse
import functools
import http.server
import os
import sys
import threading
import time


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log")
    parser.add_argument("--delay", action="append", default=[])
    parser.add_argument("--silent", action="append", default=[])
    parser.add_argument("--watch-stdin", action="store_true")
    return parser.parse_args()


def main():
    args = parse_args()
    delays = {}
    for item in args.delay:
        name, seconds = item.rsplit("=", 1)
        delays[name] = float(seconds)
    silent = set(args.silent)
    log_lock = threading.Lock()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            if args.log:
                with log_lock, open(args.log, "a", encoding="utf-8") as log:
                    log.write(self.path + "\n")
            name = self.path.rsplit("/", 1)[-1]
            if name in silent:
                while True:
                    time.sleep(3600)
            if name in delays:
                time.sleep(delays[name])
            super().do_GET()

        def log_message(self, format, *log_args):
            pass

    if args.watch_stdin:
        def end_with_stdin():
            sys.stdin.buffer.read()
            os._exit(0)
        threading.Thread(target=end_with_stdin, daemon=True).start()

    handler = functools.partial(Handler, directory=args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
