#!/usr/bin/python3
"""FTP server for the client's transfer tests, with faults on demand.

Serves ROOT on 127.0.0.1 on a port of its own choosing and prints "PORT <n>" as the first line
of its output once it listens, so a test never races for a port. One user, full rights.

Faults (for RETR and STOR data connections):
  --drop-after N    reset the data connection once N bytes have moved; the reply is 426
  --truncate N      RETR sends only the first N bytes, then ends the transfer cleanly (226)
  --stall-after N   after N bytes, move nothing more and hold the connection open for good
                    (the server's own idle time-outs are off, so only the client can end it)
  --silent-after-data  let the first data transfer (STOR, RETR or a listing) run to its end,
                    then answer nothing more on that control connection: not the transfer's
                    final reply, not any later command (each is still logged), and close it
                    only when the client does (idle time-outs off, as for --stall-after)
  --pace-ms MS      RETR pauses MS milliseconds after every piece (64 KiB) it sends, so even
                    a small file takes a while and its progress can be watched
  --refuse-passive  answer PASV and EPSV with 502, so only active data connections work
  --no-size         answer SIZE with 502, like a server that cannot tell a file's size
  --no-greeting     accept the control connection but never say hello (a dead server)
  --log FILE        append every command received and every reply sent, one a line;
                    the password of PASS is written as ******; a control connection that
                    closes is noted as "## control connection closed"
  --watch-stdin     end when standard input closes, so a test that dies takes its server along
"""

import argparse
import logging
import os
import socket
import struct
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    faults = parser.add_mutually_exclusive_group()
    faults.add_argument("--drop-after", type=int, metavar="BYTES")
    faults.add_argument("--truncate", type=int, metavar="BYTES")
    faults.add_argument("--stall-after", type=int, metavar="BYTES")
    faults.add_argument("--silent-after-data", action="store_true")
    parser.add_argument("--pace-ms", type=int, default=0, metavar="MS")
    parser.add_argument("--refuse-passive", action="store_true")
    parser.add_argument("--no-size", action="store_true")
    parser.add_argument("--no-greeting", action="store_true")
    parser.add_argument("--log", metavar="FILE")
    parser.add_argument("--watch-stdin", action="store_true")
    return parser.parse_args()


class CommandLog:
    def __init__(self, path):
        self._file = open(path, "a", encoding="utf-8") if path else None

    def write(self, line):
        if self._file:
            self._file.write(line + "\n")
            self._file.flush()


class FaultyDTPHandler(DTPHandler):
    """A data connection that misbehaves once its byte limit is reached."""

    fault = None  # "drop", "truncate", "stall" or "silent"
    limit = 0
    pace = 0.0  # seconds of pause after every piece a RETR sends
    command_log = None

    def __init__(self, sock, cmd_channel):
        self._stalled = False
        self._paused = False
        super().__init__(sock, cmd_channel)

    def _moved(self):
        return self.tot_bytes_sent + self.tot_bytes_received

    def _applies(self):
        if self.fault in (None, "silent") or self._closed:
            return False
        return self.fault != "truncate" or not self.receive

    def _act(self):
        what = "STOR" if self.receive else "RETR"
        self.command_log.write("## %s %s after %d bytes" % (self.fault, what, self._moved()))
        if self.fault == "drop":
            # A reset, not an orderly close: the peer sees the connection cut.
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self._resp = ("426 Connection reset; transfer aborted.", logging.info)
            self.close()
        elif self.fault == "truncate":
            self.discard_buffers()
            self.handle_close()  # nothing left to send, so this answers 226
        else:
            self._stalled = True
            self.ioloop.modify(self._fileno, 0)

    def send(self, data):
        sent = self._send_with_fault(data)
        if self.pace and sent and not self.receive and not self._closed and not self._stalled:
            self._paused = True
            self.ioloop.modify(self._fileno, 0)
            self.ioloop.call_later(self.pace, self._resume, _errback=self.handle_error)
        return sent

    def _resume(self):
        self._paused = False
        if not self._closed and not self._stalled:
            self.ioloop.modify(self._fileno, self.ioloop.WRITE)

    def _send_with_fault(self, data):
        if not self._applies():
            return super().send(data)
        if self._stalled:
            return 0
        left = self.limit - self._moved()
        if left <= 0:
            self._act()
            return 0
        sent = super().send(data[:left])
        if self._moved() >= self.limit:
            self._act()
        return sent

    def initiate_send(self):
        if not self._stalled and not self._paused:
            super().initiate_send()

    def handle_read(self):
        if not self._applies():
            return super().handle_read()
        if self._stalled:
            return None
        left = self.limit - self._moved()
        if left <= 0:
            return self._act()
        self.ac_in_buffer_size = min(DTPHandler.ac_in_buffer_size, left)
        super().handle_read()
        if self._moved() >= self.limit and self.receive:
            self._act()
        return None

    handle_read_event = handle_read

    def close(self):
        # The transfer has run to its end: the control connection falls silent before the
        # final reply goes out.
        if self.fault == "silent" and not self._closed and not self.cmd_channel.silent:
            self.cmd_channel.silent = True
            self.command_log.write("## silent after %s of %d bytes"
                                   % (self.cmd or "transfer", self._moved()))
        super().close()


class TestFTPHandler(FTPHandler):
    command_log = None
    refuse_passive = False
    no_size = False
    no_greeting = False
    silent = False  # per connection: --silent-after-data has struck
    # Byte counting of the faults needs plain send(), not sendfile().
    use_sendfile = False

    def handle(self):
        if self.no_greeting:
            self.command_log.write("## connection accepted, no greeting")
            return
        super().handle()

    def pre_process_command(self, line, cmd, arg):
        self.command_log.write("PASS ******" if cmd == "PASS" else line)
        if self.silent:
            return
        if self.refuse_passive and cmd in ("PASV", "EPSV"):
            self.respond("502 Passive mode is not offered here.")
            return
        if self.no_size and cmd == "SIZE":
            self.respond("502 SIZE is not offered here.")
            return
        super().pre_process_command(line, cmd, arg)

    def respond(self, resp, logfun=logging.debug):
        if self.silent:
            self.command_log.write("## not answered: " + resp)
            return
        self.command_log.write("-> " + resp)
        super().respond(resp, logfun)

    def close(self):
        if not self._closed:
            self.command_log.write("## control connection closed")
        super().close()


def main():
    args = parse_arguments()
    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)

    command_log = CommandLog(args.log)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    handler = TestFTPHandler
    handler.authorizer = authorizer
    handler.command_log = command_log
    handler.refuse_passive = args.refuse_passive
    handler.no_size = args.no_size
    handler.no_greeting = args.no_greeting
    handler.banner = "W58 test server ready."

    dtp = FaultyDTPHandler
    dtp.command_log = command_log
    dtp.pace = max(args.pace_ms, 0) / 1000.0
    for fault, limit in (("drop", args.drop_after), ("truncate", args.truncate),
                         ("stall", args.stall_after)):
        if limit is not None:
            dtp.fault = fault
            dtp.limit = max(limit, 0)
    if args.silent_after_data:
        dtp.fault = "silent"
    handler.dtp_handler = dtp
    if dtp.fault in ("stall", "silent"):
        handler.timeout = 0
        dtp.timeout = 0

    if args.watch_stdin:
        def end_with_stdin():
            sys.stdin.buffer.read()
            os._exit(0)
        threading.Thread(target=end_with_stdin, daemon=True).start()

    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever()
    finally:
        server.close_all()


if __name__ == "__main__":
    main()
