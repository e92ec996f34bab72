#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace lotavo {

// How hard a write tries to survive a power cut, beyond surviving a killed process.
enum class Durability { Renamed, Synced };

// Writes `bytes` to a temporary file beside `path` and renames it into place, so a reader
// (or a crash at any moment) sees the old file or the new one, never a torn one.
// Returns an empty string on success, otherwise a readable reason (UTF-8, naming the file);
// the old file is then intact.
std::string writeFileAtomically(const std::string& path, std::string_view bytes,
                                Durability durability = Durability::Synced);

// Reads a whole file. Returns false (and sets `error`) when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

bool fileExists(const std::string& path);

// Writes what the disk takes of `bytes` to `fd` (the file `path`): the count written, or -1
// with errno set. Every file the program writes goes through here.
ssize_t writeSome(int fd, const std::string& path, std::string_view bytes);

// A full or read-only disk, for tests: before a write to `path` the hook says how many bytes
// of the `wanted` still fit; the write after them fails with `error`.
struct DiskRoom {
    size_t fits = SIZE_MAX;
    int error = 0;
};
void setDiskRoomForTesting(std::function<DiskRoom(const std::string& path, size_t wanted)> hook);

}  // namespace lotavo
