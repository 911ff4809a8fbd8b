#pragma once

// The signals around the writing of a page. While a TWriteSignals lives:
// - SIGXFSZ and SIGPIPE are ignored, so that a file size limit or a pipe whose reader has quit
//   fails the write (EFBIG, EPIPE), which is reported, instead of ending the program silently;
// - every other signal whose default action ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
//   SIGUSR1, SIGALRM, the real-time signals, ...; the list is in the source) first removes the
//   temporary file registered, if any, and then ends the program as it would have.
// Such a signal may come to any thread of the program that does not hold it back; one that
// comes to another thread is sent on to the writing one, which takes it once any step it holds
// signals back for is done (see THold).
// A signal the program had already set to be ignored or handled keeps that disposition. SIGKILL
// and SIGSTOP cannot be caught: against SIGKILL only a file without a name helps.

#include <signal.h>

class TWriteSignals {
 public:
  // The thread that makes it is the writing thread.
  TWriteSignals();
  // Puts back the dispositions found at construction.
  ~TWriteSignals();
  TWriteSignals(const TWriteSignals&) = delete;
  TWriteSignals& operator=(const TWriteSignals&) = delete;

  // Holds the ending signals back in this thread while it lives, so that a step and the
  // registration that goes with it (naming the temporary file, renaming it) happen together.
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
  // The disposition found for each signal number, for those this object changed or looked at.
  struct sigaction Saved[NSIG];
};
