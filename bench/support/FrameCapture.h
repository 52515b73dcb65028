/*
 * Holds the draw calls of a run of frames and moves them to and from one binary file. save and
 * load go through the same fields in the same order: mark, output size, textures, then frames with
 * their batches and vertices, each list after its count. A change to one must be made in the
 * other. Batches name their picture by index into a list shared by all frames, which is stored
 * first so that load can check the indices.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Frames' draw calls as a software renderer receives them: pixel positions,
// the pictures they sample, blend modes and the clip. The engine's benchmark
// writes them; the plain SDL2 baseline reads them and draws exactly the same
// thing without the engine. Native byte order: both run on the same machine.
struct CapturedVertex {  // the layout of SDL_Vertex
    // Vertices go to the file as raw memory, 20 bytes each (8 for position, 4 for colour, 8 for
    // texture coordinates), so a changed field changes the file format.
    float x = 0, y = 0;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    float u = 0, v = 0;
};

struct CapturedTexture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Must hold exactly width * height * 4 bytes: no length is stored, and load works it out from
    // the size. A 64 x 32 picture takes 8192.
    std::vector<std::uint8_t> rgba;
};

struct CapturedBatch {
    // Stored as a number, so the order of the kinds is part of the file format.
    enum Kind : std::int32_t { Quads, Lines, LineStrip, Triangles };
    std::int32_t kind = Quads;
    std::int32_t texture = -1;  // index into the textures, -1 for none
    // Non-zero for additive blending; a 32-bit integer gives it a fixed size in the file.
    std::int32_t additive = 0;
    std::uint8_t color[4] = {0, 0, 0, 0};  // of lines
    std::vector<CapturedVertex> vertices;  // four a quad, top-left first, clockwise
};

struct CapturedFrame {
    std::uint8_t clear[4] = {0, 0, 0, 255};
    std::int32_t clip[4] = {0, 0, 0, 0};  // x, y, w, h
    std::vector<CapturedBatch> batches;

    // Eight vertices count as two quads; batches of other kinds add nothing, though batchCount
    // includes them.
    std::size_t quadCount() const {
        std::size_t n = 0;
        for (const CapturedBatch& b : batches)
            if (b.kind == CapturedBatch::Quads) n += b.vertices.size() / 4;
        return n;
    }
    std::size_t batchCount() const { return batches.size(); }
};

// Frames in the order they were drawn, and every picture any of them samples.
struct FrameCapture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<CapturedTexture> textures;
    std::vector<CapturedFrame> frames;

    double meanQuads() const { return mean(&CapturedFrame::quadCount); }
    double meanBatches() const { return mean(&CapturedFrame::batchCount); }

    // After a failed write ok stays false, and the && chains skip all further writes while the
    // loops run out. A partly written file is left in place.
    bool save(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = put(f, kMagic, 4) && put(f, &width, sizeof width) && put(f, &height, sizeof height);
        std::int32_t n = static_cast<std::int32_t>(textures.size());
        ok = ok && put(f, &n, sizeof n);
        for (const CapturedTexture& t : textures)
            ok = ok && put(f, &t.width, sizeof t.width) && put(f, &t.height, sizeof t.height) &&
                 put(f, t.rgba.data(), t.rgba.size());
        n = static_cast<std::int32_t>(frames.size());
        ok = ok && put(f, &n, sizeof n);
        for (const CapturedFrame& frame : frames) {
            n = static_cast<std::int32_t>(frame.batches.size());
            ok = ok && put(f, frame.clear, sizeof frame.clear) && put(f, frame.clip, sizeof frame.clip) &&
                 put(f, &n, sizeof n);
            for (const CapturedBatch& b : frame.batches) {
                std::int32_t count = static_cast<std::int32_t>(b.vertices.size());
                ok = ok && put(f, &b.kind, sizeof b.kind) && put(f, &b.texture, sizeof b.texture) &&
                     put(f, &b.additive, sizeof b.additive) && put(f, b.color, sizeof b.color) &&
                     put(f, &count, sizeof count) &&
                     put(f, b.vertices.data(), b.vertices.size() * sizeof(CapturedVertex));
            }
        }
        // fclose comes first so that the file is closed even after a failure. It also writes out
        // what is still buffered, so a full disk may show only here.
        return std::fclose(f) == 0 && ok;
    }

    // Fails on a missing or short file, a wrong mark, a negative size or count, or a texture index
    // past the list. The object may then be partly filled, so use it only after true.
    bool load(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        char magic[4] = {};
        bool ok = get(f, magic, 4) && std::string(magic, 4) == std::string(kMagic, 4) && get(f, &width, sizeof width) &&
                  get(f, &height, sizeof height);
        std::int32_t n = 0;
        ok = ok && get(f, &n, sizeof n) && n >= 0;
        // After a failure n may mean nothing, so the list is made empty and the loop below does
        // not run.
        textures.assign(ok ? static_cast<std::size_t>(n) : 0, CapturedTexture());
        for (CapturedTexture& t : textures) {
            ok = ok && get(f, &t.width, sizeof t.width) && get(f, &t.height, sizeof t.height) && t.width >= 0 &&
                 t.height >= 0;
            if (!ok) break;
            // The cast comes first so that the product is not computed in 32-bit int: 30000 x
            // 30000 pixels need 3.6 billion bytes.
            t.rgba.resize(static_cast<std::size_t>(t.width) * t.height * 4);
            ok = get(f, t.rgba.data(), t.rgba.size());
        }
        ok = ok && get(f, &n, sizeof n) && n >= 0;
        frames.assign(ok ? static_cast<std::size_t>(n) : 0, CapturedFrame());
        for (CapturedFrame& frame : frames) {
            ok = ok && get(f, frame.clear, sizeof frame.clear) && get(f, frame.clip, sizeof frame.clip) &&
                 get(f, &n, sizeof n) && n >= 0;
            if (!ok) break;
            frame.batches.assign(static_cast<std::size_t>(n), CapturedBatch());
            for (CapturedBatch& b : frame.batches) {
                std::int32_t count = 0;
                // The upper check lets a drawer index the textures directly. Negative values pass
                // and stand for no picture.
                ok = ok && get(f, &b.kind, sizeof b.kind) && get(f, &b.texture, sizeof b.texture) &&
                     get(f, &b.additive, sizeof b.additive) && get(f, b.color, sizeof b.color) &&
                     get(f, &count, sizeof count) && count >= 0 && b.texture < static_cast<int>(textures.size());
                // Leaves only the inner loop; ok is still false, so the next frame stops at its
                // own check.
                if (!ok) break;
                b.vertices.resize(static_cast<std::size_t>(count));
                ok = get(f, b.vertices.data(), b.vertices.size() * sizeof(CapturedVertex));
            }
        }
        std::fclose(f);
        return ok;
    }

private:
    // Just these four characters are written, without the closing zero. Changing them makes load
    // refuse files saved before.
    static constexpr const char* kMagic = "PFC2";
    // Zero bytes count as success without touching the file, since an empty vector's data() may be
    // null.
    static bool put(std::FILE* f, const void* data, std::size_t size) {
        return size == 0 || std::fwrite(data, 1, size, f) == size;
    }
    static bool get(std::FILE* f, void* data, std::size_t size) {
        return size == 0 || std::fread(data, 1, size, f) == size;
    }
    // The member pointer lets one loop average either count: frames of 10 and 20 quads give 15. No
    // frames give 0 instead of a division by zero.
    double mean(std::size_t (CapturedFrame::*count)() const) const {
        if (frames.empty()) return 0;
        double total = 0;
        for (const CapturedFrame& frame : frames) total += static_cast<double>((frame.*count)());
        return total / static_cast<double>(frames.size());
    }
};
