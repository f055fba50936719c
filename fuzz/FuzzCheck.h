#pragma once
// A check that stops the run, so libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>

// A broken promise of the code under test, not of the input.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)
