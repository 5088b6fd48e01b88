// The part reader over a loaded nomination: the first byte of the input
// picks the award type, the rest is the main text (word/document.xml) put
// into that award's template. Every part of the profile is read as a dialog
// reads it and turned into data as the check does. An AutomationError (or
// another std::exception the part engine raises for a value it cannot read)
// is a refusal the user sees as a message; a crash or a sanitizer finding is
// a fault.
#include "document/part_form.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "profile/json/json_reader.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/docx/package.h"

#include <QDir>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

using namespace qelm;

QString Folder() {
  static const QString folder = [] {
    const QString f = QDir(QDir::tempPath()).filePath(QStringLiteral("qelm-part-fuzz-%1").arg(::getpid()));
    QDir().mkpath(f);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static ScopedUi quiet(std::make_unique<RecordingUiService>());
  const QStringList awards = templates::BuiltinAwards();
  const QString award = awards[data[0] % awards.size()];
  word::docx::Package package;
  try {
    package = word::docx::Package::FromBytes(templates::BuiltinTemplate(award));
  } catch (const std::exception&) {
    return 0;
  }
  package.Put(QStringLiteral("word/document.xml"), QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  const QString path = QDir(Folder()).filePath(templates::NominationFileName());
  try {
    package.WriteAtomically(path);
  } catch (const std::exception&) {
    return 0;
  }
  InitiaMain(Folder(), templates::NominationFileName(), award, 2026);
  const HostContext& ctx = Ctx();
  const json::Value profile = json::Parse(ctx.ProfileInfoStr);
  const json::Value* parts = profile.at(QStringLiteral("KVXProfileInfo.FormsToShowIndex"));
  for (const json::Member& tag : parts ? parts->members() : std::vector<json::Member>()) {
    const json::Value* name = tag.value.find(u"ProfilePartName");
    const json::Value* part = name ? profile.at(QStringLiteral("KVXProfileInfo.") + name->toString()) : nullptr;
    const json::Value* type = part ? part->find(u"PartType") : nullptr;
    if (!type) continue;
    try {
      auto doc = CreateRecommendation(award, path, ctx.ProfileInfoStr, 0);
      if (!doc->FResult) return 0;
      PartList list;
      PartListForm form;
      InitialOperations().Invoke(QStringLiteral("Initial") + type->toString() + QStringLiteral("InfoFromWord"), *doc,
                                 ctx.ProfileInfoStr, list, name->toString(), form, RecommendationClassName(award));
      QString json;
      GenerateOperations().Invoke(QStringLiteral("Generate") + type->toString() + QStringLiteral("JSon"), *doc,
                                  ctx.ProfileInfoStr, name->toString(), RecommendationClassName(award), json);
      doc->Release();
    } catch (const std::exception&) {
    }
  }
  try {
    word::RunningWord().Documents()->Open(path)->Close();
  } catch (const std::exception&) {
  }
  return 0;
}
