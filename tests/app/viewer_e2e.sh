#!/usr/bin/env bash
# The viewer from end to end on a virtual X display: starts kolibra on an invoice, waits for its
# window, checks the title, takes a screenshot of the screen and checks it is not blank; the
# window closes itself (KOLIBRA_TEST_CLOSE_MS) and the program must end cleanly.
# Usage: viewer_e2e.sh KOLIBRA INVOICE SCREENSHOT.png "EXPECTED TITLE"
set -euo pipefail
[ $# -eq 4 ] || { echo "Aufruf: $0 KOLIBRA RECHNUNG BILDSCHIRMFOTO.png TITEL" >&2; exit 2; }
for tool in xvfb-run xauth xwininfo import identify; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt; Test übersprungen" >&2; exit 77; }
done

export KOLIBRA_E2E_PROGRAM=$1 KOLIBRA_E2E_INVOICE=$2 KOLIBRA_E2E_SHOT=$3 KOLIBRA_E2E_TITLE=$4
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
  KOLIBRA_TEST_CLOSE_MS=5000 QT_QPA_PLATFORM=xcb "$KOLIBRA_E2E_PROGRAM" "$KOLIBRA_E2E_INVOICE" &
  pid=$!
  found=
  for _ in $(seq 1 150); do
    if xwininfo -root -tree | grep -qF "\"$KOLIBRA_E2E_TITLE\""; then found=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "Kein Fenster mit dem Titel \"$KOLIBRA_E2E_TITLE\"; vorhanden:" >&2
    xwininfo -root -tree | grep -F "\"" >&2 || true
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 1
  import -window root "$KOLIBRA_E2E_SHOT"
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
