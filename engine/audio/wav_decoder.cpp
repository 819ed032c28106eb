/*
 * Parses a RIFF/WAVE image into float samples for an AudioClip. The parser first walks the chunks
 * and keeps views of the format and data contents, then reads the format fields, checks them, and
 * only then converts the samples. Each stage relies on what the earlier ones established, so their
 * order matters. The first problem found is stored as text and ends the run with a null clip.
 */
#include "engine/audio/wav_decoder.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/byte_reader.h"

namespace kiosa::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMinSampleRate = 8000;
constexpr uint32_t kMaxSampleRate = 384000;

struct WavFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// An absent chunk differs from an empty one: a missing data chunk fails the chunk walk, an empty
// one is reported later as holding no samples.
struct Chunks {
  std::optional<std::span<const uint8_t>> fmt;
  std::optional<std::span<const uint8_t>> data;
};

// Holds views of the caller's bytes and name, not copies, so both must outlive run().
class WavParser {
 public:
  WavParser(std::span<const uint8_t> bytes, std::string_view name) : bytes_(bytes), name_(name) {}

  ClipDecodeResult run() {
    Chunks chunks;
    WavFormat format;
    // The order is needed: success of readChunks means that both optionals are filled, which makes
    // the dereferences valid, and checkFormat needs the fields that readFormat fills.
    if (!readChunks(chunks) || !readFormat(*chunks.fmt, format) || !checkFormat(format))
      return fail();
    return decodeSamples(*chunks.data, format);
  }

 private:
  // Returns false so that a check can record its message and fail in one return statement.
  bool problem(std::string text) {
    error_ = std::move(text);
    return false;
  }
  ClipDecodeResult fail() const {
    return {nullptr, "audio clip \"" + std::string(name_) + "\": " + error_};
  }

  bool readChunks(Chunks& chunks) {
    ByteReader file(bytes_);
    std::string riff, wave;
    uint32_t riffSize = 0;
    if (!file.readTag(riff) || !file.readU32(riffSize) || !file.readTag(wave))
      return problem("truncated header: " + std::to_string(bytes_.size()) +
                     " bytes, a RIFF header needs 12");
    if (riff != "RIFF") return problem("not a RIFF file");
    if (wave != "WAVE") return problem("RIFF form is \"" + wave + "\", not \"WAVE\"");
    // The RIFF size counts the "WAVE" tag already read, hence the 4. Testing for less than 4 first
    // keeps the unsigned subtraction from wrapping. Bytes after the stated size are accepted and
    // ignored.
    if (riffSize < 4 || riffSize - 4 > file.remaining())
      return problem("RIFF size " + std::to_string(riffSize) + " does not fit the file of " +
                     std::to_string(bytes_.size()) + " bytes");

    std::span<const uint8_t> body;
    // The result needs no test, since the size was just compared with what remains.
    file.readSpan(riffSize - 4, body);
    ByteReader reader(body);
    // A chunk header takes 8 bytes; a shorter tail is ignored, and the two reads below cannot run
    // short.
    while (reader.remaining() >= 8) {
      std::string id;
      uint32_t size = 0;
      reader.readTag(id);
      reader.readU32(size);
      std::span<const uint8_t> content;
      if (!reader.readSpan(size, content))
        return problem("chunk \"" + id + "\" size " + std::to_string(size) + " exceeds the " +
                       std::to_string(reader.remaining()) + " bytes left");
      // Chunks are padded to an even length, and the pad byte is not part of the size: a size of 5
      // skips one more byte, a size of 6 none.
      reader.skipAtMost(size & 1u);
      // The first chunk of each kind wins and later duplicates are ignored, as are other ids. The
      // data chunk may come before the format, since it is decoded only after the walk.
      if (id == "fmt " && !chunks.fmt) chunks.fmt = content;
      if (id == "data" && !chunks.data) chunks.data = content;
    }
    if (!chunks.fmt) return problem("no \"fmt \" chunk");
    if (!chunks.data) return problem("no \"data\" chunk");
    return true;
  }

  bool readFormat(std::span<const uint8_t> fmt, WavFormat& f) {
    if (fmt.size() < 16)
      return problem("\"fmt \" chunk is " + std::to_string(fmt.size()) + " bytes, needs at least 16");
    ByteReader r(fmt);
    // Read only to move past it; the value is not checked.
    uint32_t byteRate = 0;
    r.readU16(f.formatTag);
    r.readU16(f.channels);
    r.readU32(f.sampleRate);
    r.readU32(byteRate);
    r.readU16(f.blockAlign);
    r.readU16(f.bitsPerSample);
    if (f.formatTag != kFormatExtensible) return true;
    // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the tag.
    uint16_t extraSize = 0, validBits = 0, subFormat = 0;
    // With these fields the chunk must hold at least 26 bytes: the 16 above, then 2 + 2 + 4 + 2.
    uint32_t channelMask = 0;
    if (!r.readU16(extraSize) || !r.readU16(validBits) || !r.readU32(channelMask) ||
        !r.readU16(subFormat))
      return problem("extensible \"fmt \" chunk is " + std::to_string(fmt.size()) +
                     " bytes, too short for its sub-format");
    // The sub-format replaces the tag, so checkFormat treats both kinds of header alike.
    f.formatTag = subFormat;
    return true;
  }

  bool checkFormat(const WavFormat& f) {
    if (f.formatTag != kFormatPcm)
      return problem("unsupported format tag " + std::to_string(f.formatTag) +
                     " (only PCM is supported)");
    if (f.channels != 1 && f.channels != 2)
      return problem("unsupported channel count " + std::to_string(f.channels));
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
      return problem("unsupported sample size of " + std::to_string(f.bitsPerSample) + " bits");
    // Clips are resampled to the mixer's rate: a rate of 1 would turn each byte into a second.
    if (f.sampleRate < kMinSampleRate || f.sampleRate > kMaxSampleRate)
      return problem("unsupported sample rate " + std::to_string(f.sampleRate) + " (" +
                     std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) + " Hz)");
    // With channels and bits already limited, this leaves a block align of 1, 2 or 4 (16-bit
    // stereo: 2 * 16 / 8 = 4). decodeSamples divides by it, so it must not be zero.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8)
      return problem("block align " + std::to_string(f.blockAlign) + " does not match " +
                     std::to_string(f.channels) + " channels of " +
                     std::to_string(f.bitsPerSample) + " bits");
    return true;
  }

  ClipDecodeResult decodeSamples(std::span<const uint8_t> data, const WavFormat& f) {
    if (data.size() % f.blockAlign != 0) {
      problem("\"data\" chunk size " + std::to_string(data.size()) +
              " is not a whole number of " + std::to_string(f.blockAlign) + "-byte frames");
      return fail();
    }
    if (data.empty()) {
      problem("\"data\" chunk holds no samples");
      return fail();
    }
    const size_t frames = data.size() / f.blockAlign;
    // At 48000 Hz the limit is 2880000 frames; a clip of exactly 60 seconds passes.
    if (frames > size_t{kMaxDecodedClipSeconds} * f.sampleRate) {
      problem("the clip lasts " + std::to_string(frames / f.sampleRate) + " seconds, over the limit of " +
              std::to_string(kMaxDecodedClipSeconds) + " seconds for a decoded clip");
      return fail();
    }
    // Counts samples over all channels: 400 bytes of 16-bit stereo are 100 frames but 200 floats.
    const size_t count = data.size() / (f.bitsPerSample / 8);
    std::vector<float> samples(count);
    if (f.bitsPerSample == 8) {
      // Unsigned bytes have their silence at 128: 0 becomes -1, 128 becomes 0 and 255 becomes
      // about 0.992.
      for (size_t i = 0; i < count; ++i) samples[i] = (float(data[i]) - 128.0f) / 128.0f;
    } else {
      for (size_t i = 0; i < count; ++i) {
        // Low byte first, then reinterpreted as signed: bytes 00 80 give 0x8000, which is -32768
        // and so -1.0.
        const auto s = int16_t(uint16_t(data[2 * i] | data[2 * i + 1] << 8));
        samples[i] = float(s) / 32768.0f;
      }
    }
    return {AudioClip::fromPcm(std::string(name_), samples, f.channels, int(f.sampleRate)), {}};
  }

  std::span<const uint8_t> bytes_;
  std::string_view name_;
  std::string error_;
};

}  // namespace

ClipDecodeResult decodeWav(std::span<const uint8_t> bytes, std::string_view name) {
  return WavParser(bytes, name).run();
}

}  // namespace kiosa::audio
