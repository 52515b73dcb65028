#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/TextLineBreaker.h"

// The layout every backend shares: lines broken at the width, aligned in
// the box, the outline under the fill, a scale drawn with the layout of
// scale 1. A backend opens faces and gives the blank image they draw on.
// Each font file is opened once per pixel size (and once more per outline
// width); a font that cannot be used is logged once and its texts come out
// empty.
class FontFaceRasterizer : public FontRasterizer {
public:
    FontFaceRasterizer();

    bool rasterize(const std::string& text, const TextStyle& style, float scale, Image& out) final;
    bool measure(const std::string& text, const TextStyle& style, Size& out) final;

protected:
    // The face of the font file at `path`, or null with the reason in `error`.
    virtual std::unique_ptr<FontFace> openFace(const std::string& path, int pixelSize, int outline,
                                               std::string& error) = 0;
    // A transparent image of that size for the faces to draw on, then its
    // pixels in `out` once every line is drawn.
    virtual void beginImage(int width, int height, Image& out) = 0;
    virtual void endImage(Image& out) = 0;
    // For a backend whose faces must close before its library does.
    void closeFaces() { faces_.clear(); }

private:
    // Where the laid-out text sits in its image.
    struct Layout {
        int imageWidth = 0;
        int imageHeight = 0;
        int blockTop = 0;
        int lineSkip = 0;
    };

    // A lookup compares the file name in place: a hit allocates nothing.
    using FaceKeyView = std::tuple<std::string_view, int, int>;
    struct FaceKey {
        std::string file;
        int pixelSize;
        int outline;
    };
    struct FaceKeyLess {
        using is_transparent = void;
        static FaceKeyView view(const FaceKey& k) { return {k.file, k.pixelSize, k.outline}; }
        static const FaceKeyView& view(const FaceKeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };

    FontFace* face(const std::string& file, int pixelSize, int outline);
    void layOut(const std::string& text, const TextStyle& style, FontFace* fill, Layout& layout);
    static int lineLeft(const std::string& line, TextHAlignment hAlign, int imageWidth, int outline, FontFace* fill);

    std::map<FaceKey, std::unique_ptr<FontFace>, FaceKeyLess> faces_;
    std::set<std::string> failed_;
    TextLineBreaker breaker_;
    FontFace* measuring_ = nullptr;
    std::vector<std::string> lines_;
};
