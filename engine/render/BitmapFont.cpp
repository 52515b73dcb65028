/*
 * Reads the text of a bitmap font into tables of pages, glyphs and kernings, and remembers the
 * outcome by file name. load() finds the file and hands its text to parse(), which splits each
 * line into a tag and values and fills the font according to the tag. The common line has to come
 * before page and char lines, since their page ids are checked against the page count it gives. A
 * broken structure fails the whole font, while a char or kerning line that lacks a field costs
 * only itself.
 */
#include "engine/render/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/TextSplit.h"
#include "engine/io/FileUtils.h"

namespace {
// Packs an ordered pair into one map key with the first character in the upper half: (1, 2) gives
// 4294967298 and (2, 1) gives 8589934593. The cast comes before the shift because a 32-bit value
// cannot be shifted by 32.
std::uint64_t pairKey(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// One line: its tag and its key=value pairs, values unquoted.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;

    bool has(const char* key) const { return values.count(key) != 0; }
    // An absent key and a value that does not start with a number both give 0, so a caller that
    // must tell them apart asks has() first.
    int number(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : std::atoi(it->second.c_str());
    }
    std::string text(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// Scans from left to right with i on the next unread character. The line char id=65 x=3 gives the
// tag "char" and the values id "65" and x "3"; a blank line gives an empty tag, which parse()
// passes over.
FntLine splitLine(const std::string& line) {
    FntLine out;
    std::size_t i = 0;
    // A carriage return counts as a space, so one at the end of a line does not become part of the
    // last unquoted value.
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    std::size_t tagEnd = line.find_first_of(" \t\r", i);
    out.tag = line.substr(i, tagEnd == std::string::npos ? std::string::npos : tagEnd - i);
    i = tagEnd == std::string::npos ? line.size() : tagEnd;
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        std::size_t eq = line.find('=', i);
        // Trailing text without an equals sign ends the scan; the pairs already read are kept.
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        // A quoted value may hold spaces, as a picture's file name can. Without a closing quote it
        // takes the rest of the line.
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            std::size_t end = line.find_first_of(" \t\r", i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        // When a key is repeated on a line, the last value wins.
        out.values[key] = value;
    }
    return out;
}

const char* const kGlyphFields[] = {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"};
const char* const kKerningFields[] = {"first", "second", "amount"};

// The array length is deduced, so the glyph and kerning lists share this check. Gives the first
// absent field in list order, or null when the line is complete.
template <std::size_t N>
const char* firstMissing(const FntLine& line, const char* const (&fields)[N]) {
    for (const char* field : fields)
        if (!line.has(field)) return field;
    return nullptr;
}

// Keeps the slash so a page name can be appended directly: "fonts/a.fnt" gives "fonts/", and a
// bare "a.fnt" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

ReadResult<std::shared_ptr<const BitmapFont>> BitmapFont::parse(const std::string& text,
                                                                const std::string& fntFile) {
    auto font = std::make_shared<BitmapFont>();
    // What the "chars" and "kernings" lines say is to come.
    std::map<std::string, int> announced;
    bool sawCommon = false;
    int pageCount = 0;
    int lineNumber = 0;
    for (std::string_view raw : splitLines(text)) {
        ++lineNumber;
        FntLine line = splitLine(std::string(raw));
        if (line.tag == "common") {
            sawCommon = true;
            font->lineHeight_ = line.number("lineHeight");
            font->base_ = line.number("base");
            pageCount = line.number("pages");
            if (font->lineHeight_ <= 0 || pageCount <= 0) {
                return ReadError{"line " + std::to_string(lineNumber) +
                                 ": common needs a positive lineHeight and pages"};
            }
            // A slot stays empty until its page line arrives, which is how the check after the
            // loop finds pages that were never described.
            font->pageFiles_.assign(static_cast<std::size_t>(pageCount), std::string());
        } else if (line.tag == "page") {
            int id = line.number("id");
            if (!sawCommon || id < 0 || id >= pageCount || line.text("file").empty()) {
                return ReadError{"line " + std::to_string(lineNumber) +
                                 ": page needs an id below common's pages and a file"};
            }
            font->pageFiles_[static_cast<std::size_t>(id)] = folderOf(fntFile) + line.text("file");
        } else if (line.tag == "char") {
            if (!line.has("id")) {
                return ReadError{"line " + std::to_string(lineNumber) + ": char without an id"};
            }
            BitmapGlyph glyph;
            glyph.x = line.number("x");
            glyph.y = line.number("y");
            glyph.width = line.number("width");
            glyph.height = line.number("height");
            glyph.xOffset = line.number("xoffset");
            glyph.yOffset = line.number("yoffset");
            glyph.xAdvance = line.number("xadvance");
            glyph.page = line.number("page");
            // A missing page or size reads as 0 and passes here once common has been read, so an
            // incomplete line gets as far as the next check and loses one character instead of
            // failing the font.
            if (glyph.page < 0 || glyph.page >= pageCount || glyph.width < 0 || glyph.height < 0) {
                return ReadError{"line " + std::to_string(lineNumber) +
                                 ": char on an unknown page or with a negative size"};
            }
            // A line cut short would draw its glyph from made-up zeros.
            if (const char* missing = firstMissing(line, kGlyphFields)) {
                logError("Bitmap font \"%s\": line %d: char %d has no %s; that character is drawn as nothing",
                         fntFile.c_str(), lineNumber, line.number("id"), missing);
                continue;
            }
            // A second line with the same id replaces the first glyph.
            font->glyphs_[static_cast<std::uint32_t>(line.number("id"))] = glyph;
        } else if (line.tag == "kerning") {
            if (const char* missing = firstMissing(line, kKerningFields)) {
                logError("Bitmap font \"%s\": line %d: kerning has no %s; it is left out", fntFile.c_str(),
                         lineNumber, missing);
                continue;
            }
            font->kernings_[pairKey(static_cast<std::uint32_t>(line.number("first")),
                                    static_cast<std::uint32_t>(line.number("second")))] = line.number("amount");
        } else if (line.tag == "chars" || line.tag == "kernings") {
            announced[line.tag] = line.number("count");
        }
        // "info", "chars", "kernings" and unknown lines carry nothing we draw with.
    }
    if (!sawCommon) {
        return ReadError{"no common line"};
    }
    // These are table sizes, so a repeated id or pair counts once.
    const std::pair<const char*, std::size_t> read[] = {{"chars", font->glyphs_.size()},
                                                        {"kernings", font->kernings_.size()}};
    for (const auto& [tag, count] : read) {
        auto it = announced.find(tag);
        // A shortfall is only logged: with count=95 and 90 glyphs kept, the font is still
        // returned. A negative count is raised to 0 first, since converted to an unsigned size it
        // would become huge and look like a shortfall.
        if (it != announced.end() && count < static_cast<std::size_t>(std::max(it->second, 0)))
            logError("Bitmap font \"%s\": %s count=%d, but only %zu were read; the file looks cut short",
                     fntFile.c_str(), tag, it->second, count);
    }
    // With pages=2 and a page line for id 0 alone, slot 1 is still empty and the font is refused.
    for (const std::string& page : font->pageFiles_) {
        if (page.empty()) {
            return ReadError{"a page named in common has no page line"};
        }
    }
    return std::shared_ptr<const BitmapFont>(std::move(font));
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntFile) {
    // Both tables last as long as the program and are keyed by the name as the caller wrote it. A
    // name in the failed set is not tried again, even if the file appears later.
    static std::map<std::string, std::shared_ptr<const BitmapFont>> loaded;
    static std::set<std::string> failed;
    auto it = loaded.find(fntFile);
    if (it != loaded.end()) return it->second;
    if (failed.count(fntFile)) return nullptr;

    std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    ReadResult<std::shared_ptr<const BitmapFont>> font =
        path.empty() ? ReadError{"not found"} : parse(FileUtils::getInstance().getStringFromFile(path), fntFile);
    if (!font) {
        logError("Bitmap font \"%s\": %s; its texts are drawn as nothing", fntFile.c_str(),
                 font.getError().c_str());
        failed.insert(fntFile);
        return nullptr;
    }
    loaded[fntFile] = font.getValue();
    return font.getValue();
}

// The pointer leads into this font's own table, so the caller must keep the font alive while using
// it.
const BitmapGlyph* BitmapFont::getGlyph(std::uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// A pair without a kerning line gives 0, meaning no adjustment.
int BitmapFont::getKerning(std::uint32_t first, std::uint32_t second) const {
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}
