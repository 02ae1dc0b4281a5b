// A pack's folders as strangers leave them: links that loop or lead nowhere, files that cannot be
// read. Each fault is one named entry; every other file still counts.
#include "engine/content_error.h"
#include "engine/resources.h"
#include "support/case_name.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The system's words for an error, which differ between C libraries.
std::string reason(int error) { return std::generic_category().message(error); }
const std::string LOOP = reason(ELOOP);

// One odd entry and what the listing must make of it. `counted` includes the two good files the
// test writes first, so 2 means the odd entry added nothing and 3 means it was taken for a level.
struct ListingCase {
    const char* name;
    // Makes the odd entry inside the pack's Levels folder.
    void (*make)(const fs::path& levels);
    int counted;
    std::vector<std::string> faults;
};

// Builds the full expected line. The entry keeps its extension, as in "Levels/3.json: ...", and
// the wording must match the engine's message exactly.
std::string notCounted(const std::string& entry, int error) {
    return "Levels/" + entry + ": cannot tell what this entry is, so it is not counted (" + reason(error) + ")";
}

void PrintTo(const ListingCase& row, std::ostream* out) { *out << row.name; }

// Keeps the order of the faults, so the comparisons below check the order as well as the words; no
// faults give an empty list.
std::vector<std::string> describe(const std::vector<engine::ContentError>& faults) {
    std::vector<std::string> lines;
    for (const engine::ContentError& fault : faults) {
        lines.push_back(fault.describe());
    }
    return lines;
}

class ResourceListing : public ::testing::TestWithParam<ListingCase> {};

// Asks for both the listing and the bare count, which have to agree on what a level is.
TEST_P(ResourceListing, NamesTheEntryItCannotLookAtAndCountsTheRest) {
    test::TempDir pack;
    const fs::path levels = pack.path() / "Levels";
    fs::create_directories(levels);
    for (const char* name : {"1.json", "2.json"}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the folder is read.
        std::ofstream(levels / name) << "{}";
    }
    GetParam().make(levels);
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack.path());
    const engine::FolderListing listing = resources.list("Levels/");
    EXPECT_EQ(static_cast<int>(listing.names.size()), GetParam().counted);
    EXPECT_EQ(describe(listing.faults), GetParam().faults);
    EXPECT_EQ(resources.count("Levels/"), GetParam().counted);
}

// Relative link targets are resolved from the Levels folder itself. A name of 300 characters is
// longer than common file systems allow, which gives an error other than "not found". A target
// that is merely missing is a clear answer, so that row expects no fault.
INSTANTIATE_TEST_SUITE_P(
    Entries, ResourceListing,
    ::testing::Values(
        ListingCase{"LinkToItself", [](const fs::path& levels) { fs::create_symlink("3.json", levels / "3.json"); }, 2,
                    {notCounted("3.json", ELOOP)}},
        ListingCase{"TwoLinksInACircle",
                    [](const fs::path& levels) {
                        // A link may be made before its target exists, so the circle can be closed
                        // by the second call. Each link then leads to the other, and both are
                        // reported.
                        fs::create_symlink("4.json", levels / "3.json");
                        fs::create_symlink("3.json", levels / "4.json");
                    },
                    2, {notCounted("3.json", ELOOP), notCounted("4.json", ELOOP)}},
        ListingCase{"LinkWhoseTargetCannotBeReached",
                    [](const fs::path& levels) { fs::create_symlink(std::string(300, 'x'), levels / "3.json"); }, 2,
                    {notCounted("3.json", ENAMETOOLONG)}},
        ListingCase{"LinkToNothingIsNoFile",
                    [](const fs::path& levels) { fs::create_symlink("gone.json", levels / "3.json"); }, 2, {}},
        ListingCase{"LinkToALevelCounts",
                    [](const fs::path& levels) { fs::create_symlink("1.json", levels / "3.json"); }, 3, {}},
        ListingCase{"LoopNotNamedLikeALevelIsPassedOver",
                    [](const fs::path& levels) { fs::create_symlink("notes", levels / "notes"); }, 2, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Here the folder itself cannot be opened, so the listing has no names and a single fault, named
// "Levels" without the slash it was asked with.
TEST(ResourceListing, AFolderThatIsALoopIsOneFault) {
    test::TempDir pack;
    fs::create_symlink("Levels", pack.path() / "Levels");
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack.path());
    const engine::FolderListing listing = resources.list("Levels/");
    EXPECT_TRUE(listing.names.empty());
    EXPECT_EQ(describe(listing.faults),
              std::vector<std::string>{"Levels: the folder cannot be read (" + LOOP + ")"});
}

// A folder named like a level goes to `notFiles`, with its extension removed just as for a real
// level.
TEST(ResourceListing, NotFilesAreKeptApartFromTheCount) {
    test::TempDir pack;
    fs::create_directories(pack.path() / "Levels" / "drafts.json");
    std::ofstream(pack.path() / "Levels" / "1.json") << "{}";
    const engine::FolderListing listing = engine::Resources(STEPFALL_CONTENT_DIR, pack.path()).list("Levels/");
    EXPECT_EQ(listing.names, std::vector<std::string>{"1"});
    EXPECT_EQ(listing.notFiles, std::vector<std::string>{"drafts"});
}

// A regular file whose every read fails, for any user root included: a process's own memory read
// from address 0, which no program maps.
TEST(ResourceText, AFileThatCannotBeReadSaysSoAndWhy) {
    // The path exists on Linux but not on every system; the skip also leaves the test body at
    // once.
    if (!fs::exists("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc here";
    }
    test::TempDir pack;
    fs::create_directories(pack.path() / "Levels");
    fs::create_symlink("/proc/self/mem", pack.path() / "Levels" / "1.json");
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack.path());
    try {
        resources.text("Levels/1", 1024 * 1024);
        // FAIL records the failure and returns, so a read that succeeds cannot pass unnoticed.
        FAIL() << "an unreadable file read as text";
    } catch (const engine::ContentFault& fault) {
        // The fault carries the name that was asked for, without an extension, whereas a fault
        // from a listing names the entry on disk.
        EXPECT_EQ(fault.error().describe(), "Levels/1: the file cannot be read (" + reason(EIO) + ")");
    }
}

}  // namespace
