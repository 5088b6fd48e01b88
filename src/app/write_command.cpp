// qelm write DOC TAG|PART FILE
#include "app/nomination_context.h"
#include "app/part_list_refusals.h"
#include "app/subcommands.h"
#include "document/protected_nomination.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"

#include <QFile>
#include <QStringDecoder>

#include <stdexcept>

namespace qelm::app {

namespace {

// What a part file may hold: far beyond any nomination's part (a whole
// nomination is well under 1 MB of text), and refused before it is read.
constexpr qint64 kMaxPartFileBytes = 16 * 1024 * 1024;
constexpr int kMaxPartFileKeys = 100000;

[[noreturn]] void Refuse(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

json::Value ReadObject(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    Refuse(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  if (file.size() > kMaxPartFileBytes)
    Refuse(QStringLiteral("%1 is too large for a part (%2 bytes; at most %3)")
               .arg(path)
               .arg(file.size())
               .arg(kMaxPartFileBytes));
  const QByteArray bytes = file.read(kMaxPartFileBytes + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > kMaxPartFileBytes)
    Refuse(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) Refuse(QStringLiteral("%1 is not UTF-8 text").arg(path));
  json::Value object;
  try {
    object = json::Parse(text);
  } catch (const json::ParseError& e) {
    throw std::runtime_error(path.toStdString() + " is no JSON: " + e.what());
  }
  if (!object.isObject()) throw std::runtime_error(path.toStdString() + " holds no JSON object");
  if (object.size() > kMaxPartFileKeys)
    Refuse(QStringLiteral("%1 holds too many values for a part (%2; at most %3)")
               .arg(path)
               .arg(object.size())
               .arg(kMaxPartFileKeys));
  for (const json::Member& m : object.members())
    if (m.value.isString()) RequireStorable(m.name, m.value.toString());
  return object;
}

}  // namespace

int RunWrite(const CommandLine& line) {
  const QStringList& args = line.positional();
  const Subcommand& self = FindSubcommand("write");
  if (args.size() != 3) return UsageError(self);
  // The part file is read before the nomination's lock is taken: a large one
  // holds up no other reader or writer.
  const json::Value values = ReadObject(args[2]);
  AttachNomination(args[0], Access::Write);
  const NamedPart part = ResolvePart(args[1]);
  // Everything is checked before the nomination is opened: a refused list leaves it unchanged.
  PartListForm form(RefusedOrAccepted(part, values), *part.model);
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
