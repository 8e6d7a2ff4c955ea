#pragma once

namespace Halcyra::GamePlay {

/// A zone beside a trigger volume that the porter steps into and out of. The porter's
/// trigger handler is the only caller.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void OnInteractEnter() = 0;
    virtual void OnInteractExit() = 0;
};

}  // namespace Halcyra::GamePlay
