#pragma once
// The process's peak resident memory so far, in megabytes (VmHWM), for the benchmarks' peak_MB counters.
#include <fstream>
#include <string>

namespace wexo::bench {

inline double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

}  // namespace wexo::bench
