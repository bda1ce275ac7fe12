# SPDX-License-Identifier: GPL-3.0-or-later
# said_by SECONDS ERRORS COMMAND...: runs COMMAND, its standard error in
# ERRORS, until it has written a whole line or, writing nothing, for SECONDS
# (a menu that works says nothing and waits for a key), then ends it. A
# caller that expects a message gives it ample SECONDS: the wait ends as soon
# as the line is there, so a slow machine costs time, never a failure.
said_by() {
  said_by_quiet=$(($1 * 10))
  said_by_errors=$2
  shift 2
  # Emptied before the start, so that no earlier run's line is taken for its.
  : >"$said_by_errors"
  "$@" 2>>"$said_by_errors" &
  said_by_pid=$!
  said_by_tick=0
  while kill -0 "$said_by_pid" 2>/dev/null && [ "$said_by_tick" -lt 600 ]; do
    if [ -s "$said_by_errors" ]; then
      [ -n "$(tail -c 1 "$said_by_errors")" ] || break
    elif [ "$said_by_tick" -ge "$said_by_quiet" ]; then
      break
    fi
    sleep 0.1
    said_by_tick=$((said_by_tick + 1))
  done
  kill "$said_by_pid" 2>/dev/null || true
  wait "$said_by_pid" 2>/dev/null || true
}
