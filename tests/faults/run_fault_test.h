#pragma once

// A whole run of quenvale-convert that fails: the table of such runs is shared by the platforms,
// each adding the cases that only it can set up.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/program_run.h"

constexpr const char* EarlierPage = "\xEF\xBB\xBF<html>the earlier page</html>\r\n";

// A run that fails: its one line, status 1, and the folder as it was, the earlier page and a
// folder named network.htm included.
struct TRunFault {
  const char* Name;
  std::string NodesText;
  std::string LinksText;
  enum class TOutput { Page, ReadOnlyPage, Folder } Output;  // what network.htm is before
  TProgramLimits Limits;
  const char* Errors;
};

using TOutput = TRunFault::TOutput;

inline void PrintTo(const TRunFault& c, std::ostream* out) { *out << c.Name; }

class RunFaultTest : public ::testing::TestWithParam<TRunFault> {};
