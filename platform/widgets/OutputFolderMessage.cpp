/*
 * Turns the outcome of an output folder check into a translated two-line message: the reason with
 * its paths filled in, then what to do next. No problem gives an empty string.
 */
#include "platform/widgets/OutputFolderMessage.h"

#include <QCoreApplication>
#include <QString>

namespace tl {

namespace {

// The texts are catalogued under "OutputFolder" (QT_TRANSLATE_NOOP below).
QString LookedUp(const char* text) { return QCoreApplication::translate("OutputFolder", text); }

}  // namespace

std::string OutputFolderMessage(const OutputFolderCheck& check) {
  const QString folder = QString::fromStdString(check.folder);
  const QString blocker = QString::fromStdString(check.blocker);
  QString why;
  switch (check.problem) {
    case OutputFolderProblem::None:
      return {};
    case OutputFolderProblem::IsAFile:
      // The macro leaves the literal unchanged but lets Qt's extraction tool find it, which it
      // could not do through LookedUp's variable argument.
      why = LookedUp(QT_TRANSLATE_NOOP("OutputFolder", "The output folder %1 is a file, not a folder.")).arg(folder);
      break;
    case OutputFolderProblem::ReadOnly:
      why = LookedUp(QT_TRANSLATE_NOOP("OutputFolder", "The output folder %1 cannot be written to (it is read-only)."))
                .arg(folder);
      break;
    case OutputFolderProblem::UnderAFile:
      // Both paths go in with one arg call: chained calls would rescan the result, and a folder
      // named "a%2" would have the blocker's path put into its name.
      why = LookedUp(QT_TRANSLATE_NOOP("OutputFolder", "The output folder %1 cannot be created: %2 is a file."))
                .arg(folder, blocker);
      break;
    case OutputFolderProblem::UnderAReadOnlyOne:
      why = LookedUp(
                QT_TRANSLATE_NOOP("OutputFolder", "The output folder %1 cannot be created: %2 cannot be written to."))
                .arg(folder, blocker);
      break;
  }
  return (why + QLatin1Char('\n') +
          LookedUp(QT_TRANSLATE_NOOP("OutputFolder", "Nothing was started. Choose another output folder.")))
      .toStdString();
}

}  // namespace tl
