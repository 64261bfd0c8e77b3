#!/usr/bin/env bash
# The command line as a user meets it: a help page with an example for every command, the
# version, one line and status 2 for every command line the CLI cannot take, and render's
# progress bar only on a terminal.
# usage: command_line_test.sh PATH/TO/aurelind
source "$(dirname "$0")/cli_test_lib.bash"

# The commands a help page lists, one per line.
commands_of() { "$aurelind" "$@" --help | awk '/^Commands:/{on = 1; next} /^$/{on = 0} on {print $1}'; }

# Every command and sub-command, found through the help pages themselves.
all=()
for command in $(commands_of); do
  all+=("$command")
  for sub in $(commands_of "$command"); do all+=("$command $sub"); done
done
for expected in render animate "params default" "params show" "params set" "params convert" "res list" "res strings" \
                "res pict" "res dialog" "bank list" "bank export" "bank import" "bank delete" "bank thumbs" compare; do
  printf '%s\n' "${all[@]}" | grep -qx "$expected" || fail "no help page lists '$expected'"
done
for command in "" "${all[@]}"; do
  # shellcheck disable=SC2086
  "$aurelind" $command --help >"$work/help" 2>"$work/stderr" || fail "'$command --help' failed"
  [ -s "$work/stderr" ] && fail "'$command --help' wrote to stderr: $(cat "$work/stderr")"
  grep -q "^Usage: aurelind $command" "$work/help" || fail "'$command --help' has no usage line: $(head -3 "$work/help")"
  grep -Eq "^  aurelind [a-z]+ " "$work/help" || fail "'$command --help' has no example"
done
"$aurelind" render --help | grep -q -- "--threads N" || fail "render --help lacks --threads"
"$aurelind" params set --help | grep -q "^  layers.4.morphSpeed  *0 to 100" || fail "params set --help lacks the fields"
"$aurelind" --version >"$work/version" || fail "--version failed"
grep -Eqx "aurelind [0-9]+\.[0-9]+.*" "$work/version" || fail "--version: $(cat "$work/version")"

# One line naming what is wrong, and status 2, whichever command reads the line. Each case:
# pattern|arguments.
"$aurelind" params default -o "$work/sky.bin" || fail "params default"
while IFS='|' read -r pattern args; do
  eval "set -- $args"
  expect_usage_error "$args" "$pattern" "$@"
done <<CASES
aurelind: a command is required: one of render, animate, params, res, bank, compare|
aurelind: unknown command 'paint'|paint
aurelind: unknown option '--colour'|--colour
aurelind params: unknown command 'edit'|params edit "$work/sky.bin"
aurelind params: a command is required|params
aurelind render: the following argument was not expected: --colour; see 'aurelind render --help'|render --colour -o "$work/out/a.png"
aurelind render: --output is required|render --size 8x8
aurelind render: --params excludes --preset|render --params "$work/sky.bin" --preset "$work/b.sdx:0" -o "$work/out/a.png"
aurelind render: bad size '8x'|render --size 8x -o "$work/out/a.png"
aurelind render: --size: 1 required WxH missing|render -o "$work/out/a.png" --size
aurelind params show: the following argument was not expected: extra|params show "$work/sky.bin" extra
aurelind params show: FILE is required|params show
aurelind params set: FIELD=VALUE is required|params set "$work/sky.bin"
aurelind params default: --output is required|params default --json
aurelind params convert: OUT is required|params convert "$work/sky.bin"
aurelind bank delete: the preset index must be a whole number|bank delete "$work/b.sdx" x
aurelind bank export: --output is required|bank export "$work/b.sdx" 0
aurelind res dialog: the resource id must be a whole number|res dialog "$work/z.dta" 99999
aurelind compare: B is required|compare "$work/a.png"
CASES

# A bar while rendering on a terminal, none when stderr is not one; the time taken either way.
"$aurelind" render --size 64x48 -o "$work/piped.png" >"$work/stdout" 2>"$work/stderr" || fail "piped render"
[ -s "$work/stderr" ] && fail "a piped render wrote to stderr: $(cat "$work/stderr")"
grep -Eq "piped.png: 64x48, rendered in [0-9]+\.[0-9]+ s" "$work/stdout" || fail "no time taken: $(cat "$work/stdout")"
script -qec "'$aurelind' render --size 300x200 --threads 1 -o '$work/tty.png'" /dev/null >"$work/terminal" ||
  fail "render on a terminal"
grep -q 'rendering \[#*\] 100%' "$work/terminal" || fail "no progress bar on a terminal: $(od -c "$work/terminal" | head)"
grep -q "rendered in" "$work/terminal" || fail "no time taken on a terminal"
# An animation draws one bar over all its frames.
script -qec "'$aurelind' animate --size 200x100 --time 0:1 --frames 3 -o '$work/tty_%d.png'" /dev/null >"$work/terminal" ||
  fail "animate on a terminal"
[ "$(grep -c 'rendering \[' "$work/terminal")" = 1 ] && grep -q 'rendering \[#*\] 100%' "$work/terminal" ||
  fail "animate's bar: $(od -c "$work/terminal" | head)"

finish "command line"
