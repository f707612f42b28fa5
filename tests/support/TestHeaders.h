#pragma once
// The headers nearly every test program includes, compiled once per build
// tree and shared by every test (tests/CMakeLists.txt): parsing GoogleTest
// and the standard library anew in each of some eighty programs was most of
// a test build. A test still includes what it uses; this only makes it cheap.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
