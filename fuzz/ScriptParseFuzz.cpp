// Fuzzes the scenario script parser: any text is refused with "LINE: reason" or gives commands
// whose numbers lie in their documented ranges, and the whole script's time check terminates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/script/Script.h"

using namespace Halcyra::Level::Script;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto program = Parse(text);
    if (!program) {
        if (program.error().empty()) std::abort();
        return 0;
    }
    for (const Command& c : program.value().commands) {
        if (c.line < 1) std::abort();
        if (c.kind == CommandKind::Wait && !(c.seconds > 0 && c.seconds <= kMaxSeconds)) std::abort();
        if (c.kind == CommandKind::Frames && !(c.frames >= 1 && c.frames <= kMaxFrames)) std::abort();
        if (c.kind == CommandKind::Ad && c.adAction == AdAction::Fill && !(c.rate >= 0 && c.rate <= 1))
            std::abort();
    }
    (void)LineBeyondTimeLimit(program.value(), 1.0 / 60);
    return 0;
}
