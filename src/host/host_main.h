// The five entry points of the add-in, with UTF-16 arguments. exports.cpp
// exposes them to the host as C functions taking GBK strings.
#pragma once

#include <QString>

namespace qelm {

void InitiaMain(const QString& workPath, const QString& wordFileName, const QString& awardType, int awardYear);
void CallMain(int tag);
void DestroyMain();
void GetStr(const QString& wordFileName, const QString& awardType);
// Shows text, then number + 10; a number that is not a 32-bit integer, or a
// sum that overflows, gives a message instead.
void KvxDispatch(const QString& number, const QString& text);

}  // namespace qelm
