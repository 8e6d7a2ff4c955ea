#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Halcyra::Level::Balance {

/// `halcyra balance ...`: the balancing report. Exit statuses: 0 written; 1 written without
/// the runs that failed (named on `err`), or stopped; 2 bad options or inputs, nothing run.
class BalanceCommand {
public:
    BalanceCommand() = delete;

    /// `args` are the arguments after `balance`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Halcyra::Level::Balance
