#pragma once
// What a media file holds, as libavformat reads it: the kinds of streams and
// how long each kind lasts. Runs inside mediacheck, a process of its own, so
// a file that upsets the demuxer takes down only the checker.
#include <string>

struct MediaScanResult {
  bool opened = false;
  std::string why;  // when not opened: one line
  bool hasVideo = false;
  bool hasAudio = false;
  // Seconds; negative when unknown.
  double headerSeconds = -1;  // what the container's header says
  double videoSeconds = -1;   // from the packets read, first start to last end
  double audioSeconds = -1;
  bool headerFromBitrate = false;  // the header's length is only a guess
  // Decoding (on request): frames that failed, and the first error.
  int decodeErrors = 0;
  std::string firstDecodeError;
};

enum class ScanDepth {
  Header,   // the streams and the header's length; packets read only when that length is a guess
  Packets,  // every packet read: the length each kind really has
  Decode,   // every packet decoded: fails on any decode error
};

MediaScanResult ScanMedia(const std::string& path, ScanDepth depth);

// One line: "ok v=1 a=1 h=5.000 vs=5.000 as=5.010 hb=0 de=0" or "bad WHY",
// then (after decoding with errors) " e=FIRST ERROR" at the end.
std::string ScanAnswerLine(const MediaScanResult& media);
