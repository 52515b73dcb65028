#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/WorkerPool.h"
#include "engine/render/Texture.h"

// Textures by content name, loaded once. A missing or unreadable picture is
// logged once and answers null.
class TextureCache {
public:
    // A picture on its way to becoming a texture: read by requestImage,
    // decoded on a worker, turned into a texture by finishImage.
    class PendingImage {
    public:
        PendingImage() = default;

    private:
        friend class TextureCache;
        struct Decoding;
        std::string name_;
        std::shared_ptr<Decoding> decoding_;
        WorkerPool* workers_ = nullptr;
        WorkerPool::JobId job_ = 0;
    };

    static TextureCache& getInstance();

    // Where new textures are uploaded; null: nowhere, only their sizes are kept.
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }

    Texture* addImage(const std::string& name);
    // addImage in two halves, so that several pictures decode at once: the
    // file is read now and decoded by `workers` (by `runner`); finishImage
    // (on the frame thread, which makes the texture) answers what addImage
    // would have.
    PendingImage requestImage(const std::string& name, WorkerPool& workers,
                              WorkerPool::Runner runner = WorkerPool::Runner::AnyThread);
    Texture* finishImage(PendingImage& pending);

    // A picture that is still to come (ContentToCome) is a waiting texture of
    // its listed size; when its file has come, this gives it its pixels.
    void pictureArrived(const std::string& name);

    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

private:
    // Makes the waiting texture of a picture still to come; false for others.
    bool addWaiting(const std::string& name);

    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> failed_;
    RenderBackend* backend_ = nullptr;
};
