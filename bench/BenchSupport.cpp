/*
 * Shared benchmark helpers: a process CPU clock read from getrusage, one temporary folder created
 * on first request and deleted by an atexit handler, a recursive copy of a program folder into it,
 * and a printed line judging a figure against its target.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

namespace lotavo::bench {

namespace {
std::string g_scratch;
void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_scratch, ignored);
}
}  // namespace

double cpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

std::string scratchFolder()
{
    if (g_scratch.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotavo-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, so it needs its own writable
        // buffer; a failure ends the process.
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        g_scratch = pattern;
        std::atexit(removeScratch);
    }
    return g_scratch;
}

std::string programCopy(const std::string& data)
{
    std::string folder = scratchFolder() + "/program";
    std::filesystem::copy(data, folder, std::filesystem::copy_options::recursive);
    return folder;
}

void report(const std::string& name, double value, const std::string& unit, double target)
{
    // The test is strictly below, so a figure equal to its target prints MISSED.
    std::printf("%-58s %10.2f %-3s (target < %.2f %s) %s\n", name.c_str(), value, unit.c_str(), target,
                unit.c_str(), value < target ? "ok" : "MISSED");
}

}  // namespace lotavo::bench
