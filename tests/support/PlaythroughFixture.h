#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/LinkRule.h"
#include "controls/PopupButton.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Sprite.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "services/MyShareManager.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenuScene.h"
#include "shell/MapItem.h"
#include "shell/MapPage.h"
#include "shell/MapScene.h"
#include "shell/SplashScene.h"
#include "support/LogCapture.h"
#include "support/ShellFixture.h"
#include "support/TemporaryDirectory.h"
#include "tutorials/HandTutorial.h"

// The whole game as a player meets it: started by the real start-up on a
// progress record of its own, driven only by touches, keys and the frames
// going by, and judged by what reaches the screen, the host and the disk.
class PlaythroughTest : public ShellFixture {
protected:
    static constexpr int kSecond = 60;

    struct Cell {
        int row;
        int column;
    };

    void SetUp() override {
        ShellFixture::SetUp();
        srand48(20240901);
        // The fixture's own record had the sound switched off; a new player starts from nothing.
        SettingsStore::getInstance().setDataDirectory(home.path);
        theUserData = UserData();
        HostBridge::getInstance().registerMethod(HostClassPaths::kAppActivity, "showInterstitialAd", "()V",
                                                 [this](const HostArguments&) {
                                                     ++adsShown;
                                                     return HostValue();
                                                 });
    }

    void TearDown() override {
        app.reset();
        delete MyShareManager::s_pManager;
        director().setHasView(false);
        ShellFixture::TearDown();
    }

    // A new run of the program: the record is read back from disk, then the
    // start-up runs as the launch hook would have it.
    void launch() {
        director().reset();
        app.reset();
        theUserData = UserData();
        SettingsStore::getInstance().setDataDirectory(home.path);
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    // The record as the next run would find it on disk.
    UserData storedRecord() const {
        SettingsStore::getInstance().setDataDirectory(home.path);
        UserData stored;
        EXPECT_TRUE(stored.loadData());
        return stored;
    }

    // Steps until a screen of that kind is up, for at most `seconds`. A
    // scene change takes effect at the next frame, so one frame always passes.
    template <class T>
    T* waitFor(float seconds = 4) {
        for (int frame = 0; frame <= seconds * kSecond; ++frame) {
            step();
            if (T* layer = settledLayer<T>()) return layer;
        }
        ADD_FAILURE() << "the screen did not arrive";
        return nullptr;
    }

    void seconds(float s) { step(static_cast<int>(s * kSecond + 0.5f)); }

    static void press(KeyCode key) {
        Director::getInstance().dispatchKey(key, true);
        Director::getInstance().dispatchKey(key, false);
    }

    // Taps the button with that action id, wherever it sits under `root`.
    static void tapButton(SceneNode* root, int actionId) {
        AbstractButton* button = root ? findButton(root, actionId) : nullptr;
        ASSERT_NE(button, nullptr) << "no button " << actionId;
        tap(button);
    }

    static MapItem* levelButton(MapPage* page, int level) {
        for (MapItem* item : page->getItems())
            if (item->getLevel() == level) return item;
        ADD_FAILURE() << "no button for level " << level;
        return nullptr;
    }

    // From the map page on screen, along the right arrows to the page that holds the level.
    MapPage* turnToPageOf(int level) {
        MapPage* page = settledLayer<MapPage>();
        while (page && page->hasLevels() && level > page->getItems().back()->getLevel()) {
            tapButton(page, MapPage::RIGHT_ARROW);
            page = waitFor<MapPage>();
        }
        EXPECT_NE(page, nullptr);
        return page;
    }

    // From the map page on screen to the level's screen, its start panel up.
    MainGameScene* openLevel(int level) {
        auto* page = settledLayer<MapPage>();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        MapItem* item = levelButton(page, level);
        if (!item) return nullptr;
        tap(item);
        MainGameScene* screen = waitFor<MainGameScene>();
        if (screen) {
            EXPECT_EQ(theUserData.getCurrentLevel(), level - 1);
        }
        return screen;
    }

    static void pressPlay(MainGameScene* screen) {
        ASSERT_NE(screen->getStartPanel(), nullptr);
        tap(screen->getStartPanel()->getPlayButton());
        ASSERT_EQ(screen->getStartPanel(), nullptr);
    }

    // Down on the first cell's centre, across the others and up, one frame a cell.
    void drag(Board* board, const std::vector<Cell>& cells) {
        Finger finger(board->getWorldPosition(cells.front().row, cells.front().column));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            step();
            finger.move(board->getWorldPosition(cells[i].row, cells[i].column));
        }
        step();
    }

    // A chain the board would take right now: the longest one found, or,
    // with `shortest`, the first of three. Empty when there is none.
    static std::vector<Cell> findLink(const Board* board, bool shortest = false) {
        LinkSearch search(board, shortest);
        for (int row = 0; row < board->getRows() && !search.done(); ++row)
            for (int column = 0; column < board->getColumns() && !search.done(); ++column) {
                const Item* item = board->getItem(row, column);
                if (!LinkRule::isLinkable(item)) continue;
                search.path = {{row, column}};
                search.extend(item->getItemType());
            }
        return search.best;
    }

    // Plays one real link and waits for the board to settle; false when the
    // board offered none.
    bool playLink(MainGameScene* screen, bool shortest = false) {
        std::vector<Cell> link = findLink(screen->getBoard(), shortest);
        if (link.empty()) return false;
        drag(screen->getBoard(), link);
        seconds(0.15f * link.size() + 1.6f);  // the cuts, the fall, the score pop-ups
        return true;
    }

    // Logo, title and the first map page, as the player goes through them.
    MapPage* reachTheMap() {
        EXPECT_NE(settledLayer<SplashScene>(), nullptr);
        MainMenuScene* title = waitFor<MainMenuScene>(5);
        if (!title) return nullptr;
        // From level 6 on the promotion comes up over the play button; the player closes it.
        Sprite* promotion = title->getPromotionHolder();
        if (promotion && promotion->getPositionY() > 0) {
            tapButton(promotion, MainMenuScene::CLOSE_PROMOTION);
            seconds(0.8f);
        }
        tapButton(title, MainMenuScene::PLAY);
        return waitFor<MapScene>();
    }

    // The hand tutorial's two steps with the player's own finger: the line,
    // then, once the board has refilled, the bent path.
    void playHandTutorial(HandTutorial* tutorial) {
        pressPlay(tutorial);
        seconds(1.1f);  // the overlay fades in before any touch is let through
        std::vector<Cell> line;
        for (int column = tutorial->getLineFirstColumn(); column <= tutorial->getLineLastColumn(); ++column)
            line.push_back({tutorial->getLineRow(), column});
        drag(tutorial->getBoard(), line);
        EXPECT_EQ(tutorial->getStep(), 2);
        seconds(2.5f);
        std::vector<Cell> path;
        for (int i = 0; i < HandTutorial::kPathLength; ++i)
            path.push_back({tutorial->getPathRow(i), tutorial->getPathColumn(i)});
        drag(tutorial->getBoard(), path);
        EXPECT_EQ(tutorial->getStep(), 3);
        seconds(2.5f);  // the overlay goes, the path's cut lands
        EXPECT_TRUE(tutorial->isPlayedTutorial());
        EXPECT_EQ(tutorial->getOverlay(), nullptr);
    }

    // A level needs more links than a test should drag: the rest of its
    // points come in as the board reports cuts, through the screen's
    // addScore, up to three stars, which ends the level with its win panel.
    bool winWithThreeStars(MainGameScene* screen) {
        const Point middle = screen->getBoard()->getWorldPosition(3, 3);
        screen->addScore(middle, screen->getStage().getTarget3() - screen->getScore(), 1);
        seconds(1.3f);
        EXPECT_TRUE(screen->isEnding()) << "three stars end the level whatever is left";
        seconds(1.6f);
        return winPanel(screen) != nullptr;
    }

    // A fresh install: logo, title, map, level 1 with its tutorial and a
    // real link, won with three stars. Null if the way was blocked.
    MainGameScene* winTheFirstLevel() {
        launch();
        if (!reachTheMap()) return nullptr;
        auto* tutorial = dynamic_cast<HandTutorial*>(openLevel(1));
        EXPECT_NE(tutorial, nullptr) << "a new player's first level teaches linking";
        if (!tutorial) return nullptr;
        playHandTutorial(tutorial);
        const int moves = tutorial->getStage().getActionCount();
        EXPECT_EQ(tutorial->getCurrentMove(), moves - 2) << "each step of the tutorial was a move";
        EXPECT_EQ(tutorial->getScore(), 3 + 4 * 2);

        const int scoreBefore = tutorial->getScore();
        EXPECT_TRUE(playLink(tutorial));
        EXPECT_EQ(tutorial->getCurrentMove(), moves - 3);
        EXPECT_GT(tutorial->getScore(), scoreBefore);
        if (!winWithThreeStars(tutorial)) return nullptr;
        return tutorial;
    }

    // Whether the screen shows that text, panels included.
    static bool shows(const SceneNode* root, const std::string& text) {
        for (const std::string& shown : texts(root))
            if (shown == text) return true;
        return false;
    }

    static SceneNode* winPanel(MainGameScene* screen) { return screen->getChildByName("WinGameLayer"); }
    static SceneNode* losePanel(MainGameScene* screen) { return screen->getChildByName("LoseGameLayer"); }

    TemporaryDirectory home;
    std::unique_ptr<AppDelegate> app;
    int adsShown = 0;
    // Both logs, for the lines a test looks for; it also keeps the run quiet.
    LogCapture log;

private:
    struct LinkSearch {
        LinkSearch(const Board* searched, bool firstWillDo) : board(searched), shortest(firstWillDo) {}

        const Board* board;
        bool shortest;
        std::vector<Cell> path;
        std::vector<Cell> best;
        int budget = 20000;  // enough for a 7 x 7 board, never a stall

        bool done() const { return budget <= 0 || (shortest && !best.empty()); }
        bool visited(int row, int column) const {
            for (const Cell& cell : path)
                if (cell.row == row && cell.column == column) return true;
            return false;
        }
        void extend(const ItemType* kind) {
            if (--budget <= 0) return;
            if (path.size() >= 3 && path.size() > best.size()) best = path;
            if (done()) return;
            const Cell last = path.back();
            for (int n = 0; n < LinkRule::kNeighbourCount; ++n) {
                int row = last.row + LinkRule::kRowOffsets[n];
                int column = last.column + LinkRule::kColumnOffsets[n];
                if (row < 0 || row >= board->getRows() || column < 0 || column >= board->getColumns()) continue;
                const Item* item = board->getItem(row, column);
                if (!LinkRule::isLinkable(item) || visited(row, column) || !LinkRule::joins(kind, item)) continue;
                path.push_back({row, column});
                extend(LinkRule::kindAfter(kind, item));
                path.pop_back();
                if (done()) return;
            }
        }
    };
};
