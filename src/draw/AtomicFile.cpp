/*
 * Writes files through a temporary sibling that is renamed over the target, reads whole files, and
 * tests for regular files. Every byte written passes through writeSome, which first asks a
 * process-wide hook set by setDiskRoomForTesting. That hook can shorten or refuse a write to act
 * like a full or read-only disk. writeAll repeats writeSome until all bytes are taken, and
 * writeFileAtomically builds on it, optionally syncing the file and then its folder. Failures come
 * back as readable strings that reason builds from errno.
 */
#include "draw/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lotavo {

namespace {

// Joins the action, the path and the system text for err, for example the create action, "/a/b"
// and the strerror text for ENOENT.
std::string reason(const std::string& what, const std::string& path, int err)
{
    return what + " " + path + ": " + std::strerror(err);
}

// A function-local static, so the hook exists on first use whatever the static initialisation
// order; it stays empty until a test sets one, and writeSome then writes straight through.
std::function<DiskRoom(const std::string&, size_t)>& diskRoom()
{
    static std::function<DiskRoom(const std::string&, size_t)> hook;
    return hook;
}

bool writeAll(int fd, const std::string& path, std::string_view bytes)
{
    while (!bytes.empty()) {
        // The hook is asked again on each pass, so a hook that allows 3 bytes and then 0 gives one
        // 3-byte write followed by a failure carrying its error.
        ssize_t n = writeSome(fd, path, bytes);
        if (n < 0) {
            // An interrupted write took nothing, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    // For example "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void setDiskRoomForTesting(std::function<DiskRoom(const std::string& path, size_t wanted)> hook)
{
    diskRoom() = std::move(hook);
}

ssize_t writeSome(int fd, const std::string& path, std::string_view bytes)
{
    if (diskRoom()) {
        DiskRoom room = diskRoom()(path, bytes.size());
        // Zero room means the write fails at once with the hook's errno, as a full or read-only
        // disk would.
        if (room.fits == 0) {
            errno = room.error;
            return -1;
        }
        // Less room than wanted turns this into a short write, which writeAll continues.
        if (room.fits < bytes.size())
            bytes = bytes.substr(0, room.fits);
    }
    return ::write(fd, bytes.data(), bytes.size());
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes, Durability durability)
{
    // mkstemp fills in the six X's in place, so temp holds the real name afterwards; the file sits
    // beside path, so the rename stays within one folder.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return reason("无法创建文件", path, errno);

    // Keep the permissions an existing file had; a new file gets the usual 0644.
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    bool ok = writeAll(fd, path, bytes);
    // errno is kept at once because fsync and close below can overwrite it.
    int err = errno;
    if (ok && durability == Durability::Synced && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // A close error counts only when nothing failed before, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return reason("无法写入文件", path, err);
    }
    // rename swaps the new content in with one step; on failure the temporary file is removed and
    // the old file is left as it was.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return reason("无法替换文件", path, err);
    }
    // Syncing the folder puts the rename itself on disk; whether the folder opens or syncs does
    // not change the result.
    if (durability == Durability::Synced) {
        int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return {};
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string* error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = reason("无法打开文件", path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = reason("无法打开文件", path, EISDIR);
        return false;
    }
    bytes.clear();
    // The size only reserves space; reading runs until end of file, so the whole file is read
    // whatever fstat said.
    if (st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            if (error)
                *error = reason("无法读取文件", path, err);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    // An empty path, a missing path or a directory all give false; only regular files count.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace lotavo
