/*
 * Formats printf-style messages, escapes them and hands each to the installed sink or, without
 * one, to stdout or stderr by channel. checkAssert writes through the same log functions, so a
 * sink receives its lines too.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Built on first use, so a log call made while globals are being constructed finds it ready.
LogSink& sink() {
    static LogSink s;
    return s;
}

void emit(LogChannel channel, const char* format, va_list args) {
    char buffer[2048];
    // Cuts a message after 2047 bytes; escaping comes later and may lengthen the line again.
    vsnprintf(buffer, sizeof buffer, format, args);
    const std::string line = escapeControlBytes(buffer);
    if (sink()) {
        sink()(channel, line);
        return;
    }
    FILE* out = channel == LogChannel::Debug ? stdout : stderr;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

void appendEscaped(std::string& out, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
}
}  // namespace

std::string escapeControlBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Zero at the end of the text, so a final 0xC2 is copied as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
            appendEscaped(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080 to U+009F, which terminals take as commands too.
            appendEscaped(out, byte);
            appendEscaped(out, next);
            // Skips the second byte, already written: C2 9B becomes "\xc2\x9b", while C2 A9 is
            // copied unchanged.
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogChannel::Debug, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogChannel::SystemError, format, args);
    va_end(args);
}

void setLogSink(LogSink s) { sink() = std::move(s); }

bool checkAssert(bool condition, const char* message, const char* file, const char* function, int line) {
    if (!condition) {
        logDebug("Assert failed: %s", message ? message : "");
        logError("%s function:%s line:%d", file ? file : "", function ? function : "", line);
    }
    return condition;
}
