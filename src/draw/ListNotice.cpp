#include "draw/ListNotice.h"

#include "draw/DrawList.h"
#include "draw/Gbk.h"

#include <filesystem>

namespace lotavo {

namespace {

void tell(DrawHost& host, const std::string& path, const std::vector<std::string_view>& lines)
{
    std::string name = std::filesystem::path(path).filename().string();
    std::string text = "名单文件 " + name + " 中有无法识别的文字(既不是GBK也不是UTF-8),抽奖时显示为\"?\": " +
                       linesWithQuestionMarks(lines) + "\r\n请检查名单中的这些行。";
    host.showMessage(gbk::literal(text), gbk::literal("提示"), MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace

std::string linesWithQuestionMarks(const std::vector<std::string_view>& lines, size_t limit)
{
    std::string text;
    size_t found = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // '?' is never part of a double- or four-byte character, so this finds only real ones.
        if (lines[i].find('?') == std::string_view::npos)
            continue;
        if (++found > limit) {
            text += "等";
            break;
        }
        text += (found == 1 ? "第" : "、") + std::to_string(i + 1);
    }
    return found ? text + "行" : text;
}

void tellUnmappable(DrawHost& host, const std::string& path, const ListDecoding& decoding, const DrawList& list)
{
    if (!decoding.unmappable.empty())
        tell(host, path, list.views());
}

void tellUnmappable(DrawHost& host, const std::string& path, const ListDecoding& decoding, const EntryList& lines)
{
    if (decoding.unmappable.empty())
        return;
    tell(host, path, std::vector<std::string_view>(lines.begin(), lines.end()));
}

}  // namespace lotavo
