/*
 * Loads skeleton descriptions against an atlas and checks both the finished data and the wording
 * of the errors. Text goes in through SkeletonData, whose createFromFiles() answers null on
 * failure, or through SkeletonReader::readText(), whose ReadResult carries the message. Engine
 * objects come back autoreleased, so keep() takes a reference before the pool is drained; tests
 * that do not keep an object drain the pool themselves.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"

namespace {
// A fragment without outer braces, to be joined into a document after its bones. Neither
// attachment names a region, so the names a and b must match the regions of kSmallAtlas.
const char* const kBaseSlots =
    R"("slots": [{"name": "s", "bone": "root", "attachment": "a"}],
       "attachments": [{"slot": "s", "name": "a"}, {"slot": "s", "name": "b"}])";

// Puts the given JSON in as the value of animation x. withAnimation("[]") thus ends in
// "animations": {"x": []}}, the last two braces closing the animations and the document.
std::string withAnimation(const std::string& animation) {
    return std::string(R"({"bones": [{"name": "root"}], )") + kBaseSlots + R"(, "animations": {"x": )" + animation +
           "}}";
}
}  // namespace

TEST(SkeletonReader, LoadsTheDocumentedExampleAtAScale) {
    FixtureRoots roots;
    auto data = keep(SkeletonData::createFromFiles("skeleton/Banana.json", "skeleton/Banana.atlas", 2));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getAtlas()->getPages()[0].pictureFile, "skeleton/Banana.png");

    ASSERT_EQ(data->getBones().size(), 2u);
    const BoneData& stem = data->getBones()[1];
    EXPECT_EQ(stem.name, "stem");
    // Parents, like a slot's bone and attachment, are held as indexes into the lists of the data.
    EXPECT_EQ(stem.parent, 0);
    EXPECT_FLOAT_EQ(stem.y, 56);  // lengths scale
    EXPECT_FLOAT_EQ(stem.rotation, 10);  // angles do not

    ASSERT_EQ(data->getSlots().size(), 2u);
    EXPECT_EQ(data->getSlots()[0].name, "body");  // draw order is file order
    const SlotData& leaf = data->getSlots()[1];
    EXPECT_EQ(leaf.bone, 1);
    // The last two hex digits are the alpha: cc is 204, and 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(leaf.color.a, 0xcc / 255.0f);
    // Checked before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(leaf.attachment, 0);
    EXPECT_EQ(data->getAttachments()[static_cast<std::size_t>(leaf.attachment)].name, "leaf");

    ASSERT_EQ(data->getAttachments().size(), 3u);
    const RegionAttachment& body = data->getAttachments()[0];
    EXPECT_FLOAT_EQ(body.corners[0].x, -60);
    EXPECT_FLOAT_EQ(body.corners[2].y, 60);
    // Without a size the rectangle is the region's original 16 x 18; its
    // kept part starts 4 pixels below the original's top. All scaled by 2.
    const RegionAttachment& dry = data->getAttachments()[2];
    // The original's top is at 8 + 9 = 17, the kept part's 4 lower at 13, and the scale makes it
    // 26.
    EXPECT_FLOAT_EQ(dry.corners[3].y, (8 + 18 / 2.0f - 4) * 2);
    // The left edge is at -8, moved in by 2 to -6, which the scale makes -12.
    EXPECT_FLOAT_EQ(dry.corners[3].x, (-16 / 2.0f + 2) * 2);

    ASSERT_EQ(data->getAnimations().size(), 2u);
    const Animation* normal = data->findAnimation("Normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_FLOAT_EQ(normal->getDuration(), 1);
    const Animation* cut = data->findAnimation("BiCat");
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cut->getDuration(), 0.3f);  // its last key
    EXPECT_EQ(data->findAnimation("Missing"), nullptr);
}

TEST(SkeletonReader, ScaleZeroMeansNaturalSize) {
    // Multiplying by 0 would give x = 0; the 3 shows that 0 stands for no scaling, while a
    // negative scale is refused.
    auto data = keep(SkeletonData::createFromText(R"({"bones": [{"name": "root", "x": 3}]})", kSmallAtlas, 0));
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->getBones()[0].x, 3);
}

TEST(SkeletonReader, RefusesBadFilesWithAClearError) {
    struct Case {
        // Owned here because withAnimation() returns a temporary, which a plain pointer would
        // outlive.
        std::string json;
        const char* message;
    };
    // Left open after the comma, so that a case adds its own members and the closing brace.
    const std::string bone = R"({"bones": [{"name": "root"}], )";
    // Several cases fix a rule besides the wording. Bones a and b naming each other give the
    // ancestor error and not an unknown parent, so a parent may stand later in the list than its
    // child. The attachment nope has no region member and is looked up in the atlas by its own
    // name. A second attachment a is a duplicate even with another region, as slot and name
    // identify it. Two animations called x both reach the reader, so the parser must not merge
    // equal member names.
    const Case cases[] = {
        {R"({"bones": [{"name": "root"})", "line 1, column 28: The JSON document has an improper structure"},
        {"[1]", "the document must be an object, not an array"},
        {"{}", "\"bones\" is missing"},
        {R"({"bones": {}})", "\"bones\" must be an array, not an object"},
        {R"({"bones": []})", "a skeleton needs at least one bone"},
        {R"({"bones": [{"name": "root"}], "skin": 1})", "the document: unknown member \"skin\""},
        {R"({"bones": [{"name": 5}]})", "bones[0]: \"name\" must be a non-empty string"},
        {R"({"bones": [{"name": ""}]})", "bones[0]: \"name\" must be a non-empty string"},
        {R"({"bones": [{"name": "r", "x": "1"}]})", "bone \"r\": \"x\" must be a number, not a string"},
        {R"({"bones": [{"name": "r", "x": 1e300}]})", "bone \"r\": \"x\" is out of range"},
        {R"({"bones": [{"name": "r", "rotaton": 1}]})", "bones[0]: unknown member \"rotaton\""},
        {R"({"bones": [{"name": "r"}, {"name": "r"}]})", "bone \"r\" defined twice"},
        {R"({"bones": [{"name": "c", "parent": "nobody"}]})", "bone \"c\": unknown parent \"nobody\""},
        {R"({"bones": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
         "is its own ancestor"},
        {R"({"bones": [{"name": "a", "parent": "a"}]})", "bone \"a\" is its own ancestor"},
        {bone + R"("slots": [{"name": "s", "bone": "x"}]})", "slot \"s\": unknown bone \"x\""},
        {bone + R"("slots": [{"name": "s", "bone": "root", "attachment": "zz"}]})",
         "slot \"s\": unknown attachment \"zz\""},
        {bone + R"("slots": [{"name": "s", "bone": "root", "color": "fff"}]})",
         "slot \"s\": \"color\" must be a colour \"RRGGBBAA\" in hex"},
        {bone + R"("slots": [{"name": "s", "bone": "root", "color": "ffffffzz"}]})", "must be a colour"},
        {bone + R"("slots": [{"name": "s", "bone": "root"}, {"name": "s", "bone": "root"}]})",
         "slot \"s\" defined twice"},
        {bone + R"("attachments": [{"slot": "s", "name": "a"}]})", "attachment \"a\" of slot \"s\": unknown slot"},
        {bone + R"("slots": [{"name": "s", "bone": "root"}], "attachments": [{"slot": "s", "name": "nope"}]})",
         "region \"nope\" is not in the atlas"},
        {bone + R"("slots": [{"name": "s", "bone": "root"}],
                   "attachments": [{"slot": "s", "name": "a"}, {"slot": "s", "name": "a", "region": "b"}]})",
         "attachment \"a\" of slot \"s\" defined twice"},
        {withAnimation("[]"), "animation \"x\" must be an object, not an array"},
        {withAnimation(R"({"bones": {"nobody": {}}})"), "animation \"x\", bone \"nobody\": unknown bone"},
        {withAnimation(R"({"slots": {"nobody": {}}})"), "animation \"x\", slot \"nobody\": unknown slot"},
        {withAnimation(R"({"bones": {"root": {"spin": []}}})"), "unknown member \"spin\""},
        {withAnimation(R"({"bones": {"root": {"rotate": {}}}})"),
         "animation \"x\", bone \"root\", rotate must be an array, not an object"},
        {withAnimation(R"({"bones": {"root": {"rotate": [{"angle": 1}]}}})"),
         "animation \"x\", bone \"root\", rotate[0]: \"time\" is missing"},
        {withAnimation(R"({"bones": {"root": {"rotate": [{"time": -1}]}}})"), "\"time\" must not be negative"},
        {withAnimation(R"({"bones": {"root": {"translate": [{"time": 1}, {"time": 0.5}]}}})"),
         "translate[1]: \"time\" must not be negative nor earlier than the key before"},
        {withAnimation(R"({"bones": {"root": {"scale": [{"time": 0, "curve": "bouncy"}]}}})"),
         "scale[0]: \"curve\" must be"},
        {withAnimation(R"({"bones": {"root": {"rotate": [{"time": 0, "x": 1}]}}})"), "unknown member \"x\""},
        {withAnimation(R"({"slots": {"s": {"color": [{"time": 0, "color": 1}]}}})"), "color[0]: \"color\" must be"},
        {withAnimation(R"({"slots": {"s": {"attachment": [{"time": 0}]}}})"), "attachment[0]: \"name\" is missing"},
        {withAnimation(R"({"slots": {"s": {"attachment": [{"time": 0, "name": "zz"}]}}})"),
         "attachment[0]: unknown attachment \"zz\""},
        {withAnimation(R"({"duration": -1})"), "animation \"x\": \"duration\" must not be negative"},
        {std::string(R"({"bones": [{"name": "root"}], "animations": {"x": {}, "x": {}}})"),
         "animation \"x\" defined twice"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that an error logged by an earlier one cannot satisfy the
        // check at the end.
        LogCapture log;
        SkeletonReader reader;
        auto atlas = keep(Atlas::createFromText(kSmallAtlas, "", "small"));
        ReadResult<RefPtr<SkeletonData>> data = reader.readText(c.json, atlas.get(), 1, "bad.json");
        EXPECT_FALSE(data) << c.json;
        EXPECT_NE(data.getError().find(c.message), std::string::npos) << c.json << "\ngave: " << data.getError();
        // rfind() from position 0 can match only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(data.getError().rfind("Skeleton \"bad.json\": ", 0), 0u) << data.getError();
        EXPECT_TRUE(log.hasError(data.getError())) << c.json;
    }
}

TEST(SkeletonReader, ReaderStartsAfreshAfterAFailure) {
    auto atlas = keep(Atlas::createFromText(kSmallAtlas, "", "small"));
    SkeletonReader reader;
    LogCapture log;
    EXPECT_FALSE(reader.readText("{", atlas.get(), 1, "first"));
    // The document is valid here, so the scale alone is at fault, and the whole message is
    // compared to show that nothing of the first failure is left in it.
    ReadResult<RefPtr<SkeletonData>> data =
        reader.readText(R"({"bones": [{"name": "root"}]})", atlas.get(), -1, "second");
    EXPECT_FALSE(data);
    EXPECT_EQ(data.getError(), "Skeleton \"second\": the scale must be a finite number of at least 0");
    data = reader.readText(R"({"bones": [{"name": "root"}]})", atlas.get(), 1, "third");
    ASSERT_TRUE(data) << data.getError();
    EXPECT_NE(data.getValue().get(), nullptr);
    AutoreleasePool::getInstance().drain();  // the data is autoreleased besides
    EXPECT_FALSE(reader.readText("{}", nullptr, 1, "no atlas"));
}

TEST(SkeletonReader, MissingFilesAreNullAndLogged) {
    FixtureRoots roots;
    LogCapture log;
    EXPECT_EQ(SkeletonData::createFromFiles("skeleton/NoSuch.json", "skeleton/Banana.atlas", 1), nullptr);
    EXPECT_TRUE(log.hasError("Skeleton \"skeleton/NoSuch.json\": cannot read the file"));
    // With the atlas missing, the error carries the atlas's own prefix, and the skeleton is null
    // all the same.
    EXPECT_EQ(SkeletonData::createFromFiles("skeleton/Banana.json", "skeleton/NoSuch.atlas", 1), nullptr);
    EXPECT_TRUE(log.hasError("Atlas \"skeleton/NoSuch.atlas\": cannot read the file"));
    AutoreleasePool::getInstance().drain();  // the atlas loaded before the missing skeleton
}
