#!/usr/bin/python3
"""The demo manufacturer's FTP server on loopback, for the run command.

Reads the accounts that `w58admin demo` wrote (user password folder permissions) and serves
them until stopped. Prints "PORT n" once it listens.
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

PERMISSIONS = {"read": "elr", "read,write": "elradfmw"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--accounts", required=True)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    with open(args.accounts, encoding="utf-8") as accounts:
        for line in accounts:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            # The folder may hold blanks: user and password first, permissions last.
            user, password, rest = line.split(" ", 2)
            folder, permissions = rest.rsplit(" ", 1)
            authorizer.add_user(user, password, folder, perm=PERMISSIONS.get(permissions, "elr"))

    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = range(60000, 60100)
    server = FTPServer(("127.0.0.1", args.port), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
