#pragma once

// printf-style formatting into a buffer the caller provides; returns the
// number of characters written. The caller guarantees the room.
int stringFormat(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes at most `size` characters including the terminator; a longer text is
// cut. Returns the number of characters kept.
int stringFormat(char* buffer, unsigned int size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Formats into one shared 1024-character buffer (a longer text is cut) and
// returns it; the next call overwrites it, so hand the text on at once.
char* getString(const char* format, ...) __attribute__((format(printf, 1, 2)));
