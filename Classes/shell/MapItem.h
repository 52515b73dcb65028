#pragma once

#include <string>

#include "controls/BaseButton.h"

class Sprite;

// A level button on the map: a closed fruit while the level is locked, an
// open one with the level number and three stars once it is unlocked.
class MapItem : public BaseButton {
public:
    // Tags of the press-feedback actions.
    static constexpr int kPressActionTag = 0;
    static constexpr int kReleaseActionTag = 1;

    // `star` negative: locked; 0 to 3: the stars earned.
    static MapItem* create(int level, int star, const ButtonCallback& callback);

    using BaseButton::init;
    virtual bool init(int level, int star, const ButtonCallback& callback);

    int getLevel() const { return level; }
    int getStar() const { return star; }
    bool isUnlocked() const { return star >= 0; }
    void setSpriteFrame(const std::string& frameName);

    Sprite* getFruit() const { return fruit_; }
    // Null on a locked item.
    SceneNode* getNumber() const { return number_; }
    // Frame names of the three stars in order; empty on a locked item.
    const std::string& getStarFrame(int k) const { return starFrames_[k - 1]; }

    void onSelected() override;
    void onUnselected() override;

protected:
    virtual void decorate();

private:
    static SceneNode* createNumber(int level);

    int level = 0;
    int star = -1;
    Sprite* fruit_ = nullptr;
    SceneNode* number_ = nullptr;
    std::string starFrames_[3];
};
