// qelm write DOC TAG|PART FILE
#include "app/nomination_context.h"
#include "app/part_list_refusals.h"
#include "app/subcommands.h"
#include "document/protected_nomination.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"

#include <QFile>

#include <stdexcept>

namespace qelm::app {

namespace {

json::Value ReadObject(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  json::Value object;
  try {
    object = json::Parse(QString::fromUtf8(file.readAll()));
  } catch (const json::ParseError& e) {
    throw std::runtime_error(path.toStdString() + " is no JSON: " + e.what());
  }
  if (!object.isObject()) throw std::runtime_error(path.toStdString() + " holds no JSON object");
  for (const json::Member& m : object.members())
    if (m.value.isString()) RequireStorable(m.name, m.value.toString());
  return object;
}

}  // namespace

int RunWrite(const QStringList& args) {
  const Subcommand& self = FindSubcommand("write");
  if (args.size() != 3) return UsageError(self);
  AttachNomination(args[0]);
  const NamedPart part = ResolvePart(args[1]);
  // Everything is checked before the nomination is opened: a refused list leaves it unchanged.
  PartListForm form(RefusedOrAccepted(part, ReadObject(args[2])), part.object);
  auto doc = CreateRecommendation(Ctx().AwardCode, Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0);
  if (!doc->FResult) return Fail(QStringLiteral("cannot open %1").arg(args[0]));
  if (RefusedAsProtected(*doc)) {
    doc->Release();
    return 1;
  }
  PartList list;
  SaveOperations().Invoke(
      QStringLiteral("Save") + EditablePartType(part.partType) + QStringLiteral("InfoToWord"), *doc,
      Ctx().ProfileInfoStr, list, part.name, form, RecommendationClassName(Ctx().AwardCode), 0);
  doc->Release();
  return 0;
}

}  // namespace qelm::app
