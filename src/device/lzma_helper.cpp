#include "device/lzma_helper.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>


namespace riposte {
namespace {

constexpr uint32_t kLiteralContextBits = 3;
constexpr uint32_t kLiteralPositionBits = 0;
constexpr uint32_t kPositionBits = 2;
constexpr uint32_t kNiceLength = 128;  // the "fast bytes" of the coder
// Never a dictionary smaller than this, whatever the stored length.
constexpr uint32_t kMinDictionary = 4096;
constexpr uint64_t kMaxDictionary = 64 << 20;

struct StreamEnd {
  void operator()(lzma_stream* s) const { lzma_end(s); }
};

[[noreturn]] void CoderFailure(lzma_ret ret) {
  switch (ret) {
    case LZMA_MEM_ERROR:
      throw LzmaError(LzmaError::Kind::Coder, "LZMA coder: out of memory");
    case LZMA_OPTIONS_ERROR:
      throw LzmaError(LzmaError::Kind::BadProperties, "LZMA coder: invalid properties");
    case LZMA_DATA_ERROR:
    case LZMA_BUF_ERROR:
      throw LzmaError(LzmaError::Kind::Corrupt, "LZMA coder: data error");
    default:
      throw LzmaError(LzmaError::Kind::Coder, "LZMA coder: failure " + std::to_string(ret));
  }
}

lzma_options_lzma EncoderOptions() {
  lzma_options_lzma opt{};
  if (lzma_lzma_preset(&opt, 6)) {
    throw LzmaError(LzmaError::Kind::Coder, "LZMA coder: no preset");
  }
  opt.dict_size = LzmaHelper::kDictionarySize;
  opt.lc = kLiteralContextBits;
  opt.lp = kLiteralPositionBits;
  opt.pb = kPositionBits;
  opt.mode = LZMA_MODE_NORMAL;
  opt.nice_len = kNiceLength;
  opt.mf = LZMA_MF_BT4;
  opt.depth = 0;
  opt.ext_flags = 0;  // no end marker: the length lives in the header
  return opt;
}

}  // namespace

std::vector<uint8_t> LzmaHelper::Compress(std::span<const uint8_t> data) {
  // The header always names the 8 MiB dictionary. The coder itself gets no more dictionary
  // than the input needs: the stream decodes the same under the larger one, and small saves
  // do not pay for the match finder's tables of a full dictionary.
  lzma_options_lzma opt = EncoderOptions();
  opt.dict_size =
      static_cast<uint32_t>(std::clamp<uint64_t>(data.size(), kMinDictionary, kDictionarySize));
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};

  std::vector<uint8_t> out(kHeaderSize);
  out[0] =
      static_cast<uint8_t>((kPositionBits * 5 + kLiteralPositionBits) * 9 + kLiteralContextBits);
  for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<uint8_t>(kDictionarySize >> (8 * i));
  const uint64_t length = data.size();
  for (int i = 0; i < 8; ++i) out[5 + i] = static_cast<uint8_t>(length >> (8 * i));

  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_ret ret = lzma_raw_encoder(&strm, filters); ret != LZMA_OK) CoderFailure(ret);
  std::unique_ptr<lzma_stream, StreamEnd> guard(&strm);

  out.resize(kHeaderSize + data.size() / 2 + 64);
  strm.next_in = data.data();
  strm.avail_in = data.size();
  strm.next_out = out.data() + kHeaderSize;
  strm.avail_out = out.size() - kHeaderSize;
  for (;;) {
    if (strm.avail_out == 0) {
      size_t used = out.size();
      out.resize(used + std::max<size_t>(used / 2, 4096));
      strm.next_out = out.data() + used;
      strm.avail_out = out.size() - used;
    }
    lzma_ret ret = lzma_code(&strm, LZMA_FINISH);
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) CoderFailure(ret);
  }
  out.resize(out.size() - strm.avail_out);
  return out;
}

std::vector<uint8_t> LzmaHelper::Decompress(std::span<const uint8_t> stored) {
  if (stored.size() < 5) {
    throw LzmaError(LzmaError::Kind::TooShort, "input .lzma is too short");
  }
  uint64_t length = 0;
  for (size_t i = 0; i < 8; ++i) {
    if (5 + i >= stored.size()) {
      throw LzmaError(LzmaError::Kind::BadLength, "Can't Read 1");
    }
    length |= uint64_t{stored[5 + i]} << (8 * i);
  }
  if (length > kMaxDecodedSize) {
    throw LzmaError(LzmaError::Kind::TooLarge, "stored length is beyond the decoding limit");
  }

  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  if (lzma_ret ret = lzma_properties_decode(&filters[0], nullptr, stored.data(), 5);
      ret != LZMA_OK) {
    CoderFailure(ret);
  }
  std::unique_ptr<lzma_options_lzma, void (*)(lzma_options_lzma*)> opt(
      static_cast<lzma_options_lzma*>(filters[0].options), [](lzma_options_lzma* p) { free(p); });
  if (length == 0) return {};

  // A valid stream never reaches back beyond its own output, so the dictionary need not be
  // larger than the output; and no coder the game meets uses more than 64 MiB. So a damaged
  // dictionary field or length can not make us allocate gigabytes.
  opt->dict_size = static_cast<uint32_t>(std::max<uint64_t>(
      kMinDictionary, std::min<uint64_t>({opt->dict_size, length, kMaxDictionary})));
  // An end marker right after the stored length is tolerated, as other coders write one.
  opt->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  lzma_set_ext_size(*opt, length);

  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_ret ret = lzma_raw_decoder(&strm, filters); ret != LZMA_OK) CoderFailure(ret);
  std::unique_ptr<lzma_stream, StreamEnd> guard(&strm);

  // The output grows with what is really decoded, never straight to the stored claim.
  std::span<const uint8_t> body = stored.subspan(kHeaderSize <= stored.size() ? kHeaderSize : 0);
  std::vector<uint8_t> out(static_cast<size_t>(
      std::min<uint64_t>(length, std::max<uint64_t>(64 * 1024, body.size() * 8))));
  strm.next_in = body.data();
  strm.avail_in = body.size();
  strm.next_out = out.data();
  strm.avail_out = out.size();
  for (;;) {
    lzma_ret ret = lzma_code(&strm, LZMA_FINISH);
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) CoderFailure(ret);
    if (strm.avail_out == 0) {
      size_t used = out.size();
      if (used >= length) break;
      out.resize(static_cast<size_t>(std::min<uint64_t>(length, uint64_t{used} * 2)));
      strm.next_out = out.data() + used;
      strm.avail_out = out.size() - used;
    }
  }
  size_t produced = out.size() - strm.avail_out;
  if (produced != length) {
    throw LzmaError(LzmaError::Kind::Corrupt, "LZMA coder: data ends early");
  }
  out.resize(produced);
  return out;
}

void LzmaHelper::Decompress(std::istream& input, std::ostream& output) {
  input.clear();
  input.seekg(0, std::ios::beg);
  std::vector<uint8_t> stored(std::istreambuf_iterator<char>(input), {});
  std::vector<uint8_t> plain = Decompress(stored);
  output.write(reinterpret_cast<const char*>(plain.data()),
               static_cast<std::streamsize>(plain.size()));
}

}  // namespace riposte
