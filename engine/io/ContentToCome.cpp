/*
 * Keeps a shared map from content name to picture size for files still missing from the search
 * roots. load fills it from text, pictureSize answers from it, and takeArrived removes and returns
 * the names FileUtils can now find. A file that turns up in between still counts as coming until
 * takeArrived or clear runs.
 */
#include "engine/io/ContentToCome.h"

#include <string_view>

#include "engine/base/TextSplit.h"
#include "engine/io/FileUtils.h"

namespace {
bool readSize(std::string_view word, int& size) { return parseInt(word, size) && size > 0; }
}  // namespace

ContentToCome& ContentToCome::getInstance() {
    static ContentToCome list;
    return list;
}

bool ContentToCome::load(const std::string& text, std::string& error) {
    int number = 0;
    for (std::string_view line : splitLines(text)) {
        ++number;
        std::vector<std::string_view> word = splitFields(line, '\t');
        if (word.empty() || word[0].empty()) continue;
        Entry entry;
        bool sized = word.size() == 3 && readSize(word[1], entry.width) && readSize(word[2], entry.height);
        // One field or three pass; "map.png\t512" has two and is refused, as is a size of 0.
        if (word.size() != 1 && !sized) {
            error = "line " + std::to_string(number) + " is not a name with an optional width and height: \"" + std::string(line) + "\"";
            return false;
        }
        const std::string name(word[0]);
        // A name listed twice takes the size of its later line.
        if (!FileUtils::getInstance().isFileExist(name)) coming_[name] = entry;
    }
    return true;
}

bool ContentToCome::pictureSize(const std::string& name, int& width, int& height) const {
    auto it = coming_.find(name);
    // A name listed without a size holds width 0, which readSize never lets through.
    if (it == coming_.end() || it->second.width <= 0) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

std::vector<std::string> ContentToCome::takeArrived() {
    std::vector<std::string> arrived;
    FileUtils& files = FileUtils::getInstance();
    for (auto it = coming_.begin(); it != coming_.end();) {
        if (files.isFileExist(it->first)) {
            arrived.push_back(it->first);
            it = coming_.erase(it);
        } else {
            ++it;
        }
    }
    return arrived;
}
