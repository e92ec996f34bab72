/*
 * Lists the per-resolution layout files of a folder, chooses one for a screen size, and copies its
 * keys into the settings store. `layoutsIn` keeps only files whose names `sizeOfName` accepts.
 * `nameForScreen` ranks those names first by distance in aspect ratio, then by distance in height.
 * `copyLayoutFile` reads every known key through the layout's `IniStore`, using a default where a
 * key is absent, and writes it into the settings. The two label lists decide which per-label keys
 * exist.
 */
#include "main/settings/ScreenLayout.h"

#include "draw/AtomicFile.h"
#include "draw/Gbk.h"
#include "main/settings/IniStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace lotavo::layout {

const std::vector<std::string>& smoothLabels()
{
    static const std::vector<std::string> names {"lblMainCaption", "lblMainCaption2", "lblTipCaption", "lblLevel",
                                                 "lblAward",       "lblHint",         "lblStat",       "lblPause"};
    return names;
}

const std::vector<std::string>& plainLabels()
{
    static const std::vector<std::string> names {"LblGdArea1", "LblGdArea2", "LblGdArea3", "LblGdArea4",
                                                 "LblGdArea5", "LblGdArea6", "LblGdArea7", "LblGdArea8",
                                                 "LblGdArea9", "LblGdArea10", "lblBtmChar"};
    return names;
}

std::vector<std::string> layoutsIn(const std::string& screenFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the `error_code` overload, a missing folder gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(screenFolder, error)) {
        std::string file = entry.path().filename().string();
        // The extension is matched ignoring case; a file named just ".ini" is skipped.
        if (file.size() <= 4 || !gbk::equalNoCase(file.substr(file.size() - 4), ".ini"))
            continue;
        std::string name = file.substr(0, file.size() - 4);
        int width = 0, height = 0;
        if (sizeOfName(name, width, height))
            names.push_back(name);
    }
    // Plain string order, so "1024x768" sorts before "800x600".
    std::sort(names.begin(), names.end());
    return names;
}

bool sizeOfName(const std::string& name, int& width, int& height)
{
    size_t x = name.find_first_of("xX");
    // The split is at the first 'x' or 'X', with one to five characters on each side, so `stoi`
    // below cannot overflow. For example "1280x800" splits at index 4, while "x800" and "1280x"
    // are rejected.
    if (x == std::string::npos || x == 0 || x + 1 >= name.size() || x > 5 || name.size() - x - 1 > 5)
        return false;
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string_view all(name);
    if (!digits(all.substr(0, x)) || !digits(all.substr(x + 1)))
        return false;
    width = std::stoi(name.substr(0, x));
    height = std::stoi(name.substr(x + 1));
    // Digits that read as zero, such as "0x600", are rejected.
    return width > 0 && height > 0;
}

std::string nameForScreen(int screenWidth, int screenHeight, const std::vector<std::string>& available)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return {};
    struct Candidate {
        std::string name;
        double shape;  // distance in the ratio of the sides
        double size;   // distance in height
    };
    std::vector<Candidate> candidates;
    for (const std::string& name : available) {
        int width = 0, height = 0;
        if (sizeOfName(name, width, height))
            candidates.push_back({name, std::abs(std::log(double(width) / height) - std::log(double(screenWidth) / screenHeight)),
                                  std::abs(std::log(double(height) / screenHeight))});
    }
    if (candidates.empty())
        return {};
    double nearestShape = std::min_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
                              return a.shape < b.shape;
                          })->shape;
    // 1366x768 and 1920x1080 are one shape to the eye.
    const double sameShape = 0.01;
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates)
        if (c.shape <= nearestShape + sameShape && (!best || c.size < best->size))
            best = &c;
    return best->name;
}

namespace {

// Every value passes through the reader, so absent keys are written with the fallback. Integers
// are rewritten in parsed form, for example "$1F" is stored as 31.
struct Copier {
    const IniStore& from;
    IniStore& to;
    void text(const char* section, const std::string& key, std::string_view fallback)
    {
        to.writeString(section, key, from.readString(section, key, fallback));
    }
    void number(const char* section, const std::string& key, int32_t fallback)
    {
        to.writeInteger(section, key, from.readInteger(section, key, fallback));
    }
};

}  // namespace

bool copyLayoutFile(IniStore& settings, const std::string& layoutPath, int designWidth, int designHeight)
{
    if (!fileExists(layoutPath))
        return false;
    IniStore file(layoutPath);
    Copier c {file, settings};
    const char* m = "frmMainLabel";
    c.number(m, "Sc_Left", 10);
    c.number(m, "Sc_Top", 10);
    c.number(m, "Sc_Le", 15);
    c.number(m, "Sc_Hang", 15);
    // The fallback width leaves 20 pixels, so a 1280 design gives 1260.
    c.number(m, "AllWidth", designWidth - 20);

    const char* a = "AniPopFont";
    std::string song = gbk::literal("宋体");
    c.text(a, "FontName", song);
    c.number(a, "FontSize", 10);
    c.number(a, "FontColor", 0);
    c.text(a, "SingleFontName", song);
    c.number(a, "SingleFontSize", 10);
    c.number(a, "SingleFontColor", 0);
    c.number(a, "SingleLeft", 10);
    c.number(a, "SingleTop", 10);

    c.text(m, "frmAniPoplblCaption", gbk::literal("中奖人"));
    c.text(m, "frmaniPoplblCaptionFontName", gbk::literal("楷体_GB2312"));
    c.number(m, "frmaniPoplblCaptionFontSize", 24);
    c.number(m, "frmaniPoplblCaptionFontColor", 200);
    c.number(m, "frmaniPoplblCaptionTop", 200);
    c.number(m, "frmaniPoplblCaptionLeft", 200);

    const char* w = "AwardScreen";
    c.text(w, "Fontname", "");
    c.number(w, "Fontsize", 20);
    c.number(w, "FontColor", 33);
    c.text(w, "LabelFontname", "");
    c.number(w, "LabelFontSize", 22);
    c.number(w, "LabelFontColor", 22);
    c.number(w, "Label1Left", 23);
    c.number(w, "Label1Top", 43);
    c.number(w, "Label2Left", 23);
    c.number(w, "Label2Top", 43);

    // Each label name gives six keys by suffix, for example "lblHintLeft" and "lblHintCaption".
    for (const std::string& l : smoothLabels()) {
        c.number(m, l + "Left", 1);
        c.number(m, l + "Top", 1);
        c.number(m, l + "Size", 10);
        c.number(m, l + "Color", 10);
        c.text(m, l + "Name", song);
        c.text(m, l + "Caption", "Caption");
    }
    for (const std::string& p : plainLabels()) {
        c.number(m, p + "Left", 1);
        c.number(m, p + "Top", 1);
        c.number(m, p + "Size", 10);
        c.number(m, p + "Color", 10);
        c.number(m, p + "BackColor", 10);
        c.text(m, p + "Caption", "Caption");
        c.text(m, p + "Name", song);
    }
    // The design size is written from the caller's arguments, not read from the layout file.
    settings.writeInteger(m, kDesignWidth, designWidth);
    settings.writeInteger(m, kDesignHeight, designHeight);
    return true;
}

}  // namespace lotavo::layout
