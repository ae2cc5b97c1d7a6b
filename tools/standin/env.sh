# Source this file: it starts the stand-in service in the background on PORT (first
# argument, default 8765) and its TLS side on PORT + 1, and exports the settings that point
# every service host of the app at it. A second argument names the file in which the stand-in
# keeps its accounts, sessions, orders and payments across restarts (none: it forgets them).
# The stand-in's process id is in STANDIN_PID; its
# request log is build/standin-requests.jsonl, and the SMS codes it sends are lines
# "sms NUMBER PURPOSE CODE" of build/standin.out. Its error output is build/standin.out.err,
# where the lines beginning "stand-in: " say what became of its state file (one it could not read
# is set aside and it starts afresh) and tools/run.sh shows them.
# Build first: bash tools/build.sh --target movanta-standin
# When the stand-in does not start (a port taken, no program), it prints the stand-in's error,
# exports nothing and returns 1, so that the caller stops rather than run the app against the
# real hosts.
_standin_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
_standin_port="${1:-8765}"
_standin_bin="$_standin_root/build/tools/standin/movanta-standin"
_standin_out="$_standin_root/build/standin.out"
_standin_args=(--port "$_standin_port" --log "$_standin_root/build/standin-requests.jsonl")
[ -z "${2:-}" ] || _standin_args+=(--state "$2")
mkdir -p "$_standin_root/build"
"$_standin_bin" "${_standin_args[@]}" >"$_standin_out" 2>"$_standin_out.err" &
STANDIN_PID=$!
# Ready once both sides listen; a stand-in that ended will not be.
for _ in $(seq 100); do
  grep -q '^listening on https' "$_standin_out" 2>/dev/null && break
  kill -0 "$STANDIN_PID" 2>/dev/null || break
  sleep 0.1
done
if grep -q '^listening on https' "$_standin_out" 2>/dev/null \
  && _standin_env="$("$_standin_bin" --print-env --port "$_standin_port")"; then
  eval "$_standin_env"
  echo "stand-in service (pid $STANDIN_PID) $(grep '^listening on ' "$_standin_out" | paste -sd ' ')"
  echo "SMS codes of the stand-in's account service show in $_standin_out"
else
  kill "$STANDIN_PID" 2>/dev/null || true
  wait "$STANDIN_PID" 2>/dev/null || true
  unset STANDIN_PID
  echo "the stand-in service did not start on 127.0.0.1:$_standin_port:" >&2
  cat "$_standin_out.err" >&2
fi
unset _standin_root _standin_port _standin_bin _standin_out _standin_env _standin_args
[ -n "${STANDIN_PID:-}" ]
