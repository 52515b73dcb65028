#pragma once

class IEndGameListener;
class IStartGameTargetListener;
class Layer;
class PauseGameLayer;
class RectangleNode;
class Stage;
class StartGameTarget;

// The panels over the play screen and what goes with them: the black veil,
// the level-start panel, the pause panel (built hidden), the win and lose
// panels made when a level ends, and the glass that keeps touches from the
// board under them. The screen decides when; this builds and shows.
class PlayScreenPanels {
public:
    // Tag of the glass.
    static constexpr int kGlassTag = 5;

    explicit PlayScreenPanels(Layer& screen);

    // The veil, shown, then the start panel and the hidden pause panel.
    void build(IStartGameTargetListener* starter, const Stage& stage);
    void removeStartPanel();
    void showWinPanel(IEndGameListener* listener, int score, int stars);
    void showLosePanel(IEndGameListener* listener, int score);
    // A hidden end panel would still answer the back key.
    void removeEndPanels();
    void fadeVeil(float duration, int opacity);
    void setGlass(bool blocking);

    // Null once play has started.
    StartGameTarget* getStartPanel() const { return startPanel; }
    PauseGameLayer* getPausePanel() const { return pausePanel; }
    RectangleNode* getDimmer() const { return dimmer; }

private:
    Layer& screen_;
    StartGameTarget* startPanel = nullptr;
    PauseGameLayer* pausePanel = nullptr;
    RectangleNode* dimmer = nullptr;
};
