#pragma once

#include "core/ErrorManager.h"

#include <cstdio>
#include <cstdlib>

namespace nidora::views::test {

// While it lives, a message that ends the program only counts, so that a window test can see
// that the program would have ended; afterwards such a message ends the process again.
struct CountedEnds {
    int count = 0;

    CountedEnds()
    {
        core::AppErrorManager.setEndProgram([this] { ++count; });
    }
    ~CountedEnds()
    {
        core::AppErrorManager.setEndProgram([] {
            std::fflush(nullptr);
            std::_Exit(EXIT_FAILURE);
        });
    }
    CountedEnds(const CountedEnds&) = delete;
    CountedEnds& operator=(const CountedEnds&) = delete;
};

} // namespace nidora::views::test
