// Every part of a nomination read through the part engine as `qelm read`
// reads it, then turned into data as the check does. The first byte of the
// input picks the award type, the rest is the main text (word/document.xml)
// put into that award's built-in template, so the other parts (styles,
// settings, relationships) are the ones a real nomination has. A runtime
// error (AutomationError, a refusal of the part engine) is a refusal the user
// sees as one line.
#include "addin/class_registration.h"
#include "addin/host_main.h"
#include "document/part_form.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/scratch_folder.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "profile/json/json_reader.h"
#include "templates/builtin_templates.h"
#include "word/docx/package.h"

#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace qelm::fuzz {

namespace {

// Shows nothing: a message the engine would show is one of its refusals.
class SilentUi : public UiService {
 public:
  void Message(const QString&) override {}
  bool Question(const QString&, const QString&) override { return false; }
  void Information(const QString&, const QString&, const QString&) override {}
  int RunModal(QObject*) override { return 0; }
};

// The part type whose reading serves a part, as the command line reads it.
QString ReadPartType(const QString& partType) {
  if (partType == QLatin1String("SingleTableFixedRowsPageLimitation"))
    return QStringLiteral("SingleTableFixedRows");
  return partType;
}

void ReadPart(TWordRecommendation& doc, const QString& award, const QString& name,
              const QString& partType) {
  const HostContext& ctx = Ctx();
  PartList list;
  PartListForm form;
  InitialOperations().Invoke(
      QStringLiteral("Initial") + ReadPartType(partType) + QStringLiteral("InfoFromWord"), doc,
      ctx.ProfileInfoStr, list, name, form, RecommendationClassName(award));
  QString data;
  GenerateOperations().Invoke(QStringLiteral("Generate") + partType + QStringLiteral("JSon"), doc,
                              ctx.ProfileInfoStr, name, RecommendationClassName(award), data);
}

}  // namespace

int ReadParts(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static ScopedUi silent(std::make_unique<SilentUi>());
  const QStringList awards = templates::BuiltinAwards();
  const QString award = awards[data[0] % awards.size()];
  word::docx::Package package = word::docx::Package::FromBytes(templates::BuiltinTemplate(award));
  package.Put(QStringLiteral("word/document.xml"),
              QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  const QString path = ScratchPath(templates::NominationFileName());
  package.WriteAtomically(path);

  const QFileInfo file(path);
  InitiaMain(RegisterCoreClasses, file.absolutePath(), file.fileName(), award, 2026);
  const json::Value profile = json::Parse(Ctx().ProfileInfoStr);
  const json::Value* parts = profile.at(QStringLiteral("KVXProfileInfo.FormsToShowIndex"));
  if (!parts) std::abort();  // a built-in profile without its parts
  auto doc = CreateRecommendation(award, path, Ctx().ProfileInfoStr, 0);
  if (!doc->FResult) return 0;
  for (const json::Member& tag : parts->members()) {
    const json::Value* name = tag.value.find(u"ProfilePartName");
    const json::Value* part =
        name ? profile.at(QStringLiteral("KVXProfileInfo.") + name->toString()) : nullptr;
    const json::Value* type = part ? part->find(u"PartType") : nullptr;
    if (!type) continue;
    try {
      ReadPart(*doc, award, name->toString(), type->toString());
    } catch (const std::runtime_error&) {
    }
  }
  try {
    doc->Release();
  } catch (const std::runtime_error&) {
  }
  return 0;
}

}  // namespace qelm::fuzz
