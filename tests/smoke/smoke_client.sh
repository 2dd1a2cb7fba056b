#!/usr/bin/env bash
# Starts the built client offscreen on a fresh demo installation, with the demo manufacturer's FTP
# server on loopback, and waits until the log-in screen is up (the preloaded probe reports it).
# Usage: smoke_client.sh CLIENT W58ADMIN PROBE_LIBRARY FTP_SERVER_SCRIPT
# (W58_SMOKE_WAIT: seconds to wait for the screen, 60 by default.)
set -euo pipefail
client=$1 admin=$2 probe=$3 ftpd=$4

work=$(mktemp -d)
ftp_pid=""
cleanup() {
  [ -z "$ftp_pid" ] || kill "$ftp_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

home="$work/W58_asztalos"
server="$work/server"
mkdir -p "$server"
"$admin" demo "$home" --server "$server" >/dev/null
/usr/bin/python3 "$ftpd" --accounts "$server/ftp-accounts.txt" >"$work/ftp.log" 2>&1 &
ftp_pid=$!
for _ in $(seq 100); do
  grep -q '^PORT ' "$work/ftp.log" && break
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/ftp.log")
[ -n "$port" ] || { cat "$work/ftp.log"; echo "smoke: the demo FTP server did not start" >&2; exit 1; }
"$admin" transfer-settings "$home" --host "127.0.0.1:$port" >/dev/null

cp "$client" "$home/"
cd "$home"
status=0
out=$(W58_ASZTALOS_HOME="$home" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
  timeout ${W58_SMOKE_WAIT:-60} "./$(basename "$client")" 2>"$work/client.err") || status=$?
echo "$out"
if [ "$status" -ne 0 ] || ! grep -q '^login screen: ' <<<"$out"; then
  cat "$work/client.err" >&2
  echo "smoke: no log-in screen (exit $status)" >&2
  exit 1
fi
