/*
 * Turns a GBK results file into UTF-8 rows for export, using the draw record beside it only when
 * that record accounts for every line. recordedPresses reads the record into a list of presses.
 * resultsTableOf walks the results lines against that list, giving each line its press, its time
 * and the suffix that marks where its entry ends. splitLine and entryColumns cut a line into
 * columns, level title and prize; addPrizesOfLevels later fills prizes from the settings.
 */
#include "draw/ResultsTable.h"

#include "draw/AtomicFile.h"
#include "draw/DrawRecord.h"
#include "draw/Gbk.h"
#include "draw/ListFile.h"
#include "draw/RecordLine.h"
#include "main/settings/IniStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace lotavo {

namespace {

// One "recorded" line of the record, paired with the suffix of the last "press" line before it.
struct RecordedPress {
    size_t winners;
    std::string suffix;  // GBK, what the results lines of the press add to the entry
    std::string time;
};

// The presses whose winners reached the results file, in order. A record that cannot be
// read gives none: the table is then built from the results file alone.
std::vector<RecordedPress> recordedPresses(const std::string& recordPath)
{
    std::vector<RecordedPress> presses;
    std::string bytes;
    if (!readWholeFile(recordPath, bytes))
        return presses;
    // Carried forward: each "recorded" line takes the suffix of the nearest "press" line above it,
    // empty if none came yet.
    std::string suffix;
    for (const std::string& text : parseLines(bytes)) {
        record::Line line;
        std::string body, hash;
        if (!record::parse(text, line, body, hash))
            continue;
        if (line.kind == "press") {
            suffix = record::toGbk(line.get("suffix"));
        } else if (line.kind == "recorded") {
            // A missing or non-numeric count reads as 0, so that press takes no lines.
            size_t winners = std::strtoul(line.get("winners", "0").c_str(), nullptr, 10);
            presses.push_back({winners, suffix, line.get("time")});
        }
    }
    return presses;
}

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::vector<std::string> splitOn(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // At least one part comes back: "a  b" gives "a" and "b", and an empty text gives one empty
    // part.
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// The columns of an entry (UTF-8): runs of blanks, tabs or ideographic spaces separate them.
std::vector<std::string> entryColumns(const std::string& entry)
{
    std::vector<std::string> columns;
    std::string current;
    auto flush = [&] {
        if (!current.empty())
            columns.push_back(std::move(current));
        current.clear();
    };
    for (size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] == ' ' || entry[i] == '\t') {
            flush();
        } else if (entry.compare(i, 3, "\u3000") == 0) {
            flush();
            i += 2;
        } else {
            current += entry[i];
        }
    }
    flush();
    // Never empty, so every row has a column and columnCount is at least 1 once a row exists.
    if (columns.empty())
        columns.emplace_back();
    return columns;
}

// entry "  " title ["  " prize]
void splitLine(const std::string& line, const std::string* suffix, WinnerRow& row)
{
    std::string entry;
    std::vector<std::string> tail;
    // With the suffix, blanks inside the entry stay in it: "Li  Wei  Gold" with suffix "  Gold"
    // gives columns "Li", "Wei" and level "Gold", where the double-blank split gives entry "Li",
    // level "Wei" and prize "Gold".
    if (suffix && endsWith(line, *suffix) && suffix->size() > 2) {
        entry = line.substr(0, line.size() - suffix->size());
        // Drops the suffix's leading double blank, which separates entry and title.
        tail = splitOn(std::string_view(*suffix).substr(2), "  ");
    } else {
        std::vector<std::string> parts = splitOn(line, "  ");
        entry = parts[0];
        tail.assign(parts.begin() + 1, parts.end());
    }
    row.columns = entryColumns(gbk::toUtf8(entry));
    if (!tail.empty())
        row.level = gbk::toUtf8(tail[0]);
    for (size_t i = 1; i < tail.size(); ++i)
        row.prize += (i > 1 ? "  " : "") + gbk::toUtf8(tail[i]);
}

}  // namespace

bool readResultsTable(const std::string& resultsPath, ResultsTable& table, std::string& error)
{
    EntryList lines;
    if (!loadList(resultsPath, lines, &error))
        return false;
    table = resultsTableOf(std::move(lines), DrawRecord::pathFor(resultsPath));
    return true;
}

ResultsTable resultsTableOf(std::vector<std::string> lines, const std::string& recordPath)
{
    // Blank lines are not winners and would throw off the count compared with the record.
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    std::vector<RecordedPress> presses = recordedPresses(recordPath);
    size_t recorded = 0;
    for (const RecordedPress& p : presses)
        recorded += p.winners;
    // A results file edited after the draw no longer lines up with its record.
    if (recorded != lines.size())
        presses.clear();

    ResultsTable table;
    table.rows.reserve(lines.size());
    size_t press = 0, leftInPress = presses.empty() ? 0 : presses[0].winners;
    for (const std::string& line : lines) {
        // Moves to the next press once the current one has no lines left, skipping presses of 0
        // winners. With winners 2, 0, 1, lines one and two get press 1; for line three the loop
        // passes index 1 and stops at index 2, giving press 3.
        while (press < presses.size() && leftInPress == 0 && ++press < presses.size())
            leftInPress = presses[press].winners;
        WinnerRow row;
        // Null without a usable record: the line is split at double blanks and press and time stay
        // unset.
        const RecordedPress* from = press < presses.size() ? &presses[press] : nullptr;
        splitLine(line, from ? &from->suffix : nullptr, row);
        if (from) {
            row.press = static_cast<int>(press) + 1;
            row.time = from->time;
            --leftInPress;
        }
        table.columnCount = std::max(table.columnCount, row.columns.size());
        // Distinct titles in first-seen order, an empty title counting as one.
        if (std::find(table.levels.begin(), table.levels.end(), row.level) == table.levels.end())
            table.levels.push_back(row.level);
        table.rows.push_back(std::move(row));
    }
    return table;
}

void addPrizesOfLevels(ResultsTable& table, const IniStore& settings)
{
    std::vector<std::pair<std::string, std::string>> prizes;
    // Levels 1 to the stored count (1 if absent); a count below 1 reads none and no prize is
    // filled.
    int levels = settings.readInteger("Number", "AllJJ", 1);
    for (int level = 1; level <= levels; ++level) {
        std::string n = std::to_string(level);
        prizes.emplace_back(gbk::toUtf8(settings.readString("JxTitle", "RzEdit" + n, "")),
                            gbk::toUtf8(settings.readString("JxAward", "AWRzEdit" + n, "")));
    }
    for (WinnerRow& row : table.rows) {
        if (!row.prize.empty())
            continue;
        // With repeated titles, the lowest-numbered level's prize is taken.
        auto it = std::find_if(prizes.begin(), prizes.end(), [&](const auto& p) { return p.first == row.level; });
        if (it != prizes.end())
            row.prize = it->second;
    }
}

std::string newestResults(const std::string& folder)
{
    std::error_code ec;
    std::string best;
    std::filesystem::file_time_type bestTime;
    // With ec, a folder that cannot be opened yields no entries instead of an exception, so the
    // result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name.find("中奖名单") == std::string::npos || !endsWith(name, ".txt"))
            continue;
        auto time = entry.last_write_time(ec);
        // Only a strictly newer time replaces, so among equal times the first listed stays.
        if (best.empty() || time > bestTime) {
            best = entry.path().string();
            bestTime = time;
        }
    }
    return best;
}

}  // namespace lotavo
