#include "draw/ProgramFolder.h"

#include "draw/AtomicFile.h"
#include "draw/Gbk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace lotavo {

namespace {

namespace fs = std::filesystem;

// "C:/Lotavo/Sound/s.wav": a path of another system, which names nothing here.
bool isDrivePath(const std::string& native)
{
    return native.size() > 1 && native[1] == ':';
}

std::vector<std::string> partsOf(const std::string& native)
{
    std::vector<std::string> parts;
    size_t start = isDrivePath(native) ? 2 : 0;
    while (start < native.size()) {
        size_t slash = native.find('/', start);
        size_t end = slash == std::string::npos ? native.size() : slash;
        if (end > start)
            parts.push_back(native.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "/a/b/./c/../" → "/a/b/": the folder as a prefix every path inside it starts with.
std::string normalFolder(const std::string& folder)
{
    std::string normal = fs::path(folder).lexically_normal().generic_string();
    if (normal.empty() || normal == ".")
        return "./";
    if (normal.back() != '/')
        normal += '/';
    return normal;
}

std::string withBackslashes(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

std::string toNativeSeparators(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string baseNameWithoutExtension(std::string_view path)
{
    std::string native = toNativeSeparators(path);
    auto slash = native.rfind('/');
    std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

ProgramFolder::ProgramFolder(std::string folder) : m_folder(normalFolder(toNativeSeparators(folder))) {}

ProgramFolder ProgramFolder::ofExecutable(const std::string& executablePath)
{
    auto slash = executablePath.rfind('/');
    return ProgramFolder(slash == std::string::npos ? std::string("./") : executablePath.substr(0, slash + 1));
}

std::string ProgramFolder::settingsPathOf(const std::string& executablePath)
{
    auto slash = executablePath.rfind('/');
    auto dot = executablePath.rfind('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? executablePath.substr(0, dot) : executablePath) + ".bin";
}

std::string ProgramFolder::file(std::string_view relative) const
{
    std::string native = toNativeSeparators(relative);
    size_t start = native.find_first_not_of('/');
    return m_folder + (start == std::string::npos ? std::string() : native.substr(start));
}

std::string ProgramFolder::resolve(std::string_view storedGbk) const
{
    std::string native = toNativeSeparators(gbk::toUtf8(storedGbk));
    if (native.empty())
        return native;
    bool drive = isDrivePath(native);
    if (native.front() != '/' && !drive)
        return file(native);
    if (!drive && fileExists(native))
        return native;
    std::string found = foundAgain(native);
    return found.empty() ? native : found;
}

// The longest tail of the path that names a file here: the file's place below the folder it
// was stored in, however deep that folder was.
std::string ProgramFolder::foundAgain(const std::string& path) const
{
    std::vector<std::string> parts = partsOf(path);
    // A tail never climbs out of the folder.
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == "..")
            start = i + 1;
    for (size_t first = start; first < parts.size(); ++first) {
        if (parts[first] == ".")
            continue;
        std::string tail;
        for (size_t i = first; i < parts.size(); ++i)
            tail += (i > first ? "/" : "") + parts[i];
        std::string candidate = m_folder + tail;
        if (fileExists(candidate))
            return candidate;
    }
    return {};
}

std::string ProgramFolder::relativeInside(const std::string& path) const
{
    std::error_code error;
    auto inside = [](const std::string& folder, const std::string& file) -> std::string {
        if (folder.size() < 2 || file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0)
            return {};
        return file.substr(folder.size());
    };
    std::string folder = normalFolder(fs::absolute(m_folder, error).generic_string());
    std::string file = fs::absolute(path, error).lexically_normal().generic_string();
    std::string relative = inside(folder, file);
    if (!relative.empty())
        return relative;
    // The same folder reached through a link.
    std::string realFolder = normalFolder(fs::weakly_canonical(m_folder, error).generic_string());
    if (error)
        return {};
    std::string realFile = fs::weakly_canonical(path, error).generic_string();
    return error ? std::string() : inside(realFolder, realFile);
}

std::string ProgramFolder::toStored(std::string_view path) const
{
    std::string native = toNativeSeparators(path);
    if (native.empty())
        return {};
    std::string relative = relativeInside(native);
    return gbk::fromUtf8(relative.empty() ? native : withBackslashes(relative));
}

}  // namespace lotavo
