// Figures for lists typed in any editor: a million-line list in UTF-8 and in UTF-16 against
// the same list in GBK (GB18030, with the four-byte codes of rare characters in names), and
// writing one back in UTF-8.
#include "BenchSupport.h"

#include "draw/AtomicFile.h"
#include "draw/DrawList.h"
#include "draw/Gbk.h"
#include "draw/ListEncoding.h"
#include "draw/ListFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

using namespace lotavo;
using namespace lotavo::bench;

namespace {

// "012345 王小明 市场部", as the operator's editor saved it (UTF-8, LF).
std::string makeUtf8List(size_t lines)
{
    // The array sizes must match the modulos below: 10 surnames, 12 given names, 6 departments.
    const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "欧阳", "周"};
    const char* given[] = {"明", "小", "伟", "芳", "娜", "敏", "静", "丽", "强", "䶮", "喆", "𠀋"};
    const char* departments[] = {"市场部", "财务部", "研发部", "行政部", "Sales", "IT"};
    // The fixed seed 7 makes the same list on every run, so timings compare across runs.
    std::mt19937 rng(7);
    std::string text;
    char number[16];
    for (size_t i = 0; i < lines; ++i) {
        // %06zu pads to six digits; the million lines end at 999999, so every number has exactly
        // six.
        std::snprintf(number, sizeof number, "%06zu ", i);
        text += number;
        text += surnames[rng() % 10];
        text += given[rng() % 12];
        // A coin flip from the same generator gives each person one or two given-name characters.
        if (rng() % 2)
            text += given[rng() % 12];
        text += ' ';
        text += departments[rng() % 6];
        text += '\n';
    }
    return text;
}

// Returns the fastest of `runs` calls, the one least disturbed by other work; 1e300 starts above
// any real time.
double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        Stopwatch watch;
        work();
        best = std::min(best, watch.milliseconds());
    }
    return best;
}

}  // namespace

int main()
{
    constexpr size_t kLines = 1000000;
    std::string utf8 = makeUtf8List(kLines);
    std::string gbkText = gbk::fromUtf8(utf8);
    std::string folder = scratchFolder();
    std::string utf8Path = folder + "/utf8.txt", gbkPath = folder + "/gbk.txt", utf16Path = folder + "/utf16.txt";
    writeFileAtomically(utf8Path, utf8, Durability::Renamed);
    writeFileAtomically(gbkPath, gbkText, Durability::Renamed);
    // The UTF-16 file is encoded from the GBK text, so all three files hold the same list.
    writeFileAtomically(utf16Path, encodeFromGbk(gbkText, TextEncoding::Utf16Le), Durability::Renamed);

    // Reading the GBK file with cat is the baseline: the GBK load is reported below as a ratio to
    // it, with a target under 3.
    std::string command = "cat '" + gbkPath + "' > /dev/null";
    double cat = bestOf(5, [&] {
        if (std::system(command.c_str()) != 0)
            std::exit(1);
    });
    DrawList list;
    double gbkLoad = bestOf(5, [&] { list.loadFile(gbkPath); });
    double utf8Load = bestOf(5, [&] { list.loadFile(utf8Path); });
    // After the UTF-8 load, its count and joined text must equal those of the parsed GBK bytes; a
    // mismatch is only printed, not fatal.
    if (list.size() != kLines || list.joined() != joinLines(parseLines(gbkText)))
        std::fprintf(stderr, "the UTF-8 list did not load as its GB18030 twin\n");
    double utf16Load = bestOf(5, [&] { list.loadFile(utf16Path); });
    EntryList strings;
    double utf8Strings = bestOf(5, [&] { loadList(utf8Path, strings); });

    std::string joined = list.joined();
    // The save is taken as the best of three runs rather than five.
    double save = bestOf(3, [&] { saveListKeepingEncoding(joined, utf8Path); });

    std::printf("cat of the GBK list (%zu lines, %.1f MB): %.2f ms\n", kLines, gbkText.size() / 1e6, cat);
    report("load 1M-line GB18030 list (DrawList::loadFile) / cat", gbkLoad / cat, "x", 3);
    report("load 1M-line UTF-8 list (DrawList::loadFile)", utf8Load, "ms", 300);
    report("load 1M-line UTF-16 list (DrawList::loadFile)", utf16Load, "ms", 300);
    report("load 1M-line UTF-8 list into strings (loadList)", utf8Strings, "ms", 300);
    report("save 1M-line list back as UTF-8", save, "ms", 1000);
    return 0;
}
