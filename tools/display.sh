# Sourced by run.sh: the displays of the two programs it starts. With no display of the
# machine's, the app and the payment app each show on a VNC display of their own on loopback
# (two programs cannot share one VNC port); the payment app's is there while it takes a
# payment. MOVANTA_VNC_PORT and MOVANTA_PAYAPP_VNC_PORT choose the ports (5900 and the next).
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  MOVANTA_VNC_PORT="${MOVANTA_VNC_PORT:-5900}"
  echo "No display found: the app runs on Qt's VNC platform; connect a VNC viewer to 127.0.0.1:$MOVANTA_VNC_PORT."
  # The 320 x 568 point window drawn at twice its size fills the whole frame.
  export QT_QPA_PLATFORM="vnc:size=640x1136:port=$MOVANTA_VNC_PORT"
  export QT_SCALE_FACTOR="${QT_SCALE_FACTOR:-2}"
fi
# The payment app would take the app's VNC port and fail: it gets its own, 320 x 480 points
# at the same scale.
if [[ "${QT_QPA_PLATFORM:-}" == vnc* ]] && [ -z "${MOVANTA_PAYAPP_PLATFORM:-}" ]; then
  app_port="$(sed -n 's/.*port=\([0-9]*\).*/\1/p' <<<"$QT_QPA_PLATFORM")"
  MOVANTA_PAYAPP_VNC_PORT="${MOVANTA_PAYAPP_VNC_PORT:-$((${app_port:-5900} + 1))}"
  echo "The payment app shows on a VNC display of its own while it takes a payment: connect a viewer to 127.0.0.1:$MOVANTA_PAYAPP_VNC_PORT."
  export MOVANTA_PAYAPP_PLATFORM="vnc:size=640x960:port=$MOVANTA_PAYAPP_VNC_PORT"
fi
