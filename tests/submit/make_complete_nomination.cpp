// A nomination whose every part is filled, for scripts that need one that can
// be submitted (the kill campaign): make_complete_nomination AWARD PATH
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QFileInfo>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_complete_nomination AWARD PATH\n");
    return 2;
  }
  const QString award = QString::fromLocal8Bit(argv[1]);
  const QFileInfo path(QString::fromLocal8Bit(argv[2]));
  try {
    qelm::ScopedUi quiet(std::make_unique<qelm::RecordingUiService>());
    qelm::templates::CreateNomination(award, path.absoluteFilePath(), QStringLiteral("2026"));
    qelm::InitiaMain(path.absolutePath(), path.fileName(), award, 2026);
    qelm::testing::FillCompleteNomination();
    qelm::word::RunningWord().Documents()->Open(path.absoluteFilePath())->Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_complete_nomination: %s\n", e.what());
    return 1;
  }
  return 0;
}
