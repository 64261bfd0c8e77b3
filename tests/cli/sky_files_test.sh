#!/usr/bin/env bash
# Skies in both forms: what a file holds decides how it is read, both forms render alike and
# convert into each other without loss, params set changes exactly the fields it names and
# rewrites the file only when every assignment is good.
# usage: sky_files_test.sh PATH/TO/aurelind
source "$(dirname "$0")/cli_test_lib.bash"

run() { "$aurelind" "$@" >/dev/null || fail "aurelind $*"; }
field() { "$aurelind" params show "$1" | grep "^$2 " | cut -d' ' -f2-; }

run params default -o "$work/default.bin"
run params default --json -o "$work/default.json"
[ "$(head -c1 "$work/default.json")" = "{" ] || fail "params default --json wrote no JSON"
diff <("$aurelind" params show "$work/default.bin") <("$aurelind" params show "$work/default.json") >/dev/null ||
  fail "the two forms of the defaults differ"

# The content decides, not the name: a JSON sky called .bin and a block called .json.
cp "$work/default.json" "$work/json-named.bin"
cp "$work/default.bin" "$work/block-named.json"
run render --size 60x40 --threads 1 -o "$work/builtin.png"
for sky in default.bin default.json json-named.bin block-named.json; do
  run render --size 60x40 --threads 1 --params "$work/$sky" -o "$work/$sky.png"
  cmp -s "$work/builtin.png" "$work/$sky.png" || fail "$sky renders otherwise than the defaults"
done
# A block that happens to begin with '{' (version 123) is still a block.
cp "$work/default.bin" "$work/brace.bin"
printf '{' | dd of="$work/brace.bin" bs=1 conv=notrunc status=none
[ "$(field "$work/brace.bin" version)" = 123 ] || fail "a block beginning with '{' was not read as one"

# set changes what it names, keeps the form, and what it wrote renders as the same sky in the
# other form.
cp "$work/default.json" "$work/sky.json"
cp "$work/default.bin" "$work/sky.bin"
assignments=(seed=1201 layers.2.coverage=40 layerEnabled.2=1 skyColor=#336699 "sunDirection=0 -1 0.2" hazeColor.colorTag=3)
run params set "$work/sky.json" "${assignments[@]}"
run params set "$work/sky.bin" "${assignments[@]}"
[ "$(wc -c <"$work/sky.bin")" -eq 536 ] || fail "set changed the size of a block"
[ "$(head -c1 "$work/sky.json")" = "{" ] || fail "set did not keep JSON as JSON"
diff <("$aurelind" params show "$work/sky.bin") <("$aurelind" params show "$work/sky.json") >"$work/diff" ||
  fail "set changed the two forms differently: $(cat "$work/diff")"
diff <("$aurelind" params show "$work/default.bin") <("$aurelind" params show "$work/sky.bin") |
  grep -c '^>' >"$work/count"
[ "$(cat "$work/count")" -eq 7 ] || fail "set changed $(cat "$work/count") lines instead of 7"
for expected in "seed|1201" "layers.2.coverage|40" "layerEnabled.2|1" "skyColor|tag 0 rgb 0.2 0.4 0.6 spare 0" \
                "sunDirection.y|-1" "sunDirection.z|0.2" "hazeColor|tag 3 rgb 1 1 1 spare 0" "layers.1.coverage|50"; do
  [ "$(field "$work/sky.json" "${expected%%|*}")" = "${expected#*|}" ] ||
    fail "${expected%%|*} is '$(field "$work/sky.json" "${expected%%|*}")'"
done

# convert: a block to JSON and back gives the same bytes; show --json prints what convert writes.
run params convert "$work/sky.bin" "$work/converted.json"
run params convert "$work/converted.json" "$work/converted.bin"
cmp -s "$work/sky.bin" "$work/converted.bin" || fail "block to JSON to block changed the block"
cmp -s "$work/converted.json" <("$aurelind" params show "$work/sky.bin" --json) ||
  fail "show --json differs from what convert writes"
run render --size 60x40 --threads 1 --params "$work/sky.bin" -o "$work/sky-bin.png"
run render --size 60x40 --threads 1 --params "$work/converted.json" -o "$work/sky-json.png"
cmp -s "$work/sky-bin.png" "$work/sky-json.png" || fail "the forms of one sky render differently"
cmp -s "$work/sky-bin.png" "$work/builtin.png" && fail "the changed sky renders like the defaults"

# A preset exported from a bank is a sky file; set keeps its name and drops its stale thumbnail,
# and the bank takes it back.
head -c 8344 /dev/zero >"$work/bank.sdx"
run bank import "$work/bank.sdx" "$work/sky.json"
run bank export "$work/bank.sdx" 1 -o "$work/exported.json"
sed -i 's/"name": ""/"name": "Evening"/' "$work/exported.json"
run render --size 60x40 --threads 1 --params "$work/exported.json" -o "$work/exported.png"
cmp -s "$work/sky-bin.png" "$work/exported.png" || fail "an exported preset renders otherwise than its sky"
run params set "$work/exported.json" time=5
grep -q '"name": "Evening"' "$work/exported.json" || fail "set lost the preset's name"
grep -q '"thumbnail": ""' "$work/exported.json" || fail "set kept a thumbnail of the old settings"
run bank import "$work/bank.sdx" "$work/exported.json"
[ "$("$aurelind" bank list "$work/bank.sdx" | sed -n 3p)" = "2 Evening" ] || fail "the set preset was not imported"

# Refusals: one line, and the file keeps every byte. Each case: status|pattern|arguments.
chmod 444 "$work/default.bin"
printf '{"seed": 1}' >"$work/partial.json"
printf '{' >"$work/broken.json"
printf 'x' >"$work/short.bin"
{ printf '{"name": "'; head -c 1100000 /dev/zero | tr '\0' a; printf '"}'; } >"$work/huge.json"
keep_unchanged "$work/sky.json" "$work/sky.bin" "$work/default.bin" "$work/short.bin"
while IFS='|' read -r status pattern args; do
  eval "set -- $args"
  refused "$status" "$args" "$pattern" "$@"
done <<CASES
2|layers.2.coverage must be a number from 0 to 100 (percent), not '140'; nothing was written|params set "$work/sky.json" seed=7 layers.2.coverage=140
2|unknown field 'layers.2.cover'|params set "$work/sky.bin" seed=7 layers.2.cover=40
2|skyColor must be #RRGGBB or three numbers from 0 to 1, not 'blue'|params set "$work/sky.json" skyColor=blue
2|expected FIELD=VALUE, not 'seed'|params set "$work/sky.json" seed
2|layerEnabled.1 must be a whole number from 0 to 1, not 'on'|params set "$work/sky.bin" layerEnabled.1=on
2|sunDirection cannot be 0 0 0|params set "$work/sky.bin" sunDirection.y=0 sunDirection.z=0
1|default.bin: the file is read-only|params set "$work/default.bin" seed=7
1|partial.json: missing field|render --params "$work/partial.json" -o "$work/out/a.png"
1|broken.json: not valid JSON|params show "$work/broken.json"
1|too large for a sky in JSON|params convert "$work/huge.json" "$work/out/a.bin"
1|cannot read|params convert "$work/none.json" "$work/out/a.bin"
1|short.bin is not a parameter block: 1 bytes instead of 536|params set "$work/short.bin" seed=1
CASES
keep_unchanged
chmod 644 "$work/default.bin"

finish "sky files"
