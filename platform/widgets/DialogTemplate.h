#pragma once
// A dialog described as data: the controls by numeric id, kind, text, style
// and rectangle in dialog units, and the dialog's own size, font and style.
// Each window writes its template as a table; CDialogBase builds the widgets
// from it (platform/DialogUnits.h turns the rectangles into pixels).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogUnits.h"

namespace tl {

// The command ids of the OK and cancel buttons; Enter and Esc send them too.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

enum class ControlKind {
  PushButton,    // a button with a caption; its click is a command
  CheckBox,      // a check box (its caption, if any, is a separate static)
  RadioButton,   // a radio button; kGroup on the first one starts a group
  Static,        // a static text, left aligned, wrapping at its width
  Edit,          // a one-line edit
  LogBox,        // a read-only multi-line text whose whole text is replaced
  ListBox,       // a list of texts; kSorted keeps it sorted ignoring case
  DropDownList,  // a drop-down list without an edit field
};

// Control style flags. The names follow what each flag does, not any one
// window system; several kinds ignore the flags that do not concern them.
namespace ControlStyle {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kHidden = 1u << 0;        // created hidden
inline constexpr std::uint32_t kDisabled = 1u << 1;      // created disabled
inline constexpr std::uint32_t kGroup = 1u << 2;         // starts a new group of radio buttons
inline constexpr std::uint32_t kTabStop = 1u << 3;       // reached with the Tab key
inline constexpr std::uint32_t kBorder = 1u << 4;        // a thin frame (edits, lists, logs)
inline constexpr std::uint32_t kVScroll = 1u << 5;       // a vertical scroll bar when needed
inline constexpr std::uint32_t kHScroll = 1u << 6;       // a horizontal scroll bar when needed
inline constexpr std::uint32_t kAuto = 1u << 7;          // check box / radio button checks itself
inline constexpr std::uint32_t kSorted = 1u << 8;        // list box keeps its entries sorted, ignoring case
inline constexpr std::uint32_t kNotify = 1u << 9;        // list box reports selection changes
inline constexpr std::uint32_t kNumber = 1u << 10;       // edit takes digits only from the keyboard
inline constexpr std::uint32_t kReadOnly = 1u << 11;     // edit / log cannot be typed into
inline constexpr std::uint32_t kAutoHScroll = 1u << 12;  // edit scrolls sideways as text is typed
inline constexpr std::uint32_t kAutoVScroll = 1u << 13;  // log scrolls down as text is typed
inline constexpr std::uint32_t kDefault = 1u << 14;      // the push button is the default one
}  // namespace ControlStyle

// The style bits of the classic button controls, which a button attached to
// a template control reads to learn what it stands for (push, check box,
// radio button, automatic or not).
inline constexpr std::uint32_t kBsPushButton = 0x0;
inline constexpr std::uint32_t kBsDefPushButton = 0x1;
inline constexpr std::uint32_t kBsCheckBox = 0x2;
inline constexpr std::uint32_t kBsAutoCheckBox = 0x3;
inline constexpr std::uint32_t kBsRadioButton = 0x4;
inline constexpr std::uint32_t kBsAutoRadioButton = 0x9;

struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  std::string text;  // caption / initial text
  std::uint32_t style = ControlStyle::kNone;
  DluRect rect;                      // for a drop-down list, the height includes the open list
  std::vector<std::string> entries;  // initial entries of a list or drop-down list
};

// The name a screen reader gives a control that has no text of its own (a
// field, a list, a button whose caption is in its picture): the caption the
// window's picture shows beside it.
struct ControlName {
  int id = 0;
  std::string name;
};

// Dialog style flags.
namespace DialogStyle {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kVisible = 1u << 0;      // shown as soon as it is created
inline constexpr std::uint32_t kAcceptFiles = 1u << 1;  // files may be dropped on it
inline constexpr std::uint32_t kAppWindow = 1u << 2;    // has its own task-bar entry
}  // namespace DialogStyle

struct DialogTemplate {
  int id = 0;
  int cx = 0;  // dialog units
  int cy = 0;
  std::string fontFace = "Arial";
  int fontPoints = 8;
  std::uint32_t style = DialogStyle::kNone;
  std::string caption;
  // The translation context of the template's texts (caption, controls'
  // texts, accessible names): the window's class name.
  std::string context;
  std::vector<ControlTemplate> controls;  // in tab order
  std::vector<ControlName> names;         // accessible names by control id
};

// The style bits of the classic button control a template button stands for.
inline std::uint32_t ClassicButtonStyle(const ControlTemplate& control) {
  const bool automatic = (control.style & ControlStyle::kAuto) != 0;
  switch (control.kind) {
    case ControlKind::CheckBox:
      return automatic ? kBsAutoCheckBox : kBsCheckBox;
    case ControlKind::RadioButton:
      return automatic ? kBsAutoRadioButton : kBsRadioButton;
    case ControlKind::PushButton:
      return (control.style & ControlStyle::kDefault) ? kBsDefPushButton : kBsPushButton;
    default:
      return kBsPushButton;
  }
}

}  // namespace tl
