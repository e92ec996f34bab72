#include "draw/DrawRecord.h"

#include "draw/AtomicFile.h"
#include "draw/DrawOptions.h"
#include "draw/Sha256.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace lotavo {

namespace {

const char* const kProgramVersion = "5.4";
// In the names of the list copies beside a record.
const char* const kCopyMark = "-名单副本-";

std::string relativeTo(const std::string& folder, const std::string& path)
{
    std::filesystem::path relative = std::filesystem::path(path).lexically_relative(folder);
    if (relative.empty() || relative.native().rfind("..", 0) == 0)
        return path;
    return relative.generic_string();
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

}  // namespace

DrawRecord::~DrawRecord()
{
    detach();
}

std::string DrawRecord::pathFor(const std::string& resultsPath)
{
    std::string path = resultsPath;
    const std::string results = "中奖名单", record = "抽奖记录";
    size_t slash = path.rfind('/');
    size_t at = path.rfind(results);
    if (at != std::string::npos && (slash == std::string::npos || at > slash))
        return path.replace(at, results.size(), record);
    // A results file named otherwise still gets a record of its own beside it.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + record;
    return path.insert(dot, record);
}

std::string DrawRecord::listCopyName(const std::string& recordPath, const std::string& sha256)
{
    std::string name = std::filesystem::path(recordPath).filename().string();
    if (size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name + kCopyMark + sha256.substr(0, 12) + ".txt";
}

bool DrawRecord::isListCopy(const std::string& fileName)
{
    return fileName.find(kCopyMark) != std::string::npos;
}

std::string DrawRecord::shortCode(const std::string& hash)
{
    if (hash.size() < 8 || hash == record::chainStart())
        return {};
    std::string code;
    for (size_t i = 0; i < 8; ++i) {
        if (i == 4)
            code += '-';
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(hash[i])));
    }
    return code;
}

bool DrawRecord::changesTheDraw(std::string_view kind)
{
    return kind != "state" && kind != "closed" && kind != "finished";
}

std::string DrawRecord::code() const
{
    return shortCode(m_codeHash);
}

void DrawRecord::attach(const std::string& path, std::string_view resultsName)
{
    if (m_fd >= 0 && path == m_path)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path = path;
    m_unwritten.clear();
    m_cutPending = false;
    m_copied.clear();
    std::string existing;
    readWholeFile(path, existing);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        failToWrite(std::strerror(errno));
        return;
    }
    m_fd = fd;
    m_lastHash = m_codeHash = record::chainStart();
    size_t end = existing.rfind('\n');
    size_t complete = end == std::string::npos ? 0 : end + 1;
    size_t torn = existing.size() - complete;
    m_size = static_cast<off_t>(complete);
    if (torn > 0 && ::ftruncate(m_fd, m_size) != 0) {
        failToWrite(std::strerror(errno));
        m_cutPending = true;
    }
    // The chain goes on from the last line; the code from the last line that changed the draw.
    for (size_t stop = complete; stop > 0;) {
        size_t lineEnd = stop - 1;
        size_t previous = lineEnd == 0 ? std::string::npos : existing.rfind('\n', lineEnd - 1);
        size_t start = previous == std::string::npos ? 0 : previous + 1;
        record::Line line;
        std::string body, hash;
        if (record::parse(std::string_view(existing).substr(start, lineEnd - start), line, body, hash)) {
            if (m_lastHash == record::chainStart())
                m_lastHash = hash;
            if (changesTheDraw(line.kind)) {
                m_codeHash = hash;
                break;
            }
        }
        stop = start;
    }
    if (complete == 0)
        write({"lotavo-record", {{"format", "1"}, {"program", kProgramVersion}}});
    if (torn > 0)
        write({"torn", {{"bytes", std::to_string(torn)}}});
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (record::Line& line : waiting) {
        // The session began before its results file had its final name (a "(2)" one), the
        // lists were loaded before the record, and so their copies, had a name.
        for (auto& [key, value] : line.fields) {
            if (line.kind == "session" && key == "results")
                value = record::fromGbk(resultsName);
            if (line.kind == "list" && key == "copy")
                value = listCopyName(path, line.get("sha256"));
        }
        write(std::move(line));
    }
    writeCopies();
}

void DrawRecord::detach()
{
    flush();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_lastHash = m_codeHash = record::chainStart();
    m_lastOptions.clear();
    discardWaiting();
    m_unwritten.clear();
    m_copied.clear();
    // The generator runs on into the next record: it starts from the same seed, as the
    // positions of its presses count from there.
    if (m_seeds > 0) {
        uint32_t last = m_lastSeed;
        --m_seeds;
        seed(last);
    }
}

void DrawRecord::discardWaiting()
{
    m_waiting.clear();
    if (m_fd < 0)
        m_copies.clear();
}

void DrawRecord::fail(const std::string& reason)
{
    m_error = reason;
}

void DrawRecord::failToWrite(const char* reason)
{
    fail("无法写入抽奖记录 " + m_path + ": " + reason +
         "\r\n这次抽取还没有记入抽奖记录(中奖者照常显示并写入中奖名单)。请立即腾出磁盘空间或解除写保护,程序在下次抽取和关闭时会补写。");
}

std::string DrawRecord::takeError()
{
    return std::exchange(m_error, std::string());
}

void DrawRecord::write(record::Line line)
{
    if (m_fd < 0) {
        m_waiting.push_back(std::move(line));
        return;
    }
    m_unwritten += record::format(line, m_lastHash, &m_lastHash) + "\n";
    if (changesTheDraw(line.kind))
        m_codeHash = m_lastHash;
    append();
}

// Appends the lines not on the disk yet, one write(2) for all: a crash tears at most the
// last of them. A write the disk refused half-way is cut off again, so the record holds only
// whole lines, and the lines are written again at the next event.
bool DrawRecord::append()
{
    if (m_fd < 0 || m_unwritten.empty())
        return m_unwritten.empty();
    if (m_cutPending) {
        if (::ftruncate(m_fd, m_size) != 0) {
            failToWrite(std::strerror(errno));
            return false;
        }
        m_cutPending = false;
    }
    size_t done = 0;
    while (done < m_unwritten.size()) {
        ssize_t n = writeSome(m_fd, m_path, std::string_view(m_unwritten).substr(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int error = n < 0 ? errno : ENOSPC;
            if (done > 0)
                m_cutPending = ::ftruncate(m_fd, m_size) != 0;
            failToWrite(std::strerror(error));
            return false;
        }
        done += static_cast<size_t>(n);
    }
    m_size += static_cast<off_t>(done);
    m_unwritten.clear();
    return true;
}

bool DrawRecord::writeCopies()
{
    if (m_fd < 0)
        return true;
    std::string folder = std::filesystem::path(m_path).parent_path().string();
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        std::string copy = folder + "/" + listCopyName(m_path, it->first);
        // A copy is written once; a resumed draw finds its copies in place.
        if (!fileExists(copy) || sha256OfFile(copy) != it->first) {
            std::string error = writeFileAtomically(copy, it->second, Durability::Synced);
            if (!error.empty()) {
                fail("名单副本无法保存: " + error +
                     "\r\n没有这份副本,名单文件改动之后就无法核对这次抽奖。请腾出磁盘空间或解除写保护,程序在下次抽取时会再次保存。");
                return false;
            }
        }
        m_copied.insert(it->first);
        it = m_copies.erase(it);
    }
    return true;
}

void DrawRecord::session(const std::string& folder, std::string_view resultsFileName)
{
    write({"session", {{"program", kProgramVersion}, {"folder", folder}, {"results", record::fromGbk(resultsFileName)}}});
    m_lastOptions.clear();
}

void DrawRecord::seed(uint32_t value)
{
    ++m_seeds;
    m_lastSeed = value;
    m_planned.clear();
    char clock[32];
    unsigned ms = value % 1000, s = value / 1000 % 60, m = value / 60000 % 60, h = value / 3600000;
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u.%03u", h, m, s, ms);
    write({"seed", {{"value", std::to_string(value)}, {"clock", std::string(clock) + " UTC"}}});
}

void DrawRecord::options(const DrawOptions& o)
{
    record::Fields fields {
        {"mode", std::to_string(o.mode)},
        {"DelRepaetEnable", flag(o.delRepaetEnable)},
        {"RepeatZJ", flag(o.repeatZJ)},
        {"SerialNumber", flag(o.display.serialNumber)},
        {"Space", record::fromGbk(o.display.space)},
        {"AllowDeleteR", flag(o.allowDeleteR)},
        // What the prize draw's results hold of a prize is what the pop-up shows of it.
        {"ShowOnly", flag(o.display.showOnly)},
        {"ShowOnlyPop", flag(o.display.showOnlyPop)},
        {"ShowStr", std::to_string(o.display.showStrP) + "," + std::to_string(o.display.showStrO)},
        {"PopShowStr", std::to_string(o.display.popShowStrP) + "," + std::to_string(o.display.popShowStrO)},
        {"PrivacyStar", flag(o.display.privacyStar)},
        {"Star", std::to_string(o.display.starP) + "," + std::to_string(o.display.starO)},
        {"PrivacyChr", record::fromGbk(o.display.privacyChr)},
    };
    std::string key;
    for (const auto& [k, v] : fields)
        key += k + "=" + v + "\n";
    if (key == m_lastOptions)
        return;
    m_lastOptions = key;
    write({"options", std::move(fields)});
}

void DrawRecord::level(int level, int32_t total, int32_t perPress, std::string_view title, int32_t remaining)
{
    record::Fields fields {{"level", std::to_string(level)},
                           {"total", std::to_string(total)},
                           {"perPress", std::to_string(perPress)},
                           {"title", record::fromGbk(title)}};
    if (remaining >= 0)
        fields.emplace_back("remaining", std::to_string(remaining));
    write({"level", std::move(fields)});
}

void DrawRecord::list(std::string_view role, const std::string& folder, const std::string& path, size_t entries)
{
    // The program rewrites lists during the draw (the temporary level's, the list saved at
    // the close, the wizard's): the version drawn from is kept beside the record.
    std::string bytes;
    readWholeFile(path, bytes);
    Sha256 digest;
    digest.update(bytes);
    std::string sha = digest.hexDigest();
    if (!m_copied.count(sha))
        m_copies.emplace(sha, std::move(bytes));
    write({"list",
           {{"role", std::string(role)},
            {"file", relativeTo(folder, path)},
            {"sha256", sha},
            {"entries", std::to_string(entries)},
            {"copy", m_fd >= 0 ? listCopyName(m_path, sha) : std::string()}}});
    writeCopies();
}

void DrawRecord::indexDrawn(uint64_t position, size_t index, size_t listSize)
{
    m_indexPosition = position;
    m_indexValue = index;
    m_indexSize = listSize;
    m_indexSeed = m_seeds;
}

void DrawRecord::indexPlanned(uint64_t position, size_t index, size_t listSize)
{
    // Pictures planned but never shown (not decodable, or their entry left the list) are
    // forgotten once enough newer ones were planned.
    constexpr size_t kKept = 64;
    if (m_planned.size() >= kKept)
        m_planned.erase(m_planned.begin());
    m_planned.push_back({position, index, listSize});
}

void DrawRecord::indexShown(uint64_t position)
{
    auto it = std::find_if(m_planned.begin(), m_planned.end(), [&](const Planned& p) { return p.position == position; });
    if (it == m_planned.end()) {
        // Planned before the last seed: its position counts from a seed that is gone.
        m_indexValue = SIZE_MAX;
        return;
    }
    indexDrawn(it->position, it->index, it->listSize);
    m_planned.erase(it);
}

void DrawRecord::pressBegins(uint64_t position, size_t index)
{
    m_pressPosition = position;
    m_pressIndex = index;
    m_pressIndexKnown = m_indexValue == index && m_indexSeed == m_seeds;
    m_pressIndexPosition = m_indexPosition;
    m_pressIndexSize = m_indexSize;
}

void DrawRecord::press(int level, std::string_view title, const EntryList& winners, std::string_view resultsSuffix)
{
    record::Fields fields {
        {"level", std::to_string(level)},
        {"title", record::fromGbk(title)},
        {"position", std::to_string(m_pressPosition)},
        {"index", std::to_string(m_pressIndex)},
        {"indexAt", m_pressIndexKnown ? std::to_string(m_pressIndexPosition) : "?"},
        {"suffix", record::fromGbk(resultsSuffix)},
    };
    if (m_pressIndexKnown)
        fields.emplace_back("indexOf", std::to_string(m_pressIndexSize));
    for (const std::string& winner : winners)
        fields.emplace_back("winner", record::fromGbk(winner));
    // Handed to the system at once, before the pop-up shows the winners: a killed program
    // loses nothing. Forcing it onto the disk waits for the results file (flush()).
    write({"press", std::move(fields)});
}

void DrawRecord::event(std::string_view kind, const record::Fields& fields)
{
    write({std::string(kind), fields});
}

bool DrawRecord::flush()
{
    if (m_fd < 0)
        return true;
    bool ok = append() && writeCopies();
    if (::fdatasync(m_fd) != 0) {
        failToWrite(std::strerror(errno));
        ok = false;
    }
    return ok;
}

}  // namespace lotavo
