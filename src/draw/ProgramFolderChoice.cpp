#include "draw/ProgramFolderChoice.h"

#include "draw/ExportTarget.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lotavo {

namespace {

constexpr const char* kSettingsFile = "lotavo.bin";
// Without these the draw screen has no list, layout, backgrounds or sounds.
constexpr const char* kEssential[] = {kSettingsFile, "Text.txt", "Screen", "Wallpaper", "Template", "Sound", "Bmp"};

std::string withSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string cannotMake(const std::string& folder, const std::error_code& ec)
{
    return "无法建立程序文件夹 " + folder + ": " + writeFailureReason(ec.value()) +
           "\n\n请检查这个文件夹的权限和磁盘空间,或者把程序复制到一个可以写入的文件夹里运行。";
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : "、") + name;
    return out;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

StartPlace StartPlace::of(const std::string& executablePath)
{
    std::string home = environment("HOME");
    // Started without a HOME (from a service, say): the account's own home.
    if (const passwd* account = home.empty() ? ::getpwuid(::getuid()) : nullptr; account && account->pw_dir)
        home = account->pw_dir;
    return {executablePath, home, environment("XDG_DATA_HOME")};
}

std::string userProgramFolder(const StartPlace& place)
{
    std::string base = !place.xdgDataHome.empty() && place.xdgDataHome.front() == '/'
                           ? place.xdgDataHome
                           : withSlash(place.home) + ".local/share";
    return withSlash(base) + "Lotavo软件/";
}

std::string installedDataFolder(const std::string& executablePath)
{
    fs::path bin = fs::path(executablePath).parent_path();
    return withSlash((bin.parent_path() / "share" / "lotavo").string());
}

std::string seedFolder(const std::string& seed, const std::string& target, std::vector<std::string>& missing)
{
    for (const char* name : kEssential)
        if (!fs::exists(fs::path(seed) / name))
            missing.emplace_back(name);
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec || ::access(target.c_str(), W_OK) != 0)
        return cannotMake(target, ec ? ec : std::error_code(errno, std::generic_category()));
    if (!fs::is_directory(seed))
        return {};
    for (auto it = fs::recursive_directory_iterator(seed, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path relative = fs::relative(it->path(), seed, ec);
        if (relative == kSettingsFile)
            continue;
        fs::path to = fs::path(target) / relative;
        if (it->is_directory(ec))
            fs::create_directories(to, ec);
        else if (!fs::exists(to))
            fs::copy_file(it->path(), to, ec);
        if (ec)
            return cannotMake(target, ec);
    }
    if (ec)
        return cannotMake(target, ec);
    fs::path settings = fs::path(seed) / kSettingsFile;
    if (fs::exists(settings) && !fs::exists(fs::path(target) / kSettingsFile)) {
        fs::path part = fs::path(target) / (std::string(kSettingsFile) + ".part");
        fs::copy_file(settings, part, fs::copy_options::overwrite_existing, ec);
        if (!ec)
            fs::rename(part, fs::path(target) / kSettingsFile, ec);
        if (ec)
            return cannotMake(target, ec);
    }
    return {};
}

FolderChoice chooseProgramFolder(const StartPlace& place)
{
    FolderChoice choice;
    std::string beside = ProgramFolder::settingsPathOf(place.executablePath);
    if (fs::exists(beside)) {
        choice.folder = ProgramFolder::ofExecutable(place.executablePath).path();
        choice.settingsPath = beside;
        return choice;
    }
    choice.folder = userProgramFolder(place);
    choice.settingsPath = choice.folder + kSettingsFile;
    // Seeded once; again only for what an incomplete installation could not give then.
    bool complete = std::all_of(std::begin(kEssential), std::end(kEssential),
                                [&](const char* name) { return fs::exists(choice.folder + name); });
    if (complete)
        return choice;

    std::vector<std::string> missing;
    std::string error = seedFolder(installedDataFolder(place.executablePath), choice.folder, missing);
    if (!error.empty()) {
        choice.usable = false;
        choice.message = error;
        return choice;
    }
    choice.seeded = true;
    if (!missing.empty())
        choice.message = "安装的默认数据不完整,缺少: " + joined(missing) + "。\n程序将以默认设置运行;请重新安装Lotavo软件。";
    return choice;
}

}  // namespace lotavo
