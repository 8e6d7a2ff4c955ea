/*
 * Turns haptic JSON into vibrations ordered by start time and measures how long they last. Parse
 * fills a local pattern and hands it over only at the end, so one malformed vibration fails the
 * whole text, while entries of other kinds are passed over.
 */
#include "engine/haptics/HapticPattern.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
namespace {
float Unit(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}
}  // namespace

Result<HapticPattern> HapticPattern::Parse(std::string_view text) {
    using nlohmann::json;
    // The last argument turns exceptions off, so a syntax error gives a discarded value to test
    // for instead of a throw.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return Result<HapticPattern>::Failure("haptic pattern is not valid JSON");
    if (!doc.is_object() || !doc.contains("Pattern") || !doc["Pattern"].is_array())
        return Result<HapticPattern>::Failure("haptic pattern has no \"Pattern\" array");

    HapticPattern pattern;
    std::size_t index = 0;
    for (const json& entry : doc["Pattern"]) {
        // Counted before any skip, so errors name the 1-based place in the array: a bad second
        // element is entry 2 even if the first was skipped.
        ++index;
        if (!entry.is_object() || !entry.contains("Event")) continue;
        const json& ev = entry["Event"];
        const std::string where = "haptic pattern entry " + std::to_string(index);
        if (!ev.is_object()) return Result<HapticPattern>::Failure(where + ": \"Event\" is not an object");
        const std::string type = ev.value("EventType", std::string());
        if (type != "HapticTransient" && type != "HapticContinuous") continue;

        HapticPatternEvent out;
        out.continuous = type == "HapticContinuous";
        const auto time = ev.find("Time");
        if (time == ev.end() || !time->is_number() || time->get<double>() < 0.0)
            return Result<HapticPattern>::Failure(where + ": \"Time\" must be a number >= 0");
        out.time = time->get<double>();
        if (out.continuous) {
            const auto d = ev.find("EventDuration");
            if (d == ev.end() || !d->is_number() || d->get<double>() < 0.0)
                return Result<HapticPattern>::Failure(where + ": \"EventDuration\" must be a number >= 0");
            out.duration = d->get<double>();
        }
        // Parameters are optional: without them intensity stays 1.0 and sharpness 0.5.
        // Out-of-range values are clamped (1.4 becomes 1), and the last of a repeated id wins.
        if (const auto params = ev.find("EventParameters"); params != ev.end() && params->is_array()) {
            for (const json& p : *params) {
                if (!p.is_object() || !p.contains("ParameterValue") || !p["ParameterValue"].is_number())
                    continue;
                const std::string id = p.value("ParameterID", std::string());
                const double value = p["ParameterValue"].get<double>();
                if (id == "HapticIntensity") out.intensity = Unit(value);
                if (id == "HapticSharpness") out.sharpness = Unit(value);
            }
        }
        pattern.events_.push_back(out);
    }
    // Stable, so vibrations that start together keep their order in the text.
    std::stable_sort(
        pattern.events_.begin(), pattern.events_.end(),
        [](const HapticPatternEvent& a, const HapticPatternEvent& b) { return a.time < b.time; });
    return pattern;
}

double HapticPattern::length() const {
    double end = 0.0;
    // The last to start need not be the last to end: 2 s from time 0 outlasts a tap at 1.5, giving
    // 2.0. No events give 0.
    for (const auto& e : events_) end = std::max(end, e.time + e.duration);
    return end;
}

}  // namespace Engine
