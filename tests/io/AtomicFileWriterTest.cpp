#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "engine/io/AtomicFileWriter.h"
#include "support/TemporaryDirectory.h"

// The writer reads the umask once per process, so the check runs in a fresh
// one (the threadsafe style starts the test binary anew), which also keeps
// this process's umask as it was.
TEST(AtomicFileWriterDeathTest, TheUserUmaskLimitsTheFileMode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::umask(077);
            int mode = -1;
            {
                TemporaryDirectory directory;
                std::string error;
                struct stat info;
                if (AtomicFileWriter::write(directory.file("settings.dat"), {1, 2, 3}, error) &&
                    ::stat(directory.file("settings.dat").c_str(), &info) == 0)
                    mode = static_cast<int>(info.st_mode & 07777);
            }
            if (mode != 0600) std::fprintf(stderr, "the file's mode is %o\n", static_cast<unsigned>(mode));
            std::exit(mode == 0600 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
