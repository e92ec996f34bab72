#pragma once

#include "draw/ListFile.h"
#include "draw/RecordLine.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace lotavo {

struct DrawOptions;

// The draw record kept beside each results file (…抽奖记录.txt beside …中奖名单.txt): one
// line per event of the draw, appended and flushed as it happens, each chained to the one
// before by SHA-256. With the list files, it lets anyone replay the draw afterwards and see
// that the winners follow from the clock seeds, the lists and the moments of the presses
// (lotavo-draw --verify). The engine tells it what happens; all entries are GBK.
class DrawRecord {
public:
    DrawRecord() = default;
    ~DrawRecord();
    DrawRecord(const DrawRecord&) = delete;
    DrawRecord& operator=(const DrawRecord&) = delete;

    // The record of a results file: "中奖名单" in the name becomes "抽奖记录".
    static std::string pathFor(const std::string& resultsPath);

    // The copy of a list version the draw used, kept beside the record: the name of the
    // copy of the list whose SHA-256 is `sha256`.
    static std::string listCopyName(const std::string& recordPath, const std::string& sha256);
    static bool isListCopy(const std::string& fileName);
    // The short code of a chain hash that the audience can photograph ("校验码"), and the
    // lines it covers: all but the state notes and the close.
    static std::string shortCode(const std::string& hash);
    static bool changesTheDraw(std::string_view kind);

    // Events before the first press wait in memory: the results file, and so the record's
    // name, is settled only when the first winners are written (`resultsName`, GBK, the name
    // the session line gives). Attaching to an existing record continues its chain (a torn
    // last line is cut off and said so).
    void attach(const std::string& path, std::string_view resultsName);
    // A new results file begins (the redraw): the next events start a new record.
    void detach();
    // Forgets the events not yet written.
    void discardWaiting();
    bool attached() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }
    // Why the record could not be written, since the last call; empty when it is fine.
    std::string takeError();
    // The code of the draw so far: the chain up to the last line that changes the draw (not
    // the state notes and the close); empty before the record exists.
    std::string code() const;

    void session(const std::string& folder, std::string_view resultsFileName);
    void seed(uint32_t value);
    // The settings that decide who wins; written when they differ from the last written.
    void options(const DrawOptions& options);
    // A level begins (or goes on, with `remaining` of its `total` still to draw).
    void level(int level, int32_t total, int32_t perPress, std::string_view title, int32_t remaining = -1);
    // A list file loaded: `role` "draw" (the draw list), "exclude" (an exclusion list). A
    // copy of each version of a list is kept beside the record, once.
    void list(std::string_view role, const std::string& folder, const std::string& path, size_t entries);
    // Where the current index was drawn: the roll's tick (or a pick) drew it at `position`
    // from a list of `listSize` entries.
    void indexDrawn(uint64_t position, size_t index, size_t listSize);
    // The picture roll draws its indexes ahead: each is noted when drawn, and becomes the
    // current index when its picture is shown.
    void indexPlanned(uint64_t position, size_t index, size_t listSize);
    void indexShown(uint64_t position);
    // A press: the generator's position before its first pick, the index it starts from,
    // the winners as drawn, and what the results lines add to each.
    void pressBegins(uint64_t position, size_t index);
    void press(int level, std::string_view title, const EntryList& winners, std::string_view resultsSuffix);
    // Any other event, for the parts of the draw that come and go (temporary levels,
    // lists put aside and restored): fields UTF-8.
    void event(std::string_view kind, const record::Fields& fields = {});
    // Onto the disk, before the results file: after a power cut the results never hold a
    // winner the record lacks. Lines and copies a full disk refused are written first;
    // false (with takeError()) when anything is still not on the disk.
    bool flush();

private:
    void write(record::Line line);
    bool append();
    bool writeCopies();
    void fail(const std::string& reason);
    void failToWrite(const char* reason);

    int m_fd = -1;
    std::string m_path;
    std::string m_lastHash = record::chainStart();
    std::string m_codeHash = record::chainStart();
    std::vector<record::Line> m_waiting;  // until attach()
    // Lines of the chain not on the disk yet (the disk refused them); the file holds
    // `m_size` bytes of whole lines.
    std::string m_unwritten;
    off_t m_size = 0;
    bool m_cutPending = false;
    std::map<std::string, std::string> m_copies;  // list versions to copy: SHA-256 -> bytes
    std::set<std::string> m_copied;
    std::string m_error;
    std::string m_lastOptions;
    uint32_t m_seeds = 0;
    uint32_t m_lastSeed = 0;
    uint64_t m_indexPosition = 0;
    size_t m_indexValue = SIZE_MAX;
    size_t m_indexSize = 0;
    struct Planned {
        uint64_t position;
        size_t index, listSize;
    };
    std::vector<Planned> m_planned;  // since the last seed, not shown yet
    uint32_t m_indexSeed = 0;
    uint64_t m_pressPosition = 0;
    size_t m_pressIndex = 0;
    bool m_pressIndexKnown = false;
    uint64_t m_pressIndexPosition = 0;
    size_t m_pressIndexSize = 0;
};

}  // namespace lotavo
