/*
 * Implements --verify. It takes the program folder and optionally a record file, makes the folder
 * absolute and normal with no trailing slash, and picks the newest record when none is named. It
 * then replays the record with verifyRecord. Exit 0 needs a replay that is both verified and
 * complete, 3 means the replay reached its end without both, 1 is a failure and 2 is wrong usage.
 */
#include "app/VerifyCommand.h"

#include "draw/RecordVerifier.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace lotavo {

int runVerify(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "用法: lotavo-draw --verify 目录 [抽奖记录文件]\n";
        return 2;
    }
    std::string folder = std::filesystem::absolute(argv[2]).lexically_normal().string();
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "找不到程序目录: " << argv[2] << "\n";
        return 1;
    }
    std::string recordPath;
    if (argc == 4) {
        recordPath = argv[3];
        // A record name that does not exist as given but does exist inside the folder is taken
        // from the folder.
        if (!std::filesystem::exists(recordPath) && std::filesystem::exists(folder + "/" + recordPath))
            recordPath = folder + "/" + recordPath;
    } else {
        recordPath = newestRecord(folder);
        if (recordPath.empty()) {
            std::cerr << "目录中没有抽奖记录 (…抽奖记录.txt): " << folder << "\n";
            return 1;
        }
    }
    std::cout << "抽奖记录: " << recordPath << "\n";
    Verification result = verifyRecord(folder, recordPath);
    bool followed = !result.chainHash.empty();  // the replay went through to the end
    for (size_t i = 0; i < result.lines.size(); ++i)
        (result.verified || followed || i + 1 < result.lines.size() ? std::cout : std::cerr) << result.lines[i] << "\n";
    if (!followed) {
        std::cerr << "verification failed after " << result.presses << " presses\n";
        return 1;
    }
    if (result.verified && result.complete)
        std::cout << "complete: " << result.completeness << "\n";
    std::cout << "chain: " << result.chainHash << "\n";
    if (!result.code.empty())
        std::cout << "校验码: " << result.code << "\n";
    return result.verified && result.complete ? 0 : 3;
}

}  // namespace lotavo
