// The behaviour the entry dialogs give to controls laid out in their .ui
// files: date pickers, searchable lists, and the look of fields the user
// does not type into.
#pragma once

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace qelm {

// A date picker in the long format (2011年05月20日) with a calendar to pick
// from, whose year, month and day are typed as in a desktop date box.
void MakeDatePicker(QDateEdit* date);
// A list with an edit field: typing finds the entries that contain the text,
// and a typed text never becomes an entry of its own.
void MakeSearchable(QComboBox* combo);

// The info-tip background of fields the user does not type into (or the
// normal one again).
void SetInfoTipLook(QLineEdit* edit, bool infoTip);

}  // namespace qelm
