/*
 * Grows a link one item at a time, shows it with connector nodes on the board, and finally plays
 * it back as timed cuts. pushItem and popItem update the items, the segments and the two counts
 * together, while isPossiblePushItem only answers whether an item's kind fits and changes nothing.
 * playCutItemAction hands the items to a sequence on runner, whose calls go through onCutItem and
 * end in onFinishCutItem. That last call still reads numberOfPeaches, so resetCounter must not run
 * while a cut is under way, whereas clear may.
 */
#include "board/Linker.h"

#include "board/Board.h"
#include "board/IPlayScreen.h"
#include "board/Item.h"
#include "board/ItemConnector.h"
#include "board/ItemType.h"
#include "common/GameSound.h"
#include "engine/action/CallFuncActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"

namespace {
constexpr float kCutStep = 0.15f;
// Longer links are cut faster, so that they take about a second.
constexpr int kLongLink = 6;
constexpr int kConnectorZOrder = -10;
const char* const kConnectSound = "sounds/connectItems.mp3";

bool sameCell(const Item* a, const Item* b) { return a->getRow() == b->getRow() && a->getColumn() == b->getColumn(); }
}  // namespace

Linker::Linker(Board& owner) : board(owner), runner(SceneNode::create()) { board.addChild(runner.get()); }

Linker::~Linker() {
    // Its sequence calls back into this object.
    runner->stopAllActions();
    runner->removeFromParentAndCleanup(true);
    clear();
}

void Linker::getItems(std::vector<Item*>& list) const {
    list.clear();
    for (const RefPtr<Item>& item : items) list.push_back(item.get());
}

void Linker::pushItem(Item* item) {
    if (!item || !item->isAvailable()) return;
    if (!items.empty()) {
        Item* last = items.back().get();
        if (!sameCell(last, item)) {
            ItemConnector* connector = ItemConnector::createItemConnector(last->getPosition(), item->getPosition());
            if (connector) {
                board.addChild(connector, kConnectorZOrder);
                connectors.emplace_back(connector);
            }
        }
    }
    items.emplace_back(item);
    // A peach kind is provisional: after a peach, a peach and a banana the kind has gone peach,
    // peach, banana, and a later peach leaves it at banana.
    if (!type || type->isPeach()) type = item->getItemType();
    if (item->isPeach()) {
        ++numberOfPeaches;
    } else {
        ++numberOfItems;
    }
    GameSound::playEffect(kConnectSound);
}

void Linker::popItem() {
    if (items.empty()) return;
    // The copy keeps the item alive after pop_back, since its cell is still compared below.
    RefPtr<Item> last = items.back();
    if (last->isPeach()) {
        --numberOfPeaches;
    } else {
        --numberOfItems;
    }
    items.pop_back();
    // Two items of one cell were never joined by a segment.
    if (!items.empty() && !sameCell(items.back().get(), last.get()) && !connectors.empty()) {
        connectors.back()->removeFromParentAndCleanup(true);
        connectors.pop_back();
    }
    if (items.size() == 1) type = items.front()->getItemType();
    GameSound::playEffect(kConnectSound);
}

bool Linker::isPossiblePushItem(Item* item) const {
    if (!item || !item->isAvailable()) return false;
    if (!type) return true;
    if (type->isPeach() && !item->isCrabApple()) return true;
    if (item->isPeach()) return true;
    return item->getItemType()->is(*type);
}

Item* Linker::getItemAtIndex(int index) const {
    return index >= 0 && index < getLinkerSize() ? items[index].get() : nullptr;
}

Item* Linker::getLastItem() const { return items.empty() ? nullptr : items.back().get(); }

std::vector<Item*> Linker::getItemStack() const {
    std::vector<Item*> list;
    getItems(list);
    return list;
}

void Linker::clear() {
    items.clear();
    // The segments are children of the board, so dropping the references alone would leave them on
    // it.
    for (RefPtr<ItemConnector>& connector : connectors) connector->removeFromParentAndCleanup(true);
    connectors.clear();
}

void Linker::resetCounter() {
    type = nullptr;
    numberOfItems = 0;
    numberOfPeaches = 0;
}

void Linker::playCutItemAction() {
    if (items.empty()) return;
    int count = getLinkerSize();
    // Ten items give steps of 0.1 s, nine of them between ten cuts, so 0.9 s; six items keep 0.15
    // s and take 0.75 s.
    float step = count > kLongLink ? 1.0f / count : kCutStep;
    for (int i = 1; i < count; ++i) items[i]->setAvailable(false);

    // The calls hold the items: the link is cleared while they are being cut.
    std::vector<FiniteTimeAction*> actions;
    actions.reserve(2 * count + 1);
    for (int i = 0; i < count; ++i) {
        RefPtr<Item> item = items[i];
        // The moves serve as the pauses between cuts, so the first item is cut without one: three
        // items give cut, move, cut, move, cut, finish.
        if (i > 0) actions.push_back(MoveTo::create(step, item->getPosition()));
        actions.push_back(CallFunc::create([this, item] { onCutItem(item.get()); }));
    }
    actions.push_back(CallFunc::create([this] { onFinishCutItem(); }));
    runner->runAction(Sequence::create(actions));
    // Noted now because the link may be cleared before onFinishCutItem needs the cell.
    items.back()->getCell(lastRow, lastColumn);
}

void Linker::stopCutItemAction() { runner->stopAllActions(); }

void Linker::onCutItem(Item* item) {
    board.onItemIsCutByHand(item);
}

void Linker::onFinishCutItem() {
    board.onFruitBeCut(lastRow, lastColumn, board.GetNumberOfSpaceOnBoard(), numberOfPeaches);
    board.getScreen().onFinishMoved();
    resetCounter();
}
