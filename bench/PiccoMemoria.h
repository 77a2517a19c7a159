#pragma once
// The peak memory of a piece of work beyond what the process held before it: the resident set's
// high-water mark, reset before the work (Linux only; elsewhere the reset fails and the benchmarks
// leave their memory counters out).

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace banco {

// A field of /proc/self/status in kB, or −1.
inline long long StatoKb(const char* campo) {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    const std::string cercato = std::string(campo) + ':';
    while (std::getline(stato, riga))
        if (riga.rfind(cercato, 0) == 0) return std::atoll(riga.c_str() + cercato.size());
    return -1;
}

// Resets the high-water mark to the present resident set; false where that cannot be done.
inline bool AzzeraPicco() {
    malloc_trim(0);
    std::ofstream azzera("/proc/self/clear_refs");
    azzera << "5";
    azzera.close();
    return static_cast<bool>(azzera);
}

}  // namespace banco
