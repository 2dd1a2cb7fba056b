#!/usr/bin/python3
"""The Linux side of w58_unix_bridge.exe: runs the Linux program a Windows test asked for.

Listens on a free loopback port (printed as "PORT n" on the first line), and for each connection
that brings the token of W58_UNIX_BRIDGE_TOKEN runs one program of a fixed list (never a path the
peer names) with the peer's arguments, in the peer's working folder, relaying standard input,
output and error and ending with the exit code. Windows paths among the arguments (Z:/..., C:\\...)
become the Linux paths Wine maps them to. A connection that closes early kills the program, so a
test that kills its server kills the Linux process too. Stops after --lifetime seconds at most.
"""
import argparse
import hmac
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

PROGRAMS = ("python3", "pdftotext", "openssl", "sqlcipher", "md5sum", "zip", "unzip")
WINDOWS_PATH = re.compile(r"^(-[-\w]*=)?([A-Za-z]):[\\/](.*)$", re.S)


def unix_path(argument, prefix):
    match = WINDOWS_PATH.match(argument)
    if not match:
        return argument
    option, drive, rest = match.groups()
    base = os.path.realpath(os.path.join(prefix, "dosdevices", drive.lower() + ":"))
    return (option or "") + os.path.join(base, rest.replace("\\", "/"))


def receive_all(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def field(connection):
    size = int.from_bytes(receive_all(connection, 4), "big")
    return receive_all(connection, size).decode("utf-8")


def frame(lock, connection, kind, data):
    with lock:
        connection.sendall(kind + len(data).to_bytes(4, "big") + data)


def serve(connection, token, prefix, programs):
    lock = threading.Lock()
    child = None
    try:
        if not hmac.compare_digest(field(connection).encode(), token.encode()):
            return
        name = field(connection)
        cwd = unix_path(field(connection), prefix)
        count = int(field(connection))
        arguments = [unix_path(field(connection), prefix) for _ in range(count)]
        if name not in programs:
            frame(lock, connection, b"R", ("w58_unix_bridge: %s is not a bridged program\n" % name).encode())
            frame(lock, connection, b"X", b"127")
            return
        child = subprocess.Popen([programs[name]] + arguments, cwd=cwd if os.path.isdir(cwd) else None,
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 start_new_session=True)

        def pump(stream, kind):
            while True:
                data = os.read(stream.fileno(), 65536)
                if not data:
                    return
                frame(lock, connection, kind, data)

        def feed():
            try:
                while True:
                    header = receive_all(connection, 5)
                    data = receive_all(connection, int.from_bytes(header[1:], "big"))
                    if header[:1] == b"I":
                        child.stdin.write(data)
                        child.stdin.flush()
                    elif header[:1] == b"E":
                        child.stdin.close()
            except (EOFError, OSError, ValueError):
                # The Windows side is gone (ended or killed): so is its program.
                try:
                    os.killpg(child.pid, signal.SIGKILL)
                except OSError:
                    pass

        pumps = [threading.Thread(target=pump, args=(child.stdout, b"O"), daemon=True),
                 threading.Thread(target=pump, args=(child.stderr, b"R"), daemon=True)]
        for thread in pumps:
            thread.start()
        threading.Thread(target=feed, daemon=True).start()
        code = child.wait()
        for thread in pumps:
            thread.join()
        frame(lock, connection, b"X", str(code if code >= 0 else 128 - code).encode())
    except (EOFError, OSError, ValueError):
        pass
    finally:
        if child is not None and child.poll() is None:
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except OSError:
                pass
        connection.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lifetime", type=int, default=3600)
    options = parser.parse_args()
    token = os.environ.get("W58_UNIX_BRIDGE_TOKEN", "")
    if len(token) < 16:
        sys.exit("w58_unix_bridge: W58_UNIX_BRIDGE_TOKEN must hold at least 16 characters")
    prefix = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
    programs = {name: shutil.which(name, path="/usr/bin:/bin") for name in PROGRAMS}
    programs = {name: path for name, path in programs.items() if path}

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(64)
    server.settimeout(1.0)
    print("PORT %d" % server.getsockname()[1], flush=True)
    deadline = time.monotonic() + options.lifetime
    while time.monotonic() < deadline:
        try:
            connection, _ = server.accept()
        except socket.timeout:
            continue
        connection.settimeout(None)
        threading.Thread(target=serve, args=(connection, token, prefix, programs), daemon=True).start()


if __name__ == "__main__":
    main()
