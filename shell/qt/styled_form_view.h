// The widget side of a styled form: TQtFormView gives a core form
// (shell/core/styled_form.h) its window id, palette, showing and help context, and
// forwards the widget's show, activation and close events to the form's steps,
// each guarded. The widget owns neither; the caller keeps both alive together.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPalette>
#include <QWidget>
#include <functional>

#include "shell/core/styled_form.h"

QPalette PaletteOf(const TStylePalette& p);

class TQtFormView : public QObject, public IFormView {
public:
    // With applyToApplication the palette becomes the application's (the main window).
    TQtFormView(QWidget* widget, bool applyToApplication);
    // Forwards the widget's events to the form from now on.
    void Attach(TTMSStyleableRepositoryForm* form);

    TWindowId Handle() const override { return fId; }
    void ApplyPalette(const TStylePalette& palette) override;
    void ShowForm() override;
    std::optional<int> HelpContextUnderMouse() const override;
    void UseContextHelpPopup() override;
    // What "Context help" runs (TUtilitiesBaseRepositoryForm::Whatsthis1Click).
    std::function<void()> onContextHelp;

    // The help context a control carries (its "helpContext" property).
    static void SetHelpContext(QWidget* w, int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* fWidget;
    bool fApplyToApplication;
    TTMSStyleableRepositoryForm* fForm = nullptr;
    TWindowId fId;
    QMenu* fContextHelpMenu = nullptr;
};
