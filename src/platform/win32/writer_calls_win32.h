#pragma once

// The system calls of the page writer, called through this table so that a fault test can
// make one of them fail ("the disk is full after 4096 bytes") without a real full disk. The
// program never changes it.

#include <windows.h>

struct TWriterCalls {
  decltype(&::CreateFileW) CreateFile = ::CreateFileW;
  decltype(&::WriteFile) WriteFile = ::WriteFile;
  decltype(&::FlushFileBuffers) FlushFileBuffers = ::FlushFileBuffers;
  decltype(&::MoveFileExW) MoveFileEx = ::MoveFileExW;
};

// The table the writer calls through; a test may replace entries and must put them back.
TWriterCalls& WriterCalls();
