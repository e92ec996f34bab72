/*
 * Creates a uniquely named temporary file beside the target when constructed, fills it through
 * write(), and replaces the target with renameIntoPlace(). Callers check error() first, then
 * write, then rename. The destructor removes the temporary file unless the rename happened. Every
 * failure message names the target and comes from writeFailureReason().
 */
#include "draw/ExportTarget.h"

#include "draw/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lotavo {

std::string writeFailureReason(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "磁盘空间不足";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EROFS:
        return "磁盘是只读的";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    // errno 0 gives the plain message; unknown codes get strerror appended.
    case 0:
        return "写入失败";
    default:
        return std::string("写入失败(") + std::strerror(err) + ")";
    }
}

std::string openElsewhere(const std::string& target)
{
    // "dir/a.xlsx" gives folder "dir/" and name "a.xlsx"; with no slash the folder is empty.
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // LibreOffice's lock file, and the owner file of Excel and WPS on a shared folder.
    if (!fileExists(folder + ".~lock." + name + "#") && !fileExists(folder + "~$" + name))
        return {};
    return "文件 " + target + " 正被其他程序打开,请先在那个程序里关闭它,再重新保存。";
}

ExportTarget::ExportTarget(std::string target) : m_target(std::move(target)), m_temporary(m_target + ".tmp-XXXXXX")
{
    // mkstemp overwrites the XXXXXX in m_temporary in place, which is why data() is passed.
    int fd = ::mkstemp(m_temporary.data());
    if (fd < 0) {
        m_error = failed(errno);
        // Clearing the path keeps the destructor from unlinking anything.
        m_temporary.clear();
        return;
    }
    ::fchmod(fd, 0644);
    ::close(fd);
}

ExportTarget::~ExportTarget()
{
    if (!m_temporary.empty() && !m_renamed)
        ::unlink(m_temporary.c_str());
}

std::string ExportTarget::failed(int err) const
{
    return "无法保存 " + m_target + ": " + writeFailureReason(err);
}

std::string ExportTarget::write(std::string_view bytes)
{
    std::FILE* file = std::fopen(m_temporary.c_str(), "wb");
    if (!file)
        return failed(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int err = errno;
    // A close error replaces errno only when the write itself succeeded, so the first failure is
    // reported.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? std::string() : failed(err);
}

std::string ExportTarget::renameIntoPlace()
{
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return failed(errno);
    m_renamed = true;
    return {};
}

}  // namespace lotavo
