#pragma once

#include <string>
#include <vector>

namespace lotavo {

// Which of the connected screens shows the draw and which one the operator's windows use.
// A screen is known by its name (the connector, "HDMI-1") and its size; what the operator
// chose is remembered the same way.
namespace screens {

struct Screen {
    std::string name;
    int width = 0;
    int height = 0;
    bool primary = false;
};

struct Stored {
    std::string name;
    int width = 0;
    int height = 0;
};

// The index of the draw's screen in `connected`, -1 when there is none. The stored screen
// when it is connected (by name; its size may have changed), else the one other screen of
// its size under another name (the projector plugged into another port);
// otherwise the first screen that is not the primary one, the laptop's own screen being the
// operator's; with one screen, that one.
int drawScreen(const std::vector<Screen>& connected, const Stored& stored);

// The index of the screen for the operator's windows: the primary one when the draw is on
// another, else the first that is not the draw's; the draw's own when there is no other.
int operatorScreen(const std::vector<Screen>& connected, int drawScreen);

}  // namespace screens
}  // namespace lotavo
