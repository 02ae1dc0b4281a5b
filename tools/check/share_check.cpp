/*
 * Converts between level files and share codes for the checker. shareCodeOfFile reads and
 * validates a file before encoding it; checkShareCode decodes a code, writes the level into a
 * temporary pack and hands that to runCheck, so a shared level is checked as a pack on disk.
 * Faults in the content come back in the returned variant, while an unreadable level file or a
 * scratch folder that cannot be made throws UsageError.
 */
#include "check/share_check.h"

#include "check/checker.h"
#include "data/level_validator.h"
#include "data/level_controller.h"
#include "data/level_file_text.h"
#include "data/share_code.h"
#include "engine/file_text.h"
#include "engine/printable_text.h"

#include <cstdlib>
#include <fstream>

namespace check {

namespace {

// A folder of its own under the temporary directory, gone with the object.
class ScratchPack {
public:
    ScratchPack() {
        std::string name = (std::filesystem::temp_directory_path() / "stepfall-code-XXXXXX").string();
        // mkdtemp replaces the X's in place, so name has to be writable and holds the real path
        // afterwards.
        if (::mkdtemp(name.data()) == nullptr) {
            throw UsageError("--code: cannot make a scratch folder under " + std::filesystem::temp_directory_path().string());
        }
        folder_ = name;
    }
    ~ScratchPack() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would remove the same folder while the other object still uses it.
    ScratchPack(const ScratchPack&) = delete;
    ScratchPack& operator=(const ScratchPack&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace

std::variant<std::string, std::vector<std::string>> shareCodeOfFile(const std::filesystem::path& file) {
    const engine::FileText read = engine::readFileText(file, data::LevelController::MAX_FILE_BYTES);
    const std::string name = file.string();
    if (read.outcome == engine::FileText::Outcome::TooLarge) {
        return std::vector<std::string>{name + ": the file has " + std::to_string(read.size) +
                                        " bytes; it may have at most " +
                                        std::to_string(data::LevelController::MAX_FILE_BYTES)};
    }
    if (read.outcome != engine::FileText::Outcome::Read) {
        throw UsageError("--share: cannot read the level file " + engine::quoteText(name));
    }
    const data::ValidatedLevel validated = data::validateLevel(name, read.text);
    if (!validated.level) {
        std::vector<std::string> lines;
        for (const engine::ContentError& error : validated.findings.errors) {
            lines.push_back(error.describe());
        }
        return lines;
    }
    auto encoded = data::encodeShareCode(*validated.level);
    if (const auto* error = std::get_if<data::ShareCodeError>(&encoded)) {
        return std::vector<std::string>{name + ": " + error->message};
    }
    return std::get<std::string>(std::move(encoded));
}

std::variant<CheckReport, std::string> checkShareCode(const std::filesystem::path& gameContent, const CheckOptions& options) {
    // The caller must have set options.code; it is read here without a test.
    const auto decoded = data::decodeShareCode(*options.code);
    if (const auto* error = std::get_if<data::ShareCodeError>(&decoded)) {
        return "code: " + error->message;
    }
    // Has to outlive the runCheck call, which is given this folder as its content; the folder goes
    // on every way out of the function.
    const ScratchPack pack;
    const std::filesystem::path levels = pack.folder() / "Levels";
    std::filesystem::create_directories(levels);
    std::ofstream file(levels / "1.json", std::ios::binary);
    file << data::levelFileText(std::get<data::LevelDO>(decoded));
    // Closing flushes the buffer, so a write that fails late shows in the stream state tested
    // next, and the file is complete before runCheck starts.
    file.close();
    if (!file) {
        return "code: cannot write the level to a scratch file under " + pack.folder().string();
    }
    CheckOptions inPack = options;
    inPack.content = pack.folder();
    return runCheck(gameContent, inPack);
}

}  // namespace check
