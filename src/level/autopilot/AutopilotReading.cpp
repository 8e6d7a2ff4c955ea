/*
 * Small readers that give the bot plain values in place of errors: a field that cannot be read
 * becomes 0 or empty, and a price it cannot use becomes -1.
 */
#include "level/autopilot/AutopilotReading.h"

#include <variant>

#include "engine/inspect/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "level/autopilot/ShownMoney.h"

namespace Halcyra::Level::Autopilot {

int ReadInt(Engine::World& world, std::string_view path) {
    auto v = Engine::Inspector::Read(world, path);
    if (!v) return 0;
    // Only a field that holds an int counts; another number type is not converted and gives 0.
    if (const int* i = std::get_if<int>(&v.value())) return *i;
    return 0;
}

std::string ReadString(Engine::World& world, std::string_view path) {
    auto v = Engine::Inspector::Read(world, path);
    if (!v) return {};
    if (const std::string* s = std::get_if<std::string>(&v.value())) return *s;
    return {};
}

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name();
    // Walks up and puts each parent in front: C, then B/C, then A/B/C.
    for (const Engine::Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

int ShownPrice(const std::string& text) {
    const long long n = ShownMoney(text);
    // The limit keeps the cast within int and below kNothingToBuy, so a label never passes for
    // that mark.
    return n > 2'000'000'000 ? -1 : static_cast<int>(n);
}

}  // namespace Halcyra::Level::Autopilot
