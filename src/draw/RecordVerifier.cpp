/*
 * Reads a record file and feeds it to RecordReplay. replayRecord checks the header and the hash
 * chain of each line before applying it, and verifyRecord adds finish() and complete() and turns
 * the outcome into a Verification. recordLeftOpen only scans the kinds of the lines, without
 * replaying them. newestRecord picks the latest record in a folder by write time and then by
 * session number.
 */
#include "draw/RecordVerifier.h"

#include "draw/AtomicFile.h"
#include "draw/DrawRecord.h"
#include "draw/Gbk.h"
#include "draw/RecordLine.h"
#include "draw/RecordReplay.h"

#include <algorithm>
#include <filesystem>

namespace lotavo {

bool replayRecord(const std::string& recordPath, RecordReplay& replay, std::string& failure)
{
    std::string bytes;
    std::string error;
    if (!readWholeFile(recordPath, bytes, &error)) {
        failure = "无法读取抽奖记录: " + error;
        return false;
    }
    // The results file is the record's twin; a record renamed by hand still names its own.
    replay.setRecordFolder(std::filesystem::path(recordPath).parent_path().string());
    // The results name comes from swapping the record marker in the file name for the results
    // marker. A name without the marker leaves the results name to the session line.
    std::string recordName = std::filesystem::path(recordPath).filename().string();
    if (size_t at = recordName.find("抽奖记录"); at != std::string::npos)
        replay.setResultsName(gbk::fromUtf8(recordName.replace(at, std::string("抽奖记录").size(), "中奖名单")));
    try {
        std::string previous = record::chainStart();
        size_t start = 0, lineNumber = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            ++lineNumber;
            // Every whole line ends in a newline. A final fragment without one is noted and
            // skipped.
            if (end == std::string::npos) {
                replay.notes.push_back("抽奖记录的最后一行不完整(程序在写入时中断),已忽略");
                break;
            }
            std::string_view text(bytes.data() + start, end - start);
            start = end + 1;
            record::Line line;
            std::string body, hash;
            if (!record::parse(text, line, body, hash))
                throw RecordReplay::Failure {"抽奖记录第" + std::to_string(lineNumber) + "行不是抽奖记录的格式"};
            if (lineNumber == 1 && (line.kind != "lotavo-record" || line.get("format") != "1"))
                throw RecordReplay::Failure {"这不是本版本程序的抽奖记录文件"};
            // Each hash covers the previous hash and this body, starting from chainStart(). Any
            // edited, inserted or removed line breaks the chain from that point on.
            if (record::chainHash(previous, body) != hash)
                throw RecordReplay::Failure {"抽奖记录第" + std::to_string(lineNumber) + "行被改动、插入或删除过(校验链在此中断)"};
            previous = hash;
            replay.chainHash = hash;
            if (DrawRecord::changesTheDraw(line.kind))
                replay.codeHash = hash;
            // A line is applied only after its hash checks out.
            replay.apply(line, lineNumber);
        }
        if (lineNumber == 0)
            throw RecordReplay::Failure {"抽奖记录是空的"};
    } catch (const RecordReplay::Failure& f) {
        failure = f.text;
        return false;
    }
    return true;
}

Verification verifyRecord(const std::string& folder, const std::string& recordPath)
{
    Verification out;
    RecordReplay replay(folder);
    std::string failure;
    bool ok = replayRecord(recordPath, replay, failure);
    if (ok) {
        try {
            replay.finish();
        } catch (const RecordReplay::Failure& f) {
            failure = f.text;
            ok = false;
        }
    }
    // Counts and notes are reported even on failure, with the failure as the last line.
    out.presses = replay.presses();
    out.winners = replay.winners();
    out.lines = replay.notes;
    if (!ok) {
        out.lines.push_back(failure);
        return out;
    }
    out.chainHash = replay.chainHash;
    out.code = DrawRecord::shortCode(replay.codeHash);
    std::string summary = std::to_string(out.presses) + " presses, " + std::to_string(out.winners) + " winners";
    std::string why;
    out.complete = replay.complete(why);
    out.completeness = why;
    // Adopted winners have no press to check, so the draw is not marked verified even when it is
    // complete.
    if (replay.adopted() > 0) {
        out.lines.push_back("not verified: " + summary + "; " + std::to_string(replay.adopted()) +
                            " of the winners have no record of their press");
        return out;
    }
    out.verified = true;
    // A draw cut short is not what was drawn on the night: it is never called verified.
    if (!out.complete)
        out.lines.push_back("incomplete: " + summary + " follow from the record, but the draw is not complete: " + why);
    else
        out.lines.push_back("verified: " + summary);
    return out;
}

bool recordLeftOpen(const std::string& recordPath)
{
    std::string bytes;
    // The record must start with its header kind followed by a tab.
    if (!readWholeFile(recordPath, bytes) || bytes.rfind("lotavo-record\t", 0) != 0)
        return false;
    bool open = false, state = false;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            break;
        std::string_view text(bytes.data() + start, end - start);
        std::string_view kind = text.substr(0, text.find('\t'));
        start = end + 1;
        // The last opening or ending kind decides the outcome. A "closed" line whose state field
        // is "saved", and not the line's last field, counts as an ending.
        bool restoredAtStart = kind == "closed" && text.find("\tstate=saved\t") != std::string_view::npos;
        if (kind == "end" || kind == "finished" || kind == "redraw" || restoredAtStart)
            open = false;
        else if (kind == "resumed" || kind == "press")
            open = true;
        state = state || kind == "state";
    }
    // A state line anywhere in the record is also required.
    return open && state;
}

namespace {

// The n of a session's "(n)" suffix (1 without one): a later session of the same minute has a
// higher n. It orders records whose times the file system could not tell apart.
int sessionNumber(const std::string& name)
{
    auto close = name.rfind(')');
    auto open = name.rfind('(', close);
    // The ")" must come right before the last ".". "名单(3).txt" gives 3, and "名单.txt" gives 1.
    if (close == std::string::npos || open == std::string::npos || close != name.rfind('.') - 1)
        return 1;
    int n = 0;
    for (size_t i = open + 1; i < close; ++i) {
        // A non-digit, or a value past 100000, falls back to 1.
        if (name[i] < '0' || name[i] > '9' || n > 100000)
            return 1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

std::string newestRecord(const std::string& folder)
{
    std::error_code ec;
    std::string best;
    std::filesystem::file_time_type bestTime;
    int bestNumber = 0;
    // Errors go to `ec`, so a folder that cannot be read yields an empty result instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name.find("抽奖记录") == std::string::npos || DrawRecord::isListCopy(name))
            continue;
        // Times are coarse (a few milliseconds): two sessions a moment apart may share one.
        auto time = entry.last_write_time(ec);
        int number = sessionNumber(name);
        // A newer write time wins, and among equal times the higher session number wins.
        if (best.empty() || time > bestTime || (time == bestTime && number > bestNumber)) {
            best = entry.path().string();
            bestTime = time;
            bestNumber = number;
        }
    }
    return best;
}

}  // namespace lotavo
