#include "engine/render/Texture.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"

Texture* Texture::createWithImage(const Image& image, const std::string& name) {
    auto* texture = new Texture();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->name_ = name;
    texture->owner_ = Director::getInstance().getRenderBackend();
    if (texture->owner_) texture->handle_ = texture->owner_->createTexture(image);
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // A backend replaced since the upload has already dropped its textures.
    if (owner_ && owner_ == Director::getInstance().getRenderBackend() && handle_ != 0)
        owner_->destroyTexture(handle_);
}
