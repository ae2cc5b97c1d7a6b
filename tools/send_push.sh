#!/usr/bin/env bash
# Sends a push to the app running over this user's files, as the push service would. Without a
# payload file it sends the stand-in's sample order 131105100001. By default the push comes
# while the app is in use: a notice on the status bar, whose tap opens the order. With
# --opened it is one the user opened from outside the app, handled at once. Without a
# running app, the app starts with the push.
set -euo pipefail
cd "$(dirname "$0")/.."
switches=(--active)
payload=""
for argument in "$@"; do
  case "$argument" in
    --opened) switches=() ;;
    --active) switches=(--active) ;;
    *) payload="$argument" ;;
  esac
done
if [ -z "$payload" ]; then
  payload="$(mktemp --suffix=.json)"
  trap 'rm -f "$payload"' EXIT
  printf '%s\n' '{"aps":{"alert":"您的订单已确认，点击查看"},"mvt":{"code":101,"data":{"sn":"131105100001"}}}' >"$payload"
fi
build/src/app/movanta --push "$payload" "${switches[@]}"
