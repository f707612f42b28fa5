#pragma once
// The home-page address: a setting (organisation "Tesselink", key
// "HomePage"), with a default of our own.
#include <string>

inline constexpr const char* kDefaultHomePage = "https://tesselink.example/";

// The address the home-page button opens. UI thread only.
std::string HomePageAddress();
