/*
 * Replays a draw record one event line at a time, rebuilding the list, the random generator, the
 * level plan and the winners, so that each recorded press can be checked against what the seed and
 * the list must give. apply dispatches on the line kind. A press runs startIndex and then
 * pressPeople or pressPrize, which push winners onto m_pending. Those winners move into the
 * winners and results through takePending, on a "recorded" line, on the next press or on an adopt.
 * Every apply ends by noting the list size in m_sizes and writing m_remaining back into the
 * current level, so startIndex and complete see the state as of the last event. finish then
 * compares the results file with the results built here, and any event that does not follow throws
 * Failure with a UTF-8 message.
 */
#include "draw/RecordReplay.h"

#include "draw/AtomicFile.h"
#include "draw/DisplayText.h"
#include "draw/Gbk.h"
#include "draw/ProgramFolder.h"
#include "draw/Sha256.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace lotavo {

namespace {

// Reads `key` as a decimal unsigned number and throws Failure, naming the line kind and the key,
// when it is not one. For example "12" gives 12, while "12a" or an empty value fails.
uint64_t number(const record::Line& line, const char* key)
{
    std::string value = line.get(key);
    char* end = nullptr;
    unsigned long long n = std::strtoull(value.c_str(), &end, 10);
    // An empty value leaves `end` on its terminator, so without the empty test it would quietly
    // read as 0.
    if (value.empty() || *end)
        throw RecordReplay::Failure {"抽奖记录中的 " + line.kind + " 缺少 " + key};
    return n;
}

// "p,o" of a position and a count; the defaults when absent.
void pair(const record::Line& line, const char* key, int32_t& first, int32_t& second)
{
    std::string value = line.get(key);
    size_t comma = value.find(',');
    // Without a comma both outputs keep what the caller passed in. "3,5" gives 3 and 5, because
    // the first strtol stops at the comma.
    if (comma == std::string::npos)
        return;
    first = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    second = static_cast<int32_t>(std::strtol(value.c_str() + comma + 1, nullptr, 10));
}

// Strips trailing slashes, keeping a lone "/", before normalising lexically, so "a/b/" and "a/b"
// compare equal in where(). The file system is never consulted.
std::filesystem::path normal(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return std::filesystem::path(p).lexically_normal();
}

}  // namespace

void RecordReplay::apply(const record::Line& line, size_t lineNumber)
{
    const std::string& k = line.kind;
    if (k == "session") {
        // The snapshot lets a later "restored" line roll the plan back to how it stood when this
        // session began. The serial numbering restarts with each session.
        m_levelsAtSession = m_levels;
        m_serial = 0;
        m_recordFolder = line.get("folder");
        // A results name already set through setResultsName, taken from the record's own file
        // name, wins over the one this line names.
        if (m_resultsName.empty())
            m_resultsName = record::toGbk(line.get("results"));
    } else if (k == "seed") {
        m_seed = static_cast<uint32_t>(number(line, "value"));
        m_random.seed(m_seed);
        // startIndex only accepts list sizes seen since the current seed, so the sizes from an
        // earlier seed are dropped. press refuses to run until m_seeded is set.
        m_sizes.clear();
        m_seeded = true;
    } else if (k == "options") {
        m_delRepaet = line.get("DelRepaetEnable") == "1";
        m_repeat = line.get("RepeatZJ") == "1";
        m_serialOn = line.get("SerialNumber") == "1";
        m_space = record::toGbk(line.get("Space"));
        m_allowDeleteR = line.get("AllowDeleteR") == "1";
        // The mode defaults to 1 when the line lacks it.
        m_mode = static_cast<int>(std::strtol(line.get("mode", "1").c_str(), nullptr, 10));
        // The display options are reset so that a setting missing from this line does not carry
        // over from an earlier options line.
        m_display = DisplayOptions();
        m_display.showOnly = line.get("ShowOnly") == "1";
        m_display.showOnlyPop = line.get("ShowOnlyPop") == "1";
        pair(line, "ShowStr", m_display.showStrP, m_display.showStrO);
        pair(line, "PopShowStr", m_display.popShowStrP, m_display.popShowStrO);
        m_display.privacyStar = line.get("PrivacyStar") == "1";
        pair(line, "Star", m_display.starP, m_display.starO);
        m_display.privacyChr = record::toGbk(line.get("PrivacyChr", "*"));
    } else if (k == "level") {
        // Without "remaining" the line starts the level at its total; with it, the level resumes
        // with what was left.
        m_remaining = static_cast<int64_t>(number(line, line.get("remaining").empty() ? "total" : "remaining"));
        m_perPress = static_cast<int64_t>(number(line, "perPress"));
        // A temporary level (level 0) adds its winners to the level it interrupted.
        if (line.get("remaining").empty() && line.get("level") != "0")
            m_levelResults.clear();
        planLevel(line);
    } else if (k == "list") {
        loadList(line);
    } else if (k == "remove-earlier") {
        m_list.removeEarlierWinners(m_winners, line.get("SerialNumber") == "1", record::toGbk(line.get("Space")));
    } else if (k == "remove-ending") {
        m_list.removeEndingWith(m_winners);
    } else if (k == "aside") {
        // Snapshots are stacked: each "restore" brings back the most recent one and pops it.
        m_aside.push_back(m_list.entries());
    } else if (k == "restore") {
        if (m_aside.empty())
            throw Failure {"抽奖记录第" + std::to_string(lineNumber) + "行: 恢复的名单从未被放在一边"};
        m_list.assign(m_aside.back());
        m_aside.pop_back();
    } else if (k == "press") {
        press(line);
        // Any earlier state line predates the press just pending, so it cannot count that press.
        m_stateCountsPending = false;
    } else if (k == "strike") {
        strike(line);
    } else if (k == "undo") {
        // Undo puts each pending winner back on the list without its serial prefix and gives back
        // the remaining count and the winner count. m_serial is not rewound.
        for (const std::string& w : m_pending)
            m_list.append(display::withoutSerialPrefix(w, m_serialOn, m_space));
        m_remaining += static_cast<int64_t>(m_pending.size());
        m_winnerCount -= static_cast<int>(m_pending.size());
        m_pending.clear();
    } else if (k == "recorded") {
        takePending();
    } else if (k == "restored") {
        // The session goes on with the draw saved at the last close, not with its fresh plan.
        m_levels = m_levelsAtSession;
        // With no current level, the write-back at the end of this method cannot overwrite the
        // restored plan until the next level line.
        m_currentLevel = -1;
    } else if (k == "state") {
        m_state = line;
        // The state counts the pending press only if winners were pending when the state was
        // written.
        m_stateCountsPending = !m_pending.empty();
    } else if (k == "adopted") {
        EntryList lines;
        for (const std::string& v : line.all("line"))
            lines.push_back(record::toGbk(v));
        adopt(lines);
    } else if (k == "torn") {
        notes.push_back("抽奖记录第" + std::to_string(lineNumber) + "行: 程序曾在写入记录时中断,不完整的一行(" +
                        line.get("bytes") + "字节)已被去掉");
    }
    // Runs after every event, press included, so m_sizes holds every size the list had since the
    // seed.
    noteSize();
    // Keeps the plan entry of the current level in step with m_remaining, which complete() later
    // reads.
    if (m_currentLevel >= 0)
        m_levels[static_cast<size_t>(m_currentLevel)].remaining = m_remaining;
    if (k == "end")
        m_ended = true;
    // Only these three kinds touch m_closed: "closed" sets it, and "resumed" or "press" clears it.
    if (k == "closed" || k == "resumed" || k == "press")
        m_closed = k == "closed";
}

// Copies m_pending and reshapes it by mode. Mode 3 runs the pop-up formatting with the serial
// settings. Mode 4 strips the serial prefix and reduces each line to a base name without
// extension. The other modes return the lines unchanged.
EntryList RecordReplay::pendingWinners() const
{
    EntryList lines = m_pending;
    if (m_mode == 3) {
        // The prize draw records the prize as the pop-up shows it.
        DisplayOptions shown = m_display;
        shown.serialNumber = m_serialOn;
        shown.space = m_space;
        display::processPressList(lines, shown);
    } else if (m_mode == 4) {
        // The picture draw records the picture's name.
        for (std::string& line : lines)
            line = baseNameWithoutExtension(display::withoutSerialPrefix(line, m_serialOn, m_space));
    }
    return lines;
}

// Appends the reshaped pending winners to the winners and, with the current m_suffix appended, to
// the results. It is a no-op when nothing is pending. press calls it before it changes m_suffix,
// so each press's winners keep their own suffix.
void RecordReplay::takePending()
{
    for (const std::string& w : pendingWinners()) {
        m_winners.push_back(w);
        m_results.push_back(w + m_suffix);
        if (m_mode != 3)  // the prize draw keeps no level list
            m_levelResults.push_back(w + m_suffix);
    }
    m_pending.clear();
}

void RecordReplay::finish()
{
    if (!m_pending.empty())
        notes.push_back("最后一次抽取的 " + std::to_string(m_pending.size()) + " 位中奖者已抽出,但程序在记入中奖名单之前结束");
    if (m_adopted > 0)
        notes.push_back(std::to_string(m_adopted) + " 位中奖者只在中奖名单中: 程序未能把他们的抽取写入抽奖记录,无法核对");
    std::string path = m_folder + "/" + gbk::toUtf8(m_resultsName);
    EntryList lines;
    // A missing or unreadable results file passes only when the record committed no results.
    if (!fileExists(path) || !lotavo::loadList(path, lines)) {
        if (m_results.empty())
            return;
        throw Failure {"找不到中奖名单文件 " + gbk::toUtf8(m_resultsName) + where()};
    }
    // The results of the last press may be written while the record could not say so.
    EntryList expected = m_results;
    for (const std::string& w : pendingWinners())
        expected.push_back(w + m_suffix);
    // A line in its expected place passes. A line found nowhere in the expected lines is reported
    // as not in the record; any other mismatch is reported as out of order.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < expected.size() && lines[i] == expected[i])
            continue;
        std::string at = "中奖名单第" + std::to_string(i + 1) + "行";
        if (std::find(expected.begin(), expected.end(), lines[i]) == expected.end())
            throw Failure {at + "不在抽奖记录中: " + gbk::toUtf8(lines[i])};
        throw Failure {at + "与抽奖记录的顺序不同: 记录中这一行是 " + gbk::toUtf8(expected[i]) + ",中奖名单中却是 " +
                       gbk::toUtf8(lines[i])};
    }
    // The pending lines are optional, but every committed result must be there. With 5 results and
    // 3 lines in the file, the 4th result is reported.
    if (lines.size() < m_results.size())
        throw Failure {"抽奖记录中的第" + std::to_string(lines.size() + 1) + "位中奖者不在中奖名单中: " +
                       gbk::toUtf8(m_results[lines.size()])};
}

EntryList RecordReplay::unrecordedResults(const EntryList& resultsFile) const
{
    // A multiset lets each known line account for one occurrence only. With known {A, A} and a
    // file of A, A, A, the third A is extra.
    std::multiset<std::string> known(m_results.begin(), m_results.end());
    for (const std::string& w : pendingWinners())
        known.insert(w + m_suffix);
    EntryList extra;
    for (const std::string& line : resultsFile) {
        auto it = known.find(line);
        if (it != known.end())
            known.erase(it);
        else if (!line.empty())
            extra.push_back(line);
    }
    return extra;
}

void RecordReplay::adopt(const EntryList& resultsLines)
{
    // The pending press was recorded at the same resume, before these.
    takePending();
    for (const std::string& line : resultsLines) {
        std::string winner = winnerOf(line);
        // The list entry is compared without its serial prefix. Only the first equal entry leaves
        // the list.
        m_list.removeFirstEqual(display::withoutSerialPrefix(winner, m_serialOn, m_space));
        m_winners.push_back(winner);
        m_results.push_back(line);
        if (m_mode != 3)
            m_levelResults.push_back(line);
    }
    // Clamped at zero, so adopting more lines than the level had left never drives the remaining
    // count negative.
    m_remaining = std::max<int64_t>(0, m_remaining - static_cast<int64_t>(resultsLines.size()));
    m_winnerCount += static_cast<int>(resultsLines.size());
    m_adopted += static_cast<int>(resultsLines.size());
}

void RecordReplay::planLevel(const record::Line& line)
{
    // Level 0 never enters m_levels, so complete() ignores temporary levels.
    int level = static_cast<int>(number(line, "level"));
    if (level == 0) {
        m_currentLevel = -1;  // a temporary level is not part of the plan
        return;
    }
    auto it = std::find_if(m_levels.begin(), m_levels.end(), [&](const Level& l) { return l.number == level; });
    // The title is round-tripped through GBK before it is stored as UTF-8.
    Level planned {level, gbk::toUtf8(record::toGbk(line.get("title"))), static_cast<int64_t>(number(line, "total")),
                   m_remaining};
    // A level first seen is appended. A known level is replaced only on a fresh plan (no
    // "remaining"), so a resumed level keeps its earlier total.
    if (it == m_levels.end())
        it = m_levels.insert(m_levels.end(), planned);
    else if (line.get("remaining").empty())
        *it = planned;  // planned anew (the wizard, the prize list edited)
    // Stores an index rather than an iterator, so later insertions into m_levels leave it valid.
    m_currentLevel = static_cast<int>(it - m_levels.begin());
}

bool RecordReplay::complete(std::string& why) const
{
    // Every level number from the highest planned one down to 1 must be present with nothing left.
    // With levels 1 and 3 planned, the check fails at level 2.
    int top = 0;
    for (const Level& l : m_levels)
        top = std::max(top, l.number);
    if (m_mode == 3)
        top = std::min(top, 1);  // the prize draw is one level, whatever the settings planned
    for (int n = top; n >= 1; --n) {
        auto it = std::find_if(m_levels.begin(), m_levels.end(), [&](const Level& l) { return l.number == n; });
        if (it == m_levels.end()) {
            why = "第" + std::to_string(n) + "级奖项没有抽取";
            return false;
        }
        if (it->remaining > 0) {
            why = "第" + std::to_string(n) + "级奖项(" + it->title + ")计划抽取" + std::to_string(it->total) + "人,只抽出" +
                  std::to_string(it->total - it->remaining) + "人";
            return false;
        }
    }
    // An "end" line and at least one planned level are also required.
    if (!m_ended || top == 0) {
        why = "抽奖记录在抽奖结束之前就结束了";
        return false;
    }
    why = std::to_string(top) + "个奖项都按计划抽完";
    return true;
}

std::string RecordReplay::where() const
{
    // Names the record's folder only when it differs lexically from the folder being replayed.
    if (!m_recordFolder.empty() && normal(m_recordFolder) != normal(m_folder))
        return " (这份记录来自程序目录 " + m_recordFolder + ")";
    return {};
}

void RecordReplay::loadList(const record::Line& line)
{
    std::string file = line.get("file");
    std::string copy = line.get("copy");
    if (copy.find('/') != std::string::npos)
        copy.clear();  // a copy is beside its record, never elsewhere
    // A relative list path is taken against the program folder.
    std::string path = std::filesystem::path(file).is_absolute() ? file : m_folder + "/" + file;
    std::string expected = line.get("sha256");
    // The copy kept beside the record holds the list as it was drawn from; the list file
    // itself may have been rewritten since (the list saved at the close, the wizard).
    if (!copy.empty() && fileExists(m_copyFolder + "/" + copy)) {
        // When the copy exists it must match the recorded hash; a mismatch is not retried against
        // the list file.
        if (sha256OfFile(m_copyFolder + "/" + copy) != expected)
            throw Failure {"名单副本 " + copy + " 与抽奖记录中的校验值不符(抽奖之后被改动过)"};
        path = m_copyFolder + "/" + copy;
    } else {
        // An empty hash is taken to mean the file could not be read.
        std::string sha = sha256OfFile(path);
        if (sha.empty())
            throw Failure {"找不到名单文件 " + file + (copy.empty() ? "" : " 和它的副本 " + copy) + where()};
        if (sha != expected)
            throw Failure {"名单文件 " + file + " 与抽奖时不同(抽奖之后被改动过)" + (copy.empty() ? "" : ",副本 " + copy + " 也不在") +
                           where()};
    }
    // An exclusion list is applied against the current list rather than replacing it.
    if (line.get("role") == "exclude") {
        EntryList lines;
        lotavo::loadList(path, lines);
        m_list.applyExclusions(lines);
    } else {
        m_list.loadFile(path);
    }
}

void RecordReplay::press(const record::Line& line)
{
    // The count rises before any check, so a failing press is still labelled with its own number.
    ++m_presses;
    std::string title = gbk::toUtf8(record::toGbk(line.get("title")));
    std::string label = "第" + std::to_string(m_presses) + "次抽取 (" + title + ")";
    if (!m_seeded)
        throw Failure {label + ": 记录中没有随机种子"};
    // A press whose results were never written (the program ended with its winners on
    // the screen) was completed when the draw was resumed.
    takePending();
    std::vector<std::string> winners = line.all("winner");
    uint64_t position = number(line, "position");
    size_t index = startIndex(line, label);
    size_t size = m_list.size();
    // The generator only moves forward: it skips ahead to the recorded position, and a position
    // behind the current one fails. startIndex runs before the skip, so it sees the position where
    // the previous press left off.
    if (position < m_random.position())
        throw Failure {label + ": 随机数的位置与记录不符"};
    m_random.skip(position - m_random.position());

    // The number due is the smaller of what is left and the per-press count. With 3 left and 5 per
    // press, 3 are due.
    int64_t due = m_remaining > m_perPress ? m_perPress : m_remaining;
    int64_t drawn = static_cast<int64_t>(winners.size());
    // Drawing more than due always fails. Drawing fewer is allowed only when the list had fewer
    // entries than due, or when m_delRepaet is on. For example, 2 drawn of 3 due from a 10-entry
    // list fails unless m_delRepaet is set.
    if (drawn > due || (drawn < due && size >= static_cast<size_t>(due) && !m_delRepaet))
        throw Failure {label + ": 抽出 " + std::to_string(drawn) + " 人,本奖项这次应抽 " + std::to_string(due) + " 人"};
    if (m_mode == 3)
        pressPrize(winners, index, label);
    else
        pressPeople(winners, index, label);
    m_remaining -= drawn;
    // Set only after takePending ran at the start, so the previous press was committed with its
    // own suffix.
    m_suffix = record::toGbk(line.get("suffix"));
    m_winnerCount += static_cast<int>(drawn);
    notes.push_back(label + ": " + std::to_string(drawn) + " 人,与种子、位置和名单相符");
}

// The index the press starts from: drawn at a known position of the generator from a list
// of a known size, or (a list that changed since) only inside the list.
size_t RecordReplay::startIndex(const record::Line& line, const std::string& label)
{
    size_t index = number(line, "index");
    size_t size = m_list.size();
    // "?" means the index cannot be derived again, so only its range is checked.
    if (line.get("indexAt") == "?") {
        // The bound of at least 1 lets index 0 pass on an empty list.
        if (index >= std::max<size_t>(size, 1))
            throw Failure {label + ": 起始位置超出名单"};
        return index;
    }
    uint64_t at = number(line, "indexAt");
    // Without "indexOf", the index is taken to have been drawn from the list as it is now.
    size_t drawnFrom = line.get("indexOf").empty() ? size : number(line, "indexOf");
    // The picture roll draws its pictures ahead, so its index may come from before the last
    // press; the other draws take an index drawn since (the last pick of a press draws the
    // next press's first index).
    bool ahead = m_mode == 4;
    // "indexAt" counts from 1 and may not lie past the press's own position.
    if (at == 0 || at > number(line, "position") || (!ahead && at < m_random.position()))
        throw Failure {label + ": 随机数的位置与记录不符"};
    if (m_sizes.count(drawnFrom) == 0)
        throw Failure {label + ": 起始位置所依据的名单人数 " + std::to_string(drawnFrom) + " 不是名单曾有的人数"};
    // A separate generator recomputes the index from the seed alone, leaving m_random where it is.
    // With at = 5 it skips 4 values and draws the fifth.
    RandomGenerator generator;
    generator.seed(m_seed);
    generator.skip(at - 1);
    size_t expected = generator.below(static_cast<uint32_t>(drawnFrom));
    if (expected != index)
        throw Failure {label + ": 起始位置 " + std::to_string(index) + " 不是由种子得出的 " + std::to_string(expected)};
    // The range is checked again because drawnFrom may be larger than the current list.
    if (index >= std::max<size_t>(size, 1))
        throw Failure {label + ": 起始位置超出名单"};
    return index;
}

// The regular, multi-line and picture draws: each winner leaves the list and the next one is
// drawn from what is left.
void RecordReplay::pressPeople(const std::vector<std::string>& winners, size_t index, const std::string& label)
{
    for (size_t i = 0; i < winners.size(); ++i) {
        if (m_list.empty())
            throw Failure {label + ": 名单已空,记录中却还有中奖者"};
        std::string entry(m_list.at(index));
        // The serial number rises with each winner across the session, and the recorded line must
        // carry it.
        std::string lineText = m_serialOn ? std::to_string(++m_serial) + m_space + entry : entry;
        std::string recorded = record::toGbk(winners[i]);
        if (lineText != recorded)
            throw Failure {label + ": 第" + std::to_string(i + 1) + "位中奖者按种子和名单应为 " + gbk::toUtf8(lineText) +
                           ",记录中却是 " + gbk::toUtf8(recorded)};
        m_pending.push_back(recorded);
        // m_delRepaet removes every entry equal to the winner. Otherwise m_repeat leaves the
        // winner on the list, and without either only this entry leaves.
        if (m_delRepaet)
            m_list.sortAndRemoveAllEqual(entry);
        else if (!m_repeat)
            m_list.removeAt(index);
        // Draws the next index from what is left, even after the last winner. That last draw
        // supplies the next press's first index, so the generator advances once per winner.
        index = m_random.below(static_cast<uint32_t>(m_list.size()));
    }
}

// The prize draw: the prizes that move up into the place of the one drawn are the next ones;
// the generator draws once after the press.
void RecordReplay::pressPrize(const std::vector<std::string>& winners, size_t index, const std::string& label)
{
    for (size_t i = 0; i < winners.size(); ++i) {
        if (m_list.empty())
            throw Failure {label + ": 名单已空,记录中却还有奖品"};
        // The index is clamped to the last prize. After a removal, the next prize is whichever one
        // moved up into the same place, or the new last one.
        index = std::min(index, m_list.size() - 1);
        std::string entry(m_list.at(index));
        std::string recorded = record::toGbk(winners[i]);
        if (entry != recorded)
            throw Failure {label + ": 第" + std::to_string(i + 1) + "个奖品按种子和名单应为 " + gbk::toUtf8(entry) +
                           ",记录中却是 " + gbk::toUtf8(recorded)};
        m_pending.push_back(recorded);
        if (!m_repeat)
            m_list.removeAt(index);
    }
    // The value is discarded; only the generator's position advances.
    m_random.below(static_cast<uint32_t>(m_list.size()));
}

void RecordReplay::strike(const record::Line& line)
{
    std::vector<size_t> indexes;
    for (const std::string& v : line.all("line")) {
        size_t i = std::strtoull(v.c_str(), nullptr, 10);
        // Indexes outside the pending press are ignored.
        if (i < m_pending.size())
            indexes.push_back(i);
    }
    // Sorted in descending order and deduplicated, so that erasing from the back keeps the lower
    // indexes valid. Lines "1", "3", "1" with 4 pending erase index 3, then index 1.
    std::sort(indexes.rbegin(), indexes.rend());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (size_t i : indexes) {
        if (m_allowDeleteR)
            m_list.append(display::withoutSerialPrefix(m_pending[i], m_serialOn, m_space));
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        --m_winnerCount;
    }
    // Each struck winner frees a place in the level again.
    m_remaining += static_cast<int64_t>(indexes.size());
}

}  // namespace lotavo
