#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class RenderBackend;

// Decoded RGBA pixels, 4 bytes a pixel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

using TextureHandle = std::uintptr_t;

// A picture known to the renderer. Its size is known even when no backend
// draws it (headless tests measure layouts with it).
class Texture : public EngineObject {
public:
    // Uploads the image through `backend`; a null backend keeps only the size.
    static Texture* createWithImage(const Image& image, const std::string& name, RenderBackend* backend);
    // A picture whose file has not come yet: it has its size and draws as
    // nothing until fill() gives it its pixels.
    static Texture* createWaiting(int width, int height, const std::string& name);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::string& getName() const { return name_; }
    TextureHandle getHandle() const { return handle_; }
    RenderBackend* getOwner() const { return owner_; }

    bool isWaiting() const { return waiting_; }
    // Gives a waiting texture its pixels (and their size); an empty image
    // leaves it drawing as nothing, no longer waiting.
    void fill(const Image& image, RenderBackend* backend);

private:
    Texture() = default;
    void upload(const Image& image, RenderBackend* backend);
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    TextureHandle handle_ = 0;
    RenderBackend* owner_ = nullptr;
    bool waiting_ = false;
    // Expires with the owner, which drops its textures when it goes.
    std::weak_ptr<const void> ownerAlive_;
};
