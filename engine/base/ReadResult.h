#pragma once

#include <optional>
#include <string>
#include <utility>

// Why a file could not be read, naming the file and the place (line or
// offset) where the reader knows them. Turns into a failed ReadResult of any
// type, so a reader writes `return ReadError{message};`.
struct ReadError {
    std::string message;
};

// What every file reader answers: the value read, or the reason it could not
// be. Callers decide whether to log the reason, pass it on or fall back.
template <typename T>
class ReadResult {
public:
    ReadResult(T value) : value_(std::move(value)) {}
    ReadResult(ReadError error) : error_(std::move(error.message)) {}

    bool isOk() const { return value_.has_value(); }
    explicit operator bool() const { return isOk(); }

    // Only when isOk().
    const T& getValue() const& { return *value_; }
    T& getValue() & { return *value_; }
    T&& getValue() && { return std::move(*value_); }
    T getValueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

    // Empty when isOk().
    const std::string& getError() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};
