#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// A field value read for a script or a tool.
using InspectValue = std::variant<bool, int, float, std::string, Vector3>;

/// Name of the value's kind as scripts see it: "bool", "int", "float", "string", "vector".
const char* KindName(const InspectValue& value);

/// Text form: true/false, decimal integers, floats with up to 4 decimals (trailing zeros
/// dropped), strings as they are, vectors as "(x, y, z)".
std::string FormatValue(const InspectValue& value);

/// Parses `text` as a value of the same kind as `like` (bool: true/false/1/0; int and
/// float: decimal; string: the text, without surrounding double quotes; vector: "x y z",
/// "x, y, z" or "(x, y, z)"). Fails with the reason.
Result<InspectValue> ParseValueLike(const InspectValue& like, std::string_view text);

/// How `Compare` treats numbers: floats and vectors are equal within this absolute
/// tolerance (per component), so that positions after physics read as the level designer
/// wrote them.
inline constexpr float kInspectTolerance = 1e-3f;

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

/// "==", "!=", "<", ">", "<=", ">=".
const char* OpText(CompareOp op);

/// Compares two values of the same kind; ordering operators need int or float values.
/// Fails with the reason for a kind mismatch or an ordering of other kinds.
Result<bool> Compare(const InspectValue& actual, CompareOp op, const InspectValue& expected);

}  // namespace Engine
