/*
 * Chooses item kinds by one weighted table filled from the stage. next() serves kinds queued by
 * push() in order before it draws, while fruit() passes the queue by; setEnabled() acts on the
 * shared table and so on the draws of both.
 */
#include "board/KindDraw.h"

#include "board/ItemType.h"
#include "board/Stage.h"
#include "common/DisorderedDecisionTable.h"

namespace {
constexpr int kLastFruitId = 9;
}

KindDraw::KindDraw(const Stage& stage) : table_(std::make_unique<DisorderedDecisionTable>()) {
    table_->construct(ItemType::kCount);
    for (int id = 0; id < ItemType::kCount; ++id) {
        int weight = stage.getWeightOfItem(id);
        if (weight != 0) table_->addChoice(id, static_cast<float>(weight));
    }
}

KindDraw::~KindDraw() = default;

void KindDraw::push(const ItemType* kind) {
    if (kind) forced_.push_back(kind);
}

const ItemType* KindDraw::next() {
    if (!forced_.empty()) {
        const ItemType* kind = forced_.front();
        forced_.pop_front();
        return kind;
    }
    int id = table_->select();
    // A stage that weighs no kind still gets a playable board.
    return id < 0 ? &ItemType::BANANA : ItemType::getItemType(id);
}

const ItemType* KindDraw::fruit(int excludedId1, int excludedId2) {
    // Ids 0 to 9, so peach and crab-apple count too. With 0 and 1 excluded the fallback below
    // gives 2, and its loop must end, since two exclusions leave at least eight ids.
    auto allowed = [&](int id) { return id >= 0 && id <= kLastFruitId && id != excludedId1 && id != excludedId2; };
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        int id = table_->select();
        if (allowed(id)) return ItemType::getItemType(id);
    }
    // The table cannot give such a kind: the first fruit allowed stands in.
    int id = 0;
    while (!allowed(id)) ++id;
    return ItemType::getItemType(id);
}

void KindDraw::setEnabled(int kindId, bool enabled) { table_->setChoiceEnabled(kindId, enabled); }
