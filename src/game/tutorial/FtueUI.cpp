/*
 * Looks up the three hint groups once in Awake and keeps handles to them; the show and hide calls
 * then only switch those objects, so they do nothing before Awake has run.
 */
#include "game/tutorial/FtueUI.h"

#include <string_view>

#include "engine/log/Log.h"

namespace Halcyra::Tutorial {
namespace {

// Depth-first search that leaves out the root itself. A child's whole subtree is searched before
// its next sibling, so of two equal names the first in that order wins; null means none was found.
Engine::GameObject* FindDescendant(const Engine::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

void SetGroupActive(const Engine::Handle<Engine::GameObject>& group, bool active) {
    if (Engine::GameObject* g = group.get()) g->SetActive(active);
}

}  // namespace

void FtueUI::Awake() {
    joystickFtue_ = FindDescendant(*gameObject(), kJoystickFtue);
    dragDropFtue_ = FindDescendant(*gameObject(), kPathDragDropFtue);
    dragFtue_ = FindDescendant(*gameObject(), kDragFtue);
    for (const auto& [group, name] :
         {std::pair{&joystickFtue_, kJoystickFtue}, std::pair{&dragDropFtue_, kPathDragDropFtue},
          std::pair{&dragFtue_, kDragFtue}})
        if (!*group) Engine::Log::Warning(std::string(name) + " missing !", this);
}

void FtueUI::JoystickFtue(bool active) {
    SetGroupActive(joystickFtue_, active);
}

void FtueUI::DragFtue(bool active) {
    SetGroupActive(dragFtue_, active);
}

void FtueUI::DragDropFtue(bool active) {
    SetGroupActive(dragDropFtue_, active);
}

}  // namespace Halcyra::Tutorial
