# A private Xvfb display for a screen run, sourced by the run scripts.
# Xvfb chooses the display itself (-displayfd): it takes the first number whose lock file and sockets (the
# file and the abstract one) it can hold, and names it only once it accepts connections. Guessing a free
# number from the lock files in /tmp instead can meet another X server that holds its display elsewhere,
# or one started at the same moment, and the run would then talk to that server.
# It keeps its state when its last client leaves (-noreset): a run that starts the program again would
# otherwise meet a server in the middle of its reset, which refuses the connection.
# start_xvfb WIDTHxHEIGHTxDEPTH sets DISPLAY and xpid; the caller kills xpid when it ends.
start_xvfb() {
  local numfile n="" deadline=$((SECONDS + ${BOUND:-180}))
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
  xpid=$!
  # Until it names its display, or ends, or a busy machine's generous bound has passed.
  while [ "$SECONDS" -lt "$deadline" ]; do
    n=$(tr -dc '0-9' <"$numfile")
    [ -n "$n" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numfile"
  if [ -z "$n" ]; then
    kill "$xpid" 2>/dev/null || true
    xpid=""
    echo "Xvfb did not start"
    return 1
  fi
  export DISPLAY=":$n"
}
