#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "board/Stage.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "support/EngineFixture.h"
#include "support/Finger.h"
#include "support/LogCapture.h"

// Every board event, with the time of the director's clock it came at; the
// board's screen as well, which hears nothing.
struct EventRecorder : IBoardEventListener, IPlayScreen {
    struct Event {
        std::string name;
        double time;
        const void* first;
        const void* second;
    };
    std::vector<Event> events;

    void record(const char* name, const void* first = nullptr, const void* second = nullptr) {
        events.push_back({name, Director::getInstance().getTotalTime(), first, second});
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const Event& event : events) list.push_back(event.name);
        return list;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Event& event : events) n += event.name == name;
        return n;
    }
    // The first event of that name; fails the test when there is none.
    const Event& first(const std::string& name) const {
        for (const Event& event : events)
            if (event.name == name) return event;
        ADD_FAILURE() << "no " << name;
        static const Event none{"", -1, nullptr, nullptr};
        return none;
    }

    void onPeachConflictCrabApple(Fruit* p, Fruit* c) override { record("onPeachConflictCrabApple", p, c); }
    void onPeachConflictHourglass(Fruit* p, Hourglass* h) override { record("onPeachConflictHourglass", p, h); }
    void onPeachExploded(Fruit* p) override { record("onPeachExploded", p); }
    void onCrabAppleExploded(Fruit* c) override { record("onCrabAppleExploded", c); }
    void onFruitCutted(Fruit* f) override { record("onFruitCutted", f); }
    void onPeachCutted(Fruit* p) override { record("onPeachCutted", p); }
    void onCrabAppleCutted(Fruit* c) override { record("onCrabAppleCutted", c); }
    void onBombCutted(Bomb* b) override { record("onBombCutted", b); }
    void onBombDidExplosion() override { record("onBombDidExplosion"); }
    void onHourglassExpired(Hourglass* h) override { record("onHourglassExpired", h); }
    void onItemsReleased() override { record("onItemsReleased"); }
    void onItemsWillCutted() override { record("onItemsWillCutted"); }
    void onKnifeReleased() override { record("onKnifeReleased"); }
    void onKnifeDidCut() override { record("onKnifeDidCut"); }
    void onBombReleased() override { record("onBombReleased"); }
    void onBombWillExplode() override { record("onBombWillExplode"); }
    void onItemsDidFall() override { record("onItemsDidFall"); }
    void onItemIsCutted(const Point&, int, int) override { record("onItemIsCutted"); }
    void onBoardWillShuffle() override { record("onBoardWillShuffle"); }
    void onBoardDidShuffle() override { record("onBoardDidShuffle"); }
    void onNoLink() override { record("onNoLink"); }
};

// A real board on the running scene, dealt from a picture of its cells.
// Letters: B banana, O orange, W watermelon, M mangosteen, P peach,
// X crab-apple, K knife, H hourglass, * bomb. Fillers are coco, tomato,
// carrot and strawberry: '.' in columns of one kind, which always leaves a
// link on the board, ',' tiled in 2 x 2 blocks, where no two of a kind touch.
class BoardPlayTest : public EngineFixture {
protected:
    static constexpr int kSize = 7;
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        EngineFixture::SetUp();
        srand48(20240611);
    }

    void TearDown() override {
        g_pBoard = nullptr;
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
    }

    // Refills draw only watermelons, unless a test says otherwise.
    static Stage stageWith(std::vector<std::pair<int, int>> weights = {{ItemType::WATERMELON.getID(), 1}}) {
        Stage stage;
        for (const auto& weight : weights) stage.setWeightOfItem(weight.first, weight.second);
        return stage;
    }

    static constexpr const ItemType* kFillers[] = {&ItemType::COCO, &ItemType::TOMATO, &ItemType::CARROT,
                                                  &ItemType::STRAWBERRY};

    static const ItemType* kindOf(char letter, int row, int column) {
        switch (letter) {
            case 'B': return &ItemType::BANANA;
            case 'O': return &ItemType::ORANGE;
            case 'W': return &ItemType::WATERMELON;
            case 'M': return &ItemType::MANGOSTEEN;
            case 'P': return &ItemType::PEACH;
            case 'X': return &ItemType::CRAB_APPLE;
            case 'K': return &ItemType::KNIFE;
            case 'H': return &ItemType::HOURGLASS;
            case '*': return &ItemType::BOMB;
            case ',': return kFillers[(row % 2) * 2 + column % 2];
            default: return kFillers[column % 4];
        }
    }

    // `picture` lists the rows from the top (row 6) down to row 0. The items
    // land after half a second; `land` waits for that and forgets the events
    // of the landing.
    Board* build(const std::vector<std::string>& picture, const Stage& stage = stageWith(), bool land = true) {
        for (int row = 0; row < kSize; ++row) {
            kindRows[row] = kindCells[row];
            for (int column = 0; column < kSize; ++column)
                kindCells[row][column] = kindOf(picture[kSize - 1 - row][column], row, column);
        }
        return deal(stage, kindRows, land);
    }

    // A board drawn at random from the stage's weights.
    Board* deal(const Stage& stage, const ItemType*** kinds = nullptr, bool land = true) {
        board = Board::create(stage, events);
        g_pBoard = board;
        board->construct(kSize, kSize, &events, kinds);
        board->updateFrozenStatusConfig(stage);
        board->setPosition(25, 100);
        scene()->addChild(board);
        if (land) {
            seconds(0.6f);
            events.events.clear();
        }
        return board;
    }

    void seconds(float duration) { step(static_cast<int>(std::lround(duration * 60))); }

    // Steps frames like a timed level, which also steps the board.
    void playSeconds(float duration) {
        for (int i = std::lround(duration * 60); i > 0; --i) {
            step();
            board->update(kDt);
        }
    }

    Point at(int row, int column) const { return board->getWorldPosition(row, column); }

    // Down on the first cell, over the others, and up.
    void drag(const std::vector<std::pair<int, int>>& cells) {
        finger.down(at(cells.front().first, cells.front().second));
        for (std::size_t i = 1; i < cells.size(); ++i) finger.move(at(cells[i].first, cells[i].second));
        finger.up();
    }

    bool onBoard(const Item* item) const { return item && item->getParent() == board; }

    // The items of these cells, held so that they can be looked at after they leave.
    std::vector<RefPtr<Item>> hold(const std::vector<std::pair<int, int>>& cells) const {
        std::vector<RefPtr<Item>> items;
        for (const auto& cell : cells) items.emplace_back(board->getItem(cell.first, cell.second));
        return items;
    }

    // The analytics events the host application is asked to track.
    std::vector<std::vector<HostValue>>& trackEvents() {
        HostBridge::getInstance().registerMethod(HostClassPaths::kAppActivity, "trackEvent",
                                                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                                 [this](const HostArguments& arguments) {
                                                     tracked.push_back(arguments);
                                                     return HostValue();
                                                 });
        return tracked;
    }

    LogCapture log;
    EventRecorder events;
    Finger finger;
    Board* board = nullptr;
    const ItemType* kindCells[kSize][kSize] = {};
    const ItemType** kindRows[kSize] = {};
    std::vector<std::vector<HostValue>> tracked;
};
