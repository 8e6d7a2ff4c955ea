/*
 * Checks the parser for haptic patterns and the devices that play them. A pattern is JSON text
 * that becomes a list of events sorted by time. Devices share one interface: the silent one writes
 * to the log, the recording one counts, and the SDL one drives hardware if there is any. The
 * device in use is reached through static calls, so a test that installs one must take it out
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/haptics/SilentHapticDevice.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlHapticDevice.h"

namespace Engine {
namespace {

TEST(HapticPattern, ReadsTransientAndContinuousEventsInTimeOrder) {
    const auto parsed = HapticPattern::Parse(R"({
      "Version": 1.0,
      "Pattern": [
        {"Event": {"Time": 0.3, "EventType": "HapticContinuous", "EventDuration": 0.5,
                   "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": 1.7},
                                       {"ParameterID": "HapticSharpness", "ParameterValue": 0.2}]}},
        {"ParameterCurve": {"ParameterID": "HapticIntensityControl", "Time": 0.0}},
        {"Event": {"Time": 0.0, "EventType": "AudioCustom"}},
        {"Event": {"Time": 0.1, "EventType": "HapticTransient"}}
      ]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& events = parsed.value().events();
    // Four entries go in and two come out: the parameter curve and the audio event are skipped
    // without making the pattern invalid.
    ASSERT_EQ(events.size(), 2u);
    // The transient event stands last in the text but starts first, so it has been sorted to the
    // front.
    EXPECT_DOUBLE_EQ(events[0].time, 0.1);
    EXPECT_FALSE(events[0].continuous);
    EXPECT_FLOAT_EQ(events[0].intensity, 1.0f) << "defaults when no parameters are given";
    EXPECT_TRUE(events[1].continuous);
    EXPECT_FLOAT_EQ(events[1].intensity, 1.0f) << "clamped to 1";
    EXPECT_FLOAT_EQ(events[1].sharpness, 0.2f);
    // The length runs to the end of the last event: 0.3 + 0.5 = 0.8.
    EXPECT_DOUBLE_EQ(parsed.value().length(), 0.8);
}

TEST(HapticPattern, RejectsTextThatIsNotAPattern) {
    // Beyond broken JSON, these are a list at the top, a Pattern that is no array, an event with
    // no time, one with a negative time, a continuous event with no duration, and an event that is
    // not an object.
    const char* bad[] = {
        "",
        "{not json",
        "[1, 2]",
        R"({"Pattern": {}})",
        R"({"Pattern": [{"Event": {"EventType": "HapticTransient"}}]})",
        R"({"Pattern": [{"Event": {"Time": -1, "EventType": "HapticTransient"}}]})",
        R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticContinuous"}}]})",
        R"({"Pattern": [{"Event": 3}]})",
    };
    for (const char* text : bad) EXPECT_FALSE(HapticPattern::Parse(text).ok()) << text;
}

TEST(HapticDevices, SilentLogsAtDebugAndRecordingRefusesBadPatterns) {
    // Must exist before the calls below, as it collects what they log.
    LogCapture log;
    SilentHapticDevice silent;
    silent.PlayImpulse(0.5f, 0.25f, 0.04f);
    // A pattern with no events is valid, unlike text that is no pattern.
    EXPECT_TRUE(silent.PlayPattern(R"({"Pattern": []})").ok());
    EXPECT_FALSE(silent.PlayPattern("nope").ok());
    // Three calls but two records, the impulse's first.
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.Records()[0].message, "Haptic impulse: amplitude 0.50, sharpness 0.25, 0.040 s");

    RecordingHapticDevice rec;
    EXPECT_FALSE(rec.PlayPattern("nope").ok());
    // A refused pattern must not count as a vibration.
    EXPECT_EQ(rec.vibrationCount(), 0);
}

TEST(HapticDevices, InstalledDeviceReplacesTheSilentDefault) {
    EXPECT_EQ(Haptics::device().name(), "silent");
    auto previous = Haptics::SetDevice(std::make_unique<RecordingHapticDevice>());
    // SetDevice hands back the device installed before. The silent default was never installed, so
    // the first call returns null.
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(Haptics::device().name(), "recording");
    // Null brings the silent default back, which also leaves the shared state as later tests
    // expect it.
    auto removed = Haptics::SetDevice(nullptr);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->name(), "recording");
    EXPECT_EQ(Haptics::device().name(), "silent");
}

// Without a controller the SDL device must still take every request (as silent).
TEST(HapticDevices, SdlDeviceWithoutHardwareStaysUsable) {
    SdlHapticDevice device;
    device.Initialise();
    // Called twice on purpose, like Release below: repeating either must do no harm.
    device.Initialise();
    // The name is checked only where no hardware is found, so the test also passes on a machine
    // with a controller attached.
    if (!device.hasHardware()) {
        EXPECT_EQ(device.name(), "silent");
    }
    device.PlayImpulse(0.5f, 0.5f, 0.01f);
    EXPECT_TRUE(
        device.PlayPattern(R"({"Pattern": [{"Event": {"Time": 0.05, "EventType": "HapticTransient"}}]})")
            .ok());
    device.Update(1.0);
    device.Stop();
    device.Release();
    device.Release();
}

}  // namespace
}  // namespace Engine
