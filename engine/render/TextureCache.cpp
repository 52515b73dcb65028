/*
 * Turns picture names into shared textures, remembering both successes and failures so that each
 * name is settled once until it is removed. A load reads the file on the calling thread, decodes
 * it as a pool job and creates the texture in finishImage(); addImage() runs these steps back to
 * back. Pictures still to come skip this path and get a waiting texture, which pictureArrived()
 * fills in place, so pointers already handed out stay usable.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/ContentToCome.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"

// Shared by the pending image and the job, so the job's data stays alive even if the pending image
// is dropped first.
struct TextureCache::PendingImage::Decoding {
    bool read = false;
    std::vector<std::uint8_t> bytes;
    bool decoded = false;
    Image image;
};

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    // Most calls find the picture made already: no pool for them.
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    if (failed_.count(name)) return nullptr;
    // The pool must outlive the finishImage() call, because pending keeps a pointer to it.
    WorkerPool here(0);
    PendingImage pending = requestImage(name, here);
    return finishImage(pending);
}

TextureCache::PendingImage TextureCache::requestImage(const std::string& name, WorkerPool& workers,
                                                     WorkerPool::Runner runner) {
    PendingImage pending;
    pending.name_ = name;
    ImageDecoder* decoder = ImageDecoder::getInstance();
    // addWaiting() comes last because it adds a texture. A pending image returned here has no
    // decoding, and finishImage() settles it from the maps.
    if (textures_.count(name) || failed_.count(name) || !decoder || addWaiting(name)) return pending;
    auto decoding = std::make_shared<PendingImage::Decoding>();
    decoding->read = FileUtils::getInstance().getData(name, decoding->bytes);
    if (decoding->read) {
        pending.workers_ = &workers;
        pending.job_ = workers.submit([decoder, decoding] {
            // When this decoder declines, the bytes are kept so that finishImage() can try
            // decode() on them.
            if (!decoder->decodeOffFrameThread(decoding->bytes, decoding->image)) return;
            decoding->decoded = true;
            decoding->bytes = {};
        }, runner);
    }
    pending.decoding_ = std::move(decoding);
    return pending;
}

Texture* TextureCache::finishImage(PendingImage& pending) {
    const std::string& name = pending.name_;
    // The job writes to the decoding, so nothing in it may be read before this wait ends.
    if (pending.workers_) pending.workers_->wait(pending.job_);
    std::shared_ptr<PendingImage::Decoding> decoding = std::move(pending.decoding_);
    pending.workers_ = nullptr;

    // Two requests for one name can be under way at once; the first to finish decides, and the
    // second gets the same texture or failure.
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    if (failed_.count(name)) return nullptr;
    auto fail = [&](const std::string& why) -> Texture* {
        logError("Picture \"%s\" %s; it is drawn as nothing", name.c_str(), why.c_str());
        failed_.insert(name);
        return nullptr;
    };
    ImageDecoder* decoder = ImageDecoder::getInstance();
    const char* noDecoder = "cannot be decoded: no image decoder is installed";
    // No decoding: cached when it was asked for and removed since, or no decoder.
    if (!decoding) return decoder ? addImage(name) : fail(noDecoder);
    if (!decoding->read) return fail("was not found or could not be read");
    Image& image = decoding->image;
    if (!decoding->decoded) {
        if (!decoder) return fail(noDecoder);
        std::string problem;
        if (!decoder->decode(decoding->bytes, image, problem))
            return fail(problem.empty() ? "is not a valid picture" : "is not a valid picture (" + problem + ")");
    }
    if (image.width <= 0 || image.height <= 0) return fail("is not a valid picture");
    Texture* texture = Texture::createWithImage(image, name, backend_);
    textures_[name] = texture;
    return texture;
}

bool TextureCache::addWaiting(const std::string& name) {
    int width = 0, height = 0;
    if (!ContentToCome::getInstance().pictureSize(name, width, height)) return false;
    textures_[name] = Texture::createWaiting(width, height, name);
    return true;
}

void TextureCache::pictureArrived(const std::string& name) {
    auto it = textures_.find(name);
    // A picture nobody asked for needs nothing here, as a later addImage() can load it, and one
    // already filled is left alone.
    if (it == textures_.end() || !it->second->isWaiting()) return;
    Image image;
    std::vector<std::uint8_t> bytes;
    std::string problem;
    ImageDecoder* decoder = ImageDecoder::getInstance();
    if (!FileUtils::getInstance().getData(name, bytes) || !decoder || !decoder->decode(bytes, image, problem) ||
        image.width <= 0 || image.height <= 0) {
        std::string why = problem.empty() ? "" : " (" + problem + ")";
        logError("Picture \"%s\" came but is not a valid picture%s; it is drawn as nothing", name.c_str(), why.c_str());
        // Filling with an empty image ends the waiting state, so a further arrival of the same
        // picture is ignored.
        image = Image();
    }
    it->second->fill(image, backend_);
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Failures are not forgotten here: a name in failed_ keeps answering null until
// removeAllTextures().
void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}
