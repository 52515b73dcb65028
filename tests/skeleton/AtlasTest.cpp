/*
 * Feeds atlas descriptions to the parser as text, then checks the pages and regions it builds or
 * the error it logs. A good text gives an atlas that is searched by region name; a bad text or a
 * missing file gives null and a message. LogCapture collects those messages, so it has to exist
 * before the call under test.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/Atlas.h"

TEST(Atlas, ReadsPagesRegionsRotationAndTrimming) {
    // Mixes a comment, a Windows line ending, a blank line and an indented line, none of which may
    // disturb the result. A region belongs to the nearest page line above it.
    auto atlas = keep(Atlas::createFromText("# two pages\n"
                                            "page one.png 128 64\r\n"
                                            "\n"
                                            "region plain 1 2 30 40\n"
                                            "page two.png 32 32\n"
                                            "  region turned 0 0 10 20 rotate\n"
                                            "region trimmed 20 20 8 6 offset 1 2 original 12 10\n",
                                            "skeletons/", "test"));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    // The folder given as the second argument is put in front of the picture's name.
    EXPECT_EQ(atlas->getPages()[0].pictureFile, "skeletons/one.png");
    EXPECT_EQ(atlas->getPages()[1].width, 32);

    const AtlasRegion* plain = atlas->findRegion("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->page, 0);
    EXPECT_EQ(plain->x, 1);
    EXPECT_EQ(plain->y, 2);
    // Without an "original" part, the region counts as untrimmed and its own size is used.
    EXPECT_EQ(plain->originalWidth, 30);
    EXPECT_EQ(plain->originalHeight, 40);

    const AtlasRegion* turned = atlas->findRegion("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->page, 1);
    EXPECT_TRUE(turned->rotated);

    const AtlasRegion* trimmed = atlas->findRegion("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->offsetX, 1);
    EXPECT_EQ(trimmed->offsetY, 2);
    EXPECT_EQ(trimmed->originalWidth, 12);
    EXPECT_EQ(trimmed->originalHeight, 10);
    EXPECT_EQ(atlas->findRegion("absent"), nullptr);
}

TEST(Atlas, RefusesBadTextWithTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several cases sit at a limit. A region at x = 6 and 4 wide ends at 10 on a page of 8. The
    // rotated 2 by 8 region would fit upright, but turned it is 8 wide and reaches 4 + 8 = 12. An
    // offset of 1 plus a width of 4 exceeds an original width of 4.
    const Case cases[] = {
        {"", "no page"},
        {"region a 0 0 1 1\n", "line 1: region before the first page"},
        {"page p.png 8\n", "line 1: expected \"page"},
        {"page p.png 0 8\n", "line 1: expected \"page"},
        {"page p.png 8 8\nsprite a 0 0 1 1\n", "line 2: unknown statement \"sprite\""},
        {"page p.png 8 8\nregion a 0 0 4\n", "line 2: expected \"region"},
        {"page p.png 8 8\nregion a 0 0 4 x\n", "line 2: expected \"region"},
        {"page p.png 8 8\nregion a -1 0 4 4\n", "line 2: expected \"region"},
        {"page p.png 8 8\nregion a 0 0 0 4\n", "line 2: expected \"region"},
        {"page p.png 8 8\nregion a 0 0 99999999999 4\n", "line 2: expected \"region"},
        {"page p.png 8 8\nregion a 6 0 4 4\n", "region \"a\": lies outside its page"},
        {"page p.png 8 8\nregion a 4 0 2 8 rotate\n", "region \"a\": lies outside its page"},
        {"page p.png 8 8\nregion a 0 0 4 4 offset 1 1\n", "expected \"[rotate] [offset"},
        {"page p.png 8 8\nregion a 0 0 4 4 offset 1 1 original 4 4\n", "beyond the original size"},
        {"page p.png 8 8\nregion a 0 0 4 4\nregion a 4 4 4 4\n", "line 3: region \"a\" defined twice"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message from an earlier text can't satisfy the checks.
        LogCapture log;
        EXPECT_EQ(Atlas::createFromText(c.text, "", "bad.atlas"), nullptr) << c.text;
        EXPECT_TRUE(log.hasError("Atlas \"bad.atlas\": ")) << c.text;
        EXPECT_TRUE(log.hasError(c.message)) << c.text << " logged: " << (log.lines.empty() ? "" : log.lines[0].second);
    }
}

TEST(Atlas, MissingFileIsNullAndLogged) {
    LogCapture log;
    EXPECT_EQ(Atlas::createFromFile("skeleton/NoSuch.atlas"), nullptr);
    EXPECT_TRUE(log.hasError("Atlas \"skeleton/NoSuch.atlas\": cannot read the file"));
}
