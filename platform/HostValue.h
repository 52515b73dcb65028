#pragma once

#include <string>
#include <utility>

// One argument or result of a host method: a number (int or yes/no) or a text.
struct HostValue {
    int number = 0;
    std::string text;

    HostValue() = default;
    HostValue(int n) : number(n) {}
    HostValue(bool flag) : number(flag ? 1 : 0) {}
    HostValue(const char* t) : text(t ? t : "") {}
    HostValue(std::string t) : text(std::move(t)) {}
};
