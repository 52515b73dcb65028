/*
 * Breaks text into lines using only the width function it was given, so it needs no knowledge of
 * fonts. Each paragraph is filled greedily, word by word, and a word too wide for a line goes
 * through cutLongWord(), whose remainder starts the next line. A shared count marks how many
 * entries of the output are current, and breakLines() trims the rest at the end.
 */
#include "engine/render/TextLineBreaker.h"

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so a cut before one would
// split the character.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// Every paragraph yields at least one line: an empty text gives one empty line, and "a\n" gives
// "a" and an empty one.
void TextLineBreaker::breakLines(const std::string& text, int wrapWidth, std::vector<std::string>& lines) const {
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapWidth > 0)
            breakParagraph(paragraph, wrapWidth, lines, count);
        else
            emit(paragraph, lines, count);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    lines.resize(count);
}

void TextLineBreaker::breakParagraph(const std::string& paragraph, int wrapWidth, std::vector<std::string>& lines,
                                     std::size_t& count) const {
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // A token is a run of spaces followed by a word.
        std::size_t wordStart = paragraph.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) {
            // Spaces that end a paragraph keep their room when it fits.
            std::string tail = line + paragraph.substr(i);
            if (!line.empty() && widthOf_(tail) <= wrapWidth) line = tail;
            break;
        }
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        std::string spaces = paragraph.substr(i, wordStart - i);
        std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;

        if (widthOf_(line + spaces + word) <= wrapWidth) {
            line += spaces;
            line += word;
            continue;
        }
        // The line is still empty when the first word is too wide, and emitting it would add a
        // blank line.
        if (!line.empty()) emit(line, lines, count);
        if (widthOf_(word) > wrapWidth) cutLongWord(word, wrapWidth, lines, count);
        line = word;
    }
    emit(line, lines, count);
}

void TextLineBreaker::cutLongWord(std::string& word, int wrapWidth, std::vector<std::string>& lines,
                                  std::size_t& count) const {
    while (widthOf_(word) > wrapWidth) {
        // The longest prefix that fits, but at least one character.
        std::size_t cut = 0;
        std::size_t next = 1;
        while (next <= word.size()) {
            while (next < word.size() && isContinuationByte(word[next])) ++next;
            // The first character is accepted whatever its width, so each cut makes progress.
            if (cut > 0 && widthOf_(word.substr(0, next)) > wrapWidth) break;
            cut = next;
            ++next;
        }
        // A single character wider than the limit stays whole; returning here keeps the outer loop
        // from running forever.
        if (cut >= word.size()) return;
        emit(word.substr(0, cut), lines, count);
        word.erase(0, cut);
    }
}

void TextLineBreaker::emit(const std::string& line, std::vector<std::string>& lines, std::size_t& count) {
    if (count < lines.size())
        lines[count] = line;
    else
        lines.push_back(line);
    ++count;
}
