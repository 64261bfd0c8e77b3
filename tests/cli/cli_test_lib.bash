# Shared by the CLI test scripts: the program under test as $aurelind, a scratch folder $work,
# failures counted by fail, and checks for refused commands. Call finish last.
set -u
aurelind=$1
[ -x "$aurelind" ] || { echo "no program at '$aurelind'"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# ImageMagick itself, whatever else on PATH answers to the name.
convert() { /usr/bin/convert "$@"; }

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# keep_unchanged FILE...: files that every refusal from here on must leave exactly as they are: kind,
# mode and bytes (links are followed for the bytes, not for the kind).
watched=()
watched_state=
state_of() {
  local file
  for file; do
    stat -c '%n %A %F %s' -- "$file" 2>&1
    if [ -f "$file" ]; then sha256sum <"$file"; fi
  done
}
keep_unchanged() { watched=("$@"); watched_state=$(state_of "$@"); }

# refused STATUS NAME PATTERN ARGS...: exit status STATUS, PATTERN in the one line on stderr,
# nothing written to $work/out and no watched file changed.
refused() {
  local status=$1 name=$2 pattern=$3 got=0; shift 3
  rm -rf "$work/out"; mkdir "$work/out"
  "$aurelind" "$@" >"$work/stdout" 2>"$work/stderr" || got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got instead of $status"
  grep -q -- "$pattern" "$work/stderr" || fail "$name: stderr lacks '$pattern': $(cat "$work/stderr")"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$name: expected one line on stderr: $(cat "$work/stderr")"
  [ -z "$(ls -A "$work/out")" ] || fail "$name: left files behind: $(ls -A "$work/out")"
  [ "${#watched[@]}" -eq 0 ] || [ "$(state_of "${watched[@]}")" = "$watched_state" ] ||
    fail "$name: changed a watched file"
}
# A failure of the command (status 1), and a command line it cannot take (status 2).
expect_refusal() { refused 1 "$@"; }
expect_usage_error() { refused 2 "$@"; }

# finish WHAT: the summary line and the exit status.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$1: $failures failure(s)"
    exit 1
  fi
  echo "$1: all checks passed"
}
