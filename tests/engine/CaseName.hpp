#pragma once
// Names a parameterised case after its `what` field, spaces dropped.
#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    }
};

} // namespace engine::testing
