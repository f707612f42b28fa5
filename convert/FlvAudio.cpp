#include "convert/FlvAudio.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/Paths.h"

CFlvInput g_fileFlv;
std::FILE* g_fileSideAudio = nullptr;
std::uint64_t g_nFlvPos = 0;
bool g_bSideAudio = false;

namespace {

constexpr std::uint32_t kTagAudio = 8;
constexpr std::uint32_t kTagVideo = 9;
constexpr std::uint32_t kCodecSorenson = 2;
constexpr std::uint32_t kCodecVp6 = 4;
constexpr std::uint32_t kCodecVp6Alpha = 5;

std::mutex g_walkMutex;
// Where the walk under way writes its side file; guarded by g_walkMutex.
// Empty: the working folder's (a walk driven tag by tag).
std::string g_strSidePath;

std::string SidePath() { return g_strSidePath.empty() ? SideAudioPath() : g_strSidePath; }
// The side file could not be created or written: the walk stops and
// reports that there is no side audio.
bool g_bWalkFailed = false;
// This walk created the side file (so it removes it when it reports 1).
bool g_bCreatedSide = false;

std::uint32_t ReadBigEndian(size_t bytes) {
  unsigned char b[4] = {0, 0, 0, 0};
  g_fileFlv.Read(b, bytes);  // missing bytes read as zero
  g_nFlvPos += bytes;
  std::uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = (value << 8) | b[i];
  return value;
}

void CloseSideFile() {
  if (g_fileSideAudio) std::fclose(g_fileSideAudio);
  g_fileSideAudio = nullptr;
}

// "e": close-on-exec, so that a tool another thread starts meanwhile does
// not inherit the side file.
std::FILE* CreateSideFile() {
  const std::string path = SidePath();
  if (std::FILE* f = std::fopen(path.c_str(), "wbe")) return f;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return std::fopen(path.c_str(), "wbe");
}

void StartSideAudio() {
  CloseSideFile();
  g_fileSideAudio = CreateSideFile();
  if (!g_fileSideAudio) {
    g_bWalkFailed = true;
    return;
  }
  g_bCreatedSide = true;
  g_bSideAudio = true;
}

void OnVideoCodec(std::uint32_t codecId) {
  if (codecId == kCodecSorenson) {
    g_bSideAudio = false;
  } else if ((codecId == kCodecVp6 || codecId == kCodecVp6Alpha) && !g_bSideAudio) {
    StartSideAudio();
  }
}

void AppendSideAudio(const unsigned char* data, size_t size) {
  if (!g_bSideAudio || size == 0) return;
  if (std::fwrite(data, 1, size, g_fileSideAudio) != size) g_bWalkFailed = true;
}

// Flushes and closes the side file; kFlvSideAudio only when that worked.
int FinishWalk() {
  bool complete = g_bSideAudio && !g_bWalkFailed;
  if (g_fileSideAudio) {
    if (std::fflush(g_fileSideAudio) != 0) complete = false;
    if (std::fclose(g_fileSideAudio) != 0) complete = false;
    g_fileSideAudio = nullptr;
  }
  if (!complete && g_bCreatedSide) unlink(SidePath().c_str());
  return complete ? kFlvSideAudio : kFlvPlain;
}

int WalkOpenInput() {
  g_nFlvPos = 0;
  g_bSideAudio = false;
  g_bWalkFailed = false;
  g_bCreatedSide = false;
  const std::uint64_t length = g_fileFlv.Length();
  ReadFlvU32();  // signature and version, not examined
  ReadFlvU8();   // flags
  SeekFlv(ReadFlvU32());
  ReadFlvU32();  // first previous-tag size
  // Every pass consumes at least 15 bytes, so the loop always ends.
  while (g_nFlvPos < length && !g_bWalkFailed) {
    ReadFlvTag();
    ReadFlvU32();  // previous-tag size
  }
  g_fileFlv.Close();
  return FinishWalk();
}

}  // namespace

std::string SideAudioPathIn(const std::string& workDir) { return workDir + tl::kSep + "video" + tl::kSep + "_v4.mp3"; }
std::string SideAudioPath() { return SideAudioPathIn(tl::WorkDir()); }

std::uint32_t ReadFlvU8() { return ReadBigEndian(1); }
std::uint32_t ReadFlvU24() { return ReadBigEndian(3); }
std::uint32_t ReadFlvU32() { return ReadBigEndian(4); }

void SeekFlv(std::uint64_t offset) {
  g_fileFlv.Seek(offset);
  g_nFlvPos = offset;
}

void ReadFlvTag() {
  const std::uint32_t type = ReadFlvU8();
  const std::uint32_t dataSize = ReadFlvU24();
  ReadFlvU24();  // timestamp
  ReadFlvU8();   // timestamp extension
  ReadFlvU24();  // stream id
  if (dataSize == 0) return;
  const std::uint32_t first = ReadFlvU8();
  // The body buffer holds only what the file still has, however large the
  // tag says it is.
  const std::uint32_t payloadSize = dataSize - 1;
  std::vector<unsigned char> payload(static_cast<size_t>(std::min<std::uint64_t>(payloadSize, g_fileFlv.Remaining())));
  const size_t got = g_fileFlv.Read(payload.data(), payload.size());
  g_nFlvPos += payloadSize;
  if (type == kTagAudio) {
    AppendSideAudio(payload.data(), got);
  } else if (type == kTagVideo) {
    OnVideoCodec(first & 0x0F);
  }
}

int ExtractFlvAudio(const std::string& path) { return ExtractFlvAudio(path, SideAudioPath()); }

int ExtractFlvAudio(const std::string& path, const std::string& sidePath) {
  std::lock_guard<std::mutex> oneWalk(g_walkMutex);
  g_strSidePath = sidePath;
  if (!g_fileFlv.OpenFile(path)) return kFlvPlain;
  return WalkOpenInput();
}

int ExtractFlvAudioFromMemory(const void* data, size_t size) {
  std::lock_guard<std::mutex> oneWalk(g_walkMutex);
  g_strSidePath = SideAudioPath();
  g_fileFlv.OpenMemory(data, size);
  return WalkOpenInput();
}
