#pragma once

#include "draw/ListFile.h"

#include <QStringList>

#include <string>
#include <vector>

namespace lotavo::ui {

// The list editor's lines for GBK entries: one line per entry, converted in one go, which for
// a million entries is far quicker than one at a time.
QStringList editorLinesOf(const EntryList& entries);

// The entries of the editor's lines. A last line left empty (after a final line break) is no
// entry.
EntryList entriesOf(const QStringList& lines);

// The lines (counted from 1) that a save would not keep as they came: text that was no
// character when the list was read (shown as U+FFFD) or half a character.
std::vector<int> linesLosingCharacters(const QStringList& lines);

// "第3、7行" (at most `limit` lines, then "等"); empty for none.
QString describeLines(const std::vector<int>& lines, size_t limit = 20);

}  // namespace lotavo::ui
