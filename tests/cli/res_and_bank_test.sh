#!/usr/bin/env bash
# The CLI's res and bank commands: listings of a real data file, preset export/import round trip,
# and every malformed input refused with one line, a non-zero exit and no file written or shortened.
# usage: res_and_bank_test.sh PATH/TO/aurelind PATH/TO/zkbuild
source "$(dirname "$0")/cli_test_lib.bash"
zkbuild=$2

# The data file: strings by number, in UTF-8.
"$zkbuild" "$work/ZKX.DTA" || fail "zkbuild"
"$aurelind" res list "$work/ZKX.DTA" >"$work/list" || fail "res list"
grep -Eq '^STR# +132 +[0-9]+$' "$work/list" || fail "res list lacks STR# 132: $(cat "$work/list")"
grep -Eq '^vers +1 ' "$work/list" || fail "res list lacks vers 1"
"$aurelind" res strings "$work/ZKX.DTA" 133 >"$work/strings" || fail "res strings"
[ "$(sed -n 2p "$work/strings")" = "2: °" ] || fail "degree sign: $(cat "$work/strings")"
expect_refusal "missing list" "no STR# 999" res strings "$work/ZKX.DTA" 999
expect_refusal "bad id" "not a resource id" res strings "$work/ZKX.DTA" 40000
expect_refusal "missing dialog" "no DITL 134" res dialog "$work/ZKX.DTA" 134
head -c 300 /dev/urandom >"$work/garbage.dta"
expect_refusal "garbage data file" "garbage.dta" res list "$work/garbage.dta"
head -c 700 "$work/ZKX.DTA" >"$work/truncated.dta"
expect_refusal "truncated data file" "truncated.dta" res list "$work/truncated.dta"

# Banks: export a preset, edit it as text, import it back, read it again.
bank=$work/bank.sdx
head -c $((8344 * 2)) /dev/zero >"$bank"
"$aurelind" bank export "$bank" 1 -o "$work/p.json" || fail "export"
[ -f "$work/p.png" ] || fail "export wrote no thumbnail beside the JSON"
sed -e 's/"name": ""/"name": "Crème"/' -e 's/"seed": 0/"seed": 4567897/' "$work/p.json" >"$work/q.json"
cp "$work/p.png" "$work/q.png"
sed -i 's/"p.png"/"q.png"/' "$work/q.json"
"$aurelind" bank import "$bank" "$work/q.json" >/dev/null || fail "import"
[ "$(stat -c %s "$bank")" -eq $((8344 * 3)) ] || fail "import did not add one record"
[ "$("$aurelind" bank list "$bank" | sed -n 3p)" = "2 Crème" ] || fail "list: $("$aurelind" bank list "$bank")"
"$aurelind" bank export "$bank" 2 -o "$work/r.json" || fail "export of the import"
diff <(grep -v thumbnail "$work/q.json") <(grep -v thumbnail "$work/r.json") >/dev/null ||
  fail "export/import round trip changed the preset"
"$aurelind" bank thumbs "$bank" -o "$work/sheet.png" || fail "thumbs"

# A preset renders as its parameter block does: preset 2 is all zero but its seed.
head -c 536 /dev/zero >"$work/seeded.bin"
printf '\x59\xb3\x45\x00' | dd of="$work/seeded.bin" bs=1 seek=24 conv=notrunc status=none
"$aurelind" render --size 40x30 --preset "$bank:2" -o "$work/preset.png" || fail "render --preset"
"$aurelind" render --size 40x30 --params "$work/seeded.bin" -o "$work/block.png" || fail "render --params"
cmp -s "$work/preset.png" "$work/block.png" || fail "a preset rendered differently from its block"
expect_refusal "preset past the end" "" render --size 8x8 --preset "$bank:9" -o "$work/none.png"
[ ! -e "$work/none.png" ] || fail "a refused render wrote a file"
[ "$(od -An -c -j1 -N3 "$work/sheet.png" | tr -d ' ')" = "PNG" ] || fail "thumbs wrote no PNG"

# Refusals leave the bank byte for byte as it was and write nothing.
cp "$bank" "$work/before.sdx"
sed 's/"seed": 4567897/"sede": 1/' "$work/q.json" >"$work/typo.json"
expect_refusal "unknown field" "unknown field /sede" bank import "$bank" "$work/typo.json"
printf '{' >"$work/broken.json"
expect_refusal "broken JSON" "not valid JSON" bank import "$bank" "$work/broken.json"
expect_refusal "delete past the end" "no preset 3" bank delete "$bank" 3
expect_refusal "export past the end" "no preset 7" bank export "$bank" 7 -o "$work/none.json"
[ ! -e "$work/none.json" ] && [ ! -e "$work/none.png" ] || fail "failed export left files"
cmp -s "$bank" "$work/before.sdx" || fail "a refused command changed the bank"
"$aurelind" bank delete "$bank" 0 >/dev/null || fail "delete"
[ "$("$aurelind" bank list "$bank" | sed -n 2p)" = "1 Crème" ] || fail "delete did not move the later presets down"

# A truncated bank is listed with an error and never changed.
{ cat "$work/before.sdx"; head -c 100 /dev/zero; } >"$bank"
cp "$bank" "$work/before.sdx"
expect_refusal "truncated bank list" "100 bytes after the last whole preset" bank list "$bank"
expect_refusal "truncated bank delete" "refusing to change it" bank delete "$bank" 0
expect_refusal "truncated bank import" "refusing to change it" bank import "$bank" "$work/q.json"
cmp -s "$bank" "$work/before.sdx" || fail "a truncated bank was changed"
expect_refusal "missing bank" "no such file" bank list "$work/absent.sdx"
[ ! -e "$work/absent.sdx" ] || fail "listing created a bank"

finish "res and bank commands"
