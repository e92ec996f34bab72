#pragma once

#include <string>
#include <string_view>

namespace lotavo {

// A file handed to other programs (a spreadsheet): written beside its place under a
// temporary name and renamed into place, so the old file stays whole when anything fails.
// Messages are in the program's words (UTF-8) and name the target.
class ExportTarget {
public:
    explicit ExportTarget(std::string target);
    ~ExportTarget();
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    // Empty when the temporary file is ready to be written.
    const std::string& error() const { return m_error; }
    const std::string& temporaryPath() const { return m_temporary; }

    std::string write(std::string_view bytes);
    // A write through the temporary path failed with `err`.
    std::string failed(int err) const;
    std::string renameIntoPlace();

private:
    std::string m_target, m_temporary, m_error;
    bool m_renamed = false;
};

// Office programs mark a file they have open with a lock file beside it (".~lock.<name>#",
// "~$<name>"): replacing the file under them loses what the user sees. The message,
// or empty when nobody has it open.
std::string openElsewhere(const std::string& target);

// Why a file could not be written, for the operator.
std::string writeFailureReason(int err);

}  // namespace lotavo
