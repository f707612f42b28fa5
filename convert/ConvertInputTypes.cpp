/*
 * Hands out one list of extensions without their dots, built on the first call and shared by
 * reference until the program ends.
 */
#include "convert/ConvertInputTypes.h"

const std::vector<std::string>& ConvertInputExtensions() {
  static const std::vector<std::string> extensions = {
      "3g2",  "3gp", "3gpp", "aac", "ac3", "asf",  "avi", "divx", "dv",   "f4v", "flac", "flv", "m2t",
      "m2ts", "m4a", "m4v",  "mkv", "mov", "mp3",  "mp4", "mpe",  "mpeg", "mpg", "mts",  "oga", "ogg",
      "ogm",  "ogv", "opus", "qt",  "rm",  "rmvb", "rv",  "ts",   "vob",  "wav", "webm", "wma", "wmv"};
  return extensions;
}
