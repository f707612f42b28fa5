#pragma once
// TestHeaders.h and the Qt headers most widget tests include, compiled once
// per build tree for the widget tests (tests/CMakeLists.txt).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "tests/support/TestHeaders.h"
