#pragma once
// What a screen reader hears of a radio button. Qt reads a checkable button
// as a radio button only while Qt itself keeps its group exclusive; ours
// leave that to the dialog (their groups follow the template, not the widget
// tree), so Qt would call them check boxes. A user then hears "check box"
// for a choice of one among several.
namespace tl {

// Installs the interface for radio buttons once; later calls do nothing.
// Must run before the first radio button is asked for its interface. UI
// thread only.
void InstallAccessibleRadioButton();

}  // namespace tl
