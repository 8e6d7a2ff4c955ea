// Fuzzes the list rule: any text against tables of any length, int and float. Besides
// the sanitizers it checks the rule's promises: a rejected list changes nothing, an
// accepted one writes exactly min(pieces, length) leading entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/config/RemoteListRule.h"

using Halcyra::RemoteSet::RemoteListOutcome;
using Halcyra::RemoteSet::RemoteListRule;

namespace {

template <class T, class Apply>
void Check(std::string_view text, std::size_t length, Apply apply) {
    std::vector<T> table(length, T(7));
    const RemoteListOutcome outcome = apply(text, table);
    const std::size_t pieces = static_cast<std::size_t>(outcome.pieceCount);
    if (pieces == 0) std::abort();
    if (!outcome.applied) {
        for (const T& entry : table) {
            if (!(entry == T(7))) std::abort();
        }
        if (outcome.failedPiece < 0) std::abort();
        return;
    }
    const std::size_t expected = pieces < length ? pieces : length;
    if (static_cast<std::size_t>(outcome.entriesWritten) != expected) std::abort();
    if (static_cast<std::size_t>(outcome.extraPieces) != pieces - expected) std::abort();
    for (std::size_t i = expected; i < length; ++i) {
        if (!(table[i] == T(7))) std::abort();
    }
    (void)outcome.Describe();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t length = data[0] % 32;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Check<int>(text, length, [](std::string_view t, std::vector<int>& table) {
        return RemoteListRule::IdleStringPricesToIntPrices(t, table);
    });
    Check<float>(text, length, [](std::string_view t, std::vector<float>& table) {
        return RemoteListRule::IdleStringPricesToFloatPrices(t, table);
    });
    return 0;
}
