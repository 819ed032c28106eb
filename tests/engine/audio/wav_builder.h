/*
 * Turns a WavSpec into the bytes of a RIFF file. buildWav first assembles the form tag and the
 * chunks in a body, then puts the RIFF tag and size in front, since the size is known only once
 * the body is complete. Sizes and alignment are worked out from the other fields unless the spec
 * overrides them, so a default spec with data added is consistent and a test changes just what it
 * wants wrong.
 */
#pragma once
// Builds WAV file images field by field, so tests can break any one field.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiosa::test {

struct WavSpec {
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t sampleRate = 44100;
  uint16_t bitsPerSample = 16;
  std::optional<uint16_t> blockAlign;  // default: channels * bits / 8
  std::vector<uint8_t> data;
  // Serves both as the chunk's size field and as the number of bytes really written. At 12, the
  // block align and bits per sample are cut off.
  uint32_t fmtSize = 16;                 // 40 with an extensible tail
  std::optional<uint16_t> subFormat;     // writes the extensible tail
  std::optional<uint32_t> dataSizeField; // overrides the data chunk's size field
  std::optional<uint32_t> riffSizeField; // overrides the RIFF size field
  std::string form = "WAVE";
  bool withFmt = true;
  bool withData = true;
  std::vector<uint8_t> extraChunkBeforeData;  // written as an odd "LIST" chunk when not empty
};

// Low byte first, as RIFF requires. Bits above the lowest 16 are dropped, which put32 avoids by
// splitting its value in two.
inline void put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& o, uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}
inline void putTag(std::vector<uint8_t>& o, const std::string& t) { o.insert(o.end(), t.begin(), t.end()); }

inline std::vector<uint8_t> pcm16(std::initializer_list<int16_t> samples) {
  std::vector<uint8_t> out;
  // The cast keeps the two's complement pattern: -16384 becomes 0xC000 and is written as 00 C0.
  for (int16_t s : samples) put16(out, uint16_t(s));
  return out;
}

inline std::vector<uint8_t> buildWav(const WavSpec& s) {
  std::vector<uint8_t> body;
  putTag(body, s.form);
  if (s.withFmt) {
    putTag(body, "fmt ");
    put32(body, s.fmtSize);
    const size_t start = body.size();
    put16(body, s.formatTag);
    put16(body, s.channels);
    put32(body, s.sampleRate);
    const uint16_t align = s.blockAlign.value_or(uint16_t(s.channels * s.bitsPerSample / 8));
    put32(body, s.sampleRate * align);
    put16(body, align);
    put16(body, s.bitsPerSample);
    // The tail adds 2 + 2 + 4 + 2 + 14 = 24 bytes to the 16 before it. Unless fmtSize is 40, the
    // resize below cuts it short.
    if (s.subFormat) {
      put16(body, 22);
      put16(body, s.bitsPerSample);
      put32(body, 0);
      put16(body, *s.subFormat);
      body.insert(body.end(), 14, 0);
    }
    while (body.size() - start < s.fmtSize) body.push_back(0);
    body.resize(start + s.fmtSize);
  }
  if (!s.extraChunkBeforeData.empty()) {
    putTag(body, "LIST");
    put32(body, uint32_t(s.extraChunkBeforeData.size()));
    body.insert(body.end(), s.extraChunkBeforeData.begin(), s.extraChunkBeforeData.end());
    // The pad byte is left out of the chunk's size field: three bytes of content store size 3 but
    // take up four.
    if (s.extraChunkBeforeData.size() % 2) body.push_back(0);
  }
  if (s.withData) {
    putTag(body, "data");
    put32(body, s.dataSizeField.value_or(uint32_t(s.data.size())));
    body.insert(body.end(), s.data.begin(), s.data.end());
  }
  std::vector<uint8_t> file;
  putTag(file, "RIFF");
  // The body begins with the form tag, so this size counts the tag and all chunks but not the 8
  // bytes of "RIFF" and the size itself.
  put32(file, s.riffSizeField.value_or(uint32_t(body.size())));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace kiosa::test
