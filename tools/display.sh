# Sourced by run.sh: the displays of the two programs it starts. With no display of the
# machine's, they show on a VNC display on loopback, MOVANTA_VNC_PORT (5900).
# Where TigerVNC's X server (Xvnc) is installed, it is that display and both programs show on
# it: a viewer types any text there, Chinese names too, while Qt's own VNC platform takes
# Latin-1 keys only. Without it, or with MOVANTA_VNC_SERVER=qt, each program gets Qt's VNC
# platform on a port of its own (two programs cannot share one), the payment app
# MOVANTA_PAYAPP_VNC_PORT (the next) while it takes a payment.
# MOVANTA_XVNC_PID names the X server started here, for the caller to stop; when it does not
# start, this returns 1 with the X server's log shown.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  MOVANTA_VNC_PORT="${MOVANTA_VNC_PORT:-5900}"
  # The 320 x 568 point window drawn at twice its size fills the whole frame.
  export QT_SCALE_FACTOR="${QT_SCALE_FACTOR:-2}"
  if [ "${MOVANTA_VNC_SERVER:-xvnc}" != qt ] && command -v Xvnc >/dev/null 2>&1; then
    # Xvnc maps each new character a viewer types onto a free keycode and frees none, so after
    # about twenty Chinese characters nothing new arrived: this keeps keycodes free beside it.
    movanta_keymap="${MOVANTA_KEYMAP_PROGRAM:-build/tools/keymap/movanta-keymap}"
    if [ ! -x "$movanta_keymap" ]; then
      echo "display.sh: $movanta_keymap is not built (bash tools/build.sh --target movanta-keymap)" >&2
      return 1
    fi
    # No password: loopback only, but every user of the machine may view and type (docs/RUNNING.md).
    # Xvnc's output goes to a log of its port in the build folder the caller names (a test
    # run's own, so runs of two checkouts or builds never share one); when it does not start
    # (its port taken, a display it cannot have) the log is shown and the caller stops.
    movanta_xvnc_log="${MOVANTA_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}/xvnc-$MOVANTA_VNC_PORT.log"
    mkdir -p "$(dirname "$movanta_xvnc_log")"
    movanta_display=""
    unset MOVANTA_XVNC_PID
    for n in $(seq 20 99); do
      if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
        continue
      fi
      movanta_display="$n"
      Xvnc ":$movanta_display" -rfbport "$MOVANTA_VNC_PORT" -localhost -SecurityTypes None -AlwaysShared \
        -geometry 640x1136 -depth 24 -nolisten tcp >"$movanta_xvnc_log" 2>&1 &
      movanta_xvnc=$!
      # Ready once it serves VNC on its port and X on its socket; it ends if it cannot.
      for _ in $(seq 100); do
        if grep -q 'Listening for VNC connections' "$movanta_xvnc_log" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ]; then
          export MOVANTA_XVNC_PID=$movanta_xvnc
          break
        fi
        kill -0 "$movanta_xvnc" 2>/dev/null || break
        sleep 0.1
      done
      [ -n "${MOVANTA_XVNC_PID:-}" ] && break
      kill "$movanta_xvnc" 2>/dev/null || true
      wait "$movanta_xvnc" 2>/dev/null || true
      # Another X server took the display between the look and the start: the next one.
      grep -q 'already active' "$movanta_xvnc_log" 2>/dev/null || break
    done
    if [ -z "${MOVANTA_XVNC_PID:-}" ]; then
      if [ -z "$movanta_display" ]; then
        echo "Xvnc did not start: no free X display from :20 to :99" >&2
      else
        echo "Xvnc did not start on :$movanta_display with port $MOVANTA_VNC_PORT; its log ($movanta_xvnc_log):" >&2
        cat "$movanta_xvnc_log" >&2 || true
      fi
      return 1
    fi
    # It ends with the X server.
    "$movanta_keymap" ":$movanta_display" "$MOVANTA_VNC_PORT" &
    export DISPLAY=":$movanta_display" QT_QPA_PLATFORM=xcb MOVANTA_PAYAPP_PLATFORM="${MOVANTA_PAYAPP_PLATFORM:-xcb}"
    echo "No display found: the app runs on a VNC display (Xvnc); connect a VNC viewer to 127.0.0.1:$MOVANTA_VNC_PORT. The payment app shows there too while it takes a payment."
  else
    echo "No display found: the app runs on Qt's VNC platform; connect a VNC viewer to 127.0.0.1:$MOVANTA_VNC_PORT."
    export QT_QPA_PLATFORM="vnc:size=640x1136:port=$MOVANTA_VNC_PORT"
  fi
fi
# On Qt's VNC platform the payment app would take the app's port and fail: it gets its own,
# 320 x 480 points at the same scale.
if [[ "${QT_QPA_PLATFORM:-}" == vnc* ]] && [ -z "${MOVANTA_PAYAPP_PLATFORM:-}" ]; then
  app_port="$(sed -n 's/.*port=\([0-9]*\).*/\1/p' <<<"$QT_QPA_PLATFORM")"
  MOVANTA_PAYAPP_VNC_PORT="${MOVANTA_PAYAPP_VNC_PORT:-$((${app_port:-5900} + 1))}"
  echo "The payment app shows on a VNC display of its own while it takes a payment: connect a viewer to 127.0.0.1:$MOVANTA_PAYAPP_VNC_PORT."
  export MOVANTA_PAYAPP_PLATFORM="vnc:size=640x960:port=$MOVANTA_PAYAPP_VNC_PORT"
fi
