#pragma once
// Makes the widget of one template control, at its pixel rectangle.
#include <QString>

#include "platform/widgets/DialogTemplate.h"

class QWidget;

namespace tl {

// Dynamic properties that every template control carries, so that a widget
// bound to the control later (a skin button) can learn what it replaces.
inline constexpr const char* kPropControlId = "tlControlId";
inline constexpr const char* kPropStyle = "tlStyle";
inline constexpr const char* kPropButtonStyle = "tlButtonStyle";

// The widget for control, a child of parent, placed at its pixel rectangle
// and carrying the properties above; base: the dialog's base units.
QWidget* CreateTemplateControl(const ControlTemplate& control, QWidget* parent, const DluBase& base = {});

// The pixel geometry of a control: its rectangle by the dialog-unit rule,
// except a drop-down list, whose closed box is one edit line high.
PixelRect ControlPixelRect(const ControlTemplate& control, const DluBase& base = {});

// Text of a control of any kind (caption, edit text, whole log text, the
// selected entry of a drop-down list).
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

}  // namespace tl
