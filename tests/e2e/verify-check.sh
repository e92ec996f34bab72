#!/usr/bin/env bash
# A rehearsed draw is verified from its record; one byte changed in the results file or in
# the list copy kept beside the record makes the verification fail and say where; a draw cut
# short is never called verified.
#   verify-check.sh <lotavo-draw> <data folder>
set -euo pipefail
draw=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$data/." "$work/"
"$draw" --folder "$work" --time 2026-12-09T14:05:00.000 >/dev/null 2>&1 || fail "rehearsal"
out=$("$draw" --verify "$work" 2>&1) || fail "a fresh draw must verify: $out"
echo "$out" | grep -q '^verified: 5 presses, 9 winners$' || fail "summary: $out"
echo "$out" | grep -q '^complete: ' || fail "complete: $out"
echo "$out" | grep -q '^校验码: [0-9A-F]\{4\}-[0-9A-F]\{4\}$' || fail "code: $out"

results=$(ls "$work"/*中奖名单*.txt)
cp "$results" "$work/results.bak"
printf '\x39' | dd of="$results" bs=1 seek=3 conv=notrunc 2>/dev/null
out=$("$draw" --verify "$work" 2>&1) && fail "an edited results file must fail"
echo "$out" | grep -q '中奖名单第1行不在抽奖记录中' || fail "the edited line is named: $out"
cp "$work/results.bak" "$results"

# The list saved at the close is no reason to fail; its copy edited is.
printf 'x' | dd of="$work/Text.txt" bs=1 seek=2 conv=notrunc 2>/dev/null
out=$("$draw" --verify "$work" 2>&1) || fail "a rewritten list must still verify: $out"
copy=$(ls "$work"/*抽奖记录-名单副本-*.txt)
cp "$copy" "$work/copy.bak"
printf 'x' | dd of="$copy" bs=1 seek=2 conv=notrunc 2>/dev/null
out=$("$draw" --verify "$work" 2>&1) && fail "an edited list copy must fail"
echo "$out" | grep -q '名单副本 .* 与抽奖记录中的校验值不符' || fail "the copy is named: $out"
cp "$work/copy.bak" "$copy"

# The record's tail and the matching results lines cut off: incomplete, exit status 3.
record=$(ls "$work"/*抽奖记录.txt)
cp "$record" "$work/record.bak"
cut=$(grep -n $'^press\t' "$record" | tail -n 1 | cut -d: -f1)
head -n $((cut - 1)) "$work/record.bak" >"$record"
head -n 8 "$work/results.bak" >"$results"
set +e
out=$("$draw" --verify "$work" 2>&1)
status=$?
set -e
[ "$status" = 3 ] || fail "a draw cut short ends with status 3, not $status: $out"
echo "$out" | grep -q '^verified' && fail "a draw cut short is not verified: $out"
echo "$out" | grep -q '^incomplete: 4 presses, 8 winners .*第1级奖项' || fail "incomplete: $out"
cp "$work/record.bak" "$record"
cp "$work/results.bak" "$results"

# A finished draw whose reduced list was saved at the close: the next rehearsal starts
# without a word about it, and the record gets no second "finished" line.
again="$work/again"
mkdir "$again"
cp -r "$data/." "$again/"
"$draw" --folder "$again" --time 2026-12-09T14:05:00.000 --save-list yes >/dev/null 2>&1 || fail "rehearsal saving the list"
out=$("$draw" --folder "$again" --time 2026-12-09T14:06:00.000 2>&1 >/dev/null) || fail "second rehearsal: $out"
echo "$out" | grep -q '^\[\(提示\|询问\)\]' && fail "the second start must say nothing about the first draw: $out"
[ "$(grep -c $'^finished\t' "$again/09日14时05分抽奖记录.txt")" = 1 ] || fail "one finished line"

# The prize draw and the picture draw of the delivered folder: verified, and an edited
# winner fails.
for mode in 3 4; do
    folder="$work/mode$mode"
    mkdir "$folder"
    cp -r "$data/." "$folder/"
    sed -i "s/^ModeSelect=.*/ModeSelect=$mode/" "$folder/lotavo.bin"
    [ "$mode" = 4 ] && cp "$folder/List/Photo.txt" "$folder/Text.txt"
    "$draw" --folder "$folder" --time 2026-12-09T14:05:00.000 >/dev/null 2>&1 || fail "rehearsal in mode $mode"
    out=$("$draw" --verify "$folder" 2>&1) || fail "mode $mode must verify: $out"
    echo "$out" | grep -q '^verified: [1-9][0-9]* presses' || fail "mode $mode summary: $out"
    results=$(ls "$folder"/*中奖名单*.txt)
    first=$(head -c 2 "$results" | od -An -tx1 | tr -d ' ')
    [ "$first" = "b0a1" ] && swap='\xb0\xa2' || swap='\xb0\xa1'
    printf "$swap" | dd of="$results" bs=1 seek=0 conv=notrunc 2>/dev/null
    out=$("$draw" --verify "$folder" 2>&1) && fail "an edited winner in mode $mode must fail"
    echo "$out" | grep -q '中奖名单第1行不在抽奖记录中' || fail "mode $mode names the edited line: $out"
done
echo "verify end-to-end: 5 passed, 0 failed"
