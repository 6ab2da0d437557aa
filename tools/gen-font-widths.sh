#!/usr/bin/env bash
# Regenerates the figures' font advance-width table from the DejaVu font
# files (fonts-dejavu-core). With --check it writes into a scratch folder and
# fails when the committed table differs.
set -euo pipefail
cd "$(dirname "$0")/.."
fonts=/usr/share/fonts/truetype/dejavu
table=vo-engine/src/vo/figures/figures_font_widths.cpp
if [ "${1:-}" = "--check" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  python3 tools/font_widths.py "$fonts" "$tmp/table.cpp"
  if ! cmp -s "$tmp/table.cpp" "$table"; then
    echo "gen-font-widths: $table is out of date; run tools/gen-font-widths.sh and commit the result" >&2
    exit 1
  fi
  echo "gen-font-widths: $table is up to date"
else
  python3 tools/font_widths.py "$fonts" "$table"
fi
