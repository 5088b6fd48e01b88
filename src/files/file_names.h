// File names that are not UTF-8 text (a GBK name from an old archive, a
// Windows share). Qt turns every file name into text, and such a name's bytes
// become U+FFFD on the way: the text then names another file, or none. They
// are refused with one explanation wherever they arrive, the command line's
// arguments and the editor's open dialog alike.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qelm::files {

// True when `bytes` are UTF-8 text.
bool IsUtf8(QByteArrayView bytes);

// The one-line explanation for a name that is not UTF-8, the bytes from 0x80
// up shown as \xNN: "\"/x/\xcd\xc6.docx\" is not UTF-8 text; a file of such a
// name cannot be opened: rename it (...) and try again".
QString NotUtf8NameExplanation(QByteArrayView name);

// The bytes of the file that `path` was decoded from, when some part of the
// name is not UTF-8 (`path` then holds U+FFFD where those bytes were): each
// such part is looked up in its folder among the names that decode to it.
// Empty when `path` holds no U+FFFD or no such file is there.
std::optional<QByteArray> UndecodedName(const QString& path);

}  // namespace qelm::files
