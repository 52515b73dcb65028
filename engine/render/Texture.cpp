/*
 * Creates textures either with their pixels at once or as waiting ones that fill() completes
 * later, both uploading through the same helper.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderBackend.h"

Texture* Texture::createWithImage(const Image& image, const std::string& name, RenderBackend* backend) {
    auto* texture = new Texture();
    texture->name_ = name;
    texture->upload(image, backend);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWaiting(int width, int height, const std::string& name) {
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = name;
    texture->waiting_ = true;
    texture->autorelease();
    return texture;
}

void Texture::fill(const Image& image, RenderBackend* backend) {
    if (!waiting_) return;
    waiting_ = false;
    if (image.width > 0 && image.height > 0) upload(image, backend);
}

void Texture::upload(const Image& image, RenderBackend* backend) {
    width_ = image.width;
    height_ = image.height;
    owner_ = backend;
    if (backend) {
        handle_ = backend->createTexture(image);
        ownerAlive_ = backend->getAliveToken();
    }
}

Texture::~Texture() {
    // Handle 0 means there is nothing to destroy. An expired token means owner_ points to a
    // backend that no longer exists, so it must not be followed.
    if (handle_ != 0 && !ownerAlive_.expired()) owner_->destroyTexture(handle_);
}
