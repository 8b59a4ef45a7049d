#pragma once
// One row of an operation table: the button, what stands before, the
// questions in order and what is left afterwards.

#include "tests/operations/OperationScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vortalis::test {

struct OperationCase {
    const char* name;
    int button;
    std::vector<Question> questions;
    std::optional<std::string> ran;            // the line the runner got; none: nothing ran
    std::optional<std::string> buffer = {};    // the CommandBuffer afterwards, when it is not `ran`
    std::function<void(OperationBench&)> before = {};
    std::function<void(const OperationBench&)> check = {};  // more to look at afterwards
};

inline std::ostream& operator<<(std::ostream& out, const OperationCase& c)
{
    return out << c.name;
}

inline std::string CaseName(const testing::TestParamInfo<OperationCase>& info)
{
    return ParameterName(info.param.name);
}

constexpr const char* kLeftBefore = "PGP left by the operation before";

// Presses the case's button on `dialog` (a dialog over bench.context) and checks it all.
void RunOperationCase(OperationBench& bench, Dialog& dialog, const OperationCase& c);

} // namespace vortalis::test
