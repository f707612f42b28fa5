#pragma once
// FLV files made in tests, byte by byte: a header, tags with their
// previous-tag sizes, and an FLV whose audio is real MP3 frames.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace flvtest {

inline std::string BigEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// "FLV", version 1, audio and video flags, the data offset, and the first
// previous-tag size (0).
inline std::string Header(std::uint32_t dataOffset = 9) {
  return std::string("FLV\x01\x05", 5) + BigEndian(dataOffset, 4) + BigEndian(0, 4);
}

// One tag whose DataSize says declaredSize, with body as its bytes, and the
// previous-tag size after it.
inline std::string TagWithSize(std::uint8_t type, std::uint32_t declaredSize, const std::string& body,
                               std::uint32_t timestampMs = 0) {
  return std::string(1, static_cast<char>(type)) + BigEndian(declaredSize, 3) + BigEndian(timestampMs & 0xFFFFFF, 3) +
         std::string(1, static_cast<char>(timestampMs >> 24)) + BigEndian(0, 3) + body +
         BigEndian(11 + static_cast<std::uint32_t>(body.size()), 4);
}

inline std::string Tag(std::uint8_t type, const std::string& body, std::uint32_t timestampMs = 0) {
  return TagWithSize(type, static_cast<std::uint32_t>(body.size()), body, timestampMs);
}

// Audio header 0x2E: MP3, 44.1 kHz, 16 bit, mono.
inline std::string AudioTag(const std::string& payload, std::uint32_t timestampMs = 0) {
  return Tag(8, "\x2E" + payload, timestampMs);
}

// First body byte: frame type (high four bits) and codec id (low four bits):
// 0x12 Sorenson key frame, 0x14 VP6 key frame, 0x15 VP6 with alpha.
inline std::string VideoTag(std::uint8_t first, const std::string& payload, std::uint32_t timestampMs = 0) {
  return Tag(9, std::string(1, static_cast<char>(first)) + payload, timestampMs);
}

// Cuts an MPEG-1 Layer III stream (no ID3, no Xing frame) into its frames.
inline std::vector<std::string> SplitMp3Frames(const std::string& mp3) {
  static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kRate[4] = {44100, 48000, 32000, 0};
  std::vector<std::string> frames;
  size_t pos = 0;
  while (pos + 4 <= mp3.size()) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(mp3[pos + i]); };
    if (b(0) != 0xFF || (b(1) & 0xFE) != 0xFA) throw std::runtime_error("not an MPEG-1 Layer III frame");
    const int kbps = kKbps[b(2) >> 4], rate = kRate[(b(2) >> 2) & 3];
    if (kbps == 0 || rate == 0) throw std::runtime_error("unsupported MP3 frame header");
    const size_t size = 144 * kbps * 1000 / rate + ((b(2) >> 1) & 1);
    if (pos + size > mp3.size()) break;
    frames.push_back(mp3.substr(pos, size));
    pos += size;
  }
  return frames;
}

// A VP6 key frame as FFmpeg's VP6 decoder reads it after the FLV body's
// first byte: the adjustment byte, a key-frame header (quantiser 20, version
// 6, 20x15 macroblocks = 320x240), then an all-zero coefficient stream, which
// decodes to a flat picture without errors.
inline std::string Vp6KeyFrame() { return std::string("\x00\x28\x36\x0F\x14\x0F\x14", 7) + std::string(2000, '\0'); }

// A VP6 FLV with real MP3 frames as audio at 25 video frames per second.
// The first audioFramesBefore audio tags come before the first video tag;
// *sideAudio gets what the side file must hold: the frames after it.
inline std::string Vp6FlvFromMp3(const std::vector<std::string>& frames, size_t audioFramesBefore,
                                 std::string* sideAudio) {
  const double frameMs = 1152.0 * 1000.0 / 44100.0;
  std::string flv = Header();
  size_t next = 0;
  for (; next < audioFramesBefore && next < frames.size(); ++next)
    flv += AudioTag(frames[next], static_cast<std::uint32_t>(next * frameMs));
  sideAudio->clear();
  const double totalMs = frames.size() * frameMs;
  for (std::uint32_t v = 0; v * 40.0 < totalMs; ++v) {
    flv += VideoTag(0x14, Vp6KeyFrame(), v * 40);
    for (; next < frames.size() && next * frameMs < (v + 1) * 40.0; ++next) {
      flv += AudioTag(frames[next], static_cast<std::uint32_t>(next * frameMs));
      *sideAudio += frames[next];
    }
  }
  return flv;
}

}  // namespace flvtest
