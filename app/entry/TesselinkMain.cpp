// The windowed program. Until the windows exist it says so and ends.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMessageBox::information(nullptr, "Tesselink",
                           "The Tesselink windows are not built yet.\n"
                           "Use tesselink-cli in the same folder to convert files and rip discs.");
  return 0;
}
