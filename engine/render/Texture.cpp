/*
 * Creates autoreleased textures, uploaded when there is a backend, and gives the handle back on
 * destruction.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderBackend.h"

Texture* Texture::createWithImage(const Image& image, const std::string& name, RenderBackend* backend) {
    auto* texture = new Texture();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->name_ = name;
    texture->owner_ = backend;
    if (backend) {
        texture->handle_ = backend->createTexture(image);
        texture->ownerAlive_ = backend->getAliveToken();
    }
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // The token is asked first, because owner_ dangles once the backend has gone.
    if (handle_ != 0 && !ownerAlive_.expired()) owner_->destroyTexture(handle_);
}
