/*
 * Walks the economy values that have a remote key and writes what a document says straight into
 * their process-wide fields and tables, while a report collects the outcome. Apply makes one
 * Reader per call, and the Reader picks a handler by the kind of target each value has. A handler
 * then separates a usable value, a missing key and, for scalars and choices, text that does not
 * convert. Unknown keys of the document are gathered in a second pass, so they follow the known
 * ones in the ignored list.
 */
#include "game/config/RemoteConfigApplier.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/log/Log.h"
#include "game/config/EconomyTable.h"
#include "game/config/RemoteListRule.h"

namespace Halcyra::RemoteSet {
namespace {

// Holds references and a view, not copies, so it must not outlive the document, the source name or
// the report; Apply keeps it as a local.
class Reader {
public:
    Reader(const Engine::RemoteConfigDocument& document, std::string_view sourceName,
           RemoteConfigApplyReport& report)
        : document_(document), sourceName_(sourceName), report_(report) {}

    // The overload is chosen at compile time for each alternative of EconomyTarget, so a new kind
    // of target does not compile until it has a handler here.
    void Read(const EconomyValue& value) {
        std::visit([&](const auto& target) { (*this)(value, target); }, value.target);
    }

private:
    void operator()(const EconomyValue& v, int* target) { Scalar(v, document_.LookupInt(v.key), *target); }
    void operator()(const EconomyValue& v, float* target) {
        Scalar(v, document_.LookupFloat(v.key), *target);
    }
    void operator()(const EconomyValue& v, bool* target) { Scalar(v, document_.LookupBool(v.key), *target); }
    void operator()(const EconomyValue& v, const EconomyChoice& choice) {
        const auto lookup = document_.LookupInt(v.key);
        if (lookup.status == Engine::RemoteConfigLookupStatus::Unconvertible)
            return Unconvertible(v.key, lookup.problem, "");
        if (lookup.status == Engine::RemoteConfigLookupStatus::Missing)
            report_.missingKeys.emplace_back(v.key);
        // A missing key takes the same path as a delivered code: its default also goes through the
        // setter, so one key can appear both as missing and as ignored.
        const int code = lookup.found() ? lookup.value : std::get<int>(EconomyTable::MissingKeyValue(v));
        if (lookup.found()) ++report_.keysTaken;
        if (!choice.write(code))
            Ignore(v.key,
                   std::to_string(code) + " " + std::string(choice.refusal) + "; the current value stays");
    }
    void operator()(const EconomyValue& v, std::span<int> table) {
        List(v.key,
             [&](std::string_view text) { return RemoteListRule::IdleStringPricesToIntPrices(text, table); });
    }
    void operator()(const EconomyValue& v, std::span<float> table) {
        List(v.key, [&](std::string_view text) {
            return RemoteListRule::IdleStringPricesToFloatPrices(text, table);
        });
    }

    // T comes from both the lookup and the target, so the two types must agree.
    template <class T>
    void Scalar(const EconomyValue& v, const Engine::RemoteConfigLookup<T>& lookup, T& target) {
        switch (lookup.status) {
            case Engine::RemoteConfigLookupStatus::Found:
                target = lookup.value;
                ++report_.keysTaken;
                return;
            case Engine::RemoteConfigLookupStatus::Missing:
                // std::get throws if the default holds another type than the field: a float value
                // needs a float default, not an int one.
                target = std::get<T>(EconomyTable::MissingKeyValue(v));
                report_.missingKeys.emplace_back(v.key);
                return;
            case Engine::RemoteConfigLookupStatus::Unconvertible:
                // The field is still untouched here, so the text shown is the value that stays in
                // force.
                Unconvertible(v.key, lookup.problem, EconomyTable::Shown(v));
                return;
        }
    }

    template <class ApplyList>
    void List(std::string_view key, ApplyList apply) {
        // The text getter's default is the empty text, which the list rule rejects: a
        // missing list key leaves its table alone.
        const auto lookup = document_.LookupText(key);
        if (!lookup.found()) {
            report_.missingKeys.emplace_back(key);
            return;
        }
        const RemoteListOutcome outcome = apply(lookup.value);
        // A list can be both taken and reported: 7 valid pieces for a table of 5 count as one key
        // taken, plus one ignored entry naming the 2 extra pieces.
        if (!outcome.applied || outcome.extraPieces > 0) Ignore(key, outcome.Describe());
        if (outcome.applied) ++report_.keysTaken;
    }

    // An empty `current`, as choices pass, gives the general wording instead of a value.
    void Unconvertible(std::string_view key, const std::string& problem, const std::string& current) {
        const std::string keeps = current.empty() ? "the current value stays" : "keeping " + current;
        Engine::Log::Warning("Remote config from " + std::string(sourceName_) + ": key \"" +
                             std::string(key) + "\": " + problem + "; " + keeps);
        Ignore(key, problem + "; " + keeps);
    }

    void Ignore(std::string_view key, std::string reason) {
        report_.ignored.push_back({std::string(key), std::move(reason)});
    }

    const Engine::RemoteConfigDocument& document_;
    std::string_view sourceName_;
    RemoteConfigApplyReport& report_;
};

}  // namespace

std::span<const std::string_view> RemoteConfigApplier::Keys() {
    return EconomyTable::Keys();
}

RemoteConfigApplyReport RemoteConfigApplier::Apply(const Engine::RemoteConfigDocument& document,
                                                   std::string_view sourceName) {
    RemoteConfigApplyReport report;
    Reader reader(document, sourceName, report);
    // The reading order is part of the contract (later keys could one day depend on
    // earlier ones).
    for (const EconomyValue* value : EconomyTable::ReadingOrder()) reader.Read(*value);
    const auto known = EconomyTable::Keys();
    for (const std::string& key : document.Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            report.ignored.push_back({key, "not a key of this game's configuration"});
        }
    }
    return report;
}

}  // namespace Halcyra::RemoteSet
