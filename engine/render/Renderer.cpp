#include "engine/render/Renderer.h"

#include <algorithm>

void Renderer::addQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count,
                        float globalZOrder) {
    if (!quads || count == 0) return;
    std::size_t first = quads_.size();
    quads_.insert(quads_.end(), quads, quads + count);
    commands_.push_back({Kind::Quads, blend, globalZOrder, static_cast<std::uint32_t>(commands_.size()), texture,
                         first, count});
}

void Renderer::addCustomCommand(float globalZOrder, std::function<void()> callback) {
    if (!callback) return;
    std::size_t index = customCallbacks_.size();
    customCallbacks_.push_back(std::move(callback));
    commands_.push_back({Kind::Custom, BlendMode::Normal, globalZOrder, static_cast<std::uint32_t>(commands_.size()),
                         nullptr, index, 1});
}

void Renderer::drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color,
                              const AffineTransform& transform) {
    if (!activeBackend_ || !points || count == 0) return;
    scratchPoints_.resize(count);
    for (std::size_t i = 0; i < count; ++i) scratchPoints_[i] = transform.apply(points[i]);
    activeBackend_->drawPrimitives(mode, scratchPoints_.data(), count, color);
    ++current_.batches;
    current_.vertices += count;
}

void Renderer::render(RenderBackend& backend, const FrameInfo& frame, const Color4B& clearColor) {
    // Equal global z-orders keep the visit order; sorting on both keys needs
    // no scratch memory, unlike a stable sort.
    std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
        return a.globalZOrder != b.globalZOrder ? a.globalZOrder < b.globalZOrder : a.order < b.order;
    });
    current_ = Stats{};
    activeBackend_ = &backend;
    backend.beginFrame(frame, clearColor);

    std::size_t i = 0;
    while (i < commands_.size()) {
        const Command& c = commands_[i];
        if (c.kind == Kind::Custom) {
            customCallbacks_[c.first]();
            ++i;
            continue;
        }
        // Neighbouring quad commands of one texture and blend mode go out as
        // one submission; pieces that do not lie together are gathered.
        std::size_t j = i + 1;
        bool contiguous = true;
        std::size_t count = c.count;
        while (j < commands_.size() && commands_[j].kind == Kind::Quads && commands_[j].texture == c.texture &&
               commands_[j].blend == c.blend) {
            if (commands_[j].first != c.first + count) contiguous = false;
            count += commands_[j].count;
            ++j;
        }
        const TexturedQuad* quads = quads_.data() + c.first;
        if (!contiguous) {
            gathered_.clear();
            for (std::size_t k = i; k < j; ++k)
                gathered_.insert(gathered_.end(), quads_.begin() + static_cast<std::ptrdiff_t>(commands_[k].first),
                                 quads_.begin() + static_cast<std::ptrdiff_t>(commands_[k].first + commands_[k].count));
            quads = gathered_.data();
        }
        backend.drawQuads(c.texture, c.blend, quads, count);
        ++current_.batches;
        current_.vertices += count * 4;
        i = j;
    }

    backend.endFrame();
    activeBackend_ = nullptr;
    lastFrame_ = current_;
    discard();
}

void Renderer::discard() {
    commands_.clear();
    quads_.clear();
    customCallbacks_.clear();
}
