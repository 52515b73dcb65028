#pragma once

#include <string>

#include "engine/io/Value.h"
#include "engine/io/XmlTokenizer.h"

// Reads an XML property list whose root value is a <dict>. Anything else
// (malformed XML, unknown elements, bad numbers, nesting deeper than
// kMaxDepth, a root of another type) logs one error naming the source and
// the line, and yields an empty dictionary.
class PlistParser {
public:
    static constexpr int kMaxDepth = 64;

    static ValueMap parse(const std::string& xml, const std::string& nameForErrors);

private:
    explicit PlistParser(const std::string& xml) : tokenizer_(xml) {}

    bool parseDocument(Value& root);
    bool parseValue(const XmlTokenizer::Token& start, int depth, Value& out);
    bool parseDictionary(int depth, Value& out);
    bool parseArray(int depth, Value& out);
    bool parseInteger(const std::string& text, Value& out);
    bool parseReal(const std::string& text, Value& out);
    bool parseEmptyElement(const XmlTokenizer::Token& start);
    bool readText(const XmlTokenizer::Token& start, std::string& text);
    // The next token that is not blank text; other text is an error.
    bool nextMarkup(XmlTokenizer::Token& token);
    bool fail(std::string message);
    bool failFromTokenizer();

    XmlTokenizer tokenizer_;
    std::string error_;
    int errorLine_ = 0;
};
