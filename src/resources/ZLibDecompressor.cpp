#include "resources/ZLibDecompressor.h"

#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <memory>

namespace {

constexpr size_t kChunk = 524288;
// The least first read of input. The first read is no larger than the limit asks for and each
// next one doubles up to kChunk, so a caller that wants only the front of a large stream reads
// little of it.
constexpr size_t kFirstRead = 4096;

// Ends the stream state on every way out.
struct InflateStream {
  z_stream stream{};
  bool open = false;
  ~InflateStream() {
    if (open) inflateEnd(&stream);
  }
};

}  // namespace

int ZLibDecompressor::Inflate(FILE* in, FILE* out, int64_t limit) {
  return Inflate(in, out, [limit](int64_t) { return limit; });
}

int ZLibDecompressor::Inflate(FILE* in, FILE* out,
                              const std::function<int64_t(int64_t)>& limitAfter) {
  // On the heap, as two chunks would take a whole default thread stack, and kept from one call
  // to the next.
  thread_local const std::unique_ptr<unsigned char[]> input(new unsigned char[kChunk]);
  thread_local const std::unique_ptr<unsigned char[]> output(new unsigned char[kChunk]);

  InflateStream z;
  int ret = inflateInit(&z.stream);
  if (ret != Z_OK) return ret;
  z.open = true;

  int64_t written = 0;
  int64_t limit = std::max<int64_t>(limitAfter(0), 0);
  size_t readSize = static_cast<size_t>(
      std::clamp(limit, static_cast<int64_t>(kFirstRead), static_cast<int64_t>(kChunk)));
  do {
    z.stream.avail_in = static_cast<uInt>(std::fread(input.get(), 1, readSize, in));
    if (std::ferror(in)) return Z_ERRNO;
    if (z.stream.avail_in == 0) return Z_DATA_ERROR;  // the file ended inside the stream
    z.stream.next_in = input.get();
    readSize = std::min(readSize * 2, kChunk);

    do {
      // No more output than the limit and one byte: that byte tells a stream that goes on past
      // the limit from one that ends right at it.
      const int64_t left = limit - written;
      const size_t room =
          left < static_cast<int64_t>(kChunk) ? static_cast<size_t>(left) + 1 : kChunk;
      z.stream.avail_out = static_cast<uInt>(room);
      z.stream.next_out = output.get();
      ret = inflate(&z.stream, Z_NO_FLUSH);
      assert(ret != Z_STREAM_ERROR);  // a clobbered stream state, never the file's doing
      if (ret == Z_STREAM_ERROR) return ret;
      if (ret == Z_NEED_DICT) ret = Z_DATA_ERROR;
      size_t produced = room - z.stream.avail_out;
      const unsigned char* at = output.get();
      // What was inflated before a fault is still written: a cut container keeps its front part.
      while (produced > 0) {
        if (written >= limit) {
          if (std::fflush(out) != 0) return Z_ERRNO;
          limit = limitAfter(written);
          if (limit <= written) return Z_BUF_ERROR;
        }
        const size_t part = static_cast<size_t>(
            std::min<uint64_t>(produced, static_cast<uint64_t>(limit - written)));
        if (std::fwrite(at, 1, part, out) != part || std::ferror(out)) return Z_ERRNO;
        written += static_cast<int64_t>(part);
        at += part;
        produced -= part;
      }
      if (ret == Z_DATA_ERROR || ret == Z_MEM_ERROR) return ret;
    } while (z.stream.avail_out == 0 && ret != Z_STREAM_END);
  } while (ret != Z_STREAM_END);

  return Z_OK;
}
