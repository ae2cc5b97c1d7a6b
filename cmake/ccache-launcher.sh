#!/usr/bin/env bash
# The compiler launcher: ccache, which on finding "<header>.gch.sum" beside a precompiled header
# hashes that small file in place of the header (pch_external_checksum). Hashing the 150 MB
# header again for every file that uses it made a build from a warm cache cost nearly half of
# a cold one. The sum is written here, right after the header, so it cannot go stale.
#
#   ccache-launcher.sh <ccache> <compiler> <arguments...>
set -uo pipefail
ccache="$1"
shift
export CCACHE_PCH_EXTSUM=true
output=""
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && output="$argument"
  previous="$argument"
done
case "$output" in
  *.gch)
    rm -f "$output.sum"
    "$ccache" "$@" || exit
    md5sum <"$output" >"$output.sum"
    ;;
  *) exec "$ccache" "$@" ;;
esac
