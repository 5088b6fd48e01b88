// Whole nominations as a user enters them, one table per award type: the
// entry dialogs of every tag with the values typed into their controls and
// the records added through their editors, the form fields and check boxes
// of the document, and the free-text pages. Shared by the test that fills
// nominations through the dialogs and the test that fills them in the editor.
#pragma once

#include "host/recording_ui_service.h"
#include "support/form_driving.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

namespace qelm::testing {

// A member of the data file that is not the typed text of a control: what a
// dialog computes or normalises, or a value set outside the dialogs.
struct Stored {
  int entry;  // 0-based entry of a list part; -1 for a part read once
  const char* key;
  QString data;  // the member's text; numbers compare by value
};

// One dialog: opened by the tag of `part`, filled, written with `ok`.
struct DialogFill {
  QString part = {};
  const char* window;
  const char* ok;
  FormValues form = {};  // a single-record dialog's controls
  // A list dialog: each record added through the editor and its OK button.
  const char* editor = nullptr;
  const char* editorOk = nullptr;
  std::vector<FormValues> records = {};
  QString dataPart = {};  // the part of the data file, when not `part`
  std::vector<Stored> stored = {};
  // The question the dialog asks, answered yes, and the picker it then
  // opens: its controls and its OK button.
  QStringList asked = {};
  FormValues picker = {};
  const char* pickerOk = nullptr;
};

// A nomination of one award type.
struct NominationFill {
  const char* award = {};
  std::vector<DialogFill> dialogs = {};
  std::vector<std::pair<const char*, QString>> fields = {};  // form fields: name, text
  QStringList checkBoxes = {};                               // check boxes ticked
  QStringList pages = {};  // the parts whose free text is typed into the document
};

void PrintTo(const NominationFill& n, std::ostream* os);

// The six award types' nominations.
std::vector<NominationFill> EveryNomination();

// The tag that opens the part's dialog in the profile in force.
int TagOf(const QString& part);

// Fills one dialog as a user does: `open` opens it by its tag; its controls
// are typed, each record is added through its editor, the question it asks
// is answered yes and the picker it then opens is filled (through `ui`), and
// its OK writes it. Fails when a dialog does not open, an editor refuses a
// record, the dialog says other than `asked`, or it stays open.
void FillDialog(const DialogFill& d, RecordingUiService& ui, const std::function<void(int)>& open);

}  // namespace qelm::testing
