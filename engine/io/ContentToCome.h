#pragma once

#include <map>
#include <string>
#include <vector>

// Content files that are known but not there yet: a program whose content
// streams in (a browser page) names them at start, with each picture's size,
// so the rest of the engine can wait for them instead of failing. Empty on a
// program whose content is all present.
class ContentToCome {
public:
    static ContentToCome& getInstance();

    // Reads the list, one file a line: its content name, then for a picture
    // its width and height in pixels, apart by tabs ("map.png\t512\t256"). Files already
    // present are left out. False, with the line named in `error`, for a
    // line that is not of that form (the lines before it stay).
    bool load(const std::string& text, std::string& error);

    bool isComing(const std::string& name) const { return coming_.count(name) != 0; }
    // The size the list gives a coming picture; false for any other name.
    bool pictureSize(const std::string& name, int& width, int& height) const;
    // The coming files that are present now, which stop being coming.
    std::vector<std::string> takeArrived();
    bool empty() const { return coming_.empty(); }
    void clear() { coming_.clear(); }

private:
    struct Entry {
        int width = 0;
        int height = 0;
    };
    std::map<std::string, Entry> coming_;
};
