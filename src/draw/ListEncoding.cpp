#include "draw/ListEncoding.h"

#include "draw/AtomicFile.h"
#include "draw/Gbk.h"

#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <type_traits>
#include <vector>

namespace lotavo {

namespace {

// Four-byte codes counted from 0x81308130; the BMP ones come first, those of the
// supplementary planes start at 0x90308130.
constexpr size_t kBmpFourByteCodes = 39420;
constexpr size_t kSupplementaryStart = 189000;
constexpr size_t kFourByteCodes = kSupplementaryStart + 0x100000;

constexpr size_t fourByteIndex(uint32_t code)
{
    size_t b1 = code >> 24, b2 = (code >> 16) & 0xFF, b3 = (code >> 8) & 0xFF, b4 = code & 0xFF;
    return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
}

constexpr uint32_t fourByteCode(size_t index)
{
    uint32_t b4 = index % 10 + 0x30;
    index /= 10;
    uint32_t b3 = index % 126 + 0x81;
    index /= 126;
    uint32_t b2 = index % 10 + 0x30;
    uint32_t b1 = static_cast<uint32_t>(index / 10) + 0x81;
    return (b1 << 24) | (b2 << 16) | (b3 << 8) | b4;
}

// Both directions of the GB18030 code page as tables, built once from iconv: a list of a
// million lines converts in a tight loop instead of a library call per character. Code points
// outside the BMP need no table: their four-byte codes follow the code points in order.
struct GbkTables {
    // BMP code point -> its code: a double-byte code (< 0x10000) or four bytes, 0 for none.
    std::vector<uint32_t> fromUnicode;
    // Double-byte code -> BMP code point, 0 for none.
    std::vector<char16_t> toUnicode;
    // Four-byte code (as fourByteIndex) -> BMP code point, 0 for none.
    std::vector<char16_t> fourToUnicode;

    GbkTables() : fromUnicode(0x10000, 0), toUnicode(0x10000, 0), fourToUnicode(kBmpFourByteCodes, 0)
    {
        iconv_t cd = ::iconv_open("GB18030", "UTF-16LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        // Every BMP code point but the surrogates in one run; the output tells by its own
        // bytes where each code ends.
        std::vector<char> in;
        std::vector<char16_t> points;
        for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            points.push_back(static_cast<char16_t>(cp));
            in.push_back(static_cast<char>(cp & 0xFF));
            in.push_back(static_cast<char>(cp >> 8));
        }
        std::vector<char> out(points.size() * 4);
        char* src = in.data();
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        size_t next = 0;  // the code point the next output bytes belong to
        auto take = [&] {
            auto p = reinterpret_cast<const unsigned char*>(out.data());
            size_t end = static_cast<size_t>(dst - out.data());
            size_t at = 0;
            while (at < end) {
                uint32_t code;
                if (p[at] < 0x80) {
                    code = 0;
                    at += 1;
                } else if (at + 3 < end && p[at + 1] >= 0x30 && p[at + 1] <= 0x39) {
                    code = (uint32_t(p[at]) << 24) | (uint32_t(p[at + 1]) << 16) | (uint32_t(p[at + 2]) << 8) | p[at + 3];
                    at += 4;
                } else {
                    code = (uint32_t(p[at]) << 8) | p[at + 1];
                    at += 2;
                }
                note(points[next++], code);
            }
            dst = out.data();
            dstLeft = out.size();
        };
        while (srcLeft > 0) {
            size_t rc = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            take();
            if (rc == static_cast<size_t>(-1) && srcLeft > 0) {
                // A code point the converter refuses: it has no code, go on after it.
                src += 2;
                srcLeft -= 2;
                ++next;
            }
        }
        ::iconv_close(cd);
    }

    void note(char16_t cp, uint32_t code)
    {
        if (code == 0)
            return;
        fromUnicode[cp] = code;
        if (code <= 0xFFFF) {
            if (toUnicode[code] == 0)
                toUnicode[code] = cp;
        } else if (size_t index = fourByteIndex(code); index < kBmpFourByteCodes) {
            fourToUnicode[index] = cp;
        }
    }
};

const GbkTables& tables()
{
    static const GbkTables t;
    return t;
}

void noteLost(std::u32string* unmappable, char32_t cp)
{
    if (unmappable && unmappable->find(cp) == std::u32string::npos)
        unmappable->push_back(cp);
}

// The code of `cp` (1, 2 or 4 bytes) into `bytes`; returns how many.
size_t gbCode(char32_t cp, const GbkTables& t, char* bytes)
{
    if (cp < 0x80) {
        bytes[0] = static_cast<char>(cp);
        return 1;
    }
    uint32_t code = cp <= 0xFFFF ? t.fromUnicode[cp] : fourByteCode(kSupplementaryStart + (cp - 0x10000));
    if (code == 0) {
        bytes[0] = '?';
        return 1;
    }
    if (code <= 0xFFFF) {
        bytes[0] = static_cast<char>(code >> 8);
        bytes[1] = static_cast<char>(code & 0xFF);
        return 2;
    }
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(code >> (24 - 8 * i));
    return 4;
}

// Puts the code of `cp`, read from input that ends (for this character) at `readEnd`.
template <class Out>
void putGbk(Out& out, char32_t cp, const GbkTables& t, const char* readEnd)
{
    char bytes[4];
    size_t n = gbCode(cp, t, bytes);
    out.append(bytes, n, readEnd);
}

// The well-formed UTF-8 sequence at p (at most `left` bytes): its length, 0 when malformed.
size_t utf8Sequence(const unsigned char* p, size_t left, char32_t& cp)
{
    unsigned char c = p[0];
    size_t len;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2, cp = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4, cp = c & 0x07, min = 0x10000;
    else
        return 0;
    if (left < len)
        return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// An output that keeps nothing: checking whether a text is UTF-8 costs no memory.
struct Discard {
    void append(const char*, size_t, const char*) {}
};

// An output written over its own input: a code is rarely longer than the UTF-8 or UTF-16 it
// comes from, so the writer seldom catches up with the reader and no second buffer is
// needed. When a code would overwrite bytes not yet read (a four-byte code after little
// ASCII), the rest goes to `spill` instead and the input stays intact from there on.
struct InPlace {
    explicit InPlace(char* start) : at(start) {}

    char* at;
    std::string spill;
    bool spilling = false;

    void append(const char* from, size_t n, const char* readEnd)
    {
        if (!spilling && at + n > readEnd)
            spilling = true;
        if (spilling) {
            spill.append(from, n);
            return;
        }
        std::memmove(at, from, n);
        at += n;
    }

    // Cuts `buffer` (the one written over) to the converted text, the spill appended.
    template <class Buffer>
    void finish(Buffer& buffer)
    {
        size_t kept = static_cast<size_t>(at - buffer.data());
        buffer.resize(kept + spill.size());
        if (!spill.empty())
            std::memcpy(buffer.data() + kept, spill.data(), spill.size());
    }
};

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// UTF-8 to GB18030. Strict: false at the first malformed sequence (the text is not UTF-8);
// otherwise a malformed byte becomes '?'. `multiByte` tells whether anything was not ASCII.
template <class Out>
bool utf8ToGbk(std::string_view in, Out& out, bool strict, bool& multiByte, std::u32string* unmappable)
{
    // Telling UTF-8 from GBK needs no table, and the program's first list would otherwise
    // wait milliseconds for it to be built.
    const GbkTables* t = nullptr;
    auto p = reinterpret_cast<const unsigned char*>(in.data());
    const char* base = in.data();
    size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        // Names and numbers are mostly ASCII: eight bytes at a time while no high bit shows.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & kHighBits)
                break;
            out.append(base + i, 8, base + i + 8);
            i += 8;
        }
        if (i >= n)
            break;
        if (p[i] < 0x80) {
            out.append(base + i, 1, base + i + 1);
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t len = utf8Sequence(p + i, n - i, cp);
        if (len == 0) {
            if (strict)
                return false;
            out.append("?", 1, base + i + 1);
            noteLost(unmappable, 0xFFFD);
            ++i;
            continue;
        }
        multiByte = true;
        if constexpr (!std::is_same_v<Out, Discard>) {
            if (!t)
                t = &tables();
            putGbk(out, cp, *t, base + i + len);
        }
        i += len;
    }
    return true;
}

template <class Out>
void utf16ToGbk(std::string_view in, bool bigEndian, Out& out, std::u32string* unmappable)
{
    const GbkTables& t = tables();
    auto p = reinterpret_cast<const unsigned char*>(in.data());
    const char* base = in.data();
    size_t units = in.size() / 2;
    auto unit = [&](size_t k) -> char32_t {
        return bigEndian ? (p[2 * k] << 8) | p[2 * k + 1] : p[2 * k] | (p[2 * k + 1] << 8);
    };
    for (size_t k = 0; k < units; ++k) {
        char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            putGbk(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00), t, base + 2 * k + 4);
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.append("?", 1, base + 2 * k + 2);
            noteLost(unmappable, 0xFFFD);
        } else {
            putGbk(out, u, t, base + 2 * k + 2);
        }
    }
    if (in.size() % 2 != 0) {
        // Half a character at the end: the file was cut, the operator should hear of it.
        out.append("?", 1, base + in.size());
        noteLost(unmappable, 0xFFFD);
    }
}

bool startsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

const std::string_view kUtf8Mark = "\xEF\xBB\xBF";
const std::string_view kUtf16LeMark = "\xFF\xFE";
const std::string_view kUtf16BeMark = "\xFE\xFF";

void putUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void putUtf16(std::string& out, char32_t cp, bool big)
{
    auto unit = [&](char16_t u) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out.push_back(big ? hi : lo);
        out.push_back(big ? lo : hi);
    };
    if (cp < 0x10000) {
        unit(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
    unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// The code point of the GB18030 character at p[i] (advancing i), U+FFFD for bytes that
// are no character.
char32_t nextCodePoint(const unsigned char* p, size_t size, size_t& i, const GbkTables& t)
{
    unsigned char c = p[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    auto digit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
    if (i + 3 < size && gbk::isLeadByte(c) && digit(p[i + 1]) && gbk::isLeadByte(p[i + 2]) && digit(p[i + 3])) {
        size_t index = fourByteIndex((uint32_t(c) << 24) | (uint32_t(p[i + 1]) << 16) | (uint32_t(p[i + 2]) << 8) | p[i + 3]);
        char32_t cp = 0;
        if (index < kBmpFourByteCodes)
            cp = t.fourToUnicode[index];
        else if (index >= kSupplementaryStart && index < kFourByteCodes)
            cp = static_cast<char32_t>(0x10000 + (index - kSupplementaryStart));
        if (cp != 0) {
            i += 4;
            return cp;
        }
    }
    if (i + 1 < size) {
        if (char16_t cp = t.toUnicode[(c << 8) | p[i + 1]]; cp != 0) {
            i += 2;
            return cp;
        }
    }
    ++i;
    return 0xFFFD;
}

}  // namespace

TextEncoding detectEncoding(std::string_view bytes)
{
    if (startsWith(bytes, kUtf8Mark))
        return TextEncoding::Utf8Bom;
    if (startsWith(bytes, kUtf16LeMark))
        return TextEncoding::Utf16Le;
    if (startsWith(bytes, kUtf16BeMark))
        return TextEncoding::Utf16Be;
    Discard discard;
    bool multiByte = false;
    bool valid = utf8ToGbk(bytes, discard, true, multiByte, nullptr);
    return valid && multiByte ? TextEncoding::Utf8 : TextEncoding::Gbk;
}

TextEncoding decodeToGbk(ByteBuffer& bytes, std::u32string* unmappable)
{
    std::string_view in(bytes.data(), bytes.size());
    TextEncoding encoding = detectEncoding(in);
    InPlace out(bytes.data());
    bool multiByte = false;
    switch (encoding) {
    case TextEncoding::Gbk:
        // Most lists: their first Chinese character already ended the UTF-8 attempt, and
        // an all-ASCII list is the same text either way.
        return encoding;
    case TextEncoding::Utf8:
        utf8ToGbk(in, out, false, multiByte, unmappable);
        break;
    case TextEncoding::Utf8Bom:
        utf8ToGbk(in.substr(kUtf8Mark.size()), out, false, multiByte, unmappable);
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        utf16ToGbk(in.substr(2), encoding == TextEncoding::Utf16Be, out, unmappable);
        break;
    }
    out.finish(bytes);
    return encoding;
}

bool decodeLinesToGbk(EntryList& lines, TextEncoding& encoding, std::u32string* unmappable)
{
    encoding = TextEncoding::Gbk;
    if (lines.empty())
        return true;
    if (startsWith(lines.front(), kUtf16LeMark) || startsWith(lines.front(), kUtf16BeMark))
        return false;
    // A file of nothing but the mark, with or without a line end, splits the same way.
    if (lines.size() == 1 && lines.front() == kUtf8Mark)
        return false;
    bool marked = startsWith(lines.front(), kUtf8Mark);
    if (!marked) {
        bool multiByte = false;
        Discard discard;
        for (const std::string& line : lines)
            if (!utf8ToGbk(line, discard, true, multiByte, nullptr))
                return true;
        if (!multiByte)
            return true;
    } else {
        lines.front().erase(0, kUtf8Mark.size());
    }
    encoding = marked ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    for (std::string& line : lines) {
        bool multiByte = false;
        InPlace out(line.data());
        utf8ToGbk(line, out, false, multiByte, unmappable);
        out.finish(line);
    }
    return true;
}

std::string encodeFromGbk(std::string_view gbkText, TextEncoding encoding)
{
    if (encoding == TextEncoding::Gbk)
        return std::string(gbkText);
    const GbkTables& t = tables();
    auto p = reinterpret_cast<const unsigned char*>(gbkText.data());
    bool utf8 = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom;
    bool big = encoding == TextEncoding::Utf16Be;
    std::string out;
    out.reserve(gbkText.size() * (utf8 ? 3 : 4) / 2 + 3);
    if (encoding == TextEncoding::Utf8Bom)
        out += kUtf8Mark;
    else if (!utf8)
        out += big ? kUtf16BeMark : kUtf16LeMark;
    size_t i = 0;
    while (i < gbkText.size()) {
        char32_t cp = nextCodePoint(p, gbkText.size(), i, t);
        if (utf8)
            putUtf8(out, cp);
        else
            putUtf16(out, cp, big);
    }
    return out;
}

std::string saveListKeepingEncoding(const std::string& gbkText, const std::string& path)
{
    std::string existing;
    TextEncoding encoding = TextEncoding::Gbk;
    if (fileExists(path) && readWholeFile(path, existing))
        encoding = detectEncoding(existing);
    if (encoding == TextEncoding::Gbk)
        return saveJoinedLines(gbkText, path);
    return writeFileAtomically(path, encodeFromGbk(gbkText, encoding), Durability::Synced);
}


}  // namespace lotavo
