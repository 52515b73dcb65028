#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/Texture.h"

// Textures by content name, loaded once. A missing or unreadable picture is
// logged once and answers null.
class TextureCache {
public:
    static TextureCache& getInstance();

    Texture* addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

private:
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> failed_;
};
