// Paths stored in the settings: relative inside the folder, found again after the folder moved.
#include "draw/ProgramFolder.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lotavo;
using lotavo::test::G;

namespace {

// A program folder with a template picture, a sound and a level list, as a user prepares it.
struct Prepared {
    test::TempFolder place;
    std::string folder = place.file("Lotavo");
    Prepared()
    {
        for (const char* file : {"Template/Style3/mainback.jpg", "Sound/s.wav", "List/u2.txt", "Text.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(folder + "/" + file).parent_path());
            test::writeFile(folder + "/" + file, "x");
        }
    }
    ProgramFolder program() const { return ProgramFolder(folder); }
};

}  // namespace

TEST(ProgramFolderTest, FilesInsideAreStoredRelativeAndOthersAbsolute)
{
    Prepared p;
    ProgramFolder here = p.program();
    EXPECT_EQ(here.toStored(p.folder + "/Template/Style3/mainback.jpg"), "Template\\Style3\\mainback.jpg");
    EXPECT_EQ(here.toStored(p.folder + "/./Sound/../Sound/s.wav"), "Sound\\s.wav");
    EXPECT_EQ(here.toStored(p.place.file("elsewhere.jpg")), p.place.file("elsewhere.jpg"));
    // A folder beside it whose name starts the same is not inside it.
    EXPECT_EQ(here.toStored(p.place.file("Lotavo2/a.jpg")), p.place.file("Lotavo2/a.jpg"));
    EXPECT_EQ(here.toStored(""), "");
    // Reached through a link, the file is still inside.
    std::filesystem::create_directory_symlink(p.folder, p.place.file("link"));
    EXPECT_EQ(ProgramFolder(p.place.file("link")).toStored(p.folder + "/Text.txt"), "Text.txt");
    // Chinese names are stored as the settings file's text.
    EXPECT_EQ(here.toStored(p.folder + "/Photo/张三.jpg"), G("Photo\\张三.jpg"));
    EXPECT_EQ(here.resolve(G("Photo\\张三.jpg")), here.path() + "Photo/张三.jpg");
}

TEST(ProgramFolderTest, StoredPathsOfEveryKindResolve)
{
    Prepared p;
    ProgramFolder here = p.program();
    std::string picture = here.path() + "Template/Style3/mainback.jpg";
    EXPECT_EQ(here.resolve("Template\\Style3\\mainback.jpg"), picture);
    EXPECT_EQ(here.resolve("\\Template\\Style3\\mainback.jpg"), picture);
    EXPECT_EQ(here.resolve("Template/Style3/mainback.jpg"), picture);
    EXPECT_EQ(here.resolve(picture), picture);
    EXPECT_EQ(here.resolve(""), "");
    // Pointing nowhere: left as stored, for the reader's fallback or message.
    EXPECT_EQ(here.resolve("/nowhere/at/all.jpg"), "/nowhere/at/all.jpg");
    EXPECT_EQ(here.resolve("C:\\Pictures\\party.jpg"), "C:/Pictures/party.jpg");
    EXPECT_EQ(here.resolve("Template\\Style9\\gone.jpg"), here.path() + "Template/Style9/gone.jpg");
}

TEST(ProgramFolderTest, AMovedFolderFindsItsFilesAgain)
{
    Prepared p;
    std::string stored = p.program().toStored(p.folder + "/Template/Style3/mainback.jpg");
    std::string absolute = p.folder + "/Template/Style3/mainback.jpg";  // as earlier versions stored it
    std::string moved = p.place.file("usb/stick/Lotavo");
    std::filesystem::create_directories(p.place.file("usb/stick"));
    std::filesystem::rename(p.folder, moved);
    ProgramFolder there(moved);
    std::string picture = there.path() + "Template/Style3/mainback.jpg";
    EXPECT_EQ(there.resolve(stored), picture);
    EXPECT_EQ(there.resolve(absolute), picture);
    // Stored on another system, or with its separators.
    EXPECT_EQ(there.resolve("D:\\Party\\Lotavo\\Template\\Style3\\mainback.jpg"), picture);
    EXPECT_EQ(there.resolve("/home/op/Lotavo\\Sound\\s.wav"), there.path() + "Sound/s.wav");
    EXPECT_EQ(there.resolve(G("D:\\年会\\Lotavo\\List\\u2.txt")), there.path() + "List/u2.txt");
    // Pointing into another program folder that still exists: that folder's file is used.
    Prepared other;
    std::string elsewhere = other.folder + "/Sound/s.wav";
    EXPECT_EQ(there.resolve(elsewhere), elsewhere);
    // A file this folder does not have stays as stored.
    EXPECT_EQ(there.resolve("/old/Lotavo/Template/Style1/mainback.jpg"), "/old/Lotavo/Template/Style1/mainback.jpg");
    EXPECT_EQ(there.resolve("/old/../Lotavo/./"), "/old/../Lotavo/./");
}
