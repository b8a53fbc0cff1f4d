// TFormProminorWindow: the program's main window as it stands before its pages: the
// styled tool form (TUtilitiesBaseRepositoryForm) with its panel status bar, the
// empty view with the tool's name and version, and the Settings menu that opens the
// settings editor. Owns the core form; the ports are the composition root's.
#pragma once

#include <QMainWindow>
#include <memory>

#include "shell/core/utilities_base_form.h"

class QLabel;
class TQtFormView;
class TQtMessagePort;
class TQtPanelStatusBar;
struct TPostedMessage;

class TFormProminorWindow : public QMainWindow {
public:
    // `messages` (may be null) delivers posted messages to this window.
    TFormProminorWindow(TUtilitiesPorts ports, TQtMessagePort* messages);
    ~TFormProminorWindow() override;

    // The second phase of creation: the form's create step, once constructed.
    void Start();
    TUtilitiesBaseRepositoryForm& Form();
    TQtPanelStatusBar* StatusBarWidget() const { return fStatusBar; }
    // Opens the settings editor at a group of setting fields ("keywords", "text").
    void OpenSettingsEditor(const std::string& group);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class TMainForm;
    void buildMenus();
    void buildEmptyView();
    void handleMessage(const TPostedMessage& m);

    TQtFormView* fView;  // a child of this window
    std::unique_ptr<TMainForm> fForm;
    TQtPanelStatusBar* fStatusBar = nullptr;
    TQtMessagePort* fMessages;
    QLabel* fToolName = nullptr;
    QLabel* fVersion = nullptr;
};
