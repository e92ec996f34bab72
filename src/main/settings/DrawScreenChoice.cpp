/*
 * Picks which connected screen shows the draw and which one holds the operator's windows, by index
 * into the `connected` list. `drawScreen` tries three things in order: the stored screen by name,
 * then the only non-primary screen that has the stored size, then the first non-primary screen.
 * `operatorScreen` takes the draw index that `drawScreen` returns, so it must be called after it.
 * It returns the primary screen, or else any other screen, so the two windows share a screen only
 * when just one is connected.
 */
#include "main/settings/DrawScreenChoice.h"

#include <algorithm>

namespace lotavo::screens {

namespace {

// With no screen marked primary, index 0 stands in for the primary one.
int primaryOf(const std::vector<Screen>& connected)
{
    auto primary = std::find_if(connected.begin(), connected.end(), [](const Screen& s) { return s.primary; });
    return primary == connected.end() ? 0 : int(primary - connected.begin());
}

}  // namespace

int drawScreen(const std::vector<Screen>& connected, const Stored& stored)
{
    if (connected.empty())
        return -1;
    int count = int(connected.size());
    if (!stored.name.empty()) {
        for (int i = 0; i < count; ++i)
            if (connected[size_t(i)].name == stored.name)
                return i;
        // A width of 0 means no size was stored, so the size match below is skipped.
        int sameSize = -1;
        int sameSizeCount = 0;
        for (int i = 0; i < count; ++i) {
            const Screen& s = connected[size_t(i)];
            if (!s.primary && stored.width > 0 && s.width == stored.width && s.height == stored.height) {
                sameSize = i;
                ++sameSizeCount;
            }
        }
        // The size only counts when exactly one screen matches; two non-primary screens of the
        // stored size leave the choice to the primary rule below.
        if (sameSizeCount == 1)
            return sameSize;
    }
    int primary = primaryOf(connected);
    // Example: primary at index 0 and two screens connected gives index 1; a single screen falls
    // through to `return primary`.
    for (int i = 0; i < count; ++i)
        if (i != primary)
            return i;
    return primary;
}

int operatorScreen(const std::vector<Screen>& connected, int drawScreen)
{
    if (connected.empty())
        return -1;
    int primary = primaryOf(connected);
    if (primary != drawScreen)
        return primary;
    for (int i = 0; i < int(connected.size()); ++i)
        if (i != drawScreen)
            return i;
    return drawScreen;
}

}  // namespace lotavo::screens
