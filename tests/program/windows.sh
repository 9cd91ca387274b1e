#!/usr/bin/env bash
# The program's windows under a real window manager (openbox on its own Xvfb screen of 1024 x 768):
# the main window and the CGH view tool come back where they were left, frame included, with the
# whole frame on the screen, whatever the settings hold; the file dialog and the message box that
# the main window opens come in front of the stay-on-top CGH view tool.
# windows.sh QUORBEL GEN_CGM SEED_SETTINGS
set -euo pipefail
program=$1 gen_cgm=$2 seed_settings=$3
for tool in Xvfb openbox xprop xwininfo xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: scripts/setup-deps.sh installs it"; exit 1; }
done

work=$(mktemp -d)
xvfb='' wm='' app=''
cleanup() {
  for pid in $app $wm $xvfb; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/JX-Quorbel/registry.ini
main_title='JX-Quorbel - CGH and expression map viewer'
tool_title='Customize data CGH view'

# Runs the command every tenth of a second until it succeeds; fails after $1 seconds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 20 grep -q . "$work/display" || { echo "no Xvfb"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_WORKAREA | grep -q '= '; }
wait_for 20 wm_ready || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
read -r area_x area_y area_w area_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')

stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',' | tr ' ' '\n'; }
title() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
# The topmost of the program's windows named $1.
window_named() {
  local w found=''
  for w in $(stacking); do if [ "$(title "$w")" = "$1" ]; then found=$w; fi; done
  [ -n "$found" ] && echo "$found"
}
# "left top width height" of the frame of window $1, once the window manager has framed it.
frame() {
  local l r t b x y w h
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' |
    tr -d ',')
  [ -n "$b" ] || return 1
  eval "$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {print "x=" $4}
    /Absolute upper-left Y/ {print "y=" $4} /^ *Width:/ {print "w=" $2}
    /^ *Height:/ {print "h=" $2}')"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# What the screen shows of the program: its stacking and the frames of both windows.
scene() {
  local main tool
  main=$(window_named "$main_title") && tool=$(window_named "$tool_title") &&
    main=$(frame "$main") && tool=$(frame "$tool") || return 1
  echo "$(stacking | tr '\n' ' ')| $main | $tool"
}
# Waits until the scene has stood still for a second.
settle() {
  local last='' now same=0 deadline=$((SECONDS + 20))
  while [ $same -lt 10 ]; do
    [ $SECONDS -lt $deadline ] || return 1
    now=$(scene) || now=''
    if [ -n "$now" ] && [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    sleep 0.1
  done
}

passed=0 failed=0
check() {
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
on_screen() {
  local x y w h; read -r x y w h <<<"$1"
  [ "$x" -ge "$area_x" ] && [ "$y" -ge "$area_y" ] &&
    [ $((x + w)) -le $((area_x + area_w)) ] && [ $((y + h)) -le $((area_y + area_h)) ]
}
# Frames $1 and $2 agree within 2 pixels.
same_frame() {
  local a b i; read -ra a <<<"$1"; read -ra b <<<"$2"
  for i in 0 1 2 3; do [ $((a[i] - b[i])) -le 2 ] && [ $((b[i] - a[i])) -le 2 ] || return 1; done
}
at() { local x y rest; read -r x y rest <<<"$1"; [ "$x $y" = "$2" ]; }

# Starts the program on the small data set (which opens the CGH view tool) and waits until both
# windows stand still; sets main and tool to their frames.
start() {
  "$program" "/cghmat=$work/small.cgm" >>"$work/program.log" 2>&1 &
  app=$!
  settle || { echo "the windows did not show"; cat "$work/program.log"; exit 1; }
  main=$(frame "$(window_named "$main_title")")
  tool=$(frame "$(window_named "$tool_title")")
  echo "$1: main window $main, CGH view tool $tool"
  check "$1: the main window's frame lies on the screen" on_screen "$main"
  check "$1: the CGH view tool's frame lies on the screen" on_screen "$tool"
}
# Closes the main window through the window manager and waits for the program to end.
stop() {
  timeout 10 xdotool windowactivate --sync "$(window_named "$main_title")" key alt+F4
  wait_for 20 eval '! kill -0 $app' || { echo "the program did not end"; exit 1; }
  wait "$app" || true
  app=''
}
# Stores the places of both windows as the program does.
store_places() {
  mkdir -p "$(dirname "$settings")"
  cat >"$settings" <<INI
[software]
.key=1
jx-quorbel\\.key=1
jx-quorbel\\Window%20left=dword:$1
jx-quorbel\\Window%20top=dword:$2
jx-quorbel\\Window%20width=dword:$3
jx-quorbel\\Window%20Height=dword:$4
jx-quorbel\\cgh-tool\\.key=1
jx-quorbel\\cgh-tool\\parameter\\.key=1
jx-quorbel\\cgh-tool\\parameter\\system\\.key=1
jx-quorbel\\cgh-tool\\parameter\\system\\Left=dword:$5
jx-quorbel\\cgh-tool\\parameter\\system\\Top=dword:$6
jx-quorbel\\cgh-tool\\parameter\\system\\Width=dword:$7
jx-quorbel\\cgh-tool\\parameter\\system\\Height=dword:$8
INI
}

"$gen_cgm" 2000 3 "$work/small.cgm" >/dev/null
head -c $(($(stat -c %s "$work/small.cgm") / 2)) "$work/small.cgm" >"$work/damaged.cgm"

# A new user's first start (as scripts/start.sh seeds it), then three more.
"$seed_settings"
start "first start"
check "first start: the main window's frame at the default place" at "$main" "10 10"
first_main=$main first_tool=$tool
stop
for n in 2 3 4; do
  start "start $n"
  check "start $n: the main window as left" same_frame "$main" "$first_main"
  check "start $n: the CGH view tool as left" same_frame "$tool" "$first_tool"
  stop
done

# Places left of and above the screen, beyond the desktop, and larger than the screen.
store_places -500 -400 620 460 5000 5000 700 600
start "left and above, beyond"
check "left and above: the main window at the screen's corner" at "$main" "$area_x $area_y"
check "beyond the desktop: the CGH view tool at 10,10" at "$tool" "10 10"
stop
store_places 5000 5000 620 460 -500 -400 700 600
start "beyond, left and above"
check "beyond the desktop: the main window at 10,10" at "$main" "10 10"
check "left and above: the CGH view tool at the screen's corner" at "$tool" "$area_x $area_y"
stop
store_places 100 100 2000 2000 100 100 2000 2000
start "larger than the screen"
stop

# The CGH view tool stays on top of the main window; what the main window opens comes in front.
store_places 200 150 620 460 100 100 700 600
start "boxes"
top() { stacking | tail -n 1; }
check "the CGH view tool over the main window" [ "$(top)" = "$(window_named "$tool_title")" ]
timeout 10 xdotool windowactivate --sync "$(window_named "$main_title")" key alt+c l
dialog_title='Load CGH_hybridisation matrix'
wait_for 20 window_named "$dialog_title" || { echo "the file dialog did not open"; exit 1; }
settle
check "the file dialog of Load CGH-matrix in front" [ "$(top)" = "$(window_named "$dialog_title")" ]
xdotool type --delay 5 "$work/damaged.cgm"
xdotool key Return
wait_for 20 window_named Quorbel || { echo "no failure box"; exit 1; }
settle
check "the failure box of a damaged CGH matrix in front" [ "$(top)" = "$(window_named Quorbel)" ]
xdotool key Return
wait_for 20 eval '! window_named Quorbel' || { echo "the failure box did not close"; exit 1; }
stop

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
