#pragma once
// The user's choices that outlive the program (the windows' folders,
// formats and source), kept with the other settings in
// ~/.config/Tesselink/Tesselink.conf. UI thread only.
#include <string>

namespace tl {

// "" when nothing was kept under key.
std::string SavedText(const char* key);
void SaveText(const char* key, const std::string& text);
// fallback when nothing usable was kept under key.
int SavedNumber(const char* key, int fallback);
void SaveNumber(const char* key, int number);

}  // namespace tl
