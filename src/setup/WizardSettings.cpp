/*
 * Routes every wizard write through the settings store and acts on the store's reply, an error
 * string that is empty on success. A success clears the shared failure flag and tells the draw
 * screen which section and key changed. A failure raises one error dialog and sets the flag, so
 * later failures stay silent until a write succeeds again. Reads go straight to the store with the
 * caller's default.
 */
#include "setup/WizardSettings.h"

#include "present/QtText.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "setup/DrawScreenLink.h"

namespace lotavo::ui {

WizardSettings::WizardSettings(IniStore& settings, DrawScreenLink& screen) : m_settings(settings), m_screen(screen)
{
}

void WizardSettings::writeText(std::string_view section, std::string_view key, const QString& text)
{
    writeString(section, key, toGbk(text));
}

void WizardSettings::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Every write funnels into after(), so the screen only hears of keys the store reported as
    // written.
    after(section, key, m_settings.writeString(section, key, value));
}

void WizardSettings::writeInteger(std::string_view section, std::string_view key, int32_t value)
{
    after(section, key, m_settings.writeInteger(section, key, value));
}

void WizardSettings::writeBool(std::string_view section, std::string_view key, bool value)
{
    after(section, key, m_settings.writeBool(section, key, value));
}

std::string WizardSettings::readString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    return m_settings.readString(section, key, defaultValue);
}

int32_t WizardSettings::readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    return m_settings.readInteger(section, key, defaultValue);
}

bool WizardSettings::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return m_settings.readBool(section, key, defaultValue);
}

void WizardSettings::after(std::string_view section, std::string_view key, const std::string& error)
{
    if (!error.empty()) {
        // Typing into a field of a read-only settings file fails on every key press: tell the
        // operator once, not once per character.
        if (!m_failing)
            showErrorMessage(QStringLiteral("设置无法保存:\r\r") + QString::fromUtf8(error.data(), qsizetype(error.size())));
        m_failing = true;
        return;
    }
    // A success re-arms the dialog, so the next failure is shown again.
    m_failing = false;
    m_screen.settingChanged(std::string(section), std::string(key));
}

}  // namespace lotavo::ui
