#pragma once

#include <QString>

#include <vector>

struct xcb_connection_t;

namespace lotavo::ui {

// Scales the operator's windows with the screen: made before the application connects to the
// display, released once it has. A scale the desktop sets (Xft.dpi, Qt's own variables) holds;
// otherwise each screen gets the factor of its size, so that menus and dialogs look at
// 3840×2160 as at 1920×1080. The display connection it reads the screens on stays open until
// the release: a virtual display without other clients would reset when it closes, and keep
// the application waiting.
class ScreenScale {
public:
    ScreenScale();
    ~ScreenScale();
    ScreenScale(const ScreenScale&) = delete;
    ScreenScale& operator=(const ScreenScale&) = delete;
    void release();

private:
    xcb_connection_t* m_connection = nullptr;
};

// 1 up to 1920×1080 (either way round), then in steps of a quarter with the smaller ratio.
double scaleForScreenSize(int width, int height);

struct MonitorSize {
    QString name;
    int width = 0;
    int height = 0;
};
// The value of QT_SCREEN_SCALE_FACTORS for these screens; empty when all of them stay at 1.
QString screenScaleFactors(const std::vector<MonitorSize>& monitors);

}  // namespace lotavo::ui
