#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// Inflates one whole zlib stream (RFC 1950) from a file into another, in blocks of up to 512 KiB.
class ZLibDecompressor {
 public:
  // Reads from in's current position and writes every inflated byte to out, also when the stream
  // turns out damaged or cut short (what came before the fault is kept). Answers 0 at the end of
  // the stream; Z_ERRNO (-1) on a read error, a write error or a short write; Z_DATA_ERROR (-3) on
  // corrupt data, a stream that needs a preset dictionary, or input that ends before the stream
  // does; Z_MEM_ERROR (-4) when zlib runs out of memory; an inflateInit error as it comes. Bytes
  // after the end of the stream are ignored. With a limit, a stream that inflates to more than
  // that many bytes stops there with Z_BUF_ERROR (-5), the first limit bytes written; no more than
  // one byte past the limit is inflated, and a small limit reads little of a large stream.
  static int Inflate(FILE* in, FILE* out, int64_t limit = INT64_MAX);

  // As above with a limit that may move on: whenever the bytes written reach the limit and more
  // are coming, out is flushed and limitAfter(bytes written) answers the next limit; one no
  // larger than the bytes written stops the stream there with Z_BUF_ERROR. Asked first with 0.
  static int Inflate(FILE* in, FILE* out, const std::function<int64_t(int64_t)>& limitAfter);
};
