#!/usr/bin/env bash
# The factory preset files are the CLI's own preset form: importing a bank's files one by one into
# an empty bank gives exactly the bank the build wrote, thumbnails included.
# usage: import_test.sh PATH/TO/aurelind PRESETS_DIR ZK_DIR
source "$(dirname "$0")/../cli/cli_test_lib.bash"
presets=$2 zk=$3

for number in 1 2 3 4 5; do
  for file in "$presets/bank$number"/*.json; do
    "$aurelind" bank import "$work/Bank$number.sdx" "$file" >/dev/null || fail "import of $file"
  done
  cmp -s "$work/Bank$number.sdx" "$zk/Bank$number.sdx" || fail "imported bank $number differs from the built one"
done

finish "factory preset import"
