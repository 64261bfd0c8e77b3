# Shared by the CLI test scripts: the program under test as $aurelind, a scratch folder $work,
# failures counted by fail, and a check for refused commands. Call finish last.
set -u
aurelind=$1
[ -x "$aurelind" ] || { echo "no program at '$aurelind'"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# ImageMagick itself, whatever else on PATH answers to the name.
convert() { /usr/bin/convert "$@"; }

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_refusal NAME PATTERN ARGS...: non-zero exit, PATTERN in the one line on stderr, and
# nothing written to $work/out.
expect_refusal() {
  local name=$1 pattern=$2; shift 2
  rm -rf "$work/out"; mkdir "$work/out"
  if "$aurelind" "$@" >"$work/stdout" 2>"$work/stderr"; then fail "$name: exit status 0"; fi
  grep -q -- "$pattern" "$work/stderr" || fail "$name: stderr lacks '$pattern': $(cat "$work/stderr")"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$name: expected one line on stderr: $(cat "$work/stderr")"
  [ -z "$(ls -A "$work/out")" ] || fail "$name: left files behind: $(ls -A "$work/out")"
}

# finish WHAT: the summary line and the exit status.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$1: $failures failure(s)"
    exit 1
  fi
  echo "$1: all checks passed"
}
