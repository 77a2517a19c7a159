#pragma once
// The windows' one way from the core's texts (UTF-8 in std::string) to Qt's.

#include <QString>
#include <string>

#include "nucleo/schema/Lingua.h"

inline QString Testo(const std::string& s) {
    return QString::fromStdString(s);
}

// A text of the windows in the language in use (Tr), as Qt's text.
inline QString QTr(const char* italiano) {
    return QString::fromUtf8(Tr(italiano));
}
