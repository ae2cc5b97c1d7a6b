# Source this file: it starts the stand-in service in the background on PORT (first
# argument, default 8765) and its TLS side on PORT + 1, and exports the settings that point
# every service host of the app at it. The stand-in's process id is in STANDIN_PID; its
# request log is build/standin-requests.jsonl, and the SMS codes it sends are lines
# "sms NUMBER PURPOSE CODE" of build/standin.out. Build first: bash tools/build.sh --target movanta-standin
_standin_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
_standin_port="${1:-8765}"
_standin_bin="$_standin_root/build/tools/standin/movanta-standin"
_standin_out="$_standin_root/build/standin.out"
"$_standin_bin" --port "$_standin_port" --log "$_standin_root/build/standin-requests.jsonl" >"$_standin_out" 2>"$_standin_out.err" &
STANDIN_PID=$!
for _ in $(seq 50); do
  grep -q '^listening on https' "$_standin_out" 2>/dev/null && break
  sleep 0.1
done
if grep -q '^listening on https' "$_standin_out"; then
  eval "$("$_standin_bin" --print-env --port "$_standin_port")"
  echo "stand-in service (pid $STANDIN_PID) $(grep '^listening on ' "$_standin_out" | paste -sd ' ')"
  echo "SMS codes of the stand-in's account service show in $_standin_out"
else
  echo "the stand-in service did not start; see $_standin_out.err" >&2
fi
unset _standin_root _standin_port _standin_bin _standin_out
