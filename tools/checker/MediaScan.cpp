/*
 * Opens a media file with libavformat, works out which kinds of streams it holds and how long they
 * last, and turns the result into one line of text. ScanMedia tries the cheapest source first: the
 * header alone, then the library's stream probing, then reading every packet, with decoding if
 * asked. Errors from the library's log and from return codes meet in one global capture, which is
 * reset at the start of each scan and copied into the result at its end. Because of that shared
 * state, two scans must not overlap.
 */
#include "tools/checker/MediaScan.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Decode errors reach us through the library's log, as `ffmpeg -v error`
// shows them: a concealed broken slice is logged, not returned.
struct ErrorCapture {
  bool on = false;
  int count = 0;
  std::string first;
};
ErrorCapture g_capture;  // the checker is single-threaded

// Installed as the log callback for the whole process, so messages outside a Decode scan are
// dropped here. Lower levels are more severe in libavutil, hence the comparison. Only the first
// message is kept, cut to the buffer's size; later ones just raise the count.
void CaptureLog(void* avcl, int level, const char* format, va_list args) {
  if (!g_capture.on || level > AV_LOG_ERROR) return;
  char line[512];
  int prefix = 1;
  av_log_format_line(avcl, level, format, args, line, sizeof line, &prefix);
  if (g_capture.count++ == 0) g_capture.first = line;
}

struct FormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

struct CodecCloser {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// A picture attached as cover art is not video: an MP3 with one is sound.
bool IsMediaStream(const AVStream* stream, AVMediaType type) {
  if (stream->codecpar->codec_type != type || stream->codecpar->codec_id == AV_CODEC_ID_NONE) return false;
  return !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// First start and last end of one kind's packets, in seconds.
struct Extent {
  // Packets may arrive out of time order, so both ends are tracked: 0–0.04, 0.08–0.12, then
  // 0.04–0.08 gives 0.12 seconds. Gaps inside count as length.
  double start = 0;
  double end = 0;
  bool seen = false;
  void Add(double from, double to) {
    start = seen ? std::min(start, from) : from;
    end = seen ? std::max(end, to) : to;
    seen = true;
  }
  // -1 means no packet with a time was seen, which differs from a real length of 0.
  double Seconds() const { return seen ? std::max(0.0, end - start) : -1; }
};

// One slot per stream index, null where the stream is not decoded, and a single frame that all
// decoders reuse in turn.
struct Decoders {
  std::vector<CodecPtr> byStream;
  AVFrame* frame = av_frame_alloc();
  ~Decoders() { av_frame_free(&frame); }
};

void OpenDecoders(AVFormatContext* format, Decoders& decoders) {
  decoders.byStream.resize(format->nb_streams);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    if (!IsMediaStream(stream, AVMEDIA_TYPE_VIDEO) && !IsMediaStream(stream, AVMEDIA_TYPE_AUDIO)) continue;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
      // A stream that cannot be decoded counts as an error, so the file does not pass a Decode
      // scan with that stream merely skipped.
      if (g_capture.count++ == 0) g_capture.first = std::string("no decoder for stream ") + std::to_string(i);
      continue;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
      if (g_capture.count++ == 0)
        g_capture.first = std::string("cannot open the decoder of stream ") + std::to_string(i);
      continue;
    }
    decoders.byStream[i] = std::move(context);
  }
}

void NoteError(int code) {
  // Shares the counter with CaptureLog, so a failure that the library both logs and returns is
  // counted twice. Zero against non-zero is the dependable reading.
  if (g_capture.count++ == 0) g_capture.first = ErrorText(code);
}

// Sends one packet (null: the end) and takes every frame it gives.
void Decode(AVCodecContext* context, const AVPacket* packet, AVFrame* frame) {
  int sent = avcodec_send_packet(context, packet);
  if (sent < 0 && sent != AVERROR_EOF) NoteError(sent);
  // Taking frames until the decoder wants more input leaves it ready for the next packet. After
  // the null packet the loop runs on to AVERROR_EOF instead.
  for (;;) {
    const int got = avcodec_receive_frame(context, frame);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
    if (got < 0) {
      NoteError(got);
      return;
    }
    av_frame_unref(frame);
  }
}

// Measures each kind's extent from packet times, and decodes as well when decoders is not null.
// Runs to the end of the file or the first read error.
void ReadPackets(AVFormatContext* format, MediaScanResult& media, Decoders* decoders) {
  Extent video, audio;
  AVPacket* packet = av_packet_alloc();
  for (;;) {
    const int read = av_read_frame(format, packet);
    if (read < 0) {
      // A cut file simply ends; while decoding, a read error is an error.
      if (decoders != nullptr && read != AVERROR_EOF) NoteError(read);
      break;
    }
    const AVStream* stream = format->streams[packet->stream_index];
    // Presentation time is preferred; decoding time stands in when the packet has none. With
    // neither, the packet adds nothing to the extent but is still decoded.
    const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    const bool isVideo = IsMediaStream(stream, AVMEDIA_TYPE_VIDEO);
    if (at != AV_NOPTS_VALUE && (isVideo || IsMediaStream(stream, AVMEDIA_TYPE_AUDIO))) {
      const double base = av_q2d(stream->time_base);
      const double from = static_cast<double>(at) * base;
      // An unknown duration is 0, so such a packet counts only by its start. With a time base of
      // 1/90000, a start of 90000 and a duration of 3600 span 1.0 to 1.04 seconds.
      const double to = static_cast<double>(at + std::max<int64_t>(packet->duration, 0)) * base;
      (isVideo ? video : audio).Add(from, to);
    }
    if (decoders != nullptr) {
      AVCodecContext* context = decoders->byStream[packet->stream_index].get();
      if (context != nullptr) Decode(context, packet, decoders->frame);
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  // Decoders hold frames back, for reordering for instance. Without this drain, errors in the last
  // frames would go unnoticed.
  if (decoders != nullptr) {
    for (CodecPtr& context : decoders->byStream)
      if (context) Decode(context.get(), nullptr, decoders->frame);
  }
  media.videoSeconds = video.Seconds();
  media.audioSeconds = audio.Seconds();
  // Replaces what the stream list said: a stream that gave no packet with a time no longer counts
  // as present.
  media.hasVideo = video.seen;
  media.hasAudio = audio.seen;
}

// What the container's header alone tells, without reading any media: the
// kinds of its streams and its length (its own, or its longest stream's).
// Enough for a source's look; reading the first seconds to learn what the
// header already says cost a WAV ten times its open. False when the header
// leaves something open (streams found only in the data, a codec or a
// length unknown).
bool ReadHeaderAlone(const AVFormatContext* format, MediaScanResult& media) {
  if ((format->ctx_flags & AVFMTCTX_NOHEADER) || format->nb_streams == 0) return false;
  double longest = format->duration != AV_NOPTS_VALUE && format->duration > 0
                       ? static_cast<double>(format->duration) / AV_TIME_BASE
                       : -1;
  bool video = false, audio = false;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    const AVMediaType type = stream->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) continue;
    if (stream->codecpar->codec_id == AV_CODEC_ID_NONE) return false;
    video = video || IsMediaStream(stream, AVMEDIA_TYPE_VIDEO);
    audio = audio || IsMediaStream(stream, AVMEDIA_TYPE_AUDIO);
    // Stream durations are in the stream's own time base: 441000 at 1/44100 is 10 seconds. The
    // longest one wins, even over the container's own length.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
      longest = std::max(longest, static_cast<double>(stream->duration) * av_q2d(stream->time_base));
  }
  // media is filled only past this point, so a false return leaves it untouched for the fuller
  // scan.
  if (longest <= 0 || (!video && !audio)) return false;
  media.opened = true;
  media.hasVideo = video;
  media.hasAudio = audio;
  media.headerSeconds = longest;
  return true;
}

}  // namespace

MediaScanResult ScanMedia(const std::string& path, ScanDepth depth) {
  static const bool logHooked = [] {
    av_log_set_callback(CaptureLog);
    return true;
  }();
  (void)logHooked;
  MediaScanResult media;
  // Clears what the previous request left behind. Capture starts before the file is opened, so in
  // a Decode scan errors logged while opening and probing count too.
  g_capture = ErrorCapture{};
  g_capture.on = depth == ScanDepth::Decode;
  AVFormatContext* raw = nullptr;
  const int opened = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
  if (opened < 0) {
    media.why = ErrorText(opened);
    return media;
  }
  // Ownership is taken only after success; on failure avformat_open_input has already freed the
  // context.
  FormatPtr format(raw);
  if (depth == ScanDepth::Header && ReadHeaderAlone(format.get(), media)) return media;
  const int found = avformat_find_stream_info(format.get(), nullptr);
  if (found < 0) {
    media.why = ErrorText(found);
    return media;
  }
  media.opened = true;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    media.hasVideo = media.hasVideo || IsMediaStream(format->streams[i], AVMEDIA_TYPE_VIDEO);
    media.hasAudio = media.hasAudio || IsMediaStream(format->streams[i], AVMEDIA_TYPE_AUDIO);
  }
  // Zero is accepted as a known length here, while ReadHeaderAlone needs a positive one.
  if (format->duration != AV_NOPTS_VALUE && format->duration >= 0)
    media.headerSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;
  media.headerFromBitrate = format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
  // A missing length or one estimated from the bitrate is not trusted, so even a Header scan goes
  // on to read the packets.
  const bool guessed = media.headerSeconds < 0 || media.headerFromBitrate;
  if (depth == ScanDepth::Header && !guessed) return media;
  if (depth == ScanDepth::Decode) {
    Decoders decoders;
    OpenDecoders(format.get(), decoders);
    ReadPackets(format.get(), media, &decoders);
  } else {
    ReadPackets(format.get(), media, nullptr);
  }
  // The decoders are closed by now, so errors logged during their closing are included. Capture
  // ends before the format context is closed on return.
  media.decodeErrors = g_capture.count;
  media.firstDecodeError = g_capture.first;
  g_capture.on = false;
  return media;
}

namespace {

// Negative means unknown and prints as "-"; 5 prints as "5.000".
std::string Seconds(double value) {
  if (value < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// One line of text: no line ends inside.
std::string OneLine(std::string text) {
  // Library log messages usually end in a newline, which becomes a space here and is then trimmed.
  // An inner line end would split the answer in two for the program reading it.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ScanAnswerLine(const MediaScanResult& media) {
  if (!media.opened) return "bad " + OneLine(media.why.empty() ? "cannot be read as media" : media.why);
  std::string line = "ok v=" + std::to_string(media.hasVideo ? 1 : 0) + " a=" + std::to_string(media.hasAudio ? 1 : 0) +
                     " h=" + Seconds(media.headerSeconds) + " vs=" + Seconds(media.videoSeconds) +
                     " as=" + Seconds(media.audioSeconds) + " hb=" + std::to_string(media.headerFromBitrate ? 1 : 0) +
                     " de=" + std::to_string(media.decodeErrors);
  // The error text may contain spaces, so it comes last, where a reader can take the rest of the
  // line.
  if (media.decodeErrors > 0) line += " e=" + OneLine(media.firstDecodeError);
  return line;
}
