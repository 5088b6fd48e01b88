// The entry point of the GUI library.
#include "app/gui_library.h"
#include "app/subcommands.h"

#include <QApplication>

#include <exception>

extern "C" __attribute__((visibility("default"))) int qelm_gui_main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    // arguments().mid(2) drops "qelm" and "gui", so RunGui gets at most the one document path that
    // RunGuiLibrary lets through.
    return qelm::app::RunGui(QCoreApplication::arguments().mid(2));
  } catch (const std::exception& e) {
    return qelm::app::Fail(QString::fromUtf8(e.what()));
  }
}
