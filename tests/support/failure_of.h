#pragma once

// The EInOutError that an operation raises, for tests of what a failure carries.

#include <gtest/gtest.h>

#include "core/in_out_error.h"

// Runs operation and returns the EInOutError it raised; a failure of the test when it raised
// none (what comes back then is an empty failure of number 0).
template <typename TOperation>
EInOutError FailureOf(TOperation operation) {
  try {
    operation();
  } catch (const EInOutError& e) {
    return e;
  }
  ADD_FAILURE() << "the operation succeeded";
  return EInOutError::OfSystem(0, "");
}
