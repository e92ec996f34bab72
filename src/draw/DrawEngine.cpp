/*
 * Runs the draw's start-up, the roll and the labels and messages around it. startUp seeds the
 * generator and the draw record from the clock, writes default sounds and background into the
 * settings when the stored files are missing, warns of damaged settings and loads the options. It
 * may then turn on automatic pressing, and it ends by starting a session and restoring a crashed
 * or saved draw. Each roll tick picks a random index into the draw list, notes it in the record
 * and shows the entry in the way the mode asks. halt, resume and pauseSw switch the roll timer and
 * the sounds together, and all message text passes from UTF-8 to GBK before the host shows it.
 */
#include "draw/DrawEngine.h"

#include "draw/AtomicFile.h"
#include "draw/DisplayText.h"
#include "draw/Gbk.h"
#include "main/settings/IniStore.h"

#include <cstdio>
#include <filesystem>

namespace lotavo {

// Settings, host and clock are held by reference and must outlive the engine; the folder is kept
// by value.
DrawEngine::DrawEngine(IniStore& settings, ProgramFolder folder, DrawHost& host, Clock& clock)
    : m_settings(settings), m_folder(std::move(folder)), m_host(host), m_clock(clock)
{
}

namespace {

// A stored sound or picture path that names no file is replaced by the default in the folder.
std::string existingOrDefault(IniStore& settings, const ProgramFolder& folder, const char* key,
                              const char* defaultRelative)
{
    // When the stored path names no regular file, the default from the folder is used and written
    // back in stored form, so the next start finds it without this step.
    std::string path = folder.resolve(settings.readString("Option", key, ""));
    if (!fileExists(path)) {
        path = folder.file(defaultRelative);
        settings.writeString("Option", key, folder.toStored(path));
    }
    return path;
}

// Relative to the program folder, like the other defaults.
constexpr const char* kDefaultBackground = "Wallpaper/1024.jpg";

// A settings file damaged by a crashed editor or a bad copy still reads key by key; the keys
// on its damaged lines fall back to their defaults (one untitled level, the default screen),
// and the operator must hear that before the draw, with the place to look.
void tellDamagedSettings(const IniStore& settings, DrawHost& host)
{
    IniStore::Damage damage = settings.firstDamagedLine();
    if (damage.line == 0)
        return;
    std::string shown;
    // Up to 60 bytes of the raw line, with bytes below 0x20 shown as '?' so control bytes cannot
    // break the message; the GBK text is converted to UTF-8 to join the UTF-8 message.
    for (char c : damage.text.substr(0, 60))
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    // Only the file name is shown, not the full path.
    std::string name = std::filesystem::path(settings.path()).filename().string();
    std::string text = "设置文件 " + name + " 第" + std::to_string(damage.line) + "行无法读取:\r\n" + gbk::toUtf8(shown) +
                       "\r\n\r\n这一行及文件中其他无法读取的设置按默认值使用 (例如奖项级别)。请检查此文件, 或用设置向导重新设置。";
    host.showMessage(gbk::literal(text), gbk::literal("警告"), MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace

std::string DrawEngine::mainBackground() const
{
    // Unlike startUp, nothing is written back here, so this stays const and can run before
    // startUp.
    std::string path = m_folder.resolve(m_settings.readString("Option", "MainImgBG", ""));
    return fileExists(path) ? path : m_folder.file(kDefaultBackground);
}

void DrawEngine::startUp()
{
    // The record receives the generator's state right after seeding, so it holds the state the
    // draws start from.
    m_random.seed(m_clock.utcMillisecondsOfDay());
    m_record.seed(m_random.state());
    // The name comes from local time now; restoreState may later replace it with the saved one.
    m_state.resultsFileName = newResultsFileName();

    m_options.backSound = existingOrDefault(m_settings, m_folder, "BackSound", "Sound/s.wav");
    m_options.backSound2 = existingOrDefault(m_settings, m_folder, "BackSound2", "Sound/sha.wav");
    m_host.setBackground(existingOrDefault(m_settings, m_folder, "MainImgBG", kDefaultBackground));

    // The warning comes before the options are loaded, so the operator hears of the damage before
    // any defaulted value takes effect.
    tellDamagedSettings(m_settings, m_host);
    m_options.load(m_settings);
    m_host.setRollTimerInterval(m_options.time1Interval);
    m_state.temporaryLevel = false;
    m_state.levelDone = false;
    m_state.keysEnabled = true;
    // Keys start locked exactly when allKeyOpen is set.
    m_state.keysUnlocked = !m_options.allKeyOpen;

    // With automatic drawing on, OK posts a first start/stop press and starts the auto-press timer
    // with Time3Interval (default 3000); Cancel clears the option in the settings so the question
    // is not asked again.
    if (m_settings.readBool("Option", "AutoDown", false)) {
        auto answer = message("自动抽奖（无需人为控制,自动抽取奖项）的选项为打开状态,要启用吗?", "询问",
                              MessageButtons::OkCancel, MessageIcon::Question);
        if (answer == MessageAnswer::Ok) {
            m_settings.writeBool("Option", "AniPopDelayClose", true);
            m_host.postStartStopPress();
            m_host.setAutoPressTimer(true, m_settings.readInteger("Option", "Time3Interval", 3000));
        } else {
            m_settings.writeBool("Option", "AutoDown", false);
            m_settings.writeBool("Option", "AniPopDelayClose", false);
            m_host.setAutoPressTimer(false, 0);
        }
    }

    // The fresh session is loaded first; when offerResume returns true, the state saved at exit is
    // not restored on top of it.
    startSession();
    if (offerResume())
        return;
    // Only a draw that was really saved is restored: a first start with the option on has
    // no saved level and begins at the last level like any other.
    if (m_settings.readBool("Option", "ExitSave", false) && m_settings.hasKey("ExitSave", "Maxj") &&
        m_settings.readInteger("ExitSave", "Maxj", 1) != 0)
        restoreState();
}

std::string DrawEngine::newResultsFileName() const
{
    LocalTime now = m_clock.localNow();
    char digits[64];
    // For example day 5 at 14:07 gives "05日14时07分中奖名单.txt"; the name is stored in GBK, and
    // resultsFilePath converts it back to UTF-8.
    std::snprintf(digits, sizeof digits, "%02d日%02d时%02d分中奖名单.txt", now.day, now.hour, now.minute);
    return gbk::literal(digits);
}

std::string DrawEngine::resultsFilePath() const
{
    return m_folder.file(gbk::toUtf8(m_state.resultsFileName));
}

void DrawEngine::halt()
{
    m_state.rollTimerOn = false;
    m_host.setRollTimerEnabled(false);
    m_host.stopSounds();
}

void DrawEngine::resume()
{
    // The pause label and the stopped flag both outrank a resume, which then halts; the roll
    // restarts only on a real level (0 means the draw is over) with entries to show.
    if (m_state.pauseShown || m_state.stopped) {
        halt();
        return;
    }
    if (m_state.currentLevel != 0 && !m_state.drawList.empty())
        startRollDirectly();
}

void DrawEngine::startRollDirectly()
{
    m_state.rollTimerOn = true;
    m_host.setRollTimerEnabled(true);
    m_host.playSound(m_options.backSound, true);
}

void DrawEngine::pauseSw(bool haltRoll)
{
    if (haltRoll)
        halt();
    else
        resume();
}

void DrawEngine::togglePause()
{
    // The flag is flipped first, so showing the label halts the roll and hiding it resumes it,
    // unless the draw is stopped.
    m_state.pauseShown = !m_state.pauseShown;
    m_host.setLabelVisible(Label::Pause, m_state.pauseShown);
    pauseSw(m_state.pauseShown);
}

void DrawEngine::rollTick()
{
    DrawList& list = m_state.drawList;
    if (list.empty())
        return;
    // The picture roll draws its indexes ahead, for the decoders.
    if (m_options.mode == 4) {
        rollPicture();
        return;
    }
    // The list was checked non-empty, so below gets at least 1 and the index is in range; the
    // record notes it with the generator's position.
    m_state.currentIndex = m_random.below(static_cast<uint32_t>(list.size()));
    m_record.indexDrawn(m_random.position(), m_state.currentIndex, list.size());
    // In mode 2 every visible rolling label gets its own pick through showRandomEntry, and those
    // picks are not noted in the record.
    if (m_options.mode == 2) {
        for (int i = 0; i < kRollingLabels; ++i)
            if (m_host.isLabelVisible(rollingLabel(i)))
                showRandomEntry(rollingLabel(i));
        return;
    }
    m_host.setLabelText(Label::GdArea1, display::rollingText(list.at(m_state.currentIndex), m_options.display));
}

void DrawEngine::showRandomEntry(Label label)
{
    const DrawList& list = m_state.drawList;
    if (list.empty())
        return;
    std::string_view entry = list.at(m_random.below(static_cast<uint32_t>(list.size())));
    m_host.setLabelText(label, display::rollingText(entry, m_options.display));
}

void DrawEngine::showRollingLabels(int32_t count)
{
    // Counts outside 1 to 10000 leave visibility as it is; otherwise, for example, a count of 3
    // shows the first three labels and hides the rest, and any count above kRollingLabels shows
    // all of them.
    if (count >= 1 && count <= 10000) {
        int visible = count > kRollingLabels ? kRollingLabels : count;
        for (int i = 0; i < kRollingLabels; ++i)
            m_host.setLabelVisible(rollingLabel(i), i < visible);
    }
    for (int i = 0; i < kRollingLabels; ++i)
        if (m_host.isLabelVisible(rollingLabel(i)))
            showRandomEntry(rollingLabel(i));
}

void DrawEngine::setStatLine()
{
    // Mode 3 uses fixed prize wording; other modes use the configured prefix and unit, for example
    // total 10 and drawn 3 give prefix, "10", unit, ",已抽3", unit, ",还剩7", unit.
    if (m_options.mode == 3) {
        m_host.setLabelText(Label::Stat, gbk::literal("当前奖品共") + std::to_string(m_state.levelTotal) +
                                             gbk::literal("个,已抽") + std::to_string(m_state.levelDrawn) +
                                             gbk::literal("个,还剩") + std::to_string(m_state.levelRemaining) +
                                             gbk::literal("个 "));
        return;
    }
    const std::string& unit = m_options.lblStarTwo;
    std::string line = m_options.lblStarFirst + std::to_string(m_state.levelTotal) + unit + gbk::literal(",已抽") +
                       std::to_string(m_state.levelDrawn) + unit + gbk::literal(",还剩") +
                       std::to_string(m_state.levelRemaining) + unit;
    m_host.setLabelText(Label::Stat, line);
}

void DrawEngine::statisticsWordsChanged()
{
    // Once the draw is over, the Stat line holds the record's check code from endDraw and is left
    // alone.
    if (!m_state.drawOver)
        setStatLine();
}

void DrawEngine::setLevelTexts(std::string level, std::string award)
{
    // The captions are kept in the state because saveStateAtExit saves them and the popup caption
    // reuses them.
    m_state.levelCaption = std::move(level);
    m_state.awardCaption = std::move(award);
    m_host.setLabelText(Label::Level, m_state.levelCaption);
    m_host.setLabelText(Label::Award, m_state.awardCaption);
}

MessageAnswer DrawEngine::message(std::string_view utf8Text, std::string_view utf8Caption, MessageButtons buttons,
                                  MessageIcon icon, int defaultButton)
{
    // The host takes GBK text, so both strings are converted here, and callers pass UTF-8 source
    // text.
    return m_host.showMessage(gbk::literal(utf8Text), gbk::literal(utf8Caption), buttons, icon, defaultButton);
}

void DrawEngine::reportError(const std::string& utf8Reason)
{
    message(utf8Reason, "错误", MessageButtons::Ok, MessageIcon::Error);
}

}  // namespace lotavo
