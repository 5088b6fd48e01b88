// The order in which a JSON text gives an object's members. Parsed values
// keep their members in lookup order; a listing meant for people follows
// the text instead.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qelm::json {

// The member names of the object at `path` (member names from the top), in
// text order, each once; empty when no object lies there. Throws ParseError.
QStringList MemberNamesInTextOrder(QStringView text, const QStringList& path);

}  // namespace qelm::json
