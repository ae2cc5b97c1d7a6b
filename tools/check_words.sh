#!/usr/bin/env bash
# Fails when code, a comment, a test, a script or a name speaks of the documents the app was
# built from (their parts by number or by name) instead of saying what the code does in the
# system's own words, and a model whose parseReply returns a bare number. The Markdown files are
# left out. The pattern is spelled in pieces, so that this file does not match itself.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='(\bParts? [0-9]+\.[0-9]+|piece-0[0-9]|\bspec''ification\b|shared''/spec|\bthe ''Parts?('"'"'s?)?\b|\bPart''s'"'"' )'
if git grep -n -I -E "$pattern" -- ':!*.md'; then
  echo "Say what the code does in the system's own words, not the documents' (lines above)."
  exit 1
fi
# A model's result is one of MVTResult's names, never a bare number.
python3 tools/check_result_codes.py
