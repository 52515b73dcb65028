#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "engine/base/EngineObject.h"
#include "controls/PopupButton.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/StartGameTarget.h"
#include "levelplay/UserData.h"
#include "support/EngineFixture.h"
#include "support/Finger.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/Tap.h"
#include "support/TemporaryDirectory.h"
#include "tutorials/TileOverlay.h"
#include "tutorials/TouchBlocker.h"
#include "tutorials/Tutorial.h"

// The level's real screen, as the map opens it, on a fresh progress record.
class TutorialTest : public EngineFixture {
protected:
    static constexpr int kSecond = 60;
    struct Cell {
        int row;
        int column;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        installDecoders(Fonts::NotDrawn);
        srand48(7);
        SettingsStore::getInstance().setDataDirectory(data.path);
        theUserData.resetData();
        theUserData.setLastLevel(UserData::kLevelCount - 1);
        for (const char* sheet : {"background.plist", "maingameitem.plist", "popup.plist"})
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        AppDelegate::connectScenes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AutoreleasePool::getInstance().drain();
        SettingsStore::getInstance().setDataDirectory("");
    }

    // The layer createScene chose for the level, now running.
    MainGameScene* open(int level) {
        Scene* created = dynamic_cast<Scene*>(MainGameScene::createScene(level));
        EXPECT_NE(created, nullptr) << level;
        if (!created) return nullptr;
        director().replaceScene(created);
        step();
        screen = dynamic_cast<MainGameScene*>(created->getChildren().front());
        return screen;
    }
    // Taps the start panel's play button, as the player starts the level.
    void pressPlay() {
        StartGameTarget* panel = screen->getStartPanel();
        ASSERT_NE(panel, nullptr);
        tap(panel->getPlayButton());
        ASSERT_EQ(screen->getStartPanel(), nullptr);
    }
    // Opens a level that must get the tutorial T and starts it: the overlay
    // has faded in and the first step's touches are on.
    template <class T>
    T* startTutorial(int level) {
        T* tutorial = dynamic_cast<T*>(open(level));
        EXPECT_NE(tutorial, nullptr) << level;
        if (!tutorial) return nullptr;
        pressPlay();
        step(kSecond + 1);
        return tutorial;
    }

    Board* board() const { return screen->getBoard(); }
    Point centre(int row, int column) const { return board()->getWorldPosition(row, column); }
    Point centre(const Cell& cell) const { return centre(cell.row, cell.column); }
    Item* item(const Cell& cell) const { return board()->getItem(cell.row, cell.column); }

    // A finger along cell centres, lifted at the end.
    void drag(const std::vector<Cell>& cells) {
        Finger finger;
        finger.down(centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) finger.move(centre(cells[i]));
        finger.up();
    }

    // The lit cells of the overlay, in board numbering (row 0 at the bottom).
    static std::vector<std::pair<int, int>> litCells(const TileOverlay* overlay) {
        std::vector<std::pair<int, int>> lit;
        for (int row = Tutorial::kRows - 1; row >= 0; --row)
            for (int column = 0; column < Tutorial::kColumns; ++column)
                if (!overlay->isShowOverlay(Tutorial::kRows - 1 - row, column)) lit.emplace_back(row, column);
        return lit;
    }

    // The hand's demonstration has (re)started from its first point.
    static bool handRestarted(const Tutorial* tutorial) {
        const Sprite* hand = tutorial->getHand();
        return hand->getOpacity() == 0 && hand->getNumberOfRunningActions() == 1;
    }

    // The script has ended and its pieces are gone: the level plays.
    void expectPlainPlay(const Tutorial* tutorial) const {
        EXPECT_TRUE(tutorial->isPlayedTutorial());
        EXPECT_EQ(tutorial->getOverlay(), nullptr);
        EXPECT_EQ(tutorial->getTouchBlocker(), nullptr);
        EXPECT_EQ(tutorial->getHand(), nullptr);
        EXPECT_FALSE(tutorial->isPaused());
    }

    TemporaryDirectory data;
    // Keeps the screens' chatter about missing pictures out of the output.
    LogCapture log;
    MainGameScene* screen = nullptr;
};
