// The import of a catalogue of the real one's size (3,700 questions, 1,900 for category B,
// three translations, a media folder) by vialto-catalogue, against openpyxl's read-only mode
// only reading the same workbook, each a whole process, measured alternately in the same run.
// Prints the median wall time and the median peak resident memory of each.
//
//   bench_catalogue [runs]      (default 5)
#include "ProcessSample.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using BenchProcess::Median;
using BenchProcess::Sample;

const char *const OpenpyxlRead =
    "import sys, openpyxl\n"
    "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
    "rows = sum(1 for sheet in book.worksheets for row in sheet.iter_rows(values_only=True))\n"
    "print(rows)\n";

std::string TemporaryFolder(const char *name)
{
    std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name + "-XXXXXX";
    if (!::mkdtemp(path.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string work = TemporaryFolder("bench-catalogue");
    const std::string workbook = work + "/katalog.xlsx";
    const std::string media = work + "/media";
    BenchProcess::Run({"/usr/bin/python3", MAKE_CATALOGUE_SCRIPT, workbook, media});

    const std::string log = work + "/out.txt";
    BenchProcess::Options quiet;
    quiet.outputFile = log;
    std::vector<double> toolTimes, peerTimes;
    std::vector<long> toolPeaks, peerPeaks;
    for (int i = 0; i <= runs; ++i) {
        const std::string program = work + "/program" + std::to_string(i);
        const Sample peer = BenchProcess::Run({"/usr/bin/python3", "-c", OpenpyxlRead, workbook}, quiet);
        const Sample tool = BenchProcess::Run(
            {CATALOGUE_TOOL_FILE, "--program-folder", program, "import", workbook, "--media", media}, quiet);
        if (i == 0)
            continue; // the first pair warms the file cache
        peerTimes.push_back(peer.seconds);
        peerPeaks.push_back(peer.peakKiB);
        toolTimes.push_back(tool.seconds);
        toolPeaks.push_back(tool.peakKiB);
    }
    std::system(("rm -rf '" + work + "'").c_str());

    const double tool = Median(toolTimes) * 1000, peer = Median(peerTimes) * 1000;
    std::printf("catalogue of 3700 rows (1900 for B), median of %d runs\n", runs);
    std::printf("import time   vialto-catalogue %9.1f ms   openpyxl read-only %9.1f ms   ratio %.2f (goal 0.50 or "
                "less)\n",
                tool, peer, tool / peer);
    std::printf("peak memory   vialto-catalogue %9.1f MiB  openpyxl read-only %9.1f MiB  (goal 300 MiB or less)\n",
                Median(toolPeaks) / 1024.0, Median(peerPeaks) / 1024.0);
    return 0;
}
