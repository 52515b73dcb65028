// Cost of one headless frame of the engine: scheduler, actions, visit and
// the command list, with the counting backend (no pixels).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/action/Action.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Nudges its target a little every frame, as the board's falls do.
class Wobble : public ActionInterval {
public:
    static Wobble* create() {
        auto* a = new Wobble();
        a->initWithDuration(1e9f);
        a->autorelease();
        return a;
    }
    Wobble* clone() const override { return create(); }
    Wobble* reverse() const override { return create(); }
    void update(float t) override { getTarget()->setRotation(t * 1e6f); }
};

Texture* whiteTexture() {
    Image image;
    image.width = image.height = 4;
    image.pixels.assign(64, 255);
    return Texture::createWithImage(image, "white", Director::getInstance().getRenderBackend());
}

void BM_HeadlessFrame(benchmark::State& state) {
    Director& d = Director::getInstance();
    d.reset();
    d.setRenderBackend(std::make_unique<CountingRenderBackend>());
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    Texture* texture = whiteTexture();
    for (int i = 0; i < state.range(0); ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(i % 7) * 70, static_cast<float>(i / 7) * 70);
        s->runAction(Wobble::create());
        scene->addChild(s, i % 3);
    }
    d.step(1.0f / 60);
    for (auto _ : state) d.step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    d.reset();
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK_MAIN();
