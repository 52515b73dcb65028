/*
 * Turns the value tree of a sprite sheet into checked frame data. SpriteSheetData::parse() runs
 * readMetadata() first, because the texture size it yields is what readFrame() checks each frame
 * against. Errors travel in a `problem` string: in the metadata it fails the whole sheet, in a
 * frame it drops just that frame. Within a frame the order matters too, as the rotation decides
 * the upright size on which the later checks of source size, offset and colour rectangle rest.
 */
#include "engine/io/SpriteSheetData.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/GeometryText.h"

namespace {
const int kSupportedFormat = 2;
// Trimming tools round offsets to whole pixels.
const float kOffsetTolerance = 1.0f;

// Keeps the slash so that a file name can be appended directly: "art/hero.plist" gives "art/", and
// "hero.plist" gives "".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const Value* find(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Reads an optional geometry text entry. Absent: false, `problem` untouched;
// present but not text or malformed: false with `problem` set.
template <typename T>
bool readGeometry(const ValueMap& map, const char* key, bool (*parse)(const std::string&, T&), T& out,
                  std::string& problem) {
    const Value* value = find(map, key);
    if (!value) return false;
    if (value->getType() == Value::Type::String && parse(value->asString(), out)) return true;
    problem = std::string("\"") + key + "\" is malformed";
    return false;
}

// Empty rectangles are refused, but touching the edge is fine: x 32 with width 32 fits a texture
// 64 wide, x 33 does not.
bool fitsInside(const Rect& rect, const Size& area) {
    return rect.size.width > 0 && rect.size.height > 0 && rect.getMinX() >= 0 && rect.getMinY() >= 0 &&
           rect.getMaxX() <= area.width && rect.getMaxY() <= area.height;
}

// Offset of a rectangle given in the untrimmed picture's coordinates (y down)
// from that picture's centre (y up).
Point offsetOfColorRect(const Rect& colorRect, const Size& sourceSize) {
    // The y term is subtracted the other way round to flip the axis. For a 100 x 80 source and a
    // rectangle at (10, 20) of 40 x 30, the middle is (30, 35) and the offset is (-20, 5).
    return {colorRect.getMidX() - sourceSize.width / 2, sourceSize.height / 2 - colorRect.getMidY()};
}

// Expects `problem` to be empty on entry, since an empty string is how it tells an absent entry
// from a malformed one. When it returns false, `frame` may be partly filled.
bool readFrame(const Value& entry, const Size& textureSize, SpriteFrameData& frame, std::string& problem) {
    if (entry.getType() != Value::Type::Dictionary) {
        problem = "not a dictionary";
        return false;
    }
    const ValueMap& map = entry.asValueMap();
    if (!readGeometry(map, "frame", parseRectText, frame.rect, problem)) {
        if (problem.empty()) problem = "no \"frame\"";
        return false;
    }
    if (!fitsInside(frame.rect, textureSize)) {
        problem = "\"frame\" is empty or lies outside the texture";
        return false;
    }
    if (const Value* rotated = find(map, "rotated")) {
        if (rotated->getType() != Value::Type::Boolean) {
            problem = "\"rotated\" is not <true/> or <false/>";
            return false;
        }
        frame.rotated = rotated->asBool();
    }
    // Must follow the reading of "rotated", which swaps the sides: a rotated 30 x 50 rectangle is
    // 50 x 30 upright. That size is also the default for "sourceSize", as for a picture with
    // nothing trimmed off.
    Size upright = frame.getUprightSize();
    frame.sourceSize = upright;
    readGeometry(map, "sourceSize", parseSizeText, frame.sourceSize, problem);
    bool hasOffset = readGeometry(map, "offset", parsePointText, frame.offset, problem);
    Rect colorRect;
    bool hasColorRect = readGeometry(map, "sourceColorRect", parseRectText, colorRect, problem);
    // Catches a malformed entry among the three optional ones above; absent ones leave `problem`
    // empty and keep their defaults.
    if (!problem.empty()) return false;

    if (frame.sourceSize.width < upright.width || frame.sourceSize.height < upright.height) {
        problem = "\"sourceSize\" is smaller than the trimmed picture";
        return false;
    }
    if (hasColorRect) {
        Point derived = offsetOfColorRect(colorRect, frame.sourceSize);
        // With no "offset" the derived one is used, and the comparison below then really tests
        // only the sizes.
        if (!hasOffset) frame.offset = derived;
        // The rectangle is upright even for a rotated frame, hence the comparison with `upright`.
        // A source 101 wide with 100 pixels kept from x 0 derives -0.5; a stored offset of -1 or 0
        // is within the tolerance.
        if (std::fabs(colorRect.size.width - upright.width) > kOffsetTolerance ||
            std::fabs(colorRect.size.height - upright.height) > kOffsetTolerance ||
            std::fabs(derived.x - frame.offset.x) > kOffsetTolerance ||
            std::fabs(derived.y - frame.offset.y) > kOffsetTolerance) {
            problem = "\"sourceColorRect\" does not agree with \"frame\" and \"offset\"";
            return false;
        }
    }
    // The centre can move by at most half of what was trimmed. With a source 100 wide and a
    // picture 40 wide that is 30, or 31 with the tolerance, so -20 passes and 32 does not.
    float slackX = (frame.sourceSize.width - upright.width) / 2 + kOffsetTolerance;
    float slackY = (frame.sourceSize.height - upright.height) / 2 + kOffsetTolerance;
    if (std::fabs(frame.offset.x) > slackX || std::fabs(frame.offset.y) > slackY) {
        problem = "\"offset\" puts the trimmed picture outside \"sourceSize\"";
        return false;
    }
    return true;
}

bool readMetadata(const ValueMap& sheet, const std::string& sheetPath, SpriteSheetData& data, std::string& problem) {
    const Value* metadata = find(sheet, "metadata");
    if (!metadata || metadata->getType() != Value::Type::Dictionary) {
        problem = "no \"metadata\" dictionary";
        return false;
    }
    const ValueMap& map = metadata->asValueMap();
    const Value* format = find(map, "format");
    // The entry has to be an integer; the same number stored as text or as a real is refused.
    if (!format || format->getType() != Value::Type::Integer || format->asInt() != kSupportedFormat) {
        problem = "\"format\" is not " + std::to_string(kSupportedFormat);
        return false;
    }
    const Value* texture = find(map, "textureFileName");
    if (!texture || texture->getType() != Value::Type::String || texture->asString().empty()) {
        problem = "no \"textureFileName\"";
        return false;
    }
    std::string name = texture->asString();
    // The check above guarantees a first character. Relative names are joined to the sheet's
    // folder: "hero.png" in "art/hero.plist" becomes "art/hero.png".
    data.textureFile = name[0] == '/' ? name : folderOf(sheetPath) + name;
    if (!readGeometry(map, "size", parseSizeText, data.textureSize, problem) || data.textureSize.width <= 0 ||
        data.textureSize.height <= 0) {
        // Replaces whatever readGeometry() reported, so absent, malformed and non-positive sizes
        // share one message.
        problem = "no usable texture \"size\"";
        return false;
    }
    return true;
}
}  // namespace

ReadResult<SpriteSheetData> SpriteSheetData::parse(const ValueMap& sheet, const std::string& sheetPath) {
    SpriteSheetData data;
    std::string problem;
    if (!readMetadata(sheet, sheetPath, data, problem)) {
        return ReadError{"Sprite sheet \"" + sheetPath + "\": " + problem};
    }
    const Value* frames = find(sheet, "frames");
    // Missing or mistyped "frames" are not reported here; they leave the list empty and end in the
    // error after the loop.
    if (frames && frames->getType() == Value::Type::Dictionary) {
        for (const auto& [name, entry] : frames->asValueMap()) {
            SpriteFrameData frame;
            frame.name = name;
            // Without this, one bad frame's message would make readFrame() reject the frames after
            // it.
            problem.clear();
            if (readFrame(entry, data.textureSize, frame, problem))
                data.frames.push_back(std::move(frame));
            else
                logError("Sprite sheet \"%s\": frame \"%s\" skipped: %s", sheetPath.c_str(), name.c_str(),
                         problem.c_str());
        }
    }
    if (data.frames.empty()) return ReadError{"Sprite sheet \"" + sheetPath + "\": no usable frame"};
    return data;
}
