#!/usr/bin/env bash
# The browser build. Sets up what it needs (Debian's emscripten, chromium and fonttools; npm's
# playwright-core), builds the page into build/web/, and then, as asked:
#   --serve [--host ADDR] [--port N]   serves build/web/ (127.0.0.1 unless --host says otherwise)
#   --test                             runs the browser tests in headless Chromium
#   --no-build                         uses the page already in build/web/
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

serve=0 test=0 build=1 host=127.0.0.1 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --test) test=1 ;;
    --no-build) build=0 ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done

# ---- setup -------------------------------------------------------------------------------
PACKAGES=(emscripten chromium python3-fonttools fonts-dejavu-core cmake ninja-build
          libglm-dev nlohmann-json3-dev libstb-dev)
# node and npm may come from elsewhere than Debian (a newer node); Debian's serve otherwise.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || echo "web.sh: apt-get update failed; trying the cached lists" >&2
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "web.sh: missing packages: ${missing[*]}; install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# ---- build -------------------------------------------------------------------------------
out="$root/build/web"
objdir="$root/build/web-obj"
if [ "$build" -eq 1 ]; then
  # Debian's emscripten 3.1.6 finds its own node modules (acorn) only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  jobs=$(nproc 2>/dev/null || echo 2)
  emcmake cmake -S . -B "$objdir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$objdir" -j "$jobs"
  mkdir -p "$out"
  cp web/index.html web/page.js web/style.css "$out/"
  for f in turnbuckle.js turnbuckle.wasm turnbuckle.data; do cp "$objdir/src/app/$f" "$out/"; done
  for f in turnbuckle-node.js turnbuckle-node.wasm turnbuckle-node.data; do
    cp "$objdir/src/app/$f" "$out/"
  done
  total=0 gz=0
  for f in turnbuckle.js turnbuckle.wasm turnbuckle.data; do
    total=$((total + $(stat -c %s "$out/$f")))
    gz=$((gz + $(gzip -9c "$out/$f" | wc -c)))
  done
  echo "web.sh: page in $out: wasm+js+data $((total / 1024)) KB, $((gz / 1024)) KB gzipped"
fi

# ---- tests -------------------------------------------------------------------------------
if [ "$test" -eq 1 ]; then
  # From the registry, exactly as the lock file says; again whenever the lock file changed.
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
  TB_WEB_DIR="$out" TB_NATIVE_BIN="${TB_NATIVE_BIN:-$root/build/default/src/app/turnbuckle}" \
    node --test tests/web/
fi

# ---- serve -------------------------------------------------------------------------------
if [ "$serve" -eq 1 ]; then
  echo "web.sh: serving $out at http://$host:$port/ (Ctrl-C stops it)"
  if [ "$host" = "0.0.0.0" ]; then
    for a in $(hostname -I 2>/dev/null); do echo "web.sh:   from a phone on this network: http://$a:$port/"; done
  fi
  exec python3 -m http.server --bind "$host" --directory "$out" "$port"
fi
