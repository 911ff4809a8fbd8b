/*
 * Checks the message, number and path that EInOutError carries, and how WithFullStop ends a
 * message. OfProgram gives known numbers a text of their own, while OfSystem gives the numbered
 * form: 2 is "File not found" from the first and "I/O error 2" from the second.
 */
#include "core/in_out_error.h"

#include <gtest/gtest.h>

namespace {

TEST(InOutErrorTest, EachErrorNumberHasItsMessage) {
  const struct {
    int Number;
    const char* Message;
  } cases[] = {
      {2, "File not found"},     {3, "Invalid filename"},        {4, "Too many open files"},
      {5, "File access denied"}, {106, "Invalid numeric input"}, {28, "I/O error 28"},
      {32, "I/O error 32"},      {8, "Not enough memory"},
  };
  for (const auto& c : cases) {
    const EInOutError error = EInOutError::OfProgram(c.Number, "some/file.txt");
    EXPECT_EQ(error.what(), std::string(c.Message)) << c.Number;
    EXPECT_EQ(error.ErrorNumber, c.Number);
    EXPECT_EQ(error.Path, "some/file.txt");
  }
}

TEST(InOutErrorTest, SystemNumbersReadAsIoErrorsWhateverTheirValue) {
  // Of these, 2, 5 and 106 have a text of their own under OfProgram, which must not appear here.
  for (const int number : {2, 5, 32, 106}) {
    const EInOutError error = EInOutError::OfSystem(number, "disk.txt");
    EXPECT_EQ(error.what(), "I/O error " + std::to_string(number));
    EXPECT_EQ(error.ErrorNumber, number);
    EXPECT_EQ(error.Path, "disk.txt");
  }
}

TEST(InOutErrorTest, FullStopIsAddedOnlyAfterACharacterAboveTheFullStop) {
  EXPECT_EQ(WithFullStop("File not found"), "File not found.");
  EXPECT_EQ(WithFullStop("I/O error 28"), "I/O error 28.");
  // Empty text has no last character to compare, so it stays empty.
  EXPECT_EQ(WithFullStop(""), "");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop("Done!"), "Done!");  // '!' comes before '.'
}

}  // namespace
