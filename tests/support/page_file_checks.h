#pragma once

// What the tests of the page writer ask of a page file: its permission bits, and the failure
// that writing a page to a path raises.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/in_out_error.h"
#include "page/network_file_writer.h"
#include "support/failure_of.h"

inline mode_t PermissionBits(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The failure that writing page to path raises, or a failure of the test when it succeeds.
inline EInOutError WriteFailure(const std::string& path, const std::string& page) {
  return FailureOf([&] { WriteNetworkFile(path, page); });
}
