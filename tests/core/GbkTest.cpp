#include "draw/Gbk.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace lotavo;
using lotavo::test::G;

TEST(Gbk, ConvertsBothWaysAndNeverFailsOnBadInput)
{
    EXPECT_EQ(G("王五"), "\xCD\xF5\xCE\xE5");
    EXPECT_EQ(gbk::toUtf8(G("张三 Li 市场部")), "张三 Li 市场部");
    EXPECT_EQ(gbk::literal("é"), gbk::fromUtf8("é"));

    // Bytes that are not GBK become U+FFFD one byte at a time; what follows still converts.
    EXPECT_EQ(gbk::toUtf8("a\xFF" "b"), "a\uFFFD" "b");
    EXPECT_EQ(gbk::toUtf8("\x81\x30"), "\uFFFD" "0");
    EXPECT_EQ(gbk::toUtf8(G("王") + "\x81"), "王\uFFFD");

    // Every character has a code, rare ones four bytes long; only bytes that are not UTF-8
    // become '?' and are reported.
    std::vector<std::u32string> lost;
    std::string kept = gbk::fromUtf8("a王䶮😀한\xC3(", &lost);
    EXPECT_EQ(kept.substr(0, 3), "a" + G("王"));
    EXPECT_EQ(kept.substr(3, 2), "\xFE\x9F") << "U+4DAE has a two-byte code";
    EXPECT_EQ(kept.substr(5, 4), "\x94\x39\xFC\x36") << "U+1F600, four bytes";
    EXPECT_EQ(gbk::toUtf8(kept), "a王䶮😀한?(");
    EXPECT_EQ(lost, std::vector<std::u32string> {U"\uFFFD"});
    EXPECT_EQ(gbk::fromUtf8("欧阳喆"), G("欧阳喆")) << "GBK text stays byte for byte";
}

TEST(Gbk, FoldsOnlyStandAloneAsciiLetters)
{
    EXPECT_TRUE(gbk::equalNoCase("Zhang", "zHANG"));
    EXPECT_FALSE(gbk::equalNoCase("Zhang", "Zhang "));
    EXPECT_TRUE(gbk::equalNoCase(G("王") + "A", G("王") + "a"));

    // 0x81 0x41 and 0x81 0x61 are two different characters whose trail bytes are 'A' and 'a'.
    std::string upperTrail = "\x81\x41", lowerTrail = "\x81\x61";
    ASSERT_EQ(gbk::toUtf8(upperTrail).find("\uFFFD"), std::string::npos);
    ASSERT_EQ(gbk::toUtf8(lowerTrail).find("\uFFFD"), std::string::npos);
    EXPECT_FALSE(gbk::equalNoCase(upperTrail, lowerTrail));
    EXPECT_LT(gbk::compareNoCase(upperTrail, lowerTrail), 0);
    EXPECT_EQ(gbk::foldCase("AB" + upperTrail + "C"), "ab" + upperTrail + "c");

    // Order is unsigned byte order of the folded text.
    EXPECT_LT(gbk::compareNoCase("_", "Z"), 0);  // '_' < 'z' although 'Z' < '_'
    EXPECT_LT(gbk::compareNoCase("ab", "ABC"), 0);
    EXPECT_GT(gbk::compareNoCase(G("王"), "zzz"), 0);
    EXPECT_GT(gbk::compareNoCase("b", std::string("a\0", 2)), 0);
}

TEST(Gbk, CharacterBoundariesFollowLeadBytes)
{
    std::string s = "a" + G("王") + "b";
    EXPECT_TRUE(gbk::isCharBoundary(s, 0));
    EXPECT_TRUE(gbk::isCharBoundary(s, 1));
    EXPECT_FALSE(gbk::isCharBoundary(s, 2));
    EXPECT_TRUE(gbk::isCharBoundary(s, 3));
    EXPECT_TRUE(gbk::isCharBoundary(s, 4));
    EXPECT_FALSE(gbk::isCharBoundary(s, 5));

    // A trail byte in the lead range does not start a character.
    EXPECT_FALSE(gbk::isCharBoundary("\xB0\xB0\xB0\xB0", 1));
    EXPECT_TRUE(gbk::isCharBoundary("\xB0\xB0\xB0\xB0", 2));
    EXPECT_TRUE(gbk::isCharBoundary("a\x81", 2));  // a cut-off lead byte stands alone

    // A four-byte character is one, and folding leaves its bytes alone.
    std::string rare = "A" + gbk::fromUtf8("𠀋") + "B";
    EXPECT_EQ(gbk::charLength(rare, 1), 4u);
    EXPECT_FALSE(gbk::isCharBoundary(rare, 3));
    EXPECT_TRUE(gbk::isCharBoundary(rare, 5));
    EXPECT_EQ(gbk::foldCase(rare), "a" + gbk::fromUtf8("𠀋") + "b");
}
