/*
 * Reads a line-based atlas text into pages and regions, and looks regions up by name. The
 * factories all lead to readText, which runs parse over the lines; parse hands each statement to
 * parsePage or parseRegion by its first word. A region belongs to the last page read before it, so
 * the order of lines matters. The first bad line ends the reading with an error, so a caller gets
 * either a complete atlas or none.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdint>

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/base/TextSplit.h"
#include "engine/io/FileUtils.h"

namespace {
// Larger than any page a packer makes, small enough that sums cannot overflow.
constexpr int kMaxPixels = 65536;

// Carriage returns count as blanks, so files with Windows line ends read the same; a blank line
// gives no words.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
        std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') ++pos;
        if (pos > start) words.push_back(line.substr(start, pos - start));
    }
    return words;
}

bool readPixels(const std::string& word, int& out) { return parseInt(word, out) && out >= 0 && out <= kMaxPixels; }

// Reads one word per target, from `first` on; false when a word is missing or is not a number from
// 0 to kMaxPixels. Targets before the bad word have already been written by then.
bool readPixelList(const std::vector<std::string>& words, std::size_t first, std::initializer_list<int*> outs) {
    std::size_t index = first;
    for (int* out : outs) {
        if (index >= words.size() || !readPixels(words[index++], *out)) return false;
    }
    return true;
}

// Keeps the slash, so that the result can be put straight before a picture name:
// "skeletons/hero.atlas" gives "skeletons/".
std::string folderOf(const std::string& file) {
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}
}  // namespace

ReadResult<RefPtr<Atlas>> Atlas::readFile(const std::string& atlasFile) {
    std::vector<std::uint8_t> bytes;
    if (!FileUtils::getInstance().getData(atlasFile, bytes)) {
        return ReadError{"Atlas \"" + atlasFile + "\": cannot read the file"};
    }
    return readText(std::string(bytes.begin(), bytes.end()), folderOf(atlasFile), atlasFile);
}

ReadResult<RefPtr<Atlas>> Atlas::readText(const std::string& text, const std::string& pageFolder,
                                          const std::string& nameForErrors) {
    RefPtr<Atlas> atlas(new Atlas());
    atlas->release();  // the holder's reference is the only one
    std::string error;
    if (!atlas->parse(text, pageFolder, error)) return ReadError{"Atlas \"" + nameForErrors + "\": " + error};
    return atlas;
}

Atlas* Atlas::createFromFile(const std::string& atlasFile) { return autoreleasedOrLogged(readFile(atlasFile)); }

Atlas* Atlas::createFromText(const std::string& text, const std::string& pageFolder,
                             const std::string& nameForErrors) {
    return autoreleasedOrLogged(readText(text, pageFolder, nameForErrors));
}

Atlas* Atlas::autoreleasedOrLogged(ReadResult<RefPtr<Atlas>> atlas) {
    if (!atlas) {
        logError("%s", atlas.getError().c_str());
        return nullptr;
    }
    // The parameter drops its reference on return; this extra one, handed to the autorelease pool,
    // keeps the atlas alive for the caller.
    atlas->get()->retain();
    atlas->get()->autorelease();
    return atlas->get();
}

// The pointer goes into regions_, which is filled only while parsing, so it stays valid as long as
// the atlas lives.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto found = regionsByName_.find(name);
    return found == regionsByName_.end() ? nullptr : &regions_[found->second];
}

bool Atlas::parse(const std::string& text, const std::string& pageFolder, std::string& error) {
    std::size_t lineStart = 0;
    // A last line without a newline is still read: lineEnd becomes the text's size, and the next
    // lineStart, one beyond it, ends the loop.
    for (int lineNumber = 1; lineStart <= text.size(); ++lineNumber) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::vector<std::string> words = splitWords(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        // Reading the first character is fine here, as splitWords never returns an empty word.
        if (words.empty() || words[0][0] == '#') continue;

        bool ok = false;
        if (words[0] == "page") ok = parsePage(words, pageFolder, error);
        else if (words[0] == "region") ok = parseRegion(words, error);
        else error = "unknown statement \"" + words[0] + "\"";
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    if (pages_.empty()) {
        error = "no page";
        return false;
    }
    return true;
}

bool Atlas::parsePage(const std::vector<std::string>& words, const std::string& pageFolder, std::string& error) {
    AtlasPage page;
    if (words.size() != 4 || !readPixelList(words, 2, {&page.width, &page.height}) || page.width == 0 ||
        page.height == 0) {
        error = "expected \"page <file> <width> <height>\" with a size of at least 1 x 1";
        return false;
    }
    page.pictureFile = pageFolder + words[1];
    pages_.push_back(std::move(page));
    return true;
}

bool Atlas::parseRegion(const std::vector<std::string>& words, std::string& error) {
    AtlasRegion region;
    if (pages_.empty()) {
        error = "region before the first page";
        return false;
    }
    if (words.size() < 6 || !readPixelList(words, 2, {&region.x, &region.y, &region.width, &region.height}) ||
        region.width == 0 || region.height == 0) {
        error = "expected \"region <name> <x> <y> <width> <height>\" with a size of at least 1 x 1";
        return false;
    }
    region.name = words[1];
    region.page = static_cast<int>(pages_.size()) - 1;
    region.originalWidth = region.width;
    region.originalHeight = region.height;

    // Index of the first optional word: 6 without "rotate", 7 after it. The offset group takes
    // exactly 6 words, so a full rotated line has 13.
    std::size_t next = 6;
    if (next < words.size() && words[next] == "rotate") {
        region.rotated = true;
        ++next;
    }
    if (next < words.size()) {
        if (words.size() != next + 6 || words[next] != "offset" || words[next + 3] != "original" ||
            !readPixelList(words, next + 1, {&region.offsetX, &region.offsetY}) ||
            !readPixelList(words, next + 4, {&region.originalWidth, &region.originalHeight})) {
            error = "region \"" + region.name + "\": expected \"[rotate] [offset <x> <y> original <width> <height>]\"";
            return false;
        }
    }
    if (region.offsetX + region.width > region.originalWidth ||
        region.offsetY + region.height > region.originalHeight) {
        error = "region \"" + region.name + "\": the kept part goes beyond the original size";
        return false;
    }
    const AtlasPage& page = pages_.back();
    // A rotated region takes up its height across the page and its width down. One of 30 x 50 at
    // (10, 0) ends at x = 60 and y = 30.
    int across = region.rotated ? region.height : region.width;
    int down = region.rotated ? region.width : region.height;
    if (region.x + across > page.width || region.y + down > page.height) {
        error = "region \"" + region.name + "\": lies outside its page";
        return false;
    }
    // An index is stored rather than a pointer, since regions_ moves its elements as it grows;
    // size() is the index that the push_back below fills.
    if (!regionsByName_.emplace(region.name, regions_.size()).second) {
        error = "region \"" + region.name + "\" defined twice";
        return false;
    }
    regions_.push_back(std::move(region));
    return true;
}
