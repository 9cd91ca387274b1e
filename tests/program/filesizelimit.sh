#!/usr/bin/env bash
# The real program started under a file-size limit of 0, where no file can grow, opens and closes
# normally: with settings stored by an earlier run, which it writes at start and at close, it ends
# with 0 after termination requests that close it as the user would (the box that says the
# settings could not be written included), and leaves the settings' folder as it was.
# Usage: filesizelimit.sh PROGRAM
set -euo pipefail
program=$1
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home QT_QPA_PLATFORM=offscreen

# Whether the program waits for the user: its main thread sleeps in poll, twice a little apart.
waiting() {
  local wchan
  for _ in 1 2; do
    sleep 0.3
    wchan=$(cat "/proc/$pid/wchan" 2>/dev/null) || return 1
    [[ $wchan == *poll* ]] || return 1
  done
}

# Starts the program with the file-size limit $1 ("" for none), asks it to end whenever it waits
# for the user, and fails unless it ends with 0 after $2 requests.
run() {
  # Its output goes through pipes, which no file-size limit cuts.
  (if [ -n "$1" ]; then ulimit -f "$1"; fi && exec "$program") > >(cat) 2> >(cat >&2) &
  pid=$!
  local requests=0 status=0
  while kill -0 "$pid" 2>/dev/null && [ "$requests" -le 5 ]; do
    if waiting; then
      kill -TERM "$pid" 2>/dev/null || true
      requests=$((requests + 1))
    fi
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "still running after $requests termination requests" >&2
    exit 1
  fi
  wait "$pid" || status=$?
  pid=
  if [ "$status" -ne 0 ] || [ "$requests" -ne "$2" ]; then
    echo "ended with $status after $requests termination requests" >&2
    exit 1
  fi
}

run "" 1
settings=$home/JX-Quorbel/registry.ini
[ -s "$settings" ] || { echo "no settings were stored" >&2; exit 1; }
cp "$settings" "$home/stored.ini"
run 0 2 # the second answers the box
cmp "$settings" "$home/stored.ini"
left=$(ls -A "$home/JX-Quorbel")
[ "$left" = registry.ini ] || { echo "the settings' folder holds: $left" >&2; exit 1; }
echo "passed"
