/*
 * Keeps one table for the whole program, built at the first call.
 */
#include "platform/win32/writer_calls_win32.h"

TWriterCalls& WriterCalls() {
  static TWriterCalls calls;
  return calls;
}
