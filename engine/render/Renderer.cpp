/*
 * Collects one frame's draw commands, orders them and sends them to a backend, keeping the
 * submitted list for comparison with the next one. Quads are copied in when queued, while a custom
 * command holds a callback that prepare() runs to record primitives. A frame goes through
 * queueing, prepare(), optionally isSameAsLastFrame(), then submit() or discard(). Commands refer
 * to their geometry by index, not by pointer, so the arrays can grow or trade places in submit().
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

namespace {
template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // memcmp must not be given null pointers, which data() may return for an empty vector.
    // Comparing bytes makes 0.0 and -0.0 differ, which at worst costs a redraw.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameFrame(const FrameInfo& a, const FrameInfo& b) {
    return a.outputWidth == b.outputWidth && a.outputHeight == b.outputHeight && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.viewportX == b.viewportX && a.viewportY == b.viewportY && a.clipX == b.clipX &&
           a.clipY == b.clipY && a.clipWidth == b.clipWidth && a.clipHeight == b.clipHeight;
}
}  // namespace

// Vertices and points are compared byte for byte, so they must hold no padding.
static_assert(sizeof(TexturedVertex) == 2 * sizeof(float) + 4 + 2 * sizeof(float), "padded vertex");
static_assert(sizeof(Point) == 2 * sizeof(float), "padded point");

void Renderer::CommandList::clear() {
    commands.clear();
    quads.clear();
    primitives.clear();
    points.clear();
}

// Expects both lists to be sorted already. globalZOrder and order are not compared, since only the
// resulting sequence affects the drawing. The handle also shows that a waiting texture was filled:
// the pointer stays, but the handle is no longer 0 once a backend has made the texture.
bool Renderer::CommandList::sameDrawingAs(const CommandList& other) const {
    if (!valid || !other.valid || commands.size() != other.commands.size()) return false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& a = commands[i];
        const Command& b = other.commands[i];
        if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture || a.handle != b.handle ||
            a.first != b.first || a.count != b.count)
            return false;
    }
    if (primitives.size() != other.primitives.size()) return false;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        const Primitive& a = primitives[i];
        const Primitive& b = other.primitives[i];
        if (a.mode != b.mode || !(a.color == b.color) || a.first != b.first || a.count != b.count) return false;
    }
    return sameBytes(quads, other.quads) && sameBytes(points, other.points);
}

void Renderer::addQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count,
                        float globalZOrder) {
    if (!quads || count == 0) return;
    std::size_t first = current_.quads.size();
    current_.quads.insert(current_.quads.end(), quads, quads + count);
    // The queue position is saved as order so that prepare() can break ties with it. With 2 quads
    // already stored, a call adding 3 gets first 2 and count 3.
    current_.commands.push_back({Kind::Quads, blend, globalZOrder,
                                 static_cast<std::uint32_t>(current_.commands.size()), texture,
                                 texture ? texture->getHandle() : 0, first, count});
}

void Renderer::addCustomCommand(float globalZOrder, std::function<void()> callback) {
    if (!callback) return;
    std::size_t index = customCallbacks_.size();
    customCallbacks_.push_back(std::move(callback));
    current_.commands.push_back({Kind::Custom, BlendMode::Normal, globalZOrder,
                                 static_cast<std::uint32_t>(current_.commands.size()), nullptr, 0, index, 1});
}

void Renderer::drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color,
                              const AffineTransform& transform) {
    // Outside prepare() the call does nothing, because no command would own the recorded range.
    if (!recording_ || !points || count == 0) return;
    std::size_t first = current_.points.size();
    // Points are stored in world space, so a changed transform shows up when two lists are
    // compared.
    for (std::size_t i = 0; i < count; ++i) current_.points.push_back(transform.apply(points[i]));
    current_.primitives.push_back({mode, color, first, count});
}

void Renderer::render(RenderBackend& backend, const FrameInfo& frame, const Color4B& clearColor) {
    prepare();
    submit(backend, frame, clearColor);
}

void Renderer::prepare() {
    // Equal global z-orders keep the visit order; sorting on both keys needs
    // no scratch memory, unlike a stable sort.
    std::sort(current_.commands.begin(), current_.commands.end(), [](const Command& a, const Command& b) {
        return a.globalZOrder != b.globalZOrder ? a.globalZOrder < b.globalZOrder : a.order < b.order;
    });
    recording_ = true;
    for (Command& c : current_.commands) {
        if (c.kind != Kind::Custom) continue;
        // The range starts where the primitives end before the callback runs. If two callbacks
        // record 2 and 1 primitives, their commands end up with first 0, count 2 and first 2,
        // count 1.
        std::size_t first = current_.primitives.size();
        customCallbacks_[c.first]();
        c.first = first;
        c.count = current_.primitives.size() - first;
    }
    recording_ = false;
    // No command refers to a callback any more. A second prepare() on the same list would take
    // primitive ranges for callback indices.
    customCallbacks_.clear();
    current_.valid = true;
}

bool Renderer::isSameAsLastFrame(const FrameInfo& frame, const Color4B& clearColor) const {
    return sameFrame(frame, last_.frame) && clearColor == last_.clearColor && current_.sameDrawingAs(last_);
}

void Renderer::submit(RenderBackend& backend, const FrameInfo& frame, const Color4B& clearColor) {
    Stats stats;
    backend.beginFrame(frame, clearColor);

    const std::vector<Command>& commands = current_.commands;
    std::size_t i = 0;
    while (i < commands.size()) {
        const Command& c = commands[i];
        if (c.kind == Kind::Custom) {
            for (std::size_t p = c.first; p < c.first + c.count; ++p) {
                const Primitive& primitive = current_.primitives[p];
                backend.drawPrimitives(primitive.mode, current_.points.data() + primitive.first, primitive.count,
                                       primitive.color);
                ++stats.batches;
                stats.vertices += primitive.count;
            }
            ++i;
            continue;
        }
        // Neighbouring quad commands of one texture and blend mode go out as
        // one submission; pieces that do not lie together are gathered.
        std::size_t j = i + 1;
        bool contiguous = true;
        std::size_t count = c.count;
        while (j < commands.size() && commands[j].kind == Kind::Quads && commands[j].texture == c.texture &&
               commands[j].blend == c.blend) {
            // Sorting can separate ranges that were queued together. After a command with first 4
            // and count 2, the next must start at 6 to be drawn in place; one starting at 0 forces
            // a gathered copy.
            if (commands[j].first != c.first + count) contiguous = false;
            count += commands[j].count;
            ++j;
        }
        const TexturedQuad* quads = current_.quads.data() + c.first;
        if (!contiguous) {
            gathered_.clear();
            for (std::size_t k = i; k < j; ++k) {
                auto from = current_.quads.begin() + static_cast<std::ptrdiff_t>(commands[k].first);
                gathered_.insert(gathered_.end(), from, from + static_cast<std::ptrdiff_t>(commands[k].count));
            }
            quads = gathered_.data();
        }
        backend.drawQuads(c.texture, c.blend, quads, count);
        if (c.texture && c.texture->isWaiting()) ++stats.waitingPictures;
        ++stats.batches;
        stats.vertices += count * 4;
        i = j;
    }

    backend.endFrame();
    lastFrameStats_ = stats;
    current_.frame = frame;
    current_.clearColor = clearColor;
    // The drawn list becomes the one to compare with; its buffers are reused.
    std::swap(current_, last_);
    // After the swap current_ holds the older list, which must be emptied and marked invalid
    // before new commands are queued.
    discard();
}

void Renderer::discard() {
    current_.clear();
    current_.valid = false;
    customCallbacks_.clear();
}

void Renderer::forgetLastFrame() {
    last_.clear();
    // An empty list could otherwise match an empty next frame, which would then count as
    // unchanged.
    last_.valid = false;
}
