#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input. A failure aborts, so the fuzzer
// keeps the input that broke it as a crash file.
#define FUZZ_REQUIRE(condition)                                                                \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
