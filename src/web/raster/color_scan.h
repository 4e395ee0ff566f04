// nanosvg reads a colour's written forms with sscanf ("#%2x%2x%2x",
// "#%1x%1x%1x", "rgb(%u, %u, %u)", "rgb(%f%%, %f%%, %f%%)"), which brings
// the C library's whole scanf and its 128-bit float arithmetic into the
// picture workers' download: 8 KB of their 29 compressed. colorScan reads
// those forms as sscanf does.
#pragma once

#include <cstdarg>
#include <cstdio>

namespace spk {

// sscanf for formats of literal characters, spaces (a run of white space in
// the input, or none), %% and the conversions %x, %Nx and %u (unsigned*) and
// %f (float*), each after any white space: hexadecimal or decimal digits,
// and for %u and %f a sign, for %f a fraction and an exponent. Returns how
// many values it stored: it stops at the first character that does not fit;
// EOF if the text ended before the first value.
inline int colorScan(const char* in, const char* format, ...) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto digit = [](char c, int base) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
        return d < base ? d : -1;
    };
    auto skipSpace = [&] {
        while (space(*in)) ++in;
    };
    va_list out;
    va_start(out, format);
    int stored = 0;
    for (const char* f = format; *f; ++f) {
        if (space(*f)) {
            skipSpace();
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            if (*f == '%') ++f, skipSpace();
            if (*in != *f) break;
            ++in;
            continue;
        }
        int width = 0;
        while (*++f >= '0' && *f <= '9') width = width * 10 + (*f - '0');
        skipSpace();
        bool negative = *f != 'x' && (*in == '-' || *in == '+') && *in++ == '-';
        int digits = 0;
        auto more = [&](int base) { return (width == 0 || digits < width) && digit(*in, base) >= 0; };
        if (*f == 'x' || *f == 'u') {
            unsigned base = *f == 'x' ? 16 : 10, value = 0;
            for (; more(base); ++digits) value = value * base + digit(*in++, base);
            if (!digits) break;
            *va_arg(out, unsigned*) = negative ? 0u - value : value;
        } else if (*f == 'f') {
            double value = 0, scale = 1;
            for (; more(10); ++digits) value = value * 10 + digit(*in++, 10);
            if (*in == '.')
                for (++in; more(10); ++digits) value += digit(*in++, 10) * (scale /= 10);
            if (!digits) break;
            if ((*in == 'e' || *in == 'E') && (digit(in[1], 10) >= 0 || ((in[1] == '-' || in[1] == '+') && digit(in[2], 10) >= 0))) {
                bool down = *++in == '-';
                if (*in == '-' || *in == '+') ++in;
                int exponent = 0;
                while (digit(*in, 10) >= 0) exponent = exponent * 10 + digit(*in++, 10);
                while (exponent--) value = down ? value / 10 : value * 10;
            }
            *va_arg(out, float*) = static_cast<float>(negative ? -value : value);
        } else {
            break;
        }
        ++stored;
    }
    va_end(out);
    return stored == 0 && !*in ? EOF : stored;
}

}  // namespace spk
