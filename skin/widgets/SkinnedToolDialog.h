#pragma once
// The tool windows (converter and DVD ripper): skinned dialogs that belong
// to the main window. Their pictures show a title bar with a minimise and a
// close mark; a press on a mark acts as the button it looks like, a press
// anywhere else on the face drags the window. A tool window is never
// minimised on its own: a minimise, from its mark or from the window system,
// is handed to the main window (g_hMainWnd), which takes its owned windows
// with it.
#include "skin/widgets/SkinnedDialog.h"

namespace tl {

class CSkinnedToolDialog : public CSkinnedDialog {
    Q_OBJECT
public:
    explicit CSkinnedToolDialog(DialogTemplate tmpl, SkinWindowId window, QWidget* parent = nullptr);

    // The minimise command: queues a minimise of the main window (or of this
    // window when no main window has been published) and returns.
    void OnMinimiseCommand();

    SkinWindowId SkinWindow() const { return m_window; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SkinWindowId m_window;
};

}  // namespace tl
