#pragma once

#include <string>
#include <vector>

#include "common/SceneFactory.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Layer.h"

class EngineObject;
class MapItem;
class Scene;

// One page of the level map. The six pages share this layout and differ
// only in the Layout they are built with.
class MapPage : public Layer {
public:
    enum ActionId { COMING_SOON_BACK = 1, LEFT_ARROW = 113, RIGHT_ARROW = 114 };
    enum class Transition { None, Fade, FromLeft, FromRight };

    struct Destination {
        Scene* (*createScene)();
        Transition transition;
    };

    struct Layout {
        const char* className;
        // 0 to 4; -1 for the page that only announces more levels.
        int page;
        const char* background;
        const char* rowFrame;
        // Set on every item; null keeps the item's own fruit.
        const char* itemFruit;
        Destination left;
        Destination right;
        Destination back;
    };

    static constexpr int kRows = 5;
    static constexpr int kColumns = 4;
    static constexpr int kLevelsPerPage = kRows * kColumns;

    using Layer::init;
    virtual bool init(const Layout& layout);

    virtual void onActionPerformed(EngineObject* sender, int actionId);
    virtual void onKeyReleased(KeyCode key, InputEvent* event);

    const Layout& getLayout() const { return layout_; }
    bool hasLevels() const { return layout_.page >= 0; }
    // The level buttons, top left to bottom right; empty without levels.
    const std::vector<MapItem*>& getItems() const { return items_; }

protected:
    // Makes a page of the given class and wraps it in a scene.
    template <class Page>
    static Scene* createPageScene();

private:
    void addGrid();
    void addArrows();
    void addComingSoon();
    MapItem* findItem(int level) const;
    void openLevel(const MapItem& item);
    void showNotice(const std::string& text);
    static void go(const Destination& destination);

    static constexpr int kNoticeTag = 900;
    static constexpr int kNoticeZOrder = 30;

    Layout layout_{};
    std::vector<MapItem*> items_;
};

template <class Page>
Scene* MapPage::createPageScene() {
    return wrapInScene(createAutoreleased<Page>([&](Page& page) { return page.init(Page::kLayout); }));
}
