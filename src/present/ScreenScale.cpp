/*
 * Decides, before Qt reads the display, whether to set QT_SCREEN_SCALE_FACTORS itself. The
 * constructor checks the environment with scaleAlreadyChosen, then opens an XCB connection with a
 * few retries and finds the default screen. If the root window's resources carry Xft.dpi it does
 * nothing more. Otherwise it lists the RandR monitors and turns their sizes into one variable
 * through scaleForScreenSize and screenScaleFactors. Once connected, the connection stays in
 * m_connection on every return until release() or the destructor closes it.
 */
#include "present/ScreenScale.h"

#include <QByteArray>
#include <QStringList>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace lotavo::ui {

namespace {

bool scaleAlreadyChosen()
{
    // Any one of Qt's own scaling variables counts as a choice already made, and nothing is
    // overridden.
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                 "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"})
        if (qEnvironmentVariableIsSet(variable))
            return true;
    // Other window systems scale on their own; a Wayland desktop tells its X programs its scale.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // With no platform forced, the code does nothing when WAYLAND_DISPLAY is set or DISPLAY is
    // empty, since there is no X server to ask.
    if (platform.isEmpty())
        return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY");
    // A forced platform other than xcb, or xcb without a DISPLAY, also leaves scaling alone.
    return !platform.startsWith("xcb") || qEnvironmentVariableIsEmpty("DISPLAY");
}

// XCB replies are malloc'd and belong to the caller; tying each one to std::free releases it on
// every return path.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Xft.dpi in the root window's resources: the desktop's own scale, which Qt follows.
bool desktopSetsDpi(xcb_connection_t* connection, xcb_window_t root)
{
    // The length argument counts 32-bit units, so up to 256 KiB of the RESOURCE_MANAGER string is
    // read.
    xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 64 * 1024);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // A failed request counts as no Xft.dpi, so the monitor sizes decide; a missing property gives
    // an empty value and the same result.
    if (!reply)
        return false;
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    // Each line is trimmed first, so an indented "Xft.dpi:" still counts; the value after the
    // colon is never looked at.
    for (const QByteArray& line : resources.split('\n'))
        if (line.trimmed().startsWith("Xft.dpi:"))
            return true;
    return false;
}

// Gives an empty name when the lookup fails, so the monitor is still listed.
QString atomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
    if (!reply)
        return {};
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// The 1 asks RandR for active monitors only, kept in the server's order; each name costs one more
// round trip.
std::vector<MonitorSize> monitors(xcb_connection_t* connection, const xcb_screen_t& screen)
{
    std::vector<MonitorSize> found;
    Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, screen.root, 1), nullptr),
        &std::free);
    if (reply) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it))
            found.push_back({atomName(connection, it.data->name), it.data->width, it.data->height});
    }
    // Without RandR monitors, the whole root screen stands as one unnamed monitor, and
    // screenScaleFactors writes a lone factor without a name.
    if (found.empty())
        found.push_back({QString(), screen.width_in_pixels, screen.height_in_pixels});
    return found;
}

}  // namespace

// The smaller ratio against 1920×1080 is rounded to quarters and never goes below 1. For example,
// 3840×2160 gives 2; 2560×1440 gives 1.333, and round(5.33)/4 = 1.25; 1280×1024 gives 0.667, so 1;
// portrait 1080×1920 gives 1.
double scaleForScreenSize(int width, int height)
{
    const double ratio = std::min(double(std::max(width, height)) / 1920, double(std::min(width, height)) / 1080);
    return std::max(1.0, std::round(ratio * 4) / 4);
}

// With several monitors each one adds "name=factor", joined by ';'. For example, a 3840×2160
// monitor "HDMI-1" beside a 1920×1080 "eDP-1" gives "HDMI-1=2;eDP-1=1".
QString screenScaleFactors(const std::vector<MonitorSize>& monitors)
{
    QStringList factors;
    bool scaled = false;
    for (const MonitorSize& monitor : monitors) {
        const double factor = scaleForScreenSize(monitor.width, monitor.height);
        // One scaled monitor is enough for the whole list to be written, including the monitors at
        // 1.
        scaled = scaled || factor != 1;
        const QString value = QString::number(factor);
        // A single screen needs no name (and may have none).
        factors << (monitors.size() == 1 ? value : monitor.name + u'=' + value);
    }
    return scaled ? factors.join(u';') : QString();
}

ScreenScale::ScreenScale()
{
    if (scaleAlreadyChosen())
        return;
    int screenNumber = 0;
    // xcb_connect fills screenNumber with the default screen named by DISPLAY.
    m_connection = xcb_connect(nullptr, &screenNumber);
    // A virtual display refuses connections for a moment while it resets after its last client.
    for (int attempt = 0; attempt < 3 && xcb_connection_has_error(m_connection); ++attempt) {
        // xcb_connect returns an object in an error state rather than null, and that object must
        // be disconnected before the next try.
        xcb_disconnect(m_connection);
        // At most three retries, 50 ms apart, so roughly 150 ms of waiting before giving up.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_connection = xcb_connect(nullptr, &screenNumber);
    }
    if (xcb_connection_has_error(m_connection)) {
        // Closes the failed connection and nulls the pointer, so the destructor has nothing left
        // to do.
        release();
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Steps the roots iterator to the default screen; if there are fewer roots than that number,
    // rem ends at zero and the next check returns.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    // Both early returns leave the connection open until release().
    if (!screens.rem || desktopSetsDpi(m_connection, screens.data->root))
        return;
    const QString factors = screenScaleFactors(monitors(m_connection, *screens.data));
    // The variable is set only when some monitor scales, so Qt's own default stays otherwise.
    if (!factors.isEmpty())
        qputenv("QT_SCREEN_SCALE_FACTORS", factors.toLatin1());
}

ScreenScale::~ScreenScale()
{
    release();
}

// A second call finds m_connection null and does nothing.
void ScreenScale::release()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

}  // namespace lotavo::ui
