/*
 * Converts between the list editor's Unicode lines and the GBK entries kept on disk, and finds
 * lines whose text a save could not keep. Both directions convert the whole list in one call,
 * joined with line feeds.
 */
#include "setup/EditorEntries.h"

#include "draw/Gbk.h"

namespace lotavo::ui {

QStringList editorLinesOf(const EntryList& entries)
{
    if (entries.empty())
        return {};
    size_t bytes = 0;
    for (const std::string& entry : entries)
        bytes += entry.size() + 1;
    std::string joined;
    joined.reserve(bytes);
    for (const std::string& entry : entries) {
        joined += entry;
        joined += '\n';
    }
    // Drops the final line feed so the split does not yield an extra empty line.
    joined.pop_back();
    // A GBK character never has a line feed as its second byte, so the lines stay apart.
    std::string utf8 = gbk::toUtf8(joined);
    // Frees the joined GBK text before the lines are split out of the UTF-8 copy.
    joined = std::string();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).split(QLatin1Char('\n'));
}

EntryList entriesOf(const QStringList& lines)
{
    QByteArray utf8 = lines.join(QLatin1Char('\n')).toUtf8();
    std::string gbkText = gbk::fromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    return parseLines(gbkText);
}

std::vector<int> linesLosingCharacters(const QStringList& lines)
{
    std::vector<int> losing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        for (qsizetype k = 0; k < line.size(); ++k) {
            QChar c = line[k];
            // A high surrogate followed by a low one is a complete character and is skipped whole;
            // a lone surrogate counts as half a character.
            bool pair = c.isHighSurrogate() && k + 1 < line.size() && line[k + 1].isLowSurrogate();
            if (pair) {
                ++k;
                continue;
            }
            if (c == QChar::ReplacementCharacter || c.isSurrogate()) {
                losing.push_back(static_cast<int>(i + 1));
                break;
            }
        }
    }
    return losing;
}

QString describeLines(const std::vector<int>& lines, size_t limit)
{
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == limit)
            return text + QStringLiteral("行等");
        text += (i ? QStringLiteral("、") : QStringLiteral("第")) + QString::number(lines[i]);
    }
    return text.isEmpty() ? text : text + QStringLiteral("行");
}

}  // namespace lotavo::ui
