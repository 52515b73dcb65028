#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    if (failed_.count(name)) return nullptr;

    auto fail = [&](const char* why) -> Texture* {
        logError("Picture \"%s\" %s; it is drawn as nothing", name.c_str(), why);
        failed_.insert(name);
        return nullptr;
    };
    ImageDecoder* decoder = ImageDecoder::getInstance();
    if (!decoder) return fail("cannot be decoded: no image decoder is installed");
    std::vector<std::uint8_t> bytes;
    if (!FileUtils::getInstance().getData(name, bytes)) return fail("was not found or could not be read");
    Image image;
    if (!decoder->decode(bytes, image) || image.width <= 0 || image.height <= 0) return fail("is not a valid picture");
    Texture* texture = Texture::createWithImage(image, name);
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}
