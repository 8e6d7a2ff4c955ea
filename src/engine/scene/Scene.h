#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

/// A loaded scene: a named set of root objects.
class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }  ///< Unique per load. [>= 1]
    /// Activated: its objects have been created (awakened) and take part in frames.
    bool isLoaded() const { return live_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int handle_;
    bool live_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
