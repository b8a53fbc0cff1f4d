// The dialogs port as Qt message boxes, with the texts, caption, icon and buttons
// the situation routines give (platform/runtime/velmor_error_dlgs.h).
#pragma once

#include <QWidget>

#include "platform/runtime/dialogs.h"

class TQtDialogs : public IDialogs {
public:
    // The parent of every box; may be null (then the active window is used).
    explicit TQtDialogs(QWidget* parent = nullptr) : fParent(parent) {}
    void SetParent(QWidget* parent) { fParent = parent; }
    TMsgResult Show(const TDialogRequest& request) override;

private:
    QWidget* fParent;
};
