#pragma once

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VALGARD_CALLGRIND 1
#endif

namespace valgard {

// The instructions of a benchmark's steps alone, for scripts/measure: times
// of one step swing by a third from one process to the next, instruction
// counts do not. Run under callgrind with --collect-atstart=no, each
// CountedStep turns the collection on for its lifetime, and the program
// prints "counted-steps N" on standard error at its end (printSteps), so
// that the instructions callgrind collected divided by N are one step's.
// Outside valgrind the requests are a few instructions that do nothing.
class CountedStep {
public:
    CountedStep() { toggle(); }
    ~CountedStep()
    {
        toggle();
        ++counted();
    }
    CountedStep(const CountedStep&) = delete;
    CountedStep& operator=(const CountedStep&) = delete;

    static void printSteps()
    {
#ifdef VALGARD_CALLGRIND
        if (RUNNING_ON_VALGRIND)
            std::fprintf(stderr, "counted-steps %ld\n", counted());
#endif
    }

private:
    static long& counted()
    {
        static long steps = 0;
        return steps;
    }
    static void toggle()
    {
#ifdef VALGARD_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
};

} // namespace valgard
