#pragma once

// The files the fuzz targets hand to the readers, and where in them an input lies.
//
// The readers take a path, so every input is written to a real file: one folder per process,
// on tmpfs (/dev/shm) when the machine has one, rewritten for each input and removed when the
// process ends normally.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The record reader fills a buffer of this many bytes at a time; inputs are moved across its
// edge to reach the code that joins tokens, lines and line ends from two blocks. A change of
// the reader's size only moves the edge: every check still holds.
constexpr size_t ReaderBlockSize = 64 * 1024;

// Where an input's bytes go in the file. An input whose first byte is below 128 is the whole
// file as it stands. From 128 on, the first byte is a layout byte: the rest of the input comes
// after Padding bytes, which end (byte & 63) bytes before the end of the reader's first block,
// so the block edge falls inside the input. Each target chooses padding that must not change
// what the bytes read as; bit 6 of the layout byte is a choice between two kinds of it.
struct TFuzzLayout {
  std::string_view Bytes;
  size_t Padding = 0;
  bool OtherPadding = false;
};

TFuzzLayout LayoutOf(const uint8_t* data, size_t size);

// size blank bytes, all LF or all spaces. REQUIRES: size <= ReaderBlockSize.
std::string_view BlankPadding(size_t size, bool lineEnds);

// Writes the pieces, one after the other, as the whole content of the process's file number
// slot (0 or 1), and returns its path. Aborts when the file cannot be written: a run on a
// file that does not hold the input would check nothing.
const std::string& WriteFuzzFile(int slot, std::initializer_list<std::string_view> pieces);

// Prints what went wrong and aborts, which libFuzzer reports as a crash with its input.
[[noreturn]] void FuzzFailure(const char* what, std::string_view detail = {});
