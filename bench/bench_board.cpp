// The board on its own: one hand cut with its refill, and the two searches
// that look over a full board (is any link left, which link to hint).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/Board.h"
#include "board/Hint.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/Item.h"
#include "board/Shuffle.h"
#include "board/Stage.h"
#include "engine/input/Touch.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kSize = 7;
constexpr float kDt = 1.0f / 60;

struct QuietListener : IBoardEventListener, IPlayScreen {};

// A board of six fruit kinds on a running scene, landed.
class BoardBench {
public:
    BoardBench() {
        srand48(7);
        Director& d = Director::getInstance();
        d.reset();
        d.setRenderBackend(std::make_unique<CountingRenderBackend>());
        Scene* scene = Scene::create();
        d.runWithScene(scene);
        Stage stage;
        for (int id = 0; id < 6; ++id) stage.setWeightOfItem(id, 10);
        board = Board::create(stage, listener);
        g_pBoard = board;
        board->construct(kSize, kSize, &listener, nullptr);
        scene->addChild(board);
        board->play();
        steps(60);
    }
    ~BoardBench() {
        g_pBoard = nullptr;
        Director::getInstance().reset();
    }

    // The board's cells as the solvers read them.
    Item*** grid() {
        for (int row = 0; row < kSize; ++row) {
            for (int column = 0; column < kSize; ++column) cells[row][column] = board->getItem(row, column);
            rows[row] = cells[row];
        }
        return rows;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().step(kDt);
    }

    Board* board = nullptr;

private:
    QuietListener listener;
    Item* cells[kSize][kSize] = {};
    Item** rows[kSize] = {};
};

void BM_IsExistLink(benchmark::State& state) {
    BoardBench bench;
    Shuffle shuffle(bench.grid(), kSize, kSize);
    for (auto _ : state) benchmark::DoNotOptimize(shuffle.isExistLink());
}

void BM_GetHint(benchmark::State& state) {
    BoardBench bench;
    Hint hint(*bench.board, bench.grid(), kSize, kSize);
    std::vector<Item*> found;
    for (auto _ : state) {
        found.clear();
        benchmark::DoNotOptimize(hint.getHint(found));
    }
}

// Drags a finger over the hinted link, lets go, and steps until the cut
// items are replaced (1.5 s of frames, the whole of it timed).
void BM_HandCutAndRefill(benchmark::State& state) {
    BoardBench bench;
    Hint hint(*bench.board, bench.grid(), kSize, kSize);
    std::vector<Item*> link;
    for (auto _ : state) {
        bench.grid();  // the cut items are gone: read the cells again
        link.clear();
        hint.getHint(link);
        if (link.size() < 3) {
            state.SkipWithError("no link on the board");
            break;
        }
        Touch* touch = new Touch(0, bench.board->getWorldPosition(link[0]->getRow(), link[0]->getColumn()));
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Began, touch);
        for (std::size_t i = 1; i < link.size(); ++i) {
            touch->moveTo(bench.board->getWorldPosition(link[i]->getRow(), link[i]->getColumn()));
            Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Moved, touch);
        }
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Ended, touch);
        touch->release();
        bench.steps(90);
        state.counters["cut"] = static_cast<double>(link.size());
    }
}

}  // namespace

BENCHMARK(BM_IsExistLink);
BENCHMARK(BM_GetHint);
BENCHMARK(BM_HandCutAndRefill)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
