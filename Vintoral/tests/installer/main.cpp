// An installer as the detector's callers are: no Qt program, it passes its record and asks whether it may go on.
// Usage: Vintoral_installer <command text>; prints the answer as "EntryPoint0=<n>".
#include "Vintoral/Vintoral.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    alignas(8) char record[64] = {};
    const char* command = argc > 1 ? argv[1] : "";
    std::memcpy(record + 24, &command, sizeof command);
    AdvancedEntry(record);
    const int answer = EntryPoint0(0, 0);
    std::printf("EntryPoint0=%d\n", answer);
    return 0;
}
