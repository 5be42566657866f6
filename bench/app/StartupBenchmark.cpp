// Start-up of Vialto, from process start to the first paint of the main menu (the splash's
// deliberate one-second wait left out by --quit-on-first-paint), against a minimal Qt
// Widgets program that shows one window, measured alternately in the same run. Prints the
// median wall time and the median peak resident memory of each, and their ratios.
//
//   bench_app_startup [runs]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "ProcessSample.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using BenchProcess::Median;
using BenchProcess::Sample;

Sample RunOnce(std::vector<std::string> arguments)
{
    return BenchProcess::Run(std::move(arguments));
}

void Report(const char *what, double program, double floor, const char *unit)
{
    std::printf("%-12s vialto %9.3f %s   minimal %9.3f %s   ratio %.2f (goal 1.50 or less)\n", what, program, unit,
                floor, unit, program / floor);
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    std::vector<double> programTimes, floorTimes;
    std::vector<long> programPeaks, floorPeaks;
    RunOnce({MINIMAL_PROGRAM_FILE}); // warm the file cache for both
    RunOnce({VIALTO_PROGRAM_FILE, "--quit-on-first-paint"});
    for (int i = 0; i < runs; ++i) {
        const Sample floor = RunOnce({MINIMAL_PROGRAM_FILE});
        const Sample program = RunOnce({VIALTO_PROGRAM_FILE, "--quit-on-first-paint"});
        floorTimes.push_back(floor.seconds);
        floorPeaks.push_back(floor.peakKiB);
        programTimes.push_back(program.seconds);
        programPeaks.push_back(program.peakKiB);
    }
    std::printf("start-up to first paint, median of %d runs, platform %s\n", runs, std::getenv("QT_QPA_PLATFORM"));
    Report("time", Median(programTimes) * 1000, Median(floorTimes) * 1000, "ms ");
    Report("peak memory", Median(programPeaks) / 1024.0, Median(floorPeaks) / 1024.0, "MiB");
    return 0;
}
