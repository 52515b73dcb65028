#include <gtest/gtest.h>

#include <memory>

#include "engine/base/EngineObject.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/render/Texture.h"

namespace {
Image smallImage() {
    Image image;
    image.width = 2;
    image.height = 3;
    image.pixels.assign(2 * 3 * 4, 255);
    return image;
}

// The texture's handle goes back to the backend that made it, and only
// while that backend lives: one replaced in between has dropped it already.
TEST(TextureTest, GivesItsHandleBackOnlyToABackendThatStillLives) {
    auto backend = std::make_unique<CountingRenderBackend>();
    RefPtr<Texture> kept = Texture::createWithImage(smallImage(), "kept", backend.get());
    {
        RefPtr<Texture> dropped = Texture::createWithImage(smallImage(), "dropped", backend.get());
        EXPECT_EQ(dropped->getOwner(), backend.get());
        EXPECT_NE(dropped->getHandle(), 0u);
        EXPECT_EQ(backend->getLiveTextureCount(), 2u);
    }
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(backend->getLiveTextureCount(), 1u);
    // Under the sanitizers, a call on the gone backend would be caught here.
    backend.reset();
    kept = nullptr;
    AutoreleasePool::getInstance().drain();
}

TEST(TextureTest, WithoutABackendKeepsOnlyItsSize) {
    RefPtr<Texture> texture = Texture::createWithImage(smallImage(), "headless", nullptr);
    EXPECT_EQ(texture->getHandle(), 0u);
    EXPECT_EQ(texture->getContentSize(), Size(2, 3));
    texture = nullptr;
    AutoreleasePool::getInstance().drain();
}
}  // namespace
