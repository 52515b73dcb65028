#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The desktop program, started from a test without a display or sound device.
struct ProgramRun {
    static std::string program() { return std::string(PELLORY_BINARY_DIR) + "/app/pellory"; }

    // Starts it with both outputs going to `outputFile`; -1 when it could not fork.
    // A `fileSizeLimit` in bytes makes every longer write fail as on a full disk.
    static pid_t start(const std::vector<std::string>& arguments, const std::string& outputFile,
                       rlim_t fileSizeLimit = RLIM_INFINITY) {
        const std::string path = program();
        pid_t child = fork();
        if (child != 0) return child;
        if (fileSizeLimit != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen(outputFile.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }

    // Its exit status, -1 when a signal ended it or it ran past `limit` (then it is killed).
    static int wait(pid_t child, std::chrono::seconds limit = std::chrono::seconds(120)) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs it to the end: the exit status, what it printed in `output`.
    static int run(const std::vector<std::string>& arguments, const std::string& outputFile, std::string& output,
                   rlim_t fileSizeLimit = RLIM_INFINITY) {
        pid_t child = start(arguments, outputFile, fileSizeLimit);
        if (child < 0) return -1;
        int status = wait(child);
        output = read(outputFile);
        return status;
    }
};
