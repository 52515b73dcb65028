#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "IoTestSupport.h"
#include "engine/io/FileUtils.h"

namespace {
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(FileUtils, EarlierRootsWinAndOnlyRegularFilesAreFound) {
    TemporaryDirectory first, second;
    writeFile(first.file("both.txt"), "first");
    writeFile(second.file("both.txt"), "second");
    writeFile(second.file("only-second.txt"), "only");
    std::filesystem::create_directory(first.file("folder"));

    FileUtils& files = FileUtils::getInstance();
    files.setSearchRoots({first.path, second.path + "/"});
    EXPECT_EQ(files.getStringFromFile("both.txt"), "first");
    EXPECT_EQ(files.fullPathForFilename("only-second.txt"), second.path + "/only-second.txt");
    EXPECT_EQ(files.fullPathForFilename(second.file("both.txt")), second.file("both.txt"));
    EXPECT_FALSE(files.isFileExist("folder"));
    EXPECT_FALSE(files.isFileExist("absent.txt"));
    EXPECT_FALSE(files.isFileExist(""));

    LogCapture log;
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

    setenv("PELLORY_RESOURCES_DIR", (chosen.path + "/missing").c_str(), 1);
    roots = FileUtils::defaultSearchRoots();
    unsetenv("PELLORY_RESOURCES_DIR");
    for (const std::string& root : roots) {
        EXPECT_NE(root, chosen.path + "/missing");
        EXPECT_TRUE(std::filesystem::is_directory(root)) << root;
    }
    // The source tree's Resources/ is always there in a build tree.
    auto resources = std::filesystem::canonical(std::string(PELLORY_TEST_FIXTURES) + "/../../Resources");
    EXPECT_TRUE(std::any_of(roots.begin(), roots.end(),
                            [&](const std::string& root) { return std::filesystem::canonical(root) == resources; }));
}
