#pragma once
// The FLV walk: when an FLV file's video is On2 VP6, its audio payloads
// (after the first VP6 video tag) are copied into a side file, from which
// the FLV pipeline takes the sound back in its second run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "convert/FlvInput.h"

// The side file, as the tools see it (relative to the job's working folder,
// their current directory) and as the program writes it.
inline constexpr const char* kSideAudioRelative = "./video/_v4.mp3";
std::string SideAudioPathIn(const std::string& workDir);  // workDir + "/video/_v4.mp3"
std::string SideAudioPath();                              // in tl::WorkDir()

inline constexpr int kFlvPlain = 1;      // no side audio: the plain pipeline
inline constexpr int kFlvSideAudio = 4;  // side audio written and closed

// Walk state. One walk at a time (ExtractFlvAudio holds a lock), on the
// thread that calls it.
extern CFlvInput g_fileFlv;
extern std::FILE* g_fileSideAudio;
// Bytes consumed so far: every read advances it by what was asked for,
// whether or not there were that many; a seek sets it. Wider than the
// format's 32 bits so that a file beyond 4 GiB cannot wrap it and never end.
extern std::uint64_t g_nFlvPos;
extern bool g_bSideAudio;

// Walks the file at path (not quoted). Returns kFlvSideAudio when the side
// file has been written, flushed and closed; otherwise kFlvPlain and no side
// file of this walk is left behind. Malformed, truncated, unreadable or
// non-regular inputs give kFlvPlain; the walk allocates at most one tag body.
int ExtractFlvAudio(const std::string& path);
// The same, writing the side file at sidePath.
int ExtractFlvAudio(const std::string& path, const std::string& sidePath);
// The same walk over bytes in memory.
int ExtractFlvAudioFromMemory(const void* data, size_t size);

// The walk's steps, over g_fileFlv.
std::uint32_t ReadFlvU8();
std::uint32_t ReadFlvU24();
std::uint32_t ReadFlvU32();
void SeekFlv(std::uint64_t offset);
void ReadFlvTag();
