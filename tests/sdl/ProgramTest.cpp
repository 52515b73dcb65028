/*
 * Runs the built pellory program as a separate process and judges it from outside, by exit status,
 * printed text and the files it leaves. All tests but the signal one go through runProgram, which
 * hands a command line to the shell with SDL's dummy drivers and catches the output. The signal
 * test forks and execs on its own, because it needs the process id. Settings, pictures and input
 * records are read back with the engine's own readers.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/SettingsFileFormat.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/sdl/InputScript.h"
#include "support/TemporaryDirectory.h"

namespace {
const std::string kProgram = std::string(PELLORY_BINARY_DIR) + "/app/pellory";

// Files of the running test; CTest runs the tests side by side.
std::string scratchPath(const std::string& name) {
    const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::string(PELLORY_BINARY_DIR) + "/tests/program-test-" + test + "-" + name;
}

// Runs the program without a display; its exit status, and its output in `output`.
int runProgram(const std::string& arguments, std::string* output = nullptr) {
    std::string log = scratchPath("output.txt");
    // The arguments go to the shell unquoted, so callers put single quotes round paths and values
    // with blanks. 2>&1 comes after the file redirection, which sends error messages to the same
    // log.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' " + arguments + " >'" + log +
                          "' 2>&1";
    int status = std::system(command.c_str());
    if (output) {
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        *output = text.str();
    }
    // system gives back a wait status, not the exit code; -1 stands for a shell that did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The stream is a temporary, closed at the end of the statement, so the text is on file before the
// program starts.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream program(kProgram);
        // A fatal failure here keeps the test body from running, so a missing build is named as
        // such instead of showing up as odd exit codes.
        ASSERT_TRUE(program.good()) << "build the program first: " << kProgram;
    }
};
}  // namespace

TEST_F(ProgramTest, HelpPrintsUsageAndExitsZero) {
    std::string output;
    EXPECT_EQ(runProgram("--help", &output), 0);
    EXPECT_NE(output.find("Usage: pellory"), std::string::npos);
    EXPECT_NE(output.find("--screenshot FILE"), std::string::npos);
}

TEST_F(ProgramTest, BadCommandLinesSayWhyAndExitTwo) {
    // Each output need only contain the text given. Options take their value as the next word or
    // after an equals sign, and the last case shows that an unreadable script counts as a bad
    // command line too.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"--level", "--level needs a value"},
        {"--level abc", "--level needs a whole number from 1 to 100, not \"abc\""},
        {"--level 101", "--level needs a whole number"},
        {"--frames 0", "--frames needs a whole number"},
        {"--frames=-3", "--frames needs a whole number"},
        {"--headless=yes", "--headless takes no value"},
        {"--runs 2", "--runs only goes with --autoplay or --soak"},
        {"--autoplay --report", "--report needs a value"},
        {"--autoplay --level 1 --player pro", "--player knows no player \"pro\"; the players are expert, casual"},
        {"--level 1 --player casual", "--player only goes with --autoplay"},
        {"--autoplay --level 1 --screenshot last.png", "--screenshot does not go with --autoplay"},
        {"--autoplay --level 1 --record input.txt", "--record does not go with --autoplay"},
        {"--soak --script input.txt", "--script does not go with --soak"},
        {"--headless --frames 1 --script /nonexistent/script.txt", "--script /nonexistent/script.txt: cannot be read"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(runProgram(c.first, &output), 2) << c.first;
        EXPECT_NE(output.find(c.second), std::string::npos) << c.first << " said: " << output;
    }
}

// Numbers are written as numbers, and a script must be a file to replay.
TEST_F(ProgramTest, NumbersWithBlanksAndAScriptThatIsNoFileAreRefused) {
    // The inner single quotes are for the shell: without them the blank before 5 would be lost and
    // the number accepted.
    const std::pair<std::string, const char*> cases[] = {
        {"--headless --frames ' 5'", "--frames needs a whole number from 1 to"},
        {"--headless --frames 1 --level ' 7'", "--level needs a whole number from 1 to 100, not \" 7\""},
        {"--headless --frames 1 --script '" + std::string(PELLORY_BINARY_DIR) + "'",
         "cannot be read: not a regular file (a directory)"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(runProgram(c.first, &output), 2) << c.first;
        EXPECT_NE(output.find(c.second), std::string::npos) << c.first << " said: " << output;
    }
}

// SIGTERM, SIGINT or SIGHUP ends a run without a window at the next frame, its
// record whole, with the status a shell gives a program the signal ended.
TEST_F(ProgramTest, StopSignalsEndHeadlessAndBotRunsPromptly) {
    using Clock = std::chrono::steady_clock;
    const struct {
        std::vector<std::string> arguments;
        int signal;
    } cases[] = {
        {{"--headless", "--fixed-dt"}, SIGTERM},
        {{"--headless"}, SIGINT},
        {{"--headless"}, SIGHUP},
        {{"--autoplay", "--level", "2", "--runs", "100000"}, SIGTERM},
        {{"--autoplay", "--level", "2", "--runs", "100000"}, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " and signal " + std::to_string(c.signal));
        // A fresh directory for each case, so the record can only come from this child.
        TemporaryDirectory data;
        const std::string record = data.file("settings.dat");
        std::vector<std::string> words = {kProgram, "--data-dir", data.path};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        pid_t child = fork();
        // A failed fork gives -1, and kill with -1 would signal every process it may reach.
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::freopen("/dev/null", "w", stdout);
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffers copied from
            // the test process, and 127 cannot pass the status check below.
            _exit(127);
        }
        // Under way once the start-up has saved the record.
        const auto started = Clock::now();
        while (!std::filesystem::exists(record) && Clock::now() - started < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The record is saved during start-up, so a little more time lets the run itself begin
        // before the signal.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(child, c.signal), 0);
        const auto signalled = Clock::now();
        int status = 0;
        pid_t ended = 0;
        // WNOHANG makes waitpid return 0 while the child runs, which lets the wait end after 10
        // seconds.
        while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() - signalled < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            // Killed and then waited for, so that neither a running child nor a zombie outlives
            // the case.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "still running 10 s after the signal";
            continue;
        }
        // The program must exit by itself, not die of the signal: SIGTERM is 15, so 143 is
        // expected, and SIGINT gives 130.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal) << "status " << status;
        ReadResult<std::vector<std::uint8_t>> bytes = FileUtils::readFile(record);
        ASSERT_TRUE(bytes) << bytes.getError();
        ReadResult<SettingsFileFormat::Entries> entries = SettingsFileFormat::decode(bytes.getValue());
        ASSERT_TRUE(entries) << entries.getError();
        EXPECT_EQ(entries->at("Data").size(), 420u);
    }
}

TEST_F(ProgramTest, HeadlessRunEndsAfterItsFramesAndSavesTheLastOne) {
    std::string screenshot = scratchPath("screenshot.png");
    // A picture left by an earlier run would hide one that was not written.
    std::remove(screenshot.c_str());
    EXPECT_EQ(runProgram("--headless --frames 10 --fixed-dt"), 0);
    EXPECT_EQ(runProgram("--headless --frames 3 --fixed-dt --level 4 --screenshot '" + screenshot + "'"), 0);

    installDesktopServices();
    ReadResult<std::vector<std::uint8_t>> bytes = FileUtils::readFile(screenshot);
    ASSERT_TRUE(bytes) << bytes.getError();
    Image picture;
    std::string error;
    ASSERT_TRUE(ImageDecoder::getInstance()->decode(bytes.getValue(), picture, error)) << error;
    EXPECT_EQ(picture.width, 393);
    EXPECT_EQ(picture.height, 700);
}

TEST_F(ProgramTest, RecordingAReplayGivesBackTheScript) {
    std::string script = scratchPath("script.txt");
    std::string record = scratchPath("record.txt");
    writeFile(script, "0 down 120.5 300\n1 move 130 300\n3 up 130 300\n4 key 6\n6 down 1 2\n");
    // Five frames are 0 to 4, so the key in frame 4 is still played and recorded.
    ASSERT_EQ(runProgram("--headless --fixed-dt --frames 5 --script '" + script + "' --record '" + record + "'"), 0);

    ReadResult<std::vector<InputScriptEvent>> played = InputScript::load(script);
    ReadResult<std::vector<InputScriptEvent>> recorded = InputScript::load(record);
    ASSERT_TRUE(played) << played.getError();
    ASSERT_TRUE(recorded) << recorded.getError();
    played->pop_back();  // frame 6 lies beyond the run's five frames
    EXPECT_EQ(recorded.getValue(), played.getValue());
}
