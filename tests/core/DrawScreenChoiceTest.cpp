// The draw's screen and the operator's among the screens connected now.
#include "main/settings/DrawScreenChoice.h"

#include <gtest/gtest.h>

using namespace lotavo::screens;

namespace {

const Screen laptop {"eDP-1", 1920, 1080, true};
const Screen projector {"HDMI-1", 1366, 768, false};
const Screen tv {"DP-2", 3840, 2160, false};

}  // namespace

TEST(DrawScreenChoiceTest, TheScreenBesideThePrimaryByDefault)
{
    EXPECT_EQ(drawScreen({}, {}), -1);
    EXPECT_EQ(operatorScreen({}, -1), -1);
    EXPECT_EQ(drawScreen({laptop}, {}), 0);
    EXPECT_EQ(operatorScreen({laptop}, 0), 0);
    EXPECT_EQ(drawScreen({laptop, projector}, {}), 1);
    EXPECT_EQ(operatorScreen({laptop, projector}, 1), 0);
    // The primary need not come first.
    EXPECT_EQ(drawScreen({projector, laptop}, {}), 0);
    EXPECT_EQ(operatorScreen({projector, laptop}, 0), 1);
    // No screen called primary: the first one is.
    Screen left {"A", 800, 600, false}, right {"B", 800, 600, false};
    EXPECT_EQ(drawScreen({left, right}, {}), 1);
    EXPECT_EQ(operatorScreen({left, right}, 1), 0);
}

TEST(DrawScreenChoiceTest, TheStoredScreenWhileItIsThere)
{
    EXPECT_EQ(drawScreen({laptop, projector, tv}, {"DP-2", 3840, 2160}), 2);
    EXPECT_EQ(operatorScreen({laptop, projector, tv}, 2), 0);
    // The operator chose the laptop itself: the other screen is left for the operator.
    EXPECT_EQ(drawScreen({laptop, projector}, {"eDP-1", 1920, 1080}), 0);
    EXPECT_EQ(operatorScreen({laptop, projector}, 0), 1);
    // Found by name at another resolution.
    EXPECT_EQ(drawScreen({laptop, {"HDMI-1", 1024, 768, false}}, {"HDMI-1", 1366, 768}), 1);
}

TEST(DrawScreenChoiceTest, AStoredScreenThatIsGone)
{
    // The same projector in another port.
    EXPECT_EQ(drawScreen({laptop, tv, {"HDMI-2", 1366, 768, false}}, {"HDMI-1", 1366, 768}), 2);
    // Two of its size, or only the primary of its size: the default.
    EXPECT_EQ(drawScreen({laptop, tv, tv}, {"HDMI-1", 3840, 2160}), 1);
    EXPECT_EQ(drawScreen({laptop, projector}, {"DP-9", 1920, 1080}), 1);
    // Unplugged: what is left.
    EXPECT_EQ(drawScreen({laptop}, {"HDMI-1", 1366, 768}), 0);
    EXPECT_EQ(drawScreen({projector}, {"eDP-1", 1920, 1080}), 0);
    // Whatever the file held.
    EXPECT_EQ(drawScreen({laptop, projector}, {"", -5, 100000}), 1);
    EXPECT_EQ(drawScreen({laptop, projector}, {"\xff\xfe", 0, 0}), 1);
}

TEST(DrawScreenChoiceTest, ScreensComingAndGoingDuringTheDraw)
{
    Stored chosen {"HDMI-1", 1366, 768};
    std::vector<std::vector<Screen>> steps {{laptop, projector}, {laptop}, {laptop, tv}, {laptop, tv, projector},
                                           {projector}, {}};
    std::vector<int> expected {1, 0, 1, 2, 0, -1};
    for (size_t i = 0; i < steps.size(); ++i) {
        int draw = drawScreen(steps[i], chosen);
        EXPECT_EQ(draw, expected[i]) << "step " << i;
        int op = operatorScreen(steps[i], draw);
        if (steps[i].size() > 1) {
            EXPECT_NE(op, draw) << "step " << i;
        }
    }
}
