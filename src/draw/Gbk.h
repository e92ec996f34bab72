#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one codec module: entries, settings values and list files are GBK byte strings
// everywhere in the program; text is converted only where it meets the screen, the
// terminal or a UTF-8 source literal. The bytes are read and written as GB18030, which
// keeps GBK text byte for byte and adds a four-byte code for every other character, so a
// rare character in a name (王䶮) survives every file the program writes.
namespace lotavo::gbk {

// A byte that starts a double-byte character (0x81..0xFE).
constexpr bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The length of the character at `pos` of `s`: 4 for a four-byte code (lead, digit, lead,
// digit), 2 for a lead byte with a byte after it, else 1.
size_t charLength(std::string_view s, size_t pos);

// True when `pos` starts a character of `s` (scanning from the start, by charLength).
// pos == s.size() is a boundary.
bool isCharBoundary(std::string_view s, size_t pos);

// GBK bytes to UTF-8; bytes that are not valid GB18030 become U+FFFD, never an error.
std::string toUtf8(std::string_view gbkText);

// UTF-8 to GBK bytes. Every character has a code; only bytes that are not UTF-8 at all
// become '?' and are listed (as U+FFFD) in `unmappable` when given, so a caller can report
// them instead of dropping them silently.
std::string fromUtf8(std::string_view utf8Text, std::vector<std::u32string>* unmappable = nullptr);

// A UTF-8 source literal as GBK; for the program's own messages and captions.
std::string literal(std::string_view utf8Text);

// Case-ignoring comparison of entries: ASCII letters fold to lower case, but only outside
// double-byte characters, so a trail byte in 'A'..'Z' never matches its lower-case twin
// and two different Chinese names never compare equal. Order is byte order after folding.
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);

// Folds a text byte by byte the way compareNoCase does, remembering whether the next byte
// is the second byte of a double-byte character (which never folds).
struct CaseFolder {
    bool trail = false;
    unsigned char operator()(unsigned char c)
    {
        if (trail) {
            trail = false;
            return c;
        }
        if (isLeadByte(c)) {
            trail = true;
            return c;
        }
        return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    }
};

// The folded form used by compareNoCase (handy for hashing and sort keys).
std::string foldCase(std::string_view s);

}  // namespace lotavo::gbk
