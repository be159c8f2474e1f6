// The fuzz targets' check of their own rules. The message goes where the sanitizers report
// (the runs close the targets' standard error, which the engine's early log lines would fill),
// and the abort ends the run as a crash, so libFuzzer keeps the input.
#ifndef VL_FUZZ_REQUIRE_H
#define VL_FUZZ_REQUIRE_H

#include <cstdlib>
#include <sanitizer/common_interface_defs.h>
#include <string>

inline void require(bool condition, const char* what)
{
    if (!condition)
    {
        __sanitizer_report_error_summary((std::string("Rule broken: ") + what).c_str());
        std::abort();
    }
}

#endif
