/*
 * Checks that drawsInSoftware tells software renderers from graphics cards by the renderer name
 * alone, with one test for each pair of name and expected answer.
 */
#include "frontend/sdl/gl_window.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class SoftwareRenderers : public ::testing::TestWithParam<std::pair<std::string, bool>> {};

TEST_P(SoftwareRenderers, AreToldFromGraphicsCards) {
    EXPECT_EQ(frontend::sdl::drawsInSoftware(GetParam().first), GetParam().second) << GetParam().first;
}

// The Radeon name mentions LLVM as llvmpipe's does, so that word alone cannot decide. An empty
// name counts as a graphics card. GoogleTest does not accept spaces or brackets in test names,
// hence caseName.
INSTANTIATE_TEST_SUITE_P(
    Names, SoftwareRenderers,
    ::testing::Values(std::pair<std::string, bool>{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      std::pair<std::string, bool>{"softpipe", true},
                      std::pair<std::string, bool>{"Google SwiftShader", true},
                      std::pair<std::string, bool>{"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      std::pair<std::string, bool>{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                      std::pair<std::string, bool>{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                      std::pair<std::string, bool>{"", false}),
    [](const auto& row) { return test::caseName(row.param.first); });

}  // namespace
