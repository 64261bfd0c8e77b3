#!/usr/bin/env bash
# Runs the native unit tests once under AddressSanitizer and UndefinedBehaviorSanitizer, and
# replays through each fuzz target its seeds (written afresh by the format writers) and the
# inputs saved in fuzz/corpus/TARGET/. Any finding fails the run. One clang tree does both.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree=${AURELIND_BUILD_DIR:-$repo_root/build}/sanitize

targets=()
for source in "$repo_root"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake -S "$repo_root" -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DAURELIND_FUZZ=ON -DDIST_DIR="$tree/dist" >/dev/null
cmake --build "$tree" -j "$(nproc)" --target unit_tests fuzz_seeds "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0

echo "=== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer ==="
"$tree/tests/unit_tests" --gtest_brief=1 || status=1

echo "=== fuzz seeds and saved inputs, replayed ==="
seeds=$tree/fuzz/seeds
rm -rf "$seeds"
"$tree/fuzz/fuzz_seeds" "$seeds"
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  if grep -q -- '--write-seeds=' "$repo_root/fuzz/$target.cpp"; then
    "$tree/fuzz/$target" --write-seeds="$seeds/$name"
  fi
  inputs=()
  for dir in "$seeds/$name" "$repo_root/fuzz/corpus/$name"; do
    if [ -d "$dir" ]; then
      while IFS= read -r -d '' file; do inputs+=("$file"); done < <(find "$dir" -type f -print0 | sort -z)
    fi
  done
  # Given no files a target would start fuzzing, not replaying.
  if [ ${#inputs[@]} -eq 0 ]; then
    echo "$target: no seeds and no saved inputs"
    status=1
    continue
  fi
  # A few-kilobyte input never needs a 256 MiB block: a bigger one is a length taken on trust.
  log=$tree/fuzz/$target.replay.log
  if "$tree/fuzz/$target" -malloc_limit_mb=256 "${inputs[@]}" >"$log" 2>&1; then
    echo "$target: ${#inputs[@]} inputs replayed"
  else
    echo "$target: FAILED on replay; the end of $log:"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
