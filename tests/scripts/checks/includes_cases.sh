#!/usr/bin/env bash
# Runs scripts/checks/includes on one-file trees: each case is a file, one include line in it and
# whether the check must pass it. Usage: includes_cases.sh CHECK_SCRIPT
set -uo pipefail
check="$1"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/includes-cases.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

cases=(
    # file                                 include line                                  verdict
    "src/game/floors/Floor.cpp|#include \"game/core/FloorType.h\"|pass"
    "src/game/floors/Floor.cpp|#include \"game/player/Player.h\"|pass"
    "src/game/floors/Floor.cpp|#include \"game/stairs/Stair.h\"|pass"
    "src/game/floors/Floor.cpp|#include \"game/elevators/Elevator.h\"|fail"
    "src/game/core/FloorType.h|#include \"game/floors/Floor.h\"|fail"
    "src/game/agents/NPC.h|#include \"game/guests/GuestAgent.h\"|fail"
    "src/game/staff/HelperAgent.h|#include \"game/agents/NPC.h\"|pass"
    "src/game/monetization/RwManager.cpp|#include \"game/analytics/UserJourneyReporter.h\"|pass"
    "src/game/monetization/RwManager.cpp|#include \"game/player/VariableJoystick.h\"|fail"
    "src/game/floors/FloorSelector.h|#include \"game/unlocks/Unlockable.h\"|fail"
    "src/game/newsystem/Thing.h|#include \"game/core/FloorType.h\"|fail"
    "src/game/floors/Floor.cpp|#include \"game/newsystem/Thing.h\"|fail"
    "src/game/floors/Floor.cpp|#include \"FloorHelpers.h\"|pass"
    "src/game/floors/Floor.cpp|#include \"level/Scenes.h\"|fail"
    "src/shared/Thing.cpp|#include \"game/core/FloorType.h\"|fail"
    "src/level/Scenes.cpp|#include \"game/elevators/Elevator.h\"|pass"
    "src/engine/log/Log.cpp|#include \"engine/scene/Object.h\"|fail"
    "src/engine/scene/Object.cpp|#include <vector>|pass"
    "src/engine/scene/Object.cpp|#include <SDL2/SDL.h>|pass"
    "src/level/Scenes.cpp|#include <game/floors/Floor.h>|fail"
    "src/game/floors/Floor.cpp|#  include <engine/scene/World.h>|fail"
    "apps/main.cpp|#include <level/Scenes.h>|fail"
    "src/game/floors/Floor.cpp|#include \"../core/FloorType.h\"|fail"
    "src/level/Scenes.cpp|#include \"game/floors/../core/FloorType.h\"|fail"
    "apps/main.cpp|#include \"../src/level/Scenes.h\"|fail"
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file include verdict <<<"$entry"
    tree="$scratch/tree"
    rm -rf "$tree"
    mkdir -p "$tree/src" "$tree/apps" "$(dirname "$tree/$file")"
    printf '%s\n' "$include" >"$tree/$file"
    if output="$("$check" "$tree" 2>&1)"; then got=pass; else got=fail; fi
    if [ "$got" != "$verdict" ]; then
        echo "FAILED: $file with '$include': expected $verdict, got $got"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done
echo "$((${#cases[@]} - failures)) of ${#cases[@]} include cases as expected"
[ "$failures" -eq 0 ]
