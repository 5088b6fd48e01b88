// qelm write DOC TAG|PART FILE
#include "app/nomination_context.h"
#include "app/subcommands.h"
#include "document/part_engine_support.h"
#include "document/protected_nomination.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"

#include <QFile>

#include <stdexcept>

namespace qelm::app {

namespace {

// The descriptor a part-list key names: the DetailInfo key itself, or a key
// followed by a row or table number.
const json::Member* DescriptorOf(const json::Value& part, const QString& key) {
  const json::Value* detail = part.find(u"DetailInfo");
  if (!detail) return nullptr;
  for (const json::Member& m : detail->members()) {
    if (key.compare(m.name, Qt::CaseInsensitive) == 0) return &m;
  }
  for (const json::Member& m : detail->members()) {
    if (!key.startsWith(m.name, Qt::CaseInsensitive)) continue;
    bool digits = key.size() > m.name.size();
    for (QChar c : QStringView(key).mid(m.name.size())) digits = digits && c >= u'0' && c <= u'9';
    if (digits) return &m;
  }
  return nullptr;
}

// The part list of the file's object; refuses keys the part does not have and
// values no part list carries.
PartList ReadValues(const QString& path, const NamedPart& part) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  const json::Value object = json::Parse(QString::fromUtf8(file.readAll()));
  if (!object.isObject()) throw std::runtime_error(path.toStdString() + " holds no JSON object");
  PartList values;
  for (const json::Member& m : object.members()) {
    const json::Member* descriptor = DescriptorOf(part.object, m.name);
    if (!descriptor)
      throw std::runtime_error(
          QStringLiteral("the part %1 has no value %2").arg(part.name, m.name).toStdString());
    const QString type = engine::TypeOf(descriptor->value);
    if (engine::IsReadOnlyType(type) || type == QLatin1String("FlashPaper"))
      throw std::runtime_error(
          QStringLiteral(
              "%1 is a value of type %2, which the document computes: it cannot be written")
              .arg(m.name, type)
              .toStdString());
    if (m.value.isObject() || m.value.isArray())
      throw std::runtime_error(
          QStringLiteral("the value of %1 is not a text").arg(m.name).toStdString());
    values.setValue(m.name, m.value.toString());
  }
  return values;
}

}  // namespace

int RunWrite(const QStringList& args) {
  const Subcommand& self = FindSubcommand("write");
  if (args.size() != 3) return UsageError(self);
  AttachNomination(args[0]);
  const NamedPart part = ResolvePart(args[1]);
  PartListForm form(ReadValues(args[2], part), part.object);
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
