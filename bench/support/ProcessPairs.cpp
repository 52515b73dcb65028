/*
 * Compares the start-up cost of whole processes. runProcess forks and executes one command, reads
 * its output through a pipe, and fills a Run from the clock and the kernel's accounting for that
 * child. runProcessPairs calls it for the program, the yardstick and the longer title run in each
 * round, keeps the results in parallel vectors, and prints medians. A single failed process ends
 * the whole comparison with status 1.
 */
#include "support/ProcessPairs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "support/PlayScreenDriver.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    // When the program's "N frames, ..." line, written right after its frame loop, came.
    double lastFrameMs = 0;
};

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// True only if the child exited by itself with status 0; death by a signal counts as failure. The
// argv entries point into args, which must stay unchanged until the exec.
bool runProcess(const std::vector<std::string>& args, Run& run) {
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Started before the fork, so process creation is part of the wall time.
    Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the parent's exit handlers and does not flush
        // its copied stdio buffers a second time; the 127 makes the parent report failure.
        _exit(127);
    }
    // While the parent held a write end itself, the read loop would never see the end of the
    // output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    // Draining the pipe to its end also keeps a talkative child from blocking on a full pipe.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
        // Searches all the text so far, so a marker split over two reads is still found. The time
        // stays 0 if it never comes.
        if (run.lastFrameMs == 0 && text.find(" frames, ") != std::string::npos) run.lastFrameMs = since(start);
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the usage of this child alone, where RUSAGE_CHILDREN would add up all those
    // already waited for.
    if (wait4(child, &status, 0, &usage) != child) return false;
    run.wallMs = since(start);
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    // Linux gives ru_maxrss in KiB, so 51,200 becomes 50 MiB.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup: %s failed\n", args[0].c_str());
        return false;
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    // Averages the middle two of an even count, so 10, 20, 30, 60 gives 25, where percentile would
    // pick 20.
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

template <typename Field>
double medianOf(const std::vector<Run>& runs, Field field) {
    std::vector<double> values;
    // Each column gets its own median, so the figures on one summary line may come from different
    // runs.
    for (const Run& run : runs) values.push_back(run.*field);
    return median(values);
}

void printSummary(const char* what, const std::vector<Run>& runs) {
    std::printf("%-34s wall %7.1f ms  cpu %7.1f ms  peak %5.1f MiB  last frame %7.1f ms\n", what,
                medianOf(runs, &Run::wallMs), medianOf(runs, &Run::cpuMs), medianOf(runs, &Run::peakMiB),
                medianOf(runs, &Run::lastFrameMs));
}
}  // namespace

int runProcessPairs(const char* self, int pairs, int titleFrames) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path bench = fs::canonical("/proc/self/exe", error).parent_path();
    // If the /proc link cannot be resolved the path is empty, and the directory is taken from the
    // command name instead.
    if (bench.empty()) bench = fs::path(self).parent_path();
    const std::string program = (bench.parent_path() / "app" / "pellory").string();
    const std::string plain = (bench / "bench_plain_decode").string();
    // Shared by the program's runs and removed on every return, including the early one after a
    // failure.
    ScratchDataDirectory data;
    const std::vector<std::string> firstFrame = {program, "--headless", "--frames", "1", "--fixed-dt", "--data-dir",
                                                 data.path()};
    const std::vector<std::string> title = {program, "--headless", "--frames", std::to_string(titleFrames),
                                            "--fixed-dt", "--data-dir", data.path()};
    std::vector<Run> programs, titles, plains;
    std::vector<double> ratios, cpuRatios;
    // One untimed pair first, so that both find their files and libraries cached.
    for (int pair = -1; pair < pairs; ++pair) {
        Run ours, towardsTitle, yardstick;
        // Pair -1 gives a remainder of -1 and runs the yardstick first; pair 0 starts with the
        // program, pair 1 with the yardstick, and so on.
        bool ok = pair % 2 == 0 ? runProcess(firstFrame, ours) && runProcess({plain}, yardstick)
                                : runProcess({plain}, yardstick) && runProcess(firstFrame, ours);
        if (!ok || !runProcess(title, towardsTitle)) return 1;
        if (pair < 0) continue;
        programs.push_back(ours);
        titles.push_back(towardsTitle);
        plains.push_back(yardstick);
        // Divided within the pair and only then reduced to a median. Pairs of 60/30, 100/80 and
        // 120/40 ms give ratios 2, 1.25 and 3, so 2, while the medians 100 and 40 would give 2.5.
        ratios.push_back(ours.wallMs / yardstick.wallMs);
        cpuRatios.push_back(ours.cpuMs / yardstick.cpuMs);
        std::printf("pair %2d: pellory %6.1f ms (cpu %5.1f), plain decode %6.1f ms (cpu %5.1f), ratio %.3f\n", pair,
                    ours.wallMs, ours.cpuMs, yardstick.wallMs, yardstick.cpuMs, ratios.back());
    }
    std::printf("medians of %d pairs, %u cores usable:\n", pairs, WorkerPool::availableThreads() + 1);
    printSummary("pellory --headless --frames 1", programs);
    printSummary(("pellory ... --frames " + std::to_string(titleFrames) + " (title)").c_str(), titles);
    printSummary("bench_plain_decode", plains);
    std::printf("ratio pellory / plain decode: wall %.3f, cpu %.3f\n", median(ratios), median(cpuRatios));
    return 0;
}
