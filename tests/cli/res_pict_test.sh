#!/usr/bin/env bash
# res pict: pictures of both kinds come out as PNGs with their exact colours; a picture that
# lies, a missing one and a garbage file are refused with one line and no file written.
# usage: res_pict_test.sh PATH/TO/aurelind PATH/TO/make_picture_file
source "$(dirname "$0")/cli_test_lib.bash"
make_picture_file=$2

# pixels FILE.png: the RGB bytes, top row first, as hex.
pixels() { convert "$1" -depth 8 rgb:- | od -An -tx1 -v | tr -d ' \n'; }

file=$work/pictures.dta
"$make_picture_file" "$file" || { echo "FAIL: fixture"; exit 1; }

"$aurelind" res pict "$file" 128 -o "$work/indexed.png" || fail "indexed picture"
[ "$(identify -format '%wx%h' "$work/indexed.png")" = 3x2 ] || fail "indexed size"
expected=ffffff000000ff000011111133669900ffff
[ "$(pixels "$work/indexed.png")" = "$expected" ] || fail "indexed colours: $(pixels "$work/indexed.png")"

"$aurelind" res pict "$file" 129 -o "$work/direct.png" || fail "direct picture"
expected=123456fedcba010203808182
[ "$(pixels "$work/direct.png")" = "$expected" ] || fail "direct colours: $(pixels "$work/direct.png")"

expect_refusal "picture cut off" "PICT 130 of .* is damaged: the picture.s 2099 bytes end before" res pict "$file" 130 -o "$work/out/a.png"
expect_refusal "picture without pixels" "holds no pixel data" res pict "$file" 131 -o "$work/out/a.png"
expect_refusal "row longer than its map" "does not unpack" res pict "$file" 132 -o "$work/out/a.png"
expect_refusal "missing picture" "has no PICT 999" res pict "$file" 999 -o "$work/out/a.png"
expect_usage_error "id out of range" "resource id must be a whole number from -32768 to 32767" res pict "$file" 40000 -o "$work/out/a.png"
expect_usage_error "id not a number" "resource id must be a whole number" res pict "$file" 12x -o "$work/out/a.png"
expect_usage_error "no output" "--output is required" res pict "$file" 128
head -c 300 /dev/urandom >"$work/garbage.dta"
expect_refusal "garbage file" "garbage.dta" res pict "$work/garbage.dta" 128 -o "$work/out/a.png"
expect_refusal "missing file" "none.dta" res pict "$work/none.dta" 128 -o "$work/out/a.png"
expect_refusal "unwritable output" "cannot" res pict "$file" 128 -o "$work/out/no/such/dir/a.png"

# The dialogs of the same file: items in order, and texts that would drive the terminal shown as
# escapes instead.
"$aurelind" res dialog "$file" 128 >"$work/dialog" || fail "res dialog"
[ "$(sed -n 3p "$work/dialog")" = "items: 3" ] || fail "dialog items: $(cat "$work/dialog")"
grep -qx '2 picture x 10 y 40 width 2 height 2 picture 129' "$work/dialog" || fail "dialog picture: $(cat "$work/dialog")"
"$aurelind" res dialog "$file" 129 >"$work/dialog" || fail "res dialog with control characters"
grep -qxF 'title: Bell\x07' "$work/dialog" || fail "title not escaped: $(od -c "$work/dialog" | head -3)"
grep -qF '"\x1b[2J"' "$work/dialog" || fail "item text not escaped: $(od -c "$work/dialog" | head -3)"
LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$work/dialog" && fail "raw control characters printed"

finish "res pict"
