#!/usr/bin/env bash
# Opens the game's window under a private Xvfb display and plays its way in
# with real pointer events: past the splash, a click on the title, a click
# that leaves the intro, the episode button of the main menu, new game on
# the episode list and yes on its confirmation, which starts the first
# episode. Checks the screenshot asked for was written, asks the window to
# close and checks a clean exit; last, a screenshot that cannot be written
# must fail the run.
set -uo pipefail
velto=$1
tmp=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x1400x24 -nolisten tcp 5>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
[[ -s "$tmp/display" ]] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

"$velto" --writable "$tmp/data" --screenshot "0.2:$tmp/window.png" >"$tmp/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Velto$' | head -n1)
[[ -n "$window" ]] || { echo "no window"; cat "$tmp/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
fail() {
    echo "$1"
    cat "$tmp/app.log"
    [[ -f "$tmp/data/analytics_events.jsonl" ]] && cat "$tmp/data/analytics_events.jsonl"
    exit 1
}
# Waits up to 20 s for a line in a file.
wait_for() {
    for _ in $(seq 200); do grep -q "$1" "$2" 2>/dev/null && return 0; sleep 0.1; done
    return 1
}
# A click at a design point (640 wide, y up from the bottom): the window
# shows the whole design area stretched, so one design point is WIDTH/640
# pixels both ways.
click() {
    xdotool mousemove --window "$window" $((WIDTH * $1 / 640)) $((HEIGHT - WIDTH * $2 / 640)) click 1
    sleep 0.4
}
half=$((HEIGHT * 640 / WIDTH / 2))  # the design height's half
# The title is built, and the game data loaded, 1.5 s after the splash.
wait_for "full path = " "$tmp/app.log" || fail "the title did not come"
sleep 0.5
click 320 "$half"
# The main menu starts an analytics session as it enters; the intro opens
# over it and a click leaves it.
wait_for "start_session" "$tmp/data/analytics_events.jsonl" || fail "the click on the title did not open the main menu"
click 320 "$half"
# The episode button hangs from the window's middle (110 high); new game
# sits at the list's lower left, yes at the dialog's lower right.
click 320 $((half - 55))
click 184 73
click 430 $((half - 140))
wait_for "<<<invoke new ok" "$tmp/app.log" || fail "the clicks did not reach new game on the episode list"
wait_for '"name":"ep1_new_game"' "$tmp/data/analytics_events.jsonl" || fail "the first episode did not start"
for _ in $(seq 50); do [[ -s "$tmp/window.png" ]] && break; sleep 0.1; done
if [[ ! -s "$tmp/window.png" ]]; then
    fail "the window's screenshot was not written"
fi
# SDL turns SIGTERM into a quit request, the same path as closing the window.
kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid"
status=$?
app_pid=""
if [[ $status -ne 0 ]]; then
    echo "exit status $status"
    cat "$tmp/app.log"
    exit 1
fi
# The folder of a screenshot goes while the window runs: a failing exit.
mkdir "$tmp/shots"
"$velto" --writable "$tmp/data" --screenshot "1:$tmp/shots/late.png" >"$tmp/fail.log" 2>&1 &
app_pid=$!
sleep 0.3
rmdir "$tmp/shots"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid"
status=$?
app_pid=""
if [[ $status -eq 0 ]] || ! grep -q "the screenshot $tmp/shots/late.png cannot be written" "$tmp/fail.log"; then
    echo "a screenshot that could not be written did not fail the run (status $status)"
    cat "$tmp/fail.log"
    exit 1
fi
echo "desktop smoke: window opened, title, main menu, episode list and new game reached by clicks, screenshot written, clean exit, failed screenshot reported"
