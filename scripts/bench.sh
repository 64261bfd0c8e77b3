#!/usr/bin/env bash
# Builds and runs the renderer benchmarks: natively under Google Benchmark and the 32-bit build
# under Wine, each against the plain reference in the same run; then sets the two builds side by
# side, the maths of each beside its C library, the plug-in's tile walk on one thread and on all
# of them (both builds), the CLI's render and PNG inside its process on one and two threads, and
# times the programs themselves: the plug-in under Wine against the CLI on one thread, and the
# CLI on one and two threads.
# usage: scripts/bench.sh [BUILD_PREFIX]   (default build/bench; trees PREFIX-native, PREFIX-win32)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:-$root/build/bench}
native=$prefix-native
cross=$prefix-win32

cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIST_DIR="$prefix-dist" >/dev/null
cmake --build "$native" -j2 --target renderer_benchmark maths_benchmark driver_timing
cmake -S "$root" -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIST_DIR="$prefix-dist" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$cross" -j2 --target renderer_timing maths_benchmark driver_timing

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

echo
echo "=== the plug-in's tile walk over an in-place host, busy 1200x900, fastest of 5 rounds (wall) ==="
"$native/bench/driver_timing" | tee "$prefix-driver-native.txt" | head -n 1 | sed 's/^/  native: /' || status=1
"$root/scripts/wine-run.sh" "$cross/bench/driver_timing.exe" 2>/dev/null | tr -d '\r' | tee "$prefix-driver-win32.txt" |
  head -n 1 | sed 's/^/  32-bit: /' || status=1
awk '$1 == "RESULT" && $3 ~ /^cli640png/ { t[$3] = $4 }
     END { a = t["cli640png/defaults/threads1"]; b = t["cli640png/defaults/threads2"]
           if (a && b) printf "\n=== the CLI inside its process: render and PNG of the default 640x480 ===\n  one thread / two threads %.2f (fastest repetitions)\n", a / b }' \
  "$prefix-native.txt"

# The programs as a user runs them: the plug-in through filterhost under Wine (the whole
# process) against the CLI on one thread, and the CLI on one and two threads, each including
# writing its PNG. The machine is shared, so the runs are interleaved round by round and the
# medians compared; the load average before and after tells how busy it was.
quietly() { local out; out=$("$@" 2>&1) || { tail -n 20 <<<"$out" >&2; return 1; }; }
quietly cmake --build "$native" -j2 --target aurelind zk_folder
quietly cmake --build "$cross" -j2 --target Aurelind filterhost
source "$root/scripts/wine-env.sh"
prepare_wine
wineserver -p 60 || true  # a warm Wine (one may be running already): the host program's start-up is not the plug-in's
cli=$native/tools/cli/aurelind
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_display' EXIT
"$cli" params default -o "$work/busy.bin"
"$cli" params set "$work/busy.bin" hazeEnabled=1 fogEnabled=1 layerEnabled.2=1 layerEnabled.3=1 \
  layerEnabled.4=1 cameraPitch=20 >/dev/null

# timed NAME COMMAND...: appends "NAME wall cpu" (seconds; cpu counts user and system time of
# every thread) to the round's record, the command's output dropped.
timed() {
  local name=$1 times
  shift
  times=$( { TIMEFORMAT='%3R %3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1 )
  awk -v n="$name" '{ printf "%s %s %.3f\n", n, $1, $2 + $3 }' <<<"$times" >>"$work/times"
}

plugin() {
  cp "$work/busy.bin" "$work/plugin.bin"
  wine "$prefix-dist/tools/filterhost.exe" "$prefix-dist/Aurelind.8bf" --params "$work/plugin.bin" \
    --size 1200x900 -o "$work/plugin.png"
}
plugin >/dev/null 2>&1  # warm-up
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rounds=${AURELIND_BENCH_ROUNDS:-7}
: >"$work/times"
for _ in $(seq "$rounds"); do
  timed busy1 "$cli" render --params "$work/busy.bin" --size 1200x900 --threads 1 -o "$work/cli.png"
  timed plugin plugin
  for _ in 1 2 3; do
    timed small1 "$cli" render --size 640x480 --threads 1 -o "$work/small1.png"
    timed small2 "$cli" render --size 640x480 --threads 2 -o "$work/small2.png"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
same=$("$cli" compare "$work/plugin.png" "$work/cli.png" --tolerance 0 >/dev/null 2>&1 && echo yes || echo NO)

echo
echo "=== the programs, $rounds interleaved rounds (wall time, PNG included; median, and best) ==="
echo "  load average before: $load_before, after: $load_after (2 cores; other work inflates the times)"
sort -k1,1 -k2,2g "$work/times" | awk -v same="$same" '
  { n = $1; k = ++count[n]; wall[n, k] = $2; busy[n, k] = $3 / ($2 > 0 ? $2 : 1) }
  function median(n,   c) { c = count[n]; return c % 2 ? wall[n, (c + 1) / 2] : (wall[n, c / 2] + wall[n, c / 2 + 1]) / 2 }
  function cores(n,   c) { c = count[n]; return busy[n, int((c + 1) / 2)] }
  function line(what, a, b, relation, target,   m, best) {
    m = median(a) / median(b); best = wall[a, 1] / wall[b, 1]
    met = relation == "<=" ? m <= target : m >= target
    printf "  %-44s %5.2f (best %5.2f)  target %s %.2f %s\n", what, m, best, relation, target, (met ? "met" : "MISSED")
  }
  END {
    printf "  busy 1200x900: CLI --threads 1 %.3f s (best %.3f), plug-in under Wine %.3f s (best %.3f, %.2f cores busy)\n",
           median("busy1"), wall["busy1", 1], median("plugin"), wall["plugin", 1], cores("plugin")
    line("plug-in wall / CLI one-thread wall", "plugin", "busy1", "<=", 0.65)
    printf "  %-44s %s\n", "plug-in and CLI pixels identical", same
    printf "  default 640x480: CLI --threads 1 %.3f s (best %.3f), --threads 2 %.3f s (best %.3f, %.2f cores busy)\n",
           median("small1"), wall["small1", 1], median("small2"), wall["small2", 1], cores("small2")
    line("CLI one thread / two threads, PNG included", "small1", "small2", ">=", 1.9)
  }'
awk '$1 == "RESULT" && $3 == "noise4/optimised" { pair[$2] = $4 }
     $1 == "RESULT" && $3 == "noise4fullhash/optimised" { full[$2] = $4 }
     END { for (b in pair) if (b in full)
             printf "  noise value, uncached (%s): full hash %.1f ns, pair table %.1f ns, %.2fx\n", b, full[b], pair[b], full[b] / pair[b] }' \
  "$prefix-native.txt" "$prefix-win32.txt"
[ "$same" = yes ] || status=1
exit $status
