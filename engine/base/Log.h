#pragma once

#include <functional>
#include <string>

// The debug log (stdout by default) and the system log (stderr, error level).
enum class LogChannel { Debug, SystemError };

void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes that a terminal would take as commands (control characters but
// newline and tab, DEL, the C1 controls in UTF-8) written as "\x1b": log
// lines carry names and text from files, which must not drive the terminal.
// The logs apply it to every line.
std::string escapeControlBytes(const std::string& text);

// Tests capture the logs by installing a sink; nullptr restores the default.
using LogSink = std::function<void(LogChannel, const std::string&)>;
void setLogSink(LogSink sink);

// Log-and-continue assertion: when the condition fails, writes
// "Assert failed: <message>" to the debug log and
// "<file> function:<function> line:<line>" to the system log, then returns.
// Returns the condition so callers may bail out after logging.
bool checkAssert(bool condition, const char* message, const char* file, const char* function, int line);

#define ENGINE_ASSERT(cond, msg) checkAssert(static_cast<bool>(cond), (msg), __FILE__, __func__, __LINE__)
