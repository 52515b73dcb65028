/*
 * Declares a reader that turns skeleton JSON into a SkeletonData, resolving it against an atlas.
 * The private steps return a bool and hand their values back through reference parameters or the
 * members. The name maps, the scale and the skeleton being filled are shared between steps, so one
 * reader cannot serve two reads at the same time.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/EngineObject.h"
#include "engine/base/ReadResult.h"
#include "engine/skeleton/KeyframeTimeline.h"
#include "engine/skeleton/SkeletonData.h"

class Atlas;
class AttachmentTimeline;
class Json;

// Reads a skeleton file (format: docs/formats/skeleton.md) against an atlas
// that is already loaded. A reader may be reused; each read starts afresh.
class SkeletonReader {
public:
    // Data retaining `atlas`, or the reason naming the file (also logged).
    // Lengths are multiplied by `scale` (0: 1).
    ReadResult<RefPtr<SkeletonData>> readFile(const std::string& jsonFile, Atlas* atlas, float scale);
    ReadResult<RefPtr<SkeletonData>> readText(const std::string& json, Atlas* atlas, float scale,
                                              const std::string& nameForErrors);

private:
    bool read(const std::string& json, Atlas* atlas, float scale);
    bool readBones(const Json& bones);
    // Takes no JSON, so it works on what readBones left in the members. bonesByName_ holds
    // indices, so they must agree with the final bone order before slots or timelines look a bone
    // up.
    bool orderBones();
    // SlotData stores its setup attachment as an index, while the file gives a name. The names are
    // collected here so that resolveSetupAttachments can look them up once the attachments are
    // known.
    bool readSlots(const Json& slots, std::vector<std::string>& setupAttachments);
    bool readAttachments(const Json& attachments);
    bool resolveSetupAttachments(const std::vector<std::string>& setupAttachments);
    bool readAnimations(const Json& animations);
    bool readAnimation(const std::string& name, const Json& animation);
    bool readBoneTimelines(const Json& bones, const std::string& where, std::vector<KeyframeTimeline>& out);
    bool readSlotTimelines(const Json& slots, const std::string& where, std::vector<KeyframeTimeline>& keyframes,
                           std::vector<AttachmentTimeline>& attachments);
    bool readKeyframes(const Json& keys, KeyframeTimeline::Property property, int target, const std::string& where,
                       std::vector<KeyframeTimeline>& out);
    bool readAttachmentKeys(const Json& keys, int slot, const std::string& where,
                            std::vector<AttachmentTimeline>& out);
    bool readKeyTime(const Json& key, float previous, const std::string& where, float& time);

    bool checkObject(const Json& value, const std::string& where, std::initializer_list<const char*> allowed);
    bool checkArray(const Json& value, const std::string& where);
    bool readNumber(const Json& object, const char* key, float fallback, float& out, const std::string& where);
    bool readString(const Json& object, const char* key, const std::string* fallback, std::string& out,
                    const std::string& where);
    // Null reads as "not set"; `required` refuses an absent member.
    bool readNullableString(const Json& object, const char* key, bool required, std::string& out, bool& isSet,
                            const std::string& where);
    bool readColor(const Json& object, const char* key, Color4F& out, const std::string& where);
    bool readCurve(const Json& object, CurveType& out, const std::string& where);
    // Needs the slot as well as the name, because the key joins both: "head" under slot 0 and
    // "head" under slot 3 are separate entries.
    int findAttachment(int slot, const std::string& name) const;
    bool fail(const std::string& message);

    std::string error_;
    // A plain pointer that holds no reference, so it is usable only while a RefPtr elsewhere keeps
    // the skeleton alive.
    SkeletonData* data_ = nullptr;
    float scale_ = 1;
    std::unordered_map<std::string, int> bonesByName_;
    std::unordered_map<std::string, int> slotsByName_;
    // Keyed by slot index and attachment name, joined by a zero byte.
    std::unordered_map<std::string, int> attachmentsByKey_;
    std::unordered_set<std::string> animationNames_;
};
