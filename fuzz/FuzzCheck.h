#pragma once
// A property of a parser that an input broke: the fuzz target names it on stderr and
// stops, so that libFuzzer keeps the input as a finding.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Fail(const char* property, const QString& detail)
{
    std::fprintf(stderr, "property broken: %s\n  %s\n", property, qUtf8Printable(detail));
    std::abort();
}

// The input as text, its bytes read as UTF-8 (a broken sequence becomes U+FFFD).
inline QString InputText(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
