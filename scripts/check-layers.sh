#!/usr/bin/env bash
# Checks the engine's layering: a subsystem folder includes only itself and
# the folders below it, and every project include names its library and
# folder. Prints each offending line; exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
order=(core units expr runtime engine search reader figures)
# A folder's rank in that order (99 for a folder outside it), looked up
# without starting a process for each include line.
declare -A rank_of=()
for i in "${!order[@]}"; do rank_of[${order[$i]}]=$i; done
bad=0
for dir in vo-engine/src/vo/*/; do
  sub=$(basename "$dir")
  r=${rank_of[$sub]:-99}
  while IFS=: read -r file line inc; do
    dep=$inc
    [[ $inc =~ \"vo/([^/]+)/ ]] && dep=${BASH_REMATCH[1]}
    [ "$dep" = "$sub" ] && continue
    d=${rank_of[$dep]:-99}
    # units and expr stand side by side on core.
    if [ "$d" -ge "$r" ] && ! { [ "$sub" = expr ] && [ "$dep" = core ]; }; then
      echo "$file:$line: $sub includes $dep, which stands above it or beside it"
      bad=1
    fi
  done < <(grep -nE '^#include "vo/' "$dir"*.?pp | sed -E 's|^([^:]+):([0-9]+):|\1:\2:|')
done
# The engine includes nothing of the model or the desktop.
if grep -rnE '^#include "(tf|vd)/' vo-engine/src; then bad=1; fi
# The desktop's bridge runs headless: nothing of the shell or the GUI toolkit.
if grep -rnE '^#include [<"](vd/shell/|imgui|SDL)' desktop/src/vd/bridge; then bad=1; fi
# Every project include names a library; test fixtures in the same folder are
# the one exception.
while IFS= read -r hit; do
  echo "$hit: include without a library prefix"
  bad=1
done < <(git grep -nE '^#include "[^/"]+"' -- vo-engine/src thermofluids/src desktop/src bench tools)
exit $bad
