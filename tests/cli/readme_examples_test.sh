#!/usr/bin/env bash
# The README's "Using the pieces" examples, run as written in a scratch folder laid out like the
# repository (dist/ and build/native/ linked to this tree's), so that they cannot rot. The line
# that runs the plug-in under Wine needs the cross tree and is left to the end-to-end tests.
# usage: readme_examples_test.sh PATH/TO/aurelind README.md NATIVE_BUILD_DIR DIST_DIR
source "$(dirname "$0")/cli_test_lib.bash"
readme=$2 build=$3 dist=$4

mkdir -p "$work/repo/build"
ln -s "$build" "$work/repo/build/native"
ln -s "$dist" "$work/repo/dist"

# The shell blocks of the section, without the Wine line.
awk '/^## /{inside = ($0 == "## Using the pieces")} inside && /^```/{code = !code; next} inside && code' "$readme" |
  grep -v '^wine ' >"$work/examples.sh"
[ "$(grep -c aurelind "$work/examples.sh")" -ge 15 ] || fail "the section's examples were not found: $(cat "$work/examples.sh")"

(cd "$work/repo" && bash -euo pipefail "$work/examples.sh") >"$work/output" 2>&1 ||
  fail "an example failed: $(tail -5 "$work/output")"
for made in sky.png sky.bin evening.json evening.png evening.bin my.sdx picture.png p.json p.png Bank1.sdx user.sdx \
            sheet.png preset.png sky2.png; do
  [ -e "$work/repo/$made" ] || fail "the examples made no $made"
done
grep -qx "0 Blank" "$work/output" || fail "the edited preset was not listed: $(cat "$work/output")"
# The picture the README shows is the sky its walk-through makes.
"$aurelind" compare "$work/repo/evening.png" "$(dirname "$readme")/docs/cli-evening.png" --tolerance 1 >/dev/null ||
  fail "docs/cli-evening.png is not the sky the README's example renders; render it again"

finish "README examples"
