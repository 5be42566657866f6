#pragma once

// One run of a program in a process of its own, for the benchmarks that hold a whole program
// against a floor: its wall time and its own peak resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace BenchProcess {

struct Sample
{
    double seconds = 0;
    long peakKiB = 0;
};

struct Options
{
    const std::vector<std::string> *environment = nullptr; // this process's when none
    std::string outputFile;                                // standard output and error; inherited when empty
    bool mustSucceed = true;                               // a non-zero exit status ends the benchmark
};

// Runs arguments[0] with the rest as its arguments. A program that cannot be started or that
// does not end normally ends the benchmark with status 2: a figure from a failed run would
// mislead.
inline Sample Run(std::vector<std::string> arguments, const Options &options = {})
{
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    std::vector<char *> envp;
    if (options.environment) {
        environment = *options.environment;
        for (std::string &entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), options.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)
        || (options.mustSucceed && WEXITSTATUS(status) != 0)) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", argv[0], status);
        std::exit(2);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), usage.ru_maxrss};
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace BenchProcess
