/*
 * Turns skeleton JSON into a SkeletonData, checking every name and number on the way. readText
 * resets the reader and runs read, which takes bones, slots, attachments and animations in that
 * order, because each step looks names up in tables filled by the ones before. A step that fails
 * returns false through fail, which keeps the message for readText to log and return. The
 * half-built data sits in data_ until then, so one reader handles one text at a time but can be
 * used again.
 */
#include "engine/skeleton/SkeletonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "engine/skeleton/PoseTransform.h"
#include "engine/skeleton/SkeletonData.h"

namespace {
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The zero byte keeps number and name apart: without it slot 1 with "2a" and slot 12 with "a"
// would both give "12a". The slot is part of the key because different slots may use the same
// attachment name.
std::string attachmentKey(int slot, const std::string& name) {
    return std::to_string(slot) + '\0' + name;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// A file that cannot be read is logged here, since readText, which logs the other failures, is not
// reached.
ReadResult<RefPtr<SkeletonData>> SkeletonReader::readFile(const std::string& jsonFile, Atlas* atlas, float scale) {
    std::vector<std::uint8_t> bytes;
    if (!FileUtils::getInstance().getData(jsonFile, bytes)) {
        std::string error = "Skeleton \"" + jsonFile + "\": cannot read the file";
        logError("%s", error.c_str());
        return ReadError{error};
    }
    return readText(std::string(bytes.begin(), bytes.end()), atlas, scale, jsonFile);
}

ReadResult<RefPtr<SkeletonData>> SkeletonReader::readText(const std::string& json, Atlas* atlas, float scale,
                                                          const std::string& nameForErrors) {
    // Tables left from an earlier reading would resolve names to indices of the old data, and an
    // old error_ would hide the new message, as fail keeps the first one.
    error_.clear();
    bonesByName_.clear();
    slotsByName_.clear();
    attachmentsByKey_.clear();
    animationNames_.clear();
    data_ = nullptr;
    if (!read(json, atlas, scale)) {
        // data_ is still null when the atlas, the scale or the JSON itself was refused. Otherwise
        // this gives up the reference the object was created with, and the unfinished data goes
        // away.
        if (data_) data_->release();
        data_ = nullptr;
        std::string error = "Skeleton \"" + nameForErrors + "\": " + error_;
        logError("%s", error.c_str());
        return ReadError{error};
    }
    SkeletonData* data = data_;
    data_ = nullptr;
    // The pool takes over the creation reference while the returned RefPtr adds its own. That lets
    // SkeletonData::createFromFiles hand out the bare pointer after its RefPtr is gone.
    data->autorelease();
    return RefPtr<SkeletonData>(data);
}

bool SkeletonReader::read(const std::string& json, Atlas* atlas, float scale) {
    if (!atlas) return fail("no atlas");
    // NaN and infinity have to be refused by isfinite, as NaN would pass the test for a negative
    // scale.
    if (!std::isfinite(scale) || scale < 0) return fail("the scale must be a finite number of at least 0");
    scale_ = scale == 0 ? 1.0f : scale;

    ReadResult<Json> parsed = Json::parse(json);
    if (!parsed) return fail(parsed.getError());
    const Json& root = parsed.getValue();
    if (!checkObject(root, "the document", {"bones", "slots", "attachments", "animations"})) return false;
    data_ = new SkeletonData(atlas);

    const Json* bones = root.find("bones");
    const Json* slots = root.find("slots");
    const Json* attachments = root.find("attachments");
    const Json* animations = root.find("animations");
    std::vector<std::string> setupAttachments;
    if (!bones) return fail("\"bones\" is missing");
    // orderBones follows the parent indices that readBones has just resolved.
    if (!readBones(*bones) || !orderBones()) return false;
    if (slots && !readSlots(*slots, setupAttachments)) return false;
    if (attachments && !readAttachments(*attachments)) return false;
    // Slots name attachments and attachments name slots, so the slots' names wait until both lists
    // are read. This runs without an "attachments" member too, so that a slot naming an attachment
    // then fails.
    if (!resolveSetupAttachments(setupAttachments)) return false;
    return !animations || readAnimations(*animations);
}

// Works in two passes, because a bone may be listed before its parent: the first stores the bones
// and their parents' names, the second turns the names into indices.
bool SkeletonReader::readBones(const Json& bones) {
    if (!checkArray(bones, "\"bones\"")) return false;
    if (bones.getElements().empty()) return fail("a skeleton needs at least one bone");
    std::vector<std::string> parents;
    for (const Json& bone : bones.getElements()) {
        // Messages use the index until the name is known, and the name from then on.
        std::string where = "bones[" + std::to_string(data_->bones_.size()) + "]";
        BoneData data;
        std::string parent;
        // The empty string marks a root. A file cannot write it itself, as readString refuses
        // empty strings.
        static const std::string noParent;
        if (!checkObject(bone, where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}) ||
            !readString(bone, "name", nullptr, data.name, where)) {
            return false;
        }
        where = "bone " + quoted(data.name);
        if (!readString(bone, "parent", &noParent, parent, where) || !readNumber(bone, "x", 0, data.x, where) ||
            !readNumber(bone, "y", 0, data.y, where) || !readNumber(bone, "rotation", 0, data.rotation, where) ||
            !readNumber(bone, "scaleX", 1, data.scaleX, where) || !readNumber(bone, "scaleY", 1, data.scaleY, where)) {
            return false;
        }
        // Only lengths are scaled; angles and scale factors do not depend on the unit.
        data.x *= scale_;
        data.y *= scale_;
        // Must come before the push_back, while the size is still this bone's index.
        if (!bonesByName_.emplace(data.name, static_cast<int>(data_->bones_.size())).second)
            return fail(where + " defined twice");
        data_->bones_.push_back(std::move(data));
        parents.push_back(std::move(parent));
    }
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (parents[i].empty()) continue;
        auto found = bonesByName_.find(parents[i]);
        if (found == bonesByName_.end())
            return fail("bone " + quoted(data_->bones_[i].name) + ": unknown parent " + quoted(parents[i]));
        data_->bones_[i].parent = found->second;
    }
    return true;
}

// Depth of every bone, walking each chain of parents once; a walk that
// meets its own unfinished chain has found a cycle.
bool SkeletonReader::orderBones() {
    // Both markers are negative, so neither can be taken for a depth, which starts at 0 for a
    // root.
    constexpr int kUnknown = -1, IN_PROGRESS = -2;
    const std::vector<BoneData>& bones = data_->bones_;
    std::vector<int> depth(bones.size(), kUnknown);
    std::vector<int> chain;
    // With bone 0 under 2, 2 under 1 and 1 a root, the walk from 0 collects the chain 0, 2, 1.
    // Going back through it gives bone 1 depth 0, bone 2 depth 1 and bone 0 depth 2, so the update
    // order becomes 1, 2, 0. The later starts find their depth already known and add nothing.
    for (std::size_t start = 0; start < bones.size(); ++start) {
        chain.clear();
        int bone = static_cast<int>(start);
        while (bone >= 0 && depth[static_cast<std::size_t>(bone)] == kUnknown) {
            depth[static_cast<std::size_t>(bone)] = IN_PROGRESS;
            chain.push_back(bone);
            bone = bones[static_cast<std::size_t>(bone)].parent;
        }
        // Earlier chains have all been given depths, so a bone still in progress belongs to the
        // current chain. A bone that is its own parent is caught here too.
        if (bone >= 0 && depth[static_cast<std::size_t>(bone)] == IN_PROGRESS)
            return fail("bone " + quoted(bones[static_cast<std::size_t>(bone)].name) + " is its own ancestor");
        // Starting from -1 gives a root depth 0; a chain that joined a known bone goes on from
        // that bone's depth.
        int level = bone < 0 ? -1 : depth[static_cast<std::size_t>(bone)];
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) depth[static_cast<std::size_t>(*it)] = ++level;
    }
    std::vector<int>& order = data_->boneUpdateOrder_;
    order.resize(bones.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // A parent's depth is one less than its child's, so sorting by depth puts it first. The stable
    // sort keeps bones of equal depth in file order.
    std::stable_sort(order.begin(), order.end(), [&depth](int a, int b) {
        return depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)];
    });
    return true;
}

// setupAttachments gets one entry per slot, in step with slots_, for resolveSetupAttachments to
// look up later; an empty entry means that the slot starts without an attachment.
bool SkeletonReader::readSlots(const Json& slots, std::vector<std::string>& setupAttachments) {
    if (!checkArray(slots, "\"slots\"")) return false;
    for (const Json& slot : slots.getElements()) {
        std::string where = "slots[" + std::to_string(data_->slots_.size()) + "]";
        SlotData data;
        std::string bone, attachment;
        bool hasAttachment = false;
        if (!checkObject(slot, where, {"name", "bone", "attachment", "color"}) ||
            !readString(slot, "name", nullptr, data.name, where)) {
            return false;
        }
        where = "slot " + quoted(data.name);
        if (!readString(slot, "bone", nullptr, bone, where) ||
            !readNullableString(slot, "attachment", false, attachment, hasAttachment, where) ||
            !readColor(slot, "color", data.color, where)) {
            return false;
        }
        auto found = bonesByName_.find(bone);
        if (found == bonesByName_.end()) return fail(where + ": unknown bone " + quoted(bone));
        data.bone = found->second;
        if (!slotsByName_.emplace(data.name, static_cast<int>(data_->slots_.size())).second)
            return fail(where + " defined twice");
        data_->slots_.push_back(std::move(data));
        setupAttachments.push_back(hasAttachment ? attachment : std::string());
    }
    return true;
}

bool SkeletonReader::readAttachments(const Json& attachments) {
    if (!checkArray(attachments, "\"attachments\"")) return false;
    const Atlas& atlas = *data_->atlas_;
    for (const Json& attachment : attachments.getElements()) {
        std::string where = "attachments[" + std::to_string(data_->attachments_.size()) + "]";
        std::string slotName, regionName;
        RegionAttachment data;
        if (!checkObject(attachment, where,
                         {"slot", "name", "region", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"}) ||
            !readString(attachment, "slot", nullptr, slotName, where) ||
            !readString(attachment, "name", nullptr, data.name, where)) {
            return false;
        }
        where = "attachment " + quoted(data.name) + " of slot " + quoted(slotName);
        auto slot = slotsByName_.find(slotName);
        if (slot == slotsByName_.end()) return fail(where + ": unknown slot");
        data.slot = slot->second;
        // The attachment's own name is the fallback, so "region" is needed only when the two
        // differ.
        if (!readString(attachment, "region", &data.name, regionName, where)) return false;
        const AtlasRegion* region = atlas.findRegion(regionName);
        if (!region) return fail(where + ": region " + quoted(regionName) + " is not in the atlas");

        // Width and height default to the picture's size before trimming, not to the part kept on
        // the page. A picture of 100 x 80 read at a scale of 0.5 is thus placed as 50 x 40.
        float x, y, rotation, scaleX, scaleY, width, height;
        if (!readNumber(attachment, "x", 0, x, where) || !readNumber(attachment, "y", 0, y, where) ||
            !readNumber(attachment, "rotation", 0, rotation, where) ||
            !readNumber(attachment, "scaleX", 1, scaleX, where) ||
            !readNumber(attachment, "scaleY", 1, scaleY, where) ||
            !readNumber(attachment, "width", static_cast<float>(region->originalWidth), width, where) ||
            !readNumber(attachment, "height", static_cast<float>(region->originalHeight), height, where)) {
            return false;
        }
        // scale_ goes into the position and the size but not into scaleX and scaleY, which would
        // apply it twice. The page index needs no check, since Atlas::parseRegion sets it to a
        // page already read.
        data.place(makePoseTransform(x * scale_, y * scale_, rotation, scaleX, scaleY),
                   Size(width * scale_, height * scale_), *region,
                   atlas.getPages()[static_cast<std::size_t>(region->page)]);
        int index = static_cast<int>(data_->attachments_.size());
        // The same name is refused only within one slot.
        if (!attachmentsByKey_.emplace(attachmentKey(data.slot, data.name), index).second)
            return fail(where + " defined twice");
        data_->attachments_.push_back(std::move(data));
    }
    return true;
}

// The lookup uses the slot's own index, so a slot cannot start with an attachment that belongs to
// another slot. Slots with an empty entry are left as they are.
bool SkeletonReader::resolveSetupAttachments(const std::vector<std::string>& setupAttachments) {
    for (std::size_t i = 0; i < setupAttachments.size(); ++i) {
        if (setupAttachments[i].empty()) continue;
        int attachment = findAttachment(static_cast<int>(i), setupAttachments[i]);
        if (attachment < 0) {
            return fail("slot " + quoted(data_->slots_[i].name) + ": unknown attachment " +
                        quoted(setupAttachments[i]));
        }
        data_->slots_[i].attachment = attachment;
    }
    return true;
}

bool SkeletonReader::readAnimations(const Json& animations) {
    if (!checkObject(animations, "\"animations\"", {})) return false;
    for (const Json::Member& member : animations.getMembers()) {
        // SkeletonData::findAnimation returns the first match, so a second animation of the same
        // name could not be reached.
        if (!animationNames_.insert(member.first).second)
            return fail("animation " + quoted(member.first) + " defined twice");
        if (!readAnimation(member.first, member.second)) return false;
    }
    return true;
}

bool SkeletonReader::readAnimation(const std::string& name, const Json& animation) {
    std::string where = "animation " + quoted(name);
    if (!checkObject(animation, where, {"duration", "bones", "slots"})) return false;
    std::vector<KeyframeTimeline> keyframes;
    std::vector<AttachmentTimeline> attachments;
    if (const Json* bones = animation.find("bones")) {
        if (!readBoneTimelines(*bones, where, keyframes)) return false;
    }
    if (const Json* slots = animation.find("slots")) {
        if (!readSlotTimelines(*slots, where, keyframes, attachments)) return false;
    }
    // The latest key of all timelines is the default duration: bone keys ending at 0.8 and
    // attachment keys ending at 1.2 give 1.2, and an animation without keys gives 0. A duration in
    // the file takes precedence, even one shorter than the last key.
    float lastKey = 0;
    for (const KeyframeTimeline& timeline : keyframes) lastKey = std::max(lastKey, timeline.getEndTime());
    for (const AttachmentTimeline& timeline : attachments) lastKey = std::max(lastKey, timeline.getEndTime());
    float duration = 0;
    if (!readNumber(animation, "duration", lastKey, duration, where)) return false;
    if (duration < 0) return fail(where + ": \"duration\" must not be negative");
    data_->animations_.emplace_back(name, duration, std::move(keyframes), std::move(attachments));
    return true;
}

bool SkeletonReader::readBoneTimelines(const Json& bones, const std::string& where,
                                       std::vector<KeyframeTimeline>& out) {
    if (!checkObject(bones, where + ", \"bones\"", {})) return false;
    for (const Json::Member& member : bones.getMembers()) {
        std::string boneWhere = where + ", bone " + quoted(member.first);
        auto bone = bonesByName_.find(member.first);
        if (bone == bonesByName_.end()) return fail(boneWhere + ": unknown bone");
        if (!checkObject(member.second, boneWhere, {"rotate", "translate", "scale"})) return false;
        // Timelines are added in the order of this table, whatever order the file uses.
        static const std::pair<const char*, KeyframeTimeline::Property> kinds[] = {
            {"rotate", KeyframeTimeline::Property::Rotate},
            {"translate", KeyframeTimeline::Property::Translate},
            {"scale", KeyframeTimeline::Property::Scale}};
        for (const auto& kind : kinds) {
            const Json* keys = member.second.find(kind.first);
            if (keys && !readKeyframes(*keys, kind.second, bone->second, boneWhere + ", " + kind.first, out))
                return false;
        }
    }
    return true;
}

// Colour keys join the bones' timelines in `keyframes`, with a slot index as target; attachment
// keys go into a list of their own, as they hold indices that cannot be blended.
bool SkeletonReader::readSlotTimelines(const Json& slots, const std::string& where,
                                       std::vector<KeyframeTimeline>& keyframes,
                                       std::vector<AttachmentTimeline>& attachments) {
    if (!checkObject(slots, where + ", \"slots\"", {})) return false;
    for (const Json::Member& member : slots.getMembers()) {
        std::string slotWhere = where + ", slot " + quoted(member.first);
        auto slot = slotsByName_.find(member.first);
        if (slot == slotsByName_.end()) return fail(slotWhere + ": unknown slot");
        if (!checkObject(member.second, slotWhere, {"color", "attachment"})) return false;
        const Json* colors = member.second.find("color");
        if (colors && !readKeyframes(*colors, KeyframeTimeline::Property::Color, slot->second, slotWhere + ", color",
                                     keyframes)) {
            return false;
        }
        const Json* shown = member.second.find("attachment");
        if (shown && !readAttachmentKeys(*shown, slot->second, slotWhere + ", attachment", attachments)) return false;
    }
    return true;
}

// Reads all keys of one property into a single timeline. The switch reads the values that depend
// on the property; time and curve, common to all, follow it.
bool SkeletonReader::readKeyframes(const Json& keys, KeyframeTimeline::Property property, int target,
                                   const std::string& where, std::vector<KeyframeTimeline>& out) {
    if (!checkArray(keys, where)) return false;
    std::vector<Keyframe> frames;
    for (const Json& key : keys.getElements()) {
        std::string keyWhere = where + "[" + std::to_string(frames.size()) + "]";
        Keyframe frame;
        // Starting from 0 lets the one comparison in readKeyTime refuse a negative first time as
        // well.
        float previous = frames.empty() ? 0.0f : frames.back().time;
        bool ok = false;
        switch (property) {
            case KeyframeTimeline::Property::Rotate:
                ok = checkObject(key, keyWhere, {"time", "angle", "curve"}) &&
                     readNumber(key, "angle", 0, frame.values[0], keyWhere);
                break;
            case KeyframeTimeline::Property::Translate:
            case KeyframeTimeline::Property::Scale: {
                // A missing scale reads as 1, since 0 would shrink the bone to nothing.
                float fallback = property == KeyframeTimeline::Property::Scale ? 1.0f : 0.0f;
                ok = checkObject(key, keyWhere, {"time", "x", "y", "curve"}) &&
                     readNumber(key, "x", fallback, frame.values[0], keyWhere) &&
                     readNumber(key, "y", fallback, frame.values[1], keyWhere);
                // Translations are lengths and follow scale_: an x of 40 read at 0.5 is stored as
                // 20. After a failed read the values do not matter, as the key is dropped below.
                if (property == KeyframeTimeline::Property::Translate) {
                    frame.values[0] *= scale_;
                    frame.values[1] *= scale_;
                }
                break;
            }
            case KeyframeTimeline::Property::Color: {
                Color4F color;
                ok = checkObject(key, keyWhere, {"time", "color", "curve"}) &&
                     readColor(key, "color", color, keyWhere);
                const float rgba[Keyframe::kMaxValues] = {color.r, color.g, color.b, color.a};
                std::copy(rgba, rgba + Keyframe::kMaxValues, frame.values);
                break;
            }
        }
        if (!ok || !readKeyTime(key, previous, keyWhere, frame.time) || !readCurve(key, frame.curve, keyWhere))
            return false;
        frames.push_back(frame);
    }
    // An empty array is accepted but adds no timeline.
    if (!frames.empty()) out.emplace_back(property, target, std::move(frames));
    return true;
}

bool SkeletonReader::readAttachmentKeys(const Json& keys, int slot, const std::string& where,
                                        std::vector<AttachmentTimeline>& out) {
    if (!checkArray(keys, where)) return false;
    std::vector<AttachmentTimeline::Key> frames;
    for (const Json& key : keys.getElements()) {
        std::string keyWhere = where + "[" + std::to_string(frames.size()) + "]";
        AttachmentTimeline::Key frame;
        std::string name;
        bool shows = false;
        float previous = frames.empty() ? 0.0f : frames.back().time;
        // "name" must be present but may be null: null hides the slot, while leaving the member
        // out is an error.
        if (!checkObject(key, keyWhere, {"time", "name"}) || !readKeyTime(key, previous, keyWhere, frame.time) ||
            !readNullableString(key, "name", true, name, shows, keyWhere)) {
            return false;
        }
        if (shows) {
            // Only attachments of this slot are found. A null name skips this and leaves the key's
            // -1.
            frame.attachment = findAttachment(slot, name);
            if (frame.attachment < 0) return fail(keyWhere + ": unknown attachment " + quoted(name));
        }
        frames.push_back(frame);
    }
    if (!frames.empty()) out.emplace_back(slot, std::move(frames));
    return true;
}

// Keys may share a time but not go back: 0.5 after 0.5 passes, 0.4 after 0.5 fails. "time" is
// looked up first because readNumber would quietly use its fallback for a missing one.
bool SkeletonReader::readKeyTime(const Json& key, float previous, const std::string& where, float& time) {
    if (!key.find("time")) return fail(where + ": \"time\" is missing");
    if (!readNumber(key, "time", 0, time, where)) return false;
    if (time < previous) return fail(where + ": \"time\" must not be negative nor earlier than the key before");
    return true;
}

// Refusing unknown members brings misspellings to light: "scalex" is reported instead of leaving
// the scale at its default. An empty list turns this check off, and the callers then check the
// names against their own tables.
bool SkeletonReader::checkObject(const Json& value, const std::string& where,
                                 std::initializer_list<const char*> allowed) {
    if (!value.isObject()) return fail(where + " must be an object, not " + Json::typeName(value.getType()));
    if (allowed.size() == 0) return true;  // an object of names chosen by the file
    for (const Json::Member& member : value.getMembers()) {
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&member](const char* name) { return member.first == name; });
        if (!known) return fail(where + ": unknown member " + quoted(member.first));
    }
    return true;
}

bool SkeletonReader::checkArray(const Json& value, const std::string& where) {
    if (!value.isArray()) return fail(where + " must be an array, not " + Json::typeName(value.getType()));
    return true;
}

bool SkeletonReader::readNumber(const Json& object, const char* key, float fallback, float& out,
                                const std::string& where) {
    const Json* value = object.find(key);
    if (!value) {
        out = fallback;
        return true;
    }
    if (!value->isNumber())
        return fail(where + ": " + quoted(key) + " must be a number, not " + Json::typeName(value->getType()));
    out = static_cast<float>(value->asNumber());
    // A number such as 1e39 is valid JSON but too large for a float, and becomes infinite in the
    // conversion.
    if (!std::isfinite(out)) return fail(where + ": " + quoted(key) + " is out of range");
    return true;
}

// A null `fallback` makes the member required. Since an empty string in the file is refused,
// callers can use an empty result to mean that nothing was given.
bool SkeletonReader::readString(const Json& object, const char* key, const std::string* fallback, std::string& out,
                                const std::string& where) {
    const Json* value = object.find(key);
    if (!value) {
        if (!fallback) return fail(where + ": " + quoted(key) + " is missing");
        out = *fallback;
        return true;
    }
    if (!value->isString() || value->asString().empty())
        return fail(where + ": " + quoted(key) + " must be a non-empty string");
    out = value->asString();
    return true;
}

// Tells a null member, which succeeds with isSet false, from a string, which sets it. A missing
// member counts as null unless it is required.
bool SkeletonReader::readNullableString(const Json& object, const char* key, bool required, std::string& out,
                                        bool& isSet, const std::string& where) {
    const Json* value = object.find(key);
    isSet = false;
    // fail returns false, so this is true for an optional member and otherwise records the error.
    if (!value) return !required || fail(where + ": " + quoted(key) + " is missing");
    if (value->isNull()) return true;
    isSet = true;
    return readString(object, key, nullptr, out, where);
}

bool SkeletonReader::readColor(const Json& object, const char* key, Color4F& out, const std::string& where) {
    const Json* value = object.find(key);
    if (!value) {
        out = Color4F();
        return true;
    }
    const std::string& text = value->asString();
    float channels[4];
    // The length is checked before the loop, which reads up to index 7, and a bad digit clears ok
    // and stops it.
    bool ok = value->isString() && text.size() == 8;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        ok = high >= 0 && low >= 0;
        // Two digits make one channel from 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
        // about 0.502. "FF" gives exactly 1.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!ok) return fail(where + ": " + quoted(key) + " must be a colour \"RRGGBBAA\" in hex");
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// A key without "curve" is linear; the names are matched exactly, including upper and lower case.
bool SkeletonReader::readCurve(const Json& object, CurveType& out, const std::string& where) {
    static const std::pair<const char*, CurveType> curves[] = {{"linear", CurveType::Linear},
                                                               {"stepped", CurveType::Stepped},
                                                               {"easeIn", CurveType::EaseIn},
                                                               {"easeOut", CurveType::EaseOut},
                                                               {"easeInOut", CurveType::EaseInOut}};
    const Json* value = object.find("curve");
    if (!value) {
        out = CurveType::Linear;
        return true;
    }
    for (const auto& curve : curves) {
        if (value->asString() == curve.first) {
            out = curve.second;
            return true;
        }
    }
    return fail(where + ": \"curve\" must be \"linear\", \"stepped\", \"easeIn\", \"easeOut\" or \"easeInOut\"");
}

// Returns an index into the data's attachments, or -1, which the callers report as an unknown
// attachment.
int SkeletonReader::findAttachment(int slot, const std::string& name) const {
    auto found = attachmentsByKey_.find(attachmentKey(slot, name));
    return found == attachmentsByKey_.end() ? -1 : found->second;
}

// Returns false so that a check can report and leave in one statement. The first message is kept,
// so callers passing a failure on cannot replace the precise reason with a vaguer one.
bool SkeletonReader::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
}
