// qelm read DOC TAG|PART
#include "app/nomination_context.h"
#include "app/subcommands.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"

namespace qelm::app {

namespace {

// A JSON string with every control character escaped, so that any JSON reader takes it.
QString JsonString(const QString& text) {
  QString out = QStringLiteral("\"");
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'"':
        out += QLatin1String("\\\"");
        break;
      case u'\\':
        out += QLatin1String("\\\\");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      case u'\r':
        out += QLatin1String("\\r");
        break;
      case u'\t':
        out += QLatin1String("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + u'"';
}

}  // namespace

int RunRead(const QStringList& args) {
  const Subcommand& self = FindSubcommand("read");
  if (args.size() != 2) return UsageError(self);
  AttachNomination(args[0]);
  const NamedPart part = ResolvePart(args[1]);
  auto doc = CreateRecommendation(Ctx().AwardCode, Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0);
  if (!doc->FResult) return Fail(QStringLiteral("cannot open %1").arg(args[0]));
  PartList list;
  PartListForm form;
  InitialOperations().Invoke(
      QStringLiteral("Initial") + EditablePartType(part.partType) + QStringLiteral("InfoFromWord"),
      *doc, Ctx().ProfileInfoStr, list, part.name, form, RecommendationClassName(Ctx().AwardCode));
  doc->Release();
  // One member a line, in the part list's order.
  QStringList members;
  for (const PartList::Entry& e : list.entries())
    members << QStringLiteral("  ") + JsonString(e.name) + QStringLiteral(": ") +
                   JsonString(e.value);
  PrintOut(members.isEmpty() ? QStringLiteral("{}")
                             : QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) +
                                   QStringLiteral("\n}"));
  return 0;
}

}  // namespace qelm::app
