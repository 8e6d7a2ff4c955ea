#pragma once

namespace ZemberOstrin::GameEvents {

/// The payload of a channel that carries nothing.
struct Void {};

}  // namespace ZemberOstrin::GameEvents
