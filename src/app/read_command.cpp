// qelm read DOC TAG|PART
#include "app/nomination_context.h"
#include "app/subcommands.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/json/json_writer.h"

namespace qelm::app {

// Attaches the nomination for reading and resolves TAG or PART to a part. It then asks the
// document operations to fill list from the Word document. The operation's name is built from the
// part type between "Initial" and "InfoFromWord". The values are printed afterwards, so the
// command writes nothing back.
int RunRead(const CommandLine& line) {
  const QStringList& args = line.positional();
  const Subcommand& self = FindSubcommand("read");
  if (args.size() != 2) return UsageError(self);
  AttachNomination(args[0], Access::Read);
  const NamedPart part = ResolvePart(args[1]);
  auto doc = CreateRecommendation(Ctx().AwardCode, Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0);
  // A document whose FResult is false counts as unopenable and exits 1.
  if (!doc->FResult) return Fail(QStringLiteral("cannot open %1").arg(args[0]));
  PartList list;
  PartListForm form;
  InitialOperations().Invoke(
      QStringLiteral("Initial") + EditablePartType(part.partType) + QStringLiteral("InfoFromWord"),
      *doc, Ctx().ProfileInfoStr, list, part.name, form, RecommendationClassName(Ctx().AwardCode));
  // The document is released as soon as list is filled, before any printing.
  doc->Release();
  // One member a line, in the part list's order.
  QStringList members;
  for (const PartList::Entry& e : list.entries())
    members << QStringLiteral("  ") + json::QuoteString(e.name) + QStringLiteral(": ") +
                   json::QuoteString(e.value);
  // An empty list prints "{}". Example: entries a=1 and b=2 print "{", then the line  "a": "1",
  // then the line  "b": "2", then "}", with both names and values quoted as JSON strings.
  PrintOut(members.isEmpty() ? QStringLiteral("{}")
                             : QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) +
                                   QStringLiteral("\n}"));
  return 0;
}

}  // namespace qelm::app
