// TFormProminorWindow: the program's main window: the styled tool form
// (TUtilitiesBaseRepositoryForm) with its panel status bar, the empty view with the
// tool's name and version, the Settings menu that opens the settings editor, and the
// result pages (a grid per list, the source text and the notes), registered in the
// program's page list at creation. Owns the core form and the pages; the ports and the
// lists shown are the composition root's.
#pragma once

#include <QMainWindow>
#include <memory>

#include "shell/core/utilities_base_form.h"

class QLabel;
class QStackedWidget;
class QTabWidget;
class TKeyWordList;
class TQtPager;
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
    // Shows a key-word list (not owned; null: none) on the "KWs" page.
    void ShowKeyWordList(TKeyWordList* list);
    QTabWidget* Pages() const { return fPages; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class TMainForm;
    class TGridHost;
    void buildMenus();
    void buildEmptyView();
    void buildPages();
    void handleMessage(const TPostedMessage& m);

    TQtFormView* fView;  // a child of this window
    std::unique_ptr<TMainForm> fForm;
    TQtPanelStatusBar* fStatusBar = nullptr;
    TQtMessagePort* fMessages;
    QLabel* fToolName = nullptr;
    QLabel* fVersion = nullptr;
    QStackedWidget* fCentre = nullptr;  // the empty view or the pages
    QTabWidget* fPages = nullptr;
    std::unique_ptr<TQtPager> fPager;
    std::unique_ptr<TGridHost> fGridHost;
};
