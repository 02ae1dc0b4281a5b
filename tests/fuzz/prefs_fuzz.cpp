// The prefs store over a damaged data folder. The input's first byte says what stands at each of
// prefs.json, prefs.json.bak and prefs.json.tmp (two bits each: nothing, a file, a folder, or a
// link to a file outside the folder); the rest, cut at SEPARATOR, gives the files' contents. Two
// games open the folder, each under the game's rules for its progress keys, and each saves a key
// of its own: the stores must load without a crash, leave the link's target alone, and the folder
// must read back exactly what the game that saved last holds, both new keys included: so no
// obstacle may keep a save from merging and writing.
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "fuzz_support.h"

#include <array>
#include <fstream>
#include <iterator>
#include <set>

namespace {

constexpr std::string_view SEPARATOR = "\xff\xfe";
constexpr std::string_view WRITTEN_KEY = "fuzz.written";
constexpr std::string_view OTHER_KEY = "fuzz.other";
constexpr std::int32_t WRITTEN_VALUE = 7;
const std::array<engine::PrefsKeyRule, 3> RULES = {
    engine::PrefsKeyRule{"player.last.level", engine::PrefsMerge::Highest, 0},
    engine::PrefsKeyRule{"level.*.best.steps", engine::PrefsMerge::Lowest, 1},
    engine::PrefsKeyRule{"level.*.fewest.steps", engine::PrefsMerge::Newer, 1},
};
constexpr std::array<std::string_view, 3> NAMES = {engine::PrefsStore::FILE_NAME, engine::PrefsStore::BACKUP_NAME,
                                                   engine::PrefsStore::TEMPORARY_NAME};
enum class Entry { Nothing, File, Folder, Link };

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The keys any of the contents might give the store.
std::set<std::string> candidateKeys(const std::array<std::string, 3>& contents) {
    std::set<std::string> keys{std::string(WRITTEN_KEY), std::string(OTHER_KEY)};
    for (const std::string& text : contents) {
        const engine::Json document = engine::Json::parse(text, nullptr, false);
        if (document.is_object()) {
            for (const auto& item : document.items()) {
                keys.insert(item.key());
            }
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    fuzz::emptyScratchFolder();
    const std::filesystem::path folder = fuzz::scratchFolder() / "data";
    const std::filesystem::path outside = fuzz::scratchFolder() / "outside";
    std::filesystem::create_directories(folder);

    std::string_view rest = fuzz::asText(data + 1, size - 1);
    std::array<std::string, 3> contents;
    for (std::string& content : contents) {
        const std::size_t cut = rest.find(SEPARATOR);
        content = std::string(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + SEPARATOR.size());
    }
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        const std::filesystem::path path = folder / std::string(NAMES[i]);
        switch (static_cast<Entry>((data[0] >> (2 * i)) & 3u)) {
            case Entry::Nothing: break;
            case Entry::File: fuzz::writeFile(path, contents[i]); break;
            case Entry::Folder: std::filesystem::create_directories(path / "inside"); break;
            case Entry::Link: {
                const std::filesystem::path target = outside / std::string(NAMES[i]);
                fuzz::writeFile(target, contents[i]);
                std::filesystem::create_symlink(target, path);
                break;
            }
        }
    }

    engine::Log log;
    log.addSink([](std::string_view line) { fuzz::requireOneLine(line); });
    engine::PrefsStore first(folder, log);
    engine::PrefsStore store(folder, log);
    for (const engine::PrefsKeyRule& rule : RULES) {
        first.declare(rule);
        store.declare(rule);
    }
    first.setInt(OTHER_KEY, WRITTEN_VALUE);
    store.setInt(WRITTEN_KEY, WRITTEN_VALUE);
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        const std::filesystem::path target = outside / std::string(NAMES[i]);
        if (std::filesystem::exists(target) && readAll(target) != contents[i]) {
            fuzz::fail("a save wrote through a link", target.string());
        }
    }

    engine::Log quiet;
    std::vector<std::string> reopenedLines;
    quiet.addSink([&reopenedLines](std::string_view line) { reopenedLines.emplace_back(line); });
    engine::PrefsStore reopened(folder, quiet);
    for (const engine::PrefsKeyRule& rule : RULES) {
        reopened.declare(rule);
    }
    if (!reopenedLines.empty()) {
        fuzz::fail("what the store wrote does not load quietly", reopenedLines.front());
    }
    for (const std::string& key : candidateKeys(contents)) {
        if (store.hasKey(key) != reopened.hasKey(key) || store.getInt(key) != reopened.getInt(key)) {
            fuzz::fail("the store does not read back what it wrote", key);
        }
    }
    if (reopened.getInt(WRITTEN_KEY) != WRITTEN_VALUE || reopened.getInt(OTHER_KEY) != WRITTEN_VALUE) {
        fuzz::fail("a game's save was lost", "");
    }
    return 0;
}
