/*
 * Checks how names are resolved against search roots, where the default roots come from, and which
 * paths a read refuses. The tests build their files in temporary directories and compare the
 * outcome with paths inside them. FileUtils::getInstance() is shared by the whole process and
 * keeps its roots, so the lookup test sets them before it asks for a name. The default roots
 * depend on an environment variable instead, which is just as shared, so the tests that use it set
 * or clear it themselves.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "IoTestSupport.h"
#include "engine/io/FileUtils.h"

namespace {
// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line can already read it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(FileUtils, EarlierRootsWinAndOnlyRegularFilesAreFound) {
    TemporaryDirectory first, second;
    writeFile(first.file("both.txt"), "first");
    writeFile(second.file("both.txt"), "second");
    writeFile(second.file("only-second.txt"), "only");
    std::filesystem::create_directory(first.file("folder"));

    FileUtils& files = FileUtils::getInstance();
    // Only the second root ends in a slash; the full path expected below shows that joining must
    // not add another.
    files.setSearchRoots({first.path, second.path + "/"});
    EXPECT_EQ(files.getStringFromFile("both.txt"), "first");
    EXPECT_EQ(files.fullPathForFilename("only-second.txt"), second.path + "/only-second.txt");
    // A full path is taken as it stands: the both.txt of the first root does not shadow it.
    EXPECT_EQ(files.fullPathForFilename(second.file("both.txt")), second.file("both.txt"));
    EXPECT_FALSE(files.isFileExist("folder"));
    EXPECT_FALSE(files.isFileExist("absent.txt"));
    EXPECT_FALSE(files.isFileExist(""));

    LogCapture log;
    // Filled beforehand, so the check below proves that a failed read empties the buffer instead
    // of leaving old bytes in it.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(files.getData("absent.txt", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(errorLines(log).size(), 1u);
}

TEST(FileUtils, DefaultRootsPutTheEnvironmentFirstAndDropMissingFolders) {
    TemporaryDirectory chosen;
    setenv("PELLORY_RESOURCES_DIR", chosen.path.c_str(), 1);
    std::vector<std::string> roots = FileUtils::defaultSearchRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), chosen.path);

    // This folder is never created, so it must be left out of the roots. The variable is cleared
    // straight after the call, or later tests would inherit it.
    setenv("PELLORY_RESOURCES_DIR", (chosen.path + "/missing").c_str(), 1);
    roots = FileUtils::defaultSearchRoots();
    unsetenv("PELLORY_RESOURCES_DIR");
    for (const std::string& root : roots) {
        EXPECT_NE(root, chosen.path + "/missing");
        EXPECT_TRUE(std::filesystem::is_directory(root)) << root;
    }
    // The source tree's Resources/ is always there in a build tree.
    auto resources = std::filesystem::canonical(std::string(PELLORY_TEST_FIXTURES) + "/../../Resources");
    // Both sides are made canonical because the same folder can be spelled with ".." or through a
    // link.
    EXPECT_TRUE(std::any_of(roots.begin(), roots.end(),
                            [&](const std::string& root) { return std::filesystem::canonical(root) == resources; }));
}

// An unpacked package on the machine that built it plays its own content,
// not the source tree's.
TEST(FileUtils, AProgramsOwnContentComesBeforeTheSourceTree) {
    unsetenv("PELLORY_RESOURCES_DIR");
    TemporaryDirectory prefix;
    const std::string program = prefix.file("games");
    const std::string content = FileUtils::contentBesideProgram(program);
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(FileUtils::defaultSearchRoots(program), FileUtils::defaultSearchRoots(""))
        << "no content beside the program: only the source tree";

    // Both folders appear only now, so the call that gave just the source tree above must now give
    // two roots, the program's own first.
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(content);
    std::vector<std::string> roots = FileUtils::defaultSearchRoots(program);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(std::filesystem::canonical(roots[0]), std::filesystem::canonical(prefix.file("share/games/pellory")));
    EXPECT_EQ(std::filesystem::canonical(roots[1]),
              std::filesystem::canonical(std::string(PELLORY_TEST_FIXTURES) + "/../../Resources"));
}

// Only a regular file of a sane size is read; anything else is refused at
// once with the reason, never waited on or swallowed whole.
TEST(FileUtils, ReadFileRefusesWhatIsNotAPlainFileOfASaneSize) {
    TemporaryDirectory directory;
    writeFile(directory.file("plain"), "bytes");
    const std::string huge = directory.file("huge");
    writeFile(huge, "");
    std::filesystem::resize_file(huge, FileUtils::kMaxFileSize + 1);  // sparse: no disk is spent
    // A plain blocking open of a FIFO for reading waits until a writer comes, and none does here,
    // so a reader without a type check would hang the test.
    mkfifo(directory.file("fifo").c_str(), 0644);
    // The expected reason names the device, not a link, so the type is judged after the link is
    // followed.
    std::filesystem::create_symlink("/dev/zero", directory.file("zero"));

    ReadResult<std::vector<std::uint8_t>> bytes = FileUtils::readFile(directory.file("plain"));
    ASSERT_TRUE(bytes) << bytes.getError();
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bytes");

    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"huge", "larger than 67108864 bytes"},
        {"fifo", "not a regular file (a FIFO)"},
        {"zero", "not a regular file (a character device)"},
        {"", "not a regular file (a directory)"},
        {"absent", "No such file or directory"},
    };
    for (const auto& c : refused) {
        bytes = FileUtils::readFile(directory.file(c.name));
        EXPECT_FALSE(bytes) << c.name;
        EXPECT_NE(bytes.getError().find(c.reason), std::string::npos) << c.name << ": " << bytes.getError();
    }
}
