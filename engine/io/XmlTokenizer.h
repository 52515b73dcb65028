#pragma once

#include <cstddef>
#include <string>

// Splits XML text into start tags, end tags and text. Comments, processing
// instructions and the document type declaration are skipped; CDATA sections
// come out as text; entities are decoded. Attributes are checked and dropped:
// the formats read with it carry none that matter.
class XmlTokenizer {
public:
    enum class Kind { StartTag, EndTag, Text, End };

    struct Token {
        Kind kind = Kind::End;
        std::string name;          // tags
        bool selfClosing = false;  // <name/>
        std::string text;          // Text
    };

    // A leading UTF-8 byte order mark, which some editors add, is skipped.
    explicit XmlTokenizer(const std::string& xml);

    // False on malformed input; getError() and getErrorLine() then say why
    // and where. After End, every call returns End again.
    bool next(Token& token);

    const std::string& getError() const { return error_; }
    int getErrorLine() const { return lineAt(errorPosition_); }
    // Line on which the last token returned by next() starts.
    int getTokenLine() const { return lineAt(tokenStart_); }

private:
    bool readText(Token& token);
    bool readTag(Token& token);
    bool readEndTag(Token& token);
    bool readCdata(Token& token);
    bool skipPast(std::size_t openerLength, const char* terminator, const char* what);
    bool skipDoctype();
    bool readName(std::string& name);
    bool skipAttribute();
    bool decodeEntity(std::string& out);
    bool startsWith(const char* prefix) const;
    void skipBlanks();
    bool fail(std::size_t position, std::string message);
    int lineAt(std::size_t position) const;

    const std::string& xml_;
    std::size_t position_ = 0;
    std::size_t tokenStart_ = 0;
    std::size_t errorPosition_ = 0;
    std::string error_;
};
