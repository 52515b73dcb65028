/*
 * Checks that the settings store keeps named blobs across a flush and a reload, and that what is
 * on disk survives damage, unreadable files, links, rival processes and kills. The store is one
 * shared instance, so a test points it at a temporary directory with storeIn, which also drops
 * what it holds in memory; calling storeIn again on the same directory stands for a restart of the
 * game. Changes reach the disk only through flush. A damaged file is set aside and saving goes on,
 * whereas a file that cannot be read blocks saving for as long as the store stays with it. The
 * last tests fork children that save while the parent watches or kills them.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>

#include "IoTestSupport.h"
#include "engine/io/SettingsStore.h"
#include "support/TestSeed.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as no bytes, so a comparison means something only when the
// expected bytes are known not to be empty.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, and the temporary stream closes the file before the next statement
// runs.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Byte i is seed + 7 * i, kept to 8 bits: seed 250 gives 250, 1, 8. Two patterns with different
// seeds differ at every position, so a mixture of two records can match neither.
Bytes patterned(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// Points the store at a directory and reads it afresh.
SettingsStore& storeIn(const std::string& directory) {
    SettingsStore& store = SettingsStore::getInstance();
    // This only chooses the folder. The file is read at the first access afterwards, which the
    // test that runs out of file descriptors relies on.
    store.setDataDirectory(directory);
    return store;
}
}  // namespace

TEST(SettingsStore, BlobsSurviveAFlushAndAReload) {
    TemporaryDirectory temporary;
    // Neither level of this path exists yet, so flush has to create both.
    const std::string directory = temporary.file("nested/data");
    const Bytes record = patterned(420, 3);
    const Bytes withZeros{0, 0, 255, 0};
    {
        SettingsStore& store = storeIn(directory);
        Bytes out;
        EXPECT_FALSE(store.getBlob("Data", out));
        store.setBlob("Data", record);
        store.setBlob("Empty", {});
        // The value holds zero bytes inside and at its end, so it comes back whole only if lengths
        // are stored; the key has bytes outside ASCII.
        store.setBlob("Z\xC3\xA9ro", withZeros);
        store.setBlob("Gone", {1});
        store.remove("Gone");
        LogCapture log;
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(errorLines(log).empty()) << joinedLines(log);
    }
    EXPECT_EQ(SettingsStore::getInstance().getFilePath(), directory + "/settings.dat");
    EXPECT_TRUE(exists(directory + "/settings.dat"));
    // No temporary file may remain once a save has succeeded.
    EXPECT_FALSE(exists(directory + "/settings.dat.tmp"));

    // Drops the entries in memory, so the blobs below can only come from the file.
    SettingsStore& store = storeIn(directory);
    Bytes out;
    ASSERT_TRUE(store.getBlob("Data", out));
    EXPECT_EQ(out, record);
    // An empty blob is still an entry: getBlob succeeds with no bytes, unlike the removed one at
    // the end.
    ASSERT_TRUE(store.getBlob("Empty", out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(store.getBlob("Z\xC3\xA9ro", out));
    EXPECT_EQ(out, withZeros);
    EXPECT_FALSE(store.getBlob("Gone", out));
}

// The file written by hand from the format's description must read back,
// and the store must write the same bytes for the same entries.
TEST(SettingsStore, ReadsAndWritesTheDocumentedFormat) {
    TemporaryDirectory directory;
    const Bytes golden = readBytes(kIoFixtures + "/settings-v1.dat");
    ASSERT_FALSE(golden.empty());
    // The store works on a copy, so the flush below cannot touch the fixture itself.
    writeBytes(directory.file("settings.dat"), golden);

    SettingsStore& store = storeIn(directory.path);
    Bytes out;
    ASSERT_TRUE(store.getBlob("Data", out));
    // The extra parentheses keep the preprocessor from taking the commas between the braces as
    // separators of macro arguments.
    EXPECT_EQ(out, (Bytes{1, 0, 0, 0, 0x30, 0, 0, 0}));
    ASSERT_TRUE(store.getBlob("Name", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "Pellory \xC3\xA9");

    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readBytes(directory.file("settings.dat")), golden);
}

TEST(SettingsStore, DamagedFileIsSetAsideAndReadAsEmpty) {
    TemporaryDirectory source;
    {
        SettingsStore& store = storeIn(source.path);
        store.setBlob("Data", patterned(420, 9));
        ASSERT_TRUE(store.flush());
    }
    const Bytes good = readBytes(source.file("settings.dat"));
    // Works on a copy, so each case differs from the good file by one byte only.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The reasons also fix the order of the checks. A changed magic or version byte would break
    // the checksum too, yet the magic or the version is what must be named, so both are looked at
    // first. The 16 bytes of text are long enough to pass the length check and then fail on the
    // magic.
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty file", {}, "shorter than a header"},
        {"truncated", Bytes(good.begin(), good.end() - 1), "checksum mismatch"},
        {"cut in an entry", Bytes(good.begin(), good.begin() + 100), "checksum mismatch"},
        {"flipped byte", changed(200, static_cast<std::uint8_t>(good[200] ^ 0x10)), "checksum mismatch"},
        {"wrong magic", changed(0, 'X'), "wrong magic"},
        {"newer version", changed(4, 2), "unsupported version 2"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'}, "wrong magic"},
    };
    for (const auto& c : cases) {
        TemporaryDirectory directory;
        const std::string file = directory.file("settings.dat");
        writeBytes(file, c.bytes);
        LogCapture log;
        SettingsStore& store = storeIn(directory.path);
        Bytes out;
        EXPECT_FALSE(store.getBlob("Data", out)) << c.what;
        EXPECT_EQ(errorLines(log).size(), 1u) << c.what << "\n" << joinedLines(log);
        EXPECT_TRUE(log.hasError("\"" + file + "\" is damaged")) << joinedLines(log);
        EXPECT_TRUE(log.hasError(c.reason)) << joinedLines(log);
        // Setting the file aside must keep its bytes exactly as they were, so the player's data
        // can still be looked at.
        EXPECT_EQ(readBytes(file + ".corrupt"), c.bytes) << c.what;
        EXPECT_FALSE(exists(file)) << c.what;

        // After damage the store is empty but usable: a new value can be saved under the usual
        // name and read back after a restart.
        store.setBlob("Data", {7});
        ASSERT_TRUE(store.flush()) << c.what;
        ASSERT_TRUE(storeIn(directory.path).getBlob("Data", out)) << c.what;
        EXPECT_EQ(out, Bytes{7}) << c.what;
    }
}

// Every damaged file gets a copy of its own beside the new one, named in
// order; however often it happens, only the newest five stay, and only as
// many of them as fit in 16 MiB together (the newest always).
TEST(SettingsStore, DamagedCopiesStayBoundedInNumberAndSize) {
    // Copies are numbered from 0 in the order of damage. Of eight, the newest five are 3 to 7. Two
    // of 7 MiB make 14 MiB and fit, but a third would make 21, so copy 0 goes. The single copy of
    // 20 MiB is over the limit and stays because it is the newest.
    const struct {
        const char* what;
        int damages;
        std::size_t size;
        std::vector<int> kept;
    } cases[] = {
        {"three small ones", 3, 3, {0, 1, 2}},
        {"eight small ones", 8, 3, {3, 4, 5, 6, 7}},
        {"three of 7 MiB", 3, 7 << 20, {1, 2}},
        {"one of 20 MiB", 1, 20 << 20, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory directory;
        const std::string file = directory.file("settings.dat");
        // copy(0) has no number in its name and copy(3) ends in ".corrupt.3". Numbers go on rising
        // after old copies are deleted: the seventh damage must be kept as ".6" although the
        // unnumbered name is free again by then.
        auto copy = [&](int n) { return file + ".corrupt" + (n > 0 ? "." + std::to_string(n) : ""); };
        // Shares the beginning of the name but ends in no number, so the clean-up of old copies
        // must leave it alone.
        writeBytes(directory.file("settings.dat.corrupt.notes"), {1});
        for (int i = 0; i < c.damages; ++i) {
            // The round's number is the seed, so the content of a copy tells which damage it came
            // from.
            writeBytes(file, patterned(c.size, static_cast<std::uint8_t>(i)));
            LogCapture log;
            Bytes out;
            EXPECT_FALSE(storeIn(directory.path).getBlob("Data", out));
            EXPECT_TRUE(log.hasError("kept as \"" + copy(i) + "\"")) << joinedLines(log);
        }
        for (int n = 0; n < c.damages; ++n) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), n) != c.kept.end();
            ASSERT_EQ(exists(copy(n)), kept) << copy(n);
            if (kept) {
                EXPECT_EQ(readBytes(copy(n)), patterned(c.size, static_cast<std::uint8_t>(n))) << copy(n);
            }
        }
        EXPECT_TRUE(exists(directory.file("settings.dat.corrupt.notes"))) << "not a copy of the store's";
    }
}

// What saves killed between creating their temporary file and renaming it
// left behind goes at the next start; names not of that pattern stay.
TEST(SettingsStore, StartUpRemovesTheTemporaryFilesOfKilledSaves) {
    TemporaryDirectory directory;
    storeIn(directory.path).setBlob("Data", patterned(420, 4));
    ASSERT_TRUE(SettingsStore::getInstance().flush());
    // Exactly six characters follow ".tmp." in a leftover. Among the names to be kept, "short" has
    // five, another belongs to a different file, and the last is a copy of a damaged file.
    const std::string leftovers[] = {"settings.dat.tmp.Ab3dE1", "settings.dat.tmp.zzzzzz"};
    const std::string others[] = {"settings.dat.tmp.short", "other.dat.tmp.ABCDEF", "settings.dat.corrupt"};
    for (const std::string& name : leftovers) writeBytes(directory.file(name), {1, 2});
    for (const std::string& name : others) writeBytes(directory.file(name), {3});
    Bytes out;
    // The first read must have done the clean-up without disturbing the real settings file beside
    // the leftovers.
    ASSERT_TRUE(storeIn(directory.path).getBlob("Data", out));
    EXPECT_EQ(out, patterned(420, 4));
    for (const std::string& name : leftovers) EXPECT_FALSE(exists(directory.file(name))) << name;
    for (const std::string& name : others) EXPECT_TRUE(exists(directory.file(name))) << name;
}

// A settings file that is a link (say into a synced folder) stays one: the
// save goes to the link's target, relative links included.
TEST(SettingsStore, ASaveThroughALinkUpdatesItsTarget) {
    TemporaryDirectory root;
    std::filesystem::create_directories(root.file("synced"));
    std::filesystem::create_directories(root.file("data"));
    storeIn(root.file("synced")).setBlob("Data", patterned(420, 1));
    ASSERT_TRUE(SettingsStore::getInstance().flush());
    // With a name of its own, the target can be reached only through the link and not by looking
    // for settings.dat.
    std::filesystem::rename(root.file("synced/settings.dat"), root.file("synced/record.dat"));
    // A relative target is resolved from the folder of the link, so this means
    // data/../synced/record.dat, whatever the working directory is.
    std::filesystem::create_symlink("../synced/record.dat", root.file("data/settings.dat"));

    SettingsStore& store = storeIn(root.file("data"));
    Bytes out;
    ASSERT_TRUE(store.getBlob("Data", out));
    store.setBlob("Data", patterned(420, 2));
    ASSERT_TRUE(store.flush());
    // Renaming a new file over the link would turn it into a regular file and leave the target
    // with the old record.
    EXPECT_TRUE(std::filesystem::is_symlink(root.file("data/settings.dat")));
    EXPECT_EQ(readBytes(root.file("synced/record.dat")), readBytes(root.file("data/settings.dat")));
    ASSERT_TRUE(storeIn(root.file("data")).getBlob("Data", out));
    EXPECT_EQ(out, patterned(420, 2));
}

// A file that is there but cannot be read may well hold the player's whole
// progress: the store plays on empty, says so once, and never writes over it.
TEST(SettingsStore, AFileThatCannotBeReadIsNeverReplaced) {
    TemporaryDirectory source;
    storeIn(source.path).setBlob("Data", patterned(420, 5));
    ASSERT_TRUE(SettingsStore::getInstance().flush());
    const Bytes good = readBytes(source.file("settings.dat"));

    // make puts the obstacle in place of the settings file, and around wraps only the first read.
    // rootCanRead is false where the obstacle is a permission bit, which does not stop root.
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> make;
        // Runs around the first read of the store.
        std::function<void(const std::function<void()>& read)> around;
        const char* reason;
        bool rootCanRead;
    };
    auto plainRead = [](const std::function<void()>& read) { read(); };
    // No descriptor left to open the file with, as under EMFILE.
    auto noDescriptors = [](const std::function<void()>& read) {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // dup returns the lowest free descriptor number, and the limit is one above the highest
        // number allowed. With 0 to 5 open it returns 6, and a limit of 6 then leaves no number
        // for a new file, while those already open go on working.
        int lowest = dup(0);
        ASSERT_GE(lowest, 0);
        close(lowest);
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(lowest);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        read();
        // Restored right after the read, so the flushes later on have descriptors again and must
        // refuse because of the failed read, not for want of a descriptor. Only the soft limit was
        // lowered, so raising it needs no privilege.
        setrlimit(RLIMIT_NOFILE, &saved);
    };
    auto keepGood = [&](const std::string& file) { writeBytes(file, good); };
    const Case cases[] = {
        {"no file descriptor left", keepGood, noDescriptors, "Too many open files", true},
        {"no read permission", [&](const std::string& file) { keepGood(file); chmod(file.c_str(), 0); }, plainRead,
         "Permission denied", false},
        {"a FIFO", [](const std::string& file) { mkfifo(file.c_str(), 0644); }, plainRead, "a FIFO", true},
        {"a link to /dev/zero", [](const std::string& file) { symlink("/dev/zero", file.c_str()); }, plainRead,
         "a character device", true},
        {"a directory", [](const std::string& file) { std::filesystem::create_directory(file); }, plainRead,
         "a directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.rootCanRead && geteuid() == 0) {
            // Printed by hand because GTEST_SKIP would leave the whole test and drop the remaining
            // cases.
            std::printf("[ SKIPPED  ] \"%s\": root reads any file whatever its mode\n", c.what);
            continue;
        }
        TemporaryDirectory directory;
        const std::string file = directory.file("settings.dat");
        c.make(file);
        struct stat before {};
        // lstat looks at a link itself and not at /dev/zero behind it, so replacing the link would
        // show as well.
        ASSERT_EQ(lstat(file.c_str(), &before), 0);

        LogCapture log;
        SettingsStore& store = storeIn(directory.path);
        Bytes out;
        c.around([&] { EXPECT_FALSE(store.getBlob("Data", out)); });
        store.setBlob("Data", {7});
        // The second flush must fail as quietly as the first: the one error counted below is the
        // one from the read.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(errorLines(log).size(), 1u) << joinedLines(log);
        EXPECT_TRUE(log.hasError("Cannot read settings file \"" + file + "\"")) << joinedLines(log);
        EXPECT_TRUE(log.hasError(c.reason)) << joinedLines(log);
        EXPECT_TRUE(log.hasError("playing on without saving")) << joinedLines(log);

        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        // Saving by way of a temporary file and a rename would give the name a new inode, even if
        // the bytes were the same.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        // Only the regular files have a record to compare. Opening the FIFO here would block, and
        // /dev/zero has no end.
        if (S_ISREG(before.st_mode)) {
            // Gives back the permission that one case took away; without it the check itself could
            // not read the file.
            chmod(file.c_str(), 0644);
            EXPECT_EQ(readBytes(file), good);
            // Once it can be read again, the record is all there.
            ASSERT_TRUE(storeIn(directory.path).getBlob("Data", out));
            EXPECT_EQ(out, patterned(420, 5));
        }
    }
}

// Two copies of the game on one data folder: every save of either must land.
TEST(SettingsStore, TwoProcessesSavingInOneFolderBothSucceed) {
    TemporaryDirectory directory;
    // Returns the child's process id in the parent. The child never returns: it saves 300 times
    // and leaves through _exit, so it does not run the rest of the test.
    auto saver = [&](std::uint8_t seed) {
        pid_t child = fork();
        if (child != 0) return child;
        // The kernel kills the child if the parent dies, and the alarm ends it after 20 seconds if
        // a save hangs. An end by signal fails the WIFEXITED check in the parent.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        alarm(20);
        int failures = 0;
        SettingsStore& store = storeIn(directory.path);
        for (int i = 0; i < 300; ++i) {
            // The pattern changes with each round, so successive saves differ.
            store.setBlob("Data", patterned(420, static_cast<std::uint8_t>(seed + i)));
            if (!store.flush()) ++failures;
        }
        // The count is reduced to 0 or 1 because only the low 8 bits of an exit status reach the
        // parent: 256 failures would look like none. _exit also skips the exit handlers and
        // buffered output copied from the parent.
        _exit(failures == 0 ? 0 : 1);
    };
    LogCapture quiet;
    // Both children are started before either is waited for, so their saves overlap.
    pid_t children[] = {saver(1), saver(100)};
    for (pid_t child : children) {
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    Bytes out;
    EXPECT_TRUE(storeIn(directory.path).getBlob("Data", out));
    // A copy of a damaged file here would show that some read met a half-written one.
    for (const auto& entry : std::filesystem::directory_iterator(directory.path))
        EXPECT_EQ(entry.path().filename(), "settings.dat") << "left behind";
}

TEST(SettingsStore, DataDirectoryFollowsTheDocumentedOrder) {
    const char* names[] = {"PELLORY_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // The values are copied into strings, since the pointer from getenv may no longer be valid
    // once the environment is changed.
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : names)
        if (const char* value = getenv(name)) saved.emplace_back(name, value);
    for (const char* name : names) unsetenv(name);

    SettingsStore& store = SettingsStore::getInstance();
    store.setDataDirectory("");
    // From here on each step adds a source that outranks those already set, and the lower ones
    // stay in place. The folder is worked out again on each call, so a changed variable counts at
    // once.
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(store.getDataDirectory(), "/home/player/.local/share/pellory");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and the folder under HOME
    // still holds.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(store.getDataDirectory(), "/home/player/.local/share/pellory");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(store.getDataDirectory(), "/xdg/pellory");
    // This folder is used as given, whereas "/pellory" is added to the one from XDG_DATA_HOME.
    setenv("PELLORY_DATA_DIR", "/chosen", 1);
    EXPECT_EQ(store.getDataDirectory(), "/chosen");
    store.setDataDirectory("/given");
    EXPECT_EQ(store.getDataDirectory(), "/given");
    EXPECT_EQ(store.getFilePath(), "/given/settings.dat");

    // Variables that were unset before have no saved entry, so they are all cleared first and then
    // the saved ones are put back.
    for (const char* name : names) unsetenv(name);
    for (const auto& [name, value] : saved) setenv(name, value.c_str(), 1);
}

TEST(SettingsStore, FlushReportsADirectoryThatCannotBeMade) {
    TemporaryDirectory temporary;
    // A regular file stands where a folder is needed, so creating the path fails even for root,
    // which a missing permission would not ensure.
    writeBytes(temporary.file("plain-file"), {1});
    SettingsStore& store = storeIn(temporary.file("plain-file/data"));
    store.setBlob("Data", {1});
    // Starts after the entry is set, so the single error counted is the one from the flush.
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(errorLines(log).size(), 1u) << joinedLines(log);
    const std::string path = temporary.file("plain-file/data/settings.dat");
    EXPECT_TRUE(log.hasError("Cannot save settings to \"" + path + "\"")) << joinedLines(log);
}

// A child flushes two different records in turn until it is killed at a
// random moment; whatever instant the kill lands on, the file must read as
// exactly one whole record: the one from before the child, or one of its two.
TEST(SettingsStore, KillDuringFlushLeavesOneWholeRecord) {
    using Clock = std::chrono::steady_clock;
    TemporaryDirectory directory;
    // The records differ in size as well as in pattern, so a file cut short or mixed from two
    // saves equals none of them. The larger two take more writing, which gives a kill more time to
    // land in the middle.
    const Bytes records[] = {patterned(420, 1), patterned(96 * 1024, 2), patterned(160 * 1024, 3)};
    // The failure messages print the seed, so a failing series of delays can be tried again.
    const unsigned seed = testSeed(20270102);
    std::mt19937 random(seed);
    int seen[3] = {0, 0, 0};
    const int runs = 200;
    for (int run = 0; run < runs; ++run) {
        // Puts records[0] back on disk at the start of each run, so finding it afterwards means
        // that no save of the child took effect.
        SettingsStore& store = storeIn(directory.path);
        store.setBlob("Data", records[0]);
        Clock::time_point started = Clock::now();
        ASSERT_TRUE(store.flush());
        // Kills spread over a few flushes' time, however fast this disk is.
        auto flushTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
        // The delay runs from 0 to 4 * flushTime + 199 microseconds: up to 2199 for a flush of
        // 500. The added 200 also keeps the divisor above zero when the flush measures as 0.
        auto killAfter = static_cast<useconds_t>(random() % (4 * flushTime + 200));

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            alarm(20);  // never outlive a stuck test
            // next alternates between 1 and 2, since 3 - 1 = 2 and 3 - 2 = 1, so the child never
            // writes records[0].
            for (int next = 1;; next = 3 - next) {
                store.setBlob("Data", records[next]);
                store.flush();
            }
        }
        usleep(killAfter);
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up, and the
        // folder stays as it was at that instant.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "seed " << seed;

        LogCapture log;
        Bytes out;
        // Reads the file afresh. The parent's own memory still holds records[0] and would hide
        // what the child left on disk.
        ASSERT_TRUE(storeIn(directory.path).getBlob("Data", out)) << "run " << run << ", seed " << seed;
        ASSERT_TRUE(errorLines(log).empty()) << joinedLines(log) << "run " << run << ", seed " << seed;
        int which = 0;
        while (which < 3 && out != records[which]) ++which;
        // which is 3 when no record matched. The check is fatal because the next line uses it as
        // an index into three counters.
        ASSERT_LT(which, 3) << "torn record of " << out.size() << " bytes, run " << run << ", seed " << seed;
        ++seen[which];
    }
    // Covers the runs together: the folder is shared by all of them, so a file set aside in an
    // earlier run would still be here.
    EXPECT_FALSE(exists(directory.file("settings.dat.corrupt")));
    // Kills must have landed both before and after the child's writes, or the
    // test proved nothing.
    EXPECT_GT(seen[0], 0) << "seed " << seed;
    // Either of the child's records will do; which of the two was on disk at the kill is a matter
    // of timing.
    EXPECT_GT(seen[1] + seen[2], 0) << "seed " << seed;
}
