#pragma once
// What a screen reader reads of a drop-down list. Qt names a drop-down list
// on this platform by its selected entry and expects a label widget to
// point at it; the labels of our windows are painted in their pictures, so
// a list with an accessible name of its own is read by that name (its
// selected entry is its value), as on other platforms.
namespace tl {

// Installs the interface for drop-down lists once; later calls do nothing.
// Must run before the first list is asked for its interface. UI thread only.
void InstallAccessibleComboBox();

}  // namespace tl
