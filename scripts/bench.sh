#!/usr/bin/env bash
# Builds and runs the renderer benchmarks: natively under Google Benchmark and the 32-bit build
# under Wine, each against the plain reference in the same run; then sets the two builds side by
# side, the maths of each beside its C library, and times the CLI itself on one and two threads.
# usage: scripts/bench.sh [BUILD_PREFIX]   (default build/bench; trees PREFIX-native, PREFIX-win32)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:-$root/build/bench}
native=$prefix-native
cross=$prefix-win32

cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIST_DIR="$prefix-dist" >/dev/null
cmake --build "$native" -j2 --target renderer_benchmark maths_benchmark
cmake -S "$root" -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIST_DIR="$prefix-dist" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$cross" -j2 --target renderer_timing maths_benchmark

status=0
echo "=== native (x86-64, Google Benchmark) ==="
"$native/bench/renderer_benchmark" | tee "$prefix-native.txt" || status=1
echo
echo "=== 32-bit (i686 under Wine, timing harness) ==="
"$root/scripts/wine-run.sh" "$cross/bench/renderer_timing.exe" 2>/dev/null | tr -d '\r' |
  tee "$prefix-win32.txt" || status=1

echo
echo "=== 32-bit build against native, one thread (ns per unit; target: 32-bit / native <= 1.2) ==="
awk '
  $1 == "RESULT" && $2 == "native" { native[$3] = $4 }
  $1 == "RESULT" && $2 == "win32"  { win32[$3] = $4 }
  END {
    split("frame/defaults/optimised frame/clouds4/optimised frame/panorama/optimised " \
          "preview132/clouds4/optimised thumbnail44/clouds4/optimised noise4/optimised", names, " ")
    for (i = 1; i in names; ++i) {
      n = names[i]
      if (!(n in native) || !(n in win32)) continue
      r = win32[n] / native[n]
      printf "  %-32s native %9.1f  32-bit %9.1f  ratio %5.2f %s\n", n, native[n], win32[n], r,
             (r <= 1.2 ? "met" : "MISSED")
    }
  }' "$prefix-native.txt" "$prefix-win32.txt"

echo
echo "=== the maths, ns per call (throughput; latency in brackets) against each build's C library ==="
"$native/bench/maths_benchmark" >"$prefix-maths-native.txt" || status=1
"$root/scripts/wine-run.sh" "$cross/bench/maths_benchmark.exe" 2>/dev/null | tr -d '\r' \
  >"$prefix-maths-win32.txt" || status=1
awk '
  $1 == "RESULT" { split($3, part, "/"); t[$2 "/" part[2] "/" part[3]] = $4; names[part[2]] = 1 }
  END {
    printf "  %-6s %20s %20s %20s %20s\n", "", "native own", "native libm", "32-bit own", "32-bit libm"
    split("exp pow atan sin cos atan2 acos", order, " ")
    for (i = 1; i in order; ++i) {
      f = order[i]
      if (!(f in names)) continue
      printf "  %-6s", f
      split("native/own native/libm win32/own win32/libm", cols, " ")
      for (j = 1; j in cols; ++j) {
        split(cols[j], c, "/")
        k = c[1] "/" f "/" c[2]
        printf " %8.1f (%7.1f)   ", t[k], t[k "-latency"]
      }
      printf "\n"
    }
  }' "$prefix-maths-native.txt" "$prefix-maths-win32.txt"

# The CLI itself, as a user runs it, when the whole program links.
if cmake --build "$native" -j2 --target aurelind >/dev/null 2>&1; then
  params=$(mktemp)
  trap 'rm -f "$params" "$params".png' EXIT
  "$native/tools/cli/aurelind" params default -o "$params"
  "$native/tools/cli/aurelind" params set "$params" fogEnabled=1 layerEnabled.2=1 layerEnabled.3=1 \
    layerEnabled.4=1 cameraPitch=20
  # Best wall time of three runs, with the processor time of that run: a two-thread run that got
  # both cores shows about twice as much processor time as wall time.
  best() {
    local threads=$1 bestWall="" bestCpu=""
    for _ in 1 2 3; do
      local times
      times=$( { TIMEFORMAT='%R %U %S'; time "$native/tools/cli/aurelind" render --params "$params" \
        --size 1600x1200 --threads "$threads" -o "$params.png" >/dev/null 2>&1; } 2>&1 )
      read -r wall user sys <<<"$times"
      if [ -z "$bestWall" ] || awk -v a="$wall" -v b="$bestWall" 'BEGIN { exit !(a < b) }'; then
        bestWall=$wall
        bestCpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
      fi
    done
    echo "$bestWall $bestCpu"
  }
  read -r oneWall oneCpu <<<"$(best 1)"
  read -r twoWall twoCpu <<<"$(best 2)"
  echo
  echo "=== aurelind render 1600x1200, four layers, haze and fog (best of three) ==="
  echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg) (two idle cores needed)"
  awk -v ow="$oneWall" -v oc="$oneCpu" -v tw="$twoWall" -v tc="$twoCpu" 'BEGIN {
    r = ow / tw
    printf "  one thread %.2f s (cpu %.2f s), two threads %.2f s (cpu %.2f s, %.2f cores busy)\n",
           ow, oc, tw, tc, tc / tw
    printf "  speed-up %.2f (target >= 1.8) %s\n", r, (r >= 1.8 ? "met" : "MISSED") }'
fi
exit $status
