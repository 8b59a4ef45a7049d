// vortalis-bench-startup RUNS PROGRAM_DIR SHELL MINIMAL: starts both programs
// RUNS times, alternating, and reports the median time from start to the
// first frame on the screen, the resident memory once idle, and the slide.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A value of -1 means that the figure was not measured.
struct Sample {
    double firstFrameMs = -1;
    double residentKiB = -1;
    double slideMs = -1;
};

// Finds the VmRSS line in the process's status file. The 6 skips the label "VmRSS:"; atof then
// passes over the blanks and stops before the unit. Gives -1 when there is no such line, as for a
// process that has ended.
double residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return -1;
}

// Starts the program with its standard error on a pipe and times it by the marks it prints there,
// then reads its memory, stops it and reaps it.
Sample runOnce(const std::string& program, const std::string& directory)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const auto start = Clock::now();
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        return {};
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its own writing end; while that stayed open, read would not report the
    // end of the pipe after the child has gone.
    close(pipeFds[1]);

    Sample sample;
    std::string seen;
    char buffer[512];
    const std::string slideMark = "slide done in ";
    const auto deadline = start + std::chrono::seconds(20);
    // The minimal window prints no slide time, so for it the loop may stop at the first frame.
    bool wantSlide = program.find("vortalis-bench-minimal") == std::string::npos;
    while (Clock::now() < deadline) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        // Output is gathered in one string because a read may end in the middle of a mark.
        seen.append(buffer, static_cast<std::size_t>(got));
        if (sample.firstFrameMs < 0 && seen.find("first frame") != std::string::npos)
            sample.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto mark = seen.find(slideMark);
        // Waits for the unit behind the number. If "slide done in 41" came first and "7.5 ms" with
        // the next read, the slide would otherwise be taken as 41 instead of 417.5.
        if (mark != std::string::npos && seen.find(" ms", mark) != std::string::npos)
            sample.slideMs = std::atof(seen.c_str() + mark + slideMark.size());
        if (sample.firstFrameMs >= 0 && (!wantSlide || sample.slideMs >= 0))
            break;
    }
    // Idle for a moment, then read the resident memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Must come before the kill, since an ended process has no resident memory to report.
    sample.residentKiB = residentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(pipeFds[0]);
    return sample;
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the mean of the
// middle two: 10, 12, 14, 20 gives 13.
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM_DIR SHELL MINIMAL\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string directory = argv[2];
    std::vector<double> shellFrame, shellMemory, slide, minimalFrame, minimalMemory;
    // Taking turns spreads a slow change in the machine's load over both programs.
    for (int i = 0; i < runs; ++i) {
        const Sample shell = runOnce(argv[3], directory);
        const Sample minimal = runOnce(argv[4], directory);
        shellFrame.push_back(shell.firstFrameMs);
        shellMemory.push_back(shell.residentKiB);
        slide.push_back(shell.slideMs);
        minimalFrame.push_back(minimal.firstFrameMs);
        minimalMemory.push_back(minimal.residentKiB);
    }
    const double sf = median(shellFrame), mf = median(minimalFrame);
    const double sm = median(shellMemory), mm = median(minimalMemory);
    std::printf("runs                      %d each, alternating\n", runs);
    std::printf("first frame, shell        %.1f ms (median)\n", sf);
    std::printf("first frame, minimal Qt   %.1f ms (median)\n", mf);
    // For example, 250 ms against 200 ms gives 1.250, which just meets the goal.
    std::printf("first frame ratio         %.3f (goal <= 1.25)\n", sf / mf);
    std::printf("resident idle, shell      %.0f KiB (median)\n", sm);
    std::printf("resident idle, minimal Qt %.0f KiB (median)\n", mm);
    std::printf("memory ratio              %.3f (goal <= 1.15)\n", sm / mm);
    std::printf("slide of the text strip   %.1f ms (median, 303 frames)\n", median(slide));
    return 0;
}
