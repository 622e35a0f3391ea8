// The fuzz targets' own checks: a failed one names the target and the property, and aborts so
// that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pelvoran::fuzz {

inline void check(bool ok, const char* target, const char* what, const std::string& detail = {})
{
    if (ok)
        return;
    std::fprintf(stderr, "%s: %s%s%s\n", target, what, detail.empty() ? "" : " ", detail.c_str());
    std::abort();
}

} // namespace pelvoran::fuzz
