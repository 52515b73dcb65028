#pragma once

#include <string>

// The copies of damaged files kept for a person to look at, beside the file:
// "<file>.corrupt", "<file>.corrupt.1", ... numbered in the order they were
// set aside. However often the file is damaged, they stay bounded: the
// newest kKept, and of those only as many as fit in kBudgetBytes together
// (the newest always stays, whatever its size).
class DamagedFileCopies {
public:
    static constexpr int kKept = 5;
    static constexpr long long kBudgetBytes = 16ll << 20;

    // Renames `path` to the next copy's name, in `aside`, and drops the
    // copies past the bounds; false with the reason in `error`.
    static bool setAside(const std::string& path, std::string& aside, std::string& error);

private:
    // The copy's number in `number`; false for any other name.
    static bool copyNumber(const std::string& name, const std::string& base, long long& number);
    static std::string copyName(const std::string& path, long long number);
};
