// Faults of whole runs that only POSIX sets up: a full disk, as the limit of a file's size.

#include <gtest/gtest.h>

#include <string>

#include "faults/run_fault_test.h"
#include "support/example_network.h"

namespace {

// Links enough for a page of some 30 KB, so that a low file size limit falls inside it.
std::string ManyLinks() {
  std::string links;
  for (int i = 1; i <= 2000; ++i) links += std::to_string(i % 3 + 1) + " 2 1 666\n";
  return links;
}

INSTANTIATE_TEST_SUITE_P(
    PosixFaults, RunFaultTest,
    ::testing::Values(
        // EFBIG, the system's answer once the file would grow past the limit: as a full disk.
        TRunFault{"DiskFullWhileWriting", ExampleNodesText, ManyLinks(), TOutput::Page,
                  TProgramLimits{4096, std::nullopt},
                  "quenvale-convert: network.htm: I/O error 27.\n"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

}  // namespace
