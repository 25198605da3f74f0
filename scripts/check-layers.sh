#!/usr/bin/env bash
# Fails when a file of app/ includes a folder above its own layer, or a layer
# reaches the window other than through its own interface.
# Layers, lowest first: model, common, connection, pages, mainwindow.
# Includes name their folder from app/ ("common/pageform.h"); a bare name of
# one of our headers is refused too, since no per-folder include path exists.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([model]=0 [common]=1 [connection]=2 [pages]=3 [mainwindow]=4)
bad=0
while IFS= read -r -d '' f; do
  layer=${f#app/}; layer=${layer%%/*}
  [[ -n ${rank[$layer]+x} ]] || continue
  while IFS= read -r inc; do
    top=${inc%%/*}
    if [[ $inc != */* ]]; then
      echo "$f: include \"$inc\" does not name its folder"; bad=1
    elif [[ -n ${rank[$top]+x} ]] && (( rank[$top] > rank[$layer] )); then
      echo "$f: $layer must not include $inc"; bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
done < <(find app -name '*.h' -print0 -o -name '*.cpp' -print0)
# Each layer has one way to the window: the connection layer MainServices,
# the pages PageHost (whose StatusStrip() hands them the status display).
while IFS=: read -r f line _; do
  echo "$f:$line: a page reaches the window only through pageHost()"; bad=1
done < <(grep -rn 'mainServices()' app/pages || true)
while IFS=: read -r f line _; do
  echo "$f:$line: the connection layer reaches the window only through mainServices()"; bad=1
done < <(grep -rn 'pageHost()\|common/pagehost\.h' app/connection app/model || true)
if (( bad )); then exit 1; fi
echo "layers: every include goes down; each layer reaches the window one way"
