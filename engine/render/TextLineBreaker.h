#pragma once

#include <functional>
#include <string>
#include <vector>

// Splits a text into lines: at every '\n', and, with a positive wrap width,
// before the word that would overflow the line. Runs of spaces inside a line
// are kept (some texts leave room for pictures with them); when wrapping,
// the spaces where a line breaks are dropped, and those ending a paragraph
// stay while they fit. A word wider than the wrap width is cut between
// characters.
class TextLineBreaker {
public:
    using WidthOf = std::function<int(const std::string&)>;

    explicit TextLineBreaker(WidthOf widthOf) : widthOf_(std::move(widthOf)) {}

    // Fills `lines`, reusing its strings.
    void breakLines(const std::string& text, int wrapWidth, std::vector<std::string>& lines) const;

private:
    void breakParagraph(const std::string& paragraph, int wrapWidth, std::vector<std::string>& lines,
                        std::size_t& count) const;
    void cutLongWord(std::string& word, int wrapWidth, std::vector<std::string>& lines, std::size_t& count) const;
    static void emit(const std::string& line, std::vector<std::string>& lines, std::size_t& count);

    WidthOf widthOf_;
};
