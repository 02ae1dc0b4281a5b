/*
 * Gives the fuzz targets a way to crash with a message, a check on message lines, and files in a
 * scratch folder. The folder is made on first use and kept for the process; a broken check ends in
 * abort, which a fuzzer records as a crash.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace fuzz {

namespace {

// A folder of this process's own (mkdtemp: even where every process has the same id, as a wasm
// program under node has), removed when the process ends normally.
struct Scratch {
    std::filesystem::path path = madeFolder();
    static std::filesystem::path madeFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "stepfall-fuzz-XXXXXX").string();
        // mkdtemp writes the real ending over the X's in place, so name holds the created path
        // afterwards.
        if (::mkdtemp(name.data()) == nullptr) {
            fail("cannot make a scratch folder like", name);
        }
        return name;
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

Scratch& scratch() {
    // abort skips static destructors, so the folder stays behind after a failure.
    static Scratch folder;
    return folder;
}

}  // namespace

void fail(std::string_view why, std::string_view detail) {
    std::cerr << "fuzz: " << why << ": " << detail << std::endl;
    std::abort();
}

void requireOneLine(std::string_view line) {
    if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos) {
        fail("a message spans more than one line", line);
    }
    // Exactly 4096 bytes still pass.
    if (line.size() > MAX_LINE_BYTES) {
        fail("a message is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes", line.substr(0, MAX_LINE_BYTES));
    }
}

const std::filesystem::path& scratchFolder() { return scratch().path; }

void emptyScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(scratch().path, error);
    // Needed because remove_all takes away the folder itself, not just its contents.
    std::filesystem::create_directories(scratch().path);
}

void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace fuzz
