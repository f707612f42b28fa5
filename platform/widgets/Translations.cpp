#include "platform/widgets/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/Translatable.h"
#include "platform/UiLanguage.h"
#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

const QString kOurs = QStringLiteral(":/i18n");

// The languages the program carries, from the embedded catalogues'
// names (tesselink_pt_BR.qm -> "pt_BR").
std::vector<std::string> CarriedLanguages() {
  std::vector<std::string> languages;
  const QStringList files = QDir(kOurs).entryList({QStringLiteral("tesselink_*.qm")}, QDir::Files);
  for (const QString& file : files) {
    languages.push_back(file.mid(10, file.size() - 13).toStdString());
  }
  return languages;
}

void Install(const QString& name, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(name, folder)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

// The logic's texts built around values ask here (from the jobs' threads
// too: translate is thread-safe).
std::string TranslateLogicText(const char* context, const char* text, const char* disambiguation, int count) {
  return QCoreApplication::translate(context, text, disambiguation, count).toStdString();
}

}  // namespace

QString InstallTranslations() {
  Q_ASSERT(IsUiThread());
  const QString language =
      QString::fromStdString(ChooseUiLanguage(LocaleEnvironment::FromProcess(), CarriedLanguages()));
  if (language.isEmpty()) {
    return language;
  }
  // Qt's own first: ours is asked first (the last installed is).
  Install(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  Install(QStringLiteral("tesselink_") + language, kOurs);
  // English has no catalogue: the logic's own English stands.
  SetTranslator(&TranslateLogicText);
  return language;
}

}  // namespace tl
