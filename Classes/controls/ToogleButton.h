#pragma once

#include "controls/BaseButton.h"

class Sprite;

// An on/off picture with a highlight behind it while pressed. Each tap
// flips the state just before the callback runs, so the callback reads the
// new state.
class ToogleButton : public BaseButton {
public:
    static ToogleButton* create(const char* onFrame, const char* offFrame, const char* highlightFrame,
                                const ButtonCallback& callback);

    using BaseButton::init;
    virtual bool init(const char* onFrame, const char* offFrame, const char* highlightFrame,
                      const ButtonCallback& callback);

    void onActivate() override;
    void onSelected() override;
    void onUnselected() override;

    void setTurnOnOff(bool on);
    bool isTurnOn() const { return on_; }

    Sprite* getOnPicture() const { return onPicture_; }
    Sprite* getOffPicture() const { return offPicture_; }
    Sprite* getHighlight() const { return highlight_; }

private:
    Sprite* onPicture_ = nullptr;
    Sprite* offPicture_ = nullptr;
    Sprite* highlight_ = nullptr;
    bool on_ = true;
};
