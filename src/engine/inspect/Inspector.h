#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Result.h"
#include "engine/inspect/InspectValue.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class World;

/// Named readable fields of components and of virtual objects, for scripts and tools.
///
/// A path names an object, a component type and a field, separated by dots:
///   `OBJECT.COMPONENT.FIELD[.x|.y|.z]`   e.g. `Player.transform.position.y`,
///   `GameScene1/Storey 1.GameObject.activeSelf`, `Main Camera.Camera.visibleLayers`;
/// or a virtual object and a field: `VIRTUAL.FIELD`, e.g. `GameEconomy.PlayerMoney`.
/// OBJECT is a name (the first match in hierarchy order, inactive objects included) or a
/// '/'-separated path from a root, optionally led by a loaded scene's name. COMPONENT is the
/// type's unqualified class name ("Transform" and "transform" both work); "GameObject"
/// reads the object itself. Object names may hold spaces but no dots.
///
/// Registration is process-wide and expected at start-up on the main thread; a field
/// registered again replaces the earlier reader.
class Inspector {
public:
    Inspector() = delete;

    template <class T>
    using Reader = std::function<InspectValue(const T&)>;

    /// Registers `field` of component type T under T's unqualified class name.
    template <class T>
    static void Register(std::string_view field, Reader<T> read) {
        Register<T>(ShortTypeName(typeid(T)), field, std::move(read));
    }
    /// The same under an explicit type name.
    template <class T>
    static void Register(std::string_view typeName, std::string_view field, Reader<T> read) {
        AddField(
            typeName, field, [](const GameObject& go) { return go.GetComponent<T>() != nullptr; },
            [read = std::move(read)](const GameObject& go) { return read(*go.GetComponent<T>()); });
    }
    /// A field of the object itself, under the type name "GameObject".
    static void RegisterObjectField(std::string_view field,
                                    std::function<InspectValue(const GameObject&)> read);
    /// A field of a virtual object: state that lives outside the scene (the balance, time).
    static void RegisterVirtual(std::string_view object, std::string_view field,
                                std::function<InspectValue()> read);

    /// Reads `path` in `world`. Fails with a reason that names the unknown part and, where
    /// it helps, what is known instead.
    static Result<InspectValue> Read(World& world, std::string_view path);
    /// Finds an object by name or path as described above, or null.
    static GameObject* FindObject(World& world, std::string_view objectPath);

    /// Unqualified class name of a type ("Engine::Transform" → "Transform").
    static std::string ShortTypeName(const std::type_info& type);

private:
    static void AddField(std::string_view typeName, std::string_view field,
                         std::function<bool(const GameObject&)> has,
                         std::function<InspectValue(const GameObject&)> read);
};

}  // namespace Engine
