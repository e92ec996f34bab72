#!/usr/bin/env bash
# A rehearsed draw exported as a workbook and as CSV: read back with openpyxl, every winner
# of the results file is a row with its level, prize, columns, press and time, and every
# level has its sheet. The workbook the end of the draw left is the same.
#   export-check.sh <lotavo-draw> <data folder>
set -euo pipefail
draw=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$data/." "$work/"
sed -i 's/^\[Option\]\r$/[Option]\r\nListAwardShow=1\r/' "$work/lotavo.bin"
"$draw" --folder "$work" --time 2026-12-09T14:05:00.000 >/dev/null 2>&1 || fail "rehearsal"
results=$(ls "$work"/*中奖名单*.txt)

out=$("$draw" --export "$work/out.xlsx" --folder "$work" 2>&1) || fail "export: $out"
"$draw" --export "$work/out.csv" --folder "$work" "$(basename "$results")" >/dev/null 2>&1 || fail "csv export"
/usr/bin/python3 - "$results" "$work/out.xlsx" "${results%.txt}.xlsx" "$work/out.csv" <<'PY' || fail "the spreadsheet differs"
import csv, sys, openpyxl
results, workbook, at_end, csv_path = sys.argv[1:]
lines = [l for l in open(results, 'rb').read().decode('gb18030').split('\r\n') if l]
def rows(sheet):
    return [[('' if c is None else str(c)) for c in r] for r in sheet.iter_rows(values_only=True)]
for path in (workbook, at_end):
    book = openpyxl.load_workbook(path)
    sheets = [rows(sheet) for sheet in book.worksheets]
    head = sheets[0][0]
    body = [row for sheet in sheets for row in sheet[1:]]
    assert head[:3] == ['奖项', '奖品', '第1列'] and head[-2:] == ['抽取次序', '抽取时间'], head
    assert len(body) == len(lines), (len(body), len(lines))
    for line, row in zip(lines, body):
        level, prize, columns, press, time = row[0], row[1], [c for c in row[2:-2] if c], row[-2], row[-1]
        entry = line[:-len('  ' + level + '  ' + prize)]
        assert line.endswith('  ' + level + '  ' + prize) and entry.split() == columns, (line, row)
        assert prize, row
        assert press.isdigit() and time.startswith('2026-12-09 14:'), row
    presses = [int(r[-2]) for r in body]
    assert presses == sorted(presses) and presses[0] == 1, presses
    levels = list(dict.fromkeys(r[0] for r in body))
    assert book.sheetnames == levels and len(levels) == 3, book.sheetnames
    for level, sheet in zip(levels, sheets):
        assert sheet[0] == head and all(r[0] == level for r in sheet[1:]), level
text = open(csv_path, 'rb').read()
assert text.startswith(b'\xef\xbb\xbf') and b'\r\n' in text
table = list(csv.reader(text.decode('utf-8-sig').splitlines()))
assert table == [head] + body, 'csv and workbook agree'
PY

# A target that cannot be written: a clear message, exit status 1, the results untouched.
before=$(md5sum < "$results")
out=$("$draw" --export "$work/none/out.xlsx" --folder "$work" 2>&1) && fail "no folder, no export"
echo "$out" | grep -q '无法保存 .*: 文件夹不存在' || fail "message: $out"
[ "$(md5sum < "$results")" = "$before" ] || fail "the results file was changed"
echo "export ok"
