#!/usr/bin/env bash
# The CLI's res and bank commands: listings of a real data file, preset export/import round trip,
# and every malformed input refused with one line, exit status 2 for a command line it cannot
# take or 1 for a failure, and no file written, shortened or given another mode.
# usage: res_and_bank_test.sh PATH/TO/aurelind PATH/TO/zkbuild PATH/TO/assets
source "$(dirname "$0")/cli_test_lib.bash"
zkbuild=$2
assets=$3

# The data file: strings by number, in UTF-8.
"$zkbuild" "$assets" "$work/ZKX.DTA" || fail "zkbuild"
"$aurelind" res list "$work/ZKX.DTA" >"$work/list" || fail "res list"
grep -Eq '^STR# +132 +[0-9]+$' "$work/list" || fail "res list lacks STR# 132: $(cat "$work/list")"
grep -Eq '^vers +1 ' "$work/list" || fail "res list lacks vers 1"
"$aurelind" res strings "$work/ZKX.DTA" 133 >"$work/strings" || fail "res strings"
[ "$(sed -n 2p "$work/strings")" = "2: °" ] || fail "degree sign: $(cat "$work/strings")"
expect_refusal "missing list" "no STR# 999" res strings "$work/ZKX.DTA" 999
expect_usage_error "bad id" "resource id must be a whole number" res strings "$work/ZKX.DTA" 40000
expect_refusal "missing dialog" "no DITL 999" res dialog "$work/ZKX.DTA" 999
head -c 300 /dev/urandom >"$work/garbage.dta"
expect_refusal "garbage data file" "garbage.dta" res list "$work/garbage.dta"
head -c 700 "$work/ZKX.DTA" >"$work/truncated.dta"
expect_refusal "truncated data file" "truncated.dta" res list "$work/truncated.dta"
# Reading a read-only data file leaves it read-only.
chmod 444 "$work/ZKX.DTA"
"$aurelind" res list "$work/ZKX.DTA" >/dev/null || fail "res list of a read-only file"
"$aurelind" res strings "$work/ZKX.DTA" 133 >/dev/null || fail "res strings of a read-only file"
[ "$(stat -c %a "$work/ZKX.DTA")" = 444 ] || fail "reading the data file changed its mode to $(stat -c %a "$work/ZKX.DTA")"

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
expect_usage_error "unknown bank command" "unknown command 'rename'" bank rename "$bank" 0
expect_refusal "export past the end" "no preset 7" bank export "$bank" 7 -o "$work/none.json"
[ ! -e "$work/none.json" ] && [ ! -e "$work/none.png" ] || fail "failed export left files"
cmp -s "$bank" "$work/before.sdx" || fail "a refused command changed the bank"
"$aurelind" bank delete "$bank" 0 >/dev/null || fail "delete"
[ "$("$aurelind" bank list "$bank" | sed -n 2p)" = "1 Crème" ] || fail "delete did not move the later presets down"

# Every integer argument goes through one reader: no signs where no number may be negative, no
# blanks, no other text, nothing past its range. Each case: status|pattern|arguments.
cp "$bank" "$work/before.sdx"
"$aurelind" render --size 8x8 -o "$work/a.png" || fail "render for compare"
keep_unchanged "$bank" "$work/ZKX.DTA" "$work/a.png"
while IFS='|' read -r status pattern args; do
  eval "set -- $args"
  refused "$status" "$args" "$pattern" "$@"
done <<CASES
2|preset index must be a whole number from 0 to 2147483647, not '-0'|bank delete "$bank" -0
2|preset index must be a whole number|bank delete "$bank" +1
2|preset index must be a whole number|bank delete "$bank" " 1"
2|preset index must be a whole number|bank delete "$bank" 1x
2|preset index must be a whole number|bank delete "$bank" ""
2|preset index must be a whole number|bank delete "$bank" 18446744073709551616
2|preset index must be a whole number|bank export "$bank" -1 -o "$work/out/p.json"
1|has 2 presets; no preset 2|bank delete "$bank" 2
1|has 2 presets; no preset 2147483647|bank export "$bank" 2147483647 -o "$work/out/p.json"
2|INDEX in --preset must be a whole number|render --size 8x8 --preset "$bank:-0" -o "$work/out/a.png"
2|INDEX in --preset must be a whole number|render --size 8x8 --preset "$bank:+1" -o "$work/out/a.png"
2|INDEX in --preset must be a whole number|render --size 8x8 --preset "$bank:" -o "$work/out/a.png"
2|threads must be a whole number from 1 to 1024|render --threads +2 -o "$work/out/a.png"
2|threads must be a whole number from 1 to 1024|render --threads 4294967297 -o "$work/out/a.png"
2|width must be a whole number from 1 to 32767|render --size +8x8 -o "$work/out/a.png"
2|resource id must be a whole number from -32768 to 32767, not '+128'|res strings "$work/ZKX.DTA" +128
2|resource id must be a whole number|res strings "$work/ZKX.DTA" 0x80
2|resource id must be a whole number|res dialog "$work/ZKX.DTA" -32769
2|tolerance must be a whole number from 0 to 255, not 'x'|compare "$work/a.png" "$work/a.png" --tolerance x
2|tolerance must be a whole number from 0 to 255|compare "$work/a.png" "$work/a.png" --tolerance -1
CASES
keep_unchanged

# Preset files that lie are refused whole: the bank keeps its bytes and its mode. Each case:
# pattern|text replaced|replacement.
keep_unchanged "$bank"
while IFS='|' read -r pattern from to; do
  sed "s/$from/$to/" "$work/q.json" >"$work/bad.json"
  expect_refusal "import with $to" "$pattern" bank import "$bank" "$work/bad.json"
done <<'CASES'
/seed must be a whole number from -2147483648 to 2147483647, not '18446744073709551615'|"seed": 4567897|"seed": 18446744073709551615
/seed must be a whole number|"seed": 4567897|"seed": 4567897.5
/sunEnabled must be a whole number from -32768 to 32767|"sunEnabled": 0|"sunEnabled": 65536
name must be at most 64 characters|"name": "Crème"|"name": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
CASES
{ yes '{"a":' | head -n 100000 | tr -d '\n'; printf 1; yes '}' | head -n 100000 | tr -d '\n'; } >"$work/deep.json"
expect_refusal "deeply nested JSON" "nested more than" bank import "$bank" "$work/deep.json"
keep_unchanged

# A name that fills all 64 bytes goes out and comes back byte for byte; names are untrusted text
# and reach the terminal only as escapes.
record() { dd if="$1" bs=8344 skip="$2" count=1 status=none | od -An -tx1 -v; }
sed 's/"name": "Crème"/"name": "ÀAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"/' "$work/q.json" >"$work/full.json"
"$aurelind" bank import "$bank" "$work/full.json" >/dev/null || fail "import of a 64-byte name"
"$aurelind" bank export "$bank" 2 -o "$work/full2.json" || fail "export of a 64-byte name"
"$aurelind" bank import "$bank" "$work/full2.json" >/dev/null || fail "import of an exported 64-byte name"
[ "$(record "$bank" 2)" = "$(record "$bank" 3)" ] || fail "a 64-byte name did not round-trip"
sed 's/"name": "Crème"/"name": "\\u001b]0;pwned\\u0007\\u009b2J"/' "$work/q.json" >"$work/ctl.json"
"$aurelind" bank import "$bank" "$work/ctl.json" >/dev/null || fail "import of a name with control characters"
[ "$("$aurelind" bank list "$bank" | sed -n 5p)" = '4 \x1b]0;pwned\x07\u009b2J' ] ||
  fail "list: $("$aurelind" bank list "$bank" | sed -n 5p | od -c | head -2)"
# The sheet's font has printable ASCII only: any other character is drawn as '?', not looked up
# outside the font's table.
for name in 'A?\\u007f' 'A\\u001b\\u00e8'; do
  sed "s/\"name\": \"Crème\"/\"name\": \"$name\"/" "$work/q.json" >"$work/one.json"
  rm -f "$work/one.sdx"
  "$aurelind" bank import "$work/one.sdx" "$work/one.json" >/dev/null || fail "import of name $name"
  "$aurelind" bank thumbs "$work/one.sdx" -o "$work/sheet-$(echo "$name" | tr -dc A-Za-z0-9).png" || fail "thumbs of name $name"
done
cmp -s "$work/sheet-Au007f.png" "$work/sheet-Au001bu00e8.png" || fail "characters outside the font drawn as something else than '?'"
"$aurelind" bank delete "$bank" 4 >/dev/null && "$aurelind" bank delete "$bank" 3 >/dev/null &&
  "$aurelind" bank delete "$bank" 2 >/dev/null || fail "delete the added presets"
cmp -s "$bank" "$work/before.sdx" || fail "import then delete did not give the bank back"

# A bank is changed through its links and keeps its mode; a read-only bank is not changed at all.
mkdir "$work/banks"
cp "$bank" "$work/banks/user.sdx"
chmod 640 "$work/banks/user.sdx"
ln -s banks/user.sdx "$work/linked.sdx"
"$aurelind" bank import "$work/linked.sdx" "$work/q.json" >/dev/null || fail "import through a link"
[ -L "$work/linked.sdx" ] || fail "import replaced the bank's link with a file"
[ "$(stat -c '%a %s' "$work/banks/user.sdx")" = "640 $((8344 * 3))" ] ||
  fail "bank behind the link: $(stat -c '%a %s' "$work/banks/user.sdx")"
"$aurelind" bank delete "$work/linked.sdx" 0 >/dev/null || fail "delete through a link"
[ -L "$work/linked.sdx" ] && [ "$(stat -c '%a %s' "$work/banks/user.sdx")" = "640 $((8344 * 2))" ] ||
  fail "delete through a link: $(stat -c '%a %s' "$work/banks/user.sdx")"
[ "$(ls -A "$work/banks")" = user.sdx ] || fail "temporary files left beside the bank: $(ls -A "$work/banks")"
chmod 444 "$work/banks/user.sdx"
keep_unchanged "$work/banks/user.sdx" "$work/linked.sdx"
expect_refusal "import into a read-only bank" "the file is read-only" bank import "$work/linked.sdx" "$work/q.json"
expect_refusal "delete from a read-only bank" "the file is read-only" bank delete "$work/banks/user.sdx" 0
keep_unchanged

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
