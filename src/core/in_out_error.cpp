/*
 * Makes the exceptions for failed file operations and words their messages. Each factory settles
 * the number, the message and the context, then hands them to the one private constructor, after
 * which the const fields cannot change.
 */
#include "core/in_out_error.h"

#include <utility>

EInOutError EInOutError::OfProgram(int errorNumber, std::string path) {
  return EInOutError(errorNumber, MessageForErrorNumber(errorNumber), std::move(path));
}

EInOutError EInOutError::OfSystem(int systemError, std::string path) {
  return EInOutError(systemError, "I/O error " + std::to_string(systemError), std::move(path));
}

EInOutError EInOutError::OfMalformedNumber(std::string path, uint64_t line, std::string token) {
  return EInOutError(ErrorInvalidNumericInput, MessageForErrorNumber(ErrorInvalidNumericInput),
                     std::move(path), line, std::move(token));
}

EInOutError EInOutError::OfInputAt(std::string path, uint64_t line, uint64_t column,
                                   const std::string& reason) {
  // The message takes its own copy of path, which is moved into the exception at the end.
  std::string message = path;
  if (line != 0) message += ":" + std::to_string(line);
  if (line != 0 && column != 0) message += ":" + std::to_string(column);
  message += ": " + reason;
  return EInOutError(ErrorInvalidNumericInput, message, std::move(path), line, {}, true, column);
}

EInOutError::EInOutError(int errorNumber, const std::string& message, std::string path,
                         uint64_t line, std::string token, bool namesItsPlace, uint64_t column)
    : std::runtime_error(message),
      ErrorNumber(errorNumber),
      Path(std::move(path)),
      Line(line),
      Token(std::move(token)),
      NamesItsPlace(namesItsPlace),
      Column(column) {}

std::string MessageForErrorNumber(int errorNumber) {
  switch (errorNumber) {
    case ErrorFileNotFound:
      return "File not found";
    case ErrorInvalidFilename:
      return "Invalid filename";
    case ErrorTooManyOpenFiles:
      return "Too many open files";
    case ErrorFileAccessDenied:
      return "File access denied";
    case ErrorNotEnoughMemory:
      return "Not enough memory";
    case ErrorInvalidNumericInput:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(errorNumber);
  }
}

std::string WithFullStop(const std::string& message) {
  // The cast keeps bytes above 127, as in UTF-8 text, from comparing as negative where char is
  // signed. A final "d" (100) gets a full stop; "!" (33), ")" (41) and "." (46) do not.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
