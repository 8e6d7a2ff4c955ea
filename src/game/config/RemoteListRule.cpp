/*
 * Turns a comma-separated text into table entries on an all-or-nothing basis and describes the
 * result in one line. The two public functions differ only in the number parser they hand to the
 * shared template. That template parses into a temporary list first and copies it to the table
 * once the last piece has passed.
 */
#include "game/config/RemoteListRule.h"

#include <vector>

#include "engine/sdk/RemoteConfigNumberText.h"

namespace Halcyra::RemoteSet {
namespace {

template <class T, class ParsePiece>
RemoteListOutcome ApplyList(std::string_view text, std::span<T> table, ParsePiece parse) {
    RemoteListOutcome outcome;
    // All pieces are checked before any entry changes: a bad last piece must leave the
    // first entries untouched too.
    std::vector<T> values;
    values.reserve(table.size());
    std::size_t begin = 0;
    // With a table of 5, "10,20,30" sets entries 0 to 2 and leaves 3 and 4 alone. "5,x,7" stops at
    // index 1 with a piece count of 2, as the pieces after a failure are not counted.
    for (int index = 0;; ++index) {
        const std::size_t comma = text.find(',', begin);
        // After a trailing comma `begin` equals the text's length, which substr accepts; the
        // result is one more, empty piece for the parser.
        const std::string_view piece =
            text.substr(begin, comma == std::string_view::npos ? text.npos : comma - begin);
        const auto value = parse(piece);
        if (!value) {
            outcome.failedPiece = index;
            outcome.failedText = std::string(piece);
            outcome.pieceCount = index + 1;
            return outcome;
        }
        // Pieces past the table's length are parsed but not kept, so the copy below cannot run
        // over the end.
        if (values.size() < table.size()) values.push_back(*value);
        outcome.pieceCount = index + 1;
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    for (std::size_t i = 0; i < values.size(); ++i) table[i] = values[i];
    outcome.applied = true;
    outcome.entriesWritten = static_cast<int>(values.size());
    outcome.extraPieces = outcome.pieceCount - outcome.entriesWritten;
    return outcome;
}

}  // namespace

std::string RemoteListOutcome::Describe() const {
    if (!applied) {
        std::string shown = failedText.size() > 40 ? failedText.substr(0, 40) + "..." : failedText;
        for (char& c : shown) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative and turn
            // into "?" as if they were control characters.
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        }
        // The index is zero-based, the report counts from one: failedPiece 1 reads "piece 2".
        return "piece " + std::to_string(failedPiece + 1) + " of the list (\"" + shown +
               "\") is not a valid number; the table keeps its values";
    }
    std::string text =
        std::to_string(entriesWritten) + " entr" + (entriesWritten == 1 ? "y" : "ies") + " set";
    if (extraPieces > 0) {
        text += "; " + std::to_string(extraPieces) + " piece" + (extraPieces == 1 ? "" : "s") +
                " beyond the table's length ignored";
    }
    return text;
}

RemoteListOutcome RemoteListRule::IdleStringPricesToIntPrices(std::string_view text, std::span<int> table) {
    return ApplyList(text, table, &Engine::RemoteConfigNumberText::ParseInt);
}

RemoteListOutcome RemoteListRule::IdleStringPricesToFloatPrices(std::string_view text,
                                                                std::span<float> table) {
    return ApplyList(text, table, &Engine::RemoteConfigNumberText::ParseFloat);
}

}  // namespace Halcyra::RemoteSet
