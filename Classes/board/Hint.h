#pragma once

#include <vector>

#include "engine/base/EngineObject.h"

class Board;
class Item;
class ItemType;

// After 12 seconds without a touch, finds a group of items that can be
// linked and makes them pulse; the board restarts the wait at every touch.
class Hint {
public:
    static constexpr float kIdleTime = 12;

    // Searches the board's item grid; tells the board's screen of each hint.
    Hint(Board& board, Item*** grid, int columns, int rows);
    virtual ~Hint() = default;

    // Starts counting the idle time.
    void play();
    // Calms the hinted items and stops counting.
    void stop();
    // Forgets the hinted items without telling them and stops counting.
    void reset();
    void update(float dt);
    // Shows a hint now; false when the board holds no link to show.
    bool hint();
    // The whole group of compatible items around the first start that
    // reaches three, visited in a fresh random order; false, with an empty
    // list, when there is none.
    bool getHint(std::vector<Item*>& list);

    bool isCounting() const { return timer >= 0; }
    int getHintedCount() const { return static_cast<int>(hinted.size()); }

private:
    void tryHint(const ItemType* kind, int row, int column, std::vector<Item*>& list);
    unsigned char& visited(int row, int column) { return marks[row * columns + column]; }

    Board& board;
    Item*** grid;
    int columns;
    int rows;
    std::vector<int> rowOrder;
    std::vector<int> columnOrder;
    std::vector<unsigned char> marks;
    // Kept alive: a hinted item may leave the board before it is calmed.
    std::vector<RefPtr<Item>> hinted;
    std::vector<Item*> found;
    float timer = -1;
};
