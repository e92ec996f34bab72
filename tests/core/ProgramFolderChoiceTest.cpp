/*
 * Checks how chooseProgramFolder picks and fills the program's working folder from a StartPlace
 * built from the executable path, the home folder and a data home. Installed lays out a system
 * installation under a temporary root, so the seeding copy has something to take. The tests call
 * the chooser again and again on the same place, changing one field between calls, so each call
 * sees what the one before left on disk.
 */
#include "TestSupport.h"

#include "draw/AtomicFile.h"
#include "draw/ProgramFolderChoice.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lotavo;
using namespace lotavo::test;

namespace {

// An installed program under `root`/usr with its data, and a user's home.
struct Installed {
    // The empty last field gives no data home, so the first choice falls back to
    // home/.local/share.
    explicit Installed(const TempFolder& root) : place {root.file("usr/bin/lotavo"), root.file("home"), ""}
    {
        // Every data folder is made, even the empty ones, so the second test can remove Sound and
        // see it reported missing.
        for (const char* folder : {"usr/bin", "usr/share/lotavo/Screen", "usr/share/lotavo/Wallpaper",
                                   "usr/share/lotavo/Template", "usr/share/lotavo/Sound", "usr/share/lotavo/Bmp", "home"})
            std::filesystem::create_directories(root.file(folder));
        writeFile(root.file("usr/bin/lotavo"), "");
        // The settings file in the shared data is what a new user folder's lotavo.bin is copied
        // from.
        writeFile(root.file("usr/share/lotavo/lotavo.bin"), "[Option]\r\n");
        writeFile(root.file("usr/share/lotavo/Text.txt"), "1001\r\n");
        writeFile(root.file("usr/share/lotavo/Screen/1920x1080.ini"), "[x]\r\n");
    }
    StartPlace place;
};

}  // namespace

TEST(ProgramFolderChoice, PortableFolderOrTheUsersSeededOnce)
{
    TempFolder root;
    Installed installed(root);
    // No lotavo.bin sits beside usr/bin/lotavo, so the user folder is chosen and, being new, is
    // seeded.
    FolderChoice choice = chooseProgramFolder(installed.place);
    EXPECT_TRUE(choice.usable);
    EXPECT_TRUE(choice.seeded);
    EXPECT_EQ(choice.message, "");
    EXPECT_EQ(choice.folder, root.file("home/.local/share/Lotavo软件/"));
    EXPECT_EQ(choice.settingsPath, choice.folder + "lotavo.bin");
    // Subfolders are copied together with their files, not only the top-level files.
    EXPECT_EQ(readFile(choice.folder + "Screen/1920x1080.ini"), "[x]\r\n");

    // The user's own changes survive the next start.
    writeFile(choice.settingsPath, "[Option]\r\nmine=1\r\n");
    // The folder now exists, so seeded stays false and nothing is copied over the edited settings.
    choice = chooseProgramFolder(installed.place);
    EXPECT_FALSE(choice.seeded);
    EXPECT_EQ(readFile(choice.settingsPath), "[Option]\r\nmine=1\r\n");

    // Once a data home is given, the folder moves beneath it instead of home/.local/share.
    installed.place.xdgDataHome = root.file("data");
    EXPECT_EQ(chooseProgramFolder(installed.place).folder, root.file("data/Lotavo软件/"));

    // A program copied into a folder with its own settings file stays there.
    std::filesystem::create_directories(root.file("portable"));
    // An empty file is enough: the file being there, not what it holds, keeps the folder beside
    // the executable.
    writeFile(root.file("portable/lotavo.bin"), "");
    installed.place.executablePath = root.file("portable/lotavo");
    choice = chooseProgramFolder(installed.place);
    // This folder ends in a slash, like the user folder, so settingsPath is the folder plus the
    // file name.
    EXPECT_EQ(choice.folder, root.file("portable/"));
    EXPECT_EQ(choice.settingsPath, root.file("portable/lotavo.bin"));
}

TEST(ProgramFolderChoice, ASeedMissingFilesStillStartsAndSaysWhat)
{
    TempFolder root;
    Installed installed(root);
    std::filesystem::remove(root.file("usr/share/lotavo/lotavo.bin"));
    std::filesystem::remove_all(root.file("usr/share/lotavo/Sound"));
    // Missing seed items still leave the folder usable; the message names them in the order
    // lotavo.bin, then Sound.
    FolderChoice choice = chooseProgramFolder(installed.place);
    EXPECT_TRUE(choice.usable);
    EXPECT_EQ(choice.message, "安装的默认数据不完整,缺少: lotavo.bin、Sound。\n程序将以默认设置运行;请重新安装Lotavo软件。");
    EXPECT_EQ(readFile(choice.folder + "Text.txt"), "1001\r\n") << "what is there is copied";

    // The program writes its settings; the installation is repaired; the next start brings
    // what was missing and keeps the user's settings.
    writeFile(choice.settingsPath, "mine");
    std::filesystem::create_directories(root.file("usr/share/lotavo/Sound"));
    writeFile(root.file("usr/share/lotavo/lotavo.bin"), "[Option]\r\n");
    // The second start copies only what the folder lacks, so Sound appears while the settings
    // written since are kept.
    choice = chooseProgramFolder(installed.place);
    EXPECT_EQ(choice.message, "");
    EXPECT_TRUE(std::filesystem::is_directory(choice.folder + "Sound"));
    EXPECT_EQ(readFile(choice.settingsPath), "mine");
}

TEST(ProgramFolderChoice, AnUnwritableUserFolderIsNamed)
{
    TempFolder root;
    Installed installed(root);
    // A file where the folder should be: no user, not even root, can make it.
    writeFile(root.file("blocked"), "");
    // The data home is a plain file, so no folder can be made beneath it.
    installed.place.xdgDataHome = root.file("blocked");
    FolderChoice choice = chooseProgramFolder(installed.place);
    EXPECT_FALSE(choice.usable);
    // rfind at position 0 checks that the message starts with the folder it could not make and ":
    // ", whatever reason the system adds after it.
    EXPECT_EQ(choice.message.rfind("无法建立程序文件夹 " + root.file("blocked/Lotavo软件/") + ": ", 0), 0u) << choice.message;
}
