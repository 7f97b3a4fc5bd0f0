// Texts between the logic, which holds UTF-8 and counts characters as code points, and Qt,
// which holds UTF-16 and counts its units.
#pragma once

#include <QString>
#include <algorithm>
#include <string_view>

namespace tarvik {

inline QString FromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline int CodePointCount(const QString& s) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s.at(i).isLowSurrogate() || i == 0 || !s.at(i - 1).isHighSurrogate()) ++n;
    return n;
}

// The code point at which UTF-16 unit `utf16` lies.
inline int CodePointIndex(const QString& s, int utf16) {
    return CodePointCount(s.left(std::clamp<qsizetype>(utf16, 0, s.size())));
}

// The UTF-16 unit at which code point `codePoint` starts (the end when past it).
inline int Utf16Index(const QString& s, int codePoint) {
    qsizetype i = 0;
    for (int n = 0; i < s.size() && n < codePoint; ++n) {
        ++i;
        if (i < s.size() && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate()) ++i;
    }
    return static_cast<int>(i);
}

}  // namespace tarvik
