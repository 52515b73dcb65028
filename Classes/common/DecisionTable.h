#pragma once

#include <memory>

// Draws one of a few weighted choices, with probability proportional to its
// weight among the enabled ones. A weight of 0 or less keeps the choice in the
// table but out of every draw. Random numbers come from lrand48, which the game
// never seeds. Created empty; give it a capacity with construct() before use.
class DecisionTable {
public:
    DecisionTable() = default;
    virtual ~DecisionTable() = default;

    virtual void construct(int capacity);
    virtual void dispose();
    // Empties the table but keeps its room.
    virtual void clear();
    virtual bool addChoice(float weight) = 0;
    virtual bool addChoice(int choice, float weight) = 0;
    virtual bool removeChoice(int choice) = 0;
    virtual float getProbability(int choice) const = 0;
    virtual bool setProbability(int choice, float weight) = 0;
    virtual bool isChoiceEnabled(int choice) const = 0;
    virtual bool setChoiceEnabled(int choice, bool enabled) = 0;
    virtual void setAllChoicesEnabled(bool enabled);
    virtual int getEnabledChoiceCount() const;
    virtual int getDisabledChoiceCount() const;
    virtual int getChoiceCount() const;
    virtual bool hasChoice() const;
    // -1 when nothing can be drawn.
    virtual int select() const = 0;
    // Draws like select(), then disables the drawn choice until re-enabled.
    virtual int pop() = 0;
    // Shared text, overwritten by the next call.
    virtual const char* getDescription() const = 0;

protected:
    bool isFull() const { return count_ >= capacity_; }
    bool isInUse(int slot) const { return slot >= 0 && slot < count_; }
    float getSlotWeight(int slot) const { return weights_[slot]; }
    bool isSlotEnabled(int slot) const { return enabled_[slot] != 0; }

    // Index of the new enabled slot, or -1 when the table is full.
    int appendSlot(float weight);
    // Writes an enabled slot into a free one and counts it in use.
    void occupySlot(int slot, float weight);
    void removeSlot(int slot);
    void addToSlotWeight(int slot, float weight);
    void setSlotWeight(int slot, float weight);
    void setSlotEnabled(int slot, bool enabled);
    int drawSlot() const;
    int popSlot();
    // Lists the slots in use (with the caller's ids when given) into `text`.
    const char* describe(char* text, unsigned int size, const int* ids) const;

    int capacity_ = 0;
    int count_ = 0;

private:
    std::unique_ptr<float[]> weights_;
    float total_ = 0;
    std::unique_ptr<unsigned char[]> enabled_;
};
