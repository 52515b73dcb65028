#include "engine/io/ContentToCome.h"

#include <exception>
#include <sstream>

#include "engine/io/FileUtils.h"

namespace {
bool readSize(const std::string& word, int& size) {
    std::size_t used = 0;
    try {
        size = std::stoi(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size() && size > 0;
}
}  // namespace

ContentToCome& ContentToCome::getInstance() {
    static ContentToCome list;
    return list;
}

bool ContentToCome::load(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> word;
        std::istringstream words(line);
        for (std::string field; std::getline(words, field, '\t');) word.push_back(field);
        if (word.empty() || word[0].empty()) continue;
        Entry entry;
        bool sized = word.size() == 3 && readSize(word[1], entry.width) && readSize(word[2], entry.height);
        if (word.size() != 1 && !sized) {
            error = "line " + std::to_string(number) + " is not a name with an optional width and height: \"" + line + "\"";
            return false;
        }
        const std::string& name = word[0];
        if (!FileUtils::getInstance().isFileExist(name)) coming_[name] = entry;
    }
    return true;
}

bool ContentToCome::pictureSize(const std::string& name, int& width, int& height) const {
    auto it = coming_.find(name);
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
