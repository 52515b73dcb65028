/*
 * Formats printf-style messages and passes each to the installed sink, or to stdout or stderr when
 * there is none. Failed assertions go through the same two log functions, so a sink sees them too.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {
LogSink& sink() {
    // Built on first use, so logging works even during static initialisation.
    static LogSink s;
    return s;
}

void emit(LogChannel channel, const char* format, va_list args) {
    char buffer[2048];
    // Text beyond 2047 characters is cut off.
    vsnprintf(buffer, sizeof buffer, format, args);
    if (sink()) {
        sink()(channel, buffer);
        return;
    }
    FILE* out = channel == LogChannel::Debug ? stdout : stderr;
    std::fprintf(out, "%s\n", buffer);
    std::fflush(out);
}
}  // namespace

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
