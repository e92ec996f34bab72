#pragma once

#include "draw/DrawHost.h"
#include "draw/ListEncoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace lotavo {

class DrawList;

// Tells the operator, once per load, which lines of a list file held bytes that are no
// character (a damaged file): they roll as '?', and the operator should know whose names
// they are before the audience sees them.
void tellUnmappable(DrawHost& host, const std::string& path, const ListDecoding& decoding, const DrawList& list);
void tellUnmappable(DrawHost& host, const std::string& path, const ListDecoding& decoding, const EntryList& lines);

// "第3、7行" for the lines (counted from 1) that hold a '?', at most `limit` of them.
std::string linesWithQuestionMarks(const std::vector<std::string_view>& lines, size_t limit = 20);

}  // namespace lotavo
