#pragma once
// The windows' one way from the core's texts (UTF-8 in std::string) to Qt's.

#include <QString>
#include <string>
#include <string_view>

#include "nucleo/schema/Lingua.h"

inline QString Testo(const std::string& s) {
    return QString::fromStdString(s);
}

// A text of the windows in the language in use (Tr), as Qt's text.
inline QString QTr(const char* italiano) {
    return QString::fromUtf8(Tr(italiano));
}

// The same for a text the core keeps as a named constant (marked where it is defined).
inline QString QTr(std::string_view italiano) {
    return QTr(std::string(italiano).c_str());
}
