#pragma once

#include "framework/core/Singleton.h"

namespace Zember::Ostrin::SceneManagement {

/// The level scene's game controller: grants the starting money on the very first start.
class GameController : public Singleton<GameController> {
public:
    static constexpr int kFirstStartGrant = 200;  ///< Money units added once per installation.

    /// If "IsGameStarted" is false: adds the grant to the balance, writes the new balance
    /// into the HUD money counter at once and sets "IsGameStarted".
    void Start() override;
};

}  // namespace Zember::Ostrin::SceneManagement
