// The three windows at 96, 120 and 144 dpi and at scales 1.25, 1.5 and 2, on
// a 2560 x 1600 screen, in English and in every language the windows carry. The resolution and the scale are fixed when
// an application starts, so each setting runs this program again as a child with its environment. In each child, every
// control of the main window, the converter and the ripper stands inside its place in the pictures' layout table
// (res/art/look.json, as the art generator places it), every entry of every drop-down list fits its closed box, every
// label's and button's text fits its control, and the windows are grabbed into
// <build>/screens/scale-<setting>[-<language>]-<window>.png for review.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <tuple>

#include "Look.h"
#include "app/widgets/ConverterApp.h"
#include "app/widgets/MainDlg.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/widgets/Translations.h"
#include "res/SkinResources.h"
#include "skin/DisplayMetrics.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;
using namespace DvdRipId;

struct Setting {
  const char* name;
  std::vector<std::string> env;
};
// Named in test listings by its name, not its bytes.
void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

// "" is English, the source; German is the longest.
const char* const kLanguages[] = {"", "de", "fr", "es", "it", "pt_BR", "ru"};
const char kLanguageVariable[] = "TL_SCALE_LANGUAGE";

using SettingInLanguage = std::tuple<Setting, const char*>;

const Setting kSettings[] = {
    {"dpi96", {}},
    // A desktop's large-text setting: the scale rounds to 1, the fonts' resolution stays 120.
    {"dpi120", {"QT_FONT_DPI=120", "QT_SCALE_FACTOR_ROUNDING_POLICY=Round"}},
    {"dpi144", {"QT_FONT_DPI=144", "QT_SCALE_FACTOR_ROUNDING_POLICY=RoundPreferFloor"}},
    {"scale1.25", {"QT_SCALE_FACTOR=1.25"}},
    {"scale1.5", {"QT_SCALE_FACTOR=1.5"}},
    {"scale2", {"QT_SCALE_FACTOR=2"}},
};

const char kChildVariable[] = "TL_SCALE_SETTING";

std::string SelfPath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

class WindowScale : public ::testing::TestWithParam<SettingInLanguage> {};

TEST_P(WindowScale, ControlsSitOnTheirPicturesAndListsShowTheirEntries) {
  if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "runs in the parent only";
  TempDir dir;
  // The offscreen platform takes its screens from a file.
  tl::test::WriteFile(dir / "screen.json",
                      R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1600,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  const Setting& setting = std::get<0>(GetParam());
  const std::string language = std::get<1>(GetParam());
  std::vector<std::string> env = setting.env;
  // The desktop's language as a user's session sets it.
  env.push_back("LANGUAGE=");
  env.push_back("LC_ALL=");
  env.push_back("LC_MESSAGES=");
  env.push_back("LANG=" + (language.empty() ? std::string("C.UTF-8") : language + ".UTF-8"));
  env.push_back(std::string(kLanguageVariable) + "=" + language);
  env.push_back("QT_QPA_PLATFORM=offscreen:configfile=" + (dir / "screen.json"));
  env.push_back(std::string(kChildVariable) + "=" + setting.name);
  env.push_back("XDG_RUNTIME_DIR=" + dir.path());
  env.push_back("XDG_CONFIG_HOME=" + (dir / "config"));
  const tl::test::CommandResult run = tl::test::RunProgram({SelfPath(), "--gtest_filter=ScaleChild.*"}, "", env);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
  std::cout << run.output.substr(0, run.output.find("[==========] Running"));
  for (const std::string& line : {std::string("screen: ")}) {
    const auto at = run.output.find(line);
    if (at != std::string::npos) std::cout << run.output.substr(at, run.output.find('\n', at) - at) << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, WindowScale,
                         ::testing::Combine(::testing::ValuesIn(kSettings), ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           const std::string language = std::get<1>(info.param);
                           return language.empty() ? name : name + "_" + language;
                         });

// --- the child's side ------------------------------------------------------

// Each control inside its painted place: the picture's table names the
// control's rectangle in dialog units, the generator turns it into pixels.
void ExpectControlsOnPicture(const tl::CDialogBase& dlg, const QJsonObject& picture, const std::string& what) {
  for (const tl::art::ControlPlace& place : tl::art::ControlsOf(picture)) {
    const QWidget* control = dlg.GetDlgItem(place.id);
    ASSERT_NE(control, nullptr) << what << " " << place.id;
    if (control->isHidden()) continue;
    const QRect r = control->geometry();
    EXPECT_TRUE(place.rect.contains(r)) << what << " control " << place.id << " at " << r.x() << "," << r.y() << " "
                                        << r.width() << "x" << r.height() << ", its place " << place.rect.x() << ","
                                        << place.rect.y() << " " << place.rect.width() << "x" << place.rect.height();
  }
}

// The mark of every check box and radio button whole inside its control, as
// the control's own style places it.
void ExpectMarksInside(const tl::CDialogBase& dlg, const std::string& what) {
  for (const QAbstractButton* button : dlg.findChildren<QAbstractButton*>()) {
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    if (!radio && qobject_cast<const QCheckBox*>(button) == nullptr) continue;
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    EXPECT_TRUE(button->rect().contains(mark))
        << what << " control " << dlg.GetDlgCtrlID(button) << " " << button->width() << "x" << button->height()
        << ", its mark " << mark.x() << "," << mark.y() << " " << mark.width() << "x" << mark.height();
  }
}

// The ripper's drive list holds paths of any length (a disc folder or image
// the user chose): its closed box cannot show them all whole, so its open
// list must.
constexpr int kDriveListId = 1007;

void ExpectOpenListShowsEntries(QComboBox* combo, const std::string& what) {
  combo->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 5000)) << what;
  const QFontMetrics metrics(combo->view()->font());
  for (int i = 0; i < combo->count(); ++i) {
    EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)), combo->view()->viewport()->width())
        << what << " open drive list entry '" << combo->itemText(i).toStdString() << "'";
  }
  combo->hidePopup();
}

// Every entry of every drop-down list as wide as the closed box shows it:
// the box less its frame and its arrow.
void ExpectListEntriesFit(const tl::CDialogBase& dlg, const std::string& what) {
  for (QComboBox* combo : dlg.findChildren<QComboBox*>()) {
    if (dlg.GetDlgCtrlID(combo) == kDriveListId) {
      ExpectOpenListShowsEntries(combo, what);
      continue;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = false;
    option.frame = true;
    const QRect text =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics(combo->font());
    for (int i = 0; i < combo->count(); ++i) {
      EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)), text.width())
          << what << " list " << dlg.GetDlgCtrlID(combo) << " entry '" << combo->itemText(i).toStdString() << "'";
    }
  }
}

// Every label's text inside its control as the label lays it out (word
// wrapped, no word cut), and every push button's caption on one line inside
// its face, hidden ones too (they show in other modes).
void ExpectTextsFit(const tl::CDialogBase& dlg, const std::string& what) {
  for (const QLabel* label : dlg.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    const QRect needed = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)),
                                              static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.width(), room.width()) << what << " label '" << label->text().toStdString() << "'";
    EXPECT_LE(needed.height(), room.height()) << what << " label '" << label->text().toStdString() << "'";
  }
  for (const QPushButton* button : dlg.findChildren<QPushButton*>()) {
    if (button->text().isEmpty()) continue;
    const QFontMetrics metrics(button->font());
    // The skin button keeps two pixels and its focus ring's inset on each side.
    EXPECT_LE(metrics.horizontalAdvance(button->text()), button->width() - 6)
        << what << " button '" << button->text().toStdString() << "' " << button->width() << " wide";
  }
}

// Aligned 2 x 2 blocks of a grab whose four pixels are not all alike, within
// a logical rectangle. A 1x picture drawn at twice its size is made of such
// blocks of one colour only; a picture drawn for the screen is not.
int SplitBlocks(const QImage& grab, const QRect& logical) {
  int split = 0;
  for (int y = 2 * logical.top(); y + 1 <= 2 * logical.bottom() + 1; y += 2) {
    for (int x = 2 * logical.left(); x + 1 <= 2 * logical.right() + 1; x += 2) {
      const QRgb c = grab.pixel(x, y);
      if (grab.pixel(x + 1, y) != c || grab.pixel(x, y + 1) != c || grab.pixel(x + 1, y + 1) != c) ++split;
    }
  }
  return split;
}

// At two pixels per logical pixel the painted captions are drawn at that
// resolution: the title's caption, and those of the skin buttons (which
// cross-fade in the normal picture's logical size).
void ExpectCrispArt(tl::CDialogBase& dlg, int picture, const QRect& title, std::initializer_list<int> buttons,
                    const std::string& what) {
  const QImage grab = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(grab.size(), dlg.size() * 2) << what;
  // The measure itself: the same window's 1x face, doubled, has no split block.
  const QImage face = tl::LoadSkinImage(picture);
  const QImage doubled = face.scaled(face.size() * 2);
  EXPECT_EQ(SplitBlocks(doubled, title), 0);
  EXPECT_GE(SplitBlocks(grab, title), 200) << what << " title";
  // And it is the picture painted at 2x, pixel for pixel (no control lies on the title bar).
  const QRect band(title.topLeft() * 2, title.size() * 2);
  EXPECT_TRUE(grab.copy(band) == tl::LoadSkinImage(picture, 2.0).copy(band)) << what << " title";
  for (int id : buttons) {
    EXPECT_GE(SplitBlocks(grab, dlg.GetDlgItem(id)->geometry()), 50) << what << " button " << id;
  }
}

void Save(QWidget& window, const std::string& setting, const char* name) {
  const char* language = std::getenv(kLanguageVariable);
  const QString dir = QStringLiteral(TESSELINK_BINARY_DIR "/screens");
  QDir().mkpath(dir);
  const std::string tag = language != nullptr && *language != '\0' ? setting + "-" + language : setting;
  const QString path = dir + QStringLiteral("/scale-%1-%2.png").arg(QString::fromStdString(tag), name);
  EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

TEST(ScaleChild, WindowsAtThisSetting) {
  const char* setting = std::getenv(kChildVariable);
  if (setting == nullptr) GTEST_SKIP() << "runs as the child of WindowScale";
  tl::test::GuiApp("WindowScale_gui_test");
  const char* language = std::getenv(kLanguageVariable);
  const QString installed = tl::InstallTranslations();
  ASSERT_EQ(installed.toStdString(), language != nullptr ? language : "");
  tl::SetSkinLanguage(installed);
  CConverterApp::MeasureDisplay();
  const QScreen* screen = QGuiApplication::primaryScreen();
  std::cout << "screen: " << setting << " " << screen->geometry().width() << "x" << screen->geometry().height()
            << " ratio " << screen->devicePixelRatio() << " logical dpi " << screen->logicalDotsPerInchX()
            << " large fonts " << g_bLargeFonts << std::endl;

  CMainDlg main;
  main.Create(nullptr);
  main.show();
  CConvertDlg& convert = *main.m_pConvertDlg;
  CDvdRipDlg& ripper = *main.m_pDvdRipDlg;
  convert.show();
  ripper.show();
  const auto settled = [&] {
    return !main.HasTimer(0) && !convert.HasTimer(0) && !convert.HasTimer(7) && !ripper.HasTimer(0) &&
           !ripper.HasTimer(CDvdRipDlg::kLayoutTimer);
  };
  ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
  // What a user sees: files in the list, a disc probed, a part chosen.
  ripper.CheckDlgButton(kWholeDisc, 0);
  ripper.CheckDlgButton(kPartOfDisc, 1);
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel}) ripper.ShowDlgItem(id, true);
  for (int id : {kTitle, kChapter}) ripper.GetDlgItemAs<QComboBox>(id)->addItem(QStringLiteral("99"));
  for (int id : {kAudio, kSubtitle}) ripper.GetDlgItemAs<QComboBox>(id)->addItem(QStringLiteral("en"));
  for (int id : {kTitle, kChapter, kAudio, kSubtitle, kAngle, kSize, kFormat})
    ripper.GetDlgItemAs<QComboBox>(id)->setCurrentIndex(0);
  convert.GetDlgItemAs<QListWidget>(ConvertId::kFiles)->addItem(QStringLiteral("/home/user/vidéos/Café déjà vu.avi"));
  // What the changes queued (layout requests, any pass they start) has run.
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(QTest::qWaitFor(settled, 5000));

  const tl::art::Look look = tl::art::Look::Load(QStringLiteral(TESSELINK_SOURCE_DIR "/res/art/look.json"));
  ExpectControlsOnPicture(main, look.Window(208), std::string(setting) + " main");
  ExpectControlsOnPicture(convert, look.Window(273), std::string(setting) + " converter");
  ExpectControlsOnPicture(ripper, look.Window(244), std::string(setting) + " ripper");
  ExpectListEntriesFit(convert, std::string(setting) + " converter");
  ExpectMarksInside(convert, std::string(setting) + " converter");
  ExpectMarksInside(ripper, std::string(setting) + " ripper");
  ExpectListEntriesFit(ripper, std::string(setting) + " ripper");
  ExpectTextsFit(main, std::string(setting) + " main");
  ExpectTextsFit(convert, std::string(setting) + " converter");
  ExpectTextsFit(ripper, std::string(setting) + " ripper");
  // The file list keeps its frame.
  const auto* files = convert.GetDlgItemAs<QListWidget>(ConvertId::kFiles);
  EXPECT_NE(files->frameShape(), QFrame::NoFrame);
  EXPECT_GT(files->frameWidth(), 0);

  if (screen->devicePixelRatio() == 2.0) {
    // The title bar's caption: its band from the left edge to the window marks.
    ExpectCrispArt(convert, tl::kBitmapConvert, QRect(0, 0, 300, 30),
                   {ConvertId::kBrowse, ConvertId::kStart, ConvertId::kClose}, std::string(setting) + " converter");
    ExpectCrispArt(ripper, tl::kBitmapDvdRip, QRect(0, 0, 300, 30), {kRip, tl::IDCANCEL},
                   std::string(setting) + " ripper");
  }

  Save(main, setting, "main");
  Save(convert, setting, "converter");
  Save(ripper, setting, "ripper");
}

}  // namespace
