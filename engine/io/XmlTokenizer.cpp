/*
 * Walks a string from front to back and hands out one token per call to next(). The character at
 * the cursor chooses the path: anything but '<' is text, and the opener after '<' selects a
 * reader, or a skipper that sends next() round its loop again. Readers and skippers share the
 * cursor position_ and leave it just past what they consumed. Errors go through fail(), which
 * records place and message and returns false, and that result is passed straight up to the caller
 * of next(). Line numbers are worked out from byte positions when asked for.
 */
#include "engine/io/XmlTokenizer.h"

#include <algorithm>
#include <cstring>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up count as name characters, so UTF-8 names pass through whole without being
// decoded or checked.
bool isNameStart(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Expects a code point that parseCodePoint() accepted. The lead byte tells the length and each
// later byte carries six bits: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Reads the digits of a character reference; false when there are none, one
// is not a digit of the base, or the value leaves Unicode's range.
bool parseCodePoint(const std::string& digits, int base, unsigned long& value) {
    if (digits.empty()) return false;
    value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * base + digit;
        // Testing after each digit keeps value small enough that the next multiplication cannot
        // overflow, however many digits follow.
        if (value > 0x10FFFF) return false;
    }
    // Zero is refused, and so are the surrogates D800 to DFFF, which have no valid UTF-8 form.
    return value != 0 && !(value >= 0xD800 && value <= 0xDFFF);
}
}  // namespace

// Keeps a reference to the text instead of a copy, so the string must outlive the tokenizer and
// stay unchanged while it is in use.
XmlTokenizer::XmlTokenizer(const std::string& xml) : xml_(xml) {
    if (startsWith("\xEF\xBB\xBF")) position_ = 3;
}

bool XmlTokenizer::next(Token& token) {
    token = Token{};
    for (;;) {
        // Set again on each round, so that after skipped comments getTokenLine() reports the token
        // itself and not the comment before it.
        tokenStart_ = position_;
        if (position_ >= xml_.size()) {
            token.kind = Kind::End;
            return true;
        }
        if (xml_[position_] != '<') return readText(token);
        // The specific openers must be tested before the bare "<!" further down, which rejects
        // whatever is left.
        if (startsWith("<!--")) {
            if (!skipPast(4, "-->", "comment")) return false;
        } else if (startsWith("<?")) {
            if (!skipPast(2, "?>", "processing instruction")) return false;
        } else if (startsWith("<![CDATA[")) {
            return readCdata(token);
        } else if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype()) return false;
        } else if (startsWith("<!")) {
            return fail(position_, "unsupported markup \"<!\"");
        } else if (startsWith("</")) {
            return readEndTag(token);
        } else {
            return readTag(token);
        }
    }
}

// Stops at any '<', so one run of text can arrive in pieces: "a<!-- x -->b" gives "a" and then
// "b". Blanks between tags are kept and come out as Text tokens too.
bool XmlTokenizer::readText(Token& token) {
    token.kind = Kind::Text;
    while (position_ < xml_.size() && xml_[position_] != '<') {
        if (xml_[position_] == '&') {
            if (!decodeEntity(token.text)) return false;
        } else {
            token.text += xml_[position_++];
        }
    }
    return true;
}

bool XmlTokenizer::readTag(Token& token) {
    ++position_;  // '<'
    token.kind = Kind::StartTag;
    if (!readName(token.name)) return false;
    for (;;) {
        std::size_t before = position_;
        skipBlanks();
        // Reported at the tag's start, because the end of the input would say nothing about which
        // tag was left open.
        if (position_ >= xml_.size()) return fail(tokenStart_, "unterminated tag <" + token.name + ">");
        if (xml_[position_] == '>') {
            ++position_;
            return true;
        }
        if (startsWith("/>")) {
            position_ += 2;
            token.selfClosing = true;
            return true;
        }
        // No blank was skipped since the name or the last attribute, so a="1"b="2" fails here at
        // the b. The closers are tested first because they need no blank before them.
        if (position_ == before) return fail(position_, "unexpected character in tag <" + token.name + ">");
        if (!skipAttribute()) return false;
    }
}

// The name is not compared with that of an open tag. The tokenizer keeps no record of nesting, so
// matching tags is up to the caller.
bool XmlTokenizer::readEndTag(Token& token) {
    position_ += 2;  // "</"
    token.kind = Kind::EndTag;
    if (!readName(token.name)) return false;
    skipBlanks();
    if (position_ >= xml_.size() || xml_[position_] != '>')
        return fail(tokenStart_, "unterminated end tag </" + token.name + ">");
    ++position_;
    return true;
}

// Content is copied as it stands, without decoding: "&amp;" inside a section stays five
// characters. An empty section still yields a Text token, with empty text.
bool XmlTokenizer::readCdata(Token& token) {
    static const char kOpen[] = "<![CDATA[";
    std::size_t contentStart = position_ + std::strlen(kOpen);
    std::size_t end = xml_.find("]]>", contentStart);
    if (end == std::string::npos) return fail(position_, "unterminated CDATA section");
    token.kind = Kind::Text;
    token.text = xml_.substr(contentStart, end - contentStart);
    position_ = end + 3;
    return true;
}

// The search begins after the opener so that its own characters cannot serve as the terminator: in
// "<!-->" the "-->" overlaps the opener and does not close the comment.
bool XmlTokenizer::skipPast(std::size_t openerLength, const char* terminator, const char* what) {
    std::size_t end = xml_.find(terminator, position_ + openerLength);
    if (end == std::string::npos) return fail(position_, std::string("unterminated ") + what);
    position_ = end + std::strlen(terminator);
    return true;
}

// The declaration may carry an internal subset in brackets and quoted
// identifiers, either of which can hold a '>'.
bool XmlTokenizer::skipDoctype() {
    // position_ is the loop's cursor and has reached the end of the input by the time the failure
    // is reported, so the start is kept apart.
    std::size_t start = position_;
    int bracketDepth = 0;
    char quote = 0;
    for (position_ += 2; position_ < xml_.size(); ++position_) {
        char c = xml_[position_];
        // Inside quotes just the matching quote character counts; brackets, '>' and the other kind
        // of quote are passed over.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++bracketDepth;
        } else if (c == ']') {
            --bracketDepth;
        } else if (c == '>' && bracketDepth <= 0) {
            // Reached by a '>' outside quotes and brackets. In <!DOCTYPE a [<!ELEMENT b ANY>]> the
            // first '>' is met at depth 1 and passed over, the second ends the declaration.
            ++position_;
            return true;
        }
    }
    return fail(start, "unterminated document type declaration");
}

bool XmlTokenizer::readName(std::string& name) {
    if (position_ >= xml_.size() || !isNameStart(xml_[position_])) return fail(position_, "expected an element name");
    std::size_t start = position_;
    while (position_ < xml_.size() && isNameChar(xml_[position_])) ++position_;
    name = xml_.substr(start, position_ - start);
    return true;
}

bool XmlTokenizer::skipAttribute() {
    std::string name;
    if (!readName(name)) return false;
    skipBlanks();
    if (position_ >= xml_.size() || xml_[position_] != '=')
        return fail(position_, "attribute \"" + name + "\" has no value");
    ++position_;
    skipBlanks();
    if (position_ >= xml_.size() || (xml_[position_] != '"' && xml_[position_] != '\''))
        return fail(position_, "value of attribute \"" + name + "\" is not quoted");
    char quote = xml_[position_++];
    // The decoded text is thrown away, but decodeEntity() checks each reference and moves the
    // cursor past it, so a bad one fails even in an attribute nobody reads.
    std::string ignored;
    while (position_ < xml_.size() && xml_[position_] != quote) {
        if (xml_[position_] == '<') return fail(position_, "'<' in the value of attribute \"" + name + "\"");
        if (xml_[position_] == '&') {
            if (!decodeEntity(ignored)) return false;
        } else {
            ++position_;
        }
    }
    if (position_ >= xml_.size()) return fail(position_, "unterminated value of attribute \"" + name + "\"");
    ++position_;
    return true;
}

// Expects the cursor on '&'. On success it appends the decoded character and moves past the ';';
// on failure both out and the cursor are unchanged.
bool XmlTokenizer::decodeEntity(std::string& out) {
    static const std::size_t kLongestReference = 10;  // "#x10FFFF" and a little slack
    std::size_t start = position_;
    // The ';' may belong to much later text, so the length limit below treats a distant one as a
    // stray '&'.
    std::size_t end = xml_.find(';', start + 1);
    if (end == std::string::npos || end - start - 1 > kLongestReference)
        return fail(start, "'&' that does not start an entity");
    std::string reference = xml_.substr(start + 1, end - start - 1);
    static const struct {
        const char* name;
        char character;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& named : kNamed) {
        if (reference == named.name) {
            out += named.character;
            position_ = end + 1;
            return true;
        }
    }
    if (!reference.empty() && reference[0] == '#') {
        bool hex = reference.size() > 1 && (reference[1] == 'x' || reference[1] == 'X');
        unsigned long codePoint = 0;
        // "&#65;" and "&#x41;" both give 'A'. With nothing after the '#' or "#x" the digits are
        // empty, which parseCodePoint() refuses.
        if (!parseCodePoint(reference.substr(hex ? 2 : 1), hex ? 16 : 10, codePoint))
            return fail(start, "invalid character reference \"&" + reference + ";\"");
        appendUtf8(out, codePoint);
        position_ = end + 1;
        return true;
    }
    return fail(start, "unknown entity \"&" + reference + ";\"");
}

bool XmlTokenizer::startsWith(const char* prefix) const {
    // compare() throws if position_ lies past the end, so the cursor must never exceed the size.
    // Near the end the remaining text is shorter than the prefix and simply does not match.
    return xml_.compare(position_, std::strlen(prefix), prefix) == 0;
}

void XmlTokenizer::skipBlanks() {
    while (position_ < xml_.size() && isBlank(xml_[position_])) ++position_;
}

// Returns false in every case, so a caller can report and leave in one statement.
bool XmlTokenizer::fail(std::size_t position, std::string message) {
    errorPosition_ = position;
    error_ = std::move(message);
    return false;
}

// Lines count from 1, and the newlines are recounted from the start on each call, so the cost
// grows with the position.
int XmlTokenizer::lineAt(std::size_t position) const {
    std::size_t end = std::min(position, xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}
