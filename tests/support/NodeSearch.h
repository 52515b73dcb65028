#pragma once

#include <string>
#include <vector>

#include "controls/AbstractButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

// The first button under `root`, at any depth, with that action id, or null.
inline AbstractButton* findButton(const SceneNode* root, int actionId) {
    for (SceneNode* child : root->getChildren()) {
        if (auto* button = dynamic_cast<AbstractButton*>(child); button && button->getActionID() == actionId)
            return button;
        if (AbstractButton* deeper = findButton(child, actionId)) return deeper;
    }
    return nullptr;
}

// The first direct child of that type, or null.
template <class T>
T* childOfType(const SceneNode* parent) {
    for (SceneNode* child : parent->getChildren())
        if (T* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Every text shown under `root`, depth first.
inline std::vector<std::string> texts(const SceneNode* root) {
    std::vector<std::string> found;
    for (SceneNode* child : root->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) found.push_back(label->getString());
        for (const std::string& text : texts(child)) found.push_back(text);
    }
    return found;
}

// The running scene's layer once the scene has fully arrived, or null.
template <class T>
T* settledLayer() {
    Scene* running = Director::getInstance().getRunningScene();
    if (!running || running->isTransition() || running->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(running->getChildren().front());
}
