/*
 * Exports a results table either as .xlsx through libxlsxwriter or as .csv, both written to an
 * ExportTarget's temporary path and then renamed into place. The columns follow resultsHeadings:
 * level, prize, at least one list column, press order and time. rowCells and writeSheet fill them
 * in that same order. The workbook gets one sheet per level, with names made valid and unique by
 * SheetNames, while the CSV holds one table.
 */
#include "draw/ResultsExport.h"

#include "draw/ExportTarget.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <set>
#include <xlsxwriter.h>

namespace lotavo {

namespace {

bool hasExtension(const std::string& path, std::string_view extension)
{
    // The comparison is case-insensitive on the path only, so `extension` must be lowercase.
    // "A.XLSX" matches ".xlsx".
    if (path.size() < extension.size())
        return false;
    for (size_t i = 0; i < extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) != extension[i])
            return false;
    return true;
}

bool plainNumber(const std::string& field)
{
    // The field must not be empty. An optional sign is followed by digits and dots only, so
    // "-12.5" passes while "-" and "=1" do not.
    size_t start = field[0] == '+' || field[0] == '-' ? 1 : 0;
    return start < field.size() &&
           field.find_first_not_of("0123456789.", start) == std::string::npos;
}

// Fields with a separator, a quote or a line break are quoted, quotes doubled. A list entry
// that Excel would run as a formula ("=HYPERLINK(…)", "@SUM(…)") is kept as text by a
// leading apostrophe.
void appendCsvField(std::string& out, const std::string& field)
{
    if (!field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos &&
        !plainNumber(field)) {
        // The prefixed field starts with an apostrophe, so the recursion goes one level deep.
        // Signed numbers such as "-5" are kept as they are.
        appendCsvField(out, "'" + field);
        return;
    }
    // Fields without a comma, quote or line break are written bare. A field like a"b becomes
    // "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    out += '"';
}

std::vector<std::string> rowCells(const WinnerRow& row, size_t columnCount)
{
    // The list columns are padded with blanks up to columnCount, and extra columns are dropped. A
    // press of 0 or less is left blank.
    std::vector<std::string> cells {row.level, row.prize};
    for (size_t i = 0; i < columnCount; ++i)
        cells.push_back(i < row.columns.size() ? row.columns[i] : std::string());
    cells.push_back(row.press > 0 ? std::to_string(row.press) : std::string());
    cells.push_back(row.time);
    return cells;
}

std::string csvText(const ResultsTable& table)
{
    // The byte order mark tells Excel the file is UTF-8, not the system's code page.
    std::string out = "\xEF\xBB\xBF";
    out.reserve(table.rows.size() * 64);
    auto line = [&out](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += ',';
            appendCsvField(out, cells[i]);
        }
        // Rows end in CRLF.
        out += "\r\n";
    };
    line(resultsHeadings(table.columnCount));
    for (const WinnerRow& row : table.rows)
        line(rowCells(row, table.columnCount));
    return out;
}

bool parseTime(const std::string& text, lxw_datetime& time)
{
    // Only a full "year-month-day hour:minute:second" text parses. Anything else is written as
    // text.
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%lf", &time.year, &time.month, &time.day, &time.hour,
                       &time.min, &time.sec) == 6;
}

// Sheet names: at most 31 characters (26 and a number), none of []:*?/\, unique regardless of case.
class SheetNames {
public:
    std::string take(const std::string& title)
    {
        std::string base;
        size_t characters = 0;
        // Counts UTF-8 characters by their lead byte and keeps at most 26. Each forbidden
        // character becomes "_".
        for (size_t i = 0; i < title.size() && characters < 26; ++characters) {
            size_t length = 1;
            auto lead = static_cast<unsigned char>(title[i]);
            if (lead >= 0xF0)
                length = 4;
            else if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            std::string character = title.substr(i, length);
            base += character.find_first_of("[]:*?/\\") == std::string::npos ? character : "_";
            i += length;
        }
        // An apostrophe at either end is wrapped in underscores, and an empty title gets a fixed
        // name.
        if (base.empty() || base.front() == '\'' || base.back() == '\'')
            base = base.empty() ? "(无奖项)" : "_" + base + "_";
        std::string name = base;
        // Appends "(2)", "(3)" and so on until the folded name is new. Folding lowers ASCII bytes
        // only.
        for (int n = 2; !m_taken.insert(folded(name)).second; ++n)
            name = base + "(" + std::to_string(n) + ")";
        return name;
    }

private:
    static std::string folded(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }
    std::set<std::string> m_taken;
};

struct Formats {
    lxw_format* heading;
    lxw_format* time;
};

void writeSheet(lxw_worksheet* sheet, const ResultsTable& table, const std::string& level, const Formats& formats)
{
    std::vector<std::string> headings = resultsHeadings(table.columnCount);
    auto lastColumn = static_cast<lxw_col_t>(headings.size() - 1);
    // Sets the widths: 14 for level and prize, 12 for the list columns, 10 for the press order and
    // 20 for the time. There are always at least five headings, so lastColumn - 2 is never below
    // 2.
    worksheet_set_column(sheet, 0, 1, 14, nullptr);
    worksheet_set_column(sheet, 2, static_cast<lxw_col_t>(lastColumn - 2), 12, nullptr);
    worksheet_set_column(sheet, static_cast<lxw_col_t>(lastColumn - 1), static_cast<lxw_col_t>(lastColumn - 1), 10,
                         nullptr);
    worksheet_set_column(sheet, lastColumn, lastColumn, 20, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    // Printed, a sheet is as wide as the paper and every page has the headings.
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9);  // A4
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 0, 0);
    for (lxw_col_t c = 0; c <= lastColumn; ++c)
        worksheet_write_string(sheet, 0, c, headings[c].c_str(), formats.heading);

    lxw_row_t r = 0;
    std::string lastTime;
    lxw_datetime time {};
    bool timeParsed = false;
    // Only this sheet's level is written, and `r` counts the rows written, one after another as
    // constant-memory mode requires.
    for (const WinnerRow& row : table.rows) {
        if (row.level != level)
            continue;
        ++r;
        worksheet_write_string(sheet, r, 0, row.level.c_str(), nullptr);
        worksheet_write_string(sheet, r, 1, row.prize.c_str(), nullptr);
        // Numbers stay text: a number 007 keeps its zeros.
        for (size_t i = 0; i < row.columns.size(); ++i)
            worksheet_write_string(sheet, r, static_cast<lxw_col_t>(2 + i), row.columns[i].c_str(), nullptr);
        if (row.press > 0)
            worksheet_write_number(sheet, r, lastColumn - 1, row.press, nullptr);
        // The winners of a press share its time.
        if (row.time != lastTime) {
            lastTime = row.time;
            timeParsed = parseTime(row.time, time);
        }
        if (timeParsed)
            worksheet_write_datetime(sheet, r, lastColumn, &time, formats.time);
        else if (!row.time.empty())
            worksheet_write_string(sheet, r, lastColumn, row.time.c_str(), nullptr);
    }
    // The filter spans the headings through the last data row. With no rows, it covers the
    // headings alone.
    worksheet_autofilter(sheet, 0, 0, r, lastColumn);
}

std::string writeWorkbook(const ResultsTable& table, const std::string& path)
{
    lxw_workbook_options options {};
    // Rows go to disk as they are written: 100 000 winners need no big memory.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    // A failure to create the book is reported through errno.
    if (!book)
        return writeFailureReason(errno);
    Formats formats {workbook_add_format(book), workbook_add_format(book)};
    format_set_bold(formats.heading);
    format_set_num_format(formats.time, "yyyy-mm-dd hh:mm:ss");

    SheetNames names;
    for (size_t i = 0; i < table.levels.size(); ++i) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, names.take(table.levels[i]).c_str());
        // A title Excel refuses as a sheet name still gets its sheet.
        if (!sheet)
            sheet = workbook_add_worksheet(book, names.take("奖项" + std::to_string(i + 1)).c_str());
        if (sheet)
            writeSheet(sheet, table, table.levels[i], formats);
    }
    // Without levels, one sheet takes the rows whose level is empty.
    if (table.levels.empty())
        writeSheet(workbook_add_worksheet(book, "中奖名单"), table, {}, formats);
    // errno is reset so that the reason reflects only the close, which is when the file is
    // written.
    errno = 0;
    lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        return writeFailureReason(errno);
    return {};
}

}  // namespace

std::vector<std::string> resultsHeadings(size_t columnCount)
{
    std::vector<std::string> headings {"奖项", "奖品"};
    // There is at least one list column: 0 or 1 gives five headings, and 2 gives six.
    for (size_t i = 1; i <= std::max<size_t>(columnCount, 1); ++i)
        headings.push_back("第" + std::to_string(i) + "列");
    headings.emplace_back("抽取次序");
    headings.emplace_back("抽取时间");
    return headings;
}

std::string exportResults(const ResultsTable& table, const std::string& target)
{
    bool workbook = hasExtension(target, ".xlsx");
    if (!workbook && !hasExtension(target, ".csv"))
        return "无法导出到 " + target + ": 只能保存为 .xlsx 或 .csv 文件";
    // A target that is open elsewhere is refused before anything is written.
    if (std::string busy = openElsewhere(target); !busy.empty())
        return busy;
    ResultsTable widened = table;
    // Widened so that the workbook and the CSV both carry at least one list column.
    widened.columnCount = std::max<size_t>(table.columnCount, 1);
    ExportTarget file(target);
    if (!file.error().empty())
        return file.error();
    if (workbook) {
        if (std::string reason = writeWorkbook(widened, file.temporaryPath()); !reason.empty())
            return "无法保存 " + target + ": " + reason;
    } else if (std::string error = file.write(csvText(widened)); !error.empty()) {
        return error;
    }
    // Every failure above returns a message; the rename is the last step.
    return file.renameIntoPlace();
}

std::string exportResultsFile(const std::string& resultsPath, const std::string& target, const IniStore& settings)
{
    ResultsTable table;
    std::string error;
    if (!readResultsTable(resultsPath, table, error))
        return "无法读取中奖名单 " + resultsPath + ": " + error;
    // Adds the prizes of the levels from the settings before export.
    addPrizesOfLevels(table, settings);
    return exportResults(table, target);
}

std::string workbookPathFor(const std::string& resultsPath)
{
    std::string path = resultsPath;
    // A ".txt" extension, in any case, is replaced. "中奖名单.txt" gives "中奖名单.xlsx", while "a.csv"
    // gives "a.csv.xlsx".
    if (hasExtension(path, ".txt"))
        path.erase(path.size() - 4);
    return path + ".xlsx";
}

}  // namespace lotavo
