#pragma once

// The failure of a file operation. It is built whole where the operation fails (the file
// layer, or the record reader for a malformed number) and travels up unchanged to
// whoever reports it: the window's error box or the command-line tool.

#include <cstdint>
#include <stdexcept>
#include <string>

// Error numbers with a message of their own; any other number is a system error number.
constexpr int ErrorFileNotFound = 2;
constexpr int ErrorInvalidFilename = 3;
constexpr int ErrorTooManyOpenFiles = 4;
constexpr int ErrorFileAccessDenied = 5;
// Windows' own number for it: no memory left for what a file holds (a name of gigabytes).
constexpr int ErrorNotEnoughMemory = 8;
constexpr int ErrorInvalidNumericInput = 106;

class EInOutError : public std::runtime_error {
 public:
  // One of the program's own numbers above, with the message that belongs to it
  // ("File not found", ...). path names the file the operation was on; it is context for
  // the reader of the message and is not part of the message itself.
  static EInOutError OfProgram(int errorNumber, std::string path);
  // A system error number n with the system's meaning, "I/O error n": also where n equals
  // one of the program's own numbers (on Linux, 5 is an input/output error, not a denial).
  static EInOutError OfSystem(int systemError, std::string path);
  // "Invalid numeric input" for the text token, which is not a number, on the line-th line of
  // the file at path (counted from 1).
  static EInOutError OfMalformedNumber(std::string path, uint64_t line, std::string token);
  // What is wrong in an input file other than the two numbered tables (a table with a header
  // row, a network file), said in words: the message is "path:line:column: reason", or
  // "path:line: reason" with column 0, or "path: reason" with line 0 too, whole, as the tool
  // prints it and the window's error box shows it. Error number 106, as a malformed number's.
  static EInOutError OfInputAt(std::string path, uint64_t line, uint64_t column,
                               const std::string& reason);

  const int ErrorNumber;
  const std::string Path;
  // Where a malformed number stands: its line, from 1 (0 for every other failure), and its
  // text. Context, as Path is: the message stays the error number's.
  const uint64_t Line = 0;
  const std::string Token;
  // Set by OfInputAt: the message names the file and the place itself. Its column, from 1.
  const bool NamesItsPlace = false;
  const uint64_t Column = 0;

 private:
  EInOutError(int errorNumber, const std::string& message, std::string path, uint64_t line = 0,
              std::string token = {}, bool namesItsPlace = false, uint64_t column = 0);
};

// "File not found", "Invalid filename", "Too many open files", "File access denied",
// "Not enough memory", "Invalid numeric input", or "I/O error n" for any other number n.
std::string MessageForErrorNumber(int errorNumber);

// The message as the error box shows it: a full stop is added when the last character's
// code is greater than that of the full stop; an empty message stays empty.
std::string WithFullStop(const std::string& message);
