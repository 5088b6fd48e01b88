// The three process-wide texts of the profile's GlobalParams.
#pragma once

#include <QString>

namespace qelm {

struct TMyGlobalRecord {
  QString KVXnullStr;   // stands for an empty value in the document: "nil_rm"
  QString ConStr;       // connector between values held in one text: "&"
  QString KVXEnterTip;  // placeholder of a value not entered yet: "[单击录入修改]"
};

}  // namespace qelm
