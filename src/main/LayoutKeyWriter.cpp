/*
 * Groups writes to an IniStore: each write's failure text goes through keep, which holds only the
 * first, and the destructor shows that one in a single message.
 */
#include "main/LayoutKeyWriter.h"

#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/FontNames.h"
#include "present/QtText.h"
#include "present/TextEffectKeys.h"

#include <algorithm>
#include <cmath>

namespace lotavo::ui {

namespace {

const char* kLayout = "frmMainLabel";

// The layout stores points; a font chosen in pixels is converted at the screen's 96 dpi.
int pointSizeOf(const QFont& font, double stageScale)
{
    // pointSizeF is not positive for a font sized in pixels; 16 px gives 16 × 72 / 96 = 12 points.
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
    // 12 points on a stage of 1.5 is stored as 8; a scale of 0 or less counts as 1, and the result
    // is at least 1.
    return std::max(1, int(std::lround(points / (stageScale > 0 ? stageScale : 1.0))));
}

}  // namespace

LayoutKeyWriter::~LayoutKeyWriter()
{
    if (!m_error.empty())
        showErrorMessage(QStringLiteral("设置无法保存: %1").arg(fromPath(m_error)));
}

void LayoutKeyWriter::text(const char* section, const std::string& key, const std::string& value)
{
    keep(m_store.writeString(section, key, value));
}

void LayoutKeyWriter::number(const char* section, const std::string& key, int value)
{
    keep(m_store.writeInteger(section, key, value));
}

void LayoutKeyWriter::flag(const char* section, const std::string& key, bool value)
{
    keep(m_store.writeBool(section, key, value));
}

void LayoutKeyWriter::font(const std::string& label, const QFont& font, const QColor& colour, double stageScale)
{
    number(kLayout, label + "Size", pointSizeOf(font, stageScale));
    number(kLayout, label + "Color", fromQColor(colour));
    text(kLayout, label + "Name", toGbk(font.family()));
    text(kLayout, label + "FontStyle", toGbk(fontStyleText(font)));
}

void LayoutKeyWriter::effect(const std::string& section, const TextEffect& effect)
{
    // Skipped once an earlier write has failed.
    if (m_error.empty())
        writeTextEffect(m_store, section, effect);
}

void LayoutKeyWriter::keep(std::string failure)
{
    // Later failures are dropped, though their writes were still attempted.
    if (m_error.empty())
        m_error = std::move(failure);
}

}  // namespace lotavo::ui
