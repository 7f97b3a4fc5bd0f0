// Texts between the logic, which holds UTF-8 and counts characters as code points, and Qt,
// which holds UTF-16 and counts its units. The UTF-8 side's counting is core/utf8.h.
#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringEncoder>
#include <algorithm>
#include <string>
#include <string_view>

namespace tarvik {

inline QString FromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The UTF-8 of `s`, as QString::toStdString gives it, written straight into the string: a
// short text stays within the string's own buffer and allocates nothing. A text with
// surrogates (rare in a number) takes Qt's own conversion, which settles lone ones.
inline std::string ToUtf8(QStringView s) {
    std::size_t length = 0;
    for (const QChar c : s) {
        if (c.isSurrogate()) {
            const QByteArray utf8 = s.toUtf8();
            return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
        }
        length += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
    }
    std::string out(length, '\0');
    QStringEncoder utf8(QStringEncoder::Utf8);
    out.resize(static_cast<std::size_t>(utf8.appendToBuffer(out.data(), s) - out.data()));
    return out;
}

// Whether `s` shows the UTF-8 text `t`, without converting either.
inline bool Shows(const QString& s, std::string_view t) {
    return QAnyStringView::equal(s, QUtf8StringView(t.data(), static_cast<qsizetype>(t.size())));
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
