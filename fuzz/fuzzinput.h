#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The fuzzer's bytes as the texts the program meets: UTF-16 code units as a text box hands them over,
// lone surrogates and NULs included.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}

// Stops the run with a finding when a property does not hold.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            __builtin_trap();                                                                                \
    } while (false)
