#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lotavo {

class IniStore;

// The per-resolution layouts of the draw screen: Screen/<W>x<H>.ini files shipped with the
// program, one of which is copied into the settings file at the first start.
namespace layout {

// The smoothed labels and the plain (rolling-kind) labels of the draw screen, in the order
// the screen owns them.
const std::vector<std::string>& smoothLabels();
const std::vector<std::string>& plainLabels();

// The size of the screen a stored layout was designed for, kept beside it in frmMainLabel.
inline constexpr const char* kDesignWidth = "DesignWidth";
inline constexpr const char* kDesignHeight = "DesignHeight";

// The layouts of a Screen folder, by name ("1280x800"); none when the folder is missing.
std::vector<std::string> layoutsIn(const std::string& screenFolder);

// "1280x800" -> 1280 and 800; false for any other name.
bool sizeOfName(const std::string& name, int& width, int& height);

// Of `available` layouts, the one for a screen of that size: the nearest in the shape of the
// screen, then the nearest in size; "" when none is available.
std::string nameForScreen(int screenWidth, int screenHeight, const std::vector<std::string>& available);

// Copies the keys of a layout file into the settings file (each key missing from the layout
// is written with its default) and stores the layout's size as the design size. Returns false
// when the file does not exist (nothing copied).
bool copyLayoutFile(IniStore& settings, const std::string& layoutPath, int designWidth, int designHeight);

}  // namespace layout
}  // namespace lotavo
