#pragma once

// The signals around the writing of a page. While a TWriteSignals lives:
// - SIGXFSZ and SIGPIPE are ignored, so that a file size limit or a pipe whose reader has quit
//   fails the write (EFBIG, EPIPE), which is reported, instead of ending the program silently;
// - SIGINT, SIGTERM and SIGHUP first remove the temporary file registered, if any, and then end
//   the program as they would have.
// A signal the program had already set to be ignored or handled keeps that disposition.

#include <signal.h>

class TWriteSignals {
 public:
  TWriteSignals();
  // Puts back the dispositions found at construction.
  ~TWriteSignals();
  TWriteSignals(const TWriteSignals&) = delete;
  TWriteSignals& operator=(const TWriteSignals&) = delete;

  // Holds SIGINT, SIGTERM and SIGHUP back in this thread while it lives, so that a step and the
  // registration that goes with it (creating the temporary file, renaming it) happen together.
  class THold {
   public:
    THold();
    ~THold();
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

   private:
    sigset_t Saved;
  };

  // The temporary file, name inside the open folder, that an ending signal removes.
  // REQUIRES: a THold lives; name is shorter than 256 bytes.
  void RegisterTemporary(int folder, const char* name);
  // REQUIRES: a THold lives.
  void ForgetTemporary();

 private:
  static constexpr int Count = 5;
  struct sigaction Saved[Count];
};
