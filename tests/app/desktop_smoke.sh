#!/usr/bin/env bash
# Opens the desktop window under a private Xvfb display, clicks the demo
# menu item with a real pointer event and checks that its callback ran and
# that the screenshot asked for was written, then asks the window to close
# and checks a clean exit; last, a screenshot that cannot be written must
# fail the run.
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
sleep 0.5
# The demo's button sits a quarter of the height below the centre.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 3 / 4)) click 1
for _ in $(seq 100); do grep -q "demo: menu item clicked (1)" "$tmp/app.log" && break; sleep 0.1; done
if ! grep -q "demo: menu item clicked (1)" "$tmp/app.log"; then
    echo "the click did not reach the menu item"
    cat "$tmp/app.log"
    exit 1
fi
for _ in $(seq 50); do [[ -s "$tmp/window.png" ]] && break; sleep 0.1; done
if [[ ! -s "$tmp/window.png" ]]; then
    echo "the window's screenshot was not written"
    cat "$tmp/app.log"
    exit 1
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
echo "desktop smoke: window opened, click handled, screenshot written, clean exit, failed screenshot reported"
