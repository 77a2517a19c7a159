#pragma once
// The windows' one way from the core's texts (UTF-8 in std::string) to Qt's.

#include <QString>
#include <string>

inline QString Testo(const std::string& s) {
    return QString::fromStdString(s);
}
