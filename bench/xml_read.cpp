// xml_read RUNS FILE...
//
// Times the XML reader alone on each file: RUNS loads into a document tree
// inside this process, and prints "<file> <median seconds>" per file, for
// bench/read_bench.sh to set beside xmllint on the same files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ProjectReader.h"
#include "XmlReader.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xml_read RUNS FILE...\n");
        return 2;
    }
    const int runs = std::max(1, std::stoi(argv[1]));
    for (int f = 2; f < argc; ++f) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            try {
                XmlDocument::LoadFile(argv[f], kProjectFileBound);
            } catch (const XmlError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        std::printf("%s %.6f\n", argv[f], median);
    }
    return 0;
}
