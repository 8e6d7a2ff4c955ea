/*
 * Resolves dotted text paths to live values through a process-wide table of reader functions.
 * Registration stores, under a type name, a test that an object carries the type and a reader for
 * each field name; virtual objects store readers that take no object. Read splits the path, tries
 * the virtual table first, then finds the object, runs the type's test and calls the field's
 * reader. The test must pass first, because readers may dereference the component without checking
 * it.
 */
#include "engine/inspect/Inspector.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace Engine {
namespace {

// One inspectable type. `has` comes from the first registration and guards the readers in
// `fields`, which may assume that it returned true. Field names match with exact case, unlike type
// names, and the map lists them sorted in failure messages.
struct TypeEntry {
    std::string name;
    std::function<bool(const GameObject&)> has;
    std::map<std::string, std::function<InspectValue(const GameObject&)>> fields;
};

struct Registry {
    std::vector<TypeEntry> types;  ///< Registration order, so that lookups are stable.
    std::map<std::string, std::map<std::string, std::function<InspectValue()>>> virtuals;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void RegisterEngineFields(Registry& r);

// Fills in the engine's own fields on first use, before a caller can touch the table. The filler
// takes the registry as a parameter: calling TheRegistry() inside it would re-enter the same
// call_once and deadlock.
Registry& TheRegistry() {
    static Registry registry;
    static std::once_flag builtIns;
    std::call_once(builtIns, [] { RegisterEngineFields(registry); });
    return registry;
}

TypeEntry* FindType(Registry& r, std::string_view name) {
    const std::string wanted = Lower(name);
    for (TypeEntry& t : r.types)
        if (Lower(t.name) == wanted) return &t;
    return nullptr;
}

// Gets or creates an entry. For a known name, in whatever case, the new `has` is dropped and the
// first test and spelling stay, so a later registration changes fields but not the type's test.
// Use the returned reference at once: the next push_back may reallocate `types`.
TypeEntry& TypeFor(Registry& r, std::string_view name, std::function<bool(const GameObject&)> has) {
    if (TypeEntry* t = FindType(r, name)) return *t;
    r.types.push_back(TypeEntry{std::string(name), std::move(has), {}});
    return r.types.back();
}

// "0-5,7": the visible layers as the level designer thinks of them.
std::string LayerRanges(const Camera& camera) {
    std::string out;
    int layer = 0;
    while (layer < 32) {
        if (!camera.IsLayerVisible(layer)) {
            ++layer;
            continue;
        }
        // Extend the run while the next layer is visible. With layers 0 to 5 and 7 visible, `last`
        // stops at 5 and gives "0-5", the scan resumes at 6, skips it, and 7 adds ",7".
        int last = layer;
        while (last + 1 < 32 && camera.IsLayerVisible(last + 1)) ++last;
        if (!out.empty()) out += ",";
        out += std::to_string(layer);
        if (last > layer) out += "-" + std::to_string(last);
        layer = last + 1;
    }
    return out.empty() ? "none" : out;
}

void RegisterEngineFields(Registry& r) {
    auto object = [&r](const char* field, std::function<InspectValue(const GameObject&)> read) {
        TypeFor(r, "GameObject", [](const GameObject&) { return true; }).fields[field] = std::move(read);
    };
    object("name", [](const GameObject& g) { return g.name(); });
    object("tag", [](const GameObject& g) { return g.tag(); });
    object("layer", [](const GameObject& g) { return g.layer(); });
    object("activeSelf", [](const GameObject& g) { return g.activeSelf(); });
    object("activeInHierarchy", [](const GameObject& g) { return g.activeInHierarchy(); });
    object("childCount", [](const GameObject& g) { return static_cast<int>(g.children().size()); });

    auto transform = [&r](const char* field, std::function<InspectValue(const Transform&)> read) {
        // The test passes for every object, so the reader dereferences transform() unchecked. The
        // stored lambda adapts a Transform reader to the GameObject signature and owns `read`,
        // since it outlives this call.
        TypeFor(r, "Transform", [](const GameObject&) { return true; }).fields[field] =
            [read = std::move(read)](const GameObject& g) { return read(*g.transform()); };
    };
    transform("position", [](const Transform& t) { return t.position(); });
    transform("localPosition", [](const Transform& t) { return t.localPosition(); });
    transform("eulerAngles", [](const Transform& t) { return t.eulerAngles(); });
    transform("localScale", [](const Transform& t) { return t.localScale(); });
    transform("lossyScale", [](const Transform& t) { return t.lossyScale(); });

    auto camera = [&r](const char* field, std::function<InspectValue(const Camera&)> read) {
        TypeFor(r, "Camera", [](const GameObject& g) {
            return g.GetComponent<Camera>() != nullptr;
        }).fields[field] = [read = std::move(read)](const GameObject& g) {
            return read(*g.GetComponent<Camera>());
        };
    };
    camera("visibleLayers", [](const Camera& c) { return LayerRanges(c); });
    // The mask's bit pattern as a signed int, like the platform reports it.
    camera("cullingMask", [](const Camera& c) { return static_cast<int>(c.settings.cullingMask); });
    camera("fieldOfView", [](const Camera& c) { return c.settings.fieldOfView; });
    camera("enabled", [](const Camera& c) { return c.enabled(); });

    TypeFor(r, "Button", [](const GameObject& g) {
        return g.GetComponent<Button>() != nullptr;
    }).fields["interactable"] = [](const GameObject& g) {
        const Button* button = g.GetComponent<Button>();
        return button && button->interactable();
    };

    // Virtual readers take no argument, so these report World::Current(), whichever world was
    // passed to Read.
    r.virtuals["Time"]["time"] = [] { return static_cast<float>(World::Current().time()); };
    r.virtuals["Time"]["frameCount"] = [] { return World::Current().frameCount(); };
    r.virtuals["Scene"]["active"] = [] {
        // With no active scene the read still succeeds and yields an empty string.
        Scene* s = World::Current().GetActiveScene();
        return InspectValue(s ? s->name() : std::string());
    };
}

// Keeps empty pieces: "a..b" gives "a", "" and "b", and empty input gives one empty piece. The
// result thus has at least one element, so callers can use front() or parts[0] without a check.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        const std::size_t next = s.find(sep, at);
        out.emplace_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return out;
        at = next + 1;
    }
}

// Depth-first, parent before children, so a match deep under the first child wins over a later
// sibling.
GameObject* FindByName(GameObject& go, const std::string& name) {
    if (go.name() == name) return &go;
    for (const auto& child : go.children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

// The surviving objects' scene goes last, so an object in a loaded scene wins when names collide.
std::vector<Scene*> SearchedScenes(World& world) {
    std::vector<Scene*> scenes = world.LoadedScenes();
    if (Scene* survivors = world.dontDestroyOnLoadScene()) scenes.push_back(survivors);
    return scenes;
}

std::string Known(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// `path` serves only the failure text. The part comes back as a float, and axis names must be
// lower case.
Result<InspectValue> VectorPart(const InspectValue& value, const std::string& axis, const std::string& path) {
    const auto* v = std::get_if<Vector3>(&value);
    if (!v) return Result<InspectValue>::Failure("'" + path + "': ." + axis + " needs a vector field");
    if (axis == "x") return InspectValue(v->x);
    if (axis == "y") return InspectValue(v->y);
    if (axis == "z") return InspectValue(v->z);
    return Result<InspectValue>::Failure("'" + path + "': unknown vector part '" + axis + "' (x, y or z)");
}

}  // namespace

std::string Inspector::ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its buffer with malloc, so the owner releases it with std::free. If
    // demangling fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    if (const auto at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
    return name;
}

void Inspector::AddField(std::string_view typeName, std::string_view field,
                         std::function<bool(const GameObject&)> has,
                         std::function<InspectValue(const GameObject&)> read) {
    TypeFor(TheRegistry(), typeName, std::move(has)).fields[std::string(field)] = std::move(read);
}

void Inspector::RegisterObjectField(std::string_view field,
                                    std::function<InspectValue(const GameObject&)> read) {
    TypeFor(TheRegistry(), "GameObject", [](const GameObject&) { return true; }).fields[std::string(field)] =
        std::move(read);
}

void Inspector::RegisterVirtual(std::string_view object, std::string_view field,
                                std::function<InspectValue()> read) {
    TheRegistry().virtuals[std::string(object)][std::string(field)] = std::move(read);
}

GameObject* Inspector::FindObject(World& world, std::string_view objectPath) {
    std::vector<std::string> parts = Split(objectPath, '/');
    std::vector<Scene*> scenes = SearchedScenes(world);
    // A leading scene name narrows the search to that scene, and the others are not tried if the
    // rest is missing there. A lone part is never taken as a scene name.
    if (parts.size() > 1) {
        for (Scene* s : scenes)
            if (s->name() == parts.front()) {
                // Assigning to `scenes` invalidates the loop over it, so the break must follow.
                scenes = {s};
                parts.erase(parts.begin());
                break;
            }
    }
    // A single remaining part matches at any depth, even after a scene name: "GameScene1/Storey 1"
    // also finds a "Storey 1" below a root. Longer paths must begin at a root.
    if (parts.size() == 1) {
        for (Scene* s : scenes)
            for (const auto& root : s->roots())
                if (GameObject* found = FindByName(*root, parts.front())) return found;
        return nullptr;
    }
    std::string rest;
    // For "A/B/C" the root must be "A" and `rest` becomes "B/C". If several roots share that name,
    // a failed Find moves on to the next.
    for (std::size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "/" : "") + parts[i];
    for (Scene* s : scenes)
        for (const auto& root : s->roots())
            if (root->name() == parts.front())
                if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
    return nullptr;
}

Result<InspectValue> Inspector::Read(World& world, std::string_view pathText) {
    using R = Result<InspectValue>;
    Registry& r = TheRegistry();
    const std::string path(pathText);
    const std::vector<std::string> parts = Split(pathText, '.');
    // Catches "A..x", a trailing dot and the empty path, which splits into one empty part.
    for (const auto& p : parts)
        if (p.empty()) return R::Failure("'" + path + "': empty part in the path");

    // A virtual object may share its name with a scene object ("Joystick.closed" and
    // "Joystick.VariableJoystick.Horizontal"): three parts read the object unless the virtual
    // object has the middle part as a field.
    auto v = r.virtuals.find(parts[0]);
    // For "Time.time.x" the middle part is a field, so this is true and VectorPart then rejects
    // the float. "Time.Camera.enabled" gives false and goes on to look for a scene object named
    // "Time".
    const bool virtualVector = parts.size() == 3 && v != r.virtuals.end() && v->second.count(parts[1]);
    if (parts.size() == 2 || virtualVector) {
        if (v != r.virtuals.end()) {
            auto f = v->second.find(parts[1]);
            if (f == v->second.end()) {
                std::vector<std::string> names;
                for (const auto& [n, read] : v->second) names.push_back(n);
                return R::Failure("'" + path + "': " + parts[0] + " has no field '" + parts[1] +
                                  "' (fields: " + Known(names) + ")");
            }
            InspectValue value = f->second();
            return parts.size() == 3 ? VectorPart(value, parts[2], path) : R(value);
        }
        if (parts.size() == 2)
            return R::Failure("'" + path +
                              "': expected OBJECT.COMPONENT.FIELD, or a virtual object and a field");
    }
    if (parts.size() < 3 || parts.size() > 4)
        return R::Failure("'" + path + "': expected OBJECT.COMPONENT.FIELD");

    GameObject* go = FindObject(world, parts[0]);
    if (!go) return R::Failure("'" + path + "': no object '" + parts[0] + "'");
    TypeEntry* type = FindType(r, parts[1]);
    if (!type) {
        std::vector<std::string> names;
        for (const auto& t : r.types) names.push_back(t.name);
        return R::Failure("'" + path + "': no inspectable component type '" + parts[1] +
                          "' (types: " + Known(names) + ")");
    }
    // Keep this ahead of the reader call below, which relies on the component being there.
    if (!type->has(*go)) return R::Failure("'" + path + "': object '" + parts[0] + "' has no " + type->name);
    auto field = type->fields.find(parts[2]);
    if (field == type->fields.end()) {
        std::vector<std::string> names;
        for (const auto& [n, read] : type->fields) names.push_back(n);
        return R::Failure("'" + path + "': " + type->name + " has no field '" + parts[2] +
                          "' (fields: " + Known(names) + ")");
    }
    InspectValue value = field->second(*go);
    return parts.size() == 4 ? VectorPart(value, parts[3], path) : R(value);
}

}  // namespace Engine
