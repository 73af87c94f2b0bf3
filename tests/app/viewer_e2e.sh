#!/usr/bin/env bash
# The viewer from end to end on a virtual X display: starts kolibra on an invoice, waits for its
# window, checks the title, takes a screenshot of the screen and checks it is not blank; then
# opens a second invoice in the running window with Ctrl+O and the file dialog, as a user would,
# and checks the title changes. The window closes itself (KOLIBRA_TEST_CLOSE_MS) and the program
# must end cleanly.
# Usage: viewer_e2e.sh KOLIBRA INVOICE SCREENSHOT.png "EXPECTED TITLE" SECOND "SECOND TITLE"
set -euo pipefail
[ $# -eq 6 ] || {
  echo "Aufruf: $0 KOLIBRA RECHNUNG BILDSCHIRMFOTO.png TITEL ZWEITE_RECHNUNG ZWEITER_TITEL" >&2
  exit 2
}
for tool in xvfb-run xauth xwininfo import identify xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt; Test übersprungen" >&2; exit 77; }
done

export KOLIBRA_E2E_PROGRAM=$1 KOLIBRA_E2E_INVOICE=$2 KOLIBRA_E2E_SHOT=$3 KOLIBRA_E2E_TITLE=$4
KOLIBRA_E2E_SECOND=$(realpath "$5")
export KOLIBRA_E2E_SECOND KOLIBRA_E2E_SECOND_TITLE=$6
# Qt wants a private runtime folder; one is made when none is given (an existing one is left
# as it is).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# The session on the virtual display; run by xvfb-run below.
session='
  set -euo pipefail
  # The server may still be getting ready: wait until it answers.
  for _ in $(seq 1 50); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.1
  done
  KOLIBRA_TEST_CLOSE_MS=10000 QT_QPA_PLATFORM=xcb "$KOLIBRA_E2E_PROGRAM" "$KOLIBRA_E2E_INVOICE" &
  pid=$!
  # Waits for a window of that title and prints its id; fails after 15 s or when kolibra ended.
  await() {
    for _ in $(seq 1 150); do
      id=$(xdotool search --name "^$(printf "%s" "$1" | sed "s/[][()\\.*^$]/\\\\&/g")\$" 2>/dev/null | head -n 1)
      if [ -n "$id" ]; then echo "$id"; return 0; fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    echo "Kein Fenster mit dem Titel \"$1\"; vorhanden:" >&2
    xwininfo -root -tree | grep -F "\"" >&2 || true
    kill "$pid" 2>/dev/null || true
    return 1
  }
  window=$(await "$KOLIBRA_E2E_TITLE")
  sleep 1
  import -window root "$KOLIBRA_E2E_SHOT"

  # The next invoice in the same window: Ctrl+O, the path typed into the dialog, Enter.
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+o
  dialog=$(await "E-Rechnung laden")
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool type --delay 5 "$KOLIBRA_E2E_SECOND"
  xdotool key Return
  second=$(await "$KOLIBRA_E2E_SECOND_TITLE")
  if [ "$second" != "$window" ]; then
    echo "Die zweite Rechnung erschien in einem neuen Fenster statt im laufenden." >&2
    exit 1
  fi
  echo "Zweite Rechnung im selben Fenster: $KOLIBRA_E2E_SECOND_TITLE"
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then echo "kolibra endete mit Status $status" >&2; exit 1; fi
  colours=$(identify -format "%k" "$KOLIBRA_E2E_SHOT")
  echo "Bildschirmfoto $KOLIBRA_E2E_SHOT: $colours Farben"
  if [ "$colours" -lt 50 ]; then echo "Das Bildschirmfoto ist leer." >&2; exit 1; fi
'

# Two test programs starting Xvfb at the same moment may pick the same display, and a busy
# machine may refuse the first connection: the whole session is tried again then. -noreset keeps
# the server from resetting after the readiness probe above has disconnected.
errors=$(mktemp)
for attempt in 1 2 3; do
  status=0
  xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash -c "$session" 2>"$errors" || status=$?
  cat "$errors" >&2
  [ "$status" -ne 0 ] || break
  grep -qE "Xvfb failed to start|could not connect to display" "$errors" || break
  sleep "$attempt"
done
rm -f "$errors"
exit "$status"
