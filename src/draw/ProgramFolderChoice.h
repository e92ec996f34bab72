#pragma once

#include "draw/ProgramFolder.h"

#include <string>
#include <vector>

namespace lotavo {

// Where the program keeps its folder, decided once at start-up. A program that finds its own
// settings file beside it (copied into a folder of its own, the portable way) works there.
// An installed program cannot write beside its executable: it keeps its folder in the
// user's data folder, seeded at the first start from the data installed with it.
struct StartPlace {
    std::string executablePath;
    std::string home;         // $HOME
    std::string xdgDataHome;  // $XDG_DATA_HOME, may be empty

    // This process: its executable and its environment.
    static StartPlace of(const std::string& executablePath);
};

struct FolderChoice {
    std::string folder;        // ends with '/'
    std::string settingsPath;
    bool usable = true;        // false: the folder cannot be made or written; `message` says why
    std::string message;       // UTF-8, for the operator; empty when all went well
    bool seeded = false;       // the user's folder was filled from the installed data now
};

FolderChoice chooseProgramFolder(const StartPlace& place);

// The user's folder of the installed program: "$XDG_DATA_HOME/Lotavo软件/", by default
// under ~/.local/share.
std::string userProgramFolder(const StartPlace& place);

// Where the installed data lies: share/lotavo beside the executable's bin folder.
std::string installedDataFolder(const std::string& executablePath);

// Copies what the user's folder lacks from `seed` (nothing is replaced), the settings file
// last, so an interrupted copy is finished at the next start. A folder that lacks any of the
// data's essential files is seeded again at the next start, for a repaired installation. Returns an empty string, or
// the reason (UTF-8) it could not; `missing` learns which of the data's essential files the
// seed lacks.
std::string seedFolder(const std::string& seed, const std::string& target, std::vector<std::string>& missing);

}  // namespace lotavo
